#pragma once

#include <QDialog>
#include <QtGlobal>

class QLabel;
class QListWidget;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The school food service of one student's inscription: the current services on the left,
// the one the student receives on the right. Each button writes at once.
class F_ALUMNO_SAE : public QDialog {
    Q_OBJECT
public:
    explicit F_ALUMNO_SAE(QWidget* parent = nullptr);

    // Picks the student through the search first.
    void abrirBuscar();
    // Shows the window modally for the inscription; without such a student, an error instead.
    void abrir(qint32 idInscripcion);

private:
    // Reads the inscription's services again; false when the inscription has no student.
    bool cargarAlumno();
    void btnAgregar_Click();
    void btnEliminar_Click();

    qint32 idInscripcion_ = 0;

    ui::SqlQueryModel* dt_sae = nullptr;
    ui::DataGrid* DBGSae = nullptr;
    QListWidget* DBLAlumnoSAE = nullptr;
    QLabel* LbAlumno = nullptr;
    QPushButton* btnAgregar = nullptr;
    QPushButton* btnEliminar = nullptr;
    QPushButton* btnCerrar = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
