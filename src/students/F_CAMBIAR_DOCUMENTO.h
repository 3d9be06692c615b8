#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Corrects a student's document type and number everywhere it is recorded.
class F_CAMBIAR_DOCUMENTO : public QDialog {
    Q_OBJECT
public:
    explicit F_CAMBIAR_DOCUMENTO(QWidget* parent = nullptr);

    // Picks the student through the search, then opens a window of its own for him.
    static void BuscarAlumno();
    // Shows the student and his current document modally.
    void abrir(const QString& tipoDoc, const QString& nroDoc, const QString& apellido, const QString& nombre);

private:
    void CbTipoDocNuevo_Click();
    void BtnAceptar_Click();

    QLineEdit* TxtAlumno = nullptr;
    QLabel* LblTipoDoc = nullptr;
    QLabel* LblNroDoc = nullptr;
    QComboBox* CbTipoDocNuevo = nullptr;
    QLineEdit* MskedNroDocNuevo = nullptr;
    QPushButton* BtnAceptar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
