/*
 * Builds the audit's checks and runs them, each with the SQL that belongs to its id. crearChequeos
 * walks the fixed definitions, joins each to its texts row and places the check in one of three
 * collections. ejecutarConsulta then hands the SQL to the class's escribirReporte, which decides
 * what is stored and what goes to the general file. Rows are appended to the result tables, so the
 * caller must empty these before a run. EstadoAuditoria is shared by the checks of a run and
 * carries hayMediaSinOCC out to the final report.
 */
#include "audit/ConsultasAuditoria.h"

#include "audit/Mod_Auditoria.h"
#include "audit/archivo.h"
#include "data/Mdb.h"
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"

namespace {

// A name of the lookups stored as one blank when there is none.
QString nombreOBlanco(const QString& expresion)
{
    // NullIf turns an empty name into NULL, so that one Coalesce covers both cases: '' and NULL
    // give ' ', while 'X' stays 'X'.
    return "Coalesce(NullIf(" + expresion + ", ''), ' ')";
}

// Returns SQL text, not a name: the expression reads columns of Q, so it fits only a query that
// gives the check's SQL that alias. A NULL code is looked up as 0.
QString modalidad()
{
    return Modalidades::buscarModalidad("Coalesce(Q.CT_NIVEL, 0)", "Coalesce(Q.CT_MODAL, 0)");
}

QString terminalidad()
{
    return Terminalidades::buscarTerminalidad("Coalesce(Q.COD_TERMINALIDAD, 0)", "Coalesce(Q.CT_MODAL, 0)");
}

// The id's placeholder stands before the subquery in the statement, so its value must come first:
// id 47 with parameters {2024, 6} binds as {47, 2024, 6}.
QVariantList conId(qint32 id, const ConsultaSql& sql)
{
    return QVariantList{id} + sql.params.positional;
}

}  // namespace

// Must run before ejecutarConsulta: the id taken from the texts row selects the SQL and also marks
// the rows stored.
void ConsultaAuditoria::inicializar(const QString& procedimiento, const consulta& textos)
{
    procedimiento_ = procedimiento;
    titulo_ = textos.titulo;
    tituloReporte_ = textos.textoReporte;
    id_ = textos.idTitulo;
}

// The title reaches the progress list once, before or after the work as tituloAntes() says. It
// appears even when the id yields no SQL, in which case nothing is stored or written.
void ConsultaAuditoria::ejecutarConsulta(EstadoAuditoria& estado)
{
    if (tituloAntes() && estado.progreso)
        estado.progreso(titulo_);
    const ConsultaSql sql = sqlConsultaAuditoria(id_, estado.contexto);
    if (!sql.sql.isEmpty())
        escribirReporte(sql, estado);
    if (!tituloAntes() && estado.progreso)
        estado.progreso(titulo_);
}

void ConsultaAuditoria::escribirCantidad(EstadoAuditoria& estado, int cantidad) const
{
    estado.general->escribir(tituloReporte_ + "Cantidad registros: " + QString::number(cantidad));
}

// The expressions in `valores` must hold no placeholder of their own, because only the id and the
// check's parameters are bound, in that order. The count belongs to the insert just executed, so
// no other statement may come between the two.
int ConsultaAuditoria::agregarFilas(const ConsultaSql& sql, const QString& tabla, const QString& columnas,
                                    const QString& valores) const
{
    baseDatos().execute("INSERT INTO " + tabla + " (IDTITULO, " + columnas + ") SELECT ?, " + valores + " FROM (" +
                            sql.sql + ") AS Q",
                        conId(id_, sql));
    return baseDatos().rowsAffected();
}

void ConsultaAlumno::escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado)
{
    const int filas = agregarFilas(
        sql, QStringLiteral("errores_importacion_alumnos"),
        QStringLiteral("TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TURNO, ANIO, CT_SECCION, MODALIDAD, TERMINALIDAD"),
        "Q.TIPO_DOC, Q.NRO_DOC, Q.APELLIDOS, Q.NOMBRES, Q.CT_TURNO, Coalesce(Q.CT_ANO_ES, 0),"
        " Coalesce(Q.CT_SECCION, ''), " +
            nombreOBlanco(modalidad()) + ", " + nombreOBlanco(terminalidad()));
    // A check that finds no rows writes neither title nor count to the general file.
    if (filas == 0)
        return;
    escribirCantidad(estado, filas);
    estado.general->escribir(QString(88, ' '));
}

void ConsultaSecciones::escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado)
{
    // For multi-year sections the year is the SQL literal NULL, which stays distinct from the 0
    // stored when an ordinary section has no year.
    const int filas = agregarFilas(sql, QStringLiteral("errores_importacion_secciones"),
                                   QStringLiteral("ANIO_ESTUDIO, CT_SECCION, TURNO, MODALIDAD, TERMINALIDAD"),
                                   QString(esMultiple ? "NULL" : "Coalesce(Q.CT_ANO_ES, 0)") +
                                       ", Coalesce(Q.CT_SECCION, 0), Coalesce(Q.CT_TURNO, 0), " +
                                       nombreOBlanco(modalidad()) + ", " + nombreOBlanco(terminalidad()));
    if (filas == 0)
        return;
    escribirCantidad(estado, filas);
    estado.general->escribir(QString(4, ' '));
}

