#pragma once

#include "platform/db/Database.h"
#include "platform/db/OutsideDatabase.h"

#include <QList>
#include <QString>
#include <functional>

// The exchange database of an export: its tables are copies made from the working database,
// which has the new file attached as `kEsquemaIntercambio`. Each table keeps the source
// columns, in order and with their declared types, and has no key or index. The steps copy
// plainly and note each table they write in a TablasPorComprobar, with the checks its own
// import makes of its values: the export checks them once the file is written.

inline const QString kEsquemaIntercambio = QStringLiteral("intercambio");

// Work tables of the connection's temporary schema that the backup and periodic steps fill
// and the export drops when it ends: the students and the tutors exported, each once.
inline const QString kAlumnosExportados = QStringLiteral("ALUMNOS_EXPORTADOS");
inline const QString kTutoresExportados = QStringLiteral("TUTORES_EXPORTADOS");

// The sections a hand-over of students takes: every section of the year, the sections of
// some years of study or some sections by id. The values go into the statements bound.
struct CondicionSecciones {
    enum class Por { todas, aniosEstudio, secciones };
    Por por = Por::todas;
    QList<qint32> valores;
};

// What the statements of one export select by.
struct FiltroIntercambio {
    QString clave;
    short anio = 0;  // 0: every year
    CondicionSecciones secciones;
    bool conClaveUsuario = true;  // false: the login row goes without its password
};

// The tables of an exchange file whose values are to be checked before it goes out, each once,
// in the order the steps first wrote them.
using TablasPorComprobar = QList<db::TableChecks>;

// One task of the export: the statements that write one table (or two) of the file. It
// answers the rows it wrote into the file, of every table it wrote.
struct PasoIntercambio {
    QString registrosInicio = QStringLiteral("...");  // what the task row shows while it runs
    std::function<int(db::Database&)> ejecutar;
};

// The table steps of a kind (2, 3, 5, 7, 8, 9), in order; none for another kind. The steps
// note the tables they write in `porComprobar`, which outlives their runs.
QList<PasoIntercambio> pasosIntercambio(int tipo, const FiltroIntercambio& filtro, TablasPorComprobar& porComprobar);

// Steps that no export runs, kept for a health export that leaves withdrawn inscriptions out,
// a copy of the listing table and the staff roster's tables.
// The health steps: FICHA_SALUD_ALUM_FDA (with the inscription's key and year), TUTOR,
// TUTOR_ALUMNO, SALUD_ALUM and ALUMNO, from the inscriptions that are not withdrawn.
QList<PasoIntercambio> pasosSaludVigentes(const FiltroIntercambio& filtro, TablasPorComprobar& porComprobar);
// LISTADO_A_FDA: the current establishment's listing table, rebuilt.
PasoIntercambio pasoListadoA(TablasPorComprobar& porComprobar);
// The staff roster's posts, teachers, links and careers of the school, in one step.
PasoIntercambio pasoPlantaPersonal(const FiltroIntercambio& filtro, TablasPorComprobar& porComprobar);
