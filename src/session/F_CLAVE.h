#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window: the first window of the program and the one it returns to after each
// session. Checks the schema version, lets a user of the list log in with the password and
// makes the branch object of the user's school the current establishment; a user whose school
// is missing from the master picks it in the establishment search and the school's data move
// to that key. Shown modeless; it frees itself when closed. Closing it in any way but a login
// closes the database and ends the program.
class F_CLAVE : public QWidget {
    Q_OBJECT
public:
    explicit F_CLAVE(QWidget* parent = nullptr);

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Load();
    void empezarVerificacion();
    bool verificarBase();
    bool esperarVerificacion();
    void primeraActivacion();
    void Form_Activate();
    void cargarUsuarios();
    void deshabilitarInicio();
    void BTN_INICIAR_Click();
    void BTN_AGREGAR_USUARIO_Click();
    void BTN_SALIR_Click();
    void buscarEstablecimiento(const QString& claveAnterior);
    void f_ClaveSeleccionada(const QString& clave);

    bool activada_ = false;
    bool pintada_ = false;
    bool trasVerificacion_ = false;  // the activation's reading waits for the check running behind
    bool usuariosLeidos_ = false;    // read before the check: the activation after it keeps them
    bool versionRechazada_ = false;
    bool cerrarAlSalir_ = true;  // false once the session has started: the database stays open
    QString claveAnterior_;      // key of the user whose school is being looked for

    QLabel* lblVerde = nullptr;
    QLabel* lblComentario = nullptr;
    QComboBox* DBCUsuarios = nullptr;
    QLineEdit* TX_PASSWORD = nullptr;
    QPushButton* BTN_INICIAR = nullptr;
    QPushButton* BTN_AGREGAR_USUARIO = nullptr;
    QPushButton* BTN_SALIR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
