#include "BasesDePrueba.h"

#include "esquema_bd/EsquemaBD.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Zelmo5's real upgrade of the folder in the helper process, cut by a kill of that process
// ("avance" n, "compactacion" µs) or uncut; what it printed.
QString actualizarEnOtroProceso(const QString& carpeta, const QString& corte = {}, qint64 valor = 0)
{
    QProcess proceso;
    QStringList argumentos = {"actualizar", carpeta};
    if (!corte.isEmpty())
        argumentos << corte << QString::number(valor);
    proceso.start(VANTORA_PROCESO_AUXILIAR, argumentos);
    EXPECT_TRUE(proceso.waitForFinished(300000)) << "the upgrade did not end";
    if (corte.isEmpty()) {
        EXPECT_EQ(proceso.exitStatus(), QProcess::NormalExit);
    }
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

qint64 numeroTras(const QString& salida, const QString& palabra)
{
    return QRegularExpression("^" + palabra + " (\\d+)$", QRegularExpression::MultilineOption)
        .match(salida)
        .captured(1)
        .toLongLong();
}

// The dump's lines sorted: the compaction may write the schema's entries in another order. A
// password hash is salted anew by every run: only its form is compared.
QString contenido(const QString& ruta)
{
    static const QRegularExpression hash(R"(\$argon2id\$[^']*)");
    QStringList lineas = volcado(ruta).replace(hash, "$argon2id$").split('\n');
    lineas.sort();
    return lineas.join('\n');
}

// The first line where two dumps part, for the failure message.
std::string primeraDiferencia(const QString& a, const QString& b)
{
    const QStringList x = a.split('\n'), y = b.split('\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return QString("line %1: \"%2\" / \"%3\"").arg(i + 1).arg(x.value(i).left(200), y.value(i).left(200)).toStdString();
    return {};
}

// The fixture's password as the earlier versions kept it, which gives it back.
const QByteArray kClaveReversible = "[NM]Qa]";

// The folder's files copied into another.
void copiarCarpeta(const QString& origen, const QString& destino)
{
    for (const QString& nombre : QDir(origen).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(origen + nombre, destino + nombre)) << nombre.toStdString();
}

// The names of the folder's files (all of them, below it too) that hold that password.
QStringList conClaveReversible(const QString& carpeta)
{
    QStringList con;
    for (QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(kClaveReversible))
            con << it.fileName();
    }
    con.sort();
    return con;
}

}  // namespace

// Zelmo5 killed at any point of the real upgrade of a 4.0 school (the copy, every few steps)
// or of its compaction: the file then holds, row for row, either the old school or the whole
// upgrade (row for row, whatever order the compaction left), and is sound.
TEST(Interrupcion, MatarLaActualizacionDejaLaBaseViejaOLaNuevaEntera)
{
    QString vieja, nueva;
    qint64 avances = 0, compactacion = 0;
    {
        CarpetaVersion carpeta("40");
        vieja = contenido(carpeta.rutaBase());
        const QString salida = actualizarEnOtroProceso(carpeta.carpeta());
        ASSERT_TRUE(salida.endsWith("terminada\n")) << salida.toStdString();
        avances = numeroTras(salida, "avances");
        compactacion = numeroTras(salida, "compactacion");
        nueva = contenido(carpeta.rutaBase());
    }
    ASSERT_GT(avances, 20);
    ASSERT_NE(vieja, nueva);

    QList<std::pair<QString, qint64>> cortes;
    for (qint64 n : {qint64(1), qint64(2), avances / 4, avances / 2, 3 * avances / 4, avances - 1, avances})
        cortes.append({"avance", n});
    for (qint64 parte : {0, 1, 2, 3})
        cortes.append({"compactacion", compactacion * parte / 3});
    QSet<QString> vistas;
    for (const auto& [corte, valor] : cortes) {
        SCOPED_TRACE((corte + " " + QString::number(valor)).toStdString());
        CarpetaVersion carpeta("40");
        actualizarEnOtroProceso(carpeta.carpeta(), corte, valor);
        const QString ahora = contenido(carpeta.rutaBase());
        EXPECT_TRUE(ahora == vieja || ahora == nueva)
            << "neither the old school nor the whole upgrade: " << primeraDiferencia(ahora, nueva) << " | "
            << primeraDiferencia(ahora, vieja);
        vistas << (ahora == vieja ? "vieja" : ahora == nueva ? "nueva" : "otra");
        auto base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
        EXPECT_TRUE(base->integrityCheck().isEmpty());
    }
    // Cut in the upgrade, the old school; cut in the compaction, the upgraded one.
    EXPECT_EQ(vistas, (QSet<QString>{"vieja", "nueva"}));
}

