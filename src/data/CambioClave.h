#pragma once

#include <QString>

// Moves a school from one establishment key to another: every row of the school and the
// generated document numbers of its undocumented students and tutors, in one transaction.
// When anything fails, rows of the new key that would collide with the moved ones included,
// nothing is changed and the error is raised.
void cambiarClaveEstablecimiento(const QString& claveAnterior, const QString& claveNueva);
