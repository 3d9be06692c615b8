/*
 * Builds the queries behind a school's staff roster, answers a few questions with them, lays out
 * the grid columns and opens the roster's windows. A method that returns a ConsultaSql does not
 * run it: it pairs the SQL with its parameters, in the order of the question marks, for the caller
 * to open. Queries on sections and links take the current school and the working year at the
 * moment they are built, so one kept across a change of either still asks for the old values. The
 * section queries are put together from shared pieces of text whose aliases, column order and
 * leading parameters must stay in step.
 */
#include "staff/EstablecimientoPofa.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "abridores/AbridoresPofa.h"
#include "staff/F_DOCENTES_DEL_ESTABLECIMIENTO.h"

namespace {

// The descriptions of a code table in table order.
QStringList descripciones(const QString& tabla)
{
    // A table name cannot be a bound parameter, so it is joined into the text and has to be a
    // fixed name from this code.
    QStringList lista;
    db::Recordset r = baseDatos().openRecordset("SELECT descripcion FROM " + tabla + " ORDER BY rowid");
    for (; !r.eof(); r.moveNext())
        lista << db::toText(r.value(0));
    return lista;
}

// The birth date out of the text yyyymmdd; Null when the text is not a date (a day past the
// month's end comes back as another date from julianday).
const QString kFechaNac = QStringLiteral(
    "CASE WHEN length(P.FNACIM) = 8 AND date(julianday(substr(P.FNACIM, 1, 4) || '-' || substr(P.FNACIM, 5, 2) "
    "|| '-' || substr(P.FNACIM, 7, 2))) = substr(P.FNACIM, 1, 4) || '-' || substr(P.FNACIM, 5, 2) || '-' || "
    "substr(P.FNACIM, 7, 2) THEN substr(P.FNACIM, 1, 4) || '-' || substr(P.FNACIM, 5, 2) || '-' || "
    "substr(P.FNACIM, 7, 2) END AS FechaNac ");

// The LEFT JOINs keep a section whose shift, study year or modality is not in its catalogue; the
// missing names come back Null. The aliases S, R, A and M are taken wherever this piece is used,
// which is why retornarSeccionesVinculadas calls the areas AA.
const QString kUnionesSeccion = QStringLiteral(
    "FROM SECCIONES AS S "
    "LEFT JOIN COD_TURNOS AS R ON S.ct_tipo_ed = R.ct_tipo_ed AND S.ct_nivel = R.ct_nivel AND S.ct_turno = R.codigo "
    "LEFT JOIN ANIOS_ESTUDIO AS A ON S.ct_tipo_ed = A.ct_tipo_ed AND S.ct_nivel = A.ct_nivel AND S.ct_ano_es = "
    "A.ct_ano_es "
    "LEFT JOIN COD_MODALIDAD AS M ON S.ct_modal = M.cod_modalidad AND S.ct_nivel = M.cod_nivel ");

// retornarSeccionesUnion sorts by position in this list: 9 is ct_ano_es, 2 is ct_seccion and 4 is
// turno. A column added or moved before those changes its order without any error, so new ones
// belong at the end.
const QString kColumnasSeccion = QStringLiteral(
    "M.nom_modalidad, S.ct_seccion, coalesce(A.anio_est, '') AS Anio_est, R.descrip AS turno, S.id_seccion, "
    "S.clave, S.ct_nivel, S.ct_tipo_ed, S.ct_ano_es, S.ct_turno, S.ct_modal");

// Ends in AND, so a further condition must follow. Its two parameters, school key and year, come
// before those of that condition, and sections with a closing date are left out.
const QString kFiltroSeccion =
    QStringLiteral("WHERE S.clave = ? AND S.ANIO_LECTIVO = ? AND S.FECHA_BAJA IS NULL AND ");

// Columns of a teacher's posts with hours in hours and the catalogue names beside the codes.
QString columnasDocentesCargos(bool funcionJuntoARrhh)
{
    // The flag only moves CI_CARGO: right after C.RRHH when true, otherwise after Subsecuencia, so
    // code that reads by position cannot swap the two forms. CB_HORAS is stored in hundredths, so
    // 1250 comes out as 12.5; dividing by 100.0 rather than 100 keeps the fraction. CB_HORASA is
    // not divided. Careers and areas are LEFT JOINs, so a post without either still appears.
    return QStringLiteral(
               "SELECT C.NoExiste, P.documento, C.SECUENCIA, P.apellido, P.sexo, P.Id_Docente, C.Id_Cargo, C.ESTADO, "
               "C.REVISTA, C.REG_ESTAT, C.CB_CLAVE, C.CB_APOYO, C.CB_RAMA, C.CB_CARGO, "
               "CAST(C.CB_HORAS AS INTEGER) / 100.0 AS CB_HORASM, CAST(C.CB_REGHORA AS INTEGER) AS CB_HORASA, "
               "P.rrhh AS rrhhP, C.CB_TURNO, C.CB_CHM, C.RRHH, %1C.CARRERA, R.descripcion AS desc_carrera, C.AREA, "
               "A.descripcion AS desc_area, C.Anio AS \"Año\", C.Seccion, C.Subsecuencia, %2")
               .arg(funcionJuntoARrhh ? QStringLiteral("C.CI_CARGO, ") : QString(),
                    funcionJuntoARrhh ? QString() : QStringLiteral("C.CI_CARGO, ")) +
           kFechaNac +
           QStringLiteral("FROM PersonalPofa P INNER JOIN CargosPofa C ON P.id_docente = C.id_docente "
                          "LEFT JOIN CarrerasPofa R ON C.cb_rama = R.rama AND C.carrera = R.carrera "
                          "LEFT JOIN Areas_AsignaturasPofa A ON C.cb_rama = A.rama AND C.area = A.area_asignatura ");
}

bool tieneFilas(const ConsultaSql& consulta)
{
    // The query is wrapped whole, so one with its own ORDER BY can be tested unchanged, but it
    // must not end in a semicolon. Selecting the constant 1 keeps a Null in the query's first
    // column from passing for no rows.
    return baseDatos().scalar("SELECT 1 FROM (" + consulta.sql + ") LIMIT 1", consulta.params).isValid();
}

// Sets one grid column, first filling the list with default columns up to the index: on an empty
// list, index 3 appends four. A column already there is configured again in place, and those past
// the index are left alone.
void columna(QList<ColumnaGrilla>& grilla, int indice, const QString& titulo, const QString& campo, int ancho,
             bool visible, bool boton = false)
{
    while (grilla.size() <= indice)
        grilla.append(ColumnaGrilla{});
    configurarColumnaGrilla(grilla, indice, visible, false, true, false, boton, 2, 0, ancho, titulo, campo,
                            QVariant(), QString());
}

}  // namespace

