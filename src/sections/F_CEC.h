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

// The section form of a CEC: a section of group 35 (by cycle) or group 41 (by age), single or
// integrated (one row per cycle or age sharing one group id, type, name, shift and place), with
// the place of classes: the centre itself or an extension. It writes only through the current
// establishment's section members.
class F_CEC : public QDialog, private FormularioGrupo {
    Q_OBJECT
public:
    explicit F_CEC(QWidget* parent = nullptr);

    void abrirAgregar();
    void abrirModificar(qint32 idSeccion);

    // Esc and the window's close do what "&Cerrar" does, and nothing while it is disabled.
    // Over what was not saved they ask first.
    void reject() override;

private:
    void construir();
    void disenoModificar();
    bool chequearCampos();
    bool existeSeccion(qint32 edad = -1, qint32 ciclo = -1, qint32 idSeccion = -1, qint32 idMultiple = -1) const;
    bool existeConNombre(const QString& nombre, qint32 edad, qint32 ciclo) const;
    void rotularAnios();

    void DBCGrupo_Change();
    void DBCTipoSeccion_Click();
    void DBCLugar_Change();

    qint32 grupo() const;
    qint32 ciclo() const;
    QString tipo() const;
    QString turno() const;
    QString nombre() const;
    bool porCiclo() const;

    // The group's steps.
    const TextosGrupo& textos() const override;
    bool chequearFila(Paso paso) override;
    QComboBox* listaFila() const override { return DBCCiclo; }
    QString tipoElegido() const override { return tipo(); }
    bool existeNombre() const override { return existeSeccion(); }
    bool existeFila(qint32 idExcluido) const override;
    // The cycle or age of the row is already in the group.
    bool existeFilaEnGrupo(qint32 grupo) const override;
    // The last cycle or age chosen and not saved yet; the name as typed.
    bool existeUltima() const override;
    bool existeOtroGrupo(qint32 grupo) const override { return existeSeccion(-1, -1, -1, grupo); }
    bool filaLibreEnGrupo(qint32 grupo) const override { return !existeFilaEnGrupo(grupo); }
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
    QComboBox* DBCGrupo = nullptr;
    QLabel* lCiclo = nullptr;
    QComboBox* DBCCiclo = nullptr;
    QComboBox* DBCTipoSeccion = nullptr;
    QComboBox* dbcTurno = nullptr;
    QComboBox* DBCLugar = nullptr;
    QLabel* L_LUGAR_EXTEN = nullptr;
    QLineEdit* TX_ARTICULA_CON = nullptr;
    QLineEdit* tx_nombre = nullptr;
    QGroupBox* FRAME_MULTIPLE = nullptr;
    ui::SqlQueryModel* dt_seccionMultiple = nullptr;
    ui::DataGrid* DBG_ANIOS_MULT = nullptr;
    QPushButton* BTN_NUEVO_ANIO = nullptr;
    QPushButton* BTN_GUARDAR_ANIO = nullptr;
    QPushButton* BTN_Fin_multiple = nullptr;
    QPushButton* btn_NuevoM = nullptr;
    QPushButton* btn_GuardarAnioM = nullptr;
    QPushButton* btn_FinM = nullptr;
    QPushButton* btn_Nueva = nullptr;
    QPushButton* BTN_guardar = nullptr;
    QPushButton* btn_GuardarM = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
