// The groups of a physical-education centre: writers, duplicate test and the lists their
// windows bind.

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoFC.h"
#include "platform/db/DbError.h"

namespace {

// The level groups are stored with, and the one the duplicate test searches. The SQL texts of the
// offers, the categories and the printed listings carry 28 as a literal, so changing this constant
// alone would leave new groups on a level those queries do not read.
constexpr qint32 kNivelFisica = 28;
const QString kTipoSeccion = QStringLiteral("I");

// Values go to the ? marks by position, so the order of params must follow the order of the marks
// in the text.
ConsultaSql sql(const QString& texto, const db::Params& params = {})
{
    return {texto, params};
}

// The timetable rows of the school and working year with their teachers.
const char* const kHorarios =
    "SELECT DISTINCT SECCION_HORARIO.ID_SECCION AS ID_SECCION, SECCION_HORARIO.CLAVE AS CLAVE, "
    "SECCION_HORARIO.ANIO_LECTIVO AS ANIO_LECTIVO, SECCION_HORARIO.IDDIA AS IDDIA, TS_DIAS.DESCRIPCION AS DIA, "
    "SECCION_HORARIO.CICLOLECT_ACCIONVER AS CICLOLECT_ACCIONVER, SECCION_HORARIO.NOMSECCEXTENS AS NOMSECCEXTENS, "
    "SECCION_HORARIO.HORAINICIO AS HORAINICIO, SECCION_HORARIO.HORAFIN AS HORAFIN, "
    "SECCION_HORARIO.CANTTOTAL AS CANTTOTAL, SECCION_HORARIO.CANTVARONES AS CANTVARONES, "
    "SECCION_HORARIO.CANTMUJERES AS CANTMUJERES, DOCENTE_A_CARGO.TIPO_DOC AS TIPO_DOC, "
    "DOCENTE_A_CARGO.NRO_DOC AS NRO_DOC, DOCENTE_A_CARGO.COD_SIT_REV AS COD_SIT_REV, "
    "PERSONAL.APELLIDO AS APELLIDO, PERSONAL.NOMBRE AS NOMBRE, PERSONAL.TELEFONO AS TELEFONO, PERSONAL.SEXO AS SEXO "
    "FROM SECCIONES "
    "INNER JOIN SECCION_HORARIO ON SECCIONES.ID_SECCION = SECCION_HORARIO.ID_SECCION "
    "AND SECCIONES.CLAVE = SECCION_HORARIO.CLAVE AND SECCIONES.ANIO_LECTIVO = SECCION_HORARIO.ANIO_LECTIVO "
    "INNER JOIN TS_DIAS ON SECCION_HORARIO.IDDIA = TS_DIAS.IDDIA "
    "INNER JOIN DOCENTE_A_CARGO ON SECCION_HORARIO.CLAVE = DOCENTE_A_CARGO.CLAVE "
    "AND SECCION_HORARIO.ANIO_LECTIVO = DOCENTE_A_CARGO.ANIO_LECTIVO "
    "AND SECCION_HORARIO.ID_SECCION = DOCENTE_A_CARGO.ID_SECCION AND SECCION_HORARIO.IDDIA = DOCENTE_A_CARGO.IDDIA "
    "INNER JOIN PERSONAL ON DOCENTE_A_CARGO.TIPO_DOC = PERSONAL.TIPO_DOC AND DOCENTE_A_CARGO.NRO_DOC = PERSONAL.NRO_DOC "
    "WHERE SECCION_HORARIO.CLAVE = ? AND SECCION_HORARIO.ANIO_LECTIVO = ? ";

// Every column of the group but its id and dates; the change mark False.
FilaSeccion filaDe(const GrupoFC& d, int tipoEducacion)
{
    // The shared group row has no columns of its own for this branch, so some values travel under
    // other names: the category as study year, the subcategory as cycle, the learning level as
    // disability, the extension as articulation. The listings join back through the same columns
    // (CT_ANO_ES, CODCICLO, CODDISC, ARTIC_EXTEN), so a change of mapping must be made on both
    // sides. Designated initialisers must also keep the declaration order of FilaSeccion.
    return {.nombre = d.nroGrupo,
            .tipoEducacion = tipoEducacion,
            .nivel = kNivelFisica,
            .anioEstudio = d.Categoria,
            .turno = d.turno,
            .tipoSeccion = kTipoSeccion,
            .descripcionTipoSeccion = d.OtraEspecialidad,
            .lugar = d.lugar,
            .modalidad = d.ofertaEducativa,
            .terminalidad = d.terminalidad,
            .ciclo = d.subcategoria,
            .duracion = d.duracion,
            .discapacidad = d.nivelAprendizaje,
            .atencion = 0,
            .articulacion = d.Extension,
            .otraTerminalidad = d.otraOferta,
            .nroResolucion = QString(),
            .modificado = false};
}

}  // namespace

