/*
 * Builds the lists of steps that fill an exchange file from the working tables, one list per kind
 * of export, plus a few steps handed out singly. Building a list only composes SQL; the database
 * is touched when the caller runs a step's function, which writes tables into the schema
 * kEsquemaIntercambio and answers a row count. The steps of a list share one constant Sentencias,
 * which holds the filter and its bound values and notes the tables written in the caller's
 * TablasPorComprobar, so that list must outlive the steps. In the full export, later steps read
 * tables that earlier ones made, so its steps must run in the order given.
 */
#include "exchange/BaseIntercambio.h"

#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"

#include <QVariantMap>
#include <memory>

namespace {

// Notes a table the steps wrote, once, with the rows they wrote into it: its values are checked
// as its own import checks them, over the columns the file holds.
void anotar(db::Database& base, TablasPorComprobar& porComprobar, const QString& tabla, int filas)
{
    // A table written in two goes keeps one entry: 40 rows copied into PERSONAL and 3 appended
    // later leave a single entry with 43. The name is compared without case, as SQLite compares
    // table names.
    for (db::TableChecks& t : porComprobar)
        if (t.table.compare(tabla, Qt::CaseInsensitive) == 0) {
            t.rows += filas;
            return;
        }
    // The second argument names the schema, so the columns come from the exchange file's table and
    // not from the working table of the same name. The table must therefore exist already, which
    // is why anotar runs after the write. Ordering by cid gives the columns in table order.
    QStringList columnas;
    for (db::Recordset c = base.openRecordset("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid",
                                              {tabla, kEsquemaIntercambio});
         !c.eof(); c.moveNext())
        columnas << c.value(0).toString();
    const ControlesTabla controles = controlesDeTabla(base, tabla, columnas);
    porComprobar.append({tabla, controles.valores, controles.clave, filas});
}

// The pieces of SQL that the steps of one export share, with the values they are bound with.
class Sentencias {
public:
    // The filter is copied, so the caller's own may go once the list is built. The list of tables
    // is kept by address and must still exist when the last step runs.
    Sentencias(const FiltroIntercambio& filtro, TablasPorComprobar& porComprobar)
        : filtro_(filtro), porComprobar_(&porComprobar)
    {
        // The keys are the placeholder names without the colon: "clave" fills :clave. The whole
        // map goes with every statement run through this class, whichever of the names its SQL
        // uses, so a renamed key must be renamed in the SQL text too.
        valores_.insert(QStringLiteral("clave"), filtro.clave);
        valores_.insert(QStringLiteral("anio"), filtro.anio);
        // For 2024 this binds 2023. With year 0 it holds -1, which no statement reads, since
        // anios() then leaves its condition out.
        valores_.insert(QStringLiteral("anioAnterior"), filtro.anio - 1);
        // Binds the chosen values as s0, s1, s2 and so on. secciones() writes its markers by the
        // same numbering, so the two loops must change together.
        for (int i = 0; i < filtro.secciones.valores.size(); ++i)
            valores_.insert(QStringLiteral("s%1").arg(i), filtro.secciones.valores.at(i));
    }

    const FiltroIntercambio& filtro() const { return filtro_; }

    // The column is the year (Y1) or the year or the one before (Y2); nothing with year 0.
    QString anio(const QString& columna) const
    {
        // The fragment starts with " AND", so it has to follow a WHERE that already has a
        // condition. The column is pasted into the SQL as text and must be a fixed name, while the
        // year itself is bound.
        return filtro_.anio == 0 ? QString() : " AND " + columna + " = :anio";
    }
    QString anios(const QString& columna) const
    {
        // For the year 2024 and SECCIONES.ANIO_LECTIVO it gives " AND SECCIONES.ANIO_LECTIVO IN
        // (:anio, :anioAnterior)", which matches 2024 and 2023.
        return filtro_.anio == 0 ? QString() : " AND " + columna + " IN (:anio, :anioAnterior)";
    }
    // The sections the hand-over takes, over SECCIONES.
    QString secciones() const
    {
        // A choice of the section ids 11 and 15 gives " AND SECCIONES.ID_SECCION IN (:s0, :s1)",
        // with 11 and 15 already bound by the constructor. The condition names SECCIONES, so a
        // query that uses it must have that table in its FROM.
        const CondicionSecciones& c = filtro_.secciones;
        if (c.por == CondicionSecciones::Por::todas)
            return {};
        QStringList marcas;
        for (int i = 0; i < c.valores.size(); ++i)
            marcas << QStringLiteral(":s%1").arg(i);
        // A comparison with NULL is never true, so IN (NULL) matches no row while the statement
        // stays valid. Returning an empty fragment here would do the opposite and let every
        // section through.
        if (marcas.isEmpty())
            marcas << QStringLiteral("NULL");  // a choice of nothing takes nothing
        // A choice by year of study compares CT_ANO_ES. Whatever else is not `todas` is taken as a
        // list of section ids.
        const QString columna = c.por == CondicionSecciones::Por::aniosEstudio ? QStringLiteral("SECCIONES.CT_ANO_ES")
                                                                                : QStringLiteral("SECCIONES.ID_SECCION");
        return " AND " + columna + " IN (" + marcas.join(", ") + ")";
    }

