#pragma once

#include "core/CambiosVentana.h"
#include "data/PersonalEstablecimiento.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The school's director and the person responsible for its census data, who may be the
// director himself: rows of PERSONAL (the person) and ESTABLECIMIENTO_PERSONAL (his role in
// the school). One save writes both, or nothing.
class F_DATOS_DIRECTOR : public QDialog {
    Q_OBJECT
public:
    explicit F_DATOS_DIRECTOR(QWidget* parent = nullptr);

    // Loads the director and the responsible of the current school and shows the window
    // modally.
    void abrir();
    // Asks before closing over data not saved.
    void reject() override;

private:
    void construir();
    void cargarDirector();
    void cargarResponsable();
    void chk_vantora_Click();
    void MSKED_NRO_DOC_LostFocus();
    void MskEd_nro_doc_responsable_LostFocus();
    bool datosCorrectos();
    bool documentoPropio(const DatosPersona& p, const QString& cargado, const QString& aceptado,
                         bool delEstablecimiento, QLineEdit* numero, const QString& quien);
    // True when both were saved.
    bool BtnGuardar_Click();
    void vaciarResponsable();

    DatosPersona director() const;
    DatosPersona responsable() const;
    RolEstablecimiento rolDirector() const;
    RolEstablecimiento rolResponsable() const;

    // Documents as "type/number": the ones loaded in each frame, and the ones whose person the
    // user chose to edit.
    QString directorCargado_;
    QString responsableCargado_;
    QString directorAceptado_;
    QString responsableAceptado_;
    // While a save checks and writes, a number box left by its refusal asks nothing of its own.
    bool guardando_ = false;
    CambiosVentana cambios_;

    QLineEdit* TX_NOM_ESC = nullptr;
    QComboBox* cb_tipoDoc = nullptr;
    QLineEdit* MSKED_NRO_DOC = nullptr;
    QLineEdit* TX_apellido = nullptr;
    QLineEdit* TX_nombre = nullptr;
    QComboBox* cb_sexo = nullptr;
    QLineEdit* TX_TELEFONO = nullptr;
    QComboBox* DBCRevista = nullptr;
    QLineEdit* tx_observaciones = nullptr;
    QCheckBox* chk_vantora = nullptr;

    QGroupBox* FR_RESPONSABLE = nullptr;
    QComboBox* CB_TIPODOC_RESPONSABLE = nullptr;
    QLineEdit* MskEd_nro_doc_responsable = nullptr;
    QLineEdit* TX_APELLIDO_RESPONSABLE = nullptr;
    QLineEdit* TX_NOMBRE_RESPONSABLE = nullptr;
    QComboBox* cb_sexoResponsable = nullptr;
    QLineEdit* TX_TELEFONO_RESPONSABLE = nullptr;
    QComboBox* DBC_REVISTA_RESPONSABLE = nullptr;
    QComboBox* DBC_cargo = nullptr;
    QLineEdit* TX_HORARIO = nullptr;

    QPushButton* BtnGuardar = nullptr;
    QPushButton* BtnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
