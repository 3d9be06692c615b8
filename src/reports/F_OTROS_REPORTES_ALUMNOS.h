#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The listings of additional information: tutors, health, food service, health listing "A"
// and other data, of the whole school or of one section of the working year.
class F_OTROS_REPORTES_ALUMNOS : public QDialog {
    Q_OBJECT
public:
    explicit F_OTROS_REPORTES_ALUMNOS(QWidget* parent = nullptr);

    void abrir();

private:
    void cambiarAlcance();
    void seleccionarSeccion();
    void visualizar();
    // Rows of the listing's work table, built for the chosen scope.
    void listar();
    void imprimir(const QString& plantilla);

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QRadioButton* optTutores = nullptr;
    QRadioButton* optSalud = nullptr;
    QRadioButton* optSae = nullptr;
    QRadioButton* optListadoA = nullptr;
    QRadioButton* optOtrosDatos = nullptr;
    QGroupBox* frmSeccion = nullptr;
    QPushButton* BTN_SELECCIONAR = nullptr;
    QLineEdit* TX_SECCION = nullptr;
    QCheckBox* CHK_TODOS = nullptr;
    QPushButton* BTN_VISUALIZAR = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    qint32 idSeccion_ = -1;
};
