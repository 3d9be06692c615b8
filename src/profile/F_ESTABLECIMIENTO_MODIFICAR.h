#pragma once

#include "data/consultasEstablecimiento.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The school's identity, address and classification in the establishment master. In modify
// mode it edits the current school (its key, number, CUE, annex and codes only shown); in
// new mode it composes the key of a school not yet in the master and adds its row.
class F_ESTABLECIMIENTO_MODIFICAR : public QDialog {
    Q_OBJECT
public:
    explicit F_ESTABLECIMIENTO_MODIFICAR(QWidget* parent = nullptr);

    // Shows the current establishment modally for editing; each save writes the row and
    // sets the establishment's key again, so it reloads what was saved.
    void abrirModificar();
    // Shows the window modally to add a new school; answers the key of the school added, or
    // "" when none was.
    QString abrirNuevo();

protected:
    // Closing over what was typed and not saved asks first.
    void reject() override;

private:
    // The first reason to refuse the new school, with the control that takes the focus.
    struct Rechazo {
        QString mensaje;
        QWidget* control = nullptr;
    };

    void construir();
    void cargarLocalidades(const QString& codigoDistrito);
    void dbcDistrito_Click();
    void DBCRamas_Click();
    void componerClave();
    void BTN_GuardarModificaciones_Click();
    void btn_GuardarNuevos_Click();
    Rechazo validarNuevo(const DatosEstablecimiento& datos) const;
    // What the boxes hold, as the writers take it, every text trimmed.
    DatosEstablecimiento leerDomicilioYOtros() const;
    void ejecutar(void (F_ESTABLECIMIENTO_MODIFICAR::*manejador)());
    // What the boxes, lists and check box show, to tell a change not saved.
    QStringList lectura() const;

    QString claveCreada_;
    QStringList guardado_;

    QLabel* L_TITULO = nullptr;
    QGroupBox* fr_agregarDatos = nullptr;
    QLineEdit* tx_clave_nueva = nullptr;
    QComboBox* dbcDistrito = nullptr;
    QComboBox* DBCDependencias = nullptr;
    QComboBox* DBCOrganizacion = nullptr;
    QComboBox* DBCRamas = nullptr;
    QLineEdit* tx_NroENuevo = nullptr;
    QLineEdit* Tx_CUE = nullptr;
    QLineEdit* Tx_Anexo = nullptr;

    QGroupBox* Fr_modificarDatos = nullptr;
    QLineEdit* TX_CLAVE = nullptr;
    QLineEdit* TX_NRO_Establecimiento = nullptr;
    QLineEdit* TX_CUE_Establecimiento = nullptr;
    QLineEdit* TX_ANEXO_Establecimiento = nullptr;
    QLineEdit* TX_DISTRITOS = nullptr;
    QLineEdit* TX_DEPENDENCIAS = nullptr;
    QLineEdit* TX_TIPO_ORGANIZACION = nullptr;
    QLineEdit* TX_RAMAS = nullptr;

    QLineEdit* TX_NOMBRE = nullptr;
    QLineEdit* TX_domic_calle = nullptr;
    QLineEdit* TX_DOMIC_NRO = nullptr;
    QComboBox* CbLocalidad = nullptr;
    QLineEdit* TX_LOCALIDAD = nullptr;
    QLineEdit* TX_COD_POSTAL = nullptr;
    QLineEdit* Tx_Cod_Area = nullptr;
    QLineEdit* TX_TELEFONO = nullptr;
    QLineEdit* TX_RPV = nullptr;
    QLineEdit* TX_EMAIL = nullptr;
    QLineEdit* TX_PARAJE = nullptr;

    QComboBox* CbUbicacion = nullptr;
    QComboBox* CbSubvencion = nullptr;
    QComboBox* CbCooperadora = nullptr;
    QComboBox* CbCategoria = nullptr;
    QComboBox* CbDesfavorabilidad = nullptr;
    QComboBox* CbDependenciaPrivada = nullptr;
    QCheckBox* Ck_Hogar = nullptr;

    QPushButton* BTN_GuardarModificaciones = nullptr;
    QPushButton* btn_GuardarNuevos = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
