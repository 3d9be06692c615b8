#include "platform/shell/DesktopOpener.h"
#include "platform/shell/Processes.h"
#include "platform/shell/Programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void escribir(const QString& ruta, const QByteArray& contenido, bool ejecutable = false)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(contenido);
    archivo.close();
    if (ejecutable)
        archivo.setPermissions(archivo.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// The desktop's settings and application entries in a folder of the test's own, none of the
// machine's; the variables are put back afterwards.
class EscritorioPropio {
public:
    explicit EscritorioPropio(const QString& carpeta)
    {
        // The machine's file types stay: they name no program.
        const QString tipos = QStandardPaths::locate(QStandardPaths::GenericDataLocation, "mime",
                                                     QStandardPaths::LocateDirectory);
        QDir().mkpath(carpeta + "/sistema");
        QFile::link(tipos, carpeta + "/sistema/mime");
        for (const char* nombre : kVariables)
            anteriores_ << qgetenv(nombre);
        qputenv("XDG_DATA_HOME", QFile::encodeName(carpeta + "/datos"));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(carpeta + "/sistema"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(carpeta + "/config"));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(carpeta + "/config-sistema"));
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("BROWSER");
    }
    ~EscritorioPropio()
    {
        for (int i = 0; i < int(std::size(kVariables)); ++i) {
            if (anteriores_[i].isNull())
                qunsetenv(kVariables[i]);
            else
                qputenv(kVariables[i], anteriores_[i]);
        }
    }

private:
    static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME",
                                                 "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP", "BROWSER"};
    QList<QByteArray> anteriores_;
};

}  // namespace

TEST(Programs, FindsAProgramInPathAndOneThatOnlyAnApplicationEntryNames)
{
    // A program outside PATH (a folder with a blank in its name) that an entry registers.
    QTemporaryDir dir;
    const QString programa = dir.filePath("opt/Mi Oficina/bin/procesador-vantora-prueba");
    escribir(programa, "#!/bin/sh\n", true);
    escribir(dir.filePath("applications/oficina/procesador.desktop"),
             "[Desktop Entry]\nName=Procesador\nExec=\"" + programa.toUtf8() + "\" --writer %U\n");
    escribir(dir.filePath("applications/otro.desktop"), "[Desktop Entry]\nExec=otro-programa %F\n");
    const QStringList entradas{dir.filePath("applications")};

    EXPECT_EQ(shell::findProgram("procesador-vantora-prueba", entradas), programa);
    EXPECT_TRUE(QFileInfo(shell::findProgram("sh", entradas)).isExecutable());
    EXPECT_EQ(shell::findProgram("programa-que-no-existe", entradas), "");
    EXPECT_EQ(shell::findProgram("otro-programa", entradas), "");
}

// A spreadsheet is for the desktop only once a program installed on the machine is associated
// with its type: with none, the desktop would take the request and fail out of sight.
TEST(AbrirDocumento, SoloLoQueUnProgramaInstaladoAbre)
{
    QTemporaryDir dir;
    const QUrl planilla = QUrl::fromLocalFile(dir.filePath("alumnos.xlsx"));
    escribir(planilla.toLocalFile(), "PK");
    EscritorioPropio escritorio(dir.path());
    const auto navegador = shell::setWebBrowserCheck([] { return false; });
    EXPECT_FALSE(shell::hasApplicationFor(planilla));
    EXPECT_FALSE(shell::openDocument(planilla));
    // Without a browser, no web address.
    EXPECT_FALSE(shell::hasApplicationFor(QUrl("https://www.example.org/")));

    const QString entrada = dir.filePath("datos/applications/hoja-de-prueba.desktop");
    escribir(dir.filePath("config/mimeapps.list"),
             "[Default Applications]\n"
             "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet=hoja-de-prueba.desktop\n");
    // An association whose program was removed is none.
    EXPECT_FALSE(shell::hasApplicationFor(planilla));
    escribir(entrada, "[Desktop Entry]\nType=Application\nName=Hoja\nExec=/bin/true %f\n"
                      "MimeType=application/vnd.openxmlformats-officedocument.spreadsheetml.sheet;\n");
    EXPECT_TRUE(shell::hasApplicationFor(planilla));
    shell::setWebBrowserCheck(navegador);
}

TEST(Programs, SystemFoldersAreExistingFoldersWithoutRepeats)
{
    const QStringList carpetas = shell::systemProgramFolders();
    ASSERT_FALSE(carpetas.isEmpty());
    QStringList canonicas;
    for (const QString& carpeta : carpetas) {
        EXPECT_TRUE(QFileInfo(carpeta).isDir()) << carpeta.toStdString();
        canonicas << QFileInfo(carpeta).canonicalFilePath();
    }
    canonicas.removeDuplicates();
    EXPECT_EQ(canonicas.size(), carpetas.size());
}

TEST(Processes, RunAndWaitAnswersTheExitCodeAndKeepsEventsRunning)
{
    bool eventoAtendido = false;
    QTimer::singleShot(0, [&] { eventoAtendido = true; });
    EXPECT_EQ(shell::runAndWait("sh", {"-c", "sleep 0.2; exit 3"}), 3);
    EXPECT_TRUE(eventoAtendido);

    // Arguments reach the program as they are: nothing interprets them on the way.
    QTemporaryDir dir;
    const QString archivo = dir.filePath("a; rm -rf b");
    EXPECT_EQ(shell::runAndWait("touch", {archivo}), 0);
    EXPECT_TRUE(QFileInfo::exists(archivo));

    EXPECT_EQ(shell::runAndWait("programa-que-no-existe", {}), -1);
}
