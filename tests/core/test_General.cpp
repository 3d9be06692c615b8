/*
 * Runs the program's general helpers: key filters, dates, texts, lists and combos, paths, form
 * colours and loading a list from a query. Several tests send a table of cases through one helper
 * and add the case to the failure message, which tells a failing row from its neighbours. The
 * widget tests build real widgets and type into them or listen to their signals. The path tests
 * share a struct that fills a temporary folder, and the last test loads its combo from a temporary
 * database.
 */
#include "core/General.h"

#include "platform/db/DbError.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// ---- Key filters

TEST(FiltrosDeTeclas, KeepChangeOrDiscardEachKey)
{
    using Filtro = int (*)(int);
    struct Caso {
        const char* nombre;
        Filtro filtro;
        int tecla;
        int esperado;
    };
    // Latin-1 codes for ñ, Ñ and á. A capital lies 0x20 below its small letter here: 0xF1 - 0x20 =
    // 0xD1, and á at 0xE1 must come out as 0xC1.
    const int n = 0xF1, N = 0xD1, a_acento = 0xE1;
    // A filter answers the code to insert, or 0 to drop the key. Codes 8, 9 and 13 are backspace,
    // tab and enter: the number filter passes all three, while the letter filter passes 8 and 13
    // but drops 9.
    const Caso casos[] = {
        {"filtrarNumeros", filtrarNumeros, '7', '7'},
        {"filtrarNumeros", filtrarNumeros, 8, 8},
        {"filtrarNumeros", filtrarNumeros, 9, 9},
        {"filtrarNumeros", filtrarNumeros, 13, 13},
        {"filtrarNumeros", filtrarNumeros, 'a', 0},
        {"filtrarNumeros", filtrarNumeros, '/', 0},
        {"filtrarNumeros", filtrarNumeros, ' ', 0},
        {"filtrarFecha", filtrarFecha, '/', '/'},
        {"filtrarFecha", filtrarFecha, '0', '0'},
        {"filtrarFecha", filtrarFecha, 9, 9},
        {"filtrarFecha", filtrarFecha, '-', 0},
        {"filtrarLetras", filtrarLetras, 'a', 'A'},
        {"filtrarLetras", filtrarLetras, 'z', 'Z'},
        {"filtrarLetras", filtrarLetras, 'Q', 'Q'},
        {"filtrarLetras", filtrarLetras, n, N},
        {"filtrarLetras", filtrarLetras, N, N},
        {"filtrarLetras", filtrarLetras, a_acento, 0xC1},
        {"filtrarLetras", filtrarLetras, 0xC9, 0xC9},  // É
        {"filtrarLetras", filtrarLetras, 0xFC, 0xDC},  // ü to Ü
        {"filtrarLetras", filtrarLetras, 0xDA, 0xDA},  // Ú
        {"filtrarLetras", filtrarLetras, 0xE7, 0},     // ç is no Spanish letter
        {"filtrarLetras", filtrarLetras, 0xE0, 0},     // nor à
        {"filtrarLetras", filtrarLetras, ' ', ' '},
        {"filtrarLetras", filtrarLetras, 8, 8},
        {"filtrarLetras", filtrarLetras, 13, 13},
        {"filtrarLetras", filtrarLetras, 9, 0},
        {"filtrarLetras", filtrarLetras, '5', 0},
        {"filtrarAlfanumerico", filtrarAlfanumerico, 'b', 'B'},
        {"filtrarAlfanumerico", filtrarAlfanumerico, n, N},
        {"filtrarAlfanumerico", filtrarAlfanumerico, N, N},
        {"filtrarAlfanumerico", filtrarAlfanumerico, '5', '5'},
        {"filtrarAlfanumerico", filtrarAlfanumerico, 9, 9},
        {"filtrarAlfanumerico", filtrarAlfanumerico, ' ', ' '},
        {"filtrarAlfanumerico", filtrarAlfanumerico, '.', 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.filtro(c.tecla), c.esperado) << c.nombre << "(" << c.tecla << ")";
}

TEST(FiltrosDeTeclas, TypedNamesComeOutInCapitalsAndEnterStillMovesOn)
{
    QWidget ventana;
    auto* apellido = new QLineEdit(&ventana);
    auto* numero = new QLineEdit(&ventana);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(apellido);
    capa->addWidget(numero);
    ui::installKeyFilter(apellido, filtrarLetras);
    ui::installKeyFilter(numero, filtrarNumeros);
    pasarConEnter(&ventana);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    // Focus goes to a widget only while its window is active, so the test stops here if activation
    // fails; the focus check below would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    apellido->setFocus();
    // One key event per character, as a Spanish keyboard sends them.
    for (QChar c : QString::fromUtf8("muÑoz d'1áç"))
        QTest::sendKeyEvent(QTest::Click, apellido, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    // Of the eleven characters sent, the apostrophe, the 1 and the ç are dropped; the other eight
    // arrive in capitals.
    EXPECT_EQ(apellido->text(), QString::fromUtf8("MUÑOZ DÁ"));
    QTest::keyClick(apellido, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), numero);
    QTest::keyClicks(numero, "12a3");
    EXPECT_EQ(numero->text(), "123");
}

// ---- Dates

TEST(Fechas, retornarDiasMes)
{
    struct Caso {
        int mes, anio;
        short dias;
    };
    // 2000 is divisible by 400 and has a 29-day February; 1900 is divisible only by 100 and has
    // 28. Months 0 and 13 raise no error but give 30, so the result doesn't reveal a wrong month.
    const Caso casos[] = {
        {1, 2005, 31}, {3, 2005, 31}, {4, 2005, 30}, {5, 2005, 31}, {6, 2005, 30}, {7, 2005, 31},
        {8, 2005, 31}, {9, 2005, 30}, {10, 2005, 31}, {11, 2005, 30}, {12, 2005, 31},
        {2, 2005, 28}, {2, 2008, 29}, {2, 2000, 29}, {2, 1996, 29},
        {2, 1900, 28}, {2, 2100, 28},  // century years that are not multiples of 400
        {13, 2005, 30}, {0, 2005, 30},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(retornarDiasMes(c.mes, c.anio), c.dias) << c.mes << "/" << c.anio;
}

TEST(Fechas, esFechaValidaAndEsFechaCompleta)
{
    struct Caso {
        const char* texto;
        bool completa, valida;
    };
    // Complete means the whole mask is filled in, valid that the text is also a real date.
    // 31/04/2008 is complete but not valid; 1/5/2008 is neither, as its day and month have one
    // digit each.
    const Caso casos[] = {
        {"10/05/2008", true, true},
        {"31/04/2008", true, false},
        {"30/04/2008", true, true},
        {"29/02/2008", true, true},
        {"29/02/2009", true, false},
        {"29/02/2100", true, false},
        {"29/02/2000", true, true},
        {"10/05/2_08", false, false},
        {"__/__/____", false, false},
        {"00/05/2008", true, false},
        {"10/00/2008", true, false},
        {"10/13/2008", true, false},
        {"31/12/0001", true, true},
        {"1/5/2008", false, false},
        {"", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(esFechaCompleta(QString(c.texto)), c.completa) << c.texto;
        EXPECT_EQ(esFechaValida(c.texto), c.valida) << c.texto;
    }
    EXPECT_FALSE(esFechaCompleta(QVariant()));
}

TEST(Fechas, formatearFecha)
{
    struct Caso {
        QVariant valor;
        QString esperado;
    };
    // Text is read as year-month-day or as day/month/year; a time is dropped and single digits are
    // padded. Null gives an empty text, and a text that is no date comes back unchanged.
    const Caso casos[] = {
        {QDate(2008, 5, 1), "01/05/2008"},
        {QDateTime(QDate(2008, 12, 31), QTime(10, 30)), "31/12/2008"},
        {"2008-05-01", "01/05/2008"},
        {"2008-05-01 00:00:00", "01/05/2008"},
        {"1/5/2008", "01/05/2008"},
        {"01/05/2008", "01/05/2008"},
        {QVariant(), ""},
        {"", ""},
        {"sin fecha", "sin fecha"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(formatearFecha(c.valor), c.esperado) << c.valor.toString().toStdString();
}

TEST(Fechas, estaFechaVaciaWithAndWithoutThePrompt)
{
    // The setting decides whether the box's text carries the mask's prompt characters, and
    // emptiness must come out the same either way. A single typed digit already counts as not
    // empty.
    for (bool conPrompt : {true, false}) {
        ui::MaskedDateEdit caja;
        caja.setPromptInclude(conPrompt);
        EXPECT_TRUE(estaFechaVacia(&caja)) << conPrompt;
        QTest::keyClicks(&caja, "1");
        EXPECT_FALSE(estaFechaVacia(&caja)) << conPrompt;
        caja.clear();
        EXPECT_TRUE(estaFechaVacia(&caja)) << conPrompt;
    }
}

// ---- Texts

TEST(Textos, completarConCerosConvertirMayusculasQuitarApostrofes)
{
    EXPECT_EQ(completarConCeros("12", 4), "0012");
    EXPECT_EQ(completarConCeros("12345", 4), "12345");
    EXPECT_EQ(completarConCeros("", 3), "000");

    // convertirMayusculas changes its argument in place and also answers the result, so both are
    // checked.
    QString nombre = QString::fromUtf8("peña ángel");
    EXPECT_EQ(convertirMayusculas(nombre), QString::fromUtf8("PEÑA ÁNGEL"));
    EXPECT_EQ(nombre, QString::fromUtf8("PEÑA ÁNGEL"));

    QString texto = "O''Higgins d'Elia'";
    quitarApostrofes(texto);
    EXPECT_EQ(texto, "OHiggins dElia");
}

// ---- Lists and combos

namespace {

// `padre` owns the combo and deletes it, so the pointer is good only while that widget lives. Each
// number is stored as its entry's user data.
QComboBox* comboDe(QWidget* padre, const QList<QPair<QString, int>>& entradas)
{
    auto* combo = new QComboBox(padre);
    for (const auto& [texto, dato] : entradas)
        combo->addItem(texto, dato);
    return combo;
}

}  // namespace

TEST(Listas, ItemDataOfTheSelectedEntryAndSearchByItemData)
{
    QWidget padre;
    QComboBox* combo = comboDe(&padre, {{"DNI", 1}, {"LE", 2}, {"LC", 3}});
    // A combo selects its first entry by itself when filled, so the selection must be cleared to
    // test the case without one.
    combo->setCurrentIndex(-1);
    EXPECT_FALSE(retornarItemData(combo).isValid());
    combo->setCurrentIndex(2);
    EXPECT_EQ(retornarItemData(combo), QVariant(3));
    EXPECT_EQ(buscarItemData(combo, 2), 1);
    EXPECT_EQ(buscarItemData(combo, 9), -1);
    EXPECT_EQ(combo->currentIndex(), 2);

    QListWidget lista;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QListWidgetItem(QString("Turno %1").arg(i), &lista);
        item->setData(Qt::UserRole, 10 + i);
    }
    EXPECT_FALSE(retornarItemData(&lista).isValid());
    lista.setCurrentRow(1);
    EXPECT_EQ(retornarItemData(&lista), QVariant(11));
    EXPECT_EQ(buscarItemData(&lista, 12), 2);
    EXPECT_EQ(lista.currentRow(), 1);
}

TEST(Listas, buscarEnListaVisitsEntriesUntilTheMatchThenRestoresTheSelection)
{
    struct Caso {
        int antes;
        QString buscado;
        int hallado;
        QList<int> clics;  // indices the click handler saw, restoring included
    };
    // The search selects entries from 0 on, ignores blanks around them, then puts the old index
    // back. The signal comes only on a change: from 3, "LE" gives 0, 1 and then 3 on restoring;
    // from 2, "LC" is found at 2 itself, so restoring adds no click.
    const Caso casos[] = {
        {3, "LE", 1, {0, 1, 3}},
        {-1, "LE", 1, {0, 1, -1}},
        {0, "le", -1, {1, 2, 3, 0}},  // case counts; entry 0 was already selected
        {2, "LC", 2, {0, 1, 2}},
    };
    for (const Caso& c : casos) {
        QWidget padre;
        QComboBox* combo = comboDe(&padre, {{"DNI", 1}, {"  LE ", 2}, {"LC", 3}, {"LE", 4}});
        combo->setCurrentIndex(c.antes);
        QList<int> clics;
        // Connected after the starting index is set, so the record holds only what the search
        // causes.
        QObject::connect(combo, &QComboBox::currentIndexChanged, [&clics](int i) { clics << i; });
        EXPECT_EQ(buscarEnLista(combo, c.buscado), c.hallado) << c.buscado.toStdString();
        EXPECT_EQ(combo->currentIndex(), c.antes);
        EXPECT_EQ(clics, c.clics) << c.buscado.toStdString() << " from " << c.antes;
    }
}

TEST(Listas, buscarEnListaOnAListBoxRestoresNoSelection)
{
    QListWidget lista;
    lista.addItems({"MAÑANA", "TARDE ", "NOCHE"});
    QList<int> clics;
    QObject::connect(&lista, &QListWidget::currentRowChanged, [&clics](int i) { clics << i; });
    EXPECT_EQ(buscarEnLista(&lista, "TARDE"), 1);
    EXPECT_EQ(clics, QList<int>({0, 1, -1}));
    EXPECT_EQ(lista.currentRow(), -1);
    // Current row and selection are separate in a list widget, so a row of -1 alone doesn't prove
    // that nothing is left highlighted.
    EXPECT_TRUE(lista.selectedItems().isEmpty());
}

// ---- Paths and folders

namespace {

// A program folder with "Rpts/Alumnos.rpt", "Base de Datos1.mdb" and an empty "Export".
struct Carpeta {
    // Removes the folder and its contents when destroyed. It must stay declared before `raiz`,
    // whose initial value comes from its path.
    QTemporaryDir dir;
    QString raiz;
    Carpeta() : raiz(agregarBarra(dir.path()))
    {
        QDir(raiz).mkpath("Rpts");
        QDir(raiz).mkpath("Export");
        for (const QString& archivo : {QString("Rpts/Alumnos.rpt"), QString("Base de Datos1.mdb")}) {
            QFile f(raiz + archivo);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
};

}  // namespace

TEST(Rutas, agregarBarra)
{
    EXPECT_EQ(agregarBarra("/opt/vantora"), "/opt/vantora/");
    EXPECT_EQ(agregarBarra("/opt/vantora/"), "/opt/vantora/");
}

TEST(Rutas, existeArchivoAndExisteCarpetaFindNamesWithoutRegardToCase)
{
    Carpeta c;
    struct Caso {
        QString ruta;
        bool archivo, carpeta;
    };
    const Caso casos[] = {
        {"Base de Datos1.mdb", true, true},
        {"Base de datos1.mdb", true, true},
        {"RPTS/ALUMNOS.RPT", true, true},
        {"Rpts", false, true},
        {"rpts/", false, true},
        {"Export", false, true},
        {"Rpts/*.rpt", true, true},
        {"rpts/ALUMN?S.*", true, true},
        {"Rpts/*.*", true, true},
        {"Export/*.*", false, false},
        {"*.ZIP", false, false},
        {"Import", false, false},
        {"Base de Datos1.mdb/", false, false},
        {"Nada/Alumnos.rpt", false, false},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(existeArchivo(c.raiz + k.ruta), k.archivo) << k.ruta.toStdString();
        EXPECT_EQ(existeCarpeta(c.raiz + k.ruta), k.carpeta) << k.ruta.toStdString();
    }
    EXPECT_FALSE(existeArchivo(""));
    EXPECT_FALSE(existeCarpeta(""));
}

TEST(Rutas, crearCarpetaCreatesOnlyWhatIsMissing)
{
    Carpeta c;
    crearCarpeta("Reportes", c.raiz);
    EXPECT_TRUE(QFileInfo(c.raiz + "Reportes").isDir());
    crearCarpeta("export", c.raiz);  // "Export" is there already
    // This exact-case check tells the names apart only on a file system where case counts; there
    // it proves that no second folder was made.
    EXPECT_FALSE(QFileInfo::exists(c.raiz + "export"));
    crearCarpeta("Nueva", c.raiz + "RPTS/");  // the parent found without regard to case
    EXPECT_TRUE(QFileInfo(c.raiz + "Rpts/Nueva").isDir());

    try {
        crearCarpeta("Import", c.raiz + "Falta/");
        ADD_FAILURE() << "no error for a missing parent folder";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), 76);
    }
}

// ---- Layout

TEST(Disenio, pintarFormularioPaintsTheFormAndItsControls)
{
    QWidget formulario;
    auto* etiqueta = new QLineEdit(&formulario);
    pintarFormulario(&formulario, 200, 218, 188);
    // A form's background is drawn with the Window role, a line edit's with Base, so the colour
    // has to be set under both.
    EXPECT_EQ(formulario.palette().color(QPalette::Window), QColor(200, 218, 188));
    EXPECT_EQ(etiqueta->palette().color(QPalette::Base), QColor(200, 218, 188));
    EXPECT_TRUE(formulario.autoFillBackground());
}

#include "data/Mdb.h"
#include "support/ProgramaTemporal.h"

#include <QComboBox>

TEST(CargarLista, UnaEntradaPorFilaConSuDato)
{
    ProgramaTemporal programa;
    programa.crearBase("CREATE TABLE T (ID LONG, NOMBRE TEXT(20)); INSERT INTO T VALUES (3, 'TRES'), (1, 'UNO'), (2, NULL);");
    programa.conectar();
    QComboBox combo;
    combo.addItem("vieja", 99);
    // The ? takes the value 1, which leaves rows 2 and 3. The old entry must go, and the field
    // names match although the table has them in capitals.
    cargarLista(&combo, "nombre", "id", {"SELECT * FROM T WHERE ID <> ? ORDER BY ID", {1}});
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
    // A NULL name gives an empty text; the row still gets its entry, with its own data 2.
    EXPECT_EQ(combo.itemText(0), "");
    EXPECT_EQ(combo.itemData(0).toInt(), 2);
    EXPECT_EQ(combo.itemText(1), "TRES");
    EXPECT_EQ(combo.itemData(1).toInt(), 3);
    EXPECT_THROW(cargarLista(&combo, "NOMBRE", "ID", {"SELECT * FROM NADA", {}}), db::DbError);
}
