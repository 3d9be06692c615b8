#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <functional>

// What every merge step of an import sees. The working database is inside the import's one
// transaction; the file (an exchange database as it came, or its rewritten staging copy) is
// attached to it read-only as `kEsquemaArchivo`. Work tables (`<T>_CP`, `<T>_IMP`, ...) live
// in the connection's temporary schema, never in the working file, and go with the clean-up.

inline const QString kEsquemaArchivo = QStringLiteral("archivo");
// The file's id and the new one of each inscription added (temporary schema), for the rows
// that hang on it; absent when the file's ids of those inscriptions are not distinct.
inline const QString kNuevosIdsInscripcion = QStringLiteral("INSCRIPCIONES_NUEVO_ID");

struct ContextoImportacion {
    ContextoImportacion(db::Database& base, std::function<void(short, const QString&, const QString&)> estado)
        : base(base), estado(std::move(estado)) {}

    db::Database& base;
    QString clave;               // the current establishment's
    QString idTipoOrganizacion;  // "BS", "FC", "MM"...
    QString idRama;              // "E": special education
    short anioLectivo = 0;       // the working school year
    QDate fechaInscripcion;      // hand-overs only
    short tarea = 0;             // the importer's step counter; steps go on from it
    // Hand-overs: undocumented persons of the file, by table (ALUMNO, TUTOR), whose generated
    // number named another person here and who got a free one; their merge step says so.
    QHash<QString, int> otroNumero;
    // The file's tables whose every value is checked against its working table before the
    // merge is committed: their rows need no check of each value on their way in.
    QStringList tablasComprobadas;

    // Step + 1 and Estado(n, descripcion, registros); answers the step's number.
    short iniciarTarea(const QString& descripcion = QStringLiteral("Importando"),
                       const QString& registros = QStringLiteral("..."));
    // Estado(n, "Hecho", registros).
    void terminarTarea(short n, int registros);
    void terminarTarea(short n, const QString& registros);

    std::function<void(short, const QString&, const QString&)> estado;
};

// "<tabla>_CP": a temporary copy of the file's table, its columns as declared in the file.
// Nothing when the file lacks the table or the copy exists (a later statement then fails).
void traerTabla(ContextoImportacion& ctx, const QString& tabla);
// Drops a work table (temporary schema) when it exists.
void borrarTabla(ContextoImportacion& ctx, const QString& tabla);
// Whether a work table exists.
bool existeTablaTrabajo(ContextoImportacion& ctx, const QString& tabla);
// Whether the attached file has the table / the column (names without regard to case).
bool existeTablaArchivo(ContextoImportacion& ctx, const QString& tabla);
bool existeCampoArchivo(ContextoImportacion& ctx, const QString& tabla, const QString& campo);
