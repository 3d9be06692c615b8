#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// A window that generates work tables for the working year and then shows their report: the
// year, a message, a hidden progress box and the four buttons under its title band, at a fixed
// size, with "Visualizar" disabled, the focus on "Generar" and "Cerrar" rejecting the window.
class VentanaGenerar : public QDialog {
public:
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLabel* L_MENSAJE = nullptr;
    QLineEdit* TextProceso = nullptr;
    QPushButton* btn_genarar = nullptr;
    QPushButton* btn_Imprimir = nullptr;
    QPushButton* btn_cerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

protected:
    VentanaGenerar(QWidget* parent, const QString& nombre, const QString& titulo, const QString& paginaAyuda,
                   QSize tamanio, int anchoProceso);
};
