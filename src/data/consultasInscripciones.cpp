/*
 * Builds the queries on permanent and temporary inscriptions, and runs some of them for counts,
 * existence checks, a combo and the data of a printed form. The functions that return a
 * ConsultaSql hand back text and positional values together and leave the running to the caller,
 * while the counting ones mostly pass theirs to contar. Optional conditions go through agregar,
 * which keeps marks and values in step, so any ordering is added after them. Inscriptions count as
 * open while FECHA_HASTA is null; FECHA_BAJA is a separate date, asked for in a few places. Some
 * queries take the school and year from the program's current state instead of from arguments.
 */
#include "data/consultasInscripciones.h"

#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/mod_Variables.h"
#include "platform/db/Sql.h"

#include <QComboBox>

namespace {

// The lists built on these columns sort by SEXO, APELLIDOS and NOMBRES without a table name, so
// those names must stay unique in the result.
const QString columnasAlumno =
    QStringLiteral("ALUMNO.SEXO, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC");

// The address and telephone columns go out under shorter names, and whoever reads the rows has to
// ask for CALLE or TELEFONO, not for the names in ALUMNO.
const QString columnasDomicilio = QStringLiteral(
    "ALUMNO.FECHA_NAC, ALUMNO.LUGAR_NAC, ALUMNO.NACIONALIDAD, ALUMNO.DOMI1_CALLE AS CALLE, "
    "ALUMNO.DOMI1_NRO AS NRO, ALUMNO.DOMI1_PISO AS PISO, ALUMNO.DOMI1_TORRE AS TORRE, "
    "ALUMNO.DOMI1_DPTO AS DPTO, ALUMNO.TELEFONO1 AS TELEFONO, ALUMNO.LOCALIDAD");

// Documents are stored in their stored form; typed ones are compared in the same form.
QString documento(const QString& texto)
{
    return db::storedText(texto);
}

// Text and value are added in one step so that the nth mark meets the nth value. The condition
// must hold a single mark, bring its own " AND" and be added before any ORDER BY.
void agregar(ConsultaSql& consulta, const QString& condicion, const QVariant& valor)
{
    consulta.sql += condicion;
    consulta.params.positional.append(valor);
}

// Expects a query whose single value is the count; a null result becomes 0.
int contar(const ConsultaSql& consulta)
{
    const QVariant cuenta = baseDatos().scalar(consulta.sql, consulta.params);
    return cuenta.isNull() ? 0 : cuenta.toInt();
}

// The offer conditions on INSCRIPCIONES_TRANSITORIAS; -1 leaves cycle, modality or
// terminality out.
void agregarCondicionesOferta(ConsultaSql& consulta, qint32 tipoEducacion, qint32 nivel, qint32 anioEstudio,
                              const QString& turno, qint32 modalidad, qint32 terminalidad, short ciclo)
{
    // These four are added whatever their value: -1 leaves nothing out here and is compared as a
    // number. With a modality of 3 and both cycle and terminality at -1, five conditions and five
    // values are added.
    agregar(consulta, " AND INSCRIPCIONES_TRANSITORIAS.CT_TIPO_ED = ?", tipoEducacion);
    agregar(consulta, " AND INSCRIPCIONES_TRANSITORIAS.CT_NIVEL = ?", nivel);
    agregar(consulta, " AND (INSCRIPCIONES_TRANSITORIAS.CT_ANO_ES = ?)", anioEstudio);
    agregar(consulta, " AND INSCRIPCIONES_TRANSITORIAS.CT_TURNO = ?", turno);
    if (ciclo != -1)
        agregar(consulta, " AND INSCRIPCIONES_TRANSITORIAS.CODCICLO = ?", ciclo);
    if (modalidad != -1)
        agregar(consulta, " AND INSCRIPCIONES_TRANSITORIAS.CT_MODAL = ?", modalidad);
    if (terminalidad != -1)
        agregar(consulta, " AND INSCRIPCIONES_TRANSITORIAS.COD_TERMINALIDAD = ?", terminalidad);
}

}  // namespace

// ---- Inscriptions

