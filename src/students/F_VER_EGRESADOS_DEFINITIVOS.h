#pragma once

#include "students/ListasEgresados.h"

// The definitive graduates of the school and working year, with the undoing of a graduation.
class F_VER_EGRESADOS_DEFINITIVOS : public ListaEgresados {
    Q_OBJECT

public:
    explicit F_VER_EGRESADOS_DEFINITIVOS(QWidget* parent = nullptr);
};
