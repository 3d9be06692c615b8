#pragma once

#include "data/ConsultaSql.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One line of the benchmark: what is timed and, when there is one, its bare SQL floor (the same
// rows read with one prepared statement through the SQLite C API).
struct Operacion {
    Operacion(QString nombre, std::function<void()> ejecutar, std::function<void()> piso = {},
              std::function<void()> antes = {}, int repeticiones = 7)
        : nombre(std::move(nombre)), ejecutar(std::move(ejecutar)), piso(std::move(piso)), antes(std::move(antes)),
          repeticiones(repeticiones) {}

    QString nombre;
    std::function<void()> ejecutar;
    std::function<void()> piso;   // empty: no floor
    std::function<void()> antes;  // untimed, before each run
    int repeticiones = 7;
};

struct Medida {
    QString nombre;
    double mediana = 0;
    double peor = 0;
    std::optional<double> piso;  // median of the floor
};

// Runs the operation several times (after one unmeasured run) and keeps the median and the
// worst; the floor the same way.
Medida medir(const Operacion& operacion);

// The bare floor of a query: prepares it once on the open database, binds its parameters and
// steps through every row, reading each column.
void leerConSqlite(const ConsultaSql& consulta);