ConsultaSql sqlInscripcionActiva(qint32 idInscripcion)
{
    // A closed inscription gives no row even though its number exists.
    return {"SELECT INSCRIPCIONES.* FROM INSCRIPCIONES WHERE INSCRIPCIONES.FECHA_HASTA IS NULL "
            "AND INSCRIPCIONES.ID_INSCRIPCION = ?",
            {idInscripcion}};
}

ConsultaSql sqlAniosLectivosInscripciones(const QString& clave, bool soloAbiertas)
{
    // The extra condition has to enter before GROUP BY, which reduces the inscriptions to one row
    // per year. With soloAbiertas, a year whose inscriptions are all closed disappears from the
    // list.
    ConsultaSql consulta{"SELECT ANIO_LECTIVO FROM INSCRIPCIONES WHERE CLAVE = ?", {clave}};
    if (soloAbiertas)
        consulta.sql += " AND FECHA_HASTA IS NULL";
    consulta.sql += " GROUP BY ANIO_LECTIVO ORDER BY ANIO_LECTIVO";
    return consulta;
}

ConsultaSql sqlSaeInscripcion(qint32 idInscripcion)
{
    // The LEFT JOINs keep an inscription that has no SAE row, with CODIGO null, so an empty result
    // means the inscription or its student was not found. Two different SAE rows give two result
    // rows; DISTINCT folds identical ones. The student is matched by document type and number
    // together, as a number alone could belong to two types.
    return {"SELECT DISTINCT INSCRIPCIONES.ID_INSCRIPCION, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, SAE.CODIGO, "
            "SAE.DESCRIPCION, SAE.MODALIDAD "
            "FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
            "AND ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
            "LEFT JOIN ALUMNO_SAE ON INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION "
            "LEFT JOIN SAE ON SAE.CODIGO = ALUMNO_SAE.CODIGO "
            "WHERE INSCRIPCIONES.ID_INSCRIPCION = ?",
            {idInscripcion}};
}

ConsultaSql sqlAlumnosSeccion(qint32 idSeccion, short anioLectivo)
{
    // SEXO descends, so 'F' comes after a later letter such as 'M'. ESPANOL is not one of SQLite's
    // built-in collations: it has to be registered on the connection or the statement cannot be
    // prepared.
    return {"SELECT " + columnasAlumno + ", " + columnasDomicilio + ", INSCRIPCIONES.ID_INSCRIPCION "
            "FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
            "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
            "WHERE INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? "
            "AND INSCRIPCIONES.FECHA_HASTA IS NULL ORDER BY SEXO DESC, APELLIDOS COLLATE ESPANOL, NOMBRES COLLATE ESPANOL",
            {idSeccion, anioLectivo}};
}

ConsultaSql sqlInscriptosSeccion(qint32 idSeccion, const QString& clave, short anioLectivo, qint32 idInscripcion)
{
    // The values follow the marks, year, section and school, and not the order of the arguments.
    ConsultaSql consulta{
        "SELECT " + columnasAlumno + ", INSCRIPCIONES.FECHA_DESDE, INSCRIPCIONES.FECHA_HASTA, "
        "INSCRIPCIONES.HNOS_EN_ESC, INSCRIPCIONES.ID_INSCRIPCION, INSCRIPCIONES.INF_SALU_COMPL, "
        "INSCRIPCIONES.INF_SALU_ACTU "
        "FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
        "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
        "WHERE INSCRIPCIONES.FECHA_HASTA IS NULL AND INSCRIPCIONES.ANIO_LECTIVO = ? "
        "AND INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.CLAVE = ?",
        {anioLectivo, idSeccion, clave}};
    // -1 asks for the whole section. It has to be settled before the ORDER BY is added, since a
    // condition after it would not be valid SQL.
    if (idInscripcion != -1)
        agregar(consulta, " AND INSCRIPCIONES.ID_INSCRIPCION = ?", idInscripcion);
    consulta.sql += " ORDER BY SEXO DESC, APELLIDOS COLLATE ESPANOL, NOMBRES COLLATE ESPANOL";
    return consulta;
}

