#pragma once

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
class F_ED_INICIAL : public QDialog {
    Q_OBJECT
public:
    explicit F_ED_INICIAL(QWidget* parent = nullptr);

    void abrirNuevo();
    void abrirModificar(qint32 idSeccion);

    // Esc and the window's close do what "&Cerrar" does, and nothing while it is disabled.
    void reject() override;

private:
    // The section being modified, as stored.
    struct SeccionCargada {
        qint32 id = -1;
        QString tipo;
        qint32 grupo = 0;
    };

    QWidget* construirCampos();
    QWidget* construirGrupo();
    QWidget* construirBotones();

    void disenoSimple();
    void disenoIntegrado();
    void fijarNombreTurno();
    void disenoModificar();
    void prepararNuevo();
    void llenarGrilla();
    void cargarSeccion(qint32 idSeccion);
    bool chequearCampos();

    void DBCCiclo_Click();
    void DBCTipoSeccion_Click();
    void BTN_Guardar_Click();
    void BTN_Nueva_Click();
    void BTN_NUEVO_ANIO_Click();
    void BTN_GUARDAR_ANIO_Click();
    void BTN_Fin_multiple_Click();
    void btn_guardarM_Click();
    void btn_NuevoM_Click();
    void btn_guardarAnioM_Click();
    void btn_finM_Click();
    void dt_seccionMultiple_Reposition();

    // The chosen codes and the trimmed name.
    qint32 nivel() const;
    QString tipo() const;
    qint32 anio() const;
    QString turno() const;
    QString nombre() const;
    bool existeSeccion(qint32 anioEstudio = -1, qint32 idSeccion = -1, qint32 idMultiple = -1) const;
    void modificarSeccion();

    qint32 grupo_ = 0;
    bool primerAnio_ = false;
    bool modificar_ = false;
    bool agregandoAnios_ = false;
    SeccionCargada cargada_;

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
