#pragma once

#include "exchange/importacion/ContextoImportacion.h"
#include "platform/db/OutsideDatabase.h"

#include <QList>

// Hand-overs of another school's students (third cycle, Secundaria Básica): the staging copy
// of the file is rewritten to belong to the receiving school, then merged.

// Rewrites the staging copy for the receiving school (ctx.clave, ctx.anioLectivo,
// ctx.fechaInscripcion): level 6 sections become `nivel` / `modalidad`; a generated number of
// an undocumented person that names a different person here takes a free one (counted in
// ctx.otroNumero; the person's merge step shows it). Throws 10002 when the file's sections and inscriptions do not carry
// one school key other than the receiving one.
void adaptarTercerCiclo(db::Database& staging, ContextoImportacion& ctx, int nivel, int modalidad);
// adaptarPolimodal: level 61 sections take `nivel` as level and modality, level 67 sections the
// second value (60 and 63 for a Polimodal school).
void adaptarPolimodal(db::Database& staging, ContextoImportacion& ctx, int nivel, int modalidad);

// The tables and columns the hand-over merge reads from the (rewritten) file.
QList<db::TableRead> tablasLeidasOtroEstablecimiento();
// The hand-over merge sequence.
void Importar_OtroEstablecimiento(ContextoImportacion& ctx);

// Last step of the hand-over: one temporary inscription per handed-over student, in the offer
// of his section in the file (SECCIONES_CP, already rewritten), from ctx.fechaInscripcion;
// none for a student who has any inscription or temporary inscription in this school.
// Answers the rows added.
int importarInscripcionesTransitorias(ContextoImportacion& ctx);
