#include "support/ImpresionQt.h"
#include "support/Permisos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

// The run command's step that puts the program's files in the user's program folder, outside the
// build folder: the program's files are refreshed on every run, the school's database never.

namespace {

QString correr(const QString& programa, const QStringList& argumentos,
               const QProcessEnvironment& entorno = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void escribir(const QString& ruta, const QByteArray& contenido)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
}

QByteArray leer(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(no está)");
}

// The names in a folder, in one order whatever the locale.
QStringList nombres(const QString& carpeta, QDir::Filters filtro, const QStringList& patrones = {})
{
    QStringList lista = QDir(carpeta).entryList(patrones, filtro);
    lista.sort();
    return lista;
}

// What a database holds, read through the engine.
QString escuelas(const QString& base)
{
    return correr("sqlite3", {base, "SELECT group_concat(nombre) FROM escuela"});
}

// The program folder a build assembles: executables, the reference and the fresh databases, a
// template, two help pages, a picture and the installer's helper.
class CarpetaDelBuild {
public:
    CarpetaDelBuild()
    {
        escribir(ruta("Vantora50"), "programa 1");
        QFile::setPermissions(ruta("Vantora50"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        escribir(ruta("Zelmo5"), "actualizador 1");
        escribir(ruta("bdUpdate.mdb"), "referencia 1");
        escribir(ruta("Rpts/alumnos.rpt"), "plantilla 1");
        escribir(ruta("Manual/indice.htm"), "índice");
        escribir(ruta("Manual/vieja.htm"), "página vieja");
        escribir(ruta("Iconos/alumnos.svg"), "<svg/>");
        QFile::copy(QStringLiteral(VANTORA_PROGRAMA_DIR) + "/intercambiar", ruta("intercambiar"));
        correr("sqlite3", {ruta("Base de Datos1.mdb"), "CREATE TABLE escuela (nombre TEXT); INSERT INTO escuela VALUES ('NUEVA')"});
    }
    QString ruta(const QString& nombre) const { return dir_.filePath("programa/" + nombre); }
    QString carpeta() const { return dir_.filePath("programa"); }

    // The next build: every file and folder of the program changes.
    void cambiarVersion()
    {
        escribir(ruta("Vantora50"), "programa 2");
        escribir(ruta("Zelmo5"), "actualizador 2");
        escribir(ruta("bdUpdate.mdb"), "referencia 2");
        escribir(ruta("Rpts/alumnos.rpt"), "plantilla 2");
        QFile::remove(ruta("Manual/vieja.htm"));
        escribir(ruta("Manual/nueva.htm"), "página nueva");
        escribir(ruta("Iconos/alumnos.svg"), "<svg version=\"2\"/>");
    }

private:
    QTemporaryDir dir_;
};

// The files and folders of the program an install puts in the program folder.
const QStringList kDelPrograma = {"Iconos", "Manual", "Rpts", "Vantora50", "Zelmo5", "bdUpdate.mdb"};

const QString kInstalar = QStringLiteral(VANTORA_FUENTES_DIR) + "/scripts/instalar.sh";

// What a file holds, as text when short (else its digest).
QString contenido(const QString& ruta)
{
    const QByteArray datos = leer(ruta);
    return datos.size() <= 64 ? QString::fromUtf8(datos)
                              : "sha1 " + QCryptographicHash::hash(datos, QCryptographicHash::Sha1).toHex();
}

// Every file, folder and link at `ruta` and under it (hidden ones too, links not followed), a
// line each with its mode and what it holds; empty when nothing is there.
QStringList arbol(const QString& ruta)
{
    QStringList entradas;
    const auto anotar = [&](const QFileInfo& info) {
        const QString que = info.isSymLink() ? "enlace a " + info.symLinkTarget()
                            : info.isDir()   ? QStringLiteral("carpeta")
                                             : contenido(info.filePath());
        entradas << QDir(ruta).relativeFilePath(info.filePath()) + ": " + QString::number(modo(info.filePath()), 8) + ' ' + que;
    };
    const QFileInfo raiz(ruta);
    if (!raiz.exists() && !raiz.isSymLink())
        return entradas;
    anotar(raiz);
    if (raiz.isDir() && !raiz.isSymLink()) {
        QDirIterator it(ruta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            anotar(it.fileInfo());
        }
    }
    entradas.sort();
    return entradas;
}

struct Corrida {
    bool detenida = false;
    int codigo = 0;
    QString error;
};

// The install script; with `parada` > 0 the shell kills itself (SIGKILL) just before its command
// number `parada`, counted in the script's own shell (the commands of its subshells are not).
Corrida instalar(const QString& build, const QString& carpeta, int parada = 0)
{
    static const QString conParada = QStringLiteral(
        R"(set -T; paso=0; trap 'if [ "$BASHPID" = "$$" ] && (( ++paso == PARADA )); then kill -KILL $$; fi' DEBUG; )"
        R"(source "$0" "$@")");
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("PARADA", QString::number(parada));
    p.setProcessEnvironment(entorno);
    p.start("bash", parada > 0 ? QStringList{"-c", conParada, kInstalar, build, carpeta}
                               : QStringList{kInstalar, build, carpeta});
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::CrashExit, p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

}  // namespace

// First run: the folder in the user's data folder, private to the user, with the program's files
// and the build's database. Later runs refresh the program's files and keep the school's database
// and what the program wrote.
TEST(Instalar, LaCarpetaDelProgramaQuedaFueraDelBuildYConservaLaBase)
{
    CarpetaDelBuild build;
    QTemporaryDir datos;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("XDG_DATA_HOME", datos.path());
    const QString carpeta = datos.filePath("Vantora");

    EXPECT_EQ(correr("bash", {kInstalar, build.carpeta()}, entorno), carpeta);
    EXPECT_EQ(modo(carpeta), 0700);
    EXPECT_EQ(modo(carpeta + "/Base de Datos1.mdb"), 0600);
    EXPECT_EQ(escuelas(carpeta + "/Base de Datos1.mdb"), "NUEVA");
    EXPECT_TRUE(QFileInfo(carpeta + "/Vantora50").isExecutable());
    EXPECT_EQ(leer(carpeta + "/Rpts/alumnos.rpt"), "plantilla 1");

    // The school works; then a new build.
    correr("sqlite3", {carpeta + "/Base de Datos1.mdb", "UPDATE escuela SET nombre = 'ESCUELA Nº 5'"});
    escribir(carpeta + "/Reportes/1001PP0002.txt", "auditoría");
    const QByteArray base = leer(carpeta + "/Base de Datos1.mdb");
    build.cambiarVersion();
    QFile::remove(build.ruta("Base de Datos1.mdb"));
    correr("sqlite3", {build.ruta("Base de Datos1.mdb"), "CREATE TABLE escuela (nombre TEXT)"});

    EXPECT_EQ(correr("bash", {kInstalar, build.carpeta()}, entorno), carpeta);
    EXPECT_EQ(leer(carpeta + "/Base de Datos1.mdb"), base);
    EXPECT_EQ(modo(carpeta + "/Base de Datos1.mdb"), 0600);
    EXPECT_EQ(leer(carpeta + "/Vantora50"), "programa 2");
    EXPECT_TRUE(QFileInfo(carpeta + "/Vantora50").isExecutable());
    EXPECT_EQ(leer(carpeta + "/bdUpdate.mdb"), "referencia 2");
    EXPECT_EQ(nombres(carpeta + "/Manual", QDir::Files), (QStringList{"indice.htm", "nueva.htm"}));
    EXPECT_EQ(leer(carpeta + "/Reportes/1001PP0002.txt"), "auditoría");
    EXPECT_EQ(nombres(carpeta, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"Base de Datos1.mdb", "Iconos", "Manual", "Reportes", "Rpts", "Vantora50", "Zelmo5", "bdUpdate.mdb"}));
}

// A database under another case of its name, or under the older name that Zelmo5 renames, is the
// school's: no fresh one is put beside it.
TEST(Instalar, UnaBaseConOtroNombreAdmitidoNoRecibeOtraAlLado)
{
    CarpetaDelBuild build;
    for (const QString nombre : {"base de datos1.mdb", "Base de datos.mdb"}) {
        QTemporaryDir programa;
        escribir(programa.filePath(nombre), "la escuela");
        correr("bash", {kInstalar, build.carpeta(), programa.path()});
        EXPECT_EQ(nombres(programa.path(), QDir::Files, {"*.mdb"}),
                  (QStringList{nombre, "bdUpdate.mdb"}))
            << nombre.toStdString();
        EXPECT_EQ(leer(programa.filePath(nombre)), "la escuela");
    }
}

// The build's database held by another program is not copied: the run stops and says so, and
// the folder gets no database, not even half of one.
TEST(Instalar, UnaBaseAbiertaPorOtroProgramaNoSeCopia)
{
    CarpetaDelBuild build;
    QTemporaryDir programa;
    QProcess dueno;
    dueno.start("sqlite3", {build.ruta("Base de Datos1.mdb")});
    ASSERT_TRUE(dueno.waitForStarted());
    dueno.write("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; SELECT 'tomada';\n");
    ASSERT_TRUE(dueno.waitForReadyRead(60000));

    QProcess instalar;
    instalar.start("bash", {kInstalar, build.carpeta(), programa.path()});
    ASSERT_TRUE(instalar.waitForFinished(60000));
    EXPECT_NE(instalar.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(instalar.readAllStandardError()).contains("¿la tiene abierta otro programa?"));
    EXPECT_EQ(nombres(programa.path(), QDir::Files | QDir::Hidden, {"*.mdb*"}), QStringList{"bdUpdate.mdb"});

    dueno.closeWriteChannel();
    dueno.waitForFinished(60000);
}

// The install stopped (killed) before each of its commands in turn, into an empty folder or into
// one with the earlier build: every file and folder of the program is the earlier build's (or
// not there yet, in the empty folder) or the new build's, never missing nor half-copied, and the
// school's database is as it was or the build's whole. The next install leaves exactly the new
// build's files, whatever the stopped one left under hidden names: no stale file, no folder inside
// itself.
namespace {

void detenerEnCadaPaso(bool instalado)
{
    CarpetaDelBuild viejo;
    CarpetaDelBuild nuevo;
    nuevo.cambiarVersion();
    QMap<QString, QStringList> antes;
    QMap<QString, QStringList> despues;
    for (const QString& nombre : kDelPrograma) {
        antes[nombre] = instalado ? arbol(viejo.ruta(nombre)) : QStringList{};
        despues[nombre] = arbol(nuevo.ruta(nombre));
        ASSERT_NE(antes[nombre], despues[nombre]) << nombre.toStdString();
    }

    // The folder as the earlier build left it, the school at work in it.
    QTemporaryDir anterior;
    QByteArray escuela;
    if (instalado) {
        ASSERT_EQ(instalar(viejo.carpeta(), anterior.filePath("Vantora")).codigo, 0);
        correr("sqlite3", {anterior.filePath("Vantora/Base de Datos1.mdb"), "UPDATE escuela SET nombre = 'ESCUELA Nº 5'"});
        escuela = leer(anterior.filePath("Vantora/Base de Datos1.mdb"));
    }

    int pasos = 0;
    for (int parada = 1;; ++parada) {
        SCOPED_TRACE("parada en el paso " + std::to_string(parada));
        ASSERT_LT(parada, 500);
        QTemporaryDir datos;
        const QString carpeta = datos.filePath("Vantora");
        const QString base = carpeta + "/Base de Datos1.mdb";
        if (instalado)
            correr("cp", {"-a", anterior.filePath("Vantora"), carpeta});

        const Corrida detenida = instalar(nuevo.carpeta(), carpeta, parada);
        if (!detenida.detenida) {
            ASSERT_EQ(detenida.codigo, 0) << detenida.error.toStdString();
            pasos = parada - 1;
            break;
        }
        for (const QString& nombre : kDelPrograma) {
            const QStringList hay = arbol(carpeta + '/' + nombre);
            EXPECT_TRUE(hay == despues[nombre] || hay == antes[nombre])
                << nombre.toStdString() << ": " << hay.join(" | ").toStdString();
        }
        if (instalado) {
            EXPECT_EQ(leer(base), escuela);
        } else if (QFileInfo::exists(base)) {
            EXPECT_EQ(escuelas(base), "NUEVA");
        }

        ASSERT_EQ(instalar(nuevo.carpeta(), carpeta).codigo, 0);
        for (const QString& nombre : kDelPrograma)
            EXPECT_EQ(arbol(carpeta + '/' + nombre), despues[nombre]) << nombre.toStdString();
        EXPECT_EQ(escuelas(base), instalado ? "ESCUELA Nº 5" : "NUEVA");
        EXPECT_EQ(modo(base), 0600);
        EXPECT_EQ(nombres(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  (QStringList{"Base de Datos1.mdb", "Iconos", "Manual", "Rpts", "Vantora50", "Zelmo5", "bdUpdate.mdb"}));
    }
    // Every file and folder of the program was replaced under a stop at each of its steps.
    EXPECT_GT(pasos, 5 * kDelPrograma.size());
}

}  // namespace

TEST(Instalar, UnaInstalacionDetenidaEnCualquierPasoDejaCadaArchivoViejoONuevo)
{
    detenerEnCadaPaso(true);
}

TEST(Instalar, UnaPrimeraInstalacionDetenidaEnCualquierPasoDejaCadaArchivoNuevoOAusente)
{
    detenerEnCadaPaso(false);
}

// A link where the program folder or the database should be, or a database name that is not a
// file, stops the install in words before it writes anything, there or where the link points.
TEST(Instalar, UnEnlaceOUnaBaseQueNoEsUnArchivoSeRechazanSinEscribirNada)
{
    CarpetaDelBuild build;
    struct Caso {
        const char* nombre;
        std::function<void(const QString& carpeta, const QString& fuera)> preparar;
        QString rechazado;  // the path the refusal names, inside `carpeta`
        QString motivo;
    };
    const QString enlace = QStringLiteral(" es un enlace, no la base de datos.");
    const Caso casos[] = {
        {"la carpeta es un enlace a otra", [](const QString& carpeta, const QString& fuera) { QFile::link(fuera, carpeta); },
         "", " es un enlace: la carpeta del programa tiene que ser una carpeta."},
        {"la carpeta es un enlace roto",
         [](const QString& carpeta, const QString& fuera) { QFile::link(fuera + "/Vantora", carpeta); }, "",
         " es un enlace: la carpeta del programa tiene que ser una carpeta."},
        {"la carpeta es un archivo", [](const QString& carpeta, const QString&) { escribir(carpeta, "datos"); }, "",
         " no es una carpeta."},
        {"la base es un enlace roto",
         [](const QString& carpeta, const QString& fuera) {
             QDir().mkpath(carpeta);
             QFile::link(fuera + "/nada.mdb", carpeta + "/Base de Datos1.mdb");
         },
         "/Base de Datos1.mdb", enlace},
        {"la base del nombre anterior es un enlace a un archivo",
         [](const QString& carpeta, const QString& fuera) {
             QDir().mkpath(carpeta);
             QFile::link(fuera + "/escuela.mdb", carpeta + "/base de datos.mdb");
         },
         "/base de datos.mdb", enlace},
        {"la base es una carpeta",
         [](const QString& carpeta, const QString&) { QDir().mkpath(carpeta + "/Base de Datos1.mdb/Reportes"); },
         "/Base de Datos1.mdb", " no es un archivo: no puede ser la base de datos."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QTemporaryDir datos;
        QTemporaryDir fuera;
        escribir(fuera.filePath("escuela.mdb"), "la escuela");
        const QString carpeta = datos.filePath("Vantora");
        caso.preparar(carpeta, fuera.path());
        const QStringList aqui = arbol(datos.path());
        const QStringList alla = arbol(fuera.path());

        const Corrida corrida = instalar(build.carpeta(), carpeta);
        EXPECT_FALSE(corrida.detenida);
        EXPECT_EQ(corrida.codigo, 1);
        EXPECT_EQ(corrida.error, '"' + carpeta + caso.rechazado + '"' + caso.motivo + " No se instala nada.\n");
        EXPECT_EQ(arbol(datos.path()), aqui);
        EXPECT_EQ(arbol(fuera.path()), alla);
    }
}