EstablecimientoPofa::EstablecimientoPofa(QObject* parent) : QObject(parent) {}

QString EstablecimientoPofa::nombreBaseCentral()
{
    return QStringLiteral("Base de Datos1.mdb");
}

void EstablecimientoPofa::abrirDocentes()
{
    // The window is a local object and is destroyed as soon as abrir() returns. It gets its roster
    // before opening, so that it is already set while the window loads.
    F_DOCENTES_DEL_ESTABLECIMIENTO lista;
    lista.EstabPofa = this;
    lista.abrir();
}

// The teacher card and the post links are other windows of the roster, reached by name.
void EstablecimientoPofa::agregarDocente(bool)
{
    // The argument is ignored: the card opens for a new teacher with either value.
    abridoresPofa().F_DOCENTE_CARGOS.abrirAgregar(this);
}

void EstablecimientoPofa::modificarDocente(qint32 idDocente, qint32 idCargo)
{
    abridoresPofa().F_DOCENTE_CARGOS.abrirModificar(this, idDocente, idCargo);
}

void EstablecimientoPofa::VincularCargo(qint32 idDocente, qint32 idCargo, const QString&, const QString& horasModulos,
                                        const QString& rama, const QString& docente)
{
    abridoresPofa().F_VINCULAR_CARGOS.abrir(this, idDocente, idCargo, rama,
                                            QString(horasModulos).replace(',', '.').toDouble(), docente);
}

