#pragma once

#include "platform/ui/DialogService.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;

// What the walk of the windows that save needs: the tables as they stand, what a person
// types into a window, and a dialog service that drives the window it opens.

// Every ordinary table of the open database, each as its rows in text, sorted.
using FotoBase = QMap<QString, QStringList>;
FotoBase fotografiarBase();

// The rows each table lost and gained between two pictures; only tables that changed.
struct CambioTabla {
    QStringList quitadas;
    QStringList agregadas;
};
QMap<QString, CambioTabla> compararFotos(const FotoBase& antes, const FotoBase& despues);
// One line per changed row, "TABLA -fila" or "TABLA +fila", for a failure message.
QStringList describir(const QMap<QString, CambioTabla>& cambios);
// The rows of `filas` (by table, as a picture holds them) that `ahora` no longer holds as they
// were, "TABLA fila".
QStringList filasQueFaltan(const QMap<QString, QStringList>& filas, const FotoBase& ahora);

// What a control held once the walk had typed into it: its text, the entry chosen in a list
// or "1"/"0" for a check box.
struct Valor {
    QString control;
    QString texto;
    bool esTexto = false;  // typed into a box: its text must reach a row
};

// Fills, by keys to the focused widget, every control of the window a person can change, in the
// order Tab takes from the control that has the focus: a text box with a text at its full
// length (letters with Ñ and accents, or digits where the box takes only digits), a date box
// with a date of the school year, a list with another entry, a check box turned over. `fijos`
// gives, by objectName, the text to type into a box whose content the window checks (a
// document number, an hour), the first letters of the entry to choose in a list whose choice it
// checks, "1" or "0" for a check box to be left ticked or clear (the other answer of a pair),
// and "1" for the option to choose in a row of options (options not named are left alone).
// Controls shown or enabled by what was typed are filled too. Lists with `noElegir` in their
// objectName are left as they are. A `variante` starts the letters elsewhere, so two fillings
// of one form differ.
QList<Valor> llenarVentana(QWidget& ventana, const QMap<QString, QString>& fijos, const QStringList& noElegir,
                          int variante = 0);
// What a control shows, as `llenarVentana` records it (a label's text, a list's chosen row).
QString valorMostrado(QWidget* control);
// The values the controls of `valores` show now that differ from them, "control: now / then".
QStringList valoresDistintos(QWidget& ventana, const QList<Valor>& valores);

// The visible, enabled button whose caption (without '&') starts with one of `textos`.
QAbstractButton* botonVisible(QWidget& ventana, const QStringList& textos);
// The save button: "Guardar", "Grabar" or "Aceptar".
QAbstractButton* botonGuardar(QWidget& ventana);

// How a person answers a question: one of its buttons, or Esc (the box's close button is the
// same answer: the one that does nothing). Cancelar where the box has no such button is Esc.
enum class Respuesta { Si, No, Cancelar, Escape };
QString nombreRespuesta(Respuesta r);

// Answers boxes as a person who goes on would: Yes to every question, Ok to the rest, while
// recording each; a box of success after a box of error in one step is a fault. The window
// run modally first is handed to `conducir`; the windows it opens itself are closed at once
// (their names recorded).
class ServicioRecorrido : public ui::DialogService {
public:
    ServicioRecorrido();
    ~ServicioRecorrido() override;
    ServicioRecorrido(const ServicioRecorrido&) = delete;
    ServicioRecorrido& operator=(const ServicioRecorrido&) = delete;

    // The next window run modally goes to `conducir`.
    void conducir(std::function<void(QDialog&)> conductor);
    // The next window that the driven window opens goes to `conductor` (a picker to choose in)
    // instead of being closed at once.
    void conducirAnidada(std::function<void(QDialog&)> conductor) { anidada_ = std::move(conductor); }
    // A new step (a click): boxes are counted from here.
    void paso();
    // Boxes of the current step, "[icon] text".
    const QStringList& cajas() const { return cajas_; }
    bool huboPregunta() const { return preguntas_ > 0; }
    bool huboError() const { return errores_ > 0; }
    // The answer to the questions from here on.
    void responder(Respuesta respuesta) { respuesta_ = respuesta; }
    // Whether the boxes of the current step asked a question that offered Cancelar.
    bool ofrecioCancelar() const { return cancelables_ > 0; }
    // Success boxes shown after an error box in the same step, and windows opened by the
    // walked window, since it was installed.
    QStringList exitoTrasError;
    QStringList anidadas;
    // Class and objectName of each window driven.
    QStringList conducidas;
    // What the steps of a window's own completion found wrong, one text a fault.
    QStringList hallazgos;

    ui::MessageResult showMessage(ui::MessageIcon icon, const QString& title, const QString& text,
                                  ui::MessageButtons buttons) override;
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(QDialog& ventana) override;

private:
    ui::DialogService* anterior_;
    std::function<void(QDialog&)> conductor_;
    std::function<void(QDialog&)> anidada_;
    int profundidad_ = 0;
    QStringList cajas_;
    int preguntas_ = 0;
    int errores_ = 0;
    int cancelables_ = 0;
    Respuesta respuesta_ = Respuesta::Si;
};
