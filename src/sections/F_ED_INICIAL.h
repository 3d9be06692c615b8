#pragma once

#include "sections/ControlGrupo.h"

#include <QDialog>
#include <QString>
#include <QVariant>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The section form of a kindergarten: adds a single section, builds an integrated section (one
// row per age, sharing one group id, name and shift), and modifies either, adding further ages
// to a group. It writes only through the current establishment's section members.
//
// Modes: new without a type; new single; new group before its first age is saved; new group
// with further ages (name and shift fixed, "&Cerrar" disabled); modify; modify adding ages.
class F_ED_INICIAL : public QDialog, private FormularioGrupo {
    Q_OBJECT
public:
    explicit F_ED_INICIAL(QWidget* parent = nullptr);

    void abrirNuevo();
    void abrirModificar(qint32 idSeccion);

    // Esc and the window's close do what "&Cerrar" does, and nothing while it is disabled.
    // Over what was not saved they ask first.
    void reject() override;

private:
    QWidget* construirCampos();
    QWidget* construirGrupo();
    QWidget* construirBotones();

    void disenoSimple();
    void disenoIntegrado();
    void disenoModificar();
    void prepararNuevo();

    void DBCCiclo_Click();
    void DBCTipoSeccion_Click();

    // The chosen codes and the trimmed name.
    qint32 nivel() const;
    QString tipo() const;
    qint32 anio() const;
    QString turno() const;
    QString nombre() const;
    bool existeSeccion(qint32 anioEstudio = -1, qint32 idSeccion = -1, qint32 idMultiple = -1) const;

    // The group's steps.
    const TextosGrupo& textos() const override;
    bool chequearFila(Paso paso) override;
    QComboBox* listaFila() const override { return dbcAnio; }
    QString tipoElegido() const override { return tipo(); }
    bool existeNombre() const override { return existeSeccion(); }
    bool existeFila(qint32 idExcluido) const override { return existeSeccion(anio(), idExcluido); }
    bool existeOtroGrupo(qint32 grupo) const override { return existeSeccion(-1, -1, grupo); }
    bool filaLibreEnGrupo(qint32 grupo) const override;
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
    QComboBox* DBCCiclo = nullptr;
    QComboBox* DBCTipoSeccion = nullptr;
    QComboBox* dbcAnio = nullptr;
    QComboBox* dbcTurno = nullptr;
    QLineEdit* tx_nombre = nullptr;
    QGroupBox* FRAME_MULTIPLE = nullptr;
    ui::SqlQueryModel* dt_seccionMultiple = nullptr;
    ui::DataGrid* DBG_SeccionMultiple = nullptr;
    QPushButton* btn_nueva = nullptr;
    QPushButton* btn_guardar = nullptr;
    QPushButton* BTN_NUEVO_ANIO = nullptr;
    QPushButton* BTN_GUARDAR_ANIO = nullptr;
    QPushButton* BTN_Fin_multiple = nullptr;
    QPushButton* btn_guardarM = nullptr;
    QPushButton* btn_NuevoM = nullptr;
    QPushButton* btn_guardarAnioM = nullptr;
    QPushButton* btn_FinM = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