// DISTINCT brings a teacher with several posts at the school back once. The tables are joined by
// documento here, while the queries of posts join them by id_docente.
ConsultaSql EstablecimientoPofa::retornarDocentes(const QString& clave) const
{
    return {"SELECT DISTINCT P.*, " + kFechaNac +
                "FROM PersonalPofa P INNER JOIN CargosPofa C ON P.documento = C.documento WHERE C.cb_clave = ? "
                "ORDER BY P.documento",
            {clave}};
}

ConsultaSql EstablecimientoPofa::retornarDocentePorDocumento(const QString& documento) const
{
    return {"SELECT P.*, " + kFechaNac + "FROM PersonalPofa P WHERE P.documento = ?", {documento}};
}

ConsultaSql EstablecimientoPofa::retornarDocentesCargos(const QString& clave) const
{
    return {columnasDocentesCargos(false) + "WHERE C.cb_clave = ? ORDER BY P.apellido COLLATE ESPANOL, P.documento, C.secuencia",
            {clave}};
}

ConsultaSql EstablecimientoPofa::retornarDocentesCargosPorId(const QString& clave, qint32 idDocente,
                                                             qint32 idCargo) const
{
    // Same columns as retornarDocentesCargos except for the place of CI_CARGO. The school key is
    // part of the filter, so a post of another school gives no rows even when both ids are right.
    return {columnasDocentesCargos(true) + "WHERE C.cb_clave = ? AND P.id_docente = ? AND C.id_cargo = ? "
                                           "ORDER BY P.apellido COLLATE ESPANOL, P.documento, C.secuencia",
            {clave, idDocente, idCargo}};
}

ConsultaSql EstablecimientoPofa::retornarDocente(qint32 idDocente) const
{
    return {"SELECT P.*, " + kFechaNac + "FROM PersonalPofa P WHERE P.Id_Docente = ?", {idDocente}};
}

// The parameters go in as post and then school, the reverse of the arguments, because they follow
// the question marks. The hours are converted as in columnasDocentesCargos.
ConsultaSql EstablecimientoPofa::retornarCargosPorID(const QString& clave, qint32 idCargo) const
{
    return {"SELECT Id_Cargo, Id_Docente, DOCUMENTO, SECUENCIA, ESTADO, REVISTA, REG_ESTAT, CB_CLAVE, CB_APOYO, "
            "CB_RAMA, CB_CARGO, CAST(CB_HORAS AS INTEGER) / 100.0 AS CB_HORASM, CAST(CB_REGHORA AS INTEGER) AS "
            "CB_HORASA, CB_TURNO, CB_CHM, NoExiste, CI_CARGO, RRHH FROM CargosPofa C WHERE C.id_cargo = ? AND "
            "cb_clave = ?",
            {idCargo, clave}};
}

// Looks through the whole staff table, not just the current school, so a teacher known only from
// another school is found too.
bool EstablecimientoPofa::siExisteDocente(const QString& documento) const
{
    return tieneFilas({"SELECT P.documento FROM PersonalPofa P WHERE P.documento = ?", {documento}});
}

// The pair of document and sequence is looked up across all schools, so a sequence used at another
// one also counts as taken.
bool EstablecimientoPofa::siExisteSecuencia(const QString& documento, const QString& secuencia) const
{
    return tieneFilas({"SELECT secuencia FROM CargosPofa WHERE documento = ? AND secuencia = ?", {documento, secuencia}});
}