    // A new table of the exchange file made from the select; answers its rows.
    int copiar(db::Database& base, const QString& tabla, const QString& select) const
    {
        base.makeTable(kEsquemaIntercambio + '.' + tabla, select, valores_);
        // Read right after the table is made, because anotar runs queries of its own on the same
        // connection.
        const int filas = base.rowsAffected();
        anotar(base, *porComprobar_, tabla, filas);
        return filas;
    }
    // A work table of this connection alone, never written to the working file.
    void trabajo(db::Database& base, const QString& tabla, const QString& select, const QVariantMap& mas = {}) const
    {
        // Works on a copy, since the object is shared by the steps and constant. A key of `mas`
        // replaces the shared value of the same name for this statement alone.
        QVariantMap valores = valores_;
        valores.insert(mas);
        // A temporary table lasts as long as the connection, so an earlier export may have left
        // one with this name. The "temp." prefix keeps the DROP away from a stored table that has
        // the same name.
        base.execute("DROP TABLE IF EXISTS temp." + db::quoteIdentifier(tabla));
        base.makeTable("temp." + tabla, select, valores);
    }
    // temp.<tabla>: the pairs (TIPO_DOC, NRO_DOC) the select gives, each once, numbered by rowid
    // in the order the select first gives them.
    void personas(db::Database& base, const QString& tabla, const QString& select) const
    {
        // Both columns ignore case, so two pairs that differ only in capitals count as one person.
        // The table has no key of its own besides the pair: its implicit rowid is what records the
        // order, and later steps sort by it.
        const QString nombre = "temp." + db::quoteIdentifier(tabla);
        base.execute("DROP TABLE IF EXISTS " + nombre);
        base.execute("CREATE TABLE " + nombre +
                     " (TIPO_DOC TEXT COLLATE NOCASE, NRO_DOC TEXT COLLATE NOCASE, UNIQUE (TIPO_DOC, NRO_DOC))");
        // The repeats break the UNIQUE constraint and are skipped, so the first appearance decides
        // the place. Persons read as A, B, A, C leave A, B and C, in that order.
        db::executeSkippingViolations(base, "INSERT INTO " + nombre + " (TIPO_DOC, NRO_DOC) " + select, valores_);
    }
    int agregar(db::Database& base, const QString& tabla, const QString& select) const
    {
        // No column list is given, so the select must answer the columns in the order of the table
        // that copiar made before. The rows are added to the entry that copiar's call of anotar
        // left.
        base.execute("INSERT INTO " + destino(tabla) + ' ' + select, valores_);
        const int filas = base.rowsAffected();
        anotar(base, *porComprobar_, tabla, filas);
        return filas;
    }
    static QString destino(const QString& tabla)
    {
        // For SQL written by hand instead of through makeTable. The schema matters because the
        // working database has tables with the same names; the quotes allow names that contain a
        // space.
        return db::quoteIdentifier(kEsquemaIntercambio) + '.' + db::quoteIdentifier(tabla);
    }

private:
    FiltroIntercambio filtro_;
    // Owned by the caller. The pointer is constant inside const methods but the list it points to
    // is not, which is how copiar and agregar can record tables through a shared constant object.
    TablasPorComprobar* porComprobar_;
    QVariantMap valores_;
};

using PtrSentencias = std::shared_ptr<const Sentencias>;

// A step of one statement that copies the select into the table.
PasoIntercambio copia(const PtrSentencias& s, const QString& tabla, const QString& select)
{
    // The step runs after the function that built it has returned, so table name and select are
    // captured by value. The shared pointer in each step keeps the Sentencias alive until the last
    // step is gone.
    return {QStringLiteral("..."), [s, tabla, select](db::Database& base) { return s->copiar(base, tabla, select); }};
}

// The health-sheet columns of FICHA_SALUD_ALUM_FDA; `extra` goes before DescripcionDato.
QString columnasFichaSalud(const QString& extra = {})
{
    // `extra` is pasted between two columns, so when given it must end in a comma and a space. The
    // query must contain the joins of kFichaSalud. DATO_FICHASALUD.Dato needs its alias because
    // SQLite ignores case in column names and FICHA_SALUD_ALUM.DATO is already in the list.
    return "FICHA_SALUD_ALUM.TIPO_DOC, FICHA_SALUD_ALUM.NRO_DOC, FICHA_SALUD_ALUM.DATO, FICHA_SALUD_ALUM.VALOR, "
           "FICHA_SALUD_ALUM.VALORAUXILIAR, FICHA_SALUD_ALUM.DESCRIPCION, FICHA_SALUD_ALUM.COMENTARIO, "
           "FICHA_SALUD_ALUM.FECHA, " +
           extra +
           "DATO_FICHASALUD.Dato AS DescripcionDato, DATO_FICHASALUD.Comentario AS ComentarioDato";
}

// The join fragments from here on begin with a space and expect their left-hand table to be in the
// FROM already, so they can be chained by plain concatenation. A person is matched on document
// type and number together. This one gives a row per inscription, so a student with two
// inscriptions comes twice unless the query says DISTINCT.
const QString kAlumnoInscripcion =
    QStringLiteral(" INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
                   " AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC");
// Gives one row per entry of the sheet. An entry whose DATO has no row in DATO_FICHASALUD drops
// out, as the join is an inner one.
const QString kFichaSalud =
    QStringLiteral(" INNER JOIN FICHA_SALUD_ALUM ON ALUMNO.TIPO_DOC = FICHA_SALUD_ALUM.TIPO_DOC"
                   " AND ALUMNO.NRO_DOC = FICHA_SALUD_ALUM.NRO_DOC"
                   " INNER JOIN DATO_FICHASALUD ON FICHA_SALUD_ALUM.DATO = DATO_FICHASALUD.IdDato");
const QString kTutorAlumno = QStringLiteral(" INNER JOIN TUTOR_ALUMNO ON TUTOR.TIPO_DOC = TUTOR_ALUMNO.TIPO_DOC_TUT"
                                            " AND TUTOR.NRO_DOC = TUTOR_ALUMNO.NRO_DOC_TUT");
// A section is matched on school, year and id, all three. An inscription that has no matching
// section is left out of every query that uses this fragment.
const QString kSeccionInscripcion =
    QStringLiteral(" INNER JOIN SECCIONES ON INSCRIPCIONES.CLAVE = SECCIONES.CLAVE"
                   " AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO"
                   " AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION");
const QString kAlumnoSae = QStringLiteral(" INNER JOIN ALUMNO_SAE ON INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION");
// The inscriptions of a student of TUTOR_ALUMNO (alumnos: INSCRIPCIONES or INSCRIPCIONES_TRANSITORIAS).
QString inscripcionDelVinculo(const QString& inscripciones)
{
    // The name serves both as the table joined and as the qualifier of its columns, so it must be
    // a real table name without an alias. TUTOR_ALUMNO has to come earlier in the FROM.
    return " INNER JOIN " + inscripciones + " ON TUTOR_ALUMNO.TIPO_DOC_ALU = " + inscripciones +
           ".TIPO_DOC AND TUTOR_ALUMNO.NRO_DOC_ALU = " + inscripciones + ".NRO_DOC";
}
const QString kHorarioSeccion =
    QStringLiteral(" INNER JOIN SECCION_HORARIO ON SECCIONES.ID_SECCION = SECCION_HORARIO.ID_SECCION"
                   " AND SECCIONES.CLAVE = SECCION_HORARIO.CLAVE AND SECCIONES.ANIO_LECTIVO = SECCION_HORARIO.ANIO_LECTIVO");
// Continues kHorarioSeccion and cannot stand without it, since it starts from SECCION_HORARIO. The
// teachers are matched to the section and not to one schedule row, so 3 schedule rows and 2
// teachers of a section would combine into 6 rows.
const QString kDocenteHorario =
    QStringLiteral(" INNER JOIN DOCENTE_A_CARGO ON SECCION_HORARIO.CLAVE = DOCENTE_A_CARGO.CLAVE"
                   " AND SECCION_HORARIO.ANIO_LECTIVO = DOCENTE_A_CARGO.ANIO_LECTIVO"
                   " AND SECCION_HORARIO.ID_SECCION = DOCENTE_A_CARGO.ID_SECCION"
                   " INNER JOIN PERSONAL ON DOCENTE_A_CARGO.NRO_DOC = PERSONAL.NRO_DOC"
                   " AND DOCENTE_A_CARGO.TIPO_DOC = PERSONAL.TIPO_DOC");

// ---- Kind 2: the school food service, inscriptions not withdrawn.
QList<PasoIntercambio> pasosSae(const PtrSentencias& s)
{
    // Each select that ends with this condition has INSCRIPCIONES joined. With year 0 the school's
    // inscriptions of all years are taken, and the choice of sections in the filter plays no part
    // here.
    const QString donde = " WHERE INSCRIPCIONES.CLAVE = :clave AND INSCRIPCIONES.FECHA_BAJA IS NULL" +
                          s->anio("INSCRIPCIONES.ANIO_LECTIVO");
    // Students, tutors and links are read through kAlumnoSae, so only those behind an inscription
    // with a food service go out. DISTINCT is needed for them: a student with two services gives
    // two joined rows but must be one row of ALUMNO. These steps read only working tables and do
    // not depend on one another.
    return {
        copia(s, "ALUMNO_SAE_FDA",
              "SELECT INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, "
              "ALUMNO_SAE.CODIGO, SAE.Descripcion FROM ALUMNO" +
                  kAlumnoInscripcion + kAlumnoSae + " INNER JOIN SAE ON ALUMNO_SAE.CODIGO = SAE.Codigo" + donde),
        copia(s, "ALUMNO", "SELECT DISTINCT ALUMNO.* FROM ALUMNO" + kAlumnoInscripcion + kAlumnoSae + donde),
        copia(s, "TUTOR",
              "SELECT DISTINCT TUTOR.* FROM TUTOR" + kTutorAlumno + inscripcionDelVinculo("INSCRIPCIONES") +
                  kAlumnoSae + donde),
        copia(s, "TUTOR_ALUMNO",
              "SELECT DISTINCT TUTOR_ALUMNO.* FROM TUTOR_ALUMNO" + inscripcionDelVinculo("INSCRIPCIONES") +
                  kAlumnoSae + donde),
    };
}

// ---- Kind 3: health, of the current establishment and the working year.
QList<PasoIntercambio> pasosSalud(const PtrSentencias& s)
{
    // The live inscriptions of the working year counted by section and sex.
    const auto conteo = [](const QString& columnas, const QString& contado, const QString& condicion) {
        // The same list of columns is selected and grouped by, so each combination gives one row.
        // No section id is among them: two sections of the same type, level, year of study and
        // cycle merge, and 12 girls in one and 9 in the other come out as a single row of 21.
        // COUNT takes a column, so rows where it is null are not counted.
        return "SELECT " + columnas + ", COUNT(" + contado +
               ") AS CantidadAlumnos FROM INSCRIPCIONES INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC"
               " AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC" +
               kSeccionInscripcion +
               " WHERE INSCRIPCIONES.FECHA_BAJA IS NULL AND SECCIONES.ANIO_LECTIVO = :anioActual"
               " AND SECCIONES.CLAVE = :claveActual" +
               condicion + " GROUP BY " + columnas;
    };
    // TOTALES counts the students of each group, and the second query counts those of them with a
    // health sheet. That one tests for the sheet with EXISTS and not with a join: a student with
    // five sheet entries must count once, where a join would count five.
    const QString sqlTotales =
        conteo("SECCIONES.ANIO_LECTIVO, SECCIONES.CLAVE, SECCIONES.CT_TIPO_ED, SECCIONES.CT_NIVEL, "
               "SECCIONES.CT_ANO_ES, SECCIONES.CODCICLO, ALUMNO.SEXO",
               "ALUMNO.SEXO", {});
    // Only the students with a health sheet.
    const QString sqlSalud =
        conteo("INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, ALUMNO.SEXO, SECCIONES.CT_TIPO_ED, "
               "SECCIONES.CT_NIVEL, SECCIONES.CT_ANO_ES, SECCIONES.CODCICLO",
               "INSCRIPCIONES.NRO_DOC",
               " AND EXISTS (SELECT 1 FROM FICHA_SALUD_ALUM F WHERE F.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
               " AND F.NRO_DOC = INSCRIPCIONES.NRO_DOC)");
    // Makes a step in two stages: the count goes into a temporary table first and is then copied
    // into the file under the same name.
    const auto trabajo = [s](const QString& tabla, const QString& select) {
        return PasoIntercambio{QStringLiteral("..."), [s, tabla, select](db::Database& base) {
                                   // Read when the step runs, not when the list is built. These
                                   // counts follow the current establishment and working year,
                                   // whereas the MAESTRO ESTABLECIMIENTOS step of this list uses
                                   // the filter's key, so both must be the same school for the
                                   // file to agree with itself.
                                   const QVariantMap actuales{{"anioActual", retornarAnioLectivo()},
                                                              {"claveActual", establecimientoActual().Clave()}};
                                   s->trabajo(base, tabla, select, actuales);
                                   // The number answered is that of the groups written, not of the
                                   // students counted in them.
                                   return s->copiar(base, tabla, "SELECT * FROM temp." + db::quoteIdentifier(tabla));
                               }};
    };
    return {
        {QStringLiteral("..."),
         [s](db::Database& base) {
             // Must come first: it rebuilds REPORTE_DATOS_ALUMNOS, which the next two statements
             // trim and copy. Without it they would work on whatever the last report left there.
             establecimientoActual().listadoA();
             // Deletes from the working report table itself, so the rows of students who left stay
             // missing there until listadoA runs again.
             base.execute("DELETE FROM REPORTE_DATOS_ALUMNOS WHERE FECHA_BAJA IS NOT NULL");
             return s->copiar(base, "LISTADO_A", "SELECT * FROM REPORTE_DATOS_ALUMNOS");
         }},
        trabajo("TOTALES", sqlTotales),
        trabajo("PRESINFSALUD", sqlSalud),
        copia(s, "MAESTRO ESTABLECIMIENTOS", "SELECT * FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = :clave"),
    };
}

// ---- Kinds 5 and 9: the hand-over of a year's students, of the sections chosen.
QList<PasoIntercambio> pasosTraspaso(const PtrSentencias& s)
{
    // Contains the condition on SECCIONES, so each query that ends with it also joins
    // kSeccionInscripcion. Unlike the food service export it does not test FECHA_BAJA: withdrawn
    // inscriptions are handed over too.
    const QString donde =
        " WHERE INSCRIPCIONES.CLAVE = :clave" + s->anio("INSCRIPCIONES.ANIO_LECTIVO") + s->secciones();
    const QString inscripciones = " FROM INSCRIPCIONES" + kSeccionInscripcion;
    const QString alumnos = " FROM ALUMNO" + kAlumnoInscripcion + kSeccionInscripcion;
    // The tables read by inscription id are copied without DISTINCT, while those of persons need
    // it because one person may have several inscriptions in the selection. SECCIONES is read
    // directly and not through the inscriptions, so a chosen section without students is handed
    // over as well.
    return {
        copia(s, "INSCRIPCIONES", "SELECT INSCRIPCIONES.*" + inscripciones + donde),
        copia(s, "ALUMNO_SAE", "SELECT ALUMNO_SAE.*" + inscripciones + kAlumnoSae + donde),
        copia(s, "ESTADO_INSCRIPCION",
              "SELECT ESTADO_INSCRIPCION.*" + inscripciones +
                  " INNER JOIN ESTADO_INSCRIPCION ON INSCRIPCIONES.ID_INSCRIPCION = ESTADO_INSCRIPCION.ID_INSCRIPCION" +
                  donde),
        copia(s, "ALUMNO", "SELECT DISTINCT ALUMNO.*" + alumnos + donde),
        copia(s, "DOCUMENTACION_ALUM",
              "SELECT DISTINCT DOCUMENTACION_ALUM.*" + inscripciones +
                  " INNER JOIN DOCUMENTACION_ALUM ON INSCRIPCIONES.CLAVE = DOCUMENTACION_ALUM.CLAVE"
                  " AND INSCRIPCIONES.NRO_DOC = DOCUMENTACION_ALUM.NRO_DOC"
                  " AND INSCRIPCIONES.TIPO_DOC = DOCUMENTACION_ALUM.TIPO_DOC" +
                  donde),
        copia(s, "SALUD_ALUM",
              "SELECT DISTINCT SALUD_ALUM.*" + inscripciones +
                  " INNER JOIN SALUD_ALUM ON INSCRIPCIONES.TIPO_DOC = SALUD_ALUM.TIPO_DOC"
                  " AND INSCRIPCIONES.NRO_DOC = SALUD_ALUM.NRO_DOC" +
                  donde),
        copia(s, "TUTOR_ALUMNO",
              "SELECT DISTINCT TUTOR_ALUMNO.* FROM TUTOR_ALUMNO" + inscripcionDelVinculo("INSCRIPCIONES") +
                  kSeccionInscripcion + donde),
        copia(s, "TUTOR",
              "SELECT DISTINCT TUTOR.* FROM TUTOR" + kTutorAlumno + inscripcionDelVinculo("INSCRIPCIONES") +
                  kSeccionInscripcion + donde),
        copia(s, "SECCIONES",
              "SELECT DISTINCT SECCIONES.* FROM SECCIONES WHERE SECCIONES.CLAVE = :clave" +
                  s->anio("SECCIONES.ANIO_LECTIVO") + s->secciones()),
        copia(s, "FICHA_SALUD_ALUM_FDA", "SELECT DISTINCT " + columnasFichaSalud() + alumnos + kFichaSalud + donde),
        copia(s, "OTROS_DATOS_ALUM",
              "SELECT DISTINCT OTROS_DATOS_ALUM.*" + inscripciones +
                  " INNER JOIN OTROS_DATOS_ALUM ON INSCRIPCIONES.NRO_DOC = OTROS_DATOS_ALUM.NRO_DOC"
                  " AND INSCRIPCIONES.TIPO_DOC = OTROS_DATOS_ALUM.TIPO_DOC" +
                  donde),
    };
}

// ---- Kinds 7 and 8: the backup and the periodic submission.
QList<PasoIntercambio> pasosCompletos(const PtrSentencias& s)
{
    // Takes two years: with 2024 in the filter the inscriptions of 2024 and 2023 go out, and with
    // 0 those of all years. Withdrawn ones are included.
    const QString donde = " WHERE INSCRIPCIONES.CLAVE = :clave" + s->anios("INSCRIPCIONES.ANIO_LECTIVO");
    // Tests the section's own year, so sections without inscriptions are exported too.
    const QString dondeSecciones = " WHERE SECCIONES.CLAVE = :clave" + s->anios("SECCIONES.ANIO_LECTIVO");
    const QString dondeTransitorias = " WHERE INSCRIPCIONES_TRANSITORIAS.CLAVE = :clave" +
                                      s->anios("INSCRIPCIONES_TRANSITORIAS.ANIO_LECTIVO");
    // For tables that hold a CLAVE column and are exported for the school as a whole, without
    // regard to the year.
    const QString delEstablecimiento = " WHERE CLAVE = :clave";
    const QString estados =
        " FROM INSCRIPCIONES INNER JOIN ESTADO_INSCRIPCION ON INSCRIPCIONES.ID_INSCRIPCION = ESTADO_INSCRIPCION.ID_INSCRIPCION";
    // The students and tutors of the inscriptions exported, each once, in the order the
    // inscriptions are read (year, section, id): the tables of persons follow that order, as a
    // DISTINCT over the inscriptions' join gave it, without comparing whole rows.
    // CROSS JOIN keeps the tables in the order written, so the rows come out in that order
    // with no sort, whatever the engine guesses of the work tables' sizes.
    const QString alumnosExportados = " FROM temp." + kAlumnosExportados + " AS E";
    // In SQLite, CROSS JOIN still accepts an ON condition but forbids the planner to swap the
    // tables, so the first table of the FROM drives the loop. The replacement looks for the exact
    // text with a blank on both sides; a join written in another way would stay open to
    // reordering. The parameter is taken by value because replace() changes the string in place.
    const auto enOrden = [](QString select) { return select.replace(" INNER JOIN ", " CROSS JOIN "); };
    const QString delAlumno = " INNER JOIN ALUMNO ON ALUMNO.TIPO_DOC = E.TIPO_DOC AND ALUMNO.NRO_DOC = E.NRO_DOC";
    const QString vinculoExportado =
        " INNER JOIN TUTOR_ALUMNO ON TUTOR_ALUMNO.TIPO_DOC_ALU = E.TIPO_DOC AND TUTOR_ALUMNO.NRO_DOC_ALU = E.NRO_DOC";
    // Students keep their exported order, and the links of one student are sorted by the tutor's
    // document. TUTOR_ALUMNO in the file gets this order, and the tutors' step follows it in turn.
    const QString ordenVinculo = " ORDER BY E.rowid, TUTOR_ALUMNO.TIPO_DOC_TUT, TUTOR_ALUMNO.NRO_DOC_TUT";
    // What the file already holds is read from it in its own order, instead of being found again
    // through the working tables' indexes: its inscriptions (in the order the inscriptions are
    // read, the year's selection already made), its students (one row per student exported, in
    // the order of the students) and its links (in the order of the students and tutors).
    const QString inscripcionesCopiadas = " FROM " + Sentencias::destino("INSCRIPCIONES") + " AS INSCRIPCIONES";
    // The alias gives the file's table the name of the working one, so the shared join fragments
    // and column lists apply to it unchanged. A select built on it can only run once the step that
    // writes ALUMNO has run.
    const QString alumnosCopiados = " FROM " + Sentencias::destino("ALUMNO") + " AS ALUMNO";
    const PasoIntercambio inscripciones{QStringLiteral("..."), [s, donde, inscripcionesCopiadas](db::Database& base) {
                                            // This copy comes before the list of persons, which is
                                            // read from the file's INSCRIPCIONES and not from the
                                            // working table. The year condition is thus evaluated
                                            // once, and the persons match exactly the inscriptions
                                            // exported.
                                            const int filas = s->copiar(base, "INSCRIPCIONES",
                                                                        "SELECT INSCRIPCIONES.* FROM INSCRIPCIONES" + donde);
                                            // Fills the temporary table that the later selects
                                            // know as E. A student inscribed in both years keeps
                                            // the place of the first inscription: inscriptions of
                                            // A, B, A leave A as 1 and B as 2.
                                            s->personas(base, kAlumnosExportados,
                                                        "SELECT TIPO_DOC, NRO_DOC" + inscripcionesCopiadas +
                                                            " ORDER BY INSCRIPCIONES.rowid");
                                            return filas;
                                        }};
    // The tutors of the links exported, each once, in the order of the links: each link's tutor
    // is looked up by its key once and kept by its row of TUTOR, which the copy reads directly.
    const PasoIntercambio tutores{
        QStringLiteral("..."), [s](db::Database& base) {
            const QString exportados = "temp." + db::quoteIdentifier(kTutoresExportados);
            base.execute("DROP TABLE IF EXISTS " + exportados);
            // FILA holds the tutor's rowid in TUTOR, while the rowid of this table holds the
            // order. Declaring FILA as INTEGER PRIMARY KEY would make the two the same thing in
            // SQLite and lose the order of the links.
            base.execute("CREATE TABLE " + exportados + " (FILA INTEGER UNIQUE)");
            // Reads the links from the file, so the TUTOR_ALUMNO step has to run earlier. Repeated
            // tutors are skipped by the UNIQUE column: links to the rows 7, 3 and 7 of TUTOR leave
            // 7 and then 3. A link whose tutor is not in TUTOR adds nothing.
            db::executeSkippingViolations(base, "INSERT INTO " + exportados + " (FILA) SELECT TUTOR.rowid FROM " +
                                                    Sentencias::destino("TUTOR_ALUMNO") +
                                                    " AS V CROSS JOIN TUTOR ON TUTOR.TIPO_DOC = V.TIPO_DOC_TUT"
                                                    " AND TUTOR.NRO_DOC = V.NRO_DOC_TUT ORDER BY V.rowid");
            return s->copiar(base, "TUTOR",
                             "SELECT TUTOR.* FROM " + exportados +
                                 " AS T CROSS JOIN TUTOR ON TUTOR.rowid = T.FILA ORDER BY T.rowid");
        }};

    const QString alumnosTransitorios = " FROM ALUMNO INNER JOIN INSCRIPCIONES_TRANSITORIAS"
                                        " ON ALUMNO.NRO_DOC = INSCRIPCIONES_TRANSITORIAS.NRO_DOC"
                                        " AND ALUMNO.TIPO_DOC = INSCRIPCIONES_TRANSITORIAS.TIPO_DOC";

    // Staff of the school: those linked to it, then the teachers of its sections not linked.
    const PasoIntercambio personal{
        QStringLiteral("..."), [s](db::Database& base) {
            // Used twice: to copy the linked staff into the file and to keep a temporary list of
            // the same persons, against which the teachers are compared.
            const QString vinculados =
                "SELECT DISTINCT PERSONAL.* FROM PERSONAL INNER JOIN ESTABLECIMIENTO_PERSONAL"
                " ON PERSONAL.NRO_DOC = ESTABLECIMIENTO_PERSONAL.NRO_DOC"
                " AND PERSONAL.TIPO_DOC = ESTABLECIMIENTO_PERSONAL.TIPO_DOC WHERE ESTABLECIMIENTO_PERSONAL.CLAVE = :clave";
            const int copiados = s->copiar(base, "PERSONAL", vinculados);
            s->trabajo(base, "PERSONAL_EnEst", vinculados);
            // Goes by the school alone, so teachers of sections of any year count, not just those
            // of the two years exported. DISTINCT is needed because a teacher comes once for each
            // combination of section and schedule.
            s->trabajo(base, "PERSONAL_DOC",
                       "SELECT DISTINCT PERSONAL.* FROM SECCIONES" + kHorarioSeccion + kDocenteHorario +
                           " WHERE SECCIONES.CLAVE = :clave");
            // Adds only the teachers who are not among the linked staff. With 40 linked persons
            // and 25 teachers, 22 of them linked, it appends 3 and the step answers 43. Both
            // selects give PERSONAL.* so the columns line up for the insert.
            const int agregados = s->agregar(base, "PERSONAL",
                                             "SELECT D.* FROM temp.PERSONAL_DOC D WHERE NOT EXISTS (SELECT 1 FROM "
                                             "temp.PERSONAL_EnEst E WHERE E.TIPO_DOC = D.TIPO_DOC AND E.NRO_DOC = D.NRO_DOC)");
            base.execute("DROP TABLE temp.PERSONAL_EnEst; DROP TABLE temp.PERSONAL_DOC");
            return copiados + agregados;
        }};

    PasoIntercambio establecimientoPersonal =
        copia(s, "ESTABLECIMIENTO_PERSONAL", "SELECT * FROM ESTABLECIMIENTO_PERSONAL" + delEstablecimiento);
    establecimientoPersonal.registrosInicio = QStringLiteral("0");

    // The periodic file leaves the school without its login secret; the backup keeps the
    // stored hash, so a restored school can log in.
    const PasoIntercambio usuarios{QStringLiteral("..."), [s, delEstablecimiento](db::Database& base) {
                                       // The count is taken from the copy, before the update
                                       // below. That update names the file's table through
                                       // destino, so the stored USUARIOS keeps its values, and PSW
                                       // remains as a column in both kinds of file.
                                       const int filas =
                                           s->copiar(base, "USUARIOS", "SELECT * FROM USUARIOS" + delEstablecimiento);
                                       if (!s->filtro().conClaveUsuario)
                                           base.execute("UPDATE " + Sentencias::destino("USUARIOS") + " SET PSW = ''");
                                       return filas;
                                   }};

    // The order carries dependencies. The inscriptions come first, as they fill both the file's
    // INSCRIPCIONES and the list of exported students; ALUMNO precedes SALUD_ALUM and
    // FICHA_SALUD_ALUM_FDA, which read it from the file; TUTOR_ALUMNO precedes the tutors. A new
    // step that reads the file must be placed after the one that writes its table.
    return {
        inscripciones,
        copia(s, "CALIFICACIONES",
              enOrden("SELECT CALIFICACIONES.*" + inscripcionesCopiadas +
                      " INNER JOIN CALIFICACIONES ON INSCRIPCIONES.ID_INSCRIPCION = CALIFICACIONES.ID_INSCRIPCION"
                      " ORDER BY INSCRIPCIONES.rowid, CALIFICACIONES.rowid")),
        copia(s, "ALUMNO_SAE",
              enOrden("SELECT ALUMNO_SAE.*" + inscripcionesCopiadas + kAlumnoSae +
                      " ORDER BY INSCRIPCIONES.rowid, ALUMNO_SAE.rowid")),
        copia(s, "ESTADO_INSCRIPCION",
              enOrden("SELECT ESTADO_INSCRIPCION.*" + inscripcionesCopiadas +
                      " INNER JOIN ESTADO_INSCRIPCION ON INSCRIPCIONES.ID_INSCRIPCION = ESTADO_INSCRIPCION.ID_INSCRIPCION"
                      " ORDER BY INSCRIPCIONES.rowid, ESTADO_INSCRIPCION.rowid")),
        copia(s, "ESTADO_COMPENSACION",
              "SELECT ESTADO_COMPENSACION.*" + estados +
                  " INNER JOIN ESTADO_COMPENSACION ON ESTADO_INSCRIPCION.ID_ESTADO = ESTADO_COMPENSACION.ID_ESTADO"
                  " AND ESTADO_INSCRIPCION.ID_INSCRIPCION = ESTADO_COMPENSACION.ID_INSCRIPCION" +
                  donde),
        copia(s, "ALUMNO", enOrden("SELECT ALUMNO.*" + alumnosExportados + delAlumno + " ORDER BY E.rowid")),
        copia(s, "DOCUMENTACION_ALUM",
              enOrden("SELECT DOCUMENTACION_ALUM.*" + alumnosExportados +
                      " INNER JOIN DOCUMENTACION_ALUM ON DOCUMENTACION_ALUM.TIPO_DOC = E.TIPO_DOC"
                      " AND DOCUMENTACION_ALUM.NRO_DOC = E.NRO_DOC WHERE DOCUMENTACION_ALUM.CLAVE = :clave"
                      " ORDER BY E.rowid")),
        copia(s, "SALUD_ALUM",
              enOrden("SELECT SALUD_ALUM.*" + alumnosCopiados +
                      " INNER JOIN SALUD_ALUM ON ALUMNO.TIPO_DOC = SALUD_ALUM.TIPO_DOC"
                      " AND ALUMNO.NRO_DOC = SALUD_ALUM.NRO_DOC ORDER BY ALUMNO.rowid")),
        // One row per inscription: a student of both years comes twice. Most schools have none
        // of these students: then the inscriptions are not read (the condition is tried once).
        copia(s, "ALUMNO_ESPECIAL",
              "SELECT ALUMNO_ESPECIAL.* FROM ALUMNO_ESPECIAL INNER JOIN ALUMNO ON ALUMNO_ESPECIAL.TIPO_DOC = ALUMNO.TIPO_DOC"
              " AND ALUMNO_ESPECIAL.NRO_DOC = ALUMNO.NRO_DOC" +
                  kAlumnoInscripcion + donde + " AND EXISTS (SELECT 1 FROM ALUMNO_ESPECIAL)"),
        copia(s, "TUTOR_ALUMNO", enOrden("SELECT TUTOR_ALUMNO.*" + alumnosExportados + vinculoExportado + ordenVinculo)),
        tutores,
        copia(s, "SECCIONES", "SELECT DISTINCT SECCIONES.* FROM SECCIONES" + dondeSecciones),
        copia(s, "SECCION_HORARIO", "SELECT SECCION_HORARIO.* FROM SECCIONES" + kHorarioSeccion + dondeSecciones),
        // The codes the school added that its inscriptions' sections use (the few added codes
        // are looked up in the inscriptions, not the other way round).
        copia(s, "COD_TERMINALIDAD",
              "SELECT DISTINCT COD_TERMINALIDAD.* FROM COD_TERMINALIDAD WHERE COD_TERMINALIDAD.AGREGADA = 'S'"
              " AND EXISTS (SELECT 1 FROM INSCRIPCIONES" +
                  kSeccionInscripcion + donde +
                  " AND SECCIONES.CT_MODAL = COD_TERMINALIDAD.COD_MODALIDAD"
                  " AND SECCIONES.COD_TERMINALIDAD = COD_TERMINALIDAD.COD_TERMINALIDAD)"),
        copia(s, "MAESTRO ESTABLECIMIENTOS", "SELECT * FROM [MAESTRO ESTABLECIMIENTOS]" + delEstablecimiento),
        copia(s, "FICHA_SALUD_ALUM_FDA",
              enOrden("SELECT " + columnasFichaSalud() + alumnosCopiados + kFichaSalud +
                      " ORDER BY ALUMNO.rowid, FICHA_SALUD_ALUM.DATO")),
        copia(s, "OTROS_DATOS_ALUM",
              enOrden("SELECT OTROS_DATOS_ALUM.*" + alumnosExportados +
                      " INNER JOIN OTROS_DATOS_ALUM ON OTROS_DATOS_ALUM.NRO_DOC = E.NRO_DOC"
                      " AND OTROS_DATOS_ALUM.TIPO_DOC = E.TIPO_DOC ORDER BY E.rowid, OTROS_DATOS_ALUM.DATO")),
        copia(s, "EQUIPAMIENTO_INFORMATICO", "SELECT * FROM EQUIPAMIENTO_INFORMATICO" + delEstablecimiento),
        establecimientoPersonal,
        personal,
        copia(s, "DOCENTE_A_CARGO",
              "SELECT DOCENTE_A_CARGO.* FROM SECCIONES" + kHorarioSeccion + kDocenteHorario + dondeSecciones),
        copia(s, "BIBLIOTECA", "SELECT * FROM BIBLIOTECA" + delEstablecimiento),
        {QStringLiteral("..."),
         [s, delEstablecimiento](db::Database& base) {
             // The count shown is of every row the step writes into the file.
             const int programas = s->copiar(base, "PROGRAMAS", "SELECT * FROM PROGRAMAS" + delEstablecimiento);
             // The first copy has its own statement because C++ does not fix the order in which
             // the operands of + are evaluated. With 4 programmes and 2 others the step answers 6,
             // while each table is noted with its own rows.
             return programas +
                    s->copiar(base, "OTROS_PROGRAMAS", "SELECT * FROM OTROS_PROGRAMAS" + delEstablecimiento);
         }},
        copia(s, "MEDIO_AMBIENTE", "SELECT * FROM MEDIO_AMBIENTE" + delEstablecimiento),
        copia(s, "INSCRIPCIONES_TRANSITORIAS",
              "SELECT INSCRIPCIONES_TRANSITORIAS.* FROM INSCRIPCIONES_TRANSITORIAS" + dondeTransitorias),
        copia(s, "ALUMNO_TRANSITORIO", "SELECT DISTINCT ALUMNO.*" + alumnosTransitorios + dondeTransitorias),
        copia(s, "TUTOR_ALUMNO_TRANSITORIO",
              "SELECT DISTINCT TUTOR_ALUMNO.* FROM TUTOR_ALUMNO" + inscripcionDelVinculo("INSCRIPCIONES_TRANSITORIAS") +
                  dondeTransitorias),
        copia(s, "TUTOR_TRANSITORIO",
              "SELECT DISTINCT TUTOR.* FROM TUTOR" + kTutorAlumno + inscripcionDelVinculo("INSCRIPCIONES_TRANSITORIAS") +
                  dondeTransitorias),
        usuarios,
    };
}

}  // namespace

