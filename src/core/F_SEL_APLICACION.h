#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QPushButton;
class QRadioButton;

// Chooses the application that shows the school's audit report (the text file of the
// folder "Reportes") and starts it: a plain text editor, a richer editor or a word
// processor, whichever of each is installed.
class F_SEL_APLICACION : public QDialog {
    Q_OBJECT
public:
    // The full path of an installed program by its name, "" when it is not installed.
    using BuscadorPrograma = std::function<QString(const QString& programa)>;

    explicit F_SEL_APLICACION(QWidget* parent = nullptr);

    // Shows the window modally for the school `clave`.
    void abrir(const QString& clave);

    // How programs are found; retornarRutaPrograma unless replaced.
    void asignarBuscadorPrograma(BuscadorPrograma buscador);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void elegirOpcion(int opcion);
    void BTN_ABRIR_Click();
    void BTN_CANCELAR_Click();

    QString clave_;
    int opcion_ = 0;
    BuscadorPrograma buscador_;
    QRadioButton* opciones_[3] = {};
    QPushButton* BTN_ABRIR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
};
