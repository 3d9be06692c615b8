#pragma once

#include "upgrade_tool/Modificador.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Pieces shared by the upgrade steps of every version.

// One row of a code table: the key columns first (`columnasClave` of them), then the rest.
struct InsertCodigo {
    QString tabla;
    QStringList columnas;
    QVariantList valores;
    int columnasClave = 0;
};

// Inserts the row, bound, unless a row with the same key values is already there.
void insertarCodigo(Modificador& m, const InsertCodigo& fila);
void insertarCodigos(Modificador& m, const QList<InsertCodigo>& filas);

// Drops the table when present, copies it from the reference database and gives it its
// primary key when `clave` lists one.
void reemplazarTabla(Modificador& m, const QString& tabla, const QStringList& clave = {});
// Copies the table from the reference database only when the working one lacks it.
void importarSiFalta(Modificador& m, const QString& tabla, const QStringList& clave = {});
// The saved query replaced by the reference database's one.
void reemplazarConsulta(Modificador& m, const QString& nombre);

// Renames `tabla` to `apartada` (dropping an earlier `apartada`) so that its rows can be
// carried into the table that replaces it; false when there is no such table.
bool apartarTabla(Modificador& m, const QString& tabla, const QString& apartada);
// Copies the rows of `origen` into `destino` by column name, in the order they were
// written; a row whose key is already there is left out (the first one stays).
void copiarFilasPorNombre(Modificador& m, const QString& origen, const QString& destino);
