/*
 * Exercises the helpers that bring a database's schema up to date, run against a small
 * SQLite-backed database and a reference file in the same folder. The fixture opens the working
 * database and gives EsquemaBD a callback that stores the lines it reports. A test calls helpers,
 * then reads the result back through the data layer, SQLite's own catalogue or plain SQL, so a
 * helper's word is rarely the only evidence. Googletest builds a new fixture for each test, so
 * changes add up within a test but do not reach the next.
 */
#include "BasesDePrueba.h"

#include "esquema_bd/EsquemaBD.h"

#include <gtest/gtest.h>
#include <functional>

using esquema::EsquemaBD;

namespace {

// The order of the members matters: base opens the path that carpeta provides, and esquemaBD holds
// the database and writes to lineas through its callback. Destruction runs in reverse, so the
// connection goes before the folder object does.
struct Esquema : ::testing::Test {
    CarpetaHerramienta carpeta{kEsquemaMinimo};
    std::unique_ptr<db::Database> base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
    QStringList lineas;
    EsquemaBD esquemaBD{*base, [this](const QString& l) { lineas << l; }};

    // SQLite compares this name exactly, case included, and the text returned is the stored CREATE
    // statement, which shows the declared type and NOT NULL as written.
    QString definicion(const QString& tabla)
    {
        return base->scalar("SELECT sql FROM sqlite_master WHERE name = ?", {tabla}).toString();
    }
};

}  // namespace

// A column added by its old type code is, for every reader and writer of the data layer, a
// column of that type: its type number, the size of a text, the range of a whole number, and
// text compared without regard to case.
TEST_F(Esquema, UnCampoAgregadoPorSuCodigoTieneElTipoYLosLimitesDeEseCodigo)
{
    struct Caso {
        const char* campo;
        int codigo;
        int tamano;
        int tipo;            // as Database::fieldType reports it
        QVariant cabe;       // a value the column takes
        QVariant noCabe;     // one it refuses (Null: none to try)
        int error;
    };
    // The pairs sit on both sides of a limit: code 13 with size 10 takes ten letters and refuses
    // eleven, code 9 takes 32767 and refuses 32768. ENTERO and LARGO also pass a size (10 and 4),
    // and their range still comes from the code alone. The LL suffixes keep 2147483648 a 64-bit
    // value until the column refuses it.
    const QList<Caso> casos = {
        {"TEXTO", 13, 10, db::dao::Text, "ABCDEFGHIJ", "ABCDEFGHIJK", 3163},
        {"ENTERO", 9, 10, db::dao::Integer, 32767, 32768, 6},
        {"LARGO", 10, 4, db::dao::Long, 2147483647LL, 2147483648LL, 6},
        {"OCTETO", 2, 0, db::dao::Byte, 255, 256, 6},
        {"MARCA", 1, 0, db::dao::Boolean, true, QVariant(), 0},
        {"FECHA", 5, 0, db::dao::Date, "2024-03-01", QVariant(), 0},
        {"MEMO", 11, 0, db::dao::Memo, QString(300, 'x'), QVariant(), 0},
    };
    // The cases share one table, so ALUMNO gains a column per turn, and the values stored in
    // earlier turns are still there after the loop.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        esquemaBD.agregarCampoBD("ALUMNO", c.campo, c.codigo, c.tamano, true);
        EXPECT_EQ(base->fieldType("ALUMNO", c.campo), c.tipo);
        // Without a WHERE the update touches every row. ALUMNO must hold at least one, or neither
        // this value nor the refused one would reach a column.
        EXPECT_NO_THROW(base->execute(QString("UPDATE ALUMNO SET %1 = ?").arg(c.campo), {c.cabe}));
        // The error of such a case is never compared, which is why its entry is 0.
        if (c.noCabe.isNull())
            continue;
        try {
            base->execute(QString("UPDATE ALUMNO SET %1 = ?").arg(c.campo), {c.noCabe});
            ADD_FAILURE() << "took " << c.noCabe.toString().toStdString();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
    }
    // The refused eleven-letter update must have left ABCDEFGHIJ in place; the lowercase literal
    // finds it only if the new column compares without case.
    EXPECT_EQ(base->scalar("SELECT count(*) FROM ALUMNO WHERE TEXTO = 'abcdefghij'").toInt(), 1);
    // A code the old engine did not have names no type.
    EXPECT_EQ(esquema::nombreTipoCampo(14, 10), "");
    EXPECT_EQ(esquema::nombreTipoCampo(-1, 10), "");
}

