#include "platform/db/Database.h"
#include "platform/db/MdbConverter.h"
#include "platform/db/OutsideRefusal.h"
#include "platform/db/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Public sample files of the old engine's format (see tests/data/jet/LEAME.md).
QString muestra(const QString& nombre)
{
    return QString(VANTORA_FUENTES_DIR) + "/tests/data/jet/" + nombre;
}

const QString kClave = "clave";

class ConversionMdb : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString destino() const { return dir.filePath("convertida.db"); }

    std::unique_ptr<Database> convertir(const QString& origen, MdbConversion* hecho = nullptr)
    {
        const MdbConversion c = convertMdb(origen, destino(), kClave);
        if (hecho)
            *hecho = c;
        return Database::open(destino(), ";PWD=" + kClave);
    }

    // A writable copy of a sample with each first text replaced by its second (same length)
    // wherever it appears.
    QString copiaCambiada(const QString& nombre, const QList<QPair<QByteArray, QByteArray>>& cambios)
    {
        QFile f(muestra(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        for (const auto& [viejo, nuevo] : cambios) {
            EXPECT_EQ(viejo.size(), nuevo.size());
            EXPECT_TRUE(bytes.contains(viejo)) << viejo.toHex().toStdString();
            bytes.replace(viejo, nuevo);
        }
        const QString ruta = dir.filePath("cambiada-" + nombre);
        QFile salida(ruta);
        EXPECT_TRUE(salida.open(QIODevice::WriteOnly));
        salida.write(bytes);
        return ruta;
    }

    static QString tipo(Database& base, const QString& tabla, const QString& columna)
    {
        return base.scalar("SELECT type FROM pragma_table_info(?) WHERE name = ?", {tabla, columna}).toString();
    }
};

}  // namespace

TEST_F(ConversionMdb, Jet3TablasFilasYValores)
{
    MdbConversion hecho;
    auto base = convertir(muestra("nwind.mdb"), &hecho);
    const QList<QPair<QString, int>> filas = {{"Order Details", 2155}, {"Orders", 830},   {"Products", 77},
                                              {"Shippers", 3},         {"Categories", 8}, {"Customers", 91},
                                              {"Employees", 9},        {"Suppliers", 29}};
    QStringList tablas;
    for (const auto& [tabla, cantidad] : filas) {
        tablas << tabla;
        EXPECT_EQ(base->scalar("SELECT count(*) FROM " + quoteIdentifier(tabla)).toInt(), cantidad) << tabla.toStdString();
    }
    tablas.sort();
    EXPECT_EQ(base->tableNames(), tablas);
    EXPECT_EQ(hecho.tables, 8);
    EXPECT_EQ(hecho.rows, 2155 + 830 + 77 + 3 + 8 + 91 + 9 + 29);

    // Text from the file's code page, a Currency, a date and a Long.
    Recordset pedido = base->openRecordset("SELECT CustomerID, EmployeeID, OrderDate, Freight, ShipAddress, "
                                           "typeof(OrderDate) FROM Orders WHERE OrderID = 10330");
    ASSERT_FALSE(pedido.eof());
    EXPECT_EQ(pedido.value(0).toString(), "LILAS");
    EXPECT_EQ(pedido.value(1).toInt(), 3);
    EXPECT_EQ(pedido.value(2).toDate(), QDate(1994, 11, 16));
    EXPECT_EQ(pedido.value(5).toString(), "text");
    EXPECT_EQ(pedido.value(3).toDouble(), 12.75);
    EXPECT_EQ(pedido.value(4).toString(), "Carrera 52 con Ave. Bolívar #65-98 Llano Largo");

    // The first row in the file's order; a Single as the decimal it was written as.
    Recordset detalle = base->openRecordset("SELECT OrderID, ProductID, UnitPrice, Quantity, Discount "
                                            "FROM [Order Details] ORDER BY rowid LIMIT 1");
    EXPECT_EQ(detalle.value(0).toInt(), 10248);
    EXPECT_EQ(detalle.value(1).toInt(), 11);
    EXPECT_EQ(detalle.value(2).toDouble(), 14.0);
    EXPECT_EQ(detalle.value(3).toInt(), 12);
    EXPECT_EQ(detalle.value(4).toDouble(), 0.0);
    EXPECT_EQ(base->scalar("SELECT count(*) FROM [Order Details] WHERE Discount = 0.05").toInt(),
              base->scalar("SELECT count(*) FROM [Order Details] WHERE Discount BETWEEN 0.0499 AND 0.0501").toInt());

    EXPECT_EQ(base->scalar("SELECT LastName FROM Employees WHERE EmployeeID = 1").toString(), "Davolio");
    EXPECT_EQ(base->scalar("SELECT BirthDate FROM Employees WHERE EmployeeID = 1").toDate(), QDate(1948, 12, 8));

    // Yes/No as the layer's 1 and 0, nothing else: the old engine's -1 reads as true.
    EXPECT_EQ(base->scalar("SELECT group_concat(DISTINCT Discontinued) FROM "
                           "(SELECT Discontinued FROM Products ORDER BY Discontinued)")
                  .toString(),
              "0,1");
    EXPECT_EQ(base->scalar("SELECT Discontinued FROM Products WHERE Discontinued = 1 LIMIT 1"), QVariant(true));
    // OLE as a blob, Memo as text.
    EXPECT_EQ(base->scalar("SELECT count(*) FROM Categories WHERE typeof(Picture) = 'blob' AND length(Picture) > 1000")
                  .toInt(),
              8);
    EXPECT_EQ(base->scalar("SELECT typeof(Description) FROM Categories LIMIT 1").toString(), "text");
    EXPECT_GT(base->scalar("SELECT max(length(Notes)) FROM Employees").toInt(), 255);
    // A file of the earlier versions carries its properties; this one has none of them.
    EXPECT_FALSE(base->propertyExists("VantoraVersion"));
}