ConsultaSql sqlAlumnosSaeSeccion(qint32 idSeccion, qint32 idInscripcion)
{
    // School and year are read from the current state when the query is built, so a later change
    // of either does not affect a query already made. A student with two SAE rows comes out twice
    // and one with none comes out once with null codes: the rows are not a head count.
    ConsultaSql consulta{
        "SELECT INSCRIPCIONES.ID_INSCRIPCION, ALUMNO.SEXO, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, SAE.CODIGO, "
        "SAE.DESCRIPCION, SAE.MODALIDAD "
        "FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
        "AND ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
        "LEFT JOIN ALUMNO_SAE ON INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION "
        "LEFT JOIN SAE ON SAE.CODIGO = ALUMNO_SAE.CODIGO "
        "WHERE INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.FECHA_HASTA IS NULL "
        "AND INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.CLAVE = ?",
        {idSeccion, retornarAnioLectivo(), establecimientoConsultas().Clave()}};
    // Zero and negative numbers both ask for the whole section, unlike sqlInscriptosSeccion, where
    // just -1 does.
    if (idInscripcion > 0)
        agregar(consulta, " AND INSCRIPCIONES.ID_INSCRIPCION = ?", idInscripcion);
    consulta.sql += " ORDER BY ALUMNO.SEXO DESC, ALUMNO.APELLIDOS COLLATE ESPANOL, ALUMNO.NOMBRES COLLATE ESPANOL";
    return consulta;
}

ConsultaSql sqlAlumnoInscripcion(qint32 idInscripcion)
{
    // Has no condition on the closing date, so the student of a closed inscription is found too.
    return {"SELECT ALUMNO.* FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
            "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC WHERE INSCRIPCIONES.ID_INSCRIPCION = ?",
            {idInscripcion}};
}

ConsultaSql sqlInscripcionesAlumno(const QString& clave, const QString& tipoDoc, const QString& nroDoc,
                                   short anioLectivo, bool abiertas)
{
    // `abiertas` chooses one group or the other, and getting both takes two queries. IS NULL and
    // IS NOT NULL are syntax and cannot be bound, so one of two fixed texts is joined in.
    return {"SELECT INSCRIPCIONES.ID_INSCRIPCION, INSCRIPCIONES.FECHA_DESDE, INSCRIPCIONES.TIPO_DOC, "
            "INSCRIPCIONES.NRO_DOC, INSCRIPCIONES.FECHA_HASTA, SECCIONES.* "
            "FROM INSCRIPCIONES INNER JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
            "AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO "
            "WHERE INSCRIPCIONES.TIPO_DOC = ? AND INSCRIPCIONES.NRO_DOC = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? "
            "AND INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.FECHA_HASTA " +
                QString(abiertas ? "IS NULL" : "IS NOT NULL"),
            {documento(tipoDoc), documento(nroDoc), anioLectivo, clave}};
}

ConsultaSql sqlNivelesInscripcionAlumno(const QString& tipoDoc, const QString& nroDoc, short /*anioLectivo*/,
                                        const QString& clave)
{
    // The year is accepted but not used: open inscriptions of any year count, as long as their
    // section has not been withdrawn. Grouping gives each level once, even with several
    // inscriptions in it.
    return {"SELECT S.CT_NIVEL FROM INSCRIPCIONES AS I INNER JOIN SECCIONES AS S ON I.ID_SECCION = S.ID_SECCION "
            "AND S.CLAVE = I.CLAVE AND S.ANIO_LECTIVO = I.ANIO_LECTIVO "
            "WHERE I.TIPO_DOC = ? AND I.NRO_DOC = ? AND I.CLAVE = ? AND I.FECHA_HASTA IS NULL "
            "AND S.FECHA_BAJA IS NULL GROUP BY S.CT_NIVEL",
            {documento(tipoDoc), documento(nroDoc), clave}};
}

bool existeNivelCompatible(short nivel1, short nivel2)
{
    // The pair may be stored in either order: 3 and 5 match a row (3, 5) or a row (5, 3), which is
    // why the values are bound again reversed. AND binds tighter than OR, so no parentheses are
    // needed while nothing else is added to the condition. A level is compatible with itself just
    // when the table has a row for it.
    return existenRegistros("TS_NIVEL_COMPATIBLE", "WHERE NIVEL1 = ? AND NIVEL2 = ? OR NIVEL1 = ? AND NIVEL2 = ?",
                   {nivel1, nivel2, nivel2, nivel1});
}

