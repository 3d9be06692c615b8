#pragma once

#include "sections/F_EGB_ALTA_MOD.h"

// The section form of an adult-EGB school: the EGB form with a cycle in place of the year, a
// grouped section ("Sección  Agrupada") built cycle by cycle, and the school itself or an
// extension as the place of classes, never articulation.
class F_EGB_ADULTOS : public F_EGB_ALTA_MOD {
    Q_OBJECT
public:
    explicit F_EGB_ADULTOS(QWidget* parent = nullptr);
};
