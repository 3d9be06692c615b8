#pragma once

#include "platform/db/Recordset.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The educational offers of the school and working year, with the temporary inscriptions of
// the chosen offer and of the whole school by sex; leads to the students of an offer and
// prints the year's temporary inscriptions.
class F_INSCRIPCION_TRANSITORIA : public QDialog {
    Q_OBJECT
public:
    explicit F_INSCRIPCION_TRANSITORIA(QWidget* parent = nullptr);

    // Shows the window modally; returns when it closes.
    void mostrar();
    // The offer under the cursor described by the grid's visible columns: caption ":" value,
    // joined by " - ".
    QString textoOferta() const;

private:
    // Recomputes the school totals and the offers (on opening and on return from a window).
    void activar();
    // The offer counts of the current offer; empty with none.
    void reposicionar();
    // Positions Dt_ofertas on the grid's current row; false with no current row.
    bool posicionarOferta();
    void BTN_VER_ALUMNOS_Click();
    void BTN_IMPR_RESUM_Click();

    db::Recordset Dt_ofertas;
    ui::SqlQueryModel* ofertas_ = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    ui::DataGrid* DBG_OFERTAS = nullptr;
    QGroupBox* FRAME_SECCION = nullptr;
    QLineEdit* TX_TOTAL_OFERTA = nullptr;
    QLineEdit* TX_VARONES_OFERTA = nullptr;
    QLineEdit* TX_MUJERES_OFERTA = nullptr;
    QLineEdit* TX_TOTAL = nullptr;
    QLineEdit* TX_TOTAL_VARONES = nullptr;
    QLineEdit* TX_TOTAL_MUJERES = nullptr;
    QPushButton* BTN_VER_ALUMNOS = nullptr;
    QPushButton* BTN_IMPR_RESUM = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
