/*
 * Loads a school's row by its key and answers for that school: its values, the codes held inside
 * the key, and the queries for its sections, shifts, years of study and programmes. Setting the
 * key drives the rest, since it empties and refills the stored values that the getters only read.
 * Methods that return a ConsultaSql hand over text and bound values for the caller to run, while
 * the key's setter, textoSeccion and the first and last year read the database themselves. The
 * section queries work with the rules of the general class, C::Gral.
 */
#include "establishment/EstablecimientoGral.h"

#include "core/EstadoMenu.h"
#include "establishment/ConfigurarMenu.h"

#include "data/CopiaSecciones.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "data/mod_Variables.h"
#include "establishment/ConstantesRama.h"
#include "establishment/DescripcionSeccion.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/ListaSecciones.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <QTableWidget>

namespace {

using C = ClaseEstablecimiento;

// The column of the school's row that each value is read from.
constexpr std::array<const char*, static_cast<std::size_t>(EstablecimientoGral::Dato::Cantidad_)> kColumnas{
    "Nombre", "calle", "nro", "te", "e_mail", "cp", "desc_loc", "paraje", "rpv", "distrito", "dependencia",
    "tipoOrganizacion", "Rama", "idcategoria", "IDSUBVENCION", "idcooperadora", "idambito", "cte", "CUE", "Anexo",
    "IDTIPODEPENDENCIAPRIVADA", "IDDESFAVORABILIDAD", "IdLocalidad"};

// Task rows of the import of a version-3.0 file, from row 4 on.
const QStringList& tareasImportacion30(C clase)
{
    // The lists are built once and then shared. Position decides the row: Información Alumno, at
    // index 2 here, is shown in row 4 + 2 = 6, so a task added in the middle moves down those
    // after it.
    static const QStringList general{"Información Sección",
                                     "Información Terminalidades Agregadas",
                                     "Información Alumno",
                                     "Información Documentación",
                                     "Información Salud",
                                     "Información Tutor",
                                     "Información relación Alumnos y Tutores",
                                     "Información de Inscripción",
                                     "Información Estado de la inscripción",
                                     "Información Estado de compensación"};
    static const QStringList especial{"Información Sección",
                                      "Información Terminalidades Agregadas",
                                      "Información Alumno",
                                      "Información Alumno Especial",
                                      "Información Documentación",
                                      "Información Salud",
                                      "Información Tutor",
                                      "Información relación Alumnos y Tutores",
                                      "Información de Inscripción",
                                      "Información Estado de la inscripción",
                                      "Información Estado de compensación"};
    // Three tasks more than the general list, placed after the first one, so Información Alumno is
    // at index 5 and goes to row 9.
    static const QStringList fisica{"Información Sección",
                                    "Información Sección y horarios CEF",
                                    "Información Docente",
                                    "Información Docente CEF",
                                    "Información Terminalidades Agregadas",
                                    "Información Alumno",
                                    "Información Documentación",
                                    "Información Salud",
                                    "Información Tutor",
                                    "Información relación Alumnos y Tutores",
                                    "Información de Inscripción",
                                    "Información Estado de la inscripción",
                                    "Información Estado de compensación"};
    // There is no default, so that a compiler that checks switches can warn when a class is added
    // to the enumeration without a choice here.
    switch (clase) {
    case C::Especial:
        return especial;
    case C::FC:
        return fisica;
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::AE:
    case C::CEC:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
        break;
    }
    return general;
}

}  // namespace

ConsultaSql sqlProgramas(const QString& idRama, bool ordenados)
{
    QString sql = "SELECT DATO.* FROM (DATO_PROGRAMA AS DATO INNER JOIN NIVEL_PROGRAMA AS NIVEL "
                  "ON DATO.ID_DATO = NIVEL.ID_DATO ) WHERE NIVEL.COD_RAMA = ?";
    if (ordenados)
        sql += " ORDER BY descripcion COLLATE ESPANOL";
    return {sql, {idRama}};
}

void escribirTareasImportacion30(QTableWidget* listaTarea, ClaseEstablecimiento clase)
{
    const QStringList& tareas = tareasImportacion30(clase);
    // The row count is set first because the table must already have a row before an item can go
    // into it. Rows 0 to 3 are left as they are; the general list of ten tasks gives 14 rows. The
    // table takes ownership of the items.
    listaTarea->setRowCount(4 + static_cast<int>(tareas.size()));
    for (int i = 0; i < tareas.size(); ++i)
        listaTarea->setItem(4 + i, 0, new QTableWidgetItem(tareas[i]));
}

// ---- Identity

QString EstablecimientoGral::Clave() const { return clave_; }

