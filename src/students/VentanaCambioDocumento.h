#pragma once

#include "core/ValidacionesPersona.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window that corrects a person's document type and number: the person, his current
// document ("Actual") and the new one ("Nuevo"). The student and the tutor windows differ in
// their title, the person's label, whether "INDOCUMENTADO" is offered and what "&Aceptar" does.
class VentanaCambioDocumento : public QDialog {
    Q_OBJECT
public:
    // Shows the person and his current document modally.
    void abrir(const QString& tipoDoc, const QString& nroDoc, const QString& apellido, const QString& nombre);

protected:
    VentanaCambioDocumento(const char* nombre, const QString& titulo, const QString& etiquetaPersona,
                           const QString& ayuda, bool conIndocumentado, QWidget* parent);

    virtual void BtnAceptar_Click() = 0;
    // The controls a check points at.
    QHash<CampoPersona, QWidget*> campos() const;
    // A refusal the user may overrule: its reason becomes a question that ends with
    // "¿Desea guardar ... de todas maneras?"; Yes accepts.
    static ResultadoControl preguntar(ResultadoControl r);
    // The last question before the change; true on Yes.
    static bool confirmarCambio();
    // Runs the change with the hourglass pointer, then tells it and closes.
    void realizarCambio(const std::function<void()>& cambio);

    QLineEdit* TxtAlumno = nullptr;
    QLabel* LblTipoDoc = nullptr;
    QLabel* LblNroDoc = nullptr;
    QComboBox* CbTipoDocNuevo = nullptr;
    QLineEdit* MskedNroDocNuevo = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void CbTipoDocNuevo_Click();
};
