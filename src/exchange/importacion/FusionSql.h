#pragma once

#include "data/FusionFilas.h"
#include "exchange/importacion/ContextoImportacion.h"
#include "platform/db/BulkCopy.h"

#include <QString>
#include <QStringList>

// SQL pieces shared by the merge steps.
namespace fusion {

// archivo."T": a table of the attached file.
QString tablaArchivo(const QString& tabla);
// Columns of the working table (upper-case, in the table's order).
QStringList columnasBase(const ContextoImportacion& ctx, const QString& tabla);

// INSERT INTO main.<destino> (<columnas>) <select>, over rows of the file's table `origen`.
// When every value of that table is checked against <destino> before the commit, the rows
// skip the check of each value and only the columns the select makes (`calculadas`: new ids)
// are checked, once over the rows added. Answers the rows added.
int copiarFilas(ContextoImportacion& ctx, const QString& origen, const QString& destino, const QStringList& columnas,
                const QString& select, const QStringList& calculadas, db::OnViolation violaciones);
// Whether the rows of the file's table `origen` go into the working table `destino` without
// the check of each value: every value of it was checked against that table.
bool copiaComprobada(const ContextoImportacion& ctx, const QString& origen, const QString& destino);

// The file's sections with their ids here (NUEVO_ID_SECCION, 0 for those not added), made by
// importarSecciones for the steps that follow.
inline const QString kSeccionesNuevas = QStringLiteral("temp.SECCIONES_IMP");

// Every column of an inscription, in the table's order.
extern const QStringList kColumnasInscripcion;

}  // namespace fusion
