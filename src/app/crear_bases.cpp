// Build step: makes "Base de Datos1.mdb" and "bdUpdate.mdb" in the program folder from the
// data files of the source tree. A working database that already holds a school is kept.
#include "data/CreacionBase.h"
#include "data/Mdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

void reemplazar(const QString& destino, const std::function<void(const QString&)>& crear)
{
    const QString temporal = destino + ".nuevo";
    QFile::remove(temporal);
    crear(temporal);
    QFile::remove(destino);
    if (!QFile::rename(temporal, destino))
        throw db::DbError(db::err::DiskError, QString("No se pudo escribir '%1'.").arg(destino));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "uso: crear_bases <carpeta del programa> <carpeta de datos>\n");
        return 2;
    }
    const QString programa = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString datos = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(programa);
    try {
        const QString trabajo = programa + "/Base de Datos1.mdb";
        const QString clave = retornarClaveBase();
        if (baseTieneDatos(trabajo, clave)) {
            db::restrictToOwner(trabajo);  // older builds left it readable by everyone
            std::printf("Se conserva %s: ya tiene datos.\n", qPrintable(trabajo));
        } else {
            reemplazar(trabajo, [&](const QString& ruta) { crearBaseTrabajo(ruta, clave, datos); });
        }
        reemplazar(programa + "/bdUpdate.mdb", [&](const QString& ruta) { crearBaseActualizacion(ruta, datos); });
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "crear_bases: %s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}
