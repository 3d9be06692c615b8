/*
 * Turns the number of a check into the SQL that lists the rows it objects to, with the values to
 * bind. contextoAuditoria() gathers the school's key, type of education, levels and years;
 * sqlConsultaAuditoria() passes them to one builder, which assembles its query from Sql fragments.
 * An empty text means that there is nothing to run for this school. Building is not free of
 * effects: checks 1 and 71 create tables that their queries then read. The queries over the run's
 * tables need a live InscripcionesAuditadas, and check 54 needs EDADALUMNO filled beforehand.
 */
#include "audit/Mod_ConsultasAuditoria.h"

#include "audit/Mod_Auditoria.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "establishment/Establecimiento.h"
#include "platform/db/Recordset.h"

#include <QDate>
#include <algorithm>
#include <initializer_list>

namespace {

// Text and bound values built up together, in the order the "?" appear.
struct Sql {
    QString texto;
    QVariantList valores;

    // Returns the object itself so that calls can be chained; the pieces must be appended in the
    // order in which they stand in the final text.
    Sql& operator<<(const QString& t)
    {
        texto += t;
        return *this;
    }
    Sql& operator<<(const char* t) { return *this << QString::fromUtf8(t); }
    // The mark and its value are added in one step, which keeps them aligned: "I.CT_NIVEL = "
    // followed by valor(28) gives "I.CT_NIVEL = ?" and the list [28]. A "?" written by hand in a
    // text would shift the values after it.
    Sql& valor(const QVariant& v)
    {
        texto += '?';
        valores << v;
        return *this;
    }
    // The other fragment's values go after those already here, just as its text does, so a
    // fragment can be built apart and inserted later.
    Sql& agregar(const Sql& otro)
    {
        texto += otro.texto;
        valores += otro.valores;
        return *this;
    }
    ConsultaSql consulta() const { return {texto, db::Params(valores)}; }
};

// Clauses joined with OR, each between parentheses; empty when there is none.
Sql unirConO(const QList<Sql>& clausulas)
{
    // Two clauses A and B give "(A) OR (B)". There are no parentheses around the whole, so a
    // caller that combines it with AND has to add them, since AND binds tighter than OR.
    Sql sql;
    for (const Sql& c : clausulas) {
        if (!sql.texto.isEmpty())
            sql << " OR ";
        sql << "(";
        sql.agregar(c) << ")";
    }
    return sql;
}

bool esUno(int valor, std::initializer_list<int> lista)
{
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// A section is matched by its number, school and year together. The joins are inner, so an
// inscription without a section row or a student row drops out.
const char* const kJoinAlumno = " FROM ALUMNO A INNER JOIN INSCRIPCIONES I ON A.TIPO_DOC = I.TIPO_DOC"
                                " AND A.NRO_DOC = I.NRO_DOC INNER JOIN SECCIONES S ON I.ID_SECCION = S.ID_SECCION"
                                " AND I.CLAVE = S.CLAVE AND I.ANIO_LECTIVO = S.ANIO_LECTIVO";
// CROSS JOIN makes SQLite keep the written order: sections outside, their inscriptions looked up
// inside.
const char* const kCruceSeccion = " FROM SECCIONES S CROSS JOIN INSCRIPCIONES I ON I.ID_SECCION = S.ID_SECCION"
                                  " AND I.CLAVE = S.CLAVE AND I.ANIO_LECTIVO = S.ANIO_LECTIVO";
// The run's live inscriptions of students with both parts of their document, each with its
// student's and its section's columns (InscripcionesAuditadas), then the tables that filter them.
QString vigentesAuditadas()
{
    // The table also holds inscriptions that have ended or were withdrawn, so each query built on
    // this adds I.VIGENTE itself.
    return QStringLiteral(" FROM ") + kInscripcionesAuditadas + " I";
}
// The states of repetition of the whole file, few, each looking its inscription up among the run's
// (the condition on E lets the engine read idxEstadoRepitencia).
QString estadosAuditados()
{
    // The states are not filtered by school or year here; the join to the run's inscriptions does
    // that.
    return QStringLiteral(" FROM ESTADO_INSCRIPCION E CROSS JOIN ") + kInscripcionesAuditadas +
           " I ON E.ID_INSCRIPCION = I.ID_INSCRIPCION";
}
// It removes nothing that estadosRepitente() would keep, since its states 53, 59 and 60 are all in
// this list. A state added there has to be added here too, or its rows would vanish.
const char* const kEstadosRepeticion = "E.ID_ESTADO IN (53, 59, 60)";
// An inscription whose type, level and year of study have no row in SOBREEDAD drops out, so the
// age checks do not judge it.
const char* const kCruceEdad = " CROSS JOIN SOBREEDAD O ON I.CT_TIPO_ED = O.CT_TIPOED AND I.CT_NIVEL = O.CT_NIVEL"
                               " AND O.ANIO_EST = I.CT_ANO_ES";
// The same columns from the run's inscriptions.
const char* const kColumnasAuditadas =
    "SELECT I.TIPO_DOC AS TIPO_DOC, I.NRO_DOC AS NRO_DOC, I.APELLIDOS AS APELLIDOS, I.NOMBRES AS NOMBRES,"
    " I.CT_TURNO AS CT_TURNO, I.CT_ANO_ES AS CT_ANO_ES, I.CT_SECCION AS CT_SECCION, I.CT_NIVEL AS CT_NIVEL,"
    " I.CT_MODAL AS CT_MODAL, I.COD_TERMINALIDAD AS COD_TERMINALIDAD";
// The columns of a student row that the student checks store.
const char* const kColumnasAlumno =
    "SELECT A.TIPO_DOC AS TIPO_DOC, A.NRO_DOC AS NRO_DOC, A.APELLIDOS AS APELLIDOS, A.NOMBRES AS NOMBRES,"
    " S.CT_TURNO AS CT_TURNO, S.CT_ANO_ES AS CT_ANO_ES, S.CT_SECCION AS CT_SECCION, S.CT_NIVEL AS CT_NIVEL,"
    " S.CT_MODAL AS CT_MODAL, S.COD_TERMINALIDAD AS COD_TERMINALIDAD";

// Repeaters (state 59, or 53 in level 6 of adult education) or re-enrolled students (60).
Sql estadosRepitente(int estado)
{
    // Any value other than 60 gives the repeaters. Their condition keeps its own parentheses
    // because callers place it after an AND.
    Sql sql;
    if (estado == 60)
        return sql << "E.ID_ESTADO = 60";
    return sql << "(E.ID_ESTADO = 59 OR (E.ID_ESTADO = 53 AND I.CT_TIPO_ED = 3 AND I.CT_NIVEL = 6))";
}

Sql listadoEstados(int estado)
{
    // The rows are one per state, not per inscription: an inscription with two matching states
    // appears twice, in the order the states were stored.
    Sql sql;
    sql << kColumnasAuditadas << estadosAuditados() << " WHERE " << kEstadosRepeticion << " AND I.VIGENTE AND ";
    return sql.agregar(estadosRepitente(estado)) << " ORDER BY I.ID_INSCRIPCION, E.rowid";
}

// 1: multi-year sections with a single year or cycle.
Sql seccionesMultiples(const ContextoAuditoria& c)
{
    // Works in two steps: the distinct combinations of section, year and cycle go to a table, and
    // the query returned counts them per section.
    QList<Sql> clausulas;
    for (int nivel : c.niveles) {
        Sql clausula;
        const int t = c.tipoEducacion;
        if ((t == 1 && esUno(nivel, {35, 6})) || (t == 3 && nivel == 6) || (t == 4 && nivel == 36)) {
            clausula << "CT_TIPO_ED = ";
            clausula.valor(t) << " AND CT_NIVEL = ";
            clausula.valor(nivel);
        } else if (t == 2) {
            // This clause does not depend on the level, so a school of type 2 with three levels
            // repeats it three times, which does not change the rows selected.
            clausula << "CT_TIPO_ED = 2";
        } else {
            continue;
        }
        clausulas << clausula;
    }
    // Leaves before the table is touched when no level is subject to the check.
    if (clausulas.isEmpty())
        return {};
    Sql seleccion;
    seleccion << "SELECT DISTINCT CT_TIPO_ED, CT_NIVEL, CT_TIPO_SE, CT_TURNO, CT_SECCION, CT_MODAL, COD_TERMINALIDAD,"
                 " CT_ANO_ES, CODCICLO, COD_LUGAR, CODATEN, CODDISC FROM SECCIONES WHERE CLAVE = ";
    seleccion.valor(c.clave) << " AND ANIO_LECTIVO = ";
    seleccion.valor(c.anio) << " AND ID_SECCION <> 0 AND CT_TIPO_SE = 'M' AND FECHA_BAJA IS NULL AND (";
    seleccion.agregar(unirConO(clausulas)) << ")";
    // The table left by an earlier call is dropped, so the query cannot read another school's or
    // year's sections.
    if (existeTabla(QStringLiteral("validarSeccionesMultiples_1")))
        baseDatos().dropTable(QStringLiteral("validarSeccionesMultiples_1"));
    baseDatos().makeTable(QStringLiteral("validarSeccionesMultiples_1"), seleccion.texto, db::Params(seleccion.valores));
    Sql sql;
    // Count() skips nulls. A section stored with years 1 and 2, each with a cycle, counts 2 and 2
    // and is not listed; one with a single row counts at most 1 and is. Two years whose cycles are
    // null count 2 and 0, and the second condition lists the section.
    return sql << "SELECT CT_TIPO_ED, CT_NIVEL, CT_TIPO_SE, CT_TURNO, CT_SECCION AS CT_SECCION, CT_MODAL,"
                  " COD_TERMINALIDAD FROM validarSeccionesMultiples_1"
                  " GROUP BY CT_TIPO_ED, CT_NIVEL, CT_TIPO_SE, CT_TURNO, CT_SECCION, CT_MODAL, COD_TERMINALIDAD"
                  " HAVING Count(CT_ANO_ES) <= 1 OR Count(CODCICLO) <= 1"
                  " ORDER BY CT_TIPO_ED, CT_NIVEL, CT_TIPO_SE, CT_TURNO, CT_SECCION, CT_MODAL, COD_TERMINALIDAD";
}

// 47: born more than 90 calendar years ago or in a year to come.
Sql aniosNacimiento(const ContextoAuditoria& c)
{
    // The limits come from today's year, not the audited one, and both are admitted: in 2024,
    // birth years 1934 to 2024 pass and 1933 is listed. A null birth date makes the test null, so
    // it is not listed.
    Sql sql;
    sql << kColumnasAuditadas << vigentesAuditadas()
        << " WHERE I.VIGENTE AND CAST(substr(I.FECHA_NAC, 1, 4) AS INTEGER) NOT BETWEEN ";
    sql.valor(c.anioActual - 90) << " AND ";
    return sql.valor(c.anioActual) << " ORDER BY I.ID_INSCRIPCION";
}

// 48: age out of the range of the year of study (two below to four above its age).
Sql extraedad()
{
    // Both ends are admitted: for a year of study with EDAD_COD 6, ages 4 to 10 pass, and 3 or 11
    // is listed. Night-shift sections are left out, and a null shift or age also fails the
    // conditions and goes unlisted.
    Sql sql;
    return sql << kColumnasAuditadas << vigentesAuditadas() << kCruceEdad
               << " WHERE I.VIGENTE AND I.CT_TURNO <> 'N' AND I.EDAD NOT BETWEEN O.EDAD_COD - 2"
                  " AND O.EDAD_COD + 4 ORDER BY I.ID_INSCRIPCION";
}

// 49: repeaters not older than the age of their year of study.
Sql repitentesSinSobreedad()
{
    // With EDAD_COD 8, a repeater aged 8 is listed and one aged 9 is not. The query has no
    // aggregates: GROUP BY is there to merge equal rows, such as those of an inscription with both
    // state 53 and state 59. The order needs the ESPANOL collation registered on the connection.
    Sql sql;
    sql << "SELECT I.CT_NIVEL AS CT_NIVEL, I.CT_ANO_ES AS CT_ANO_ES, I.CT_TURNO AS CT_TURNO, I.CT_SECCION AS CT_SECCION,"
           " I.COD_TERMINALIDAD AS COD_TERMINALIDAD, I.CT_MODAL AS CT_MODAL, I.NRO_DOC AS NRO_DOC,"
           " I.TIPO_DOC AS TIPO_DOC, I.NOMBRES AS NOMBRES, I.APELLIDOS AS APELLIDOS, I.EDAD AS EDAD,"
           " O.EDAD_COD AS EDAD_COD"
        << estadosAuditados() << kCruceEdad << " WHERE " << kEstadosRepeticion
        << " AND I.VIGENTE AND I.EDAD - O.EDAD_COD <= 0 AND ";
    sql.agregar(estadosRepitente(59))
        << " GROUP BY I.CT_NIVEL, I.CT_ANO_ES, I.CT_TURNO, I.CT_SECCION, I.COD_TERMINALIDAD, I.CT_MODAL, I.NRO_DOC,"
           " I.TIPO_DOC, I.NOMBRES, I.APELLIDOS, I.EDAD, O.EDAD_COD"
           " ORDER BY I.APELLIDOS COLLATE ESPANOL, I.NOMBRES COLLATE ESPANOL";
    return sql;
}

// 54: ages out of the range of the level and cycle.
Sql edadesPorNivel(const ContextoAuditoria& c)
{
    struct Rango {
        int ciclo;  // 0: any
        int desde;
        int hasta;  // -1: only "less than desde"
    };
    // Gives the admitted ages of a level, both ends included, one entry per cycle where cycles
    // matter. A level without an entry returns an empty list and adds no clause. Ranges of
    // neighbouring cycles overlap, so one age can be right in two of them.
    auto rangos = [](int nivel) -> QList<Rango> {
        if (esUno(nivel, {35, 41}))
            return {{0, 3, 15}};
        if (esUno(nivel, {34, 64}))
            return {{0, 10, 16}};
        if (nivel == 36)
            return {{10, 4, 8}, {11, 5, 10}, {12, 7, 12}, {13, 9, 15}};
        if (nivel == 28)
            return {{1, 3, 7}, {2, 4, 10}, {3, 7, 13}, {4, 10, 16}, {5, 13, 20}, {6, 17, 32}, {7, 29, 62}, {8, 58, -1}};
        return {};
    };
    QList<Sql> clausulas;
    for (int nivel : c.niveles)
        for (const Rango& r : rangos(nivel)) {
            Sql clausula;
            clausula << "S.CT_NIVEL = ";
            clausula.valor(nivel);
            // Cycle 0 leaves the cycle out of the clause. Level 36 with cycle 10 asks for ages not
            // between 4 and 8, so a student aged 9 there is listed.
            if (r.ciclo) {
                clausula << " AND S.CODCICLO = ";
                clausula.valor(r.ciclo);
            }
            // Level 28 with cycle 8 has no upper age: a student of 57 is listed, one of 58 or more
            // is not.
            if (r.hasta < 0) {
                clausula << " AND D.EDAD < ";
                clausula.valor(r.desde);
            } else {
                clausula << " AND D.EDAD NOT BETWEEN ";
                clausula.valor(r.desde) << " AND ";
                clausula.valor(r.hasta);
            }
            clausulas << clausula;
        }
    if (clausulas.isEmpty())
        return {};
    // The ages come from EDADALUMNO through an inner join on the document, so a student without a
    // row there is not judged.
    Sql sql;
    sql << kColumnasAlumno
        << " FROM \"MAESTRO ESTABLECIMIENTOS\" M INNER JOIN INSCRIPCIONES I ON M.CLAVE = I.CLAVE"
           " INNER JOIN ALUMNO A ON A.TIPO_DOC = I.TIPO_DOC AND A.NRO_DOC = I.NRO_DOC"
           " INNER JOIN EDADALUMNO D ON D.TIPO_DOC = A.TIPO_DOC AND D.NRO_DOC = A.NRO_DOC"
           " INNER JOIN SECCIONES S ON I.ID_SECCION = S.ID_SECCION AND I.CLAVE = S.CLAVE"
           " AND I.ANIO_LECTIVO = S.ANIO_LECTIVO WHERE I.CLAVE = ";
    sql.valor(c.clave) << " AND I.FECHA_BAJA IS NULL AND I.ID_SECCION <> 0 AND S.FECHA_BAJA IS NULL"
                          " AND I.FECHA_HASTA IS NULL AND (";
    return sql.agregar(unirConO(clausulas)) << ") ORDER BY I.ID_INSCRIPCION";
}

// 31: document types the level admits. Types are compared upper-cased the Spanish way, so that
// "CÉDULA FEDERAL" is the admitted "Cédula Federal".
Sql tiposDocumento(const ContextoAuditoria& c)
{
    // The lists are built on the first call and then kept; the second is the first with LC and LE
    // added, so a type added to the first is admitted by both.
    static const QStringList listaA = {"DNI",
                                       "Doc. Extranjero",
                                       "Documento Extranjero",
                                       "Indocumentado",
                                       "Sin Documento",
                                       QStringLiteral("Cédula Identidad Arg"),
                                       QStringLiteral("Cédula Identidad Argentina"),
                                       "Pasaporte Extranjero",
                                       QStringLiteral("Cédula Federal")};
    static const QStringList listaB = QStringList{"LC", "LE"} + listaA;
    const int t = c.tipoEducacion;
    QList<Sql> clausulas;
    // Education type 4 needs just one clause for all its levels other than 38. With levels 38, 36
    // and 45, the first gets its own clause, 36 produces the shared one, and 45 finds the flag set
    // and is skipped.
    bool salvo38Hecho = false;
    for (int nivel : c.niveles) {
        const QStringList* tipos = nullptr;
        QString extra;
        bool salvo38 = false;  // the one clause of every level but 38, without the end conditions
        // The order of the branches matters: in type 2 the levels named come first and the last
        // branch takes the rest. A level that matches none leaves tipos null and is not checked.
        if (t == 1 && esUno(nivel, {1, 3, 6, 7, 17, 34, 44, 61, 63, 64, 67}))
            tipos = &listaA;
        else if (t == 1 && esUno(nivel, {0, 42, 43, 45, 46, 47, 48, 49}))
            tipos = &listaB;
        else if (t == 2 && esUno(nivel, {7, 51, 52}))
            tipos = &listaB, extra = QStringLiteral(" AND S.CT_MODAL = 4");
        else if (t == 2 && nivel == 20)
            tipos = &listaB, extra = QStringLiteral(" AND S.CT_MODAL = 3");
        else if (t == 2)
            tipos = &listaA, extra = QStringLiteral(" AND S.CT_MODAL NOT IN (3, 4)");
        else if (t == 3 && esUno(nivel, {3, 6, 7, 19, 21, 33}))
            tipos = &listaB;
        else if (t == 4 && nivel == 38)
            tipos = &listaB;
        else if (t == 4 && !salvo38Hecho)
            tipos = &listaA, salvo38 = salvo38Hecho = true;
        if (!tipos)
            continue;
        Sql clausula;
        // Both sides are upper-cased, the values by QString::toUpper(). SQLite's built-in upper()
        // changes ASCII letters only, so accented types match only if the connection supplies an
        // upper() that handles them too.
        clausula << "upper(I.TIPO_DOC) NOT IN (";
        // Each type gets its own mark and value, so the lists can grow without changing the text.
        for (qsizetype i = 0; i < tipos->size(); ++i) {
            if (i)
                clausula << ", ";
            clausula.valor(tipos->at(i).toUpper());
        }
        clausula << ") AND I.CLAVE = ";
        clausula.valor(c.clave);
        if (salvo38) {
            clausula << " AND S.CT_NIVEL <> 38";
        } else {
            clausula << " AND S.CT_NIVEL = ";
            clausula.valor(nivel);
        }
        clausula << " AND S.CT_TIPO_ED = ";
        clausula.valor(t) << " AND I.ANIO_LECTIVO = ";
        clausula.valor(c.anio) << " AND I.FECHA_BAJA IS NULL AND I.ID_SECCION <> 0";
        if (!salvo38)
            clausula << " AND I.FECHA_HASTA IS NULL AND S.FECHA_BAJA IS NULL";
        // The modality condition goes last in its own clause, so it limits that level alone and
        // not the others joined with OR.
        clausulas << (clausula << extra);
    }
    if (clausulas.isEmpty())
        return {};
    Sql sql;
    sql << "SELECT I.TIPO_DOC AS TIPO_DOC, I.NRO_DOC AS NRO_DOC, A.APELLIDOS AS APELLIDOS, A.NOMBRES AS NOMBRES,"
           " S.CT_TURNO AS CT_TURNO, S.CT_ANO_ES AS CT_ANO_ES, S.CT_SECCION AS CT_SECCION, S.CT_NIVEL AS CT_NIVEL,"
           " S.CT_MODAL AS CT_MODAL, S.COD_TERMINALIDAD AS COD_TERMINALIDAD"
        << kJoinAlumno << " WHERE ";
    return sql.agregar(unirConO(clausulas)) << " ORDER BY I.ID_INSCRIPCION";
}

// 57 and 52: students with more than three live inscriptions in the levels.
Sql muchasInscripciones(const Sql& niveles)
{
    // Four is the first count listed. The condition passed in must not be empty, because it is
    // placed between parentheses after AND.
    Sql sql;
    sql << "SELECT I.APELLIDOS AS APELLIDOS, I.NOMBRES AS NOMBRES, I.TIPO_DOC AS TIPO_DOC, I.NRO_DOC AS NRO_DOC"
        << vigentesAuditadas() << " WHERE I.VIGENTE AND (";
    return sql.agregar(niveles) << ") GROUP BY I.APELLIDOS, I.NOMBRES, I.TIPO_DOC, I.NRO_DOC HAVING Count(*) > 3"
                                   " ORDER BY I.APELLIDOS COLLATE ESPANOL, I.NOMBRES COLLATE ESPANOL, I.TIPO_DOC,"
                                   " I.NRO_DOC";
}

Sql inscripcionesCef()
{
    // The school's levels are not consulted: a school without such inscriptions simply gets no
    // rows.
    Sql niveles;
    return muchasInscripciones(niveles << "I.CT_NIVEL = 28 AND I.CT_TIPO_ED = 1");
}

Sql inscripcionesFormacion(const ContextoAuditoria& c)
{
    // The levels are counted together: two inscriptions in level 21 and two in level 38 make four,
    // and the student is listed.
    QList<Sql> clausulas;
    for (int nivel : c.niveles)
        if (esUno(nivel, {21, 38, 45})) {
            Sql clausula;
            clausula << "I.CT_NIVEL = ";
            clausulas << clausula.valor(nivel);
        }
    return clausulas.isEmpty() ? Sql{} : muchasInscripciones(unirConO(clausulas));
}

// 69: a secondary school with no inscription of the year in level 34.
Sql mediaSinOcc(const ContextoAuditoria& c)
{
    // The result is the school's own key in one row when the check fails, and no rows otherwise.
    // Inscriptions that ended or were withdrawn also count as existing, since no end date is
    // tested. The key and the year are bound again wherever they appear, as the marks are
    // positional.
    Sql sql;
    sql << "SELECT M.CLAVE AS CLAVE FROM \"MAESTRO ESTABLECIMIENTOS\" M WHERE M.ORGANIZA IN ('MT', 'MA') AND M.CLAVE = ";
    // The school's sections of level 34 first: a school has few, each with its inscriptions.
    sql.valor(c.clave) << " AND NOT EXISTS (SELECT 1" << kCruceSeccion << " WHERE S.CLAVE = ";
    sql.valor(c.clave) << " AND S.ANIO_LECTIVO = ";
    sql.valor(c.anio) << " AND S.CT_NIVEL = 34 AND I.CLAVE = ";
    sql.valor(c.clave) << " AND I.ANIO_LECTIVO = ";
    return sql.valor(c.anio) << ")";
}

// The sections of the school's year joined to rows grouped by section beforehand (alias C, with
// its ID_SECCION): one section lookup per section, not per inscription.
Sql seccionesAgrupadas(const ContextoAuditoria& c, const Sql& porSeccion)
{
    // The text stops inside the last join's condition, so a caller can go on with WHERE or with
    // another join. Being an inner join, it drops counts whose section does not exist in the
    // school's year.
    Sql sql;
    sql << " FROM (";
    sql.agregar(porSeccion) << ") AS C INNER JOIN SECCIONES S ON S.ID_SECCION = C.ID_SECCION AND S.CLAVE = ";
    sql.valor(c.clave) << " AND S.ANIO_LECTIVO = ";
    return sql.valor(c.anio);
}

// The live inscriptions of the school's year counted by section (kCuentaSeccionesAuditadas);
// soloVarones: those of boys among the run's inscriptions (InscripcionesAuditadas), and only
// sections with ten boys or more get a row: the share is judged on those alone.
Sql cuentaPorSeccion(bool soloVarones)
{
    // The two forms return the same columns, so seccionesAgrupadas() can take either. A section
    // with nine boys gets no row in the second form, and one with ten does.
    Sql cuenta;
    if (!soloVarones)
        return cuenta << "SELECT C.ID_SECCION AS ID_SECCION, C.cantidad_alumnos AS cantidad_alumnos FROM "
                      << kCuentaSeccionesAuditadas << " C";
    return cuenta << "SELECT I.ID_SECCION AS ID_SECCION, Count(*) AS cantidad_alumnos FROM " << kInscripcionesAuditadas
                  << " I WHERE I.ID_SECCION <> 0 AND I.FECHA_BAJA IS NULL AND I.FECHA_HASTA IS NULL"
                     " AND I.SEXO = 'M' GROUP BY I.ID_SECCION HAVING Count(*) > 9";
}

// 64: the levels and years of study of common education with inscriptions of the year.
Sql aniosPorNivel(const ContextoAuditoria& c)
{
    // Inscriptions are first reduced to one row per section, so the joins below run once per
    // section; the outer grouping then merges the sections that share level and year of study.
    Sql conInscripciones;
    conInscripciones << "SELECT I.CLAVE AS CLAVE, I.ID_SECCION AS ID_SECCION FROM INSCRIPCIONES I WHERE I.CLAVE = ";
    conInscripciones.valor(c.clave) << " AND I.ANIO_LECTIVO = ";
    conInscripciones.valor(c.anio) << " GROUP BY I.ID_SECCION";
    Sql sql;
    sql << "SELECT C.CLAVE AS CLAVE, S.CT_NIVEL AS CT_NIVEL, S.CT_ANO_ES AS CT_ANO_ES, N.DESCRIP AS DESC_NIVEL";
    return sql.agregar(seccionesAgrupadas(c, conInscripciones))
           << " INNER JOIN COD_NIVEL N ON S.CT_NIVEL = N.CODIGO WHERE S.CT_TIPO_ED = 1"
              " GROUP BY C.CLAVE, S.CT_NIVEL, S.CT_ANO_ES, N.DESCRIP ORDER BY S.CT_NIVEL, S.CT_ANO_ES";
}

// Serves both as column list and as sort order of the two count tables, which keeps their columns
// the same.
const char* const kGrupoSeccion = "S.CLAVE, S.CT_TIPO_ED, S.CT_NIVEL, S.CT_ANO_ES, S.CT_TURNO, S.CT_SECCION,"
                                  " S.CT_TIPO_SE, S.COD_TERMINALIDAD, S.CT_MODAL, S.ANIO_LECTIVO, S.ID_SECCION";

// The values are bound while the table is being made, so a query that reads the table afterwards
// needs none of them.
void rehacerTabla(const QString& tabla, const Sql& seleccion)
{
    if (existeTabla(tabla))
        baseDatos().dropTable(tabla);
    baseDatos().makeTable(tabla, seleccion.texto, db::Params(seleccion.valores));
}

// 71: sections whose share of boys is out of 20% to 80%; a section with fewer than ten boys has
// no row of boys, no share, and is never reported.
Sql proporcionVarones(const ContextoAuditoria& c)
{
    // Both tables must exist before the query returned is run. Withdrawn sections are filtered out
    // of the table of all students only; that is enough, because the query starts from it and
    // merely looks the boys up.
    for (const bool soloVarones : {false, true}) {
        Sql cantidades;
        cantidades << "SELECT " << kGrupoSeccion << ", C.cantidad_alumnos AS cantidad_alumnos";
        cantidades.agregar(seccionesAgrupadas(c, cuentaPorSeccion(soloVarones)));
        if (!soloVarones)
            cantidades << " WHERE S.FECHA_BAJA IS NULL";
        rehacerTabla(soloVarones ? QStringLiteral("cantidadVaronesSeccion") : QStringLiteral("cantidadAlumnosSeccion"),
                     cantidades << " ORDER BY " << kGrupoSeccion);
    }
    Sql sql;
    // Multiplying by 100.0 makes the division a real one. With 12 boys of 14 the share is about
    // 85.7 and the section is listed; 10 of 50 gives exactly 20 and is not. Where the boys' row is
    // missing the share is null, NOT BETWEEN is null too, and the row is dropped.
    return sql << "SELECT varones.cantidad_alumnos AS varones, alumnos.cantidad_alumnos AS alumnos,"
                  " varones.cantidad_alumnos * 100.0 / alumnos.cantidad_alumnos AS porcentaje,"
                  " alumnos.CLAVE, alumnos.CT_TIPO_ED, alumnos.CT_NIVEL AS CT_NIVEL, alumnos.CT_ANO_ES AS CT_ANO_ES,"
                  " alumnos.CT_TURNO AS CT_TURNO, alumnos.CT_SECCION AS CT_SECCION, alumnos.CT_TIPO_SE,"
                  " alumnos.COD_TERMINALIDAD AS COD_TERMINALIDAD, alumnos.CT_MODAL AS CT_MODAL, alumnos.ANIO_LECTIVO"
                  " FROM cantidadAlumnosSeccion AS alumnos LEFT JOIN cantidadVaronesSeccion AS varones"
                  " ON alumnos.ID_SECCION = varones.ID_SECCION AND alumnos.CLAVE = varones.CLAVE"
                  " AND alumnos.ANIO_LECTIVO = varones.ANIO_LECTIVO"
                  " WHERE alumnos.CT_NIVEL NOT IN (21, 28)"
                  " AND varones.cantidad_alumnos * 100.0 / alumnos.cantidad_alumnos NOT BETWEEN 20 AND 80"
                  " ORDER BY alumnos.ID_SECCION";
}

// 58: night-shift sections of common education.
Sql turnoNoche(const ContextoAuditoria& c)
{
    QList<Sql> clausulas;
    // A school of another type of education adds no clause, so the function returns the empty
    // query below.
    if (c.tipoEducacion == 1)
        for (int nivel : c.niveles)
            if (esUno(nivel, {7, 3})) {
                Sql clausula;
                clausula << "CT_NIVEL = ";
                clausulas << clausula.valor(nivel);
            }
    if (clausulas.isEmpty())
        return {};
    Sql sql;
    sql << "SELECT * FROM SECCIONES WHERE ANIO_LECTIVO = ";
    sql.valor(c.anio) << " AND CT_TIPO_ED = 1 AND CT_TURNO = 'N' AND CLAVE = ";
    sql.valor(c.clave) << " AND ID_SECCION <> 0 AND FECHA_BAJA IS NULL AND (";
    return sql.agregar(unirConO(clausulas)) << ") ORDER BY ID_SECCION";
}

// The enrolment range checks: sections whose live inscriptions are out of [minimo, maximo].
struct RangoMatricula {
    qint32 id;
    int tipoEducacion;
    QList<int> niveles;
    bool variosNiveles;         // one clause per level; else the last level that matches
    // Both this and the list of years are pasted into IN (...) as they stand, so the section types
    // carry their own SQL quotes.
    const char* tiposSeccion;   // "" any
    const char* anios;          // "" any
    bool porAnio;               // grouped by year of study
    int minimo;
    int maximo;
};

// A row is chosen by check and type of education together, which is why 43 appears twice. The pair
// has to stay unique: the search goes through the whole table, so a second match would replace the
// limits while adding its levels to those already found.
const RangoMatricula kRangos[] = {
    {29, 3, {6}, false, "'I'", "0, 1, 2, 3", true, 5, 39},
    {59, 3, {6}, false, "'M'", "", false, 5, 39},
    {41, 1, {6}, false, "'M', 'MR'", "1, 2, 3, 4, 5, 6, 7, 8, 9", false, 5, 39},
    {33, 1, {6}, false, "'I', 'IR'", "1, 2, 3, 4, 5, 6, 7, 8, 9", true, 5, 45},
    {42, 1, {1}, false, "'I', 'M'", "", true, 5, 39},
    {43, 3, {3, 7, 33}, true, "", "", true, 9, 59},
    {43, 1, {42, 43, 46, 47, 48, 49}, true, "", "", true, 9, 59},
    {44, 1, {7, 3}, true, "", "", true, 6, 55},
};

Sql rangoMatricula(const ContextoAuditoria& c, qint32 id)
{
    const RangoMatricula* rango = nullptr;
    QList<int> niveles;
    // For check 43, type 3 and a school with levels 3, 6 and 7, the levels kept are 3 and 7, in
    // the school's order.
    for (const RangoMatricula& r : kRangos)
        if (r.id == id && r.tipoEducacion == c.tipoEducacion) {
            rango = &r;
            for (int nivel : c.niveles)
                if (r.niveles.contains(nivel))
                    niveles << nivel;
        }
    // Either the check has no row for this type of education or the school has none of its levels.
    if (!rango || niveles.isEmpty())
        return {};
    // The rows with this flag off name a single level each, so this leaves one clause even if the
    // school's list repeats that level.
    if (!rango->variosNiveles)
        niveles = {niveles.last()};
    QList<Sql> clausulas;
    for (int nivel : niveles) {
        Sql clausula;
        clausula << "S.CT_NIVEL = ";
        clausulas << clausula.valor(nivel);
    }
    // The same text is used to select, group and sort, so the three cannot drift apart. Without
    // the year of study, the years of a section are added up: 3 students in year 1 and 4 in year 2
    // make 7, within 5 to 39, whereas grouped by year each would be below 5.
    const QString grupo = QStringLiteral("S.CT_TIPO_ED, S.CT_NIVEL, S.CT_TURNO, S.CT_TIPO_SE, ") +
                          (rango->porAnio ? "S.CT_ANO_ES, " : "") + "S.CT_SECCION, S.CT_MODAL, S.COD_TERMINALIDAD";
    Sql sql;
    sql << "SELECT " << grupo << ", Sum(C.cantidad_alumnos) AS cant_alumnos";
    // The counts are summed because several section rows can fall in one group. A section without
    // live inscriptions has no row among the counts, so it is not reported as being under the
    // minimum.
    sql.agregar(seccionesAgrupadas(c, cuentaPorSeccion(false))) << " WHERE S.FECHA_BAJA IS NULL AND S.CT_TIPO_ED = ";
    sql.valor(c.tipoEducacion) << " AND (";
    sql.agregar(unirConO(clausulas)) << ")";
    // An empty string starts with its terminating zero, which tests false, and the filter is left
    // out; the years below work the same way.
    if (*rango->tiposSeccion)
        sql << " AND S.CT_TIPO_SE IN (" << rango->tiposSeccion << ")";
    if (*rango->anios)
        sql << " AND S.CT_ANO_ES IN (" << rango->anios << ")";
    // Both limits are admitted: with 5 and 39, groups of 4 or 40 are listed.
    sql << " GROUP BY " << grupo << " HAVING Sum(C.cantidad_alumnos) NOT BETWEEN ";
    sql.valor(rango->minimo) << " AND ";
    return sql.valor(rango->maximo) << " ORDER BY " << grupo;
}

}  // namespace

// Everything the builders need to know about the school is read here once, so they do not query it
// again for each check.
ContextoAuditoria contextoAuditoria(Establecimiento& escuela, short anio)
{
    ContextoAuditoria c;
    c.clave = escuela.Clave();
    c.anio = anio;
    c.tipoEducacion = escuela.tipoEducacion().toInt();
    const ConsultaSql niveles = escuela.niveles();
    // The order of the school's query is kept; it sets the order of the clauses built from the
    // levels.
    for (db::Recordset r = baseDatos().openRecordset(niveles.sql, niveles.params); !r.eof(); r.moveNext())
        c.niveles << r.value(QStringLiteral("codigo")).toInt();
    // Today's year is kept apart from the audited one because check 47 measures births against the
    // present even when an earlier year is audited.
    c.anioActual = hoy().year();
    return c;
}

// Call it just before running the query, since for checks 1 and 71 the call itself rebuilds
// tables. The caller has to tell an empty text from a query: it comes back both for an unknown
// number and for a check that does not apply to the school.
ConsultaSql sqlConsultaAuditoria(qint32 idTitulo, const ContextoAuditoria& c)
{
    switch (idTitulo) {
    case 1:
        return seccionesMultiples(c).consulta();
    case 22:
        // The argument is a state of inscription, not a check: state 59 here has nothing to do
        // with check 59 below.
        return listadoEstados(59).consulta();
    case 74:
        return listadoEstados(60).consulta();
    case 47:
        return aniosNacimiento(c).consulta();
    case 48:
        return extraedad().consulta();
    case 49:
        return repitentesSinSobreedad().consulta();
    case 54:
        return edadesPorNivel(c).consulta();
    case 31:
        return tiposDocumento(c).consulta();
    case 57:
        return inscripcionesCef().consulta();
    case 52:
        return inscripcionesFormacion(c).consulta();
    case 69:
        return mediaSinOcc(c).consulta();
    case 64:
        return aniosPorNivel(c).consulta();
    case 71:
        return proporcionVarones(c).consulta();
    case 58:
        return turnoNoche(c).consulta();
    // The enrolment checks share one builder that finds its limits in kRangos by this number. A
    // new one needs both a row there and a case here.
    case 29:
    case 59:
    case 41:
    case 33:
    case 42:
    case 43:
    case 44:
        return rangoMatricula(c, idTitulo).consulta();
    default:
        return {};
    }
}
