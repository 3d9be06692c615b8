/*
 * Stores and looks up the sections of a special-education school, builds the queries behind its
 * choice lists and level rows, and counts students by area. Form data arrives as a
 * SeccionEspecial, and filaDe turns it into the row that adding and modifying each complete before
 * writing. Neither write calls ExisteSeccion, so a caller that wants no duplicates must ask first.
 * The list methods run nothing: they return SQL with its values, and an empty query where a level
 * has no rows to offer. The area counts share one helper and differ in whether students of area 1
 * are left out.
 */
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoEspecial.h"

namespace {

// Lets sqlNivel join its numbers into the SQL text; only integers can pass through here.
QString n(qint32 valor)
{
    return QString::number(valor);
}

// The students of the area with an open inscription of the year in a live section; `fuera`:
// only those who have none in the pedagogical area (1).
short alumnosDelArea(const QString& clave, short anio, qint32 area, bool fueraDePedagogica)
{
    // DISTINCT on the document makes a student with two sections in the area count once. Each use
    // of this text needs three values: school, year and area.
    const QString inscriptos =
        "SELECT DISTINCT INSCRIPCIONES.TIPO_DOC, INSCRIPCIONES.NRO_DOC FROM SECCIONES INNER JOIN INSCRIPCIONES "
        "ON SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION AND SECCIONES.CLAVE = INSCRIPCIONES.CLAVE "
        "AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO WHERE SECCIONES.CLAVE = ? "
        "AND SECCIONES.ANIO_LECTIVO = ? AND SECCIONES.FECHA_BAJA IS NULL AND SECCIONES.CT_MODAL = ? "
        "AND INSCRIPCIONES.FECHA_BAJA IS NULL AND INSCRIPCIONES.FECHA_HASTA IS NULL";
    QString sql = "SELECT A.TIPO_DOC FROM (" + inscriptos + ") AS A";
    db::Params params{clave, anio, area};
    // If two students are in area 4 and one of them is also in area 1, the count is 2 without this
    // condition and 1 with it.
    if (fueraDePedagogica) {
        sql += " WHERE NOT EXISTS (SELECT 1 FROM (" + inscriptos +
               ") AS P WHERE P.TIPO_DOC = A.TIPO_DOC AND P.NRO_DOC = A.NRO_DOC)";
        // The subquery now appears twice, so its three values are given twice, the second time
        // with area 1.
        params = db::Params{clave, anio, area, clave, anio, 1};
    }
    return static_cast<short>(contarRegistros(sql, params));
}

// Every column the form chooses.
FilaSeccion filaDe(const SeccionEspecial& d, int tipoEducacion)
{
    // The form's area goes into modalidad, as the queries here read the area from CT_MODAL. Fields
    // not named keep the defaults of FilaSeccion, and designated initializers must follow its
    // declaration order.
    return {.nombre = d.Nombre,
            .tipoEducacion = tipoEducacion,
            .nivel = d.idNivel,
            .anioEstudio = d.IdAnio,
            .turno = d.IdTurno,
            .tipoSeccion = d.IdTipoSeccion,
            .lugar = d.IdDictadoClases,
            .modalidad = d.idArea,
            .terminalidad = d.IdEspecialidad,
            .ciclo = d.Idciclo,
            .discapacidad = d.IdDiscapacidad,
            .atencion = d.IdAtencion,
            .articulacion = d.LugarExtension,
            .otraTerminalidad = d.OtraEspecialidad};
}

}  // namespace

void EstablecimientoEspecial::AgregarSeccion(const SeccionEspecial& d, qint32 idmultiple)
{
    // The type of education comes from the school, not from the form; text that is not a number
    // becomes 0.
    FilaSeccion fila = filaDe(d, tipoEducacion().toInt());
    fila.idMultiple = idmultiple;
    fila.fechaInicio = hoy().toString(Qt::ISODate);
    insertarSeccion(fila);
}