int EstablecimientoPofa::ExistePersonalPofa(const QString& clave) const
{
    // Counts people, not posts: DISTINCT inside the subquery reduces a teacher with three posts at
    // the school to one row before count(*) sees it.
    return baseDatos()
        .scalar("SELECT count(*) FROM (SELECT DISTINCT P.* FROM PersonalPofa P INNER JOIN CargosPofa C "
                "ON P.documento = C.documento WHERE C.cb_clave = ?)",
                {clave})
        .toInt();
}

// Only the links of the working year at the current school count.
ConsultaSql EstablecimientoPofa::retornarSeccionesVinculadas(qint32 idDocente, qint32 idCargo,
                                                             const QString& rama) const
{
    const QString clave = establecimientoActual().Clave();
    const short anio = retornarAnioLectivo();
    // Areas and careers are joined by code alone, so a code present in several branches would
    // bring a row for each. The two tests on rama keep those of the given branch, hence rama twice
    // in the parameters, and their IS NULL lets through links without a career or area. The link
    // is matched by section, school and year together.
    return {"SELECT " + kColumnasSeccion +
                ", SCP.id_dcs, SCP.fecha, SCP.observaciones, SCP.horasModulos, SCP.carrera, SCP.area_asignatura, "
                "SCP.id_laboral, SCP.clavePasoA, SCP.claveProvieneDe, L.descripcion, C.descripcion AS desc_carrera, "
                "AA.descripcion AS desc_area " +
                kUnionesSeccion +
                "INNER JOIN Secciones_Cargos_Personal SCP ON S.id_seccion = SCP.id_seccion AND SCP.Clave = S.clave "
                "AND SCP.AnioLectivo = S.ANIO_LECTIVO "
                "LEFT JOIN SituacionLaboralPofa L ON SCP.id_laboral = L.id_laboral "
                "LEFT JOIN Areas_AsignaturasPofa AA ON SCP.area_asignatura = AA.area_asignatura "
                "LEFT JOIN CarrerasPofa AS C ON SCP.carrera = C.carrera " +
                kFiltroSeccion +
                "SCP.id_docente = ? AND SCP.id_cargo = ? AND (AA.rama = ? OR AA.rama IS NULL) "
                "AND (C.rama = ? OR C.rama IS NULL) ORDER BY S.ct_ano_es, S.ct_seccion, R.descrip COLLATE ESPANOL",
            {clave, anio, idDocente, idCargo, rama, rama}};
}

ConsultaSql EstablecimientoPofa::retornarSeccionPorID(qint32 idSeccion) const
{
    // LIMIT 1 holds the answer to a single row even if a catalogue join matches more than once. A
    // section of another school or year, or one with a closing date, gives none.
    return {"SELECT " + kColumnasSeccion + " " + kUnionesSeccion + kFiltroSeccion +
                "S.id_seccion = ? ORDER BY S.ct_ano_es, S.ct_seccion, R.descrip COLLATE ESPANOL LIMIT 1",
            {establecimientoActual().Clave(), retornarAnioLectivo(), idSeccion}};
}