bool existeInscripcionActiva(const QString& tipoDoc, const QString& nroDoc, short /*anioLectivo*/,
                             const QString& clave)
{
    // The year is not used, so an inscription left open from an earlier year also answers true.
    return existenRegistros("INSCRIPCIONES", "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? "
                   "AND FECHA_HASTA IS NULL",
                   {documento(tipoDoc), documento(nroDoc), clave});
}

bool existeInscripcionBaja(const QString& tipoDoc, const QString& nroDoc, short anioLectivo, const QString& clave)
{
    // Looks at the withdrawal date, not at the closing date: an inscription with FECHA_HASTA set
    // and FECHA_BAJA null does not count.
    return existenRegistros("INSCRIPCIONES", "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? "
                   "AND ANIO_LECTIVO = ? AND FECHA_BAJA IS NOT NULL",
                   {documento(tipoDoc), documento(nroDoc), clave, anioLectivo});
}

bool existeAlumnoEnSeccion(const QString& tipoDoc, const QString& nroDoc, short anioLectivo, const QString& clave,
                           qint32 idSeccion)
{
    // The section is bound third, ahead of the year and the school, although it is the last
    // argument.
    return existenRegistros("INSCRIPCIONES", "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND ID_SECCION = ? "
                   "AND ANIO_LECTIVO = ? AND CLAVE = ? AND FECHA_HASTA IS NULL",
                   {documento(tipoDoc), documento(nroDoc), idSeccion, anioLectivo, clave});
}

// The two branches differ in more than the table: permanent inscriptions must be open, while
// temporary ones are taken closed as well. Both have the same three marks in the same order, so
// they share one list of values.
short retornarAnioInscripcionAlumno(const QString& tipoDoc, const QString& nroDoc, const QString& clave,
                                    bool transitoria)
{
    // "The first row" is the first one recorded.
    const QString sql = transitoria
        ? "SELECT ANIO_LECTIVO FROM INSCRIPCIONES_TRANSITORIAS WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? "
          "ORDER BY rowid LIMIT 1"
        : "SELECT ANIO_LECTIVO FROM INSCRIPCIONES WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? "
          "AND FECHA_HASTA IS NULL ORDER BY rowid LIMIT 1";
    const QVariant anio = baseDatos().scalar(sql, {documento(tipoDoc), documento(nroDoc), clave});
    // 0 stands for no inscription found, so a caller has to test for it before using the result as
    // a year.
    return anio.isNull() ? 0 : short(anio.toInt());
}

// ---- Head counts

int contarInscriptosSeccion(qint32 idSeccion, short anioLectivo)
{
    // COUNT over a column skips nulls, so a row without a document number is not counted.
    return contar({"SELECT COUNT(NRO_DOC) AS cuenta FROM INSCRIPCIONES WHERE ID_SECCION = ? AND ANIO_LECTIVO = ? "
                   "AND FECHA_HASTA IS NULL",
                   {idSeccion, anioLectivo}});
}

int contarMujeresSeccion(qint32 idSeccion, short anioLectivo)
{
    // The inner join leaves out an inscription without its student row, which
    // contarInscriptosSeccion does count. Total less women therefore includes such rows along with
    // the men.
    return contar({"SELECT COUNT(INSCRIPCIONES.NRO_DOC) AS cuenta FROM INSCRIPCIONES INNER JOIN ALUMNO "
                   "ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC "
                   "WHERE INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? "
                   "AND INSCRIPCIONES.FECHA_HASTA IS NULL AND ALUMNO.SEXO = 'F'",
                   {idSeccion, anioLectivo}});
}

int contarInscriptosEstablecimiento(const QString& clave, short anioLectivo)
{
    // Section 0 and withdrawn sections are left out, so this can be lower than the number of open
    // inscriptions of the school and year.
    return contar({"SELECT COUNT(INS.NRO_DOC) AS cuenta FROM INSCRIPCIONES INS INNER JOIN SECCIONES SEC "
                   "ON INS.CLAVE = SEC.CLAVE AND INS.ANIO_LECTIVO = SEC.ANIO_LECTIVO AND INS.ID_SECCION = SEC.ID_SECCION "
                   "WHERE INS.CLAVE = ? AND INS.ANIO_LECTIVO = ? AND INS.FECHA_HASTA IS NULL AND INS.ID_SECCION <> 0 "
                   "AND SEC.FECHA_BAJA IS NULL",
                   {clave, anioLectivo}});
}

