#pragma once

#include "core/AjustesVentana.h"

#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class MaskedDateEdit;
class SqlQueryModel;
}  // namespace ui

// The state history of one inscription: the current state replaced by another yearly
// condition, and the pending areas of a promoted student or a graduate approved by exam date,
// which makes him promoted (56 to 55) or a definitive graduate (1 or 2 to 4).
class F_ESTADOS_INSCR : public QDialog {
    Q_OBJECT

public:
    explicit F_ESTADOS_INSCR(QWidget* parent = nullptr);

    // Searches the student first, then opens the window for the chosen inscription.
    void abrirBuscar();
    void abrir(qint32 idInscripcion, qint32 nivel, short anioEstudio, const QString& apellidoNombre);
    // Graduate mode: the history and the approvals only, no condition to change to.
    void abrirEgresadosPendiente(qint32 idInscripcion, const QString& apellidoNombre,
                                 const AjustesVentana& ajustes = {});

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLineEdit* TX_ALUMNO = nullptr;
    ui::SqlQueryModel* Dt_EstadosInscripcion = nullptr;
    ui::DataGrid* DBG_ESTADOS_ALUMNO = nullptr;
    QPushButton* BTN_AGREGAR_ESTADO = nullptr;

    QGroupBox* FRAME_ALTA_MOD_BAJA = nullptr;
    QComboBox* DBCEstadosAnuales = nullptr;
    ui::MaskedDateEdit* MSKED_FECHA_DESDE = nullptr;
    QLineEdit* TX_COMENTARIO = nullptr;
    QPushButton* BTN_GUARDAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;

    QLabel* lblAreaPendientes = nullptr;
    ui::SqlQueryModel* Dt_Compensacion = nullptr;
    ui::DataGrid* DBGCompensacion = nullptr;
    QLabel* LblFechaAprueba = nullptr;
    ui::MaskedDateEdit* MSKED_FECHA_APRUEBA = nullptr;
    QPushButton* BTN_GUARDAR_APROBO_AREA_EGB = nullptr;
    QPushButton* BTN_GUARDAR_APROBO_AREAEGRESADO = nullptr;

    QLabel* LblFechaPolimodal = nullptr;
    ui::MaskedDateEdit* MSKED_FECHA_POLIMODAL = nullptr;
    QPushButton* BTN_AREAEGRESADO_POLIMODAL = nullptr;

    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

    // "C&errar", Esc or the title bar: a change of condition typed and not saved is asked for first.
    void reject() override;

private:
    // Whether the window may close: a condition, date or comment typed in the open change is
    // saved or dropped as the person answers.
    bool puedeCerrarCambio();
    void construirCambio();
    void construirAreas();
    // Selects the row given when it is there, else the latest state.
    void cargarHistoria(int fila = -1);
    void mostrarEstadoElegido();
    short estadoElegido() const;
    void mostrarCambio();
    void cambiarCondicion();
    void aprobarArea(short estadoNuevo);
    void egresoDefinitivo();
    bool verificarFecha(ui::MaskedDateEdit* caja, const QString& vacia, const QString& incorrecta);
    // Runs a change of the history; a failure shows its description and then `fallo`.
    void cambiarHistoria(const QString& fallo, const std::function<void()>& cambio);

    qint32 idInscripcion_ = 0;
};
