#pragma once

#include <QString>

// Copies of the previous year's live sections into a new school year, keeping their ids and
// groups; they run inside the caller's transaction. Each answers what the user is told of the
// sections left out (one line per reason), empty when none was.

// Sections whose study year is still in force; extensions in other services (place 4) stay behind.
QString copiarSeccionesNuevoAnio(const QString& clave, short anioLectivo, short anioLectivoAnterior);
// Physical-education groups (no study-year check) with their timetable and teachers.
QString copiarGruposFisicaNuevoAnio(const QString& clave, short anioLectivo, short anioLectivoAnterior);