// The test for 'F' sits in the join and not in WHERE, where it would drop the other students and
// make both counts equal: a girl, a boy and an inscription without student give total 3 and
// mujeres 1. CROSS JOIN makes SQLite read SECCIONES first. INDEXED BY makes the statement fail if
// the named index is missing or cannot serve it, so a change to these conditions has to be checked
// against both indexes.
ConsultaSql sqlInscriptosPorSexoEstablecimiento(const QString& clave, short anioLectivo)
{
    // One pass for both, from two indexes alone (see idxInscripcionesAbiertasDocumentos): the
    // live sections' open inscriptions, each probed among the girls; an inscription without its
    // student row counts in the total only. The section's key names each inscription once.
    return {"SELECT COUNT(INS.NRO_DOC) AS total, COUNT(ALUMNO.NRO_DOC) AS mujeres "
            "FROM SECCIONES SEC CROSS JOIN INSCRIPCIONES INS INDEXED BY idxInscripcionesAbiertasDocumentos "
            "ON INS.CLAVE = SEC.CLAVE AND INS.ANIO_LECTIVO = SEC.ANIO_LECTIVO AND INS.ID_SECCION = SEC.ID_SECCION "
            "LEFT JOIN ALUMNO INDEXED BY idxAlumnoMujeres "
            "ON INS.NRO_DOC = ALUMNO.NRO_DOC AND INS.TIPO_DOC = ALUMNO.TIPO_DOC AND ALUMNO.SEXO IS 'F' "
            "WHERE SEC.CLAVE = ? AND SEC.ANIO_LECTIVO = ? AND SEC.ID_SECCION <> 0 AND SEC.FECHA_BAJA IS NULL "
            "AND INS.FECHA_HASTA IS NULL AND INS.ID_SECCION IS NOT 0",
            {clave, anioLectivo}};
}

InscriptosEstablecimiento contarInscriptosPorSexoEstablecimiento(const QString& clave, short anioLectivo)
{
    // The list of sections asks again at every return to it, and a large school's count reads
    // every inscription of the year: while nothing was written, the last count stands.
    struct Cuenta {
        // 0 marks an entry never filled, and the test below also refuses it when the database
        // itself answers 0.
        quint64 version = 0;
        QString clave;
        short anio = 0;
        InscriptosEstablecimiento inscriptos;
    };
    // Holds a single entry for the whole run of the program: asking for another school or year
    // replaces it, so alternating between two schools counts each time.
    static Cuenta ultima;
    db::Database& base = baseDatos();
    // Taken before the counting. Should something be written in between, the entry keeps the older
    // version and the next call counts again.
    const quint64 version = base.contentVersion();
    if (version != 0 && ultima.version == version && ultima.anio == anioLectivo && ultima.clave == clave)
        return ultima.inscriptos;
    const ConsultaSql consulta = sqlInscriptosPorSexoEstablecimiento(clave, anioLectivo);
    // An aggregate without GROUP BY returns one row even when nothing matches, so the values are
    // read without testing for the end.
    db::Recordset r = base.openRecordset(consulta.sql, consulta.params);
    ultima = {version, clave, anioLectivo, {r.value("total").toInt(), r.value("mujeres").toInt()}};
    return ultima.inscriptos;
}

void cargarComboMatricula(QComboBox* combo)
{
    // Years with closed inscriptions are wanted too, hence false. The query is opened before the
    // combo is cleared, so an exception from it leaves the old items in place. Years 2022 and 2023
    // give Inicial 2022, Final 2022, Inicial 2023 and Final 2023.
    const ConsultaSql consulta = sqlAniosLectivosInscripciones(establecimientoConsultas().Clave(), false);
    db::Recordset anios = baseDatos().openRecordset(consulta.sql, consulta.params);
    combo->clear();
    for (; !anios.eof(); anios.moveNext()) {
        const QString anio = db::toText(anios.value("ANIO_LECTIVO"));
        // The export reads the first letter and the last four characters of the item.
        combo->addItem("Inicial " + anio);
        combo->addItem("Final " + anio);
    }
}