ConsultaSql EstablecimientoPofa::retornarSeccionesSeleccion(qint32 idDocente, qint32 idCargo) const
{
    // Has its own column list in place of kColumnasSeccion, with the names of level, type and
    // place of class. The INNER JOIN with the links means that only sections already linked to
    // this post come out.
    return {"SELECT N.DESCRIP AS nivel, T.DESCRIP AS tipo_ed, coalesce(A.anio_est, '') AS Anio_est, S.ct_seccion, "
            "R.descrip AS turno, S.DESCTIPSEC, LC.DESC_LUGAR, S.CODCICLO, S.DURACION, S.CODDISC, S.CODATEN, "
            "S.ARTIC_EXTEN, S.OTRA_TERM, S.NRO_RESOLUCION, S.id_seccion, SCP.id_dcs, SCP.fecha, SCP.observaciones, "
            "SCP.horasModulos, SCP.id_laboral, L.descripcion, SCP.clavePasoA, SCP.claveProvieneDe " +
                kUnionesSeccion +
                "LEFT JOIN COD_NIVEL N ON N.CODIGO = S.ct_nivel LEFT JOIN COD_TIPO_ED T ON T.CODIGO = S.ct_tipo_ed "
                "LEFT JOIN COD_LUGAR_CLASE LC ON LC.COD_LUGAR = S.COD_LUGAR "
                "INNER JOIN Secciones_Cargos_Personal SCP ON S.id_seccion = SCP.id_seccion AND SCP.Clave = S.clave "
                "AND SCP.AnioLectivo = S.ANIO_LECTIVO "
                "LEFT JOIN SituacionLaboralPofa L ON SCP.id_laboral = L.id_laboral " +
                kFiltroSeccion + "SCP.id_docente = ? AND SCP.id_cargo = ? "
                                 "ORDER BY N.DESCRIP COLLATE ESPANOL, S.ct_ano_es, S.ct_seccion, R.descrip COLLATE ESPANOL",
            {establecimientoActual().Clave(), retornarAnioLectivo(), idDocente, idCargo}};
}

ConsultaSql EstablecimientoPofa::retornarSeccionesUnion(qint32 idDocente, qint32 idCargo, qint32 idSeccion) const
{
    const QString clave = establecimientoActual().Clave();
    const short anio = retornarAnioLectivo();
    // The sections linked to the post plus one more, as if it were linked already. UNION drops the
    // extra one when it is among them, which works because both halves select the same columns and
    // none from the link. School and year appear twice in the parameters, once for each half.
    return {"SELECT " + kColumnasSeccion + " " + kUnionesSeccion +
                "INNER JOIN Secciones_Cargos_Personal SCP ON S.id_seccion = SCP.id_seccion AND SCP.Clave = S.clave "
                "AND SCP.AnioLectivo = S.ANIO_LECTIVO " +
                kFiltroSeccion + "SCP.id_docente = ? AND SCP.id_cargo = ? UNION SELECT " + kColumnasSeccion + " " +
                kUnionesSeccion + kFiltroSeccion + "S.id_seccion = ? ORDER BY 9, 2, 4",
            {clave, anio, idDocente, idCargo, clave, anio, idSeccion}};
}

ConsultaSql EstablecimientoPofa::retornarSituacionFrenteAlumnado(qint32 idDocente, qint32 idCargo) const
{
    // Both catalogues are INNER JOINs, so a row whose id_frenteAlumnado or id_laboral is not in
    // its table does not come out.
    return {"SELECT O.*, A.descripcion AS descripcionFrenteAlumnado, L.descripcion AS descripcionLaboral "
            "FROM SituacionFrenteAlumnadoPofa A INNER JOIN Otros_Cargos_Personal O "
            "ON A.id_frenteAlumnado = O.id_frenteAlumnado INNER JOIN SituacionLaboralPofa L "
            "ON O.id_laboral = L.id_laboral WHERE O.id_docente = ? AND O.id_cargo = ? AND O.clave = ? "
            "AND O.aniolectivo = ?",
            {idDocente, idCargo, establecimientoActual().Clave(), retornarAnioLectivo()}};
}

ConsultaSql EstablecimientoPofa::retornarCarreras(const QString& rama) const
{
    // An empty branch stands for all of them, here and in retornarRamas and
    // retornarEstablecimientos.
    if (rama.isEmpty())
        return {"SELECT rama, carrera, descripcion FROM CarrerasPofa C ORDER BY rama, descripcion COLLATE ESPANOL", {}};
    return {"SELECT rama, carrera, descripcion FROM CarrerasPofa C WHERE rama = ? ORDER BY rama, descripcion COLLATE ESPANOL", {rama}};
}