EstablecimientoFC& establecimientoFC()
{
    // The pointer form of dynamic_cast gives null for another branch, where the reference form
    // would throw std::bad_cast; the null is turned into the database error callers already handle
    // by number.
    auto* fc = dynamic_cast<EstablecimientoFC*>(&establecimientoActual());
    if (!fc)
        throw db::DbError(kErrorNoAdmitido, "El objeto no admite esta propiedad o método");
    return *fc;
}

void EstablecimientoFC::GuardarSeccion(const GrupoFC& d)
{
    // Opened before the first write, so that a failure in the timetable or the teachers leaves no
    // group row behind without them.
    db::Transaction transaccion(baseDatos());
    FilaSeccion fila = filaDe(d, tipoEducacion().toInt());
    fila.idMultiple = 0;
    fila.fechaInicio = hoy().toString(Qt::ISODate);
    // The group goes in first because its new id is the key under which the timetable and teachers
    // are then stored.
    const qint32 idSeccion = insertarSeccion(fila);
    guardarHorariosSeccion(idSeccion, d.cicloL_accionV, d.dias, d.docentes, d.Nombreseccion, d.totalAlumnos,
                           d.totalVarones, d.totalMujeres);
    transaccion.commit();
}

// The timetable and teachers are replaced from the form's data, not merged with it, so d must
// carry the complete lists and not just what changed.
void EstablecimientoFC::ModificarDatosSeccion(qint32 idSeccion, const GrupoFC& d, qint32 multiple)
{
    db::Transaction transaccion(baseDatos());
    actualizarSeccion(idSeccion, filaDe(d, tipoEducacion().toInt()), multiple);
    reemplazarHorariosSeccion(idSeccion, d.cicloL_accionV, d.dias, d.docentes, d.Nombreseccion, d.totalAlumnos,
                              d.totalVarones, d.totalMujeres);
    transaccion.commit();
}

bool EstablecimientoFC::ExisteSeccion(const DuplicadoFC& b)
{
    // Level and section type are the constants filaDe writes, so the search compares like with
    // like. The arguments are positional: the two literal -1 fill places for which DuplicadoFC
    // carries no value.
    return existeSeccionIgual(Clave(), tipoEducacion().toShort(), kNivelFisica, kTipoSeccion, b.nroGrupo, b.turno,
                              b.Categoria, b.subcategoria, b.idSeccion, -1, b.ofertaEducativa, b.terminalidad, -1,
                              b.nivelAprendizaje, b.otraOferta, b.OtraEspecialidad);
}

ConsultaSql EstablecimientoFC::ofertas(bool cicloLectivo)
{
    // The summer programme has a single offer.
    return sql(cicloLectivo ? "Select * from COD_MODALIDAD WHERE COD_NIVEL=28 order by COD_MODALIDAD"
                            : "Select * from COD_MODALIDAD WHERE COD_NIVEL=28 AND COD_MODALIDAD = 4050");
}

ConsultaSql EstablecimientoFC::terminalidad(short oferta)
{
    // The column is spelled nom_termnalidad in the table itself, and the listings read it under
    // that spelling too.
    return sql("Select * from COD_TERMINALIDAD where cod_modalidad = ? order by nom_termnalidad COLLATE ESPANOL", {oferta});
}