TEST_F(ConversionMdb, TiposDeclaradosClavesEIndices)
{
    auto base = convertir(muestra("nwind.mdb"));
    const QList<QStringList> tipos = {
        {"Orders", "CustomerID", "TEXT(5)"},
        {"Orders", "EmployeeID", "LONG"},
        {"Orders", "OrderDate", "DATETIME"},
        {"Orders", "Freight", "CURRENCY"},
        {"Order Details", "Quantity", "SHORT"},
        {"Order Details", "Discount", "SINGLE"},
        {"Order Details", "OrderID", "LONG"},
        {"Products", "Discontinued", "BIT"},
        {"Categories", "Description", "LONGTEXT"},
        {"Categories", "Picture", "LONGBINARY"},
        // An AutoNumber key stays the table's counter.
        {"Shippers", "ShipperID", "INTEGER"},
    };
    for (const QStringList& t : tipos)
        EXPECT_EQ(tipo(*base, t[0], t[1]), t[2]) << t.join('.').toStdString();
    EXPECT_EQ(base->fieldType("Orders", "Freight"), dao::Currency);
    EXPECT_EQ(base->fieldType("Products", "Discontinued"), dao::Boolean);
    EXPECT_EQ(base->primaryKey("Order Details"), QStringList({"OrderID", "ProductID"}));
    EXPECT_EQ(base->primaryKey("Shippers"), QStringList({"ShipperID"}));
    // Indexes with their names and uniqueness; a name is the table's own in the old engine, so a
    // second table's "PostalCode" is named after its table.
    const auto indice = [&](const QString& nombre) {
        return base->scalar("SELECT tbl_name || ': ' || sql FROM sqlite_master WHERE type = 'index' AND name = ?",
                            {nombre})
            .toString();
    };
    EXPECT_EQ(indice("ShipPostalCode"), "Orders: CREATE INDEX \"ShipPostalCode\" ON \"Orders\" (\"ShipPostalCode\")");
    EXPECT_EQ(indice("CategoryName"),
              "Categories: CREATE UNIQUE INDEX \"CategoryName\" ON \"Categories\" (\"CategoryName\")");
    EXPECT_EQ(indice("PostalCode"), "Customers: CREATE INDEX \"PostalCode\" ON \"Customers\" (\"PostalCode\")");
    EXPECT_EQ(indice("Employees_PostalCode"),
              "Employees: CREATE INDEX \"Employees_PostalCode\" ON \"Employees\" (\"PostalCode\")");
    EXPECT_TRUE(base->integrityCheck().isEmpty());
}

