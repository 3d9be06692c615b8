/*
 * Checks the table model that reads SQL results and the widgets that show them, against a
 * temporary database built anew for each fixture test. SqlQueryModel takes a table name or SQL
 * text, reads rows a page at a time as fetchMore, value or a view asks for them, and presents them
 * through column formats. DataGrid turns those formats into widths, hidden columns and resize
 * modes, while bindComboBox fills a plain QComboBox that shows one field and answers another.
 * Loading comes first throughout: setQuery drops the previous columns, so formats are set after it
 * or supplied by its callback.
 */
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// A database holding ESCUELAS: 5,000 numbered schools, one of them named with an apostrophe
// (5) and one with no name (7).
class SqlModelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        base_ = db::Database::create(dir_.filePath("prueba.mdb"), "clave");
        base_->execute("CREATE TABLE ESCUELAS (ID LONG PRIMARY KEY, NOMBRE TEXT(100) COLLATE NOCASE,"
                       " FECHA DATETIME, MONTO DOUBLE)");
        // The recursive query numbers the rows from 1 to 5000, so in ID order row r holds ID r +
        // 1. MONTO is one and a half times the ID: school 5 has 7.5.
        base_->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                       " INSERT INTO ESCUELAS SELECT i, 'ESCUELA ' || i, '2008-05-10', i * 1.5 FROM n");
        // The doubled quote is SQL's way to write one apostrophe inside a text.
        base_->execute("UPDATE ESCUELAS SET NOMBRE = 'D''ANGELO' WHERE ID = 5");
        base_->execute("UPDATE ESCUELAS SET NOMBRE = NULL WHERE ID = 7");
    }

    // Declared before base_ so that it is destroyed after it: the database is closed before its
    // directory is removed.
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> base_;
};

}  // namespace

TEST_F(SqlModelsTest, ReadsABigResultPageByPage)
{
    ui::SqlQueryModel modelo(*base_);
    // Descending order makes the expected values easy to derive: row r holds ID 5000 - r. The
    // first row of the second page is therefore 5000 minus the page size, and row 4999 holds ID 1.
    modelo.setQuery("SELECT ID, NOMBRE FROM ESCUELAS ORDER BY ID DESC");
    EXPECT_EQ(modelo.rowCount(), modelo.pageSize());
    EXPECT_TRUE(modelo.canFetchMore());
    EXPECT_EQ(modelo.totalRowCount(), 5000);
    EXPECT_EQ(modelo.rowCount(), modelo.pageSize()) << "counting reads no rows";

    modelo.fetchMore();
    EXPECT_EQ(modelo.rowCount(), 2 * modelo.pageSize());
    // Rows follow the query's order across pages.
    EXPECT_EQ(modelo.value(modelo.pageSize(), "id").toInt(), 5000 - modelo.pageSize());

    // A value beyond the rows read reads up to it; past the end there is nothing.
    EXPECT_EQ(modelo.value(4999, "ID").toInt(), 1);
    // Reading the last row has pulled in every page before it, so nothing is left to fetch.
    EXPECT_FALSE(modelo.canFetchMore());
    EXPECT_EQ(modelo.rowCount(), 5000);
    EXPECT_FALSE(modelo.value(5000, "ID").isValid());
}

TEST_F(SqlModelsTest, AGridShowsTheFirstRowsWithoutReadingTheRest)
{
    ui::SqlQueryModel modelo(*base_);
    modelo.setQuery("ESCUELAS");
    ui::DataGrid grilla;
    grilla.setModel(&modelo);
    grilla.resize(500, 300);
    grilla.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grilla));
    // Showing the grid must not drain the model; the exact number read is left open, since it
    // depends on how much the view asks for.
    EXPECT_LT(modelo.rowCount(), 5000);

    // Row 3000 lies beyond what has been read, so choosing it must make the model read that far
    // first. Rows count from zero, hence ID 3001 there.
    grilla.setCurrentRow(3000);
    EXPECT_EQ(grilla.currentRow(), 3000);
    EXPECT_GT(modelo.rowCount(), 3000);
    EXPECT_EQ(modelo.value(grilla.currentRow(), "ID").toInt(), 3001);
}

