#include "BasesDePrueba.h"

#include "data/Mdb.h"
#include "esquema_bd/EsquemaBD.h"
#include "platform/db/DbError.h"
#include "platform/db/MdbConverter.h"
#include "platform/shell/SingleInstanceLock.h"
#include "support/OtroProceso.h"
#include "support/Permisos.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "upgrade_tool/Gral.h"
#include "upgrade_tool/Inicial.h"
#include "upgrade_tool/Modificador.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

PasosActualizacion pasosDePrueba()
{
    PasosActualizacion p;
    auto marca = [](Modificador& m) { m.esquemaBD().crearTablaBD("BIBLIOTECA", "clave", 13, 10, false); };
    p.actualizador40 = marca;
    p.actualizador41 = [](Modificador&) {};
    p.actualizador50 = [](Modificador&) {};
    return p;
}

QString etiqueta(Inicial& v, const char* nombre)
{
    return v.findChild<QLabel*>(nombre)->text();
}

// Zelmo5's window on the folder: loaded and, when that succeeds, its whole run, with the
// boxes answered OK.
struct Corrida {
    Corrida(const CarpetaHerramienta& carpeta, int cajas, PasosActualizacion pasos = pasosDePrueba())
        : ventana(carpeta.carpeta(), std::move(pasos))
    {
        dialogos.answer(cajas, ui::MessageResult::Ok);
        cargada = ventana.cargar();
        if (cargada)
            ventana.ejecutar();
    }
    QStringList textos() const { return dialogos.texts(); }

    ScriptedDialogService dialogos;
    Inicial ventana;
    bool cargada = false;
};

QString version(const QString& ruta)
{
    auto base = db::Database::open(ruta, ";PWD=" + esquema::claveBaseConfigurada());
    return db::toText(base->property("VantoraVersion"));
}

}  // namespace

TEST(Inicial, Version40SeActualizaYCompacta)
{
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    ScriptedDialogService dialogos;
    dialogos.answer(2, ui::MessageResult::Ok);
    Inicial v(carpeta.carpeta(), pasosDePrueba());
    ASSERT_TRUE(v.cargar());
    EXPECT_EQ(v.windowTitle(), "Zelmo Versión 1.0.43");
    EXPECT_EQ(etiqueta(v, "LabLeyenda"), leyendaAplicacion());
    EXPECT_EQ(etiqueta(v, "LabLeyenda1"), "Verificando base de datos...");
    v.ejecutar();
    EXPECT_EQ(dialogos.texts(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));
    EXPECT_EQ(v.cantidadTareas(), 1);
    EXPECT_EQ(etiqueta(v, "LabLeyenda1"), "Verificación terminada...");
    EXPECT_EQ(etiqueta(v, "LabActualizando"), "");
    EXPECT_EQ(etiqueta(v, "LabPalabra"), "Compactación terminada.");
    EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
}

TEST(Inicial, BaseActualNoCambiaNiSeCompacta)
{
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50SP08");
    const QByteArray antes = carpeta.bytesBase();
    Corrida corrida(carpeta, 2);
    ASSERT_TRUE(corrida.cargada);
    EXPECT_EQ(corrida.textos(), QStringList({kBaseYaActualizada, "No se han realizado cambios"}));
    EXPECT_EQ(etiqueta(corrida.ventana, "LabPalabra"), "");
    EXPECT_EQ(carpeta.bytesBase(), antes);
}

TEST(Inicial, SegundaInstanciaRechazadaSinAbrirLaBase)
{
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    const QByteArray antes = carpeta.bytesBase();
    shell::SingleInstanceLock primera("Zelmo5", carpeta.carpeta());
    ASSERT_TRUE(primera.tryLock());
    ScriptedDialogService dialogos;
    dialogos.answer();
    Inicial v(carpeta.carpeta(), pasosDePrueba());
    EXPECT_FALSE(v.cargar());
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, esquema::kTituloActualizacion);
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Information);
    EXPECT_EQ(dialogos.boxes()[0].text, "Ya se encuentra en ejecución una instancia de la actualización.");
    EXPECT_EQ(carpeta.bytesBase(), antes);
}

