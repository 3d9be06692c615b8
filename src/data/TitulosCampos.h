#pragma once

#include <QString>

// The caption a grid shows for a field that its window captions no further ("NRO_DOC" ->
// "Documento"); "" for a field the table does not know.
QString tituloCampo(const QString& campo);

// Makes every grid of the program caption its uncaptioned columns with tituloCampo.
void registrarTitulosCampos();
