/*
 * Runs the real exporter for the current school, unpacks the archive it leaves, and lets a test
 * change the database inside and pack it again. The path from exportar() goes to extraer(), whose
 * result can go through either alterar() and on to comprimir(); crearBase() starts that chain
 * without an exporter. The working year and the school come from program-wide state, which must be
 * set before exportar() runs.
 */
#include "ArchivoIntercambio.h"

#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "exchange/Exportador.h"
#include "platform/archive/Archive.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

QString ArchivoIntercambio::exportar(int tipo) const
{
    const short anio = retornarAnioLectivo();
    const QString clave = establecimientoActual().Clave();
    Exportador exportador;
    // With working year 2026, kind 8 passes year 2026 and the period "Final 2026"; kind 7 passes
    // year 0 and an empty period.
    exportador.Iniciar(tipo == 7 ? short(0) : anio, clave, carpeta_, tipo, {},
                       tipo == 8 ? "Final " + QString::number(anio) : QString());
    exportador.Comprimir(true);
    exportador.Copiar(false);
    EXPECT_EQ(exportador.error(), 0) << "export of kind " << tipo;
    return carpeta_ + '/' + Exportador::nombreBase(tipo, clave) + ".ZIP";
}

QString ArchivoIntercambio::extraer(const QString& zip) const
{
    const QString ruta = QFileInfo(zip).absolutePath() + '/' + archive::inspectSingleEntry(zip).name;
    // An earlier extraction of the same entry is deleted first, so the file found here afterwards
    // comes from this archive.
    QFile::remove(ruta);
    archive::extractSingleEntry(zip, ruta);
    return ruta;
}

void ArchivoIntercambio::alterar(const QString& mdb, const QString& sql)
{
    // Straight through the engine, as another tool writes a file: the program's checks on
    // what it writes itself do not stop a bad value here.
    sqlite3* base = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(mdb).constData(), &base), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(base, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(base);
    sqlite3_close(base);
}

// `cambio` gets the database open and must not keep the reference, as the base is closed right
// after it.
void ArchivoIntercambio::alterar(const QString& mdb, const std::function<void(db::Database&)>& cambio)
{
    auto base = db::Database::open(mdb, QStringLiteral(";uid=admin;PWD="));
    cambio(*base);
    base->close();
}

void ArchivoIntercambio::cambiarTipo(const QString& mdb, int tipo, const QString& version)
{
    alterar(mdb, [&](db::Database& base) {
        base.setProperty(QStringLiteral("TipoExportacion"), short(tipo));
        base.setProperty(QStringLiteral("VantoraVersion"), version);
    });
}

void ArchivoIntercambio::crearBase(const QString& ruta, const QString& sql)
{
    sqlite3* base = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(ruta).constData(), &base), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(base, sql.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(base);
}

QString ArchivoIntercambio::comprimir(const QString& mdb, const QString& zip, const QString& entrada)
{
    // Without `entrada`, "OTRO.ZIP" gets the entry "OTRO.MDB".
    archive::compressFile(mdb, zip, entrada.isEmpty() ? QFileInfo(zip).completeBaseName() + ".MDB" : entrada);
    return zip;
}
