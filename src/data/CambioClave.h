#pragma once

#include <QString>

// Moves a school from one establishment key to another: every row of the school and the
// generated document numbers of its undocumented students and tutors, in one transaction.
// Says "Proceso realizado con éxito." when done. When anything fails, rows of the new key
// that would collide with the moved ones included, nothing is changed and the error is shown
// with "La modificación de la clave no se ha realizado.". Answers whether the key was changed.
bool cambiarClaveEstablecimiento(const QString& claveAnterior, const QString& claveNueva);