FichaInscripcion prepararFichaInscripcion(qint32 idInscripcion, short anioHistorico)
{
    db::Recordset inscripcion =
        baseDatos().openRecordset("SELECT INSCRIPCIONES.* FROM INSCRIPCIONES WHERE INSCRIPCIONES.ID_INSCRIPCION = ?",
                                  {idInscripcion});
    // Stops here, before the report table is touched, when the inscription does not exist. A
    // closed one is accepted, as the query does not ask for its dates.
    if (inscripcion.eof())
        throw db::DbError(db::err::NoCurrentRecord, "No hay un registro actual.");
    // These come from the row itself and so are already in stored form; they are bound below
    // without passing through documento.
    const QString tipoDoc = db::toText(inscripcion.value("TIPO_DOC"));
    const QString nroDoc = db::toText(inscripcion.value("NRO_DOC"));
    const qint32 idSeccion = inscripcion.value("ID_SECCION").toInt();

    // Data 1 to 7 of the student's other data; -1 where the student has no answer.
    QStringList valores;
    for (int dato = 1; dato <= 7; ++dato) {
        // One query for each datum, so that a missing answer still takes its place in the list:
        // datum 1 goes to position 0 and datum 7 to position 6.
        const QVariant valor = baseDatos().scalar(
            "SELECT VALOR FROM OTROS_DATOS_ALUM WHERE TIPO_DOC = ? AND NRO_DOC = ? AND DATO = ?",
            {tipoDoc, nroDoc, dato});
        valores.append(db::isEmpty(valor) ? QStringLiteral("-1") : db::toText(valor));
    }

    {
        // The DELETE has no condition, so the table holds the tutors of the last form prepared,
        // and preparing another replaces them. The commit comes after both steps, so an exception
        // in either skips it. The braces end the transaction before the reads that follow.
        db::Transaction t(baseDatos());
        baseDatos().execute("DELETE FROM RptTUTORES");
        baseDatos().runQueryDef("Rpt_TUTORES", {{"pTipoDoc", tipoDoc}, {"pNroDoc", nroDoc}});
        t.commit();
    }

    EstablecimientoConsultas& establecimiento = establecimientoConsultas();
    const short estado = short(retornarUltimoEstado(idInscripcion).toInt());
    FichaInscripcion ficha;
    ficha.plantilla = "inscrip.rpt";
    // Each entry is a formula name, an equals sign and its value: the inscription number goes bare
    // and the texts go in single quotes. The year shown, and the one used for the section's text,
    // is the argument and not the ANIO_LECTIVO of the row.
    ficha.formulas << "FIDInscripcion=" + QString::number(idInscripcion)
                   << "FSeccion='" + establecimiento.textoSeccion(idSeccion, anioHistorico) + "'"
                   << "FAnioLectivo='" + QString::number(anioHistorico) + "'"
                   << "FEstadoValor='" + retornarDescripcionEstado(estado) + "'";
    // The order is that of data 1 to 7, because the loop pairs names and answers by position. If
    // datum 4 has no answer, the result is FTrabajaValor='-1'. A new datum needs a name here and
    // both loops extended.
    static const char* const nombres[] = {"FCantLibrosValor",      "FCantHabitantesValor", "FCantHabitacionesValor",
                                          "FTrabajaValor",         "FPrimarioCompletoValor", "FSalade5Valor",
                                          "FApoyoEscolarValor"};
    for (int i = 0; i < 7; ++i)
        ficha.formulas << QString::fromLatin1(nombres[i]) + "='" + valores[i] + "'";
    ficha.formulas << "FEducacion='" + establecimiento.Rama() + "'";
    return ficha;
}

// ---- Temporary inscriptions

bool existeInscripcionTransitoriaActiva(const QString& tipoDoc, const QString& nroDoc, short /*anioLectivo*/,
                                        const QString& clave)
{
    // As with permanent inscriptions, the year is not used: one left open from any year answers
    // true.
    return existenRegistros("INSCRIPCIONES_TRANSITORIAS", "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? "
                   "AND FECHA_HASTA IS NULL",
                   {documento(tipoDoc), documento(nroDoc), clave});
}

