/*
 * Moves grades and absences between the permanent tables and RPT_CALIF_SECC, the work table that
 * the grade windows edit. The table is filled in one of two ways: a row per area for one student,
 * or a row per student for one area. Accordingly, the key of a FilaCalificaciones is an area id in
 * the first case and an inscription id in the second. Edits go to the work table first; the rows
 * read back from it can be compared with an earlier reading, and the save functions store the rows
 * they are given in a single transaction.
 */
#include "students/CalificacionesEgb.h"

#include "data/Mdb.h"
#include "data/consultasCalificaciones.h"
#include "data/consultasInscripciones.h"

#include <algorithm>

// Pairs each moment code with its work-table column. The position in this array is also the index
// of the grade in NotasMomentos, so changing the order changes which grade goes to which column.
const std::array<MomentoCalificacion, 7> kMomentosCalificacion{{{1, "CALIF_TRIM_1"},
                                                                {2, "CALIF_TRIM_2"},
                                                                {3, "CALIF_TRIM_3"},
                                                                {4, "COMP_1ER_PERIODO"},
                                                                {5, "COMP_2DO_PERIODO"},
                                                                {6, "COMP_3ER_PERIODO"},
                                                                {7, "CALIF_FINAL"}}};
const std::array<const char*, 3> kColumnasInasistencias{"INAS_TRIM_1", "INAS_TRIM_2", "INAS_TRIM_3"};

namespace {

// Gives null for a code outside the table; the caller must check it before building SQL with the
// name.
const char* columnaMomento(int momento)
{
    for (const MomentoCalificacion& m : kMomentosCalificacion)
        if (m.codigo == momento)
            return m.columna;
    return nullptr;
}

// Deletes all rows, whichever student or section they belong to. Both callers run it inside their
// transaction, together with the inserts that refill the table.
void vaciarTablaTrabajo()
{
    baseDatos().execute(QStringLiteral("DELETE FROM RPT_CALIF_SECC"));
}

// Adds to an UPDATE's SET the absences given, and their values.
void asignarInasistencias(const InasistenciasTecleadas& inasistencias, QString& sets, QVariantList& valores)
{
    // Each absence present adds "column = ?, " and its value, keeping placeholders and values in
    // step. The text ends in a comma and a space, which the caller must follow with another
    // assignment or cut off.
    for (std::size_t i = 0; i < inasistencias.size(); ++i) {
        if (inasistencias[i]) {
            sets += QStringLiteral("%1 = ?, ").arg(QLatin1String(kColumnasInasistencias[i]));
            valores.append(*inasistencias[i]);
        }
    }
}

// Writes the absences of the inscription on its work-table rows.
void escribirInasistencias(int idInscripcion, const Inasistencias& inasistencias)
{
    escribirInasistenciasTrabajo("id_inscripcion", idInscripcion,
                                 {inasistencias[0], inasistencias[1], inasistencias[2]});
}

// Writes the inscription's grades of the area on the work-table rows of both.
void escribirNotas(int idInscripcion, int idArea, const char* filtro)
{
    // The observation is stored with each grade but the work table has one per row, so each record
    // overwrites it and the last one by rowid remains. A record with an unknown moment is skipped
    // along with its observation.
    db::Recordset notas = baseDatos().openRecordset(
        QStringLiteral("SELECT ID_MOMENTO, NOTA, OBSERVACION FROM CALIFICACIONES WHERE ID_INSCRIPCION = ? "
                       "AND ID_AREA = ? ORDER BY rowid"),
        {idInscripcion, idArea});
    for (; !notas.eof(); notas.moveNext()) {
        const char* columna = columnaMomento(notas.value("ID_MOMENTO").toInt());
        if (!columna)
            continue;
        // The filter must have two placeholders, inscription first and area second, to match the
        // order of the values.
        baseDatos().execute(QStringLiteral("UPDATE RPT_CALIF_SECC SET \"%1\" = ?, OBSERVACION = ? WHERE %2")
                                .arg(QLatin1String(columna), QLatin1String(filtro)),
                            {notas.value("NOTA"), notas.value("OBSERVACION"), idInscripcion, idArea});
    }
}

Inasistencias inasistenciasInscripcion(int idInscripcion)
{
    return {retornarInasistencias(idInscripcion, 1), retornarInasistencias(idInscripcion, 2),
            retornarInasistencias(idInscripcion, 3)};
}

// Goes through all seven moments, empty grades included, and updates or adds a record for each.
// The same observation is given to all of them, which is why escribirNotas can take it from
// whichever record comes last.
void guardarNotas(int idInscripcion, int idArea, const NotasMomentos& notas, const QString& observacion)
{
    for (std::size_t i = 0; i < kMomentosCalificacion.size(); ++i) {
        const int momento = kMomentosCalificacion[i].codigo;
        if (existeCalificacion(idInscripcion, idArea, momento))
            modificarCalificacion(idInscripcion, idArea, momento, notas[i], observacion);
        else
            agregarCalificacion(idInscripcion, idArea, momento, notas[i], observacion);
    }
}

void guardarInasistenciasInscripcion(int idInscripcion, const Inasistencias& inasistencias)
{
    // Moments are numbered from 1 and the array from 0, so moment 3 takes element 2.
    for (int momento = 1; momento <= 3; ++momento)
        guardarInasistencias(idInscripcion, momento, inasistencias[momento - 1]);
}

}  // namespace

