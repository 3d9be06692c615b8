// The printed listings of a physical-education centre: students by offer and speciality,
// "Planilla 1" and the work tables of its section synthesis. A listing whose work table
// cannot be built says why and is not printed, so no earlier build is shown as this one.

#include "core/Reporte.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoFC.h"
#include "establishment/SintesisSecciones.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

#include <functional>
#include <stdexcept>

namespace {

// One count column of a students' listing: the inscriptions whose group matches.
struct Cuenta {
    // The column name is pasted into the CREATE TABLE text as an alias, so it must be a plain SQL
    // identifier.
    const char* columna;
    // Goes inside a CASE WHEN evaluated for each inscription, so it may name columns of the joined
    // tables, SECCIONES among them.
    const char* condicion;
};

// Offers absent from this list still bring their students into the listing, with 0 in each column
// and nothing added to the total.
const Cuenta kPorOferta[] = {
    {"CANT_AFA", "SECCIONES.CT_MODAL = 4001"}, {"CANT_EFI", "SECCIONES.CT_MODAL = 4002"},
    {"CANT_EFA", "SECCIONES.CT_MODAL = 4003"}, {"CANT_VN", "SECCIONES.CT_MODAL = 4004"},
    {"CANT_G", "SECCIONES.CT_MODAL = 4005"},   {"CANT_D", "SECCIONES.CT_MODAL = 4006"},
    {"CANT_O", "SECCIONES.CT_MODAL = 4050"},
};

// Speciality codes depend on the offer: 60 appears here and in the sports list as well. The
// CT_MODAL filter of each listing keeps the two apart, so these conditions must not be used
// without it.
const Cuenta kPorGimnasia[] = {
    {"CANT_ACU", "SECCIONES.COD_TERMINALIDAD = 1"}, {"CANT_AERO", "SECCIONES.COD_TERMINALIDAD = 2"},
    {"CANT_ART", "SECCIONES.COD_TERMINALIDAD = 3"}, {"CANT_DEP", "SECCIONES.COD_TERMINALIDAD = 4"},
    {"CANT_JAZ", "SECCIONES.COD_TERMINALIDAD = 5"}, {"CANT_MOD", "SECCIONES.COD_TERMINALIDAD = 6"},
    {"CANT_G_OTR", "SECCIONES.COD_TERMINALIDAD = 60"},
};

const Cuenta kPorDeporte[] = {
    {"CANT_AJE", "SECCIONES.COD_TERMINALIDAD = 7"},
    {"CANT_DAN", "SECCIONES.COD_TERMINALIDAD = 8"},
    {"CANT_PAT", "SECCIONES.COD_TERMINALIDAD = 9"},
    {"CANT_ATL", "SECCIONES.COD_TERMINALIDAD = 10"},
    {"CANT_BAD", "SECCIONES.COD_TERMINALIDAD = 11"},
    {"CANT_BAS", "SECCIONES.COD_TERMINALIDAD = 12"},
    {"CANT_CAN", "SECCIONES.COD_TERMINALIDAD = 13"},
    {"CANT_CES", "SECCIONES.COD_TERMINALIDAD = 14"},
    {"CANT_CIC", "SECCIONES.COD_TERMINALIDAD = 15"},
    {"CANT_ESG", "SECCIONES.COD_TERMINALIDAD = 16"},
    {"CANT_FUT", "SECCIONES.COD_TERMINALIDAD = 17"},
    {"CANT_HAN", "SECCIONES.COD_TERMINALIDAD = 18"},
    {"CANT_HOC", "SECCIONES.COD_TERMINALIDAD = 19"},
    {"CANT_JUD", "SECCIONES.COD_TERMINALIDAD = 20"},
    {"CANT_KAR", "SECCIONES.COD_TERMINALIDAD = 21"},
    {"CANT_NAT", "SECCIONES.COD_TERMINALIDAD = 22"},
    {"CANT_PES", "SECCIONES.COD_TERMINALIDAD = 23"},
    {"CANT_RUG", "SECCIONES.COD_TERMINALIDAD = 24"},
    {"CANT_SOF", "SECCIONES.COD_TERMINALIDAD = 25"},
    {"CANT_TAE", "SECCIONES.COD_TERMINALIDAD = 26"},
    {"CANT_VOL", "SECCIONES.COD_TERMINALIDAD = 27"},
    {"CANT_D_OTR", "SECCIONES.COD_TERMINALIDAD = 60"},
};

// Filled by position in the ALUMNOS_X methods, so reordering the fields means changing those calls
// too.
struct ListadoAlumnosFisica {
    const char* tabla;
    const char* filtro;
    // Joined with AND to the conditions on school, year and open inscription, so it must be a
    // complete condition and cannot be empty.
    const Cuenta* cuentas;
    // Must equal the length of the array behind cuentas, which is only a pointer; the callers take
    // it from std::size.
    int cantidad;
    bool conTotal;
    const char* plantilla;
};

// The table name and SELECT go in as text, while the values are bound. The columns and their names
// come from the SELECT, so its aliases are what later statements, such as the updates of SUPLENTE,
// refer to.
void rehacerTabla(const QString& tabla, const QString& select, const db::Params& params)
{
    // The old table has to go first, as CREATE TABLE fails on a name already in use.
    borrarTablasTrabajo({tabla});
    baseDatos().execute("CREATE TABLE " + tabla + " AS " + select, params);
}

// Builds the tables with `pasos` as one whole; a failure raises, a database one with its
// description alone.
void construir(const QStringList& tablas, const std::function<void()>& pasos)
{
    try {
        reconstruirTablas(tablas, pasos);
    } catch (const db::DbError& error) {
        // Callers see a std::runtime_error here, no longer a DbError, so the error number is lost
        // to them. Exceptions of other kinds pass through unchanged.
        throw std::runtime_error(error.description().toStdString());
    }
}

// Each formula is a text "NAME = value", with text values in single quotes and numbers bare. Its
// position in the list is its slot in the report, counted from 0.
void imprimir(const QString& plantilla, const QStringList& formulas)
{
    report::ReportControl& control = controlReporte();
    control.setReportFileName(plantilla);
    for (int i = 0; i < formulas.size(); ++i)
        control.setFormula(i, formulas.at(i));
    imprimirReporte(QString());
}

QString cef(EstablecimientoFC& e)
{
    // For number 12 this gives FML_ESTABL = ' CEF 12', the leading blank being part of the printed
    // text.
    return "FML_ESTABL = ' CEF " + e.numero() + "'";
}

// One row per student, identified by document type and number, with one SUM column per entry of
// cuentas. A student with open inscriptions in offers 4001 and 4005 gets a single row in the
// offers listing with CANT_AFA 1, CANT_G 1 and CANT_TOTAL 2: the columns count inscriptions, not
// persons.
void listadoAlumnos(EstablecimientoFC& e, const ListadoAlumnosFisica& listado)
{
    const QString tabla = QString::fromLatin1(listado.tabla);
    QStringList columnas;
    QStringList sumas;
    for (int i = 0; i < listado.cantidad; ++i) {
        // The first offer becomes SUM(CASE WHEN SECCIONES.CT_MODAL = 4001 THEN 1 ELSE 0 END), with
        // AS CANT_AFA added for its column.
        const QString suma =
            QString("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(QString::fromLatin1(listado.cuentas[i].condicion));
        columnas << suma + " AS " + QString::fromLatin1(listado.cuentas[i].columna);
        // Kept without its alias, because the total repeats the whole expressions: SQL does not
        // let one result column refer to another by alias in the same SELECT.
        sumas << suma;
    }
    if (listado.conTotal)
        columnas << "(" + sumas.join(" + ") + ") AS CANT_TOTAL";
    // The names stand outside the GROUP BY, which SQLite accepts; they are the same in each row of
    // a group as long as a document identifies one student. The aliases PrimeroDe... are column
    // names of the work table. SEXO DESC puts 'M' before 'F'.
    const QString select =
        "SELECT ALUMNO.SEXO AS SEXO, ALUMNO.APELLIDOS AS PrimeroDeAPELLIDOS, ALUMNO.NOMBRES AS PrimeroDeNOMBRES, "
        "ALUMNO.TIPO_DOC AS TIPO_DOC, ALUMNO.NRO_DOC AS NRO_DOC, " +
        columnas.join(", ") +
        " FROM (ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
        "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC) "
        "INNER JOIN SECCIONES ON INSCRIPCIONES.CLAVE = SECCIONES.CLAVE "
        "AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
        "WHERE INSCRIPCIONES.ID_SECCION <> 0 AND INSCRIPCIONES.FECHA_HASTA IS NULL AND INSCRIPCIONES.CLAVE = ? "
        "AND INSCRIPCIONES.ANIO_LECTIVO = ? AND " +
        QString::fromLatin1(listado.filtro) +
        " GROUP BY ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC "
        "ORDER BY ALUMNO.SEXO DESC, ALUMNO.APELLIDOS COLLATE ESPANOL, ALUMNO.NOMBRES COLLATE ESPANOL";
    const db::Params params{e.Clave(), retornarAnioLectivo()};
    // An exception here leaves the method before imprimir is reached, so a failed build prints
    // nothing.
    construir({tabla}, [&] { rehacerTabla(tabla, select, params); });
    imprimir(QString::fromLatin1(listado.plantilla), {cef(e)});
}

// The enrolled students of each group with open inscriptions, by sex.
void rehacerCantidadAlumnos(const QString& clave, short anio)
{
    // A group without open inscriptions gets no row, so readers must use a LEFT JOIN and coalesce
    // to 0. A student whose sex is neither M nor F counts in TOTAL alone, so TOTAL can exceed
    // VARONES plus MUJERES. The parameters are the year and then the school, the reverse of the
    // other builders.
    rehacerTabla("CANT_ALUMNOS_SECCION",
                 "SELECT INSCRIPCIONES.ID_SECCION AS ID_SECCION, COUNT(INSCRIPCIONES.NRO_DOC) AS TOTAL, "
                 "SUM(CASE WHEN ALUMNO.SEXO = 'M' THEN 1 ELSE 0 END) AS VARONES, "
                 "SUM(CASE WHEN ALUMNO.SEXO = 'F' THEN 1 ELSE 0 END) AS MUJERES "
                 "FROM INSCRIPCIONES INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC "
                 "AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC "
                 "WHERE INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.FECHA_HASTA IS NULL "
                 "AND INSCRIPCIONES.CLAVE = ? GROUP BY INSCRIPCIONES.ID_SECCION",
                 {anio, clave});
}

// "surname, name" of a person of PERSONAL named P; empty without one.
const char* const kNombreDocente =
    "CASE WHEN P.APELLIDO IS NULL AND P.NOMBRE IS NULL THEN '' "
    "ELSE coalesce(P.APELLIDO, '') || ', ' || coalesce(P.NOMBRE, '') END";

// The descriptions of a group's codes (S, its timetable row H): cycle, shift, offer, speciality,
// category and subcategory.
const char* const kDescripcionesGrupo =
    "LEFT JOIN CICLOS_FISICA ON CICLOS_FISICA.CODIGO = H.CICLOLECT_ACCIONVER "
    "LEFT JOIN COD_TURNOS ON COD_TURNOS.CODIGO = S.CT_TURNO AND COD_TURNOS.CT_NIVEL = 28 "
    "AND COD_TURNOS.CT_TIPO_ED = 1 "
    "LEFT JOIN ABREV_MODAL_CEF ON ABREV_MODAL_CEF.COD_MODALIDAD = S.CT_MODAL "
    "LEFT JOIN COD_TERMINALIDAD ON COD_TERMINALIDAD.COD_MODALIDAD = S.CT_MODAL "
    "AND COD_TERMINALIDAD.COD_TERMINALIDAD = S.COD_TERMINALIDAD "
    "LEFT JOIN ANIOS_ESTUDIO ON ANIOS_ESTUDIO.CT_ANO_ES = S.CT_ANO_ES AND ANIOS_ESTUDIO.CT_NIVEL = 28 "
    "LEFT JOIN COD_SUBCATEGORIAS ON COD_SUBCATEGORIAS.codigoCategoria = S.CT_ANO_ES "
    "AND COD_SUBCATEGORIAS.codigoSubcategoria = S.CODCICLO ";

// ---- Planilla 1

struct FrentePlanilla {
    QString region;
    // A blank and not an empty text, so a centre without a director on record still yields a
    // formula with a character between its quotes; the same holds for suplente.
    QString director = QStringLiteral(" ");
    QString suplente = QStringLiteral(" ");
    int horasSede = 0;
    int horasOtras = 0;
    int matriculaSede = 0;
    // Taken from the counts declared in the timetable, while matriculaSede and alumnos come from
    // inscriptions.
    int matriculaOtras = 0;
    int alumnos = 0;
};

// The timetable rows of the school year of the live groups.
const char* const kHorariosCicloLectivo =
    " FROM SECCIONES INNER JOIN SECCION_HORARIO ON SECCIONES.ID_SECCION = SECCION_HORARIO.ID_SECCION "
    "AND SECCIONES.CLAVE = SECCION_HORARIO.CLAVE AND SECCIONES.ANIO_LECTIVO = SECCION_HORARIO.ANIO_LECTIVO "
    "WHERE SECCIONES.CLAVE = ? AND SECCIONES.ANIO_LECTIVO = ? AND SECCIONES.FECHA_BAJA IS NULL "
    "AND SECCION_HORARIO.CICLOLECT_ACCIONVER = 1";

// Gathers the figures of the front page with direct queries and no work tables, so it can run
// before anything is built. Hours and declared numbers cover timetable rows with
// CICLOLECT_ACCIONVER 1 of live groups.
FrentePlanilla leerFrente(EstablecimientoFC& e)
{
    db::Database& base = baseDatos();
    const QString clave = e.Clave();
    const short anio = retornarAnioLectivo();
    FrentePlanilla f;
    f.region = db::toText(base.scalar("SELECT REGION FROM COD_DISTRITOS WHERE CODIGO = ?", {e.codigoDistrito()}));

    // The last director of each kind read wins.
    for (db::Recordset d = base.openRecordset(
             "SELECT PERSONAL.APELLIDO, PERSONAL.NOMBRE, ESTABLECIMIENTO_PERSONAL.COD_SIT_REV "
             "FROM (ESTABLECIMIENTO_PERSONAL INNER JOIN PERSONAL ON ESTABLECIMIENTO_PERSONAL.TIPO_DOC = PERSONAL.TIPO_DOC "
             "AND ESTABLECIMIENTO_PERSONAL.NRO_DOC = PERSONAL.NRO_DOC) "
             "INNER JOIN CARGOS ON ESTABLECIMIENTO_PERSONAL.CARGO = CARGOS.CARGO "
             "WHERE ESTABLECIMIENTO_PERSONAL.CLAVE = ? AND ESTABLECIMIENTO_PERSONAL.CARGO = 'D' "
             "ORDER BY ESTABLECIMIENTO_PERSONAL.rowid",
             {clave});
         !d.eof(); d.moveNext()) {
        // Written with the blank before the comma, as "SURNAME ,NAME". Code 4 of COD_SIT_REV sends
        // it to suplente and any other value to director; reading in rowid order makes the row
        // stored last prevail.
        const QString nombre = db::toText(d.value(0)) + " ," + db::toText(d.value(1));
        (d.value(2).toInt() == 4 ? f.suplente : f.director) = nombre;
    }

    // The join gives one row per timetable entry, so a group of duration 2 on three days adds 6.
    // Places other than 4 all go to horasSede, which is why the sums accumulate: 10 for place 1
    // and 6 for place 3 give 16.
    for (db::Recordset h = base.openRecordset(
             QString("SELECT SECCIONES.COD_LUGAR, SUM(SECCIONES.DURACION)") + kHorariosCicloLectivo +
                 " GROUP BY SECCIONES.COD_LUGAR",
             {clave, anio});
         !h.eof(); h.moveNext())
        (h.value(0).toInt() == 4 ? f.horasOtras : f.horasSede) += h.value(1).toInt();

    f.matriculaSede = contarInscriptosEstablecimiento(clave, anio);
    // SUM over no rows is null in SQL; coalesce turns a centre without timetable rows into 0.
    f.matriculaOtras =
        base.scalar(QString("SELECT coalesce(SUM(SECCION_HORARIO.CANTTOTAL), 0)") + kHorariosCicloLectivo,
                    {clave, anio})
            .toInt();
    // DISTINCT counts a document once however many groups it attends: one student in three groups
    // adds 1 here. Closed inscriptions, dropped groups and group 0 are left out.
    f.alumnos = base.scalar("SELECT COUNT(DISTINCT INS.NRO_DOC) FROM INSCRIPCIONES INS INNER JOIN SECCIONES SEC "
                            "ON INS.CLAVE = SEC.CLAVE AND INS.ANIO_LECTIVO = SEC.ANIO_LECTIVO "
                            "AND INS.ID_SECCION = SEC.ID_SECCION "
                            "WHERE INS.CLAVE = ? AND INS.ANIO_LECTIVO = ? AND INS.FECHA_HASTA IS NULL "
                            "AND INS.ID_SECCION <> 0 AND SEC.FECHA_BAJA IS NULL",
                            {clave, anio})
                    .toInt();
    return f;
}

// The seven formulas shared by both front pages, taking slots 0 to 6. PLANILLA_1 appends its own
// from slot 7 on, so adding one here moves those along.
QStringList formulasEscuela(EstablecimientoFC& e, const QString& region)
{
    return {"F_REGION = '" + region + "'",
            "F_DISTRITO = '" + e.distrito() + "'",
            "F_NRO_EST = '" + e.numero() + "'",
            "F_DOMIC_ESC = '" + e.calle() + " " + e.nroCalle() + "'",
            "F_TEL = '" + e.Telefono() + "'",
            "F_EMAIL = '" + e.Email() + "'",
            "F_CLAVE = '" + e.Clave() + "'"};
}

// Extension places are numbered per place (3 and 4); consecutive groups of one institution
// share a number.
void numerarLugares()
{
    // The table is walked in rowid order, which is the sorted order in which RPT_EXTENS_SERV1 was
    // created. That sort puts equal institutions next to each other, and comparing a row with just
    // the one before it relies on this.
    db::Database& base = baseDatos();
    int contador3 = 1;
    int contador4 = 1;
    // Null until a row has been read, so the first institution cannot be taken for a repeated one.
    QVariant anterior;
    for (db::Recordset r = base.openRecordset(
             "SELECT rowid, COD_LUGAR, INSTITUCION FROM RPT_EXTENS_SERV1 ORDER BY rowid");
         !r.eof(); r.moveNext()) {
        const int lugar = r.value(1).toInt();
        const QVariant institucion = r.value(2);
        // Other places, the centre's own among them, keep the empty number they were created with.
        if (lugar == 3 || lugar == 4) {
            int& contador = lugar == 3 ? contador3 : contador4;
            // Each counter holds the next free number, so a repeated institution takes the one
            // before it. Place 4 with institutions A, A, B: the first A takes 1 and moves the
            // counter to 2, the second A takes 2 - 1 = 1, and B takes 2.
            int numero = contador;
            if (!anterior.isNull() && db::toText(anterior) == db::toText(institucion))
                numero = contador - 1;
            else
                ++contador;
            base.execute("UPDATE RPT_EXTENS_SERV1 SET NOMSECCEXTENS = ? WHERE rowid = ?",
                         {QString::number(numero), r.value(0)});
        }
        anterior = institucion.isNull() ? QVariant(QString()) : institucion;
    }
}

// Three steps that depend on each other: RPT_EXTENS_SERV2 gathers the live groups with their
// workplace, RPT_EXTENS_SERV1 is its sorted and numbered copy, still one row per group, and
// RPT_EXTENS_SERV reduces that to the distinct places.
void lugaresTrabajo(EstablecimientoFC& e)
{
    rehacerTabla("RPT_EXTENS_SERV2",
                 "SELECT ID_SECCION, COD_LUGAR, iif(COD_LUGAR = 1, 'S', iif(COD_LUGAR = 4, 'Ex-OS', 'EX')) AS S_EX, "
                 "iif(COD_LUGAR = 1, 'CEF ' || ?, ARTIC_EXTEN) AS INSTITUCION, '' AS NOMSECCEXTENS "
                 "FROM SECCIONES WHERE FECHA_BAJA IS NULL AND ID_SECCION <> 0 AND CLAVE = ? AND ANIO_LECTIVO = ? "
                 "ORDER BY ID_SECCION",
                 {e.numero(), e.Clave(), retornarAnioLectivo()});
    // The ORDER BY matters beyond display, since the new rows receive their rowid in that order.
    // Descending binary order gives 'S', then 'Ex-OS', then 'EX'.
    rehacerTabla("RPT_EXTENS_SERV1", "SELECT * FROM RPT_EXTENS_SERV2 ORDER BY S_EX DESC, INSTITUCION", {});
    numerarLugares();
    // Has to follow the numbering: taken earlier, the copy would hold empty numbers.
    rehacerTabla("RPT_EXTENS_SERV",
                 "SELECT DISTINCT S_EX, INSTITUCION, NOMSECCEXTENS FROM RPT_EXTENS_SERV1 ORDER BY S_EX DESC, INSTITUCION",
                 {});
}

// One row per group having both a school-year timetable row and a teacher whose code is not 4; the
// inner joins drop the others. In TIT, SQLite takes the plain columns from the row that supplies
// MIN(rowid), which makes them the first teacher's. A group with a single timetable row shows it
// as both DIA1 and DIA2; with three, the middle one is not shown. LUGAR_TRABAJO joins kind and
// number, such as "Ex-OS-2", or "S-" at the centre itself.
void reversoPlanilla(EstablecimientoFC& e)
{
    // The school is ?1 and the year ?2 in both statements below. Numbered marks let one bound
    // value serve several places, so {clave, anio} must keep this order.
    const QString clave = e.Clave();
    const short anio = retornarAnioLectivo();
    // Must precede the main query, which joins CANT_ALUMNOS_SECCION for the counts by sex.
    rehacerCantidadAlumnos(clave, anio);
    // Each group of the school year with its first teacher who is not a substitute, and its
    // first and last timetable rows.
    rehacerTabla(
        "RPT_PLANILLA1_REVERSO",
        QString("WITH TIT AS (SELECT ID_SECCION, TIPO_DOC, NRO_DOC, COD_SIT_REV, MIN(rowid) FROM DOCENTE_A_CARGO "
                "WHERE CLAVE = ?1 AND ANIO_LECTIVO = ?2 AND COD_SIT_REV <> 4 GROUP BY ID_SECCION), "
                "DIAS AS (SELECT ID_SECCION, MIN(rowid) AS PRIMERO, MAX(rowid) AS ULTIMO FROM SECCION_HORARIO "
                "WHERE CLAVE = ?1 AND ANIO_LECTIVO = ?2 AND CICLOLECT_ACCIONVER = 1 GROUP BY ID_SECCION) "
                "SELECT S.ID_SECCION AS ID_SECCION, ") +
            kNombreDocente +
            " AS TITULAR, '' AS SUPLENTE, 0 AS HORA_SUPL, "
            "CASE WHEN TIT.COD_SIT_REV = 3 THEN S.DURACION ELSE 0 END AS HORA_PRO, "
            "CASE WHEN TIT.COD_SIT_REV IN (1, 2) THEN S.DURACION ELSE 0 END AS HORA_TIT, "
            "coalesce(E.S_EX, '') || '-' || coalesce(E.NOMSECCEXTENS, '') AS LUGAR_TRABAJO, "
            "coalesce(C.VARONES, 0) AS VARONES, coalesce(C.MUJERES, 0) AS MUJERES, "
            "H1.CANTVARONES AS CANTVARONES, H1.CANTMUJERES AS CANTMUJERES, H1.CANTTOTAL AS CANTTOTAL, "
            "D1.ABREV AS DIA1, strftime('%H:%M', H1.HORAINICIO) AS horai1, strftime('%H:%M', H1.HORAFIN) AS horafin1, "
            "D2.ABREV AS DIA2, strftime('%H:%M', H2.HORAINICIO) AS horai2, strftime('%H:%M', H2.HORAFIN) AS horafin2, "
            "COD_TURNOS.DESCRIP AS TURNO, ABREV_MODAL_CEF.ABREVIATURA AS OFERTA, "
            "COD_TERMINALIDAD.NOM_TERMNALIDAD AS TERMINALIDAD, S.OTRA_TERM AS OTRA_OFERTA, "
            "S.DESCTIPSEC AS OTRA_TERMINALIDAD, COD_SUBCATEGORIAS.ABREVSUBCATEGORIA AS CATEGORIA "
            "FROM SECCIONES S INNER JOIN DIAS ON DIAS.ID_SECCION = S.ID_SECCION "
            "INNER JOIN SECCION_HORARIO H1 ON H1.rowid = DIAS.PRIMERO "
            "INNER JOIN SECCION_HORARIO H2 ON H2.rowid = DIAS.ULTIMO "
            "INNER JOIN TIT ON TIT.ID_SECCION = S.ID_SECCION "
            "LEFT JOIN PERSONAL P ON P.TIPO_DOC = TIT.TIPO_DOC AND P.NRO_DOC = TIT.NRO_DOC "
            "LEFT JOIN TS_DIAS D1 ON D1.IDDIA = H1.IDDIA LEFT JOIN TS_DIAS D2 ON D2.IDDIA = H2.IDDIA "
            "LEFT JOIN RPT_EXTENS_SERV1 E ON E.ID_SECCION = S.ID_SECCION "
            "LEFT JOIN CANT_ALUMNOS_SECCION C ON C.ID_SECCION = S.ID_SECCION "
            "LEFT JOIN COD_TURNOS ON COD_TURNOS.CODIGO = S.CT_TURNO AND COD_TURNOS.CT_NIVEL = 28 "
            "AND COD_TURNOS.CT_TIPO_ED = 1 "
            "LEFT JOIN ABREV_MODAL_CEF ON ABREV_MODAL_CEF.COD_MODALIDAD = S.CT_MODAL "
            "LEFT JOIN COD_TERMINALIDAD ON COD_TERMINALIDAD.COD_MODALIDAD = S.CT_MODAL "
            "AND COD_TERMINALIDAD.COD_TERMINALIDAD = S.COD_TERMINALIDAD "
            "LEFT JOIN COD_SUBCATEGORIAS ON COD_SUBCATEGORIAS.codigoCategoria = S.CT_ANO_ES "
            "AND COD_SUBCATEGORIAS.codigoSubcategoria = S.CODCICLO "
            "WHERE S.CLAVE = ?1 AND S.ANIO_LECTIVO = ?2 AND S.FECHA_BAJA IS NULL AND S.ID_SECCION <> 0 "
            "ORDER BY OFERTA, TERMINALIDAD, CATEGORIA",
        {clave, anio});
    // The outer WHERE EXISTS limits the update to groups with a substitute. Without it the others
    // would get a null SUPLENTE in place of the empty text, and the group's duration as HORA_SUPL,
    // since that subquery does not look at teachers. With duration 4 and a teacher of code 1, a
    // group with a substitute shows 4 in both HORA_TIT and HORA_SUPL.
    baseDatos().execute(
        QString("UPDATE RPT_PLANILLA1_REVERSO SET SUPLENTE = (SELECT ") + kNombreDocente +
            " FROM DOCENTE_A_CARGO D INNER JOIN PERSONAL P ON P.TIPO_DOC = D.TIPO_DOC AND P.NRO_DOC = D.NRO_DOC "
            "WHERE D.ID_SECCION = RPT_PLANILLA1_REVERSO.ID_SECCION AND D.CLAVE = ?1 AND D.ANIO_LECTIVO = ?2 "
            "AND D.COD_SIT_REV = 4 ORDER BY D.rowid LIMIT 1), "
            "HORA_SUPL = (SELECT DURACION FROM SECCIONES S WHERE S.ID_SECCION = RPT_PLANILLA1_REVERSO.ID_SECCION "
            "AND S.CLAVE = ?1 AND S.ANIO_LECTIVO = ?2) "
            "WHERE EXISTS (SELECT * FROM DOCENTE_A_CARGO D WHERE D.ID_SECCION = RPT_PLANILLA1_REVERSO.ID_SECCION "
            "AND D.CLAVE = ?1 AND D.ANIO_LECTIVO = ?2 AND D.COD_SIT_REV = 4)",
        {clave, anio});
}

}  // namespace

void EstablecimientoFC::ALUMNOS_X_OFERTA()
{
    // Groups of place 4 are left out, their numbers being declared in the timetable and not by
    // inscriptions.
    listadoAlumnos(*this, {"RPT_ALUMNOS_X_OFERTA", "SECCIONES.COD_LUGAR <> 4", kPorOferta,
                           int(std::size(kPorOferta)), true, "rpt_alumnos_por_oferta_cef.rpt"});
}

void EstablecimientoFC::ALUMNOS_X_GIMN()
{
    // The filter fixes the offer to 4005, the one whose speciality codes kPorGimnasia lists, so 60
    // here means the remaining specialities of that offer.
    listadoAlumnos(*this, {"RPT_ALUMNOS_X_GIMN_ESPEC", "SECCIONES.CT_MODAL = 4005", kPorGimnasia,
                           int(std::size(kPorGimnasia)), true, "rpt_alumnos_por_gimn_espec_cef.rpt"});
}

void EstablecimientoFC::ALUMNOS_X_DEPOR()
{
    // Built without a total, so this work table has no CANT_TOTAL column for the template to use.
    listadoAlumnos(*this, {"RPT_ALUMNOS_X_DEPOR_ESPEC", "SECCIONES.CT_MODAL = 4006", kPorDeporte,
                           int(std::size(kPorDeporte)), false, "rpt_alumnos_por_depor_espec_cef.rpt"});
}

void EstablecimientoFC::PLANILLA_1()
{
    // Read once and kept, since both front pages need the region.
    const FrentePlanilla frente = leerFrente(*this);
    const QStringList escuela = formulasEscuela(*this, frente.region);
    // Needs no work table, so it is printed ahead of the builds and is already out if one of them
    // fails.
    imprimir("rpt_planilla1_anverso.rpt",
             escuela + QStringList{"F_DIRECTOR = '" + frente.director + "'",
                                   "F_HORAS_SEDE = " + QString::number(frente.horasSede),
                                   "F_DIRECTOR_SUPL = '" + frente.suplente + "'",
                                   "F_MAT_SEDE = " + QString::number(frente.matriculaSede),
                                   "F_MAT_OTRAS = " + QString::number(frente.matriculaOtras),
                                   "F_HORAS_OTRAS = " + QString::number(frente.horasOtras),
                                   "F_CANT_ALUM = " + QString::number(frente.alumnos)});

    // A failed build stops the printing there; the back reads the workplaces numbered first.
    construir({"RPT_EXTENS_SERV2", "RPT_EXTENS_SERV1", "RPT_EXTENS_SERV"}, [&] { lugaresTrabajo(*this); });
    imprimir("rpt_planilla1_anverso_lug_trab.rpt", escuela);
    // A build of its own, after the workplaces: reversoPlanilla joins RPT_EXTENS_SERV1, which must
    // by then exist with its numbers. If this fails, the two front pages have already been
    // printed.
    construir({"CANT_ALUMNOS_SECCION", "RPT_PLANILLA1_REVERSO"}, [&] { reversoPlanilla(*this); });
    imprimir("rpt_planilla1_reverso.rpt", {cef(*this)});
}

// Builds tables and prints nothing. It calls reconstruirTablas directly and not through construir,
// so a database failure reaches the caller as the original DbError with its number.
void EstablecimientoFC::CrearTabla_SintesisDeSeccion()
{
    gral().CrearTabla_SintesisDeSeccion();
    const QString clave = Clave();
    const short anio = retornarAnioLectivo();
    reconstruirTablas({"CANT_ALUMNOS_SECCION", "rpt_secciones_fisica"}, [&] {
        // Comes first because the next query joins its table. In that query DISTINCT folds the
        // timetable rows: a group on three days with the same cycle and counts would otherwise
        // give three rows per teacher. The IS NULL test on COD_SIT_REV keeps groups without
        // teachers, which the comparison with 4 alone would drop, null being neither equal nor
        // different.
        rehacerCantidadAlumnos(clave, anio);
        // One row per live group and teacher who is not a substitute (or none).
        rehacerTabla(
            "rpt_secciones_fisica",
            QString("SELECT DISTINCT CICLOS_FISICA.DESCRIPCION AS CICLO, COD_NIVEL_APRENDIZAJE.DESCRIP AS nivel, "
                    "S.ID_SECCION AS ID_SECCION, ") +
                kNombreDocente +
                " AS TITULAR, '' AS SUPLENTE, COD_LUGAR_CLASE.DESC_LUGAR AS LUGAR_TRABAJO, "
                "S.ARTIC_EXTEN AS EXTENSION, coalesce(C.VARONES, 0) AS VARONES, coalesce(C.MUJERES, 0) AS mujeres, "
                "H.CANTVARONES AS CANTVARONES, H.CANTMUJERES AS CANTMUJERES, H.CANTTOTAL AS CANTTOTAL, "
                "COD_TURNOS.DESCRIP AS TURNO, ABREV_MODAL_CEF.ABREVIATURA AS OFERTA, "
                "COD_TERMINALIDAD.NOM_TERMNALIDAD AS TERMINALIDAD, S.OTRA_TERM AS OTRA_OFERTA, "
                "S.DESCTIPSEC AS OTRA_TERMINALIDAD, ANIOS_ESTUDIO.ANIO_EST AS CATEGORIA, "
                "COD_SUBCATEGORIAS.DESCRIPCION AS SUBCATEGORIA "
                "FROM SECCIONES S INNER JOIN SECCION_HORARIO H ON H.ID_SECCION = S.ID_SECCION AND H.CLAVE = S.CLAVE "
                "AND H.ANIO_LECTIVO = S.ANIO_LECTIVO "
                "LEFT JOIN DOCENTE_A_CARGO D ON D.ID_SECCION = S.ID_SECCION AND D.CLAVE = S.CLAVE "
                "AND D.ANIO_LECTIVO = S.ANIO_LECTIVO "
                "LEFT JOIN PERSONAL P ON P.TIPO_DOC = D.TIPO_DOC AND P.NRO_DOC = D.NRO_DOC "
                "LEFT JOIN COD_LUGAR_CLASE ON COD_LUGAR_CLASE.COD_LUGAR = S.COD_LUGAR "
                "LEFT JOIN COD_NIVEL_APRENDIZAJE ON COD_NIVEL_APRENDIZAJE.CODIGO = S.CODDISC "
                "LEFT JOIN CANT_ALUMNOS_SECCION C ON C.ID_SECCION = S.ID_SECCION "
                + kDescripcionesGrupo +
                "WHERE S.CLAVE = ?1 AND S.ANIO_LECTIVO = ?2 AND S.FECHA_BAJA IS NULL AND S.ID_SECCION <> 0 "
                "AND (D.COD_SIT_REV IS NULL OR D.COD_SIT_REV <> 4) "
                "ORDER BY OFERTA, TERMINALIDAD, CATEGORIA, S.ID_SECCION",
            {clave, anio});
        // A group with two regular teachers has two rows, and both receive the same substitute,
        // the first by rowid. WHERE EXISTS leaves the empty text in groups without one.
        baseDatos().execute(
            QString("UPDATE rpt_secciones_fisica SET SUPLENTE = (SELECT ") + kNombreDocente +
                " FROM DOCENTE_A_CARGO D INNER JOIN PERSONAL P ON P.TIPO_DOC = D.TIPO_DOC AND P.NRO_DOC = D.NRO_DOC "
                "WHERE D.ID_SECCION = rpt_secciones_fisica.ID_SECCION AND D.CLAVE = ?1 AND D.ANIO_LECTIVO = ?2 "
                "AND D.COD_SIT_REV = 4 ORDER BY D.rowid LIMIT 1) "
                "WHERE EXISTS (SELECT * FROM DOCENTE_A_CARGO D WHERE D.ID_SECCION = rpt_secciones_fisica.ID_SECCION "
                "AND D.CLAVE = ?1 AND D.ANIO_LECTIVO = ?2 AND D.COD_SIT_REV = 4)",
            {clave, anio});
    });
}

// Unlike the synthesis of the working year, dropped groups stay in, because their students are
// reported in the BM, BF and BT columns.
void EstablecimientoFC::CrearTabla_SintesisDeSeccionH()
{
    const QString clave = Clave();
    // The year chosen for the historical views, not the working year the other listings use.
    const short anio = retornarAnioHistorico();
    // The general builder makes the counts by sex of those who stayed and of those who left.
    crearTablasSintesis(clave, anio, gral().ConsultaSintesisDeSeccionH(), true);
    // A count of place 4 (another educational service) is the timetable's declared one: of those
    // present while the group is live, of those who left once it was dropped. Each group gives
    // one row, with its first timetable row and its first teacher.
    const QString presentes = "CASE WHEN S.COD_LUGAR = 4 THEN CASE WHEN S.FECHA_BAJA IS NULL "
                              "THEN coalesce(H.%1, 0) ELSE 0 END ELSE coalesce(C.%2, 0) END AS %2";
    // The mirror of presentes: the declared number moves from one set to the other when the group
    // is dropped. With 12 declared boys in place 4, a live group gives M 12 and BM 0, a dropped
    // one M 0 and BM 12. Groups of other places take both from the inscription counts.
    const QString bajas = "CASE WHEN S.COD_LUGAR = 4 THEN CASE WHEN S.FECHA_BAJA IS NULL "
                          "THEN 0 ELSE coalesce(H.%1, 0) END ELSE coalesce(C.%2, 0) END AS %2";
    // In each pair the first text is the timetable column and the second serves both as column of
    // CombinacionSeccionSexo and as alias in the result. The two-argument arg replaces both marks
    // in one pass, each occurrence of %2 included.
    const QStringList cuentas{presentes.arg("CANTVARONES", "M"), presentes.arg("CANTMUJERES", "F"),
                              presentes.arg("CANTTOTAL", "T"),   bajas.arg("CANTVARONES", "BM"),
                              bajas.arg("CANTMUJERES", "BF"),    bajas.arg("CANTTOTAL", "BT")};
    reconstruirTablas({"Rpt_Secciones"}, [&] {
        // Joining the timetable and the teachers through MIN(rowid) picks at most one row of each,
        // so a group with three days and two teachers gives one row and not six. The left joins
        // keep a group that has neither, with its declared counts read as 0.
        rehacerTabla(
            "Rpt_Secciones",
            "SELECT S.ID_SECCION AS ID_SECCION, S.ANIO_LECTIVO AS ANIO_LECTIVO, S.CLAVE AS CLAVE, "
            "ANIOS_ESTUDIO.ANIO_EST AS CATEGORIA, COD_SUBCATEGORIAS.DESCRIPCION AS SUBCATEGORIA, "
            "COD_NIVEL_APRENDIZAJE.DESCRIP AS NIVEL_APRENDIZAJE, COD_TURNOS.DESCRIP AS TURNO, "
            "COD_TERMINALIDAD.NOM_TERMNALIDAD AS ESPECIALIDAD, S.DESCTIPSEC AS OTRA_ESPECIALIDAD, "
            "S.OTRA_TERM AS OTRA_TERM, ABREV_MODAL_CEF.ABREVIATURA AS ABREV_OFERTA, "
            "COD_LUGAR_CLASE.DESC_LUGAR AS DESC_LUGAR, S.ARTIC_EXTEN AS ARTIC_EXTEN, S.FECHA_BAJA AS FECHA_BAJA, " +
                cuentas.join(", ") +
                ", CICLOS_FISICA.DESCRIPCION AS DESCRIPCION, P.APELLIDO AS APELLIDO, P.NOMBRE AS NOMBRE "
                "FROM SECCIONES S "
                "LEFT JOIN SECCION_HORARIO H ON H.rowid = (SELECT MIN(X.rowid) FROM SECCION_HORARIO X "
                "WHERE X.ID_SECCION = S.ID_SECCION AND X.CLAVE = S.CLAVE AND X.ANIO_LECTIVO = S.ANIO_LECTIVO) "
                "LEFT JOIN DOCENTE_A_CARGO D ON D.rowid = (SELECT MIN(Y.rowid) FROM DOCENTE_A_CARGO Y "
                "WHERE Y.ID_SECCION = S.ID_SECCION AND Y.CLAVE = S.CLAVE AND Y.ANIO_LECTIVO = S.ANIO_LECTIVO) "
                "LEFT JOIN PERSONAL P ON P.TIPO_DOC = D.TIPO_DOC AND P.NRO_DOC = D.NRO_DOC "
                "LEFT JOIN CombinacionSeccionSexo C ON C.ID_SECCION = S.ID_SECCION AND C.CLAVE = S.CLAVE "
                "AND C.ANIO_LECTIVO = S.ANIO_LECTIVO "
                "LEFT JOIN COD_LUGAR_CLASE ON COD_LUGAR_CLASE.COD_LUGAR = S.COD_LUGAR "
                "LEFT JOIN COD_NIVEL_APRENDIZAJE ON COD_NIVEL_APRENDIZAJE.CODIGO = S.CODDISC "
                + kDescripcionesGrupo +
                "WHERE S.CLAVE = ?1 AND S.ANIO_LECTIVO = ?2 "
                "ORDER BY ABREV_OFERTA, ESPECIALIDAD, CATEGORIA, S.ID_SECCION",
            {clave, anio});
    });
}