TEST_F(ConversionMdb, AceConUnicodeYMemo)
{
    auto base = convertir(muestra("ASampleDatabase.accdb"));
    EXPECT_EQ(base->tableNames(), QStringList({"Asset Items"}));
    EXPECT_EQ(base->scalar("SELECT count(*) FROM [Asset Items]").toInt(), 65);
    // Sizes of texts in characters (the file gives bytes of UCS-2).
    EXPECT_EQ(tipo(*base, "Asset Items", "Asset No"), "TEXT(5)");
    EXPECT_EQ(tipo(*base, "Asset Items", "Tax Scale"), "TEXT(1)");
    EXPECT_EQ(tipo(*base, "Asset Items", "Cost"), "CURRENCY");
    EXPECT_EQ(tipo(*base, "Asset Items", "Acquired"), "DATETIME");
    EXPECT_EQ(tipo(*base, "Asset Items", "Comments"), "LONGTEXT");
    EXPECT_EQ(base->primaryKey("Asset Items"), QStringList({"Asset No"}));
    // Every text came out whole: no replacement character, no text beyond its column.
    EXPECT_EQ(base->scalar("SELECT count(*) FROM [Asset Items] WHERE instr(Description, char(65533)) "
                           "OR length(Description) > 40 OR length([Asset No]) > 5")
                  .toInt(),
              0);
    EXPECT_GT(base->scalar("SELECT count(*) FROM [Asset Items] WHERE length(Make) > 0").toInt(), 0);
}

TEST_F(ConversionMdb, ValorQueNoSeConvierteNombraTablaColumnaYFila)
{
    // The Double 444.555 of the second row of Table1 made a NaN.
    const QString ruta = copiaCambiada("testV1997.mdb", {{QByteArray::fromHex("7b14ae47e1c87b40"),
                                                          QByteArray::fromHex("000000000000f87f")}});
    try {
        convertMdb(ruta, destino(), kClave);
        FAIL() << "convertida";
    } catch (const OutsideFileError& e) {
        EXPECT_EQ(e.refusal(), Refusal::Unconvertible);
        EXPECT_EQ(e.description(), "La columna «F» de la tabla «Table1» del archivo tiene en la fila 2 un valor que no "
                                   "se puede convertir (un número que no es finito).");
    }
    EXPECT_FALSE(QFile::exists(destino()));
}

// The five bytes Windows-1252 leaves undefined are read as Windows reads them, the control
// characters of the same number, instead of refusing the file.
TEST_F(ConversionMdb, BytesSinCaracterEnWindows1252)
{
    const QString ruta = copiaCambiada("nwind.mdb", {{"Mart\xEDn Sommer", "\x81\x8D\x8F\x90\x9Dn Sommer"}});
    auto base = convertir(ruta);
    EXPECT_EQ(base->scalar("SELECT count(*) FROM Customers WHERE ContactName = ?",
                           {QString::fromUtf16(u"\u0081\u008D\u008F\u0090\u009Dn Sommer")})
                  .toInt(),
              1);
}

