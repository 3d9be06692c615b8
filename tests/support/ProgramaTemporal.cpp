/*
 * Gives a test its own program folder, starts it with a fresh context and the real windows, and on
 * the way out clears the current school, the connection and the context. The database file has to
 * be created or copied before conectar opens it.
 */
#include "support/ProgramaTemporal.h"

#include "data/Contexto.h"
#include "data/CreacionBase.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "session/RegistroVentanas.h"
#include "session/mod_Vantora.h"

#include <QDir>
#include <QFile>

ProgramaTemporal::ProgramaTemporal()
{
    reiniciarContexto();
    contexto().carpetaProgramaFija = dir_.path();
    registrarVentanas();  // the real windows; a test replaces an opener with a fake
}

ProgramaTemporal::~ProgramaTemporal()
{
    asignarEstablecimientoActual(nullptr);  // no school survives into the next test
    registrarVentanas();                    // nor a fake opener
    // Closed here because the folder is removed right after this body, when dir_ is destroyed.
    cerrarBase();
    liberarInstancia();
    reiniciarContexto();
}

QString ProgramaTemporal::rutaBase() const
{
    return carpeta() + "Base de Datos1.mdb";
}

void ProgramaTemporal::crearBase(const QString& sql, const QString& version)
{
    auto base = db::Database::create(rutaBase(), retornarClaveBase());
    if (!sql.isEmpty())
        base->execute(sql);
    // With an empty version the property is not created at all.
    if (!version.isEmpty())
        base->createProperty("VantoraVersion", version);
    base->close();
}

void ProgramaTemporal::conectar()
{
    conectarBase();
}

void ProgramaTemporal::copiarBaseCompleta()
{
    static QTemporaryDir plantillas;
    // Built on the first call, as a static is initialised once; later calls only copy the file.
    static const QString plantilla = [] {
        const QString ruta = plantillas.filePath("plantilla.mdb");
        crearBaseTrabajo(ruta, retornarClaveBase(), QString(VANTORA_FUENTES_DIR) + "/src/data");
        return ruta;
    }();
    // QFile::copy does not overwrite, so an earlier database has to go first.
    QFile::remove(rutaBase());
    QFile::copy(plantilla, rutaBase());
}

void ProgramaTemporal::copiarPlantillas()
{
    for (const QString& sub : {QStringLiteral("Rpts"), QStringLiteral("VAZIzoZ")}) {
        const QDir origen(QString(VANTORA_FUENTES_DIR) + "/resources/" + sub);
        QDir().mkpath(carpeta() + sub);
        for (const QString& archivo : origen.entryList(QDir::Files))
            QFile::copy(origen.filePath(archivo), carpeta() + sub + "/" + archivo);
    }
}
