#pragma once

#include <QString>

// The Jet 3 sample of the old engine's format that the benchmark converts.
QString muestraJet3();
// Its conversion into a new database file at `destino` (which must not exist).
void convertirMuestra(const QString& destino);
// The bare copy of its rows: every row of every table read through the library as texts and
// written with one prepared statement per table into untyped columns of a new file, in one
// transaction (a file already at `destino` is replaced).
void copiarFilasMuestra(const QString& destino);