TEST_F(SqlModelsTest, TabLeavesTheGridAndTheArrowsMoveInsideIt)
{
    ui::SqlQueryModel modelo(*base_);
    modelo.setQuery("ESCUELAS");
    QDialog ventana;
    auto* grilla = new ui::DataGrid(&ventana);
    grilla->setModel(&modelo);
    auto* boton = new QPushButton("&Aceptar", &ventana);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(grilla);
    capa->addWidget(boton);
    ventana.show();
    // The keys below are sent to QApplication::focusWidget(), which is null unless a window of the
    // program is active, so activation is awaited before any key is sent.
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    grilla->setFocus();
    grilla->setCurrentRow(0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(grilla->currentRow(), 2);
    // A plain QTableView uses Tab to go from cell to cell. Here it must go on to the button, and
    // Backtab must come back with row 2 still current.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), boton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), grilla);
    EXPECT_EQ(grilla->currentRow(), 2);
}

TEST_F(SqlModelsTest, CountsWithoutSortingTheRows)
{
    // A collation that counts its comparisons.
    static int comparaciones = 0;
    // SQLite takes a C function pointer, so the lambda can capture nothing and the counter has to
    // be static. Texts are compared byte by byte over the shorter length and then by length: AB
    // against ABC gives 2 - 3 = -1, so AB goes first.
    sqlite3_create_collation(
        base_->handle(), "CUENTA", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
            ++comparaciones;
            const int orden = std::memcmp(a, b, static_cast<size_t>(std::min(la, lb)));
            return orden != 0 ? orden : la - lb;
        });
    struct Caso {
        const char* fuente;
        int filas;
    };
    // Words that look like the final order are placed in a string, a subquery and a comment, and
    // the real one is split by a line break, so a plain text search would cut at the wrong place.
    // The first case gives 4999 because the school with a null name does not satisfy <>; the
    // second keeps the 20 of its inner LIMIT.
    const Caso casos[] = {
        {"SELECT DISTINCT NOMBRE FROM ESCUELAS WHERE NOMBRE <> 'x ORDER BY' ORDER BY NOMBRE COLLATE CUENTA", 4999},
        {"SELECT ID FROM (SELECT ID, NOMBRE FROM ESCUELAS ORDER BY ID LIMIT 20) ORDER BY NOMBRE COLLATE CUENTA", 20},
        {"SELECT ID FROM ESCUELAS /* ORDER BY */ ORDER\n BY NOMBRE COLLATE CUENTA, ID -- (", 5000},
    };
    for (const Caso& c : casos) {
        ui::SqlQueryModel modelo(*base_);
        modelo.setQuery(c.fuente);
        // Reset after setQuery, because loading the first page does sort; only the comparisons
        // made by counting matter here.
        comparaciones = 0;
        EXPECT_EQ(modelo.totalRowCount(), c.filas) << c.fuente;
        EXPECT_EQ(comparaciones, 0) << c.fuente;
    }
    // A LIMIT after the order keeps it: the order decides which rows there are.
    ui::SqlQueryModel modelo(*base_);
    modelo.setQuery("SELECT ID FROM ESCUELAS ORDER BY NOMBRE COLLATE CUENTA LIMIT 70 OFFSET 4950");
    // Skipping 4950 of 5000 rows leaves 50, fewer than the LIMIT of 70, so the count must honour
    // the offset as well.
    EXPECT_EQ(modelo.totalRowCount(), 50);
}