// Sets the key and reloads everything that depends on it. The old values are cleared before any of
// the early returns, so an empty key, a failed read and a key without a row all end with empty
// values and hogar_ false. The key itself is kept, and the codes taken from it still answer.
void EstablecimientoGral::Clave(const QString& clave)
{
    clave_ = clave;
    // Every load starts empty, so a key without a row (or a row with empty columns) never
    // shows the values of the school loaded before.
    datos_ = {};
    hogar_ = false;
    if (clave.isEmpty())
        return;
    db::Recordset fila;
    try {
        fila = retornarDatosEstablecimiento(clave);
    } catch (const db::DbError&) {
        // Loading reports nothing: a database that cannot be read leaves the values empty.
        return;
    }
    if (fila.eof())
        return;
    // Column names and values are paired by position, so kColumnas has to follow the order of
    // Dato: a new value needs its column at the same place, or those after it would shift. A
    // column that the row does not have leaves its value empty.
    for (std::size_t i = 0; i < kColumnas.size(); ++i) {
        if (fila.hasField(QString::fromLatin1(kColumnas[i])))
            datos_[i] = db::toText(fila.value(QString::fromLatin1(kColumnas[i])));
    }
    if (fila.hasField("ESHOGAR"))
        hogar_ = fila.value("ESHOGAR").toBool();
}

// The codes are cut from the key by position. With a made-up key 0045MS0123, idDependencia is 0,
// codigoDistrito 045, idTipoOrganizacion MS, idRama its first letter M, and numero the last four
// characters, 0123. On a shorter key the cuts give shorter or empty texts, not an error.
QString EstablecimientoGral::numero() const { return clave_.right(4); }
QString EstablecimientoGral::codigoDistrito() const { return clave_.mid(1, 3); }
QString EstablecimientoGral::idDependencia() const { return clave_.left(1); }
QString EstablecimientoGral::idTipoOrganizacion() const { return clave_.mid(4, 2); }
QString EstablecimientoGral::idRama() const { return clave_.mid(4, 1); }
QString EstablecimientoGral::Nombre() const { return dato(Dato::Nombre); }
QString EstablecimientoGral::calle() const { return dato(Dato::calle); }
QString EstablecimientoGral::nroCalle() const { return dato(Dato::nroCalle); }
QString EstablecimientoGral::Telefono() const { return dato(Dato::Telefono); }
QString EstablecimientoGral::codigoPostal() const { return dato(Dato::codigoPostal); }
QString EstablecimientoGral::Email() const { return dato(Dato::Email); }
QString EstablecimientoGral::localidad() const { return dato(Dato::localidad); }
QString EstablecimientoGral::paraje() const { return dato(Dato::paraje); }
QString EstablecimientoGral::distrito() const { return dato(Dato::distrito); }
QString EstablecimientoGral::dependencia() const { return dato(Dato::dependencia); }
QString EstablecimientoGral::tipoOrganizacion() const { return dato(Dato::tipoOrganizacion); }
QString EstablecimientoGral::Rama() const { return dato(Dato::Rama); }
QString EstablecimientoGral::rpv() const { return dato(Dato::rpv); }
QString EstablecimientoGral::Ubicacion() const { return dato(Dato::Ubicacion); }
QString EstablecimientoGral::Categoria() const { return dato(Dato::Categoria); }
QString EstablecimientoGral::Cooperadora() const { return dato(Dato::Cooperadora); }
QString EstablecimientoGral::Subvencion() const { return dato(Dato::Subvencion); }
QString EstablecimientoGral::CodArea() const { return dato(Dato::CodArea); }
QString EstablecimientoGral::CUE() const { return dato(Dato::CUE); }
QString EstablecimientoGral::Anexo() const { return dato(Dato::Anexo); }
bool EstablecimientoGral::Hogar() const { return hogar_; }
QString EstablecimientoGral::DependenciaPrivada() const { return dato(Dato::DependenciaPrivada); }
QString EstablecimientoGral::Desfavorabilidad() const { return dato(Dato::Desfavorabilidad); }
QString EstablecimientoGral::IdLocalidad() const { return dato(Dato::IdLocalidad); }

// ---- Sections

ConsultaSql EstablecimientoGral::sqlSecciones(const QString& condicionWhere, short AnioLectivo, bool bajas,
                                              const QString& sCampo, short iOrden)
{
    return construirSqlSecciones(C::Gral, clave_, condicionWhere, AnioLectivo, bajas, sCampo, iOrden);
}

ConsultaSql EstablecimientoGral::sqlSeccionesPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual,
                                                       short, short)
{
    // The sections offered are those of the year students are promoted into, not the working year
    // that sqlSeccionesReubicar uses. The last two parameters are ignored here and go on as zeros.
    return sqlSecciones(condicionPromocion(C::Gral, codigoNivel, idEstado, anioEstudioActual, 0, 0),
                        retornarAnioDestino());
}