// Every helper leaves the database alone when its change is already there (or cannot be
// made): no statement runs, no line is reported and the schema does not change.
TEST_F(Esquema, CadaAyudanteNoHaceNadaCuandoSuCambioYaEsta)
{
    // SQLite raises schema_version with each schema change, so an equal figure at the end also
    // exposes a table rebuilt into the very same shape.
    const qint64 antes = base->scalar("PRAGMA schema_version").toLongLong();
    // The lambdas only run in the loop below, after the starting figure has been read. Several
    // cases depend on the name rules: "apellido" is the existing column APELLIDO, while "alumno"
    // is no table at all.
    const std::vector<std::pair<const char*, std::function<void()>>> casos = {
        {"tabla existente", [&] { esquemaBD.crearTablaBD("BIBLIOTECA", "clave", 13, 10, false); }},
        {"campo existente en otra caja", [&] { esquemaBD.agregarCampoBD("ALUMNO", "apellido", 13, 50, true); }},
        {"campo en tabla ausente", [&] { esquemaBD.agregarCampoBD("NO_HAY", "X", 13, 50, true); }},
        {"campo en tabla con otra caja", [&] { esquemaBD.agregarCampoBD("alumno", "NUEVO", 13, 50, true); }},
        {"borrar campo ausente", [&] { esquemaBD.borrarCampoBD("ALUMNO", {"NO_HAY"}); }},
        {"clave existente", [&] { esquemaBD.crearClavePrimariaBD("BIBLIOTECA", {"valor"}); }},
        {"clave sobre campo ausente", [&] { esquemaBD.crearClavePrimariaBD("ALUMNO", {"TIPO_DOC", "NO_HAY"}); }},
        {"clave sin campos", [&] { esquemaBD.crearClavePrimariaBD("ALUMNO", {}); }},
        {"clave de tabla ausente", [&] { esquemaBD.crearClavePrimariaBD("NO_HAY", {"X"}); }},
        {"índice existente", [&] { esquemaBD.crearIndiceBD("ALUMNO", "Apellido", {"APELLIDO"}); }},
        {"índice sobre campo ausente", [&] { esquemaBD.crearIndiceBD("ALUMNO", "Otro", {"NO_HAY"}); }},
        {"borrar tabla ausente o con otra caja", [&] { esquemaBD.borrarTablaBD({"NO_HAY", "alumno"}); }},
        {"requerido ya requerido", [&] { esquemaBD.requeridoCampoBD("BIBLIOTECA", "clave", true); }},
        {"longitud cero ya permitida", [&] { esquemaBD.permitirLongitudCeroBD("ALUMNO", "APELLIDO", true); }},
        {"sin predeterminado", [&] { esquemaBD.valorPredeterminadoCampoBD("ALUMNO", "APELLIDO", QVariant()); }},
    };
    for (const auto& [nombre, caso] : casos) {
        caso();
        EXPECT_TRUE(lineas.isEmpty()) << nombre << ": " << lineas.join(" | ").toStdString();
        // Emptied so that a line reported by one case is not blamed on those after it.
        lineas.clear();
    }
    // The counter is not reset between cases, so this one check covers them all.
    EXPECT_EQ(esquemaBD.cambiosRealizados(), 0);
    EXPECT_EQ(base->scalar("PRAGMA schema_version").toLongLong(), antes);
}

// Columns are matched without case, tables and indexes exactly. A primary key is looked up as an
// index called PrimaryKey, which ALUMNO lacks at the start; that lets a later test create one
// there.
TEST_F(Esquema, ReglasDeNombres)
{
    EXPECT_TRUE(esquemaBD.existeCampoBD("ALUMNO", "apellido"));      // column without case
    EXPECT_FALSE(esquemaBD.existeCampoBD("alumno", "APELLIDO"));     // table exact
    EXPECT_TRUE(esquemaBD.existeIndiceBD("ALUMNO", "Apellido"));
    EXPECT_FALSE(esquemaBD.existeIndiceBD("ALUMNO", "APELLIDO"));    // index exact
    EXPECT_FALSE(esquemaBD.existeIndiceBD("BIBLIOTECA", "Apellido"));  // another table's index
    EXPECT_TRUE(esquemaBD.existeIndiceBD("BIBLIOTECA", "PrimaryKey"));
    EXPECT_FALSE(esquemaBD.existeIndiceBD("ALUMNO", "PrimaryKey"));
}

