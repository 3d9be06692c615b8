#pragma once

#include "MemoriaLinea.h"

#include "data/ConsultaSql.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Database;
}
struct sqlite3;

// One line of the benchmark: what is timed and, when there is one, its bare SQL floor (the same
// rows read with one prepared statement through the SQLite C API).
//
// A line without a floor of its own gets the traced one: the statements one run sends to the
// engine, each with its values, are recorded and then run again straight through the C API,
// each text prepared once and its values bound at every run, inside a savepoint that is rolled
// back. A line that adds rows to the school is recorded inside
// a transaction rolled back the same way, so that both start from the same rows.
struct Operacion {
    Operacion(QString nombre, std::function<void()> ejecutar, std::function<void()> piso = {},
              std::function<void()> antes = {}, int repeticiones = 7)
        : nombre(std::move(nombre)), ejecutar(std::move(ejecutar)), piso(std::move(piso)), antes(std::move(antes)),
          repeticiones(repeticiones) {}

    // No traced floor: the line does not run SQL over the school on the connection.
    Operacion& sinPiso()
    {
        trazarPiso = false;
        return *this;
    }
    // The line adds rows to the school: its recording is rolled back.
    Operacion& escribe()
    {
        deshacerGrabacion = true;
        return *this;
    }
    // The line's work is the whole file's, not one school's (a check of every page, a copy):
    // in a file of several schools it grows with the file.
    Operacion& deTodoElArchivo()
    {
        todoElArchivo = true;
        return *this;
    }

    // Each of the line's actions is the person's own transaction: its traced floor commits where
    // the run committed instead of running in one savepoint rolled back (its `antes` brings the
    // school back before each run of the floor too).
    Operacion& confirmaCadaAccion()
    {
        confirmarAcciones = true;
        return *this;
    }

    // Untimed, before each run of its own floor.
    Operacion& conAntesDelPiso(std::function<void()> f)
    {
        antesPiso = std::move(f);
        return *this;
    }

    // What the line holds only for its runs, let go once it is measured.
    Operacion& alTerminar(std::function<void()> f)
    {
        terminar = std::move(f);
        return *this;
    }

    QString nombre;
    std::function<void()> ejecutar;
    std::function<void()> piso;   // empty: the traced floor, unless sinPiso()
    std::function<void()> antes;  // untimed, before each run
    std::function<void()> antesPiso;
    int repeticiones = 7;
    bool trazarPiso = true;
    bool deshacerGrabacion = false;
    bool todoElArchivo = false;
    bool confirmarAcciones = false;
    std::function<void()> terminar;
};

struct Medida {
    QString nombre;
    double mediana = 0;
    double peor = 0;
    std::optional<double> piso;  // median of the floor
    double primera = 0;          // the first run, cold: not in the median
    double cpu = 0;              // median CPU time (user + system) of the runs after the first
    std::optional<double> pisoCpu;
    int sentencias = 0;  // statements of the traced floor
    std::optional<MemoriaLinea> memoria;  // none for the lines timed in another process
    bool todoElArchivo = false;
    double carga = 0;  // the machine's load (one minute) when the line was measured
    double referencia = 0;  // the machine's reference work's CPU ms right after the line
    // The engine's virtual machine steps a run took on the program's connection: a count of the
    // work that the machine's load does not move (none for work on other connections only).
    std::optional<double> pasos;
    QString error;  // the first error message the line showed: then it has no figures
};

// The CPU time, in ms, of a fixed piece of work: the machine's speed now (lower is faster).
double referenciaMaquinaMs();

// CPU time of the program's own processes that an operation started and ended (the start-up
// lines), added to the benchmark's own.
extern double cpuOtrosProcesosMs;

// Runs the operation once cold, then several times, and keeps the first run apart from the
// median and the worst of the others (each run, and each of the floor's, after what the program
// gives back while it waits between two clicks); the floor the same way, each of its runs right after one
// of the operation's (after all of them when the operation adds rows). `memoria`, when given,
// follows the operation's runs alone.
Medida medir(const Operacion& operacion, MedidorMemoria* memoria = nullptr);

// Within a line's run: what came before is the setting up of what the person waits for (a
// window opened before the click that closes it), and the run is timed from here.
void empezarReloj();
// Within a line's run: its last `ms` were spent watching that nothing more happens, not waiting.
void descontarDelReloj(double ms);

// The bare floor of a query: prepares it once on the open database, binds its parameters and
// steps through every row, reading each column.
void leerConSqlite(const ConsultaSql& consulta);

// A statement as a run sent it: its text and the values bound to its parameters, by index.
struct SentenciaGrabada {
    QByteArray sql;
    QList<std::pair<int, QVariant>> valores;
};

// The statements a run sends to one connection while it lives: each with its bound values
// written in, and each as its text and values apart; the transaction's own statements are left
// out (but for the outermost BEGIN, COMMIT and ROLLBACK when `conTransacciones`). For a line whose
// work runs on a connection of its own, which gives its floor itself.
class Grabacion {
public:
    explicit Grabacion(sqlite3* base, bool conTransacciones = false);
    ~Grabacion();
    Grabacion(const Grabacion&) = delete;
    Grabacion& operator=(const Grabacion&) = delete;
    QList<QByteArray> sentencias;
    QList<SentenciaGrabada> grabadas;

private:
    static int alEmpezar(unsigned tipo, void* datos, void* sentencia, void* texto);
    sqlite3* base_;
    bool conTransacciones_;
};

// The text and values of a statement from its text and its text with the values written in
// (the engine's expanded text); no values when the two do not match.
SentenciaGrabada separarValores(sqlite3_stmt* sentencia, const QByteArray& sql, const QByteArray& expandida);

// The machine's load over the last minute.
double cargaMaquina();

// The first word of a statement, in capitals.
QByteArray primeraPalabra(const QByteArray& sql);

// Runs one statement to its end, reading every column of every row; false when it fails, and
// the first failure of a replay goes to the error output.
bool correr(sqlite3* base, const QByteArray& sql);

// Runs a script of statements; throws the engine's message when one fails.
void ejecutarSql(sqlite3* base, const char* sql);

// While the operation runs, the engine's virtual machine steps of its statements are added up
// (pasosPorCorrida). RENDIMIENTO_TRAZA=<ms>: the engine's time of each statement is summed too,
// by its text; the statements whose sum per run passes <ms> go to the error output, slowest
// first, for EXPLAIN QUERY PLAN.
class TrazaSentencias {
public:
    TrazaSentencias();
    ~TrazaSentencias();
    // Before each run: the connection may be a new one.
    void seguir();
    // After it: the floor's statements are not the operation's.
    void pausar() { activa_ = false; }
    // The sums divided by the number of runs.
    void informar(const QString& operacion, int corridas);
    // The steps of the runs since the last call, divided by their number; none when no statement ran.
    std::optional<double> pasosPorCorrida(int corridas);

private:
    struct Suma {
        int veces = 0;
        qint64 ns = 0;
    };
    static int alPerfilar(unsigned tipo, void* traza, void* sentencia, void* ns);
    double umbralMs_ = -1;
    bool activa_ = false;
    void* conexion_ = nullptr;
    QHash<QString, Suma> sumas_;
    qint64 pasos_ = 0;
};