// Fills the work table with a row for each area of the section. For an inscription that is not
// found, it returns with encontrado unset and leaves the table untouched.
AlumnoCalificado cargarCalificacionesAlumno(const QString& clave, int idSeccion, int idInscripcion, short anio)
{
    AlumnoCalificado alumno;
    const ConsultaSql consultaAlumno = sqlAlumnoInscripcion(idInscripcion);
    db::Recordset rs = baseDatos().openRecordset(consultaAlumno.sql, consultaAlumno.params);
    if (rs.eof())
        return alumno;
    alumno.encontrado = true;
    alumno.nombre = rs.value("APELLIDOS").toString() + ", " + rs.value("NOMBRES").toString();
    alumno.inasistencias = inasistenciasInscripcion(idInscripcion);

    const ConsultaSql consultaAreas = sqlAreasSeccion(clave, idSeccion, anio);
    db::Recordset areas = baseDatos().openRecordset(consultaAreas.sql, consultaAreas.params);
    db::Transaction transaccion(baseDatos());
    vaciarTablaTrabajo();
    for (; !areas.eof(); areas.moveNext()) {
        const int idArea = areas.value("ID_AREA").toInt();
        // Grades start as empty strings, so moments without a record show blank; escribirNotas
        // then fills in the ones that exist.
        baseDatos().execute(
            QStringLiteral("INSERT INTO RPT_CALIF_SECC (id_inscripcion, id_area, area, NRO_ORDEN, APELL_Y_NOM, "
                           "CALIF_TRIM_1, CALIF_TRIM_2, CALIF_TRIM_3, CALIF_FINAL, COMP_1ER_PERIODO, COMP_2DO_PERIODO, "
                           "COMP_3ER_PERIODO, OBSERVACION) VALUES (?, ?, ?, 0, ?, '', '', '', '', '', '', '', '')"),
            {idInscripcion, idArea, areas.value("DESCRIPCION"), alumno.nombre});
        escribirNotas(idInscripcion, idArea, "id_inscripcion = ? AND id_area = ?");
    }
    // Absences belong to the inscription and not to an area, so one update after the inserts puts
    // them on all its rows. Run earlier, it would find no rows to update.
    escribirInasistencias(idInscripcion, alumno.inasistencias);
    transaccion.commit();
    return alumno;
}

DiasHabilesEscuela leerDiasHabiles(const QString& clave, short anio)
{
    DiasHabilesEscuela resultado;
    db::Recordset rs = baseDatos().openRecordset(
        QStringLiteral("SELECT DIAS_HAB_TRIM_1, DIAS_HAB_TRIM_2, DIAS_HAB_TRIM_3 FROM DIAS_HABILES_EGB "
                       "WHERE CLAVE = ? AND ANIO_LECTIVO = ? ORDER BY rowid LIMIT 1"),
        {clave, anio});
    // Without a record, registrados stays unset, which lets the caller tell missing working days
    // from days recorded as 0.
    if (rs.eof())
        return resultado;
    resultado.registrados = true;
    for (int i = 0; i < 3; ++i)
        resultado.dias[i] = rs.value(i).toInt();
    return resultado;
}