TEST_F(SqlModelsTest, TakesTablesTextsAndBoundValues)
{
    struct Caso {
        const char* fuente;
        db::Params valores;
        int filas;
        int primerId;
    };
    // The forms a source may take: a bracketed table name, positional and named values, a closing
    // semicolon, and a trailing comment that would swallow anything added on its line. The name
    // d'angelo finds D'ANGELO because the column is NOCASE. IDs above 4990 run from 4991 to 5000,
    // ten rows. In the last case the quotes and dashes are bound as data, so they match no name.
    const Caso casos[] = {
        {"[ESCUELAS]", {}, 5000, 1},
        {"SELECT * FROM ESCUELAS WHERE NOMBRE = ?", {"d'angelo"}, 1, 5},
        {"SELECT * FROM ESCUELAS WHERE ID > :desde ORDER BY ID", db::Params(QVariantMap{{"desde", 4990}}), 10, 4991},
        {"SELECT * FROM ESCUELAS ORDER BY ID LIMIT 300;", {}, 300, 1},
        {"SELECT * FROM ESCUELAS WHERE ID <= 400 ORDER BY ID -- ordered", {}, 400, 1},
        {"SELECT * FROM ESCUELAS WHERE NOMBRE LIKE ?", {"%' OR 1=1 --%"}, 0, -1},
    };
    // One model for every text, each loaded twice with a clear between: the second load pages
    // as the first did.
    ui::SqlQueryModel modelo(*base_);
    for (const Caso& c : casos) {
        for (int vez = 0; vez < 2; ++vez) {
            modelo.clear();
            modelo.setQuery(c.fuente, c.valores);
            EXPECT_EQ(modelo.totalRowCount(), c.filas) << c.fuente;
            modelo.fetchAll();
            EXPECT_EQ(modelo.rowCount(), c.filas) << c.fuente;
            // The case without rows has no first ID to compare; its -1 is only a filler.
            if (c.filas > 0) {
                EXPECT_EQ(modelo.value(0, "ID").toInt(), c.primerId) << c.fuente;
            }
            // Checked outside the condition: the field names come from the query itself and are
            // known even when it returns no rows.
            EXPECT_EQ(modelo.fieldNames(), (QStringList{"ID", "NOMBRE", "FECHA", "MONTO"})) << c.fuente;
        }
    }
}

// A list opened again in a new window pages as it did the first time: a text ending in its own
// LIMIT keeps it, and a text that did not compile is judged again once it does.
TEST_F(SqlModelsTest, AListOpenedAgainInANewModelPagesAsBefore)
{
    const QString faltante = "SELECT ID FROM TARDIA ORDER BY ID";
    // The table does not exist yet, so this text fails once before the same text is loaded
    // successfully below.
    EXPECT_THROW(ui::SqlQueryModel(*base_).setQuery(faltante), db::DbError);
    base_->execute("CREATE TABLE TARDIA AS SELECT ID FROM ESCUELAS WHERE ID <= 250");
    // Both results are longer than the page of 100: 150 rows take two pages and 250 take three.
    // Since IDs start at 1, the last row's ID equals the row count, which would not hold if a page
    // were repeated or skipped.
    const struct {
        QString texto;
        int filas;
    } casos[] = {{"SELECT ID FROM ESCUELAS ORDER BY ID LIMIT 150", 150}, {faltante, 250}};
    for (const auto& c : casos) {
        for (int vez = 0; vez < 2; ++vez) {
            ui::SqlQueryModel modelo(*base_);
            // Set before the query, because setQuery already reads the first page.
            modelo.setPageSize(100);
            modelo.setQuery(c.texto);
            modelo.fetchAll();
            EXPECT_EQ(modelo.rowCount(), c.filas) << c.texto.toStdString() << " vez " << vez;
            EXPECT_EQ(modelo.value(c.filas - 1, "ID").toInt(), c.filas) << c.texto.toStdString();
        }
    }
}

TEST_F(SqlModelsTest, RefreshReadsAgainAndKeepsTheColumns)
{
    ui::SqlQueryModel modelo(*base_);
    modelo.setQuery("SELECT ID, NOMBRE FROM ESCUELAS WHERE ID < 3");
    // columnFormat is read, one property is changed and the whole format is put back, so the
    // column keeps its other settings.
    ui::ColumnFormat nombre = modelo.columnFormat(1);
    nombre.caption = "Nombre del establecimiento";
    modelo.setColumnFormat(1, nombre);

    base_->execute("UPDATE ESCUELAS SET NOMBRE = 'CAMBIADA' WHERE ID = 1");
    // The update went straight to the database; the model shows the new name only after reading
    // its rows again.
    modelo.refresh();
    EXPECT_EQ(modelo.value(0, "NOMBRE").toString(), "CAMBIADA");
    EXPECT_EQ(modelo.headerData(1, Qt::Horizontal).toString(), "Nombre del establecimiento");

    modelo.setQuery("SELECT NOMBRE FROM ESCUELAS WHERE ID = 1");
    EXPECT_EQ(modelo.columnCount(), 1) << "a new query starts from its own fields";
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), "NOMBRE");
}

