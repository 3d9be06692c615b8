#pragma once

#include "sections/ControlGrupo.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The group form of a school of children's aesthetic education: a group of level 36 or 37,
// single (at level 37 with an area and a discipline, which the user may add to the area) or
// fused (one row per level attended sharing one group id, type, name, shift and place), with
// the place of classes: the school itself or an extension. It writes sections only through the
// current establishment's section members.
class F_ED_ARTIST_INFANT : public QDialog, private FormularioGrupo {
    Q_OBJECT
public:
    explicit F_ED_ARTIST_INFANT(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);

    // Esc and the window's close do what "&Cerrar" does, and nothing while it is disabled.
    // Over what was not saved they ask first.
    void reject() override;

private:
    void construir();
    void disenoModificar();
    void prepararNuevo();
    bool chequearCampos();
    bool existeSeccion(qint32 nivelCursado = -1, qint32 idSeccion = -1, qint32 idMultiple = -1, qint32 area = -1,
                       qint32 disciplina = -1) const;
    QString extension() const;
    // Offers to add the typed discipline to the chosen area (Enter, or leaving the list).
    void ofrecerDisciplina(const QString& pregunta);

    void DBCNivel_Change();
    void DBCTipoSeccion_Change();
    void DBCLugar_Change();
    void DBCArea_Change();
    void reglaTaller();

    qint32 nivel() const;
    qint32 nivelCursado() const;
    qint32 area() const;
    // The chosen discipline's code; -1 when the text typed is not one of the list.
    qint32 disciplina() const;
    bool conTaller() const;
    QString tipo() const;
    QString turno() const;
    QString nombre() const;

    // The group's steps.
    const TextosGrupo& textos() const override;
    bool chequearFila(Paso paso) override;
    QComboBox* listaFila() const override { return DBCNivelCursado; }
    QString tipoElegido() const override { return tipo(); }
    bool existeNombre() const override { return existeSeccion(); }
    // A single group of the workshops level is told apart by its area and discipline too.
    bool existeFila(qint32 idExcluido) const override;
    bool existeOtroGrupo(qint32 grupo) const override { return existeSeccion(-1, -1, grupo); }
    bool filaLibreEnGrupo(qint32) const override { return !existeSeccion(nivelCursado()); }
    // Fused rows carry no area or discipline.
    void guardarFila(qint32 grupo) override;
    void modificarFila(qint32 idSeccion, qint32 grupo) override;
    void cargarSeccion(qint32 idSeccion) override;
    void llenarGrilla(qint32 grupo) override;
    void fijarGrupo(bool fijo) override;
    void nuevaSeccion() override;
    void alTerminarCarga(bool modificando) override;

    ControlGrupo control_;

    QLabel* L_TITULO = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QComboBox* DBCNivel = nullptr;
    QComboBox* DBCTipoSeccion = nullptr;
    QComboBox* DBCNivelCursado = nullptr;
    QComboBox* dbcTurno = nullptr;
    QComboBox* DBCLugar = nullptr;
    QLabel* L_LUGAR_EXTEN = nullptr;
    QLineEdit* tx_articulaCon = nullptr;
    QLabel* L_AREA = nullptr;
    QComboBox* DBCArea = nullptr;
    QLabel* L_DISCIPLINA = nullptr;
    QComboBox* DBCDisciplina = nullptr;
    QLineEdit* tx_nombre = nullptr;
    QGroupBox* FRAME_MULTIPLE = nullptr;
    ui::SqlQueryModel* dt_seccionMultiple = nullptr;
    ui::DataGrid* DBG_seccionmultiple = nullptr;
    QPushButton* BTN_NUEVO_ANIO = nullptr;
    QPushButton* BTN_GUARDAR_ANIO = nullptr;
    QPushButton* BTN_Fin_multiple = nullptr;
    QPushButton* btn_nuevoM = nullptr;
    QPushButton* btn_guardarAnioM = nullptr;
    QPushButton* btn_finM = nullptr;
    QPushButton* BTN_Nueva = nullptr;
    QPushButton* BTN_Guardar = nullptr;
    QPushButton* btn_guardarM = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
