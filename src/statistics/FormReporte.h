#pragma once

#include "statistics/VentanaGenerar.h"

// Students by age of each section of the working year, and repeaters: "Generar" fills the
// branch's tables, "Visualizar" prints them.
class FormReporte : public VentanaGenerar {
    Q_OBJECT
public:
    explicit FormReporte(QWidget* parent = nullptr);

    // Shows the window modally; closing it clears the formulas it leaves on the report control.
    void abrir();

private:
    void generar();
    void visualizar();

    short anio_ = 0;
};
