#pragma once

#include "exchange/importacion/ContextoImportacion.h"
#include "platform/db/OutsideDatabase.h"

#include <QList>
#include <QStringList>

// The merges of an import: the file's rows added to the working database, nothing existing
// changed. Each sequence runs its steps in order on the context; the caller holds the
// transaction and does the clean-up. A failing step throws (db::DbError) and the caller
// rolls the whole import back.

enum class SecuenciaImportacion { actual, v30, v40, v41 };

// The tables and columns a sequence reads from the file, for the layout check before it runs.
QList<db::TableRead> tablasLeidas(SecuenciaImportacion secuencia, const ContextoImportacion& ctx);

// Own-school sequences.
void importarActual(ContextoImportacion& ctx);
void importar30(ContextoImportacion& ctx);
void Importar40(ContextoImportacion& ctx);
void Importar41(ContextoImportacion& ctx);

// One plain merge step (insert what is missing by the table's key): "ALUMNO", "TUTOR",
// "DOCUMENTACION_ALUM", "SALUD_ALUM", "FICHA_SALUD_ALUM_FDA", "OTROS_DATOS_ALUM",
// "TUTOR_ALUMNO", ... Also the rows that follow the new ids: "CALIFICACIONES", "ALUMNO_SAE",
// "ESTADO_INSCRIPCION", "ESTADO_COMPENSACION" (INSCRIPCIONES_IMP), "DOCENTE_A_CARGO"
// (SECCIONES_IMP). Answers the rows added.
int fusionarTabla(ContextoImportacion& ctx, const QString& tabla);

// Sections and inscriptions under fresh ids. importarSecciones leaves SECCIONES_CP and
// SECCIONES_IMP (ID_SECCION, NUEVO_ID_SECCION, ...) for the later steps; importarInscripciones
// leaves INSCRIPCIONES_CP and INSCRIPCIONES_IMP. Each is one step; answers its count.
int importarSecciones(ContextoImportacion& ctx);
int importarInscripciones(ContextoImportacion& ctx);

// The insertion loop of importarSecciones over the rows of the work table `origen` (columns of
// SECCIONES_CP) that have no section here, by ID_MULTIPLE; marks their new ids in
// SECCIONES_IMP, which must exist. Answers the count (one per single section and per group).
int insertarSeccionesNuevas(ContextoImportacion& ctx, const QString& origen);
// Steps 2-7 of importarInscripciones over an INSCRIPCIONES_CP already in place (no step of its
// own); answers the inscriptions added.
int agregarInscripciones(ContextoImportacion& ctx);
