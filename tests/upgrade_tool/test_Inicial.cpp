#include "BasesDePrueba.h"

#include "data/Mdb.h"
#include "platform/shell/SingleInstanceLock.h"
#include "support/OtroProceso.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "upgrade_tool/Gral.h"
#include "upgrade_tool/Inicial.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

const QString kSinBiblioteca = "CREATE TABLE ALUMNO (NRO_DOC TEXT(20));";
const QString kYa = "La base de datos ya ha sido actualizada.";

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
    EXPECT_EQ(dialogos.texts(), QStringList({kYa, "Actualización terminada"}));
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
    EXPECT_EQ(corrida.textos(), QStringList({kYa, "No se han realizado cambios"}));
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
    EXPECT_EQ(dialogos.boxes()[0].title, "Actualización");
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
        EXPECT_EQ(corrida.textos(), QStringList({kYa, "Actualización terminada"}));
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
    EXPECT_EQ(corrida.textos(), QStringList({"La base de datos se encuentra abierta por otra aplicación.",
                                             "La actualización de la base de datos no se pudo realizar"}));
    EXPECT_EQ(corrida.dialogos.boxes()[0].title, "Base de datos");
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
    EXPECT_EQ(dialogos.texts(), QStringList({kYa, "Actualización terminada"}));
    EXPECT_EQ(version(carpeta.rutaBase()), "50SP08");
}

namespace {

// A database of an earlier version's engine in the folder's place of the working one: the public
// Jet 3 sample, which lacks BIBLIOTECA and so reads as version "40".
QByteArray ponerArchivoAnterior(CarpetaHerramienta& carpeta, qint64 bytes = -1)
{
    QFile muestra(QString(VANTORA_FUENTES_DIR) + "/tests/data/jet/nwind.mdb");
    EXPECT_TRUE(muestra.open(QIODevice::ReadOnly));
    const QByteArray contenido = muestra.read(bytes < 0 ? muestra.size() : bytes);
    QFile destino(carpeta.rutaBase());
    EXPECT_TRUE(destino.open(QIODevice::WriteOnly | QIODevice::Truncate));
    destino.write(contenido);
    return contenido;
}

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
    CarpetaHerramienta carpeta(kSinBiblioteca, "");
    const QByteArray original = ponerArchivoAnterior(carpeta);
    const QStringList antes = archivos(carpeta);
    Corrida corrida(carpeta, 2);
    ASSERT_TRUE(corrida.cargada);
    EXPECT_EQ(corrida.textos(), QStringList({kYa, "Actualización terminada"}));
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
        {"un paso falla", -1, true, 2, "La actualización de la base de datos no se pudo realizar"},
        {"archivo dañado", 700000, false, 1, "La base de datos no se pudo convertir; quedó como estaba.\n\n3049: El archivo "
                                          "«Base de Datos1.mdb» está dañado ("},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaHerramienta carpeta(kSinBiblioteca, "");
        const QByteArray original = ponerArchivoAnterior(carpeta, c.bytes);
        const QStringList antes = archivos(carpeta);
        PasosActualizacion pasos = pasosDePrueba();
        if (c.pasoFalla)
            pasos.actualizador50 = [](Modificador&) { throw db::DbError(db::err::Generic, "Falla de prueba."); };
        Corrida corrida(carpeta, c.cajas, pasos);
        ASSERT_TRUE(corrida.cargada);
        ASSERT_EQ(corrida.textos().size(), c.cajas);
        EXPECT_TRUE(corrida.textos().first().startsWith(c.primerMensaje)) << corrida.textos().join('|').toStdString();
        EXPECT_EQ(carpeta.bytesBase(), original);
        EXPECT_EQ(archivos(carpeta), antes);
    }
}

// While an earlier version's file is converted the window is on screen and shows every text
// whole: the screen is brought up to date before the conversion begins, since nothing paints
// the window while it runs.
TEST(Inicial, LaConversionSeVeEntera)
{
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
    EXPECT_EQ(dialogos.texts(), QStringList({kYa, "Actualización terminada"}));
}