QList<PasoIntercambio> pasosIntercambio(int tipo, const FiltroIntercambio& filtro, TablasPorComprobar& porComprobar)
{
    // One object per call, shared by the steps of the list returned, so two lists built with
    // different filters do not affect each other.
    const auto s = std::make_shared<const Sentencias>(filtro, porComprobar);
    // The kinds 7 and 8 get the same steps; what sets their files apart comes from the filter,
    // such as conClaveUsuario. Kinds 5 and 9 share theirs likewise. For another number the list is
    // empty and nothing would be written.
    switch (tipo) {
    case 2:
        return pasosSae(s);
    case 3:
        return pasosSalud(s);
    case 5:
    case 9:
        return pasosTraspaso(s);
    case 7:
    case 8:
        return pasosCompletos(s);
    default:
        return {};
    }
}

QList<PasoIntercambio> pasosSaludVigentes(const FiltroIntercambio& filtro, TablasPorComprobar& porComprobar)
{
    const auto s = std::make_shared<const Sentencias>(filtro, porComprobar);
    // Only inscriptions without a leaving date, of the filter's year, or of all years with 0.
    // Sections are not joined in these queries, so a choice of sections in the filter has no
    // effect.
    const QString donde = " WHERE INSCRIPCIONES.CLAVE = :clave AND INSCRIPCIONES.FECHA_BAJA IS NULL" +
                          s->anio("INSCRIPCIONES.ANIO_LECTIVO");
    const QString alumnos = " FROM ALUMNO" + kAlumnoInscripcion;
    // Limits the tutors and their links to students who have a health sheet. As an EXISTS it adds
    // no rows, however many entries the sheet has. It refers to INSCRIPCIONES, which must be in
    // the query it is attached to.
    const QString conFicha = " AND EXISTS (SELECT 1 FROM FICHA_SALUD_ALUM F WHERE F.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
                             " AND F.NRO_DOC = INSCRIPCIONES.NRO_DOC)";
    // Joined to keep only students who have a row in SALUD_ALUM: both the SALUD_ALUM and the
    // ALUMNO step use it, whereas the tutors are chosen by conFicha.
    const QString salud =
        " INNER JOIN SALUD_ALUM ON INSCRIPCIONES.TIPO_DOC = SALUD_ALUM.TIPO_DOC AND INSCRIPCIONES.NRO_DOC = SALUD_ALUM.NRO_DOC";
    return {
        copia(s, "FICHA_SALUD_ALUM_FDA",
              "SELECT DISTINCT " + columnasFichaSalud("INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, ") + alumnos +
                  kFichaSalud + donde),
        copia(s, "TUTOR",
              "SELECT DISTINCT TUTOR.* FROM TUTOR" + kTutorAlumno + inscripcionDelVinculo("INSCRIPCIONES") + donde +
                  conFicha),
        copia(s, "TUTOR_ALUMNO",
              "SELECT DISTINCT TUTOR_ALUMNO.* FROM TUTOR_ALUMNO" + inscripcionDelVinculo("INSCRIPCIONES") + donde +
                  conFicha),
        copia(s, "SALUD_ALUM", "SELECT DISTINCT SALUD_ALUM.* FROM INSCRIPCIONES" + salud + donde),
        copia(s, "ALUMNO", "SELECT DISTINCT ALUMNO.*" + alumnos + salud + donde),
    };
}