ConsultaSql EstablecimientoFC::Categorias()
{
    return sql("Select * from ANIOS_ESTUDIO where CT_NIVEL = 28 and CT_TIPO_ED = 1 order by CT_ANO_ES");
}

ConsultaSql EstablecimientoFC::subCategorias(short Categoria)
{
    // A subcategory code has meaning only within its category, which is why the listings join on
    // both.
    return sql("Select * from cod_subcategorias where codigoCategoria = ? order by codigosubcategoria", {Categoria});
}

ConsultaSql EstablecimientoFC::nivelAprendizaje()
{
    return sql("Select * from cod_nivel_aprendizaje order by codigo");
}

// The condition is pasted in as text after AND. It must hold no ? marks, since just the school and
// the year are bound, and an OR in it needs its own parentheses or it would escape the school and
// year filter.
ConsultaSql EstablecimientoFC::sqlSeccionesHorario(const QString& condicionWhere, short, bool)
{
    QString texto = QString::fromLatin1(kHorarios);
    if (!condicionWhere.isEmpty())
        texto += " AND " + condicionWhere;
    texto += " ORDER BY SECCION_HORARIO.ID_SECCION, PERSONAL.APELLIDO COLLATE ESPANOL, PERSONAL.NOMBRE COLLATE ESPANOL, TS_DIAS.DESCRIPCION COLLATE ESPANOL";
    return sql(texto, {Clave(), retornarAnioLectivo()});
}

ConsultaSql EstablecimientoFC::sqlSeccionHorario(qint32 idSeccion, short AnioLectivo, bool bajas)
{
    // The id is an integer written as digits into the condition, so the two bound values remain
    // the only parameters.
    return sqlSeccionesHorario("SECCION_HORARIO.id_Seccion = " + QString::number(idSeccion), AnioLectivo, bajas);
}

// A teacher has a row in DOCENTE_A_CARGO for each day taught; the GROUP BY folds them. COD_SIT_REV
// is part of the grouping, so three days under one code give one row, while two different codes
// give two.
ConsultaSql EstablecimientoFC::sqlDocentesACargo(qint32 idSeccion, const QString& condicionWhere)
{
    QString texto =
        "SELECT DOCENTE_A_CARGO.TIPO_DOC AS TIPO_DOC, DOCENTE_A_CARGO.NRO_DOC AS NRO_DOC, "
        "DOCENTE_A_CARGO.COD_SIT_REV AS COD_SIT_REV, PERSONAL.APELLIDO AS APELLIDO, PERSONAL.NOMBRE AS NOMBRE, "
        "PERSONAL.SEXO AS SEXO, PERSONAL.TELEFONO AS TELEFONO "
        "FROM DOCENTE_A_CARGO INNER JOIN PERSONAL ON DOCENTE_A_CARGO.TIPO_DOC = PERSONAL.TIPO_DOC "
        "AND DOCENTE_A_CARGO.NRO_DOC = PERSONAL.NRO_DOC "
        "WHERE DOCENTE_A_CARGO.CLAVE = ? AND DOCENTE_A_CARGO.ANIO_LECTIVO = ?";
    db::Params params{Clave(), retornarAnioLectivo()};
    if (idSeccion > 0) {
        texto += " AND DOCENTE_A_CARGO.ID_SECCION = ?";
        // Appended third because its ? follows those of school and year. The extra condition added
        // next is plain text and brings no value of its own.
        params.positional.append(idSeccion);
    }
    if (!condicionWhere.isEmpty())
        texto += " AND " + condicionWhere;
    texto += " GROUP BY DOCENTE_A_CARGO.TIPO_DOC, DOCENTE_A_CARGO.NRO_DOC, DOCENTE_A_CARGO.COD_SIT_REV, "
             "PERSONAL.APELLIDO, PERSONAL.NOMBRE, PERSONAL.SEXO, PERSONAL.TELEFONO "
             "ORDER BY PERSONAL.APELLIDO COLLATE ESPANOL, PERSONAL.NOMBRE COLLATE ESPANOL";
    return sql(texto, params);
}
