#pragma once

#include "platform/db/Recordset.h"
#include "students/CajasCalificaciones.h"

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The grades of every student of a section in one area at a time, with their absences; prints
// the area's grade sheet. A save writes every student whose grades or absences were typed,
// and the current one.
class F_CALIFIC_EGB_SECCION : public QDialog {
    Q_OBJECT
public:
    explicit F_CALIFIC_EGB_SECCION(QWidget* parent = nullptr);

    // The working year.
    void abrir(qint32 idSeccion);
    // The year of the views of earlier years, read-only.
    void abrirHistorico(qint32 idSeccion);
    // Esc and "&Cerrar": asks before closing over grades not saved.
    void reject() override;

private:
    void cargar(qint32 idSeccion, short anio);
    // Fills the work table for the chosen area and returns to the row of `nroOrden`.
    void cargarArea(int nroOrden);
    int nroOrdenActual() const;
    void mostrarFilaActual();
    // Carries what was typed for the row left onto the work table, as its boxes are bound to it.
    void volcarFila(int fila);
    // True when the grades were saved.
    bool BTN_ACEPTAR_Click();
    // Something typed in the area is not saved yet (the current row's boxes are carried onto the work table).
    bool hayCambios();
    void areaElegida();
    void BTN_REINICIAR_Click();
    void BTN_IMPRIMIR_Click();

    qint32 idSeccion_ = 0;
    short anio_ = 0;
    int filaActual_ = -1;
    bool cargando_ = false;
    bool soloLectura_ = false;
    // The area shown and its rows as loaded or last saved.
    int areaActual_ = -1;
    QList<FilaCalificaciones> cargadas_;
    db::Recordset Dt_Seccion;

    QLabel* L_DESC_SECCION = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QComboBox* DBC_areas = nullptr;
    ui::SqlQueryModel* Dt_calificaciones = nullptr;
    ui::DataGrid* dbg_calificaciones = nullptr;
    CajasCalificaciones cajas;
    QPushButton* BTN_ACEPTAR = nullptr;
    QPushButton* BTN_REINICIAR = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
