#pragma once

#include "platform/db/BulkCopy.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace db {
class Database;
}

// How an import's rows reach the working tables: set-based statements on `base`, inside the
// caller's transaction, from a table of another database (attached, or a work copy of it) named
// schema-qualified (`desde`). Each table's merge is declared by its writer's theme, which names
// the table and its columns; the import calls those. Only names of the program's own code reach
// the statements' text. `comprobada`: every value of `desde` was checked against the working
// table's columns before (an exchange file's, after its check), so its rows go in without the
// check of each value.

// A merge of whole rows by key: the rows of `desde` whose key the working table lacks are added,
// nothing there is changed.
struct FusionPorClave {
    QString tabla;           // the working table (main schema)
    QStringList clave;       // the columns that name a row; two Nulls are the same
    QStringList columnas{};  // the columns copied; none: every column of the table that `desde` has

    // A row that would break a key or a required value is passed over; a `desde` without rows
    // adds nothing. Answers the rows added.
    int agregarFaltantesDesde(db::Database& base, const QString& desde, bool comprobada) const;
};

// The new ids of the inscriptions an import added, by the other database's id: a table,
// schema-qualified, with ID_INSCRIPCION and NUEVO_ID_INSCRIPCION. With `conNoAgregadas` it also
// holds the inscriptions left out, under a new id of 0.
struct NuevosIdsInscripcion {
    QString tabla;
    bool conNoAgregadas = false;
};

// Rows that hang on an inscription: those of `desde` come with the inscriptions an import added,
// under their new ids; the others stay out.
struct FilasDeInscripcion {
    QString tabla;             // the working table (main schema)
    QString idInscripcion;     // the column holding the inscription's id
    QStringList columnas;      // the other columns copied
    QStringList siLasTiene{};  // columns copied too when `desde` has them

    // The rows of `desde` are read in its order, each then with its new id. A row that would break
    // a key is passed over. Answers the rows added.
    int agregarDesde(db::Database& base, const QString& desde, const NuevosIdsInscripcion& nuevos,
                     bool comprobada) const;
};

// INSERT INTO main.<tabla> (<columnas>) <select>. With `comprobada` only the columns the select
// makes itself (`calculadas`: new ids) are checked, once over the rows added (db::copyCheckedRows);
// a row that would break a key raises or is passed over as `violaciones` says. Answers the rows
// added.
int copiarFilasDesde(db::Database& base, const QString& tabla, const QStringList& columnas, const QString& select,
                     const QStringList& calculadas, db::OnViolation violaciones, bool comprobada);
// Runs `copiar`, a bulk copy into main.<tabla> that reads nothing of that table, with the table's
// own non-unique indexes dropped before it and made again after it when `origen` (a table,
// schema-qualified) has more rows than main.<tabla> holds: one sorted build of each index instead
// of a look-up per row added. Inside the caller's transaction, so a failure leaves the indexes as
// they were. Answers what `copiar` answers.
int conIndicesAlFinal(db::Database& base, const QString& tabla, const QString& origen,
                      const std::function<int()>& copiar);

// "p.c1, p.c2" (prefix empty: the bare names).
QString listaColumnas(const QStringList& columnas, const QString& prefijo = {});
// "a.c IS b.c AND ..." over the columns: equality that takes two Nulls as equal.
QString mismosValores(const QStringList& columnas, const QString& a, const QString& b);
// The highest value of a column of main.<tabla>, 0 when it has no rows.
qint64 mayorValor(db::Database& base, const QString& tabla, const QString& columna);