void ConsultaConsolid::escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado)
{
    // The key enters as a quoted literal rather than a parameter, since a placeholder here would
    // come between the id and the check's own values and shift the binding.
    const int filas =
        imprimirClaveEsta
            ? agregarFilas(sql, QStringLiteral("errores_consolidacion_clave"),
                           QStringLiteral("NOMBRE, APELLIDO, NRODOC, TIPODOC, CLAVE"),
                           "Q.NOMBRES, Q.APELLIDOS, Q.NRO_DOC, Q.TIPO_DOC, " + db::quote(estado.contexto.clave))
            : agregarFilas(sql, QStringLiteral("errores_consolidacion"),
                           QStringLiteral("NOMBRE, APELLIDO, NRODOC, TIPODOC"),
                           QStringLiteral("Q.NOMBRES, Q.APELLIDOS, Q.NRO_DOC, Q.TIPO_DOC"));
    if (filas == 0)
        return;
    escribirCantidad(estado, filas);
    estado.general->escribir(QString(4, ' '));
}

void ConsultaEstablec::escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado)
{
    // Counts the rows of the whole check before any grouping, with the check's parameters alone
    // because this statement has no id placeholder.
    const int filas = baseDatos().scalar("SELECT Count(*) FROM (" + sql.sql + ")", sql.params).toInt();
    if (filas == 0)
        return;
    escribirCantidad(estado, filas);
    // Each row of Q counts as one year of its level, and a level is stored when it has fewer than
    // its minimum. Level 6 with 5 rows is stored (5 < 6), level 7 with 3 is not (3 < 3 fails), and
    // other levels compare against 0 and never qualify. The count already written would be 8 for
    // those two levels, not the one level stored.
    if (!soloCant)
        baseDatos().execute(
            "INSERT INTO errores_consolidacion_establecimiento (IDTITULO, CLAVE, NIVEL, DESC_NIVEL, CANTIDADANIOS)"
            " SELECT ?, Q.CLAVE, Q.CT_NIVEL, Q.DESC_NIVEL, Count(*) FROM (" +
                sql.sql +
                ") AS Q GROUP BY Q.CT_NIVEL"
                " HAVING Count(*) < CASE Q.CT_NIVEL WHEN 6 THEN 6 WHEN 7 THEN 3 WHEN 34 THEN 2 ELSE 0 END"
                " ORDER BY Q.CT_NIVEL",
            conId(id_, sql));
    estado.general->escribir(QString(8, ' '));
}

void ConsultaEstaSinOCC::escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado)
{
    // Stores no rows: the finding survives only as this flag, which auditar passes to the school's
    // report, and as a title without a count in the general file.
    estado.hayMediaSinOCC = baseDatos().scalar("SELECT Count(*) FROM (" + sql.sql + ")", sql.params).toInt() > 0;
    if (estado.hayMediaSinOCC)
        estado.general->escribir(tituloReporte_ + QString(8, ' '));
}

void ConsultaSeccion::escribirReporte(const ConsultaSql& sql, EstadoAuditoria& estado)
{
    // Unlike ConsultaSecciones, this stores the values as the query gives them, without replacing
    // NULL years, sections or turns, or empty names.
    const int filas = agregarFilas(
        sql, QStringLiteral("errores_consolidacion_secciones"),
        QStringLiteral("ANIO_ESTUDIO, CT_SECCION, TURNO, MODALIDAD, TERMINALIDAD, CLAVE, PORCENTAJE"),
        "Q.CT_ANO_ES, Q.CT_SECCION, Q.CT_TURNO, " + modalidad() + ", " + terminalidad() + ", Q.CLAVE, Q.porcentaje");
    if (filas == 0)
        return;
    escribirCantidad(estado, filas);
    estado.general->escribir(QString(4, ' '));
}