// Also the duration 0 and an empty resolution; marked modified. The type description, the group
// and the dates stay.
void EstablecimientoEspecial::ModificarDatosSeccion(qint32 idSeccion, const SeccionEspecial& d)
{
    FilaSeccion fila = filaDe(d, tipoEducacion().toInt());
    // filaDe does not set these three. idMultiple and fechaInicio, which AgregarSeccion fills, are
    // deliberately not assigned here.
    fila.duracion = 0;
    fila.nroResolucion = QString();
    fila.modificado = true;
    actualizarSeccion(idSeccion, fila);
}

bool EstablecimientoEspecial::ExisteSeccion(const SeccionEspecial& b, qint32 idSeccion)
{
    QString condicion = "WHERE SECCIONES.ANIO_LECTIVO = ? AND SECCIONES.CLAVE = ?";
    db::Params params{retornarAnioLectivo(), Clave()};
    // An id of 0 means a section not yet stored. When one is being edited its own row is left out,
    // or saving it unchanged would find itself as a duplicate.
    if (idSeccion != 0) {
        condicion += " AND SECCIONES.ID_SECCION <> ?";
        params.positional << idSeccion;
    }
    // Every field must coincide, so two sections that differ only in shift are not duplicates.
    // Withdrawn sections do not count.
    condicion += " AND SECCIONES.CT_NIVEL = ? AND SECCIONES.CT_ANO_ES = ? AND SECCIONES.CODCICLO = ?"
                 " AND SECCIONES.CT_TURNO = ? AND SECCIONES.CT_SECCION = ? AND SECCIONES.CT_TIPO_SE = ?"
                 " AND SECCIONES.CT_MODAL = ? AND SECCIONES.COD_TERMINALIDAD = ? AND SECCIONES.CODDISC = ?"
                 " AND SECCIONES.CODATEN = ? AND SECCIONES.COD_LUGAR = ? AND SECCIONES.ARTIC_EXTEN = ?"
                 " AND SECCIONES.OTRA_TERM = ? AND SECCIONES.FECHA_BAJA IS NULL";
    // The values follow the order of the placeholders above, after the year, the school and the
    // optional id. Names are trimmed, so " A " is looked up as "A".
    params.positional << b.idNivel << b.IdAnio << b.Idciclo << b.IdTurno << b.Nombre.trimmed() << b.IdTipoSeccion
                      << b.idArea << b.IdEspecialidad << b.IdDiscapacidad << b.IdAtencion << b.IdDictadoClases
                      << b.LugarExtension.trimmed() << b.OtraEspecialidad.trimmed();
    return existenRegistros("SECCIONES", condicion, params);
}

qint32 EstablecimientoEspecial::ProximoIdMultiple()
{
    // The highest number is taken over all years of the school: after 7 comes 8. Nothing is
    // reserved, so a second call before the section is stored gives the same number.
    return retornarMayorId("ID_MULTIPLE", "SECCIONES", "SECCIONES.CLAVE = ?", {Clave()}) + 1;
}

ConsultaSql EstablecimientoEspecial::Especialidades(qint32 idArea, qint32 idNivel)
{
    return {"select * from ee_ESPECIALIDAD where CODAREA = ? AND CT_NIVEL = ? order by NOMESPEC", {idArea, idNivel}};
}

ConsultaSql EstablecimientoEspecial::TipoAtencion(qint32 idArea, qint32 idNivel, qint32 IdDiscapacidad)
{
    // ee_ATE_NEE links attention types to area, level and disability; a type without a row for the
    // three is not offered.
    return {"SELECT ee_TIPOATENCION.* FROM ee_TIPOATENCION INNER JOIN ee_ATE_NEE "
            "ON ee_TIPOATENCION.CODATEN = ee_ATE_NEE.CODATEN WHERE ee_ATE_NEE.CODAREA = ? "
            "AND ee_ATE_NEE.CODNIVEL = ? AND ee_ATE_NEE.CODDISC = ? ORDER BY ee_TIPOATENCION.DESCATEN",
            {idArea, idNivel, IdDiscapacidad}};
}

