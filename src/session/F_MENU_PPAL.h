#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// The program's main window while a school is logged in: the school in the header, the
// working school year, and every function of the program as menus and as picture buttons that
// pop the same menus up. The current establishment decides, at each activation and each change
// of the year, which commands its branch offers and which the data allow. Closing the window
// ends the session and returns to the login.
class F_MENU_PPAL : public QMainWindow {
    Q_OBJECT
public:
    explicit F_MENU_PPAL(QWidget* parent = nullptr);

    // What each activation does: the menu for the branch and the data, then the header (which
    // may set the year box, and so run its rule).
    void Form_Activate();

    // Reads and draws the buttons' pictures at their size ahead of the window, while the login
    // waits for the user: the window built on Enter finds them drawn.
    static void leerImagenes();

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // A menu command and what it does.
    struct AccionComando {
        const char* nombre;
        void (*accion)(F_MENU_PPAL&);
    };
    static std::span<const AccionComando> acciones();
    static const AccionComando* accionDe(const QString& nombre);

    void construirMenus();
    QWidget* construirEncabezado();
    QWidget* construirBotones();
    QWidget* construirEnlaces();

    void configurarMenu();
    void deshabilitarPendientes();
    void mostrarDatosEstablecimiento();
    void TX_ANIO_LECTIVO_Change();
    void PIC_Establecimientos_Click(int boton);
    // Runs an action of the user's; an error rolls back what is open and is shown.
    void ejecutar(const std::function<void()>& accion);

    bool activando_ = false;
    bool activada_ = false;
    // The show did the first activation's work: the activation that follows finds it done,
    // unless the user has done something meanwhile.
    bool activacionAdelantada_ = false;
    int menusConfigurados_ = 0;
    QList<QMenu*> menus_;
    QList<QToolButton*> botones_;
    QLabel* L_ESCUELA = nullptr;
    QLabel* L_TIPO_EDUCACION = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
};

// Report formulas 2 and 3 that describe the section on an attendance sheet. A description of
// up to 150 characters goes whole into the first; a longer one is split near character 150,
// and the second formula takes the rest. The second is "" when not needed.
QStringList formulasSeccionPlanilla(const QString& descripcion);