TEST(Inicial, NombreAntiguoDeLaBase)
{
    // Only the old name: renamed and upgraded.
    {
        CarpetaHerramienta carpeta(kSinBiblioteca, "");
        ASSERT_TRUE(QFile::rename(carpeta.rutaBase(), carpeta.carpeta() + "BASE DE DATOS.MDB"));
        Corrida corrida(carpeta, 2);
        ASSERT_TRUE(corrida.cargada);
        EXPECT_EQ(corrida.textos(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));
        EXPECT_FALSE(QFile::exists(carpeta.carpeta() + "BASE DE DATOS.MDB"));
        EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
    }
    // Both names: the newer one is upgraded and the old one stays as it is.
    {
        CarpetaHerramienta carpeta(kSinBiblioteca, "");
        ASSERT_TRUE(QFile::copy(carpeta.rutaBase(), carpeta.carpeta() + "Base de datos.mdb"));
        const QByteArray antigua = carpeta.bytesBase();
        Corrida corrida(carpeta, 2);
        ASSERT_TRUE(corrida.cargada);
        QFile f(carpeta.carpeta() + "Base de datos.mdb");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antigua);
        EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
    }
}

// Vantora50 runs in another process and holds the database: Zelmo5 refuses it with its own
// message and changes nothing (inside one process the engine refuses by itself, which would
// hide a lost lock).
TEST(Inicial, BaseAbiertaPorElProgramaPrincipal)
{
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50");
    const QByteArray antes = carpeta.bytesBase();
    OtroProceso programa("programa", carpeta.carpeta());
    ASSERT_TRUE(programa.abierta()) << programa.mensajes().join('\n').toStdString();
    Corrida corrida(carpeta, 2);
    ASSERT_TRUE(corrida.cargada);
    EXPECT_EQ(corrida.textos(), QStringList({db::kDatabaseInUse,
                                             kActualizacionFallida}));
    EXPECT_EQ(corrida.dialogos.boxes()[0].title, db::kDatabaseBoxTitle);
    EXPECT_EQ(corrida.ventana.cantidadTareas(), 0);
    EXPECT_EQ(carpeta.bytesBase(), antes);
    EXPECT_FALSE(QFileInfo::exists(carpeta.rutaBase() + ".respaldo"));
}

TEST(Inicial, Teclado)
{
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    ScriptedDialogService dialogos;
    dialogos.answer(2, ui::MessageResult::Ok);
    // Mid-run the user presses Escape and asks the window to close.
    Inicial* ventana = nullptr;
    QList<bool> visible;
    PasosActualizacion pasos = pasosDePrueba();
    pasos.actualizador50 = [&](Modificador&) {
        QTest::keyClick(ventana, Qt::Key_Escape);
        visible << ventana->isVisible();
        ventana->close();
        visible << ventana->isVisible();
    };
    Inicial v(carpeta.carpeta(), pasos);
    ventana = &v;
    ASSERT_TRUE(v.cargar());
    v.show();
    // Nothing to type or press: the window only reports.
    comprobarTeclado(v, "(none)");
    // It runs once shown; the user cannot cancel it, and at the end it closes itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }, 120000));
    EXPECT_EQ(visible, (QList<bool>{true, true}));
    EXPECT_EQ(dialogos.texts(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));
    EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
}