// Every type word of the conversion held by a column of a sample; the values of Table1 as the
// old engine shows them.
TEST_F(ConversionMdb, CadaTipoDelArchivoConSuTipoYSusValores)
{
    auto base = convertir(muestra("testV1997.mdb"));
    const QList<QStringList> tipos = {
        {"Table1", "A", "TEXT(50)"}, {"Table1", "B", "TEXT(100)"},
        {"Table1", "C", "BYTE"},     {"Table1", "D", "SHORT"},    {"Table1", "E", "LONG"},
        {"Table1", "F", "DOUBLE"},   {"Table1", "G", "DATETIME"}, {"Table1", "H", "CURRENCY"},
        {"Table1", "I", "BIT"},      {"Table3", "a", "INTEGER"},  {"Table4", "data", "GUID"},
    };
    for (const QStringList& t : tipos)
        EXPECT_EQ(tipo(*base, t[0], t[1]), t[2]) << t.join('.').toStdString();
    const QList<QPair<QString, int>> daoTipos = {{"C", dao::Byte},   {"D", dao::Integer}, {"E", dao::Long},
                                                 {"F", dao::Double}, {"G", dao::Date},    {"H", dao::Currency},
                                                 {"I", dao::Boolean}};
    for (const auto& [columna, numero] : daoTipos)
        EXPECT_EQ(base->fieldType("Table1", columna), numero) << columna.toStdString();
    // An AutoNumber key, and the replication ID that is the key of Table4.
    EXPECT_EQ(base->primaryKey("Table3"), QStringList({"a"}));
    EXPECT_EQ(base->primaryKey("Table4"), QStringList({"data"}));
    EXPECT_EQ(base->primaryKey("Table1"), QStringList({"A"}));
    EXPECT_EQ(base->fieldNames("Table2").size(), 89);

    QStringList filas;
    for (Recordset r = base->openRecordset("SELECT A, B, C, D, E, F, G, H, I * 1, typeof(C) || typeof(F) || typeof(G) "
                                           "FROM Table1 ORDER BY rowid");
         !r.eof(); r.moveNext()) {
        QStringList valores;
        for (int i = 0; i < 10; ++i)
            valores << r.value(i).toString();
        filas << valores.join(',');
    }
    EXPECT_EQ(filas, QStringList({"a,b,0,0,0,0,1981-12-12,0,0,integerrealtext",
                                  "abcdefg,hijklmnop,2,222,333333333,444.555,1974-09-21,3.5,1,integerrealtext"}));
}

// A Decimal as long as its column allows, with its sign, its leading zero and every place of
// its scale, is converted and read back as the same text.
TEST_F(ConversionMdb, DecimalNegativoQueLlenaSuPrecision)
{
    // Table1's Double F made a Decimal(4, 4) over the 17 bytes from its place (G and the first
    // byte of H follow it in the row): -0.1234 in the second row, zero in the first.
    const QString ruta = copiaCambiada(
        "testV2007.accdb",
        {{QByteArray::fromHex("07590600000500020006000904000003000000000007000800"),
          QByteArray::fromHex("10590600000500020006000404000003000000000007001100")},
         {QByteArray::fromHex("7b14ae47e1c87b40" "0000000040a7da40" "b888000000000000"),
          QByteArray::fromHex("80" "000000000000000000000000" "d2040000" "88000000000000")},
         {QByteArray::fromHex("0000000000000000" "00000000003bdd40" "00"), QByteArray(17, '\0')}});
    auto base = convertir(ruta);
    EXPECT_EQ(tipo(*base, "Table1", "F"), "TEXT(7)");
    EXPECT_EQ(base->scalar("SELECT group_concat(F || ' ' || typeof(F), ', ') FROM (SELECT F FROM Table1 ORDER BY rowid)")
                  .toString(),
              "0.0000 text, -0.1234 text");
}

