/*
 * Builds an exchange database in the 4.0 layout inside a temporary folder and gives the tests the
 * means to compare databases. SetUp() opens a copy of the full database, whose stored table
 * declarations crearBase40() runs in a new file; it then drops the newer columns, adds the old
 * ones and inserts a small set of rows. The declarations have to come before the column changes,
 * and both before the rows that use them. columnas() and volcado() work on whichever open database
 * they are given.
 */
#include "Base40DePrueba.h"

#include "esquema_bd/EsquemaBD.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <algorithm>

namespace {

// Tables of this version copied as they are, then taken back to the 4.0 layout.
const QStringList kTablas = {"MAESTRO ESTABLECIMIENTOS", "SECCIONES", "ALUMNO", "DOCUMENTACION_ALUM", "SALUD_ALUM",
                             "INSCRIPCIONES", "ALUMNO_ESPECIAL", "EQUIPAMIENTO_INFORMATICO"};
// Must stay a subset of kTablas: the copying loop walks kTablas and uses this list just to leave
// tables out.
const QStringList kOpcionales = {"ALUMNO_ESPECIAL", "EQUIPAMIENTO_INFORMATICO"};

void quitarColumnas(db::Database& base, const QString& tabla, const QStringList& campos)
{
    for (const QString& c : campos)
        base.dropField(tabla, c);
}

}  // namespace