ConsultaSql EstablecimientoGral::sqlSeccionesReubicar(qint32 idSeccion)
{
    return sqlSecciones(condicionReubicar(C::Gral, idSeccion), retornarAnioLectivo());
}

ConsultaSql EstablecimientoGral::sqlSeccion(qint32 idSeccion, short AnioLectivo, bool bajas)
{
    // The condition carries a question mark for the section's number. Values are bound by
    // position, so the number is added after those sqlSecciones has already put in, and the
    // condition's mark must be the last in the text.
    ConsultaSql consulta = sqlSecciones(condicionUnaSeccion(C::Gral), AnioLectivo, bajas);
    consulta.params.positional << idSeccion;
    return consulta;
}

ConsultaSql EstablecimientoGral::sqlSeccionesDescripcion(short AnioLectivo)
{
    // A section named B of year 3 reads "AÑO: 3,  NOMBRE: B". Joining text with NULL gives NULL,
    // so a section without a name has no description. Withdrawn sections, and those whose year is
    // not in ANIOS_ESTUDIO, do not appear.
    return {"SELECT S.id_seccion, ('AÑO: ' || A.anio_est || ',  NOMBRE: ' || S.ct_seccion) as seccion "
            "FROM SECCIONES AS S INNER JOIN ANIOS_ESTUDIO AS A ON S.ct_tipo_ed = A.ct_tipo_ed "
            "AND S.ct_nivel = A.ct_nivel AND S.ct_ano_es = A.ct_ano_es "
            "WHERE S.clave=? AND S.ANIO_LECTIVO = " +
                QString::number(AnioLectivo) + " AND S.FECHA_BAJA IS NULL ORDER BY A.anio_est, S.ct_seccion",
            {clave_}};
}

QString EstablecimientoGral::textoSeccion(qint32 idSeccion, short AnioLectivo, db::Recordset* dt, bool bajas)
{
    const ConsultaSql consulta = sqlSeccion(idSeccion, AnioLectivo, bajas);
    db::Recordset fila = baseDatos().openRecordset(consulta.sql, consulta.params);
    // dt is optional; when given, it receives the section's row, which spares the caller a second
    // query.
    if (dt)
        *dt = fila;
    return describirSeccion(C::Gral, fila, palabraSeccion(false, false));
}

QString EstablecimientoGral::palabraSeccion(bool plural, bool articulo, bool articuloMayuscula) const
{
    return palabraSeccionDe(C::Gral, plural, articulo, articuloMayuscula);
}

// ---- Lookups

ConsultaSql EstablecimientoGral::TurnosTodos()
{
    // The shifts that belong to no type of education and level.
    return {"SELECT DISTINCT COD_TURNOS.CODIGO, COD_TURNOS.DESCRIP From COD_TURNOS "
            "WHERE (((COD_TURNOS.CT_TIPO_ED) Is Null) AND ((COD_TURNOS.CT_NIVEL) Is Null))",
            {}};
}

ConsultaSql EstablecimientoGral::aniosEstudio(qint32 CodigoTipoEduacion, qint32 codigoNivel, qint32)
{
    // SINEFECTO = FALSE also leaves out a year where that column is NULL. The third parameter is
    // not used here.
    return {"SELECT ANIOS_ESTUDIO.CT_TIPO_ED, ANIOS_ESTUDIO.CT_NIVEL, ANIOS_ESTUDIO.CT_ANO_ES, "
            "ANIOS_ESTUDIO.ANIO_EST From ANIOS_ESTUDIO WHERE (((ANIOS_ESTUDIO.CT_TIPO_ED)=" +
                QString::number(CodigoTipoEduacion) + ") AND ((ANIOS_ESTUDIO.CT_NIVEL)=" +
                QString::number(codigoNivel) + ") AND ANIOS_ESTUDIO.SINEFECTO = FALSE) ORDER BY ANIOS_ESTUDIO.ANIO_EST",
            {}};
}

ConsultaSql EstablecimientoGral::LugarClases(qint32)
{
    return {"SELECT COD_LUGAR_CLASE.COD_LUGAR, COD_LUGAR_CLASE.DESC_LUGAR From COD_LUGAR_CLASE "
            "Where COD_LUGAR_CLASE.COD_LUGAR <> 4",
            {}};
}

// The level comes first and the type of education second, the reverse of aniosEstudio, ultimoAnio
// and primeranio. Both are qint32, so the compiler does not notice swapped arguments.
ConsultaSql EstablecimientoGral::turnos(qint32 codigoNivel, qint32 tipoEducacion)
{
    return {"SELECT COD_TURNOS.CT_TIPO_ED, COD_TURNOS.CT_NIVEL, COD_TURNOS.CODIGO, COD_TURNOS.DESCRIP From COD_TURNOS "
            "Where (((COD_TURNOS.ct_tipo_ed) = " +
                QString::number(tipoEducacion) + ") And ((COD_TURNOS.ct_nivel) = " + QString::number(codigoNivel) +
                ")) ORDER BY COD_TURNOS.DESCRIP COLLATE ESPANOL",
            {}};
}