// The converters of exchange files: table names without case, and a column added to a
// missing table is an error.
TEST_F(Esquema, OpcionesDeLosConvertidores)
{
    // A second helper on the same connection, with both options on and no callback for its lines.
    // The fixture's esquemaBD keeps the default options, so the last check can compare the two on
    // one database.
    EsquemaBD convertidor(*base, esquema::OpcionesEsquema{true, true});
    EXPECT_TRUE(convertidor.existeTablaBD("alumno"));
    EXPECT_TRUE(convertidor.existeCampoBD("alumno", "APELLIDO"));
    convertidor.agregarCampoBD("alumno", "NUEVO", 9, 0, true);
    EXPECT_TRUE(base->fieldNames("ALUMNO").contains("NUEVO"));
    try {
        convertidor.agregarCampoBD("NO_HAY", "X", 9, 0, true);
        ADD_FAILURE() << "a missing table is an error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::err::TableNotFound);
        EXPECT_EQ(e.description(), "No se encuentra la tabla 'NO_HAY'.");
    }
    EXPECT_FALSE(esquemaBD.existeTablaBD("alumno"));  // the tool's names are exact
}

TEST_F(Esquema, CreaTablasCamposClavesEIndicesCuandoFaltan)
{
    // The steps build on each other: TS_DIAS stays empty while its columns are added, and ALUMNO
    // keeps its row throughout. The final false asks for a required column.
    esquemaBD.crearTablaBD("TS_DIAS", "ID", 9, 10, false);
    EXPECT_TRUE(definicion("TS_DIAS").contains("\"ID\" SHORT NOT NULL")) << definicion("TS_DIAS").toStdString();
    esquemaBD.agregarCampoBD("TS_DIAS", "DESCRIPCION", 13, 30, true);
    // A required column on a table that has rows is added allowing Null: the rows keep theirs.
    esquemaBD.agregarCampoBD("ALUMNO", "SEXO", 13, 1, false);
    esquemaBD.agregarCampoBD("TS_DIAS", "ORDEN", 2, 0, false);
    EXPECT_EQ(base->fieldType("TS_DIAS", "DESCRIPCION"), db::dao::Text);
    EXPECT_EQ(base->fieldType("TS_DIAS", "ORDEN"), db::dao::Byte);
    // Both columns were requested as required. ORDEN gets NOT NULL because TS_DIAS has no rows;
    // SEXO does not, because the row in ALUMNO has no value for it.
    EXPECT_EQ(base->scalar("SELECT \"notnull\" FROM pragma_table_info('TS_DIAS') WHERE name = 'ORDEN'").toInt(), 1);
    EXPECT_EQ(base->scalar("SELECT \"notnull\" FROM pragma_table_info('ALUMNO') WHERE name = 'SEXO'").toInt(), 0);
    EXPECT_EQ(base->scalar("SELECT APELLIDO FROM ALUMNO").toString(), "PEREZ");

    // The key is made by rebuilding the table, so the checks after it look for what a rebuild
    // could lose: column order in the key, indexes and rows.
    esquemaBD.crearClavePrimariaBD("ALUMNO", {"TIPO_DOC", "NRO_DOC"});
    EXPECT_EQ(base->primaryKey("ALUMNO"), QStringList({"TIPO_DOC", "NRO_DOC"}));
    EXPECT_TRUE(esquemaBD.existeIndiceBD("ALUMNO", "Apellido")) << "the rebuild keeps the table's indexes";
    EXPECT_EQ(base->scalar("SELECT NRO_DOC FROM ALUMNO").toString(), "30111222");
    EXPECT_THROW(base->execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC) VALUES (1, '30111222')"), db::DbError);

    esquemaBD.crearIndiceBD("ALUMNO", "Sexo", {"SEXO", "APELLIDO"});
    EXPECT_TRUE(esquemaBD.existeIndiceBD("ALUMNO", "Sexo"));
    esquemaBD.agregarCampoBD("ALUMNO", "OBSERVACION", 11, 0, true);
    // A missing name in the list is passed over and the rest still handled, here a column given in
    // another case.
    esquemaBD.borrarCampoBD("ALUMNO", {"NO_HAY", "observacion"});
    EXPECT_FALSE(esquemaBD.existeCampoBD("ALUMNO", "OBSERVACION"));
    esquemaBD.borrarTablaBD({"TS_DIAS", "NO_HAY"});
    EXPECT_FALSE(base->tableExists("TS_DIAS"));
    // Each counted change must come with one reported line, so the two figures have to stay equal
    // after this mix of changes and skipped names.
    EXPECT_EQ(esquemaBD.cambiosRealizados(), lineas.size());
}