void Base40DePrueba::SetUp()
{
    programa.copiarBaseCompleta();
    // The copy has to exist before it is opened. It stays open for the whole test, as
    // crearBase40() reads the table declarations from it.
    completa = db::Database::open(programa.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
}

// The variant decides two things apart: the school key, and whether the optional tables exist.
// Physical education has the optional tables too, since `opcionales` is false for sinOpcionales
// alone. The caller owns the open database, whose file lasts as long as the fixture's folder.
std::unique_ptr<db::Database> Base40DePrueba::crearBase40(Variante variante)
{
    const bool fisica = variante == Variante::educacionFisica;
    const bool opcionales = variante != Variante::sinOpcionales;
    const QString clave = fisica ? "0101FC0001" : "1002PP0015";
    auto base = db::Database::create(carpeta.filePath("Exportacion40.mdb"), esquema::claveBaseConfigurada());
    db::Database& b = *base;
    // sqlite_master keeps the text of each CREATE TABLE, so running it again gives the same
    // columns and constraints with no rows. Indexes declared by a separate statement are not
    // carried over.
    for (const QString& tabla : kTablas)
        if (opcionales || !kOpcionales.contains(tabla))
            b.execute(completa->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {tabla})
                          .toString());
    quitarColumnas(b, "MAESTRO ESTABLECIMIENTOS",
                   {"IDESTADO", "IDLOCALIDAD", "ESHOGAR", "IDTIPODEPENDENCIAPRIVADA", "IDDESFAVORABILIDAD", "CUE",
                    "ANEXO"});
    quitarColumnas(b, "SALUD_ALUM", {"TIENEOS"});
    quitarColumnas(b, "ALUMNO", {"IDLUGARNAC"});
    quitarColumnas(b, "DOCUMENTACION_ALUM", {"IDPROCEDENCIAAMBITO", "IDPROCEDENCIA", "DESCRIPCIONPROCEDENCIA"});
    quitarColumnas(b, "INSCRIPCIONES", {"IDDESTINO", "IDDESTINOAMBITO"});
    // The old layout keeps the origin as plain text. These two columns take the place of the
    // identifiers dropped from this table above, and the inserts below fill them.
    b.execute("ALTER TABLE DOCUMENTACION_ALUM ADD COLUMN PAIS_PROCEDENCIA TEXT(35) COLLATE NOCASE;"
              "ALTER TABLE DOCUMENTACION_ALUM ADD COLUMN PROV_PROCEDENCIA TEXT(30) COLLATE NOCASE;");

    // ORGANIZA is the two letters after the first four characters of the key: "1002PP0015" gives
    // "PP" and "0101FC0001" gives "FC".
    b.execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, ORGANIZA, NOMBRE) VALUES (?, ?, 'ESCUELA')",
              {clave, clave.mid(4, 2)});
    // Sections 1 and 2 get CODCICLO 7 and CODATEN 0, while section 3 gets 0 and 4. The place
    // equals the section number, so each place from 1 to 3 appears once.
    for (const auto& [id, lugar] : {std::pair{1, 1}, {2, 2}, {3, 3}})
        b.execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_NIVEL, CT_ANO_ES, CODCICLO, CODDISC, "
                  "COD_TERMINALIDAD, CODATEN, COD_LUGAR, FECHA_INICIO) VALUES (?, 2026, ?, 5, 6, ?, 8, 9, ?, ?, ?)",
                  {id, clave, id == 3 ? 0 : 7, id == 3 ? 4 : 0, lugar, db::storedDate(QDate(2026, 3, 2))});
    const QStringList nombres = {"ANA", "BETO", "CIRO", "DORA"};
    // Each row is school, province and country, in step with `nombres`; the loop below pairs both
    // lists by index.
    const QList<QStringList> origenes = {{"0101AA0001", "SALTA", "CHILE"}, {"", "SALTA", "CHILE"}, {"", "", "CHILE"},
                                         {"", "", ""}};
    for (int i = 0; i < nombres.size(); ++i) {
        const QString doc = QString::number(40000001 + i);
        b.execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, FECHA_NAC) VALUES ('DNI', ?, 'PRUEBA', ?, ?)",
                  {doc, nombres[i], db::storedDate(QDate(2014, 5, 5))});
        QVariantList o;
        // Absent origins come in both forms: BETO's school and CIRO's school and province are
        // empty texts, while DORA, at index 3, gets NULL in all three columns.
        for (const QString& t : origenes[i])
            o << (t.isEmpty() && i == 3 ? QVariant() : QVariant(t));
        b.execute("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, ESC_PROCEDENCIA, PROV_PROCEDENCIA, "
                  "PAIS_PROCEDENCIA) VALUES ('DNI', ?, ?, ?, ?, ?)",
                  {doc, clave, o[0], o[1], o[2]});
        // The four students, documents 40000001 to 40000004, get inscriptions 1 to 4, all in
        // section 1.
        b.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                  "FECHA_DESDE) VALUES (?, 'DNI', ?, 2026, ?, 1, ?)",
                  {i + 1, doc, clave, db::storedDate(QDate(2026, 3, 2))});
    }
    // Pairs of insurer and member number. They mix NULL with empty text, several wordings for
    // having no insurance in upper and lower case, an insurer without a number (row 7), a number
    // without an insurer (row 8) and a denial that still has a number (row 9).
    const QList<std::pair<QVariant, QVariant>> seguros = {
        {QVariant(), QVariant()}, {"", ""},        {"NO POSEE", QVariant()}, {"ninguna", ""},      {"NO RESPONDE", QVariant()},
        {"NO", QVariant()},       {"OSDE", QVariant()}, {QVariant(), "12345"},  {"NO POSEE", "999"}};
    // The document number is the row's position counted from 1, so a test can find a case by its
    // number. These documents are not those of the students above.
    for (int i = 0; i < seguros.size(); ++i)
        b.execute("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, OBRA_SOCIAL, NRO_AFILIADO) VALUES ('DNI', ?, ?, ?)",
                  {QString::number(i + 1), seguros[i].first, seguros[i].second});

    // ALUMNO_ESPECIAL and EQUIPAMIENTO_INFORMATICO were copied by the loop above under this same
    // condition, so they can be altered and filled here. PERSONAL and SECCION_HORARIO are not
    // copied but declared by hand in their old form: the timetable's key is section, school and
    // year, which leaves one row per section with a pair of columns for each weekday.
    if (opcionales) {
        b.execute("CREATE TABLE PERSONAL (TIPO_DOC TEXT(30) COLLATE NOCASE NOT NULL, NRO_DOC TEXT(50) COLLATE NOCASE "
                  "NOT NULL, APELLIDO TEXT(50) COLLATE NOCASE, NOMBRE TEXT(50) COLLATE NOCASE, TELEFONO TEXT(50) "
                  "COLLATE NOCASE);"
                  "INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO) VALUES ('DNI', '20000001', 'PROFE');"
                  "ALTER TABLE ALUMNO_ESPECIAL ADD COLUMN NOMDISC TEXT(50) COLLATE NOCASE;"
                  "ALTER TABLE ALUMNO_ESPECIAL ADD COLUMN NOMCOND TEXT(50) COLLATE NOCASE;"
                  "INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, CODDISC, NOMDISC) VALUES "
                  "('DNI', '40000001', 3, 'MOTORA');"
                  "CREATE TABLE SECCION_HORARIO (ID_SECCION LONG NOT NULL, CLAVE TEXT(10) COLLATE NOCASE NOT NULL, "
                  "ANIO_LECTIVO SHORT NOT NULL, CicloLect_AccionVer BYTE, NomSeccExtens TEXT(50) COLLATE NOCASE, "
                  "CANT_TOT_SECC SHORT, CANT_VAR_SECC SHORT, CANT_MUJ_SECC SHORT, LunesInicio DATETIME, "
                  "LunesFin DATETIME, MartesInicio DATETIME, MartesFin DATETIME, MiercolesInicio DATETIME, "
                  "MiercolesFin DATETIME, JuevesInicio DATETIME, JuevesFin DATETIME, ViernesInicio DATETIME, "
                  "ViernesFin DATETIME, SabadoInicio DATETIME, SabadoFin DATETIME, DomingoInicio DATETIME, "
                  "DomingoFin DATETIME, TIPO_DOC TEXT(30) COLLATE NOCASE, NRO_DOC TEXT(50) COLLATE NOCASE, "
                  "COD_SIT_REV SHORT, TIPO_DOC_SUPL TEXT(30) COLLATE NOCASE, NRO_DOC_SUPL TEXT(50) COLLATE NOCASE, "
                  "CONSTRAINT PrimaryKey PRIMARY KEY (ID_SECCION, CLAVE, ANIO_LECTIVO));");
        // Items 1-3 (kinds of computer), 4 (how many), 5 (connection) and 9 (kept as it is).
        const QVariant fecha = db::storedDate(QDate(2025, 11, 20));
        // A second date, five days later, used for item 2 of school B alone, so that one school
        // has items of different dates.
        const QVariant despues = db::storedDate(QDate(2025, 11, 25));
        const QList<std::tuple<QString, int, QVariant, QVariant>> items = {
            {"A", 1, "0", fecha}, {"A", 2, "", fecha},     {"A", 3, QVariant(), fecha}, {"A", 4, "12", fecha},
            {"A", 5, "0", fecha}, {"A", 9, "X", fecha},    {"B", 1, "0", fecha},        {"B", 2, "3", despues},
            {"B", 5, "2", fecha}, {"C", 3, "SI", fecha},   {"C", 5, QVariant(), fecha}};
        // The tuples hold school, item, value and date, but the statement takes the date second,
        // so the binding order differs from the list's.
        for (const auto& [escuela, dato, valor, dia] : items)
            b.execute("INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, FECHA, DATO, VALOR) VALUES (?, ?, ?, ?)",
                      {escuela, dia, dato, valor});
    }
    // Teacher 20000001 is the PERSONAL row inserted above. The days not named here stay NULL, as
    // does the substitute.
    if (fisica)
        b.execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, CicloLect_AccionVer, NomSeccExtens, "
                  "CANT_TOT_SECC, CANT_VAR_SECC, CANT_MUJ_SECC, LunesInicio, LunesFin, JuevesInicio, JuevesFin, "
                  "TIPO_DOC, NRO_DOC, COD_SIT_REV) VALUES (1, ?, 2026, 1, 'NATACION', 20, 12, 8, '08:00:00', "
                  "'09:00:00', '10:00:00', '11:30:00', 'DNI', '20000001', 1)",
                  {clave});
    // A row with a single day and neither teacher nor counts, beside the fuller one of section 1.
    if (fisica)
        b.execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, MartesInicio, MartesFin) "
                  "VALUES (2, ?, 2026, '14:00:00', '15:00:00')",
                  {clave});
    return base;
}