// Columns made from the result's fields come with the rows in one layout; a cell follows its
// column's field through every later change of the columns.
TEST_F(SqlModelsTest, AQueryLoadsWithTheColumnsMadeOfItsFields)
{
    ui::SqlQueryModel modelo(*base_);
    // Created before the load, so it counts every layout signal that setQuery sends. Loading the
    // rows and applying the callback's columns must add up to a single one.
    QSignalSpy disposiciones(&modelo, &ui::SqlQueryModel::columnLayoutChanged);
    QStringList vistos;
    modelo.setQuery("SELECT ID, NOMBRE FROM ESCUELAS WHERE ID IN (5, 6) ORDER BY ID", {},
                    [&](const QStringList& campos) {
                        // The callback gets the field names in the result's order and may return
                        // columns in another order. Fields are found regardless of case, so nombre
                        // matches NOMBRE.
                        vistos = campos;
                        ui::ColumnFormat nombre;
                        nombre.field = "nombre";
                        nombre.caption = "Nombre";
                        ui::ColumnFormat id;
                        id.field = "ID";
                        id.visible = false;
                        return QList<ui::ColumnFormat>{nombre, id};
                    });
    EXPECT_EQ(vistos, (QStringList{"ID", "NOMBRE"}));
    EXPECT_EQ(disposiciones.count(), 1);
    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), "Nombre");
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), "D'ANGELO");
    EXPECT_FALSE(modelo.columnFormat(1).visible);

    ui::ColumnFormat otra = modelo.columnFormat(0);
    // Column 0 now points at ID instead of NOMBRE, so its cell in row 1 changes from a name to 6.
    otra.field = "ID";
    modelo.setColumnFormat(0, otra);
    EXPECT_EQ(modelo.data(modelo.index(1, 0)).toString(), "6");
    // Both columns now show ID, the first of them taken from the hidden one, so row 0 gives 5 in
    // column 0.
    modelo.setColumnFormats({modelo.columnFormat(1), otra});
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), "5");
    modelo.setQuery("SELECT NOMBRE, ID FROM ESCUELAS WHERE ID = 5");
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), "D'ANGELO") << "a new query starts from its own fields";

    // An exception from the callback reaches the caller and leaves the model empty, with neither
    // the new rows nor the columns of the earlier query.
    EXPECT_THROW(modelo.setQuery("ESCUELAS", {},
                                 [](const QStringList&) -> QList<ui::ColumnFormat> {
                                     throw db::DbError(db::err::ItemNotFound, "sin columnas");
                                 }),
                 db::DbError);
    EXPECT_EQ(modelo.rowCount(), 0);
    EXPECT_EQ(modelo.columnCount(), 0);
}

TEST_F(SqlModelsTest, ErrorsAreRaisedWithTheEngineNumbers)
{
    ui::SqlQueryModel modelo(*base_);
    EXPECT_THROW(modelo.setQuery("SELECT * FROM NO_EXISTE"), db::DbError);
    EXPECT_EQ(modelo.rowCount(), 0);
    // The same model loads normally after the failed query.
    modelo.setQuery("ESCUELAS");
    try {
        modelo.value(0, "NO_EXISTE");
        // Reached only if value() did not throw, which would otherwise let the test pass without
        // checking the error number.
        ADD_FAILURE() << "an unknown field must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::err::ItemNotFound);
    }
    // The table has four fields, so column 9 is out of range.
    EXPECT_THROW(modelo.setColumnFormat(9, {}), db::DbError);
}

