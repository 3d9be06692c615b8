#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Shows a report of the folder "Reportes"; the user prints it (the selection when there is
// one) or opens it in another application.
class FormReporteAuditar : public QDialog {
    Q_OBJECT
public:
    explicit FormReporteAuditar(QWidget* parent = nullptr);

    // Loads "Reportes/<reporte>" and shows the window modally.
    void abrir(const QString& reporte);

    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QPlainTextEdit* RichTextBoxReporte = nullptr;
    QPushButton* btn_Enviar = nullptr;
    QPushButton* BTN_Imprimir = nullptr;
    QPushButton* BTN_Cerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void imprimir();
};
