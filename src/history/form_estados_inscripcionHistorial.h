#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The history of states of one inscription of an earlier year; a state with areas pending
// shows them below.
class form_estados_inscripcionHistorial : public QDialog {
    Q_OBJECT
public:
    explicit form_estados_inscripcionHistorial(QWidget* parent = nullptr);

    // `alumno`: "Surnames, names" as the caller shows the student.
    void abrir(qint32 idInscripcion, const QString& alumno);

private:
    void mostrarAreas();

    qint32 idInscripcion_ = -1;
    QLineEdit* TX_ALUMNO = nullptr;
    ui::SqlQueryModel* Dt_EstadosInscripcion = nullptr;
    ui::DataGrid* DBG_ESTADOS_ALUMNO = nullptr;
    QLabel* lblAreas = nullptr;
    QListWidget* LST_AREAS = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