ConsultaSql EstablecimientoEspecial::DiscapacidadPredom(qint32 idArea, qint32 idNivel, qint32 Idciclo,
                                                        bool SinEfecto)
{
    // Early attention (area 1, level 1) offers its own disabilities in each cycle.
    QString restriccion;
    // Cycle 1 offers only codes 1, 20 and 22, and cycle 2 everything except 1 and 22, so 20 can
    // appear in both. Other cycles and levels are not restricted.
    if (idArea == 1 && idNivel == 1 && Idciclo == 1)
        restriccion = " AND ee_DISCAPACIDAD.CODDISC IN (1,20,22)";
    else if (idArea == 1 && idNivel == 1 && Idciclo == 2)
        restriccion = " AND ee_DISCAPACIDAD.CODDISC NOT IN (1,22)";
    // SinEfecto picks one group or the other, never both. The restriction is fixed text and adds
    // no values.
    return {"SELECT ee_DISCAPACIDAD_PREDOM.* FROM ee_DISCAPACIDAD_PREDOM INNER JOIN ee_DISCAPACIDAD "
            "ON ee_DISCAPACIDAD_PREDOM.CODDISC = ee_DISCAPACIDAD.CODDISC WHERE ee_DISCAPACIDAD.CODAREA = ? "
            "AND ee_DISCAPACIDAD.CT_NIVEL = ? AND ee_DISCAPACIDAD_PREDOM.SINEFECTO = ?" +
                restriccion + " ORDER BY ee_DISCAPACIDAD_PREDOM.NOMDISC",
            {idArea, idNivel, SinEfecto ? 1 : 0}};
}

ConsultaSql EstablecimientoEspecial::sqlNivel(const QString&, short, short CodArea, short ctnivel, short, bool)
{
    const QString donde = " FROM ee_CICLOS WHERE (CODAREA = " + n(CodArea) + ") AND ((CT_NIVEL = " + n(ctnivel) + ")) ";
    // One row per cycle; agregarFilasNivel reads CODCICLO from this form only.
    if (CodArea == 1 && ctnivel == 1)
        return {"SELECT CODAREA, CT_NIVEL, CODCICLO" + donde + " GROUP BY CODAREA,CT_NIVEL,CODCICLO", {}};
    if ((CodArea == 1 && (ctnivel == 6 || ctnivel == 65)) || CodArea == 5)
        return {"SELECT CODAREA, CT_NIVEL" + donde + " GROUP BY CODAREA,CT_NIVEL", {}};
    // agregarFilasNivel takes the empty query as nothing to add.
    return {};
}

ConsultaSql EstablecimientoEspecial::sqlNivelInt(const QString&, short, short, short codigo, short, bool)
{
    // Level 1 only triggers the list, which covers every level of area 4 in effect. The level must
    // stay the second column here and in sqlNivel, since agregarFilasNivel reads it by position.
    if (codigo != 1)
        return {};
    return {"SELECT CODAREA, CODIGO FROM ee_NIVEL WHERE (CODAREA = 4) and sinefecto = 0 GROUP BY CODAREA,CODIGO", {}};
}

short EstablecimientoEspecial::cantidadAluPorAreaPeda(const QString& clave, short anio, qint32 idArea)
{
    return alumnosDelArea(clave, anio, idArea, false);
}

short EstablecimientoEspecial::cantidadAluPorAreaPreTa(const QString& clave, short anio, qint32 idArea)
{
    // A student enrolled in areas 1 and 5 appears only in the pedagogical count. Passing area 1
    // itself would give 0, as each student would exclude himself.
    return alumnosDelArea(clave, anio, idArea, true);
}

short EstablecimientoEspecial::cantidadAluPorAreaFP(const QString& clave, short anio, qint32 idArea)
{
    return alumnosDelArea(clave, anio, idArea, true);
}

short EstablecimientoEspecial::cantidadAluPorAreaInte(const QString& clave, short anio, qint32 idArea)
{
    return alumnosDelArea(clave, anio, idArea, true);
}
