#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Computes the indicators of the working year into INDICADORES and prints them with the
// comment on what could not be computed.
class FormIndicadores : public QDialog {
    Q_OBJECT
public:
    explicit FormIndicadores(QWidget* parent = nullptr);

    // Shows the window modally.
    void abrir();

    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLabel* L_MENSAJE = nullptr;
    QLineEdit* TextProceso = nullptr;
    QPushButton* btn_genarar = nullptr;
    QPushButton* btn_Imprimir = nullptr;
    QPushButton* btn_cerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void generar();
    void visualizar();

    QString comentario_;
};