QStringList Base40DePrueba::columnas(db::Database& base, const QString& tabla)
{
    QStringList nombres;
    for (const QString& c : base.fieldNames(tabla))
        nombres << c.toUpper();
    // Names are upper-cased before sorting, so differences in case do not change the order.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

// Texts from two calls are meant to be compared, so objects are taken by name and not in the order
// they were created. Rows have no ordering of their own and come as the engine returns them.
QString Base40DePrueba::volcado(db::Database& base)
{
    QString texto;
    for (db::Recordset t = base.openRecordset("SELECT name, sql FROM sqlite_master ORDER BY name"); !t.eof();
         t.moveNext()) {
        texto += t.value(1).toString() + '\n';
        // Other objects, such as indexes, give their declaration alone; an index SQLite makes
        // itself for a key has no text and leaves a blank line. For a table the rows follow, with
        // NULL as an empty field: the PERSONAL row above becomes "DNI|20000001|PROFE||".
        if (t.value(1).toString().startsWith("CREATE TABLE"))
            for (db::Recordset r = base.openRecordset("SELECT * FROM " + db::quoteIdentifier(t.value(0).toString()));
                 !r.eof(); r.moveNext())
                for (int i = 0; i < r.fieldCount(); ++i)
                    texto += r.value(i).toString() + (i + 1 < r.fieldCount() ? "|" : "\n");
    }
    return texto;
}
