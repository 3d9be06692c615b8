#include "support/ImpresionQt.h"
#include "support/Permisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
// template and two help pages.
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
        correr("sqlite3", {ruta("Base de Datos1.mdb"), "CREATE TABLE escuela (nombre TEXT); INSERT INTO escuela VALUES ('NUEVA')"});
    }
    QString ruta(const QString& nombre) const { return dir_.filePath("programa/" + nombre); }
    QString carpeta() const { return dir_.filePath("programa"); }

private:
    QTemporaryDir dir_;
};

const QString kInstalar = QStringLiteral(VANTORA_FUENTES_DIR) + "/scripts/instalar.sh";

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
    escribir(build.ruta("Vantora50"), "programa 2");
    escribir(build.ruta("bdUpdate.mdb"), "referencia 2");
    QFile::remove(build.ruta("Manual/vieja.htm"));
    escribir(build.ruta("Manual/nueva.htm"), "página nueva");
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
              (QStringList{"Base de Datos1.mdb", "Manual", "Reportes", "Rpts", "Vantora50", "Zelmo5", "bdUpdate.mdb"}));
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
