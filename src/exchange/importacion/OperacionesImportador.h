#pragma once

#include "exchange/importacion/ContextoImportacion.h"

class VincularOtros;
class VincularSecciones;

// Operations of the importer that no merge sequence runs: the staff roster's merge, a section
// merge restricted by the file's timetable, the temporary inscriptions' variant of the
// inscription merge, the old section layout's re-coding and the IT-equipment check. They work
// inside the import's transaction like the merges and let a failing statement's error reach
// the caller.

// The school's roster from the file (one step). When the working database has posts of the
// school too, the user is asked first; "No" keeps the roster and merges only the catalogues.
// "Yes" replaces the school's posts, other posts and section links with the file's (section
// links only to sections found here); persons are only added. Answers the posts added.
int importarPofa(ContextoImportacion& ctx);

// One row each of Otros_Cargos_Personal / Secciones_Cargos_Personal, with the id given.
void insertarOtroCargo(ContextoImportacion& ctx, const VincularOtros& fila);
void insertarSeccionCargo(ContextoImportacion& ctx, const VincularSecciones& fila);

// Whether the file's table has the column (names without regard to case).
bool existeCampoEnArchivo(ContextoImportacion& ctx, const QString& tabla, const QString& campo);

// The roster's catalogues (careers, areas and subjects) that the working database lacks.
void importarCatalogosPofa(ContextoImportacion& ctx);

// Copies the file's temporary inscriptions and adds the file's inscriptions from an
// INSCRIPCIONES_CP left by an earlier step (one step). Answers the inscriptions added.
int importarInscripcionesTransitoriasCP(ContextoImportacion& ctx);

// The section merge over the file's sections that have a timetable (one step). Answers one per
// single section and one per group added.
int importarSeccionesHorario(ContextoImportacion& ctx);

// The file's sections (SECCIONES_CP) from the 3.0 layout re-coded to the current one.
void adaptarSecciones30(ContextoImportacion& ctx);

// Whether the school has IT-equipment rows.
bool HayEquipamientoInformatico(ContextoImportacion& ctx);
