#include "establishment/EstablecimientoFC.h"

#include "core/ModuleMensajes.h"
#include "core/mod_Variables.h"
#include "data/Mdb.h"
#include "establishment/CopiaSecciones.h"
#include "establishment/EstablecimientoActual.h"

ConsultaSql EstablecimientoFC::Programas()
{
    return sqlProgramas(idRama(), false);
}

void EstablecimientoFC::importacionTareas30(QTableWidget* listaTarea)
{
    escribirTareasImportacion30(listaTarea, ClaseEstablecimiento::FC);
}

bool EstablecimientoFC::OtroServEducativo(qint32 idSeccion, qint32 anio, bool sinMensaje)
{
    if (anio == 0)
        anio = retornarAnioLectivo();
    db::Recordset seccion = baseDatos().openRecordset(
        "SELECT CT_MODAL, COD_LUGAR FROM SECCIONES WHERE ID_SECCION = ? AND CLAVE = ? AND ANIO_LECTIVO = ?",
        {idSeccion, establecimientoActual().Clave(), anio});
    if (seccion.eof())
        return false;
    // Offer 4007 and place 4 are both an extension in another educational service.
    if (seccion.value("CT_MODAL").toInt() != 4007 && seccion.value("COD_LUGAR").toInt() != 4)
        return false;
    if (!sinMensaje)
        mostrarInformacion("La seccion pertenece a una extensión en otro servicio educativo, no hay datos de los "
                           "alumnos en el software.");
    return true;
}

void EstablecimientoFC::agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo,
                                                         short anioLectivoAnterior)
{
    copiarGruposFisicaNuevoAnio(clave, AnioLectivo, anioLectivoAnterior);
}
