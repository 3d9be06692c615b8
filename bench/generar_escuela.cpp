// Makes a working database holding the generated schools, for the benchmark.
//
//   generar_escuela <data folder> <destination folder> [students] [seed] [large schools]
//
// The destination folder gets "Base de Datos1.mdb", with the configured database password.

#include "GeneradorEscuela.h"

#include "data/CreacionBase.h"
#include "data/Mdb.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <exception>

// Exits with 2 when the two folders are not given, 1 when creating or filling the database throws,
// and 0 when done.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: generar_escuela <carpeta de datos> <carpeta destino> [alumnos] [semilla] [escuelas grandes]\n");
        return 2;
    }
    OpcionesGenerador opciones;
    if (argc > 3)
        opciones.alumnos = std::atoi(argv[3]);
    if (argc > 4)
        opciones.semilla = quint32(std::strtoul(argv[4], nullptr, 10));
    // At least one large school: "0" or text that is not a number, which atoi reads as 0, becomes
    // 1.
    if (argc > 5)
        opciones.escuelasGrandes = std::max(1, std::atoi(argv[5]));
    const QString destino = QString::fromLocal8Bit(argv[2]);
    const QString ruta = QDir(destino).filePath("Base de Datos1.mdb");
    try {
        QDir().mkpath(destino);
        // A database left by an earlier run is removed, so the new one starts from nothing.
        QFile::remove(ruta);
        crearBaseTrabajo(ruta, retornarClaveBase(), QString::fromLocal8Bit(argv[1]));
        // Started after the empty database is made: the seconds printed cover opening it,
        // generating the schools and closing it, not its creation.
        QElapsedTimer reloj;
        reloj.start();
        auto base = db::Database::open(ruta, ";uid=admin;PWD=" + retornarClaveBase());
        generarEscuelas(*base, opciones);
        // Closed before the clock is read, so the closing counts in the time and success is
        // reported only after it.
        base->close();
        std::printf("escuelas generadas: %d de %d alumnos en %.1f s\n", opciones.escuelasGrandes, opciones.alumnos,
                    reloj.elapsed() / 1000.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
