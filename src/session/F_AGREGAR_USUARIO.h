#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class Establecimiento;
class QLabel;
class QLineEdit;
class QPushButton;

// Adds a user of the program: a name not used yet, a password typed twice and the school the
// user belongs to, chosen (or created) through the establishment search. A school has one
// user at most.
class F_AGREGAR_USUARIO : public QDialog {
    Q_OBJECT
public:
    explicit F_AGREGAR_USUARIO(QWidget* parent = nullptr);
    ~F_AGREGAR_USUARIO() override;

    // Shows the dialog modally; answers the name of the user added (as stored), or "".
    QString abrir();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void BTN_Buscar_Click();
    void fBuscarEstablecimiento_ClaveSeleccionada(const QString& clave);
    void BTN_ACEPTAR_Click();
    void TX_USUARIO_LostFocus();
    bool datosCorrectos();

    // The school chosen in the search; kept while the dialog lives.
    std::unique_ptr<Establecimiento> establecimiento_;
    QString usuarioAgregado_;
    QLineEdit* TX_USUARIO = nullptr;
    QLineEdit* TX_PASSWORD = nullptr;
    QLineEdit* TX_CONFIRMACION = nullptr;
    QLabel* L_ESCUELA = nullptr;
    QPushButton* BTN_Buscar = nullptr;
    QPushButton* BTN_ACEPTAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