// Zelmo5 killed before each change the engine makes to a file (each sync, truncation and
// removal) in the upgrade of a school whose users' passwords are still kept in the form that
// gives them back, beside a copy an earlier build kept with them: once the upgrade has committed
// its hashes, no file of the folder holds that form (no journal, copy or journal of a copy, nor
// the compaction's file); cut before, the next run leaves none either.
TEST(Interrupcion, MatarLaActualizacionNoDejaClavesQueSeDevuelven)
{
    CarpetaVersion modelo("50SP4");
    ASSERT_TRUE(QFile::copy(modelo.rutaBase(), modelo.rutaBase() + ".respaldo"));
    ASSERT_EQ(conClaveReversible(modelo.carpeta()), QStringList({"Base de Datos1.mdb", "Base de Datos1.mdb.respaldo"}));
    const auto confirmada = [](const QString& ruta) {
        // Opening the file rolls back what its journal kept of a change not committed.
        auto base = db::Database::open(ruta, ";PWD=" + esquema::claveBaseConfigurada());
        return db::toText(base->property("VantoraVersion")) == "50SP08";
    };
    qint64 operaciones = 0;
    {
        ProgramaTemporal carpeta;
        copiarCarpeta(modelo.carpeta(), carpeta.carpeta());
        const QString salida = actualizarEnOtroProceso(carpeta.carpeta());
        ASSERT_TRUE(salida.endsWith("terminada\n")) << salida.toStdString();
        operaciones = numeroTras(salida, "operaciones");
        // Cut points on both sides of the commit: the copies are made and hashed before it.
        ASSERT_GT(numeroTras(salida, "copia"), 3);
        ASSERT_LT(numeroTras(salida, "confirmada"), operaciones);
        EXPECT_EQ(conClaveReversible(carpeta.carpeta()).join(", ").toStdString(), "");
    }
    QSet<bool> vistas;
    for (qint64 n = 1; n <= operaciones; ++n) {
        SCOPED_TRACE("operacion " + std::to_string(n));
        ProgramaTemporal carpeta;
        copiarCarpeta(modelo.carpeta(), carpeta.carpeta());
        actualizarEnOtroProceso(carpeta.carpeta(), "operacion", n);
        const QStringList con = conClaveReversible(carpeta.carpeta());
        const bool hecha = confirmada(carpeta.rutaBase());
        vistas << hecha;
        const QStringList laBase = {"Base de Datos1.mdb", "Base de Datos1.mdb-journal"};
        if (hecha) {
            EXPECT_EQ(con.join(", ").toStdString(), "");
        } else if (std::any_of(con.begin(), con.end(), [&](const QString& n) { return !laBase.contains(n); })) {
            // What the cut left beside the file the next run removes or hashes.
            EXPECT_TRUE(actualizarEnOtroProceso(carpeta.carpeta()).endsWith("terminada\n"));
            EXPECT_EQ(conClaveReversible(carpeta.carpeta()).join(", ").toStdString(), "");
        }
    }
    EXPECT_EQ(vistas, (QSet<bool>{false, true}));
}
