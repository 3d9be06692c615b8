#pragma once

#include <QDialog>

class QPushButton;

// Asks which students of the section are to be moved: those without a final condition or
// those in compensation. The answer travels through miclick; closing the window otherwise
// leaves Cancelar true.
class F_MovimientoAnterior : public QDialog {
    Q_OBJECT

public:
    explicit F_MovimientoAnterior(QWidget* parent = nullptr);

    // Shows the chooser modally.
    void abrir();
    bool Cancelar() const { return cancelar_; }

    QPushButton* BTN_Final = nullptr;
    QPushButton* BTN_COMPENSA = nullptr;

signals:
    void miclick(bool compensa);

private:
    void elegir(bool compensa);

    bool cancelar_ = true;
};
