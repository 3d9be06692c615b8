#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;
class QRadioButton;

// Chooses the application that shows the school's audit report (the text file of the
// folder "Reportes") and starts it: the desktop's text editor, or a word processor where one
// is installed.
class F_SEL_APLICACION : public QDialog {
    Q_OBJECT
public:
    // The full path of an installed program by its name, "" when it is not installed.
    using BuscadorPrograma = std::function<QString(const QString& programa)>;

    explicit F_SEL_APLICACION(QWidget* parent = nullptr);

    // Shows the window modally for the school `clave`.
    void abrir(const QString& clave);

    // How programs are found; retornarRutaPrograma unless replaced. The word processor is
    // looked for when the window opens.
    void asignarBuscadorPrograma(BuscadorPrograma buscador);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buscarProcesador();
    void elegirOpcion(int opcion);
    void BTN_ABRIR_Click();
    void BTN_CANCELAR_Click();

    QString clave_;
    int opcion_ = 0;
    BuscadorPrograma buscador_;
    QString procesador_;  // the word processor found, "" when there is none
    QStringList argumentosProcesador_;
    QRadioButton* opciones_[2] = {};
    QPushButton* BTN_ABRIR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
};
