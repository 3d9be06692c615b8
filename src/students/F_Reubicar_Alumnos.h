#pragma once

#include "platform/db/Recordset.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class MaskedDateEdit;
class SqlQueryModel;
}  // namespace ui

// Moves students of one section to another section of the school in the working year: each
// old inscription closes as relocated and a new one opens with the state the student had.
class F_Reubicar_Alumnos : public QDialog {
    Q_OBJECT

public:
    explicit F_Reubicar_Alumnos(QWidget* parent = nullptr);

    // Searches the student first, then opens the window for the chosen inscription.
    void abrirBuscar();
    // idInscripcion -1: the whole section.
    void abrir(qint32 idSeccion, qint32 idInscripcion);

    QLineEdit* TX_anioLectivoActual = nullptr;
    ui::MaskedDateEdit* MSKED_fecha_reubica = nullptr;
    QLabel* L_tituloSeccionOrigen = nullptr;
    QLineEdit* TX_seccion_oferta_origen = nullptr;
    ui::SqlQueryModel* Dt_AlumnosAReubicar = nullptr;
    ui::DataGrid* DBG_alumnos_areubicar = nullptr;
    QLabel* L_cant_areubicar = nullptr;
    QCheckBox* chkTodos = nullptr;
    QPushButton* BTN_agregar = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* BTN_secciones_destino = nullptr;
    QLabel* L_tituloSeccionDestino = nullptr;
    QLineEdit* TX_seccion_oferta_destino = nullptr;
    QLabel* L_tituloSeccionesExistentes = nullptr;
    ui::SqlQueryModel* Dt_alumnos = nullptr;
    ui::DataGrid* DBG_alumnos_reubicados = nullptr;
    QLabel* L_cant_reubicados = nullptr;
    QPushButton* BTN_salir = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void elegirDestino();
    void seleccionarSeccion(qint32 idSeccion);
    void reubicar();
    bool verificarFecha();
    void actualizarCantidades();

    qint32 idSeccion_ = 0;
    qint32 idInscripcion_ = -1;
    qint32 idSeccionDestino_ = 0;
    db::Recordset Dt_secciones;
    db::Recordset Dt_seccionesReubicar;
};
