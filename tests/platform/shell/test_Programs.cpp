#include "platform/shell/Processes.h"
#include "platform/shell/Programs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
