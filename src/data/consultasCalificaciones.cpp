#include "data/consultasCalificaciones.h"

#include "data/Mdb.h"

ConsultaSql sqlAreasSeccion(const QString& clave, int idSeccion, short anioLectivo)
{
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
    actualizarRegistros("CALIFICACIONES", "SET NOTA = ?, OBSERVACION = ?",
                        "WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ? AND ID_AREA = ?",
                        {nota, observacion, idInscripcion, momento, idArea});
}

double retornarInasistencias(int idInscripcion, int momento)
{
    const QVariant valor = baseDatos().scalar(
        "SELECT INASISTENCIAS FROM INASISTENCIAS WHERE ID_INSCRIPCION = ? AND ID_MOMENTO = ? ORDER BY rowid LIMIT 1",
        {idInscripcion, momento});
    return valor.isNull() ? 0.0 : valor.toDouble();
}