namespace {

// A database of an earlier version's engine in the folder's place of the working one: a public
// sample (the Jet 3 one unless told), or its first `bytes`.
QByteArray ponerArchivoAnterior(CarpetaHerramienta& carpeta, qint64 bytes = -1, const QString& nombre = "nwind.mdb")
{
    QFile muestra(QString(VANTORA_FUENTES_DIR) + "/tests/data/jet/" + nombre);
    EXPECT_TRUE(muestra.open(QIODevice::ReadOnly));
    const QByteArray contenido = muestra.read(bytes < 0 ? muestra.size() : bytes);
    QFile destino(carpeta.rutaBase());
    EXPECT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
    destino.write(contenido);
    return contenido;
}

// While it lives, a file of the old engine reads as a school's of version "40": the library's
// conversion of it gets the tables every version of the program's database holds (no sample
// is a school's); `ajustar` makes it another school's.
class LectorDeEscuela {
public:
    explicit LectorDeEscuela(std::function<void(db::Database&)> ajustar = {})
    {
        anterior_ = db::replaceMdbReader([ajustar](const QString& origen, const QString& destino, const QString& clave) {
            const db::MdbReader propio = db::replaceMdbReader({});
            db::MdbConversion hecho;
            try {
                hecho = db::convertMdb(origen, destino, clave);
            } catch (...) {
                db::replaceMdbReader(propio);
                throw;
            }
            db::replaceMdbReader(propio);
            auto base = db::Database::open(destino, ";PWD=" + clave);
            base->execute(kSinBiblioteca);
            if (ajustar)
                ajustar(*base);
            return hecho;
        });
    }
    ~LectorDeEscuela() { db::replaceMdbReader(anterior_); }

private:
    db::MdbReader anterior_;
};

// The folder's files, sorted.
QStringList archivos(const CarpetaHerramienta& carpeta)
{
    QStringList lista = QDir(carpeta.carpeta()).entryList(QDir::Files);
    lista.sort();
    return lista;
}

}  // namespace

TEST(Inicial, ArchivoDeVersionAnteriorSeConvierteActualizaYQuedaDeRespaldo)
{
    LectorDeEscuela escuela;
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    const QByteArray original = ponerArchivoAnterior(carpeta);
    // An original readable by everyone: its second name must not be.
    ASSERT_EQ(::chmod(QFile::encodeName(carpeta.rutaBase()).constData(), 0644), 0);
    const QStringList antes = archivos(carpeta);
    Corrida corrida(carpeta, 2);
    ASSERT_TRUE(corrida.cargada);
    EXPECT_EQ(corrida.textos(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));
    EXPECT_EQ(modo(carpeta.rutaBase() + ".anterior"), 0600);
    EXPECT_EQ(etiqueta(corrida.ventana, "LabPalabra"), "Compactación terminada.");
    EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
    {
        auto base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
        EXPECT_TRUE(base->tableExists("BIBLIOTECA"));
        EXPECT_EQ(base->scalar("SELECT count(*) FROM Orders").toInt(), 830);
    }
    // The original, byte for byte, is the backup copy; nothing of the conversion is left.
    QFile respaldo(carpeta.rutaBase() + ".anterior");
    ASSERT_TRUE(respaldo.open(QIODevice::ReadOnly));
    EXPECT_EQ(respaldo.readAll(), original);
    QStringList esperados = antes;
    esperados << "Base de Datos1.mdb.anterior";
    esperados.sort();
    EXPECT_EQ(archivos(carpeta), esperados);
}

// A file of the old engine already of the current version has nothing to upgrade: converted,
// it takes the database's place all the same.
TEST(Inicial, ArchivoDeVersionAnteriorYaActualSeConvierteYQuedaEnSuLugar)
{
    LectorDeEscuela escuela([](db::Database& base) {
        base.execute("CREATE TABLE BIBLIOTECA (clave TEXT(10))");
        base.createProperty("VantoraVersion", "50SP08");
    });
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    const QByteArray original = ponerArchivoAnterior(carpeta);
    Corrida corrida(carpeta, 2);
    ASSERT_TRUE(corrida.cargada);
    EXPECT_EQ(corrida.textos(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));
    EXPECT_FALSE(db::isOldEngineFile(carpeta.rutaBase()));
    EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
    QFile respaldo(carpeta.rutaBase() + ".anterior");
    ASSERT_TRUE(respaldo.open(QIODevice::ReadOnly));
    EXPECT_EQ(respaldo.readAll(), original);
}