ConsultaSql EstablecimientoPofa::retornarAreasDeRama(const QString& rama) const
{
    return {"SELECT DISTINCT rama, area_asignatura AS area, descripcion FROM Areas_AsignaturasPofa WHERE rama = ?",
            {rama}};
}

ConsultaSql EstablecimientoPofa::retornarCarrerasPorRamaAnio(const QString& rama, short anio) const
{
    // The year is compared as it is: 0 looks for rows with Anio 0, unlike in
    // retornarAreasAsignaturas, where 0 with a branch means any year.
    return {"SELECT DISTINCT CA.rama, CA.carrera, C.descripcion FROM Carrera_Area_AsignaturaPofa CA "
            "INNER JOIN CarrerasPofa C ON CA.rama = C.rama AND CA.carrera = C.carrera "
            "WHERE CA.rama = ? AND CA.Anio = ? ORDER BY CA.rama, C.descripcion COLLATE ESPANOL",
            {rama, anio}};
}

ConsultaSql EstablecimientoPofa::retornarAreasAsignaturas(const QString& rama, short anio) const
{
    // DISTINCT is needed because Carrera_Area_AsignaturaPofa is also keyed by career and year, so
    // an area taught in several of them would be repeated.
    const QString base = QStringLiteral(
        "SELECT DISTINCT A.rama, A.area_asignatura AS area, A.descripcion AS desc_area FROM Areas_AsignaturasPofa A "
        "INNER JOIN Carrera_Area_AsignaturaPofa CA ON A.rama = CA.rama AND A.area_asignatura = CA.area_asignatura ");
    const QString orden = QStringLiteral("ORDER BY A.rama, A.descripcion COLLATE ESPANOL");
    // The empty branch is tested first, so the year still applies then: ("", 3) gives the areas of
    // year 3 in all branches, and ("", 0) looks for Anio 0. Only with a branch does 0 lift the
    // year: ("B", 0) gives the areas of B in any year.
    if (rama.isEmpty())
        return {base + "WHERE CA.Anio = ? " + orden, {anio}};
    if (anio == 0)
        return {base + "WHERE A.rama = ? " + orden, {rama}};
    return {base + "WHERE A.rama = ? AND CA.Anio = ? " + orden, {rama, anio}};
}

ConsultaSql EstablecimientoPofa::retornarCarreraAreasAsignaturas(const QString& rama, const QString& carrera,
                                                                 short anio) const
{
    return {"SELECT DISTINCT C.rama, C.carrera, C.descripcion AS desc_carrera, A.area_asignatura AS area, "
            "A.descripcion AS desc_area, CA.Anio AS \"Año\" FROM Carrera_Area_AsignaturaPofa CA "
            "INNER JOIN Areas_AsignaturasPofa A ON A.rama = CA.rama AND A.area_asignatura = CA.area_asignatura "
            "INNER JOIN CarrerasPofa C ON C.rama = CA.rama AND C.carrera = CA.carrera "
            "WHERE C.rama = ? AND C.carrera = ? AND CA.Anio = ? ORDER BY A.descripcion COLLATE ESPANOL",
            {rama, carrera, anio}};
}

bool EstablecimientoPofa::correspondeCarrera(const QString& rama, short anio) const
{
    // Tests the same query that fills the list of careers, so the answer is true exactly when that
    // list would have rows.
    return tieneFilas(retornarCarrerasPorRamaAnio(rama, anio));
}

bool EstablecimientoPofa::correspondeArea(const QString& rama, short anio) const
{
    // Takes over the special cases of retornarAreasAsignaturas: with a branch and year 0 it
    // answers for any year, where correspondeCarrera would look for Anio 0.
    return tieneFilas(retornarAreasAsignaturas(rama, anio));
}