int contarInscripcionesTransitorias(const QString& clave, short anioLectivo)
{
    // Reads the temporary inscriptions alone, so those without a student row count here, while the
    // counts by offer join ALUMNO and leave them out.
    return contar({"SELECT COUNT(INSCRIPCIONES_TRANSITORIAS.NRO_DOC) AS cuenta FROM INSCRIPCIONES_TRANSITORIAS "
                   "WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND FECHA_HASTA IS NULL",
                   {clave, anioLectivo}});
}

int contarMujeresTransitorias(const QString& clave, short anioLectivo)
{
    return contar({"SELECT COUNT(INSCRIPCIONES_TRANSITORIAS.NRO_DOC) AS cuenta FROM INSCRIPCIONES_TRANSITORIAS "
                   "INNER JOIN ALUMNO ON INSCRIPCIONES_TRANSITORIAS.TIPO_DOC = ALUMNO.TIPO_DOC "
                   "AND INSCRIPCIONES_TRANSITORIAS.NRO_DOC = ALUMNO.NRO_DOC "
                   "WHERE INSCRIPCIONES_TRANSITORIAS.CLAVE = ? AND INSCRIPCIONES_TRANSITORIAS.ANIO_LECTIVO = ? "
                   "AND INSCRIPCIONES_TRANSITORIAS.FECHA_HASTA IS NULL AND ALUMNO.SEXO = 'F'",
                   {clave, anioLectivo}});
}

namespace {

// Open temporary inscriptions of the school and year joined with their students.
ConsultaSql transitoriosOferta(const QString& seleccion, const QString& clave, short anioLectivo, bool soloMujeres)
{
    // The text ends inside the WHERE, ready for more conditions that begin with " AND".
    // `seleccion` is spliced in as it comes, so it has to be fixed SQL and hold no marks, which
    // would shift the year and the school.
    ConsultaSql consulta{"SELECT " + seleccion +
                             " FROM ALUMNO INNER JOIN INSCRIPCIONES_TRANSITORIAS "
                             "ON ALUMNO.TIPO_DOC = INSCRIPCIONES_TRANSITORIAS.TIPO_DOC "
                             "AND ALUMNO.NRO_DOC = INSCRIPCIONES_TRANSITORIAS.NRO_DOC "
                             "WHERE INSCRIPCIONES_TRANSITORIAS.ANIO_LECTIVO = ? "
                             "AND INSCRIPCIONES_TRANSITORIAS.CLAVE = ? "
                             "AND INSCRIPCIONES_TRANSITORIAS.FECHA_HASTA IS NULL",
                         {anioLectivo, clave}};
    // The value is written in the text and not bound, so the list of values is the same with or
    // without it.
    if (soloMujeres)
        consulta.sql += " AND ALUMNO.SEXO = 'F'";
    return consulta;
}

}  // namespace

ConsultaSql sqlAlumnosTransitoriosOferta(const QString& clave, short anioLectivo, qint32 tipoEducacion, qint32 nivel,
                                         qint32 anioEstudio, const QString& turno, qint32 modalidad,
                                         qint32 terminalidad, short ciclo)
{
    // The base query, the offer conditions and the ordering have to be joined in this order, since
    // the conditions still belong to the WHERE.
    ConsultaSql consulta = transitoriosOferta(
        columnasAlumno + ", " + columnasDomicilio +
            ", INSCRIPCIONES_TRANSITORIAS.FECHA_DESDE, ALUMNO.CANT_HNOS, INSCRIPCIONES_TRANSITORIAS.HNOS_EN_ESC",
        clave, anioLectivo, false);
    agregarCondicionesOferta(consulta, tipoEducacion, nivel, anioEstudio, turno, modalidad, terminalidad, ciclo);
    consulta.sql += " ORDER BY SEXO DESC, APELLIDOS COLLATE ESPANOL, NOMBRES COLLATE ESPANOL";
    return consulta;
}

