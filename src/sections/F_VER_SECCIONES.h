#pragma once

#include "core/AjustesVentana.h"

#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The live sections of the school in the working year, with the school's and the selected
// section's enrolment and the section counts; from here sections are added, changed, closed
// and printed, and their students reached. Every branch uses it; its opener (the current
// establishment) sets the branch's captions. Each activation (opening, and the return from
// every window opened here) recomputes the list and the counts.
class F_VER_SECCIONES : public QDialog {
    Q_OBJECT
public:
    explicit F_VER_SECCIONES(QWidget* parent = nullptr);

    // Applies the opener's captions and visibility, then shows the window modally.
    void abrir(const AjustesVentana& ajustes);

    void Form_Activate();

private:
    QWidget* construirEncabezado();
    QWidget* construirCantidades();
    QWidget* construirBotones();

    void cargarLista();
    void mostrarCantidades();
    void actualizarFilaSeleccionada();
    void DBG_SECCIONES_HeadClick(int columna);

    // Buttons that act on a section: the id of the selected row, or -1 after saying there is none.
    qint32 seccionElegida();
    // Runs a window opened from here, then activates again as its return does.
    void abrirDesde(const std::function<void()>& abrirVentanaHija);
    void BTN_DAR_BAJA_Click();
    void imprimir(bool seccion);

    QString campoOrden_;
    short orden_ = 0;

    QLabel* lblSeccionesEstablecimiento = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    ui::SqlQueryModel* Dt_secciones = nullptr;
    ui::DataGrid* DBG_SECCIONES = nullptr;
    QLineEdit* TxtIndSec = nullptr;
    QLineEdit* TxtMulSec = nullptr;
    QLineEdit* TxtTotalSec = nullptr;
    QLineEdit* TX_CANT_TOT_SECC = nullptr;
    QLineEdit* TX_CANT_MUJ_SECC = nullptr;
    QLineEdit* TX_CANT_VAR_SECC = nullptr;
    QLineEdit* TX_CANT_TOT_ESTAB = nullptr;
    QLineEdit* TX_CANT_MUJ_ESTAB = nullptr;
    QLineEdit* TX_CANT_VAR_ESTAB = nullptr;
    QGroupBox* FrmCantInscrip = nullptr;
    QLineEdit* TX_CANT_PEDA = nullptr;
    QLineEdit* TX_CANT_PREOCU = nullptr;
    QLineEdit* TX_CANT_FORPROF = nullptr;
    QLineEdit* TX_CANT_INTEG = nullptr;
    QPushButton* BTN_DAR_ALTA = nullptr;
    QPushButton* BTN_MODIFIC = nullptr;
    QPushButton* BTN_DAR_BAJA = nullptr;
    QPushButton* BTN_IMPR_SECC = nullptr;
    QPushButton* BTN_IMPR_RESUM = nullptr;
    QPushButton* BTN_VER_ALUMN = nullptr;
    QPushButton* BTN_PROMOCIONAR = nullptr;
    QPushButton* BTN_REUBICAR = nullptr;
    QPushButton* BTN_CALIF_ASIST = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* btn_SAE = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
