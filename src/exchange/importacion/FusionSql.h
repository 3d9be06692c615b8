#pragma once

#include "exchange/importacion/ContextoImportacion.h"
#include "platform/db/BulkCopy.h"

#include <QString>
#include <QStringList>
#include <functional>

// SQL pieces shared by the merge steps.
namespace fusion {

// archivo."T": a table of the attached file.
QString tablaArchivo(const QString& tabla);
// "A.c IS B.c AND ..." over the columns: equality that takes two Nulls as equal.
QString mismosValores(const QStringList& columnas, const QString& a, const QString& b);
// "p.c1, p.c2" (prefix empty: the bare names).
QString lista(const QStringList& columnas, const QString& prefijo = {});
// Columns of the working table (upper-case, in the table's order).
QStringList columnasBase(const ContextoImportacion& ctx, const QString& tabla);
// The highest value of a column of a working table, 0 when it has no rows.
qint64 mayorValor(const ContextoImportacion& ctx, const QString& tabla, const QString& columna);

// INSERT INTO main.<destino> (<columnas>) <select>, over rows of the file's table `origen`.
// When every value of that table is checked against <destino> before the commit, the rows
// skip the check of each value and only the columns the select makes (`calculadas`: new ids)
// are checked, once over the rows added. Answers the rows added.
int copiarFilas(ContextoImportacion& ctx, const QString& origen, const QString& destino, const QStringList& columnas,
                const QString& select, const QStringList& calculadas, db::OnViolation violaciones);
// Runs `copiar`, a bulk copy into main.<tabla> that reads nothing of that table, with the
// table's own non-unique indexes dropped before it and made again after it when `origen` (a
// table, schema-qualified) has more rows than main.<tabla> holds: one sorted build of each
// index instead of a look-up per row added. Inside the caller's transaction, so a failure
// leaves the indexes as they were. Answers what `copiar` answers.
int conIndicesAlFinal(ContextoImportacion& ctx, const QString& tabla, const QString& origen,
                      const std::function<int()>& copiar);
// Whether copiarFilas copies the rows of `origen` into `destino` without checking each value.
bool copiaComprobada(const ContextoImportacion& ctx, const QString& origen, const QString& destino);
// Whether the columns are the primary key of the working table, each of them required: a row
// of the same key is then refused by the key itself.
bool esClavePrimaria(const ContextoImportacion& ctx, const QString& tabla, const QStringList& columnas);

// Every column of a section / an inscription, in the table's order.
extern const QStringList kColumnasSeccion;
extern const QStringList kColumnasInscripcion;

}  // namespace fusion