// A date before 1899-12-30 whose time rounds up to midnight is the next day, as after it.
TEST_F(ConversionMdb, FechaAnteriorA1899RedondeadaAMedianoche)
{
    // The dates of Table1 made -1.99999999 (the 29th at 23:59:59.999) and -2.5.
    const QString ruta = copiaCambiada("testV1997.mdb",
                                       {{QByteArray::fromHex("00000000003bdd40"), QByteArray::fromHex("24ce50fdffffffbf")},
                                        {QByteArray::fromHex("0000000040a7da40"), QByteArray::fromHex("00000000000004c0")}});
    auto base = convertir(ruta);
    EXPECT_EQ(base->scalar("SELECT G || '' FROM Table1 WHERE A = 'a'").toString(), "1899-12-30");
    EXPECT_EQ(base->scalar("SELECT G || '' FROM Table1 WHERE A = 'abcdefg'").toString(), "1899-12-28 12:00:00");
}

// An index named like a table, of the file or made before or after it, in the same letter case
// or another, takes a free name.
TEST_F(ConversionMdb, IndiceConElNombreDeUnaTabla)
{
    // Employees' index LastName becomes "Shippers" (a table made before it) and Products' index
    // CategoryID "Categories" (a table made after it), their columns with them.
    for (const QString categorias : {"Categories", "cATEGORIES"}) {
        SCOPED_TRACE(categorias.toStdString());
        const QString ruta =
            copiaCambiada("nwind.mdb", {{"LastName", "Shippers"}, {"CategoryID", categorias.toLatin1()}});
        auto base = convertir(ruta);
        const auto indice = [&](const QString& nombre) {
            return base->scalar("SELECT tbl_name || ': ' || sql FROM sqlite_master WHERE type = 'index' AND name = ?",
                                {nombre})
                .toString();
        };
        EXPECT_EQ(indice("Employees_Shippers"),
                  "Employees: CREATE INDEX \"Employees_Shippers\" ON \"Employees\" (\"Shippers\")");
        EXPECT_EQ(indice("Products_" + categorias), QString("Products: CREATE INDEX \"Products_%1\" ON \"Products\" "
                                                            "(\"%1\")").arg(categorias));
        EXPECT_EQ(base->scalar("SELECT count(*) FROM Categories").toInt(), 8);
        EXPECT_EQ(base->scalar("SELECT Shippers FROM Employees WHERE EmployeeID = 1").toString(), "Davolio");
        base.reset();
        QFile::remove(destino());
    }
}

// A key that names a column the table no longer has cannot be read: it is named in the
// conversion's result, never dropped without a word.
TEST_F(ConversionMdb, ClaveSinColumnasLegiblesSeNombra)
{
    // The internal number of "Asset No", the key's column, changed from 0 to 13: the key
    // names a column the table no longer has.
    const QString ruta = copiaCambiada(
        "ASampleDatabase.accdb",
        {{QByteArray::fromHex("0a590600000000000001000904000002010000000000020a00"),
          QByteArray::fromHex("0a590600000d00000001000904000002010000000000020a00")}});
    MdbConversion hecho;
    auto base = convertir(ruta, &hecho);
    EXPECT_EQ(hecho.lostIndexes, QStringList({"la clave principal «PrimaryKey» de la tabla «Asset Items»"}));
    EXPECT_EQ(base->scalar("SELECT count(*) FROM [Asset Items]").toInt(), 65);
    EXPECT_TRUE(base->primaryKey("Asset Items").isEmpty());
    // The sample itself keeps its key.
    MdbConversion original = convertMdb(muestra("ASampleDatabase.accdb"), dir.filePath("original.db"), kClave);
    EXPECT_TRUE(original.lostIndexes.isEmpty());
}

