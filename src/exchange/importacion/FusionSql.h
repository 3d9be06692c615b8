#pragma once

#include "data/FusionFilas.h"
#include "exchange/importacion/ContextoImportacion.h"

#include <QString>
#include <QStringList>

// SQL pieces shared by the merge steps.
namespace fusion {

// archivo."T": a table of the attached file.
QString tablaArchivo(const QString& tabla);
// Columns of the working table (upper-case, in the table's order).
QStringList columnasBase(const ContextoImportacion& ctx, const QString& tabla);

// Whether the rows of the file's table `origen` go into the working table `destino` without
// the check of each value: every value of it was checked against that table.
bool copiaComprobada(const ContextoImportacion& ctx, const QString& origen, const QString& destino);

// The file's sections with their ids here (NUEVO_ID_SECCION, 0 for those not added), made by
// importarSecciones for the steps that follow.
inline const QString kSeccionesNuevas = QStringLiteral("temp.SECCIONES_IMP");

}  // namespace fusion