ConsultaSql EstablecimientoPofa::retornarRamas(const QString& rama) const
{
    if (rama.isEmpty())
        return {"SELECT rama, desc_rama FROM RamasPofa ORDER BY desc_rama", {}};
    return {"SELECT rama, desc_rama FROM RamasPofa WHERE rama = ?", {rama}};
}

QString EstablecimientoPofa::retornarDescripcionRama(const QString& rama) const
{
    return db::toText(baseDatos().scalar("SELECT desc_rama FROM RamasPofa WHERE rama = ? LIMIT 1", {rama}));
}

ConsultaSql EstablecimientoPofa::retornarCargosRama(const QString& rama, short dependencia,
                                                    const QString& revista) const
{
    // The posts of the branch and dependency are always included; revista decides what joins them.
    // Empty adds nothing, "*" adds the whole administrative table, and another value adds the
    // administrative posts with that revista. UNION lists a post found in both tables with the
    // same description once, and the ORDER BY sorts the joined result.
    const QString propios = QStringLiteral("SELECT cargo, desc_cargo FROM RamasCargosPofa WHERE rama = ? AND "
                                           "dependencia = ? ");
    if (revista.isEmpty())
        return {propios + "ORDER BY desc_cargo", {rama, dependencia}};
    if (revista == QLatin1String("*"))
        return {propios + "UNION SELECT cargo, desc_cargo FROM CargosAdministrativosPofa ORDER BY desc_cargo",
                {rama, dependencia}};
    return {propios + "UNION SELECT DISTINCT cargo, desc_cargo FROM CargosAdministrativosPofa WHERE revista = ? "
                      "ORDER BY desc_cargo",
            {rama, dependencia, revista}};
}

ConsultaSql EstablecimientoPofa::retornarTurnos() const
{
    // The two fixed entries are selected from cod_turnos, once for each of its rows, and UNION
    // reduces them to one each; with the table empty the list would be empty too. The code ' '
    // sorts before letters and digits, which puts <NINGUNO> at the top.
    return {"SELECT ' ' AS codigo, '<NINGUNO>' AS descrip FROM cod_turnos UNION SELECT codigo, descrip FROM "
            "cod_turnos WHERE codigo NOT IN ('C', 'S') UNION SELECT 'R', 'PRECEPTOR 8 HS' FROM cod_turnos "
            "ORDER BY codigo",
            {}};
}

QStringList EstablecimientoPofa::retornarSituacionesLaborales() const
{
    return descripciones(QStringLiteral("SituacionLaboralPofa"));
}

QStringList EstablecimientoPofa::retornarSituacionesFrenteAlumnado() const
{
    return descripciones(QStringLiteral("SituacionFrenteAlumnadoPofa"));
}

ConsultaSql EstablecimientoPofa::retornarEstablecimientos(const QString& rama) const
{
    // The table name holds a space and so needs its quotes. No order is asked for, so callers
    // cannot count on one.
    if (rama.isEmpty())
        return {"SELECT clave FROM \"MAESTRO ESTABLECIMIENTOS\"", {}};
    return {"SELECT clave FROM \"MAESTRO ESTABLECIMIENTOS\" WHERE rama = ?", {rama}};
}

