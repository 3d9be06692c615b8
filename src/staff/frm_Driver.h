#pragma once

#include <QDialog>

class EstablecimientoPofa;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

// Where the central staff database is: the user picks a mounted medium or a folder whose root
// holds it, and the school's staff is copied from there with its progress shown.
class frm_Driver : public QDialog {
    Q_OBJECT
public:
    explicit frm_Driver(QWidget* parent = nullptr);

    void abrir(EstablecimientoPofa* objEstabPofa);

private:
    void cargarUnidades();
    void elegirCarpeta();
    void btn_entrar_Click();
    void importar(const QString& unidad);
    void PorcentajeRealizado(double dblPorciento);

    EstablecimientoPofa* pofa_ = nullptr;
    QComboBox* drv_Pofa = nullptr;
    QPushButton* btnCarpeta = nullptr;
    QPushButton* btn_entrar = nullptr;
    QPushButton* BTN_Cancelar = nullptr;
    QGroupBox* fmeCantidadRegistros = nullptr;
    QGroupBox* fmeProgressBar = nullptr;
    QProgressBar* pbar_genTablas = nullptr;
    QLabel* lblPorcentaje = nullptr;
};
