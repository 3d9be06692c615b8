#pragma once

#include "core/AjustesVentana.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The students of one section in the year shown by the view of earlier years, withdrawn ones
// too, with the section's enrolment at the start, the withdrawals and the enrolment at the end.
// From here a student's food services, condition history and grades are looked at.
class Form_AlumnosHistorico : public QDialog {
    Q_OBJECT
public:
    explicit Form_AlumnosHistorico(QWidget* parent = nullptr);

    // The section of the year shown; `baja`: it is one of the dropped sections. Applies the
    // opener's title and buttons, then shows the window modally.
    void abrir(qint32 idSeccion, bool baja, const AjustesVentana& ajustes = {});

private:
    void cargar(qint32 idSeccion, bool baja);
    // Prints the inscription form of the chosen student, for the year shown.
    void BTN_IMPRIMIR_Click();
    QVariant campoActual(const QString& campo) const;
    QString alumnoActual() const;

    qint32 idSeccion_ = -1;
    QLabel* L_TITULO = nullptr;
    QLabel* L_DESC_SECCION = nullptr;
    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    ui::SqlQueryModel* Dt_alumnos = nullptr;
    ui::DataGrid* DBG_ALUMNOS = nullptr;
    QLineEdit* TX_CANT_TOT = nullptr;
    QLineEdit* TX_CANT_VAR = nullptr;
    QLineEdit* TX_CANT_MUJ = nullptr;
    QLineEdit* TX_CANT_TOT_seccB = nullptr;
    QLineEdit* TX_CANT_VAR_seccB = nullptr;
    QLineEdit* TX_CANT_MUJ_seccB = nullptr;
    QLineEdit* TX_CANT_TOT_SECC = nullptr;
    QLineEdit* TX_CANT_VAR_SECC = nullptr;
    QLineEdit* TX_CANT_MUJ_SECC = nullptr;
    QPushButton* BTN_SAE = nullptr;
    QPushButton* BTN_CALIF_ASIST = nullptr;
    QPushButton* BTN_CONDICION = nullptr;
    QPushButton* BTN_IMPRIMIR = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
