/*
 * Runs other programs beside the test. The constructor starts the helper and reads its lines until
 * one is "abierta" or "cerrada", which becomes the state; the rest are kept as messages.
 */
#include "support/OtroProceso.h"

#include <gtest/gtest.h>

OtroProceso::OtroProceso(const QString& modo, const QString& carpeta)
{
    proceso_.start(VANTORA_PROCESO_AUXILIAR, {modo, carpeta});
    if (!proceso_.waitForStarted(10000)) {
        ADD_FAILURE() << "the helper process did not start";
        return;
    }
    while (estado_.isEmpty()) {
        // Lines already buffered are taken first, since waitForReadyRead waits for new data.
        if (!proceso_.canReadLine() && !proceso_.waitForReadyRead(20000)) {
            ADD_FAILURE() << "the helper process did not answer: "
                          << proceso_.readAllStandardError().toStdString();
            return;
        }
        while (proceso_.canReadLine()) {
            const QString linea = QString::fromUtf8(proceso_.readLine()).chopped(1);
            if (linea == "abierta" || linea == "cerrada")
                estado_ = linea;
            else
                mensajes_ << linea;
        }
    }
}

OtroProceso::~OtroProceso()
{
    // The helper sees the end of its input and has 20 seconds to finish before it is killed.
    proceso_.closeWriteChannel();
    if (!proceso_.waitForFinished(20000))
        proceso_.kill();
}

QString sqliteDesdeOtroProceso(const QString& ruta, const QString& sql)
{
    QProcess sqlite;
    // Puts the tool's errors in the answer beside its output.
    sqlite.setProcessChannelMode(QProcess::MergedChannels);
    sqlite.start("sqlite3", {ruta, sql});
    if (!sqlite.waitForFinished(20000))
        return "sqlite3 did not finish";
    return QString::fromUtf8(sqlite.readAll());
}
