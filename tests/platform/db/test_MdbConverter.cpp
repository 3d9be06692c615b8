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

    // A writable copy of a sample with `viejo` replaced by `nuevo` (same length) wherever it appears.
    QString copiaCambiada(const QString& nombre, const QByteArray& viejo, const QByteArray& nuevo)
    {
        QFile f(muestra(nombre));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.contains(viejo));
        bytes.replace(viejo, nuevo);
        const QString ruta = dir.filePath(nombre);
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
    // "í" of a contact's name (0xED) becomes a byte that Windows-1252 leaves undefined.
    const QString ruta = copiaCambiada("nwind.mdb", "Mart\xEDn Sommer", "Mart\x81n Sommer");
    qint64 fila = 0;
    {
        // Customers' rows in the file's order are its rowids.
        auto original = convertir(muestra("nwind.mdb"));
        fila = original->scalar("SELECT rowid FROM Customers WHERE ContactName = 'Martín Sommer'").toLongLong();
    }
    ASSERT_GT(fila, 0);
    QFile::remove(destino());
    try {
        convertMdb(ruta, destino(), kClave);
        FAIL() << "convertida";
    } catch (const OutsideFileError& e) {
        EXPECT_EQ(e.refusal(), Refusal::Unconvertible);
        EXPECT_EQ(e.description(), QString("La columna «ContactName» de la tabla «Customers» del archivo tiene en la fila "
                                           "%1 un valor que no se puede convertir (el byte 0x81 no es un carácter de "
                                           "Windows-1252).")
                                       .arg(fila));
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
            EXPECT_EQ(e.text(), "3343: El archivo es una base de datos de una versión anterior del programa: Zelmo5 la "
                                "actualiza a esta versión.");
        }
    }
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}