void EstablecimientoPofa::encabezamientoDocentes(QList<ColumnaGrilla>& grilla) const
{
    // The order here is that of the grid, not of the query: Función stands beside Cargo, although
    // retornarDocentesCargos selects CI_CARGO much later. The field name ties a column to its
    // data, so renaming an alias in columnasDocentesCargos calls for the same change here.
    const struct {
        const char* titulo;
        const char* campo;
        int ancho;
        bool visible;
    } columnas[] = {
        {"No Existe", "NoExiste", 500, false},           {"Documento", "DOCUMENTO", 900, true},
        {"Secuencia", "SECUENCIA", 900, true},           {"Apellido y Nombres", "APELLIDO", 2300, true},
        {"Sexo", "SEXO", 500, false},                    {"Id_Docente", "ID_DOCENTE", 1500, false},
        {"Id_Cargo", "ID_CARGO", 1500, false},           {"Estado", "ESTADO", 1500, false},
        {"Revista", "REVISTA", 700, true},               {"Adm/Doc", "REG_ESTAT", 1500, false},
        {"Est. Base", "CB_CLAVE", 1500, false},          {"Organ. Apoyo", "CB_APOYO", 1500, false},
        {"Rama", "CB_RAMA", 500, true},                  {"Cargo", "CB_CARGO", 650, true},
        {"Función", "CI_CARGO", 650, true},              {"Hs./Mod.", "CB_HORASM", 800, true},
        {"Hs. Adm.", "CB_HORASA", 800, true},            {"Turno", "CB_TURNO", 650, true},
        {"Car/Hs/Mód", "CB_CHM", 1500, false},           {"RRHH", "RRHH", 1500, false},
        {"Cód. Carrera", "CARRERA", 3000, false},        {"Carrera", "DESC_CARRERA", 3000, true},
        {"Cód. Area", "AREA", 3000, false},              {"Area/Asignatura", "DESC_AREA", 3000, true},
        {"Año", "AÑO", 500, true},                       {"Sección", "SECCION", 700, true},
        {"Subsecuencia", "SUBSECUENCIA", 1500, false},   {"Fecha Nac.", "FECHANAC", 1500, false},
        {"RRHHP", "RRHHP", 1500, false},
    };
    int i = 0;
    for (const auto& c : columnas) {
        // Only the first column, NoExiste, is set up with a button. The titles are char literals
        // with accented letters, hence fromUtf8.
        columna(grilla, i, QString::fromUtf8(c.titulo), QString::fromUtf8(c.campo), c.ancho, c.visible, i == 0);
        ++i;
    }
}

void EstablecimientoPofa::encabezamientoSeccionesVinculadas(QList<ColumnaGrilla>& grilla) const
{
    columna(grilla, 0, QStringLiteral("Modalidad"), QStringLiteral("nom_modalidad"), 1500, false);
    columna(grilla, 1, QStringLiteral("Año"), QStringLiteral("anio_est"), 500, true);
    columna(grilla, 2, QStringLiteral("Sección"), QStringLiteral("ct_seccion"), 1200, true);
    columna(grilla, 3, QStringLiteral("Turno"), QStringLiteral("turno"), 2150, true);
    // Columns 4 to 22, hidden but still tied to the fields of retornarSeccionesVinculadas. An
    // entry put in the middle shifts the index of those after it, which matters to code that reads
    // the grid by number.
    const char* const ocultas[][2] = {
        {"Id_Seccion", "id_seccion"},        {"Clave", "clave"},
        {"Ct_Nivel", "ct_nivel"},            {"Ct_Tipo_Ed", "ct_tipo_ed"},
        {"Ct_año_es", "ct_ano_es"},          {"Ct_Turno", "ct_turno"},
        {"Ct_Modal", "ct_modal"},            {"Id_dcs", "id_dcs"},
        {"Fecha", "fecha"},                  {"Observaciones", "observaciones"},
        {"Horas/Módulos", "horasModulos"},   {"Carrera", "carrera"},
        {"Area/Asignatura", "area_asignatura"}, {"Id_Laboral", "id_laboral"},
        {"Paso A", "clavePasoA"},            {"Proviene De", "claveProvieneDe"},
        {"Descripción", "descripcion"},      {"Descripción Carrera", "desc_carrera"},
        {"Descripción Area", "desc_area"},
    };
    // Starts after the four columns set above, 0 to 3; a fifth one there would need this to begin
    // at 5, or the first hidden column would overwrite it.
    int i = 4;
    for (const auto& c : ocultas)
        columna(grilla, i++, QString::fromUtf8(c[0]), QString::fromUtf8(c[1]), 1500, false);
}