// Reads by position: column 0 is the key, 1 to 7 the grades in the order of kMomentosCalificacion,
// 8 the observation and 9 to 11 the absences. The caller chooses which id acts as key.
QList<FilaCalificaciones> leerTablaTrabajo(const char* columnaClave)
{
    QString columnas = QString::fromLatin1(columnaClave);
    for (const MomentoCalificacion& m : kMomentosCalificacion)
        columnas += QStringLiteral(", \"%1\"").arg(QLatin1String(m.columna));
    db::Recordset rs = baseDatos().openRecordset(
        QStringLiteral("SELECT %1, OBSERVACION, INAS_TRIM_1, INAS_TRIM_2, INAS_TRIM_3 FROM RPT_CALIF_SECC ORDER BY rowid")
            .arg(columnas));
    QList<FilaCalificaciones> filas;
    for (; !rs.eof(); rs.moveNext()) {
        FilaCalificaciones f;
        f.clave = rs.value(0).toInt();
        for (std::size_t i = 0; i < kMomentosCalificacion.size(); ++i)
            f.notas[i] = rs.value(int(i) + 1).toString();
        const int despues = int(kMomentosCalificacion.size()) + 1;
        f.observacion = rs.value(despues).toString();
        for (int i = 0; i < 3; ++i)
            f.inasistencias[i] = rs.value(despues + 1 + i).toDouble();
        filas.append(f);
    }
    return filas;
}

// The values follow the order of the placeholders: seven grades, the absences present, the
// observation and the key. OBSERVACION closes the SET list, so the comma left by the previous
// assignment is needed. The column name goes into the SQL as text and must be a fixed name, not
// user input.
void escribirFilaTrabajo(const char* columnaClave, const QVariant& clave, const NotasMomentos& notas,
                         const QString& observacion, const InasistenciasTecleadas& inasistencias)
{
    QString sets;
    QVariantList valores;
    for (std::size_t i = 0; i < notas.size(); ++i) {
        sets += QStringLiteral("\"%1\" = ?, ").arg(QLatin1String(kMomentosCalificacion[i].columna));
        valores.append(notas[i]);
    }
    asignarInasistencias(inasistencias, sets, valores);
    valores.append(observacion);
    valores.append(clave);
    baseDatos().execute(QStringLiteral("UPDATE RPT_CALIF_SECC SET %1OBSERVACION = ? WHERE %2 = ?")
                            .arg(sets, QLatin1String(columnaClave)),
                        valores);
}

void escribirInasistenciasTrabajo(const char* columnaClave, const QVariant& clave,
                                  const InasistenciasTecleadas& inasistencias)
{
    QString sets;
    QVariantList valores;
    asignarInasistencias(inasistencias, sets, valores);
    // With no valid absence there is nothing to set, and an UPDATE with an empty SET would be a
    // syntax error.
    if (sets.isEmpty())
        return;
    // Removes the final comma and space, since here no other assignment follows.
    sets.chop(2);
    valores.append(clave);
    baseDatos().execute(
        QStringLiteral("UPDATE RPT_CALIF_SECC SET %1 WHERE %2 = ?").arg(sets, QLatin1String(columnaClave)), valores);
}

// Picks the rows worth saving by matching both lists on their key. A row is included if it
// changed, if it is not in the earlier list, or if its key is siempre. Rows present just in the
// earlier list are ignored.
QList<FilaCalificaciones> filasEditadas(const QList<FilaCalificaciones>& antes, const QList<FilaCalificaciones>& ahora,
                                        int siempre, bool conInasistencias)
{
    const auto iguales = [conInasistencias](const FilaCalificaciones& a, const FilaCalificaciones& b) {
        // Without conInasistencias, a difference in absences alone does not make a row count as
        // edited.
        return a.notas == b.notas && a.observacion == b.observacion &&
               (!conInasistencias || a.inasistencias == b.inasistencias);
    };
    QList<FilaCalificaciones> editadas;
    for (const FilaCalificaciones& fila : ahora) {
        const auto previa = std::find_if(antes.begin(), antes.end(),
                                         [&fila](const FilaCalificaciones& a) { return a.clave == fila.clave; });
        if (fila.clave == siempre || previa == antes.end() || !iguales(*previa, fila))
            editadas.append(fila);
    }
    return editadas;
}

