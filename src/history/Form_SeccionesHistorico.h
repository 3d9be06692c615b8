#pragma once

#include "core/AjustesVentana.h"

#include <QDialog>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The sections of an earlier school year, live ones or dropped ones, with the school's and the
// selected section's enrolment; from here the students of a section are reached and a
// section's list and the year's synthesis printed. Typing a year shows that year. Nothing is
// written but the report work tables.
class Form_SeccionesHistorico : public QDialog {
    Q_OBJECT
public:
    explicit Form_SeccionesHistorico(QWidget* parent = nullptr);

    // Starts on the working year, applies the opener's captions and shows the window modally.
    void abrir(const AjustesVentana& ajustes);

    // Reloads both lists and all the counts for the year shown.
    void Form_Activate();

    // One set of controls: the live sections, or the dropped ones.
    struct Marco {
        QGroupBox* marco = nullptr;
        ui::SqlQueryModel* fuente = nullptr;
        ui::DataGrid* grilla = nullptr;
        QLineEdit* independientes = nullptr;
        QLineEdit* multiples = nullptr;
        QLineEdit* total = nullptr;
        QLineEdit* totalEscuela = nullptr;
        QLineEdit* varonesEscuela = nullptr;
        QLineEdit* mujeresEscuela = nullptr;
        QLineEdit* totalSeccion = nullptr;
        QLineEdit* varonesSeccion = nullptr;
        QLineEdit* mujeresSeccion = nullptr;
    };

private:
    void construirMarco(Marco& m, bool bajas);
    void cambiarAnio(const QString& texto);
    void elegirOpcion();
    void mostrarSeccionActiva();
    void mostrarSeccionBaja();
    void mostrarEscuelaBajas();
    const Marco& marcoElegido() const;
    // Runs the print with both print buttons disabled; they come back as they were however
    // the print ends.
    void imprimir(const std::function<void()>& impresion);
    void imprimirSeccion();
    void imprimirSintesis();
    void abrirAlumnos();

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QRadioButton* opt_activas = nullptr;
    QRadioButton* opt_bajas = nullptr;
    Marco activas_;
    Marco bajas_;
    QPushButton* BTN_VER_ALUMN = nullptr;
    QPushButton* BTN_IMPR_SECC = nullptr;
    QPushButton* BTN_IMPR_RESUM = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;
};
