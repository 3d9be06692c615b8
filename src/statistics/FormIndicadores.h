#pragma once

#include "statistics/VentanaGenerar.h"

// Computes the indicators of the working year into INDICADORES and prints them with the
// comment on what could not be computed.
class FormIndicadores : public VentanaGenerar {
    Q_OBJECT
public:
    explicit FormIndicadores(QWidget* parent = nullptr);

    // Shows the window modally.
    void abrir();

private:
    void generar();
    void visualizar();

    QString comentario_;
};