TEST_F(Esquema, PropiedadesDeCampoPorReconstruccion)
{
    esquemaBD.permitirLongitudCeroBD("ALUMNO", "APELLIDO", false);
    EXPECT_THROW(base->execute("INSERT INTO ALUMNO (APELLIDO) VALUES ('')"), db::DbError);
    // The default only fills a column that the INSERT leaves out, as the next statement does with
    // TIPO_DOC.
    esquemaBD.valorPredeterminadoCampoBD("ALUMNO", "TIPO_DOC", 1);
    base->execute("INSERT INTO ALUMNO (NRO_DOC, APELLIDO) VALUES ('1', 'GOMEZ')");
    EXPECT_EQ(base->scalar("SELECT TIPO_DOC FROM ALUMNO WHERE NRO_DOC = '1'").toInt(), 1);
    // Repeating both settings must leave this figure as it is: the helper has to recognise its own
    // earlier result and not rebuild again.
    const int cambios = esquemaBD.cambiosRealizados();
    esquemaBD.valorPredeterminadoCampoBD("ALUMNO", "TIPO_DOC", 1);  // already so
    esquemaBD.permitirLongitudCeroBD("ALUMNO", "APELLIDO", false);
    EXPECT_EQ(esquemaBD.cambiosRealizados(), cambios);
    esquemaBD.permitirLongitudCeroBD("ALUMNO", "APELLIDO", true);
    base->execute("INSERT INTO ALUMNO (APELLIDO) VALUES ('')");
    // Three rows: the one from the start, GOMEZ and the empty surname just accepted. The empty one
    // refused earlier left nothing behind.
    EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM ALUMNO").toInt(), 3);
}

TEST_F(Esquema, SentenciasSimplesConValoresEnlazados)
{
    // The column list and the clauses go in as SQL text, while the values are bound, so the
    // apostrophe in D'ANGELO needs no doubling.
    esquemaBD.insertarRegistroBD("ALUMNO", " (TIPO_DOC, NRO_DOC, APELLIDO)", " VALUES (?, ?, ?)", {2, "5", "D'ANGELO"});
    // Values are bound in the order of the question marks across both clauses: first the one in
    // SET, then the one in WHERE.
    esquemaBD.actualizarRegistrosBD("ALUMNO", "SET APELLIDO = ?", "WHERE NRO_DOC = ?", {"O'NEILL", "5"});
    EXPECT_EQ(base->scalar("SELECT APELLIDO FROM ALUMNO WHERE NRO_DOC = '5'").toString(), "O'NEILL");
}

TEST_F(Esquema, CopiaTablasYConsultasDeLaReferencia)
{
    // Attaching comes first because importarTablaUpdate receives only a table name; the attached
    // file answers to the schema name referencia, used below.
    esquema::adjuntarReferencia(*base, carpeta.carpeta() + "bdUpdate.mdb");
    esquemaBD.importarTablaUpdate("REF_NIVELES");
    EXPECT_EQ(base->fieldType("REF_NIVELES", "COD_NIVEL"), db::dao::Integer);
    EXPECT_EQ(base->fieldType("REF_NIVELES", "FECHA"), db::dao::Date);
    EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM REF_NIVELES WHERE DESCRIPCION = 'CICLO SUPERIOR'")
                  .toInt(), 1) << "text columns keep comparing without case";
    EXPECT_THROW(esquemaBD.importarTablaUpdate("REF_NIVELES"), db::DbError) << "the table exists";
    EXPECT_THROW(esquemaBD.importarTablaUpdate("NO_HAY"), db::DbError);
    EXPECT_THROW(base->execute("INSERT INTO referencia.REF_NIVELES (COD_NIVEL) VALUES (1)"), db::DbError)
        << "the reference is read-only";

    // Queries are copied from a Database object passed in, not through the attached schema, so the
    // same file is opened again here, read-only.
    auto referencia = db::Database::openReadOnly(carpeta.carpeta() + "bdUpdate.mdb", {});
    esquemaBD.importarConsultaUpdate(*referencia, "QRY_NIVELES");  // created, spelled as the reference
    EXPECT_TRUE(base->queryDefNames().contains("Qry_Niveles"));
    base->deleteQueryDef("Qry_Niveles");
    // A stored query whose name differs only in case counts as the same one: the import must leave
    // a single entry, with the reference's spelling and its SQL in place of SELECT 1.
    base->createQueryDef("qry_niveles", "SELECT 1");
    esquemaBD.importarConsultaUpdate(*referencia, "Qry_Niveles");  // replaced
    EXPECT_EQ(base->queryDefNames().filter("niveles", Qt::CaseInsensitive), QStringList({"Qry_Niveles"}));
    EXPECT_TRUE(base->queryDefSql("Qry_Niveles").contains("REF_NIVELES"));
    EXPECT_THROW(esquemaBD.importarConsultaUpdate(*referencia, "No_Hay"), db::DbError);
    EXPECT_TRUE(base->queryDefExists("Qry_Niveles")) << "a failed copy deletes nothing";
}