PasoIntercambio pasoListadoA(TablasPorComprobar& porComprobar)
{
    // An empty filter is enough because the select has no placeholder. The school is the
    // establishment that is current when the step runs.
    const auto s = std::make_shared<const Sentencias>(FiltroIntercambio{}, porComprobar);
    return {QStringLiteral("..."), [s](db::Database& base) {
                // listadoA rebuilds the table whole, which also empties it first.
                establecimientoActual().listadoA();
                // Students who left stay in this listing, unlike LISTADO_A in the health export,
                // which deletes them first. DISTINCT merges report rows that are equal in every
                // column.
                return s->copiar(base, "LISTADO_A_FDA", "SELECT DISTINCT * FROM REPORTE_DATOS_ALUMNOS");
            }};
}

PasoIntercambio pasoPlantaPersonal(const FiltroIntercambio& filtro, TablasPorComprobar& porComprobar)
{
    // A single step that writes seven tables. Each is noted with its own rows for the later
    // checks, but the count answered is only that of the last one, Carrera_Area_AsignaturaPofa.
    const auto s = std::make_shared<const Sentencias>(filtro, porComprobar);
    return {QStringLiteral("..."), [s](db::Database& base) {
                // Ends in ON, so the text joined to it must begin with the join condition.
                const QString cargos = " INNER JOIN CargosPofa ON ";
                s->copiar(base, "CargosPofa", "SELECT * FROM CargosPofa WHERE CB_CLAVE = :clave");
                // Grouping by all the selected columns does the work of a DISTINCT: a person with
                // two posts in the school is written once.
                s->copiar(base, "PersonalPofa",
                          "SELECT PersonalPofa.Id_Docente, PersonalPofa.DOCUMENTO, PersonalPofa.APELLIDO, "
                          "PersonalPofa.SEXO, PersonalPofa.FNACIM, PersonalPofa.RRHH FROM PersonalPofa" +
                              cargos +
                              "PersonalPofa.Id_Docente = CargosPofa.Id_Docente WHERE CargosPofa.CB_CLAVE = :clave "
                              "GROUP BY PersonalPofa.Id_Docente, PersonalPofa.DOCUMENTO, PersonalPofa.APELLIDO, "
                              "PersonalPofa.SEXO, PersonalPofa.FNACIM, PersonalPofa.RRHH");
                // An extra post goes out when its person, post and school match a row of
                // CargosPofa, for the filter's year and the one before.
                s->copiar(base, "Otros_Cargos_Personal",
                          "SELECT Otros_Cargos_Personal.* FROM Otros_Cargos_Personal" + cargos +
                              "Otros_Cargos_Personal.ID_DOCENTE = CargosPofa.Id_Docente"
                              " AND Otros_Cargos_Personal.ID_CARGO = CargosPofa.Id_Cargo"
                              " AND Otros_Cargos_Personal.CLAVE = CargosPofa.CB_CLAVE WHERE CargosPofa.CB_CLAVE = :clave" +
                              s->anios("Otros_Cargos_Personal.ANIOLECTIVO"));
                // The year is tested on SECCIONES, joined by school, section and year, so an
                // assignment to a section that does not exist in its year is left out.
                s->copiar(base, "Secciones_Cargos_Personal",
                          "SELECT Secciones_Cargos_Personal.* FROM Secciones_Cargos_Personal" + cargos +
                              "Secciones_Cargos_Personal.Clave = CargosPofa.CB_CLAVE"
                              " AND Secciones_Cargos_Personal.Id_Docente = CargosPofa.Id_Docente"
                              " AND Secciones_Cargos_Personal.Id_Cargo = CargosPofa.Id_Cargo"
                              " INNER JOIN SECCIONES ON Secciones_Cargos_Personal.Clave = SECCIONES.CLAVE"
                              " AND Secciones_Cargos_Personal.Id_Seccion = SECCIONES.ID_SECCION"
                              " AND Secciones_Cargos_Personal.AnioLectivo = SECCIONES.ANIO_LECTIVO"
                              " WHERE CargosPofa.CB_CLAVE = :clave" +
                              s->anios("SECCIONES.ANIO_LECTIVO"));
                // Shared by the three copies that follow, so the areas and careers written are
                // those that the exported rows of Carrera_Area_AsignaturaPofa refer to. Only rows
                // with 'N' in both columns pass, and the school is not part of the condition.
                const QString sinAreas = " WHERE Carrera_Area_AsignaturaPofa.AREA = 'N'"
                                         " AND Carrera_Area_AsignaturaPofa.ASIGNATURA = 'N'";
                // Matched on the code together with RAMA. Several rows of
                // Carrera_Area_AsignaturaPofa may name the same area, hence the DISTINCT; the
                // careers below are handled in the same way.
                s->copiar(base, "Areas_AsignaturasPofa",
                          "SELECT DISTINCT Areas_AsignaturasPofa.* FROM Areas_AsignaturasPofa"
                          " INNER JOIN Carrera_Area_AsignaturaPofa"
                          " ON Areas_AsignaturasPofa.AREA_ASIGNATURA = Carrera_Area_AsignaturaPofa.AREA_ASIGNATURA"
                          " AND Areas_AsignaturasPofa.RAMA = Carrera_Area_AsignaturaPofa.RAMA" +
                              sinAreas);
                s->copiar(base, "CarrerasPofa",
                          "SELECT DISTINCT CarrerasPofa.* FROM CarrerasPofa INNER JOIN Carrera_Area_AsignaturaPofa"
                          " ON CarrerasPofa.CARRERA = Carrera_Area_AsignaturaPofa.CARRERA"
                          " AND CarrerasPofa.RAMA = Carrera_Area_AsignaturaPofa.RAMA" +
                              sinAreas);
                return s->copiar(base, "Carrera_Area_AsignaturaPofa",
                                 "SELECT * FROM Carrera_Area_AsignaturaPofa" + sinAreas);
            }};
}
