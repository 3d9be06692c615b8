#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

// Guarded schema changes over one target database, shared by the upgrade tool and the
// converters of exchange databases: each change is made only when it is still due, so a
// step can run again on a database that already has part of it.

namespace esquema {

// The titles of the boxes of an upgrade or a conversion: what it did or why it stopped, and the
// engine's error behind a failure.
inline const QString kTituloActualizacion = QStringLiteral("Actualización");
inline const QString kTituloActualizador = QStringLiteral("Actualizador");

// The database password: the environment, then the user's configuration, then the word
// the shipped databases are made with. Both programs read it here.
QString claveBaseConfigurada();

// The old engine's SQL type name of a type code (0-13) with its size ("TEXT(10)"); the
// size is written only for TEXT and BINARY; a code outside 0-13 gives "".
QString nombreTipoCampo(int tipo, int tamano);

// Attaches the reference database file, read-only, to `destino` for importarTablaUpdate
// (before any transaction begins).
void adjuntarReferencia(db::Database& destino, const QString& rutaReferencia);

// Where a converter of exchange databases works otherwise than the tool; the defaults are
// the tool's.
struct OpcionesEsquema {
    bool tablasSinMayusculas = false;  // table names compared without letter case
    bool tablaAusenteFalla = false;    // adding a column to a missing table is an error (3078), not nothing
    bool camposExactos = false;        // column names compared exactly, letter case included
    bool agregarSinComprobar = false;  // agregarCampoBD adds without looking: a column there is an error
};

// Whether USUARIOS holds a password in the earlier versions' scrambled form, which gives the
// password back.
bool hayClavesReversibles(db::Database& base);

class EsquemaBD {
public:
    // `informar` receives one line for every change made (the tool shows it as progress).
    explicit EsquemaBD(db::Database& destino, std::function<void(const QString&)> informar = {});
    EsquemaBD(db::Database& destino, OpcionesEsquema opciones, std::function<void(const QString&)> informar = {});

    // Whether the table exists, by the options' comparison of names.
    bool existeTablaBD(const QString& tabla);

    // Table names match exactly (letter case included), column names without case.
    bool existeCampoBD(const QString& tabla, const QString& campo);
    // "PrimaryKey" is the table's primary key; any other name an index of that table.
    bool existeIndiceBD(const QString& tabla, const QString& indice);
    bool existeConsultaBD(const QString& nombre);

    void crearTablaBD(const QString& tabla, const QString& campo, int tipo, int tamano, bool admiteNulos);
    void agregarCampoBD(const QString& tabla, const QString& campo, int tipo, int tamano, bool admiteNulos);
    void borrarCampoBD(const QString& tabla, const QStringList& campos);
    void crearClavePrimariaBD(const QString& tabla, const QStringList& campos);
    void crearIndiceBD(const QString& tabla, const QString& indice, const QStringList& campos);
    void borrarTablaBD(const QStringList& tablas);
    // When the table is missing: made with all its columns and its key at once (a COUNTER
    // column that is the whole key numbers the rows itself).
    void crearTablaCompletaBD(const QString& tabla, const QList<db::FieldDef>& campos, const QStringList& clave = {});
    // Every index of the table (name matched exactly) but its primary key.
    void borrarIndicesBD(const QString& tabla);
    // Field properties through a rebuild of the table; each only when it differs.
    void requeridoCampoBD(const QString& tabla, const QString& campo, bool requerido);
    void valorPredeterminadoCampoBD(const QString& tabla, const QString& campo, const QVariant& valor);
    void permitirLongitudCeroBD(const QString& tabla, const QString& campo, bool permitir);
    // A text column made at least `tamano` characters wide (never narrower).
    void ampliarCampoTextoBD(const QString& tabla, const QString& campo, int tamano);
    // The same default on several columns in one rebuild; a listed column missing is an
    // error (3265).
    void valoresPredeterminadosBD(const QString& tabla, const QStringList& campos, const QVariant& valor);

    // Every password of USUARIOS still in the earlier versions' scrambled form replaced by the
    // hash the program stores of it (each user logs in with the same password); the column is
    // widened first to hold a hash (also when no password is scrambled). Other values stay as
    // they are.
    void cifrarClavesUsuariosBD();

    // Plain statements, always run (rows that break a key are skipped); values go bound.
    void actualizarRegistrosBD(const QString& tabla, const QString& asignacion, const QString& filtroWhere,
                               const db::Params& params = {});
    void insertarRegistroBD(const QString& tabla, const QString& columnas, const QString& valores,
                            const db::Params& params = {});

    // Copies the table `tabla` of the attached reference database (adjuntarReferencia) as a
    // new table of the same name, declaring the source's column types; fails when it exists.
    void importarTablaUpdate(const QString& tabla);
    // Creates or replaces the stored query `nombre` with the reference database's one.
    void importarConsultaUpdate(db::Database& referencia, const QString& nombre);

    // Changes made by this object so far.
    int cambiosRealizados() const { return cambios_; }

private:
    bool columnasPresentes(const QString& tabla, const QStringList& campos);
    void cambiarCampo(const QString& tabla, const QString& campo, const std::function<bool(db::FieldDef&)>& cambio);
    void ejecutar(const QString& linea, const std::function<void()>& cambio);

    db::Database& destino_;
    std::function<void(const QString&)> informar_;
    int cambios_ = 0;
    OpcionesEsquema opciones_;
};

}  // namespace esquema
