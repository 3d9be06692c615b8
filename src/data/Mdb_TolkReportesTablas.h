#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// How the report builders rebuild their work tables.

// Drops the table when present and makes it again, with typed columns, filled by the SELECT.
void crearTablaTrabajo(const QString& tabla, const QList<db::FieldDef>& campos, const QString& select,
                       const db::Params& params = {});
// Drops each table that is present.
void borrarTablasTrabajo(const QStringList& tablas);
// Runs a rebuild of the tables as one whole. When it fails nothing of it stays, the tables are
// left empty and the error is raised: whatever prints next must not show an earlier build, of
// another school, year or student, as if it were this one.
void reconstruirTablas(const QStringList& tablas, const std::function<void()>& pasos);
