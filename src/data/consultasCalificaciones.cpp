/*
 * Builds the query for a section's areas, and reads and writes grades, absences and working days
 * by their keys. For a grade the caller chooses between adding and rewriting, with
 * existeCalificacion as the test, while the two guardar functions look for the row and choose for
 * themselves. None of these functions opens a transaction, so a caller that needs several writes
 * to stand or fall together must hold one around them.
 */
#include "data/consultasCalificaciones.h"

#include "data/Mdb.h"

ConsultaSql sqlAreasSeccion(const QString& clave, int idSeccion, short anioLectivo)
{
    // This lookup runs at once, but the areas query is only returned as text with the section's
    // three codes already bound. A later change to the section does not reach a ConsultaSql built
    // before it.
    db::Recordset seccion = baseDatos().openRecordset(
        "SELECT CT_NIVEL, CT_TIPO_ED, CT_ANO_ES FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND ID_SECCION = ?",
        {clave, anioLectivo, idSeccion});
    if (seccion.eof())
        throw db::DbError(db::err::NoCurrentRecord, "No hay un registro activo.");
    return {"SELECT AREAS.ID_AREA, AREAS.DESCRIPCION FROM AREAS_NIVEL INNER JOIN AREAS ON AREAS_NIVEL.ID_AREA = AREAS.ID_AREA"
            " WHERE AREAS_NIVEL.CT_NIVEL = ? AND AREAS_NIVEL.CT_TIPO_ED = ? AND AREAS_NIVEL.CT_ANO_ES = ?",
            {seccion.value("CT_NIVEL"), seccion.value("CT_TIPO_ED"), seccion.value("CT_ANO_ES")}};
}

bool existeCalificacion(int idInscripcion, int idArea, int momento)
{
    // The values follow the order of the placeholders, moment before area, not that of the
    // parameters. Both are int, so a swap would compile and match the wrong grade.
    return existenRegistros("CALIFICACIONES", "WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ? AND ID_AREA = ?",
                            {idInscripcion, momento, idArea});
}

void agregarCalificacion(int idInscripcion, int idArea, int momento, const QString& nota, const QString& observacion)
{
    insertarRegistros("CALIFICACIONES", "(ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA, OBSERVACION) VALUES (?, ?, ?, ?, ?)",
                      {idInscripcion, idArea, momento, nota, observacion});
}

void modificarCalificacion(int idInscripcion, int idArea, int momento, const QString& nota,
                           const QString& observacion)
{
    // The SET values are bound first, then those of the WHERE.
    actualizarRegistros("CALIFICACIONES", "SET NOTA = ?, OBSERVACION = ?",
                        "WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ? AND ID_AREA = ?",
                        {nota, observacion, idInscripcion, momento, idArea});
}

double retornarInasistencias(int idInscripcion, int momento)
{
    // Should several rows match, the one with the lowest rowid is read.
    const QVariant valor = baseDatos().scalar(
        "SELECT INASISTENCIAS FROM INASISTENCIAS WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ? ORDER BY rowid LIMIT 1",
        {idInscripcion, momento});
    return valor.isNull() ? 0.0 : valor.toDouble();
}

void guardarInasistencias(int idInscripcion, int momento, double inasistencias)
{
    if (existenRegistros("INASISTENCIAS", "WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ?", {idInscripcion, momento}))
        baseDatos().execute("UPDATE INASISTENCIAS SET INASISTENCIAS = ? WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ?",
                            {inasistencias, idInscripcion, momento});
    else
        baseDatos().execute("INSERT INTO INASISTENCIAS (ID_INSCRIPCION, ID_MOMENTO, INASISTENCIAS) VALUES (?, ?, ?)",
                            {idInscripcion, momento, inasistencias});
}

void guardarDiasHabiles(const QString& clave, short anioLectivo, const std::array<int, 3>& dias)
{
    // All three columns are written each time, so the caller must pass the unchanged counts too:
    // {60, 58, 62} stores 60 in DIAS_HAB_TRIM_1 and 62 in DIAS_HAB_TRIM_3.
    if (existenRegistros("DIAS_HABILES_EGB", "WHERE CLAVE = ? AND ANIO_LECTIVO = ?", {clave, anioLectivo}))
        baseDatos().execute("UPDATE DIAS_HABILES_EGB SET DIAS_HAB_TRIM_1 = ?, DIAS_HAB_TRIM_2 = ?, DIAS_HAB_TRIM_3 = ? "
                            "WHERE CLAVE = ? AND ANIO_LECTIVO = ?",
                            {dias[0], dias[1], dias[2], clave, anioLectivo});
    else
        baseDatos().execute("INSERT INTO DIAS_HABILES_EGB (CLAVE, ANIO_LECTIVO, DIAS_HAB_TRIM_1, DIAS_HAB_TRIM_2, "
                            "DIAS_HAB_TRIM_3) VALUES (?, ?, ?, ?, ?)",
                            {clave, anioLectivo, dias[0], dias[1], dias[2]});
}

const FilasDeInscripcion& fusionCalificaciones()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const FilasDeInscripcion fusion{
        "CALIFICACIONES", "ID_INSCRIPCION", {"ID_AREA", "ID_MOMENTO", "NOTA", "OBSERVACION"}, {"INASISTENCIAS"}};
    return fusion;
}