TEST_F(SqlModelsTest, ColumnsShowTheirFieldCaptionFormatAndAlignment)
{
    ui::SqlQueryModel modelo(*base_);
    modelo.setQuery("SELECT * FROM ESCUELAS WHERE ID IN (5, 7) ORDER BY ID");
    ui::ColumnFormat monto;
    monto.field = "monto";
    monto.caption = "Monto";
    monto.format = "#,##0.00";
    monto.alignment = Qt::AlignHCenter;
    monto.width = 120;
    ui::ColumnFormat nombre;
    nombre.field = "NOMBRE";
    nombre.defaultValue = "(sin nombre)";
    ui::ColumnFormat fecha;
    fecha.field = "FECHA";
    ui::ColumnFormat oculta;
    oculta.field = "ID";
    oculta.visible = false;
    oculta.resizable = false;
    // From here on a column number means a place in this list and not in the query: MONTO is 0 and
    // ID is 3. Row 0 is school 5 and row 1 is school 7, the one without a name.
    modelo.setColumnFormats({monto, nombre, fecha, oculta});

    EXPECT_EQ(modelo.headerData(0, Qt::Horizontal).toString(), "Monto");
    // School 5 has 5 * 1.5 = 7.5. The expected text is built with the default locale, since its
    // decimal separator depends on the machine.
    EXPECT_EQ(modelo.data(modelo.index(0, 0)).toString(), QLocale().toString(7.5, 'f', 2));
    // The format gives only the horizontal part; the model adds the vertical centring.
    EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(modelo.data(modelo.index(0, 1)).toString(), "D'ANGELO");
    EXPECT_EQ(modelo.data(modelo.index(1, 1)).toString(), "(sin nombre)");
    EXPECT_EQ(modelo.data(modelo.index(0, 2)).toString(), "10/05/2008");
    // No alignment was set for this column, and its numbers go to the right.
    EXPECT_EQ(modelo.data(modelo.index(0, 3), Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));

    ui::DataGrid grilla;
    grilla.setModel(&modelo);
    // The grid takes over the formats already in the model when it is attached: width, visibility,
    // and a fixed size for the column that is not resizable.
    EXPECT_EQ(grilla.horizontalHeader()->sectionSize(0), 120);
    EXPECT_TRUE(grilla.isColumnHidden(3));
    EXPECT_EQ(grilla.horizontalHeader()->sectionResizeMode(3), QHeaderView::Fixed);
    EXPECT_EQ(grilla.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST(SqlQueryModelFormat, FormatsNumbersDatesAndTexts)
{
    // A default-constructed QLocale holds the current default, kept here to be restored at the
    // end. The C locale fixes the point and the comma the expected texts rely on. The checks are
    // non-fatal, so the restoring line is reached even when one fails.
    const QLocale antes;
    QLocale::setDefault(QLocale::c());
    struct Caso {
        QVariant valor;
        const char* formato;
        const char* esperado;
    };
    // A # after the point is an optional digit, so 3 under 0.## shows no point at all, and %
    // multiplies by 100, turning 0.125 into 12.5%. In date formats mm is the month and nn the
    // minutes. Numeric or date texts are converted first; a text that is no date comes back
    // unchanged, and null gives an empty text.
    const Caso casos[] = {
        {1234.5, "0.00", "1234.50"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234.5, "0.##", "1234.5"},
        {3, "0.##", "3"},
        {0.125, "0.0%", "12.5%"},
        {"42", "0.0", "42.0"},
        {QDate(2008, 5, 10), "", "10/05/2008"},
        {QDate(2008, 5, 10), "dd/mm/yyyy", "10/05/2008"},
        {"2008-05-10 14:30:00", "dd/mm/yyyy hh:nn", "10/05/2008 14:30"},
        {"2008-05-10", "Short Date", "10/05/2008"},
        {"NO ES FECHA", "dd/mm/yyyy", "NO ES FECHA"},
        {db::nullValue(), "0.00", ""},
        {true, "", "Sí"},
        {false, "", "No"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ui::SqlQueryModel::formatValue(c.valor, c.formato), c.esperado) << c.valor.toString().toStdString()
                                                                                 << " " << c.formato;
    QLocale::setDefault(antes);
}

TEST_F(SqlModelsTest, ComboShowsOneFieldAndAnswersTheOther)
{
    base_->execute("CREATE TABLE RAMAS (COD TEXT(1) COLLATE NOCASE, DESC_ TEXT(50) COLLATE NOCASE)");
    base_->execute("INSERT INTO RAMAS VALUES ('B', 'SECUNDARIA'), ('A', 'ARTÍSTICA'), ('M', 'POLIMODAL')");
    QComboBox combo;
    int cambios = 0;
    // Connected before the binding, so a signal sent while the list is being filled would be
    // counted too.
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++cambios; });

    ui::bindComboBox(&combo, *base_, "SELECT * FROM RAMAS ORDER BY DESC_", {}, "DESC_", "COD");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "ARTÍSTICA");
    EXPECT_EQ(combo.currentIndex(), -1) << "nothing chosen after binding";
    EXPECT_FALSE(ui::comboBoundValue(&combo).isValid());
    EXPECT_EQ(cambios, 0) << "binding is no choice of the user's";

    // The search ignores case, and the bound value then read back is the stored M, not the m that
    // was asked for.
    EXPECT_TRUE(ui::setComboBoundValue(&combo, "m"));
    EXPECT_EQ(combo.currentText(), "POLIMODAL");
    EXPECT_EQ(ui::comboBoundValue(&combo).toString(), "M");
    EXPECT_EQ(cambios, 1) << "choosing in code runs the combo's handler";
    // A value that is not in the list clears the choice instead of leaving the previous one in
    // place.
    EXPECT_FALSE(ui::setComboBoundValue(&combo, "Z"));
    EXPECT_EQ(combo.currentIndex(), -1);

    ui::bindComboBox(&combo, *base_, "SELECT * FROM RAMAS WHERE COD IN (?, ?)", {"B", "M"}, "DESC_", "COD");
    EXPECT_EQ(combo.count(), 2);
    // RAMAS has three rows, so a count still at 2 shows that the unknown field was noticed before
    // the old list was touched.
    EXPECT_THROW(ui::bindComboBox(&combo, *base_, "RAMAS", {}, "NO_EXISTE", "COD"), db::DbError);
    EXPECT_EQ(combo.count(), 2) << "a failed binding keeps the list it had";
}

