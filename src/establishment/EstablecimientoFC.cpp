/*
 * Gives this kind of establishment its own programmes, task import, yearly copy of groups and
 * student counts. Several methods only pass their arguments to a shared function, while the
 * section check and the counts for place 4 read the database. Those reads use the key of
 * establecimientoActual(), not of this object, so the right school must be current before they are
 * called.
 */
#include "establishment/EstablecimientoFC.h"

#include "data/CopiaSecciones.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"

ConsultaSql EstablecimientoFC::Programas()
{
    return sqlProgramas(idRama(), false);
}

void EstablecimientoFC::importacionTareas30(QTableWidget* listaTarea)
{
    escribirTareasImportacion30(listaTarea, ClaseEstablecimiento::FC);
}

bool EstablecimientoFC::OtroServEducativo(qint32 idSeccion, qint32 anio, bool /*sinMensaje*/)
{
    // A year of 0 stands for the working school year.
    if (anio == 0)
        anio = retornarAnioLectivo();
    db::Recordset seccion = baseDatos().openRecordset(
        "SELECT CT_MODAL, COD_LUGAR FROM SECCIONES WHERE ID_SECCION = ? AND CLAVE = ? AND ANIO_LECTIVO = ?",
        {idSeccion, establecimientoActual().Clave(), anio});
    if (seccion.eof())
        return false;
    // Offer 4007 and place 4 are both an extension in another educational service.
    return seccion.value("CT_MODAL").toInt() == 4007 || seccion.value("COD_LUGAR").toInt() == 4;
}

QString EstablecimientoFC::agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo,
                                                            short anioLectivoAnterior)
{
    return copiarGruposFisicaNuevoAnio(clave, AnioLectivo, anioLectivoAnterior);
}

namespace {

// A count recorded with the group's timetable, of its first day; 0 without a timetable.
short cantidadHorario(const char* columna, qint32 idSeccion, short anio)
{
    // The column name is joined into the text because a placeholder can bind only a value; callers
    // pass fixed names. Ordering by rowid settles which row is first, and the rows are not added
    // up.
    db::Recordset horario = baseDatos().openRecordset(
        QString("SELECT ") + columna +
            " FROM SECCION_HORARIO WHERE ID_SECCION = ? AND ANIO_LECTIVO = ? AND CLAVE = ? ORDER BY rowid",
        {idSeccion, anio, establecimientoActual().Clave()});
    return horario.eof() ? 0 : static_cast<short>(horario.value(0).toInt());
}

constexpr short kOtroServicio = 4;

}  // namespace

short EstablecimientoFC::ContarAlumnosMujSeccion(qint32 idSeccion, short anio, short lugar)
{
    // The place comes from the caller and is not checked against the section. With place 4 the
    // number is the recorded CANTMUJERES; otherwise gral() answers.
    if (lugar != kOtroServicio)
        return gral().ContarAlumnosMujSeccion(idSeccion, anio, lugar);
    return cantidadHorario("CANTMUJERES", idSeccion, anio);
}

short EstablecimientoFC::ContarAlumnosTotSeccion(qint32 idSeccion, short anio, short lugar)
{
    if (lugar != kOtroServicio)
        return gral().ContarAlumnosTotSeccion(idSeccion, anio, lugar);
    return cantidadHorario("CANTTOTAL", idSeccion, anio);
}