// Stores working days, absences and grades in one transaction, so the commit covers them together.
// Here the key of each row is the area id.
void guardarCalificacionesAlumno(const QString& clave, short anio, int idInscripcion,
                                 const QList<FilaCalificaciones>& areas, const Inasistencias& inasistencias,
                                 const DiasHabiles& dias)
{
    db::Transaction transaccion(baseDatos());
    guardarDiasHabiles(clave, anio, dias);
    guardarInasistenciasInscripcion(idInscripcion, inasistencias);
    for (const FilaCalificaciones& area : areas)
        guardarNotas(idInscripcion, area.clave, area.notas, area.observacion);
    transaccion.commit();
}

// Refills the work table with the students of the section whose enrolment has no end date. It sets
// just the id, number and name; cargarCalificacionesArea must run afterwards to give the rows
// their area, grades and absences.
void reconstruirAlumnosSeccion(const QString& clave, int idSeccion, short anio)
{
    db::Transaction transaccion(baseDatos());
    vaciarTablaTrabajo();
    // Numbered in one statement: boys first, then by surnames and names.
    baseDatos().execute(
        QStringLiteral("INSERT INTO RPT_CALIF_SECC (id_inscripcion, NRO_ORDEN, APELL_Y_NOM) "
                       "SELECT I.ID_INSCRIPCION, ROW_NUMBER() OVER (ORDER BY A.SEXO DESC, A.APELLIDOS COLLATE ESPANOL, A.NOMBRES COLLATE ESPANOL), "
                       "A.APELLIDOS || ', ' || A.NOMBRES FROM ALUMNO AS A INNER JOIN INSCRIPCIONES AS I "
                       "ON A.TIPO_DOC = I.TIPO_DOC AND A.NRO_DOC = I.NRO_DOC WHERE I.ID_SECCION = ? "
                       "AND I.ANIO_LECTIVO = ? AND I.CLAVE = ? AND I.FECHA_HASTA IS NULL"),
        {idSeccion, anio, clave});
    transaccion.commit();
}

// Loads another area onto the students already in the work table, without adding or removing rows,
// so reconstruirAlumnosSeccion has to come first.
void cargarCalificacionesArea(int idArea)
{
    db::Transaction transaccion(baseDatos());
    // The reset keeps a student without grades in this area from showing those of the area loaded
    // before. It also sets id_area on all rows, which the filter of escribirNotas needs to find
    // them.
    baseDatos().execute(QStringLiteral(
        "UPDATE RPT_CALIF_SECC SET id_area = ?, CALIF_TRIM_1 = '', CALIF_TRIM_2 = '', CALIF_TRIM_3 = '', "
        "CALIF_FINAL = '', COMP_1ER_PERIODO = '', COMP_2DO_PERIODO = '', COMP_3ER_PERIODO = '', OBSERVACION = '', "
        "INAS_TRIM_1 = 0, INAS_TRIM_2 = 0, INAS_TRIM_3 = 0"),
                        {idArea});
    db::Recordset filas = baseDatos().openRecordset(QStringLiteral("SELECT id_inscripcion FROM RPT_CALIF_SECC"));
    for (; !filas.eof(); filas.moveNext()) {
        const int idInscripcion = filas.value(0).toInt();
        escribirNotas(idInscripcion, idArea, "id_inscripcion = ? AND id_area = ?");
        escribirInasistencias(idInscripcion, inasistenciasInscripcion(idInscripcion));
    }
    transaccion.commit();
}

// Here the key of each row is the inscription id and the area is the same for all. Absences are
// saved per student, in the same transaction as the grades.
void guardarCalificacionesSeccion(int idArea, const QList<FilaCalificaciones>& alumnos)
{
    db::Transaction transaccion(baseDatos());
    for (const FilaCalificaciones& alumno : alumnos) {
        guardarNotas(alumno.clave, idArea, alumno.notas, alumno.observacion);
        guardarInasistenciasInscripcion(alumno.clave, alumno.inasistencias);
    }
    transaccion.commit();
}
