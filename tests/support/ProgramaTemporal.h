#pragma once

#include "platform/db/Database.h"

#include <QTemporaryDir>
#include <memory>

// A program folder of its own for one test, with a fresh run state. The database
// "Base de Datos1.mdb" is made on demand with the configured password.
class ProgramaTemporal {
public:
    ProgramaTemporal();
    ~ProgramaTemporal();

    QString carpeta() const { return dir_.path() + '/'; }
    QString rutaBase() const;
    // Creates the database file; `sql` runs in it (tables, rows, properties).
    void crearBase(const QString& sql = {}, const QString& version = {});
    // Puts a copy of the full working database (schema, code tables, stored queries,
    // version "50SP08", no school) in the folder; built once per test run.
    void copiarBaseCompleta();
    // Puts the program's report templates in the folder's "Rpts".
    void copiarPlantillas();
    // Opens the database as the program does (conectarBase).
    void conectar();

private:
    QTemporaryDir dir_;
};
