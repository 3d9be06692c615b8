#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace conversion {

// Cleans an exchange database of version 3.0 before its conversion: the "TEMPORAL" sections
// with their inscriptions, rows with empty keys, repeated keys (the first row of each key
// stays, whole) and rows whose student, tutor or inscription is missing. It changes only
// `base`; the caller holds the transaction.
class reparar {
public:
    explicit reparar(db::Database& base) : base_(base) {}

    void Iniciar();
    // Whether the table has a row.
    bool tablaconfilas(const QString& tabla);

    // Nothing in the import calls these three.
    // Deletes the inscriptions whose section is missing.
    void borrarSinSeccion(const QString& tabla);
    // Fails (3022) when the table's key repeats or (3058) is empty somewhere; changes nothing.
    void crearIndicePrimario(const QString& tabla);
    // Creates the folder `nombre` inside `ruta`.
    static void crearCarpeta(const QString& ruta, const QString& nombre);

private:
    void borrarSeccionesTemporales();
    void borrarClavesNulas(const QString& tabla, const QStringList& columnas);
    bool hayClavesDuplicadas(const QString& tabla);
    void reconstruirSinDuplicados(const QString& tabla);
    void borrarHuerfanosDeAlumno(const QString& tabla);
    void borrarVinculosSinTutor();
    void borrarEstadosSinInscripcion();
    void borrarAlumnosSinInscripcion();
    void limpiarBajaIngresantes();
    void borrarInscripcionesRepetidas();
    // Deletes the rows of `tabla` whose pair of columns is filled and names no row of
    // `padre` (matched column by column on `columnasPadre`).
    void borrarSinPareja(const QString& tabla, const QStringList& columnas, const QString& padre,
                         const QStringList& columnasPadre);

    db::Database& base_;
};

// The key of each repaired table (repeated-key test and rebuild).
QStringList claveReparacion(const QString& tabla);

}  // namespace conversion
