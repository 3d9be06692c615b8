#pragma once

#include "students/ListasEgresados.h"

// The graduates with pending areas or curricular spaces (last state 1 or 2): their condition,
// where the areas are approved, and the undoing of a graduation. The opening branch sets the
// title.
class F_VER_EGRESADOS : public ListaEgresados {
    Q_OBJECT

public:
    explicit F_VER_EGRESADOS(QWidget* parent = nullptr);

    QPushButton* BTN_ACEPTAR = nullptr;
};