// The grouping leaves one group for the type and level asked for, and HAVING picks it: years 1, 2
// and 3 give 3. When no number comes back the result is 0, so 0 has to be read as no years. Years
// are counted whatever their SINEFECTO, which aniosEstudio does filter.
short EstablecimientoGral::ultimoAnio(qint32 tipoEducacion, qint32 codigoNivel)
{
    const QVariant anio = baseDatos().scalar(
        "SELECT Max(ANIOS_ESTUDIO.CT_ANO_ES) AS ultimoAnio FROM ANIOS_ESTUDIO "
        "GROUP BY ANIOS_ESTUDIO.CT_TIPO_ED, ANIOS_ESTUDIO.CT_NIVEL HAVING ANIOS_ESTUDIO.CT_TIPO_ED=" +
        QString::number(tipoEducacion) + " AND ANIOS_ESTUDIO.CT_NIVEL=" + QString::number(codigoNivel));
    return static_cast<short>(anio.toInt());
}

short EstablecimientoGral::primeranio(qint32 tipoEducacion, qint32 codigoNivel)
{
    const QVariant anio = baseDatos().scalar(
        "SELECT Min(ANIOS_ESTUDIO.CT_ANO_ES) AS anio FROM ANIOS_ESTUDIO "
        "GROUP BY ANIOS_ESTUDIO.CT_TIPO_ED, ANIOS_ESTUDIO.CT_NIVEL HAVING ANIOS_ESTUDIO.CT_TIPO_ED=" +
        QString::number(tipoEducacion) + " AND ANIOS_ESTUDIO.CT_NIVEL=" + QString::number(codigoNivel));
    return static_cast<short>(anio.toInt());
}

// ---- Programmes and general answers

// The programme lists are those of the school logged in, whichever school this object holds.
ConsultaSql EstablecimientoGral::retornarProgramas()
{
    // The programmes with ID_DATO 26 are left to retornarProgramasOtros, so the two lists together
    // do not repeat one.
    return {"SELECT DATO.DESCRIPCION, DATO.ID_DATO, PROGRAMAS.ID_PROGRAMA FROM (PROGRAMAS INNER JOIN DATO_PROGRAMA "
            "AS DATO ON PROGRAMAS.ID_DATO = DATO.ID_DATO) WHERE PROGRAMAS.CLAVE = ? And Programas.ID_DATO <> 26",
            {establecimientoActual().Clave()}};
}

ConsultaSql EstablecimientoGral::retornarProgramasOtros()
{
    // The description comes from OTROS_PROGRAMAS, matched by school and number together, so the
    // same ID_OTROS in two schools is not mixed up.
    return {"SELECT OTROS.DESCRIPCION, PROGRAMAS.ID_PROGRAMA FROM (PROGRAMAS INNER JOIN OTROS_PROGRAMAS AS OTROS "
            "ON PROGRAMAS.CLAVE = OTROS.CLAVE AND PROGRAMAS.ID_OTROS = OTROS.ID_OTROS) "
            "WHERE PROGRAMAS.CLAVE = ? AND PROGRAMAS.ID_DATO = 26",
            {establecimientoActual().Clave()}};
}

ConsultaSql EstablecimientoGral::Programas()
{
    // Unlike the two lists above, this one goes by the key this object holds: the branch is the
    // fifth character of its own key.
    return sqlProgramas(idRama(), true);
}

QVariant EstablecimientoGral::cantidadInscripciones(short)
{
    return {};
}

void EstablecimientoGral::importacionTareas30(QTableWidget* listaTarea)
{
    escribirTareasImportacion30(listaTarea, C::Gral);
}

bool EstablecimientoGral::OtroServEducativo(qint32, qint32, bool)
{
    return false;
}

void EstablecimientoGral::ConfigurarMenu(QWidget* frm)
{
    // The class comes from clase(), which derived classes override, so each gets the menu of its
    // own class without redefining this method.
    aplicarEstadoMenu(frm, estadoMenu(clase(), leerDatosMenu(Clave())));
}

QString EstablecimientoGral::agregarSeccionesNuevoAnioLectivo(const QString& clave, short AnioLectivo,
                                                              short anioLectivoAnterior)
{
    // The sections copied are those of the key received, which need not be the one this object
    // holds.
    return copiarSeccionesNuevoAnio(clave, AnioLectivo, anioLectivoAnterior);
}
