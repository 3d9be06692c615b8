#include "data/CreacionBase.h"
#include "data/Mdb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// The real program under a real X server shows its login window (how fast is the benchmark's job).
TEST(Arranque, LaVentanaDeInicioAparece)
{
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString xwininfo = QStandardPaths::findExecutable("xwininfo");
    if (xvfb.isEmpty() || xwininfo.isEmpty())
        GTEST_SKIP() << "Xvfb o xwininfo no están instalados";

    // A program folder of its own: the executable and a fresh working database.
    QTemporaryDir programa;
    ASSERT_TRUE(QFile::copy(QString(VANTORA_PROGRAMA_DIR) + "/Vantora50", programa.filePath("Vantora50")));
    QFile::setPermissions(programa.filePath("Vantora50"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    crearBaseTrabajo(programa.filePath("Base de Datos1.mdb"), retornarClaveBase(),
                     QString(VANTORA_FUENTES_DIR) + "/src/data");

    QProcess servidor;
    servidor.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    ASSERT_TRUE(servidor.waitForReadyRead(10000)) << "Xvfb no arrancó";
    const QString pantalla = ":" + QString::fromLatin1(servidor.readLine()).trimmed();

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert("DISPLAY", pantalla);
    entorno.insert("QT_QPA_PLATFORM", "xcb");
    entorno.insert("XDG_RUNTIME_DIR", programa.path());
    QProcess vantora;
    vantora.setProcessEnvironment(entorno);
    vantora.setWorkingDirectory(programa.path());

    QElapsedTimer reloj;
    reloj.start();
    vantora.start(programa.filePath("Vantora50"), {});
    ASSERT_TRUE(vantora.waitForStarted());
    bool visible = false;
    while (!visible && reloj.elapsed() < 30000) {
        QProcess ventanas;
        ventanas.start(xwininfo, {"-display", pantalla, "-root", "-tree"});
        ventanas.waitForFinished();
        visible = ventanas.readAllStandardOutput().contains("\"Vantora 5.0\"");
        if (!visible)
            QThread::msleep(20);
    }
    vantora.kill();
    vantora.waitForFinished();
    servidor.kill();
    servidor.waitForFinished();

    EXPECT_TRUE(visible) << "no apareció la ventana \"Vantora 5.0\"";
}