TEST(Inicial, ArchivoDeVersionAnteriorQueNoSeActualizaQuedaComoEstaba)
{
    struct Caso {
        const char* nombre;
        qint64 bytes;  // of the sample; -1 whole
        bool pasoFalla;
        int cajas;
        QString primerMensaje;
    };
    const QList<Caso> casos = {
        {"un paso falla", -1, true, 2, kActualizacionFallida},
        {"archivo dañado", 700000, false, 1, "La base de datos no se pudo convertir; quedó como estaba.\n\n3049: El archivo "
                                          "«Base de Datos1.mdb» está dañado ("},
    };
    LectorDeEscuela escuela;
    // Under either name, the older one included: a file that is not converted keeps its name.
    for (const QString& nombre : {kNombreBaseHerramienta, kNombreBaseAnterior})
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nombre + (" / " + nombre.toStdString()));
            CarpetaHerramienta carpeta(kSinBiblioteca, "");
            const QByteArray original = ponerArchivoAnterior(carpeta, c.bytes);
            const QString ruta = carpeta.carpeta() + nombre;
            ASSERT_TRUE(ruta == carpeta.rutaBase() || QFile::rename(carpeta.rutaBase(), ruta));
            const QStringList antes = archivos(carpeta);
            PasosActualizacion pasos = pasosDePrueba();
            if (c.pasoFalla)
                pasos.actualizador50 = [](Modificador&) { throw db::DbError(db::err::Generic, "Falla de prueba."); };
            Corrida corrida(carpeta, c.cajas, pasos);
            ASSERT_TRUE(corrida.cargada);
            ASSERT_EQ(corrida.textos().size(), c.cajas);
            EXPECT_TRUE(corrida.textos().first().startsWith(c.primerMensaje)) << corrida.textos().join('|').toStdString();
            EXPECT_EQ(archivos(carpeta), antes);
            QFile f(ruta);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), original);
        }
}

// While an earlier version's file is converted the window is on screen and shows every text
// whole: the screen is brought up to date before the conversion begins, since nothing paints
// the window while it runs.
TEST(Inicial, LaConversionSeVeEntera)
{
    LectorDeEscuela escuela;
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    ponerArchivoAnterior(carpeta);
    const QString convertida = carpeta.rutaBase() + ".convertida";
    ScriptedDialogService dialogos;
    dialogos.answer(2, ui::MessageResult::Ok);
    Inicial v(carpeta.carpeta(), pasosDePrueba());
    ASSERT_TRUE(v.cargar());
    auto* leyenda = v.findChild<QLabel*>("LabLeyenda1");
    // What the window shows each time events run while the label reads the conversion's text
    // and the conversion has not begun.
    QStringList vistas;
    QTimer reloj;
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (leyenda->text() != "Convirtiendo la base de datos de la versión anterior..." || QFile::exists(convertida))
            return;
        QStringList cortadas;
        if (!v.windowHandle() || !v.windowHandle()->isExposed())
            cortadas << "(fuera de pantalla)";
        for (QLabel* etiqueta : v.findChildren<QLabel*>()) {
            const QRect area(etiqueta->mapTo(&v, QPoint(0, 0)), etiqueta->size());
            if (!etiqueta->text().isEmpty() &&
                (etiqueta->height() < etiqueta->heightForWidth(etiqueta->width()) || !v.rect().contains(area)))
                cortadas << etiqueta->text();
        }
        vistas << (cortadas.isEmpty() ? "entera" : cortadas.join(" | "));
    });
    reloj.start(0);
    v.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.isVisible(); }, 120000));
    EXPECT_FALSE(vistas.isEmpty()) << "the window was not brought up to date before the conversion";
    for (const QString& vista : vistas)
        EXPECT_EQ(vista, "entera");
    EXPECT_EQ(dialogos.texts(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));
}

// A file of the old engine that is no database of this program is refused as such, without a
// step named on the window; the folder stays as it was.
TEST(Inicial, ArchivoAnteriorQueNoEsDeEstePrograma)
{
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    const QByteArray original = ponerArchivoAnterior(carpeta);
    const QStringList antes = archivos(carpeta);
    Corrida corrida(carpeta, 2);
    ASSERT_TRUE(corrida.cargada);
    EXPECT_EQ(corrida.textos(), QStringList({kActualizacionFallida,
                                             "3343: El archivo no es una base de datos de este programa."}));
    EXPECT_EQ(corrida.ventana.cantidadTareas(), 0);
    EXPECT_EQ(etiqueta(corrida.ventana, "LabActualizando"), "");
    EXPECT_EQ(etiqueta(corrida.ventana, "LabPalabra"), "");
    EXPECT_EQ(carpeta.bytesBase(), original);
    EXPECT_EQ(archivos(carpeta), antes);
}