TEST_F(SqlModelsTest, GridColumnsFitTheirContentsWithTheirWidthAsTheLeast)
{
    // Makes the name in row 1 far wider than the 100 its column asks for, while the IDs stay
    // narrower than their 90. One column must grow and the other must keep its least width.
    base_->execute("UPDATE ESCUELAS SET NOMBRE = 'ESCUELA DE EDUCACIÓN SECUNDARIA TÉCNICA N° 3 DOMINGO F. SARMIENTO'"
                   " WHERE ID = 2");
    ui::SqlQueryModel modelo(*base_);
    modelo.setQuery("SELECT ID, NOMBRE, MONTO FROM ESCUELAS WHERE ID < 4 ORDER BY ID");
    ui::ColumnFormat id;
    id.field = "ID";
    id.width = 90;
    ui::ColumnFormat nombre;
    nombre.field = "NOMBRE";
    nombre.width = 100;
    ui::ColumnFormat monto;
    monto.field = "MONTO";
    modelo.setColumnFormats({id, nombre, monto});

    ui::DataGrid grilla;
    grilla.setModel(&modelo);
    QHeaderView* cabecera = grilla.horizontalHeader();
    EXPECT_EQ(cabecera->sectionSize(0), 90) << "a short content keeps the least width";
    EXPECT_GT(cabecera->sectionSize(1), grilla.fontMetrics().horizontalAdvance(modelo.data(modelo.index(1, 1)).toString()))
        << "the longest name shows whole";
    // The width is fitted by the grid, yet the mode stays Interactive so that the user can still
    // drag it.
    EXPECT_EQ(cabecera->sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_TRUE(cabecera->stretchLastSection());

    // The last column takes the room left over.
    grilla.resize(cabecera->sectionSize(0) + cabecera->sectionSize(1) + 400, 200);
    grilla.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grilla));
    // The grid was made 400 wider than the first two columns, but its row header and frame take
    // part of that, hence the looser bound of 300.
    EXPECT_GT(cabecera->sectionSize(2), 300);

    // A change to one column lays that column out again: hidden, or wider and wrapping.
    id.visible = false;
    modelo.setColumnFormat(0, id);
    EXPECT_TRUE(grilla.isColumnHidden(0));
    // Wider than the longest name, so the column's own width decides and the section measures
    // exactly 2000.
    nombre.width = 2000;
    nombre.wrapText = true;
    modelo.setColumnFormat(1, nombre);
    EXPECT_EQ(cabecera->sectionSize(1), 2000);
    EXPECT_TRUE(grilla.wordWrap());
}

