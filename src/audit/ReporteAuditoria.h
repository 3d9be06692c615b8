#pragma once

#include "audit/Mod_Auditoria.h"

#include <QList>
#include <QString>

class Establecimiento;

// The school's audit report, line by line (each line ended by a line feed), from the school's
// data and the result tables of the last run.
QString textoReporteAuditoria(Establecimiento& escuela, short anio, const consultas& textos,
                              const QList<AlumnoAuditoria>& fechasInvalidas, bool hayMediaSinOCC);

// The report as printed on lines of `columnas` characters: a ruler longer than the line is cut
// to it, so that it never runs on as a short second ruler; the other lines wrap as they are.
QString reglasAlAnchoDeLinea(const QString& texto, int columnas);