// The order here is the order of the checks inside each collection, but not across them, because
// auditar runs one collection after another. `procedimiento` must match a texts row exactly as
// buscarProcedimiento looks it up, or crearChequeos throws.
const std::vector<DefinicionChequeo>& definicionesChequeos()
{
    using K = ColeccionChequeo;
    using C = ClaseChequeo;
    static const std::vector<DefinicionChequeo> lista = {
        {K::importacion, C::seccionesMultiples, "_I_ValidarSeccionesMultiples", "_I_Validar_SeccionesMultiples_Especial", 1},
        {K::importacion, C::alumno, "_I_Buscando_Anios_Nacimiento_Incorrectos", nullptr, 47},
        {K::consolidacion, C::consolid, "_I_Alumnos_con_mas_de_n_inscripciones_en_CEF", nullptr, 57},
        {K::consolidacion, C::consolid, "_I_Alumnos_con_mas_de_n_inscripciones_en_Form_Prof", nullptr, 52},
        {K::importacion, C::alumno, "_I_Inscripciones_con_edades_fuera_de_rango_en_OCC_CEF_y_CEC", nullptr, 54},
        {K::importacion, C::alumno, "_I_Alumnos_con_extraedad_fuera_de_rango", nullptr, 48},
        {K::importacion, C::alumno, "_I_Controlar_tipos_de_documentos_por_modalidad", nullptr, 31},
        {K::importacion, C::alumno, "_I_alumnos_repitentes_con_sobreedad", nullptr, 49},
        {K::importacion, C::alumno, "_I_Obtener_Repitentes", nullptr, 22},
        {K::importacion, C::alumno, "_I_Obtener_Reinscriptos", nullptr, 74},
        {K::secciones, C::secciones, "_I_Verificar_Rango_Matricula_Secciones_EGB_Adultos", nullptr, 29},
        {K::secciones, C::seccionesMultiples, "_I_Verificar_Rango_Matricula_Secciones_EGB_Adultos_Multiple", nullptr, 59},
        {K::secciones, C::seccionesMultiples, "_I_Verificar_Rango_Matricula_Secciones_EGB_Multiple", nullptr, 41},
        {K::secciones, C::secciones, "_I_Verificar_Rango_Matricula_Secciones_EGB_Independiente", nullptr, 33},
        {K::secciones, C::secciones, "_I_Verificar_Rango_Matricula_Secciones_Inicial", nullptr, 42},
        {K::secciones, C::secciones, "_I_Verificar_Rango_Matricula_Secciones_Media_Adultos", nullptr, 43},
        {K::secciones, C::secciones, "_I_Verificar_Rango_Matricula_Secciones_Polimodal", nullptr, 44},
        {K::secciones, C::secciones, "_I_Seccion_Turno_Educacion_Comun", nullptr, 58},
        {K::secciones, C::secciones, "_C_Secciones_cantidad_varones_fuera_rango", nullptr, 71},
        {K::secciones, C::sinOcc, "_C_Establecimientos_media_sin_OCC", nullptr, 69},
        {K::consolidacion, C::establec, "_C_Falta_de_año_de_estudio", nullptr, 64},
    };
    return lista;
}

ChequeosAuditoria crearChequeos(const consultas& textos, const QString& clave)
{
    ChequeosAuditoria chequeos;
    // The fifth character of the key gives the branch: a key that begins "0001E" takes
    // procedimientoEspecial where the definition has one, and the usual procedure otherwise.
    const bool especial = clave.mid(4, 1) == QLatin1String("E");
    for (const DefinicionChequeo& d : definicionesChequeos()) {
        const QString procedimiento = QString::fromUtf8(especial && d.procedimientoEspecial ? d.procedimientoEspecial
                                                                                             : d.procedimiento);
        // A check without its texts row would report nothing under no title: the audit stops
        // before it starts and names the row missing.
        const consulta* fila = textos.buscarProcedimiento(procedimiento);
        if (!fila)
            throw db::DbError(db::err::ItemNotFound,
                              QString("Falta el texto del control «%1» de la auditoría; la auditoría no se puede "
                                      "realizar.")
                                  .arg(procedimiento));
        std::unique_ptr<ConsultaAuditoria> chequeo;
        switch (d.clase) {
        case ClaseChequeo::alumno:
            chequeo = std::make_unique<ConsultaAlumno>();
            break;
        case ClaseChequeo::secciones:
        case ClaseChequeo::seccionesMultiples: {
            auto secciones = std::make_unique<ConsultaSecciones>();
            // Both kinds of section check share one class and one result table; this flag alone
            // makes the year of study NULL.
            secciones->esMultiple = d.clase == ClaseChequeo::seccionesMultiples;
            chequeo = std::move(secciones);
            break;
        }
        case ClaseChequeo::consolid:
            chequeo = std::make_unique<ConsultaConsolid>();
            break;
        case ClaseChequeo::establec:
            chequeo = std::make_unique<ConsultaEstablec>();
            break;
        case ClaseChequeo::sinOcc:
            chequeo = std::make_unique<ConsultaEstaSinOCC>();
            break;
        }
        // The id that runs is the one of the texts row; the definition's idTitulo is not read
        // here.
        chequeo->inicializar(procedimiento, *fila);
        ListaChequeos& lista = d.coleccion == ColeccionChequeo::importacion     ? chequeos.importacion
                               : d.coleccion == ColeccionChequeo::consolidacion ? chequeos.consolidacion
                                                                                : chequeos.secciones;
        lista.push_back(std::move(chequeo));
    }
    return chequeos;
}
