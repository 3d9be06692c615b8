#pragma once

#include <QString>
#include <QVariant>

// Typed values as the writers of the query library store them.

// A date the operation needs: its stored form. No date (empty text or bare mask) is refused
// with "Debe ingresar <dato>." (error 3314) and a text that is no date with error 13, before
// anything is written.
QVariant fechaObligatoria(const QString& texto, const QString& dato);
// A date that may be empty (an end date, an optional date): its stored form, Null when none.
QVariant fechaOpcional(const QString& texto);

// A whole number typed as text for a numeric column: Null when empty; a text that is no
// number is refused (error 3421) and one outside minimo..maximo overflows (error 6).
QVariant enteroONulo(const QString& texto, int minimo, int maximo);