int contarTransitoriosOferta(const QString& clave, short anioLectivo, qint32 tipoEducacion, qint32 nivel,
                             qint32 anioEstudio, const QString& turno, qint32 modalidad, qint32 terminalidad,
                             short ciclo)
{
    // Shares the base query and the conditions with sqlAlumnosTransitoriosOferta, so for equal
    // arguments over unchanged data it gives the number of rows of that list. A condition added to
    // one has to be added to the other.
    ConsultaSql consulta = transitoriosOferta("COUNT(INSCRIPCIONES_TRANSITORIAS.NRO_DOC) AS cuenta", clave,
                                              anioLectivo, false);
    agregarCondicionesOferta(consulta, tipoEducacion, nivel, anioEstudio, turno, modalidad, terminalidad, ciclo);
    return contar(consulta);
}

int contarMujeresTransitoriasOferta(const QString& clave, short anioLectivo, qint32 tipoEducacion, qint32 nivel,
                                    qint32 anioEstudio, const QString& turno, qint32 modalidad,
                                    qint32 terminalidad, short ciclo)
{
    // Differs from contarTransitoriosOferta in the last argument alone, so its result is a part of
    // that count.
    ConsultaSql consulta = transitoriosOferta("COUNT(INSCRIPCIONES_TRANSITORIAS.NRO_DOC) AS cuenta", clave,
                                              anioLectivo, true);
    agregarCondicionesOferta(consulta, tipoEducacion, nivel, anioEstudio, turno, modalidad, terminalidad, ciclo);
    return contar(consulta);
}

ConsultaSql sqlInscripcionTransitoriaAlumno(const QString& tipoDoc, const QString& nroDoc, short tipoEducacion,
                                            short nivel, const QString& turno, short anioEstudio, short ciclo,
                                            qint32 modalidad, qint32 terminalidad)
{
    // The year of study is bound before the shift, the reverse of the arguments. School and year
    // come from the current state, and with no condition on FECHA_HASTA a closed temporary
    // inscription is returned as well.
    ConsultaSql consulta{"SELECT * FROM INSCRIPCIONES_TRANSITORIAS WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? "
                         "AND ANIO_LECTIVO = ? AND CT_TIPO_ED = ? AND CT_NIVEL = ? AND CT_ANO_ES = ? AND CT_TURNO = ?",
                         {documento(tipoDoc), documento(nroDoc), establecimientoConsultas().Clave(),
                          retornarAnioLectivo(), tipoEducacion, nivel, anioEstudio, turno}};
    // -1 leaves the condition out, as in agregarCondicionesOferta, but the columns go without a
    // table name because a single table is read.
    if (ciclo != -1)
        agregar(consulta, " AND CODCICLO = ?", ciclo);
    if (modalidad != -1)
        agregar(consulta, " AND CT_MODAL = ?", modalidad);
    if (terminalidad != -1)
        agregar(consulta, " AND COD_TERMINALIDAD = ?", terminalidad);
    return consulta;
}

// The upper bound is the day after `hasta`, excluded, so that a time within the last day still
// counts: 1 to 31 March 2023 becomes from 2023-03-01 to before 2023-04-01. An invalid `hasta`
// leaves the range open and adds one value instead of two. The values go to the end of `params`,
// so the text has to be placed after the marks already bound there.
QString condicionDias(const QString& columna, const QDate& desde, const QDate& hasta, db::Params& params)
{
    params.positional << desde;
    if (!hasta.isValid())
        return columna + " >= ?";
    params.positional << hasta.addDays(1);
    return columna + " >= ? AND " + columna + " < ?";
}

QString condicionInscripcionesNuevas(const QString& clave, const QDate& desde, const QDate& hasta,
                                     db::Params& params)
{
    // The school is added before condicionDias adds the dates, because its mark comes first in the
    // text. Swapping the two steps would compare CLAVE with a date. Inscriptions are chosen here
    // by the absence of a withdrawal, whatever their FECHA_HASTA.
    params.positional << clave;
    return "INSCRIPCIONES.FECHA_BAJA IS NULL AND INSCRIPCIONES.CLAVE = ? AND " +
           condicionDias(QStringLiteral("INSCRIPCIONES.FECHA_DESDE"), desde, hasta, params);
}