TEST_F(SqlModelsTest, CaptionsAreMeasuredInEachGridsOwnFont)
{
    // A long caption over short numbers: the caption sets the column's width.
    const QString titulo = QStringLiteral("Número de la escuela en el padrón provincial");
    ui::SqlQueryModel modelo(*base_);
    modelo.setQuery("SELECT ID FROM ESCUELAS WHERE ID < 4 ORDER BY ID");
    ui::ColumnFormat id;
    id.field = "ID";
    id.caption = titulo;
    modelo.setColumnFormats({id});

    // Both grids share one model, so a width measured in one grid's font must not be reused for
    // the other.
    ui::DataGrid comun;
    comun.setModel(&modelo);
    ui::DataGrid ampliada;
    ampliada.setModel(&modelo);
    // The font grows after the grid was measured; the columns are laid out again.
    QFont letra = ampliada.font();
    letra.setPointSizeF(letra.pointSizeF() * 2);
    ampliada.setFont(letra);
    // The formats are the same as before; setting them again is what makes the grids lay out their
    // columns, this time with the larger font in force.
    modelo.setColumnFormats({id});
    EXPECT_GE(comun.horizontalHeader()->sectionSize(0), QFontMetrics(comun.font()).horizontalAdvance(titulo));
    EXPECT_GE(ampliada.horizontalHeader()->sectionSize(0), QFontMetrics(letra).horizontalAdvance(titulo))
        << "the same caption in a larger font is measured again";
    EXPECT_GT(ampliada.verticalHeader()->sizeHint().width(), comun.verticalHeader()->sizeHint().width());
}

TEST_F(SqlModelsTest, TypedLettersChooseByTheShownTextIgnoringCaseAndAccents)
{
    // Each code begins as another entry's description: a search of the codes goes astray.
    base_->execute("CREATE TABLE LOCALIDADES (COD TEXT(3), DESCRIPCION TEXT(50))");
    base_->execute("INSERT INTO LOCALIDADES VALUES ('VIL', 'ALBERTI'), ('ALB', 'VILLA MARÍA'), ('CAR', 'VILLA ELISA'),"
                   " ('PEÑ', 'CARHUÉ'), ('PEN', 'PEÑA'), ('VI2', 'PENDIENTE')");
    QComboBox combo;
    // Ordered by code, the list reads VILLA MARÍA, VILLA ELISA, PEÑA, CARHUÉ, PENDIENTE, ALBERTI.
    // Typing VIL must stop at VILLA MARÍA, although VIL is also the code of ALBERTI at the end.
    ui::bindComboBox(&combo, *base_, "SELECT * FROM LOCALIDADES ORDER BY COD", {}, "DESCRIPCION", "COD");
    TecleoSeguido seguido;
    struct Caso {
        const char* tipeado;
        const char* elegida;
    };
    // The cases run in order on the same combo, and the last ones depend on the choice left before
    // them: the second v moves on from VILLA MARÍA, and x keeps VILLA ELISA.
    const Caso casos[] = {
        {"VIL", "VILLA MARÍA"},   // the first in the list's order
        {"villa e", "VILLA ELISA"},
        {"alb", "ALBERTI"},
        {"carhue", "CARHUÉ"},     // accents aside
        {"peñ", "PEÑA"},          // ñ stays ñ
        {"pen", "PENDIENTE"},
        {"v", "VILLA MARÍA"},
        {"v", "VILLA ELISA"},     // the same letter again goes on to the next
        {"x", "VILLA ELISA"},     // nothing begins so: the choice stays
    };
    for (const Caso& c : casos) {
        // One key event per character, as a Spanish keyboard sends them.
        for (QChar letra : QString::fromUtf8(c.tipeado))
            QTest::sendKeyEvent(QTest::Click, &combo, Qt::Key(letra.toUpper().unicode()), QString(letra), Qt::NoModifier);
        EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.elegida)) << c.tipeado;
    }
    // The choice left by the last case is VILLA ELISA, whose code is CAR.
    EXPECT_EQ(ui::comboBoundValue(&combo).toString(), "CAR");

    // With the list open, the letters move its highlight.
    combo.show();
    combo.showPopup();
    // With the list open the keys go to its view, so the view's current entry is checked here and
    // not the combo's text.
    QTest::keyClicks(combo.view(), "alb");
    EXPECT_EQ(combo.view()->currentIndex().data().toString(), "ALBERTI");
    combo.hidePopup();
}