// The keys a file of the old engine names without columns that can be read are said before
// the upgrade, which then makes those of the program's tables.
TEST(Inicial, ClavesQueNoSeLeenSeNombran)
{
    LectorDeEscuela escuela;
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    // The key's column of the ACE sample given another internal number (as a table that lost
    // a column has): the key names none of its columns.
    QByteArray bytes = ponerArchivoAnterior(carpeta, -1, "ASampleDatabase.accdb");
    const QByteArray columna = QByteArray::fromHex("0a590600000000000001000904000002010000000000020a00");
    ASSERT_TRUE(bytes.contains(columna));
    bytes.replace(columna, QByteArray::fromHex("0a590600000d00000001000904000002010000000000020a00"));
    QFile destino(carpeta.rutaBase());
    ASSERT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
    destino.write(bytes);
    destino.close();
    Corrida corrida(carpeta, 3);
    ASSERT_TRUE(corrida.cargada);
    EXPECT_EQ(corrida.textos(),
              QStringList({"En la base de datos de la versión anterior no se pudieron leer las columnas de:\n"
                           "- la clave principal «PrimaryKey» de la tabla «Asset Items»\n"
                           "La actualización crea las claves y los índices que les falten a las tablas del programa.",
                           kBaseYaActualizada, kActualizacionTerminada}));
}

// A run stopped while it compacted left the compaction's copy, its journal and the working
// database's journal: the next run removes the copy's files, lets the engine take its
// journal, and compacts.
TEST(Inicial, CompactacionInterrumpidaSeTerminaEnLaCorridaSiguiente)
{
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50SP08");
    const QString journal = carpeta.rutaBase() + "-journal";
    QByteArray restoJournal;
    {
        // Deleted rows leave free pages; the engine's journal of an exclusive connection stays
        // (emptied at each commit) while the connection lives, as a killed run leaves it.
        auto base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada(), true);
        base->execute("CREATE TABLE RELLENO (X LONGBINARY)");
        base->execute("INSERT INTO RELLENO SELECT randomblob(3000) FROM (SELECT 1 UNION SELECT 2 UNION SELECT 3 UNION "
                      "SELECT 4 UNION SELECT 5 UNION SELECT 6 UNION SELECT 7 UNION SELECT 8)");
        base->execute("DROP TABLE RELLENO");
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        restoJournal = f.readAll();
    }
    ASSERT_TRUE(restoJournal.isEmpty());
    const auto escribir = [](const QString& ruta, const QByteArray& contenido) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    };
    escribir(journal, restoJournal);
    escribir(carpeta.carpeta() + "mdb705.tmp", QByteArray(8192, 'x'));
    escribir(carpeta.carpeta() + "mdb705.tmp-journal", QByteArray(4096, 'y'));
    const auto libres = [&] {
        QFile f(carpeta.rutaBase());
        f.open(QIODevice::ReadOnly);
        const QByteArray cabecera = f.read(40);
        return qFromBigEndian<quint32>(cabecera.constData() + 36);
    };
    ASSERT_GT(libres(), 0u);

    {
        Corrida corrida(carpeta, 2);
        ASSERT_TRUE(corrida.cargada);
        EXPECT_EQ(corrida.textos(), QStringList({kBaseYaActualizada, kActualizacionTerminada}));
        EXPECT_EQ(etiqueta(corrida.ventana, "LabPalabra"), "Compactación terminada.");
    }
    EXPECT_EQ(libres(), 0u);
    for (const QString& resto : {journal, carpeta.carpeta() + "mdb705.tmp", carpeta.carpeta() + "mdb705.tmp-journal"})
        EXPECT_FALSE(QFileInfo::exists(resto)) << resto.toStdString();
    EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
    // Nothing left to do: the run after it changes nothing.
    Corrida otra(carpeta, 2);
    EXPECT_EQ(otra.textos(), QStringList({kBaseYaActualizada, "No se han realizado cambios"}));
}
