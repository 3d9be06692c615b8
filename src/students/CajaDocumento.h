#pragma once

#include <QString>

class QLineEdit;

// Sets a document-number box for the chosen type: none for "INDOCUMENTADO" (the number is
// generated), 9 characters for "DOC. EXTRANJERO", a character and 7 digits otherwise.
void ajustarCajaDocumento(QLineEdit* caja, const QString& tipo);