// Where the numbers of a table's index definitions changed (a column or an index deleted), the
// library finds no columns for some keys and indexes: they are read from the table's own
// definition, each with its columns and uniqueness, and none is lost.
TEST_F(ConversionMdb, ClavesEIndicesDeDefinicionesRenumeradas)
{
    struct Caso {
        const char* archivo;
        QStringList claves;   // "table: columns" of each primary key
        QStringList indices;  // each index's statement
    };
    const QList<Caso> casos = {
        {"delColTestV2000.mdb", {}, {"CREATE INDEX \"id\" ON \"Table1\" (\"id\")",
                                     "CREATE INDEX \"id2\" ON \"Table1\" (\"id2\")"}},
        {"testIndexPropertiesV2000.mdb",
         {"TableIgnoreNulls1: row", "TableIgnoreNulls1_temp: row", "TableIgnoreNulls2: row",
          "TableIgnoreNulls2_temp: row", "TableUnique1_temp: row", "TableUnique2_temp: row"},
         {"CREATE INDEX \"DataIndex\" ON \"TableIgnoreNulls1\" (\"data\")",
          "CREATE INDEX \"TableIgnoreNulls1_temp_DataIndex\" ON \"TableIgnoreNulls1_temp\" (\"data\")",
          "CREATE INDEX \"TableIgnoreNulls2_DataIndex\" ON \"TableIgnoreNulls2\" (\"data1\", \"data2\")",
          "CREATE INDEX \"TableIgnoreNulls2_temp_DataIndex\" ON \"TableIgnoreNulls2_temp\" (\"data1\", \"data2\")",
          "CREATE UNIQUE INDEX \"TableUnique1_temp_DataIndex\" ON \"TableUnique1_temp\" (\"data\")",
          "CREATE UNIQUE INDEX \"TableUnique2_temp_DataIndex\" ON \"TableUnique2_temp\" (\"data1\", \"data2\")"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.archivo);
        MdbConversion hecho;
        auto base = convertir(muestra(c.archivo), &hecho);
        EXPECT_EQ(hecho.lostIndexes.join('\n').toStdString(), "");
        QStringList claves;
        for (const QString& tabla : base->tableNames())
            if (!base->primaryKey(tabla).isEmpty())
                claves << tabla + ": " + base->primaryKey(tabla).join(", ");
        EXPECT_EQ(claves.join('\n').toStdString(), c.claves.join('\n').toStdString());
        QStringList indices;
        for (Recordset r = base->openRecordset("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                               "ORDER BY tbl_name, name");
             !r.eof(); r.moveNext())
            indices << r.value(0).toString();
        EXPECT_EQ(indices.join('\n').toStdString(), c.indices.join('\n').toStdString());
        base.reset();
        QFile::remove(destino());
    }
}

// A calculated field (ACE 2010 on) keeps its formula in the file, not its values: the file is
// refused naming table and column.
TEST_F(ConversionMdb, CampoCalculadoRechazaElArchivo)
{
    // The property name DecimalPlaces (of Cost and Warranty) becomes Expression, the property
    // of a calculated field's formula; GUID after it takes up the bytes left over.
    const QByteArray viejo = QByteArray::fromHex("1a0044006500630069006d0061006c0050006c0061006300650073000800"
                                                 "4700550049004400");
    const QByteArray nuevo = QByteArray::fromHex("1400450078007000720065007300730069006f006e000e00470055004900"
                                                 "4400780079007a00");
    const QString ruta = copiaCambiada("ASampleDatabase.accdb", {{viejo, nuevo}});
    try {
        convertMdb(ruta, destino(), kClave);
        FAIL() << "convertida";
    } catch (const OutsideFileError& e) {
        EXPECT_EQ(e.refusal(), Refusal::Unconvertible);
        EXPECT_EQ(e.description(), "La columna «Cost» de la tabla «Asset Items» del archivo es un campo calculado: el "
                                   "archivo guarda su fórmula y no sus valores, que no se pueden leer.");
    }
    EXPECT_FALSE(QFile::exists(destino()));
}

TEST_F(ConversionMdb, ArchivosQueNoSeLeen)
{
    QFile f(muestra("nwind.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const auto escribir = [&](const QString& nombre, const QByteArray& contenido) {
        QFile salida(dir.filePath(nombre));
        EXPECT_TRUE(salida.open(QIODevice::WriteOnly));
        salida.write(contenido);
        return salida.fileName();
    };
    struct Caso {
        QString archivo;
        Refusal motivo;
    };
    const QList<Caso> casos = {
        {dir.filePath("no-existe.mdb"), Refusal::NotFound},
        {escribir("texto.mdb", "no es una base"), Refusal::NotADatabase},
        // The engine's mark and nothing else.
        {escribir("cabecera.mdb", bytes.left(4096)), Refusal::Damaged},
        // Cut short: pages of the tables are missing.
        {escribir("cortado.mdb", bytes.left(bytes.size() / 2)), Refusal::Damaged},
    };
    for (const Caso& c : casos) {
        try {
            convertMdb(c.archivo, destino(), kClave);
            ADD_FAILURE() << "convertido: " << c.archivo.toStdString();
        } catch (const OutsideFileError& e) {
            EXPECT_EQ(e.refusal(), c.motivo) << c.archivo.toStdString() << ": " << e.text().toStdString();
            EXPECT_TRUE(e.description().contains(QFileInfo(c.archivo).fileName())) << e.text().toStdString();
        }
        EXPECT_FALSE(QFile::exists(destino())) << c.archivo.toStdString();
    }
    // Larger than the reader is told to take.
    try {
        convertMdb(muestra("nwind.mdb"), destino(), kClave, 1024 * 1024);
        ADD_FAILURE() << "convertido";
    } catch (const OutsideFileError& e) {
        EXPECT_EQ(e.refusal(), Refusal::TooLarge);
    }
    EXPECT_TRUE(isOldEngineFile(muestra("nwind.mdb")));
    EXPECT_TRUE(isOldEngineFile(muestra("ASampleDatabase.accdb")));
    EXPECT_FALSE(isOldEngineFile(dir.filePath("texto.mdb")));
}

TEST_F(ConversionMdb, ElProgramaRechazaUnArchivoAnteriorNombrandoAZelmo5)
{
    const QString ruta = dir.filePath("Base de Datos1.mdb");
    ASSERT_TRUE(QFile::copy(muestra("nwind.mdb"), ruta));
    QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray antes = [&] {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (bool soloLectura : {false, true}) {
        try {
            if (soloLectura)
                Database::openReadOnly(ruta, ";PWD=" + kClave);
            else
                Database::open(ruta, ";PWD=" + kClave);
            ADD_FAILURE() << "abierta";
        } catch (const DbError& e) {
            EXPECT_EQ(e.text(), QString("3343: ") + kOldEngineFile);
        }
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

// A replication ID as its text, a Decimal as its exact decimal: no double in between.
TEST(ValoresMdb, GuidYDecimal)
{
    const QByteArray guid = QByteArray::fromHex("d366e7f161bcd3119f440090272f540f");
    EXPECT_EQ(guidText(reinterpret_cast<const unsigned char*>(guid.constData())),
              "{F1E766D3-BC61-11D3-9F44-0090272F540F}");
    struct Caso {
        const char* bytes;  // sign, then the four words, the most significant first
        int escala;
        QString texto;
    };
    const QList<Caso> casos = {
        {"00" "00000000" "00000000" "00000000" "5e010000", 2, "3.50"},
        {"80" "00000000" "00000000" "00000000" "32000000", 3, "-0.050"},
        {"80" "00000000" "00000000" "00000000" "00000000", 2, "0.00"},
        {"00" "00000000" "00000000" "00000000" "2a000000", 0, "42"},
        // 10^20 + 1: beyond a double's exact whole numbers.
        {"00" "00000000" "05000000" "2d5ec76b" "01001063", 4, "10000000000000000.0001"},
        // The largest the old engine keeps: 2^96 - 1.
        {"00" "00000000" "ffffffff" "ffffffff" "ffffffff", 0, "79228162514264337593543950335"},
    };
    for (const Caso& c : casos) {
        const QByteArray b = QByteArray::fromHex(c.bytes);
        ASSERT_EQ(b.size(), 17);
        EXPECT_EQ(decimalText(reinterpret_cast<const unsigned char*>(b.constData()), c.escala), c.texto) << c.bytes;
    }
}
