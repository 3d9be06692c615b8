#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class MaskedDateEdit;
}

// The predefined listings of a period: the students withdrawn, or the new inscriptions,
// between two dates ("Hasta" empty: up to today).
class F_REPORTES_ADICIONALES : public QDialog {
    Q_OBJECT
public:
    explicit F_REPORTES_ADICIONALES(QWidget* parent = nullptr);

    void abrir();

private:
    // Chooses the listing again: "Desde" empty and focused, "Hasta" today.
    void elegirOpcion();
    void visualizar();
    // The dates as typed, or false (and the message) when one is not a date.
    bool fechasValidas(QString& desde, QString& hasta);
    void listarBajas(const QString& desde, const QString& hasta);
    void listarNuevasInscripciones(const QString& desde, const QString& hasta);
    void imprimir(const QString& plantilla, bool conRama);

    QRadioButton* optBajas = nullptr;
    QRadioButton* optNuevas = nullptr;
    ui::MaskedDateEdit* MSKED_DESDE = nullptr;
    ui::MaskedDateEdit* MSKED_HASTA = nullptr;
    QLabel* lblEstado = nullptr;
    QPushButton* BTN_VISUALIZAR = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
