#pragma once

#include "audit/archivo.h"

#include <QDialog>
#include <QElapsedTimer>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The audit of the working year's data: runs the checks with progress lines, writes the school's
// report and the general file, and shows the report.
class FormAuditar : public QDialog {
    Q_OBJECT
public:
    explicit FormAuditar(QWidget* parent = nullptr);
    ~FormAuditar() override;

    // Shows the window modally.
    void abrir();

    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QListWidget* ListProgreso = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CommandIniciar = nullptr;
    QPushButton* CommandDetener = nullptr;
    QPushButton* CommandCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

public slots:
    void reject() override;

private:
    void iniciar();
    void agregarProgreso(const QString& linea);

    archivo reporteGeneral_;
    short anioAuditado_ = 0;
    bool cancelar_ = false;
    bool procesando_ = false;
    QElapsedTimer refresco_;  // since the list was last brought up to date on screen
};
