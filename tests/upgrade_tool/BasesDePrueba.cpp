#include "BasesDePrueba.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QProcess>

CarpetaHerramienta::CarpetaHerramienta(const QString& sql, const QString& version)
{
    crearBase(sql, version);
    crearReferencia();
}

void CarpetaHerramienta::crearReferencia()
{
    auto ref = db::Database::create(carpeta() + "bdUpdate.mdb", QString());
    ref->execute("CREATE TABLE REF_NIVELES (COD_NIVEL SHORT, DESCRIPCION TEXT(60) COLLATE NOCASE, FECHA DATETIME);"
                 "INSERT INTO REF_NIVELES VALUES (60, 'EDUCACIÓN SECUNDARIA BÁSICA', '2006-03-01');"
                 "INSERT INTO REF_NIVELES VALUES (61, 'ciclo superior', NULL);");
    ref->createQueryDef("Qry_Niveles", "SELECT COD_NIVEL FROM REF_NIVELES WHERE COD_NIVEL > :desde");
    ref->close();
}

QString CarpetaHerramienta::volcadoBase() const
{
    QProcess sqlite;
    sqlite.start("sqlite3", {rutaBase(), ".dump"});
    sqlite.waitForFinished(20000);
    return QString::fromUtf8(sqlite.readAllStandardOutput() + sqlite.readAllStandardError());
}

QByteArray CarpetaHerramienta::bytesBase() const
{
    QFile f(rutaBase());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
