#pragma once

#include <QDialog>
#include <QtGlobal>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// One food service given at once to the students selected in a section of the working year.
// Each student is written in a transaction of his own; a student who fails does not stop the
// others, and the summary says which failed.
class F_SAE_Alumnos : public QDialog {
    Q_OBJECT
public:
    explicit F_SAE_Alumnos(QWidget* parent = nullptr);

    // The section's open inscriptions, or only `idInscripcion` when it is positive.
    void abrir(qint32 idSeccion, qint32 idInscripcion);

private:
    void cargarAlumnos();
    void configurarGrilla();
    void BTN_agregar_Click();

    qint32 idSeccion_ = -1;
    qint32 idInscripcion_ = -1;

    QLineEdit* TX_anioLectivoActual = nullptr;
    QLabel* L_DESC_SECCION = nullptr;
    QComboBox* dbcSae = nullptr;
    ui::SqlQueryModel* Dt_Alumnos = nullptr;
    ui::DataGrid* DBG_alumnos = nullptr;
    QLabel* L_CANT_ORIGEN = nullptr;
    QLabel* L_cant_acargar = nullptr;
    QPushButton* BTN_agregar = nullptr;
    QPushButton* BTN_salir = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
