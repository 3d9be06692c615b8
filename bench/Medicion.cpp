#include "Medicion.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/db/Database.h"
#include "platform/shell/FreedMemory.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>
#include <cctype>
#include <cstdio>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>

double cpuOtrosProcesosMs = 0;

namespace {

struct Tiempos {
    double primera;  // the first, cold run
    double mediana;  // of the runs after it
    double peor;
    double cpu;      // median of the process's user + system time of the runs after the first
};

// The process's CPU time so far (user + system), in ms: on a shared machine it varies far less
// than the wall clock. The memory sampler's thread is the benchmark's, not the program's.
double cpuMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3 +
           cpuOtrosProcesosMs - cpuMuestreoMs();
}

// The start of the run being timed; a step may move it (empezarReloj).
QElapsedTimer relojLinea;
double cpuInicioLinea = 0;
double descontarMs = 0;

// The run's wall time so far, less what it set aside.
double msLinea()
{
    return relojLinea.nsecsElapsed() / 1e6 - std::exchange(descontarMs, 0);
}

// The runs of one thing timed, one at a time: the first, cold, apart from the others. A line's
// runs alternate with its floor's, so that a machine that slows down for a while slows both.
class Cronometraje {
public:
    Cronometraje(std::function<void()> paso, std::function<void()> antes)
        : paso_(std::move(paso)), antes_(std::move(antes))
    {
    }
    void correr()
    {
        if (antes_)
            antes_();
        // The pause before the person's click: the program gives back, as it does while it waits,
        // the page caches and the freed heap that what came before left (the run before, the
        // floor's replay, the preparation).
        shell::returnFreedMemoryAsWhenIdle();
        cpuInicioLinea = cpuMs();
        descontarMs = 0;
        relojLinea.start();
        paso_();
        const double ms = msLinea();
        const double cpu = cpuMs() - cpuInicioLinea;
        relojLinea.invalidate();
        if (!primeraHecha_) {
            primera_ = ms;
            primeraHecha_ = true;
            return;
        }
        tiempos_.append(ms);
        cpu_.append(cpu);
    }
    Tiempos tiempos() const
    {
        if (tiempos_.isEmpty())
            return {primera_, primera_, primera_, 0};
        QList<double> t = tiempos_, c = cpu_;
        std::sort(t.begin(), t.end());
        std::sort(c.begin(), c.end());
        return {primera_, t[t.size() / 2], t.last(), c[c.size() / 2]};
    }

private:
    std::function<void()> paso_, antes_;
    bool primeraHecha_ = false;
    double primera_ = 0;
    QList<double> tiempos_, cpu_;
};

// Steps through every row, reading each column; answers the last step's code.
int leerFilas(sqlite3_stmt* sentencia)
{
    int rc;
    while ((rc = sqlite3_step(sentencia)) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(sentencia); c < n; ++c) {
            if (sqlite3_column_type(sentencia, c) == SQLITE_TEXT)
                sqlite3_column_text(sentencia, c);
            else
                sqlite3_column_int64(sentencia, c);
        }
    }
    return rc;
}

void vincular(sqlite3_stmt* sentencia, int indice, const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(sentencia, indice, valor.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(sentencia, indice, valor.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = valor.toByteArray();
        sqlite3_bind_blob(sentencia, indice, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default:
        if (valor.isNull()) {
            sqlite3_bind_null(sentencia, indice);
        } else {
            const QByteArray texto = valor.toString().toUtf8();
            sqlite3_bind_text(sentencia, indice, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        }
    }
}

bool grabando = false;

// The connection a line's statements run on: the open database (a line that works on another
// one puts it in its place while it runs).
db::Database* conexionAbierta()
{
    return contexto().baseDatos && contexto().baseDatos->isOpen() ? contexto().baseDatos.get() : nullptr;
}

}  // namespace

void empezarReloj()
{
    if (!relojLinea.isValid())
        return;
    cpuInicioLinea = cpuMs();
    descontarMs = 0;
    relojLinea.start();
}

void descontarDelReloj(double ms)
{
    descontarMs += ms;
}

void ejecutarSql(sqlite3* base, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(base, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string texto = error ? error : "";
        sqlite3_free(error);
        throw std::runtime_error(texto);
    }
}

QByteArray primeraPalabra(const QByteArray& sql)
{
    QByteArray palabra = sql.trimmed().split(' ').value(0).toUpper();
    while (palabra.endsWith(';'))
        palabra.chop(1);
    return palabra;
}

Grabacion::Grabacion(sqlite3* base, bool conTransacciones) : base_(base), conTransacciones_(conTransacciones)
{
    sqlite3_trace_v2(base_, SQLITE_TRACE_STMT, &Grabacion::alEmpezar, this);
}

Grabacion::~Grabacion()
{
    sqlite3_trace_v2(base_, 0, nullptr, nullptr);
}

int Grabacion::alEmpezar(unsigned, void* datos, void* sentencia, void* texto)
{
    // A trigger's statements come as comments: they run again with their statement.
    if (qstrncmp(static_cast<const char*>(texto), "--", 2) == 0)
        return 0;
    auto* grabada = static_cast<sqlite3_stmt*>(sentencia);
    char* sql = sqlite3_expanded_sql(grabada);
    if (!sql)
        return 0;
    const QByteArray completa(sql);
    sqlite3_free(sql);
    static const QList<QByteArray> kTransaccion{"BEGIN", "COMMIT", "END", "SAVEPOINT", "RELEASE", "ROLLBACK"};
    auto* grabacion = static_cast<Grabacion*>(datos);
    const QByteArray palabra = primeraPalabra(completa);
    if (kTransaccion.contains(palabra)) {
        // The savepoints nested in a transaction are the program's bookkeeping, not its work.
        const bool externa = palabra == "BEGIN" || palabra == "COMMIT" || palabra == "END" ||
                             (palabra == "ROLLBACK" && !completa.toUpper().contains(" TO "));
        if (grabacion->conTransacciones_ && externa) {
            grabacion->sentencias.append(completa);
            grabacion->grabadas.append({completa, {}});
        }
        return 0;
    }
    grabacion->sentencias.append(completa);
    grabacion->grabadas.append(separarValores(grabada, sqlite3_sql(grabada), completa));
    return 0;
}

namespace {

// A literal of the expanded text from `at`: NULL, a number, 'text' or x'blob'. False when there is none.
bool leerLiteral(const QByteArray& texto, qsizetype& at, QVariant& valor)
{
    const qsizetype n = texto.size();
    if (texto.mid(at, 4) == "NULL") {
        valor = QVariant();
        at += 4;
        return true;
    }
    if (at + 1 < n && (texto[at] == 'x' || texto[at] == 'X') && texto[at + 1] == '\'') {
        const qsizetype fin = texto.indexOf('\'', at + 2);
        if (fin < 0)
            return false;
        valor = QByteArray::fromHex(texto.mid(at + 2, fin - at - 2));
        at = fin + 1;
        return true;
    }
    if (at < n && texto[at] == '\'') {
        QByteArray cadena;
        for (qsizetype i = at + 1; i < n; ++i) {
            if (texto[i] != '\'') {
                cadena += texto[i];
            } else if (i + 1 < n && texto[i + 1] == '\'') {
                cadena += '\'';
                ++i;
            } else {
                valor = QString::fromUtf8(cadena);
                at = i + 1;
                return true;
            }
        }
        return false;
    }
    qsizetype fin = at;
    bool real = false;
    if (fin < n && (texto[fin] == '-' || texto[fin] == '+'))
        ++fin;
    while (fin < n && (std::isdigit(uchar(texto[fin])) || texto[fin] == '.' || texto[fin] == 'e' || texto[fin] == 'E' ||
                       ((texto[fin] == '-' || texto[fin] == '+') && (texto[fin - 1] == 'e' || texto[fin - 1] == 'E')))) {
        real = real || !std::isdigit(uchar(texto[fin]));
        ++fin;
    }
    if (fin == at)
        return false;
    bool ok = false;
    const QByteArray numero = texto.mid(at, fin - at);
    valor = real ? QVariant(numero.toDouble(&ok)) : QVariant(numero.toLongLong(&ok));
    at = fin;
    return ok;
}

bool esDeNombre(char c)
{
    return std::isalnum(uchar(c)) || c == '_' || uchar(c) >= 0x80;
}

}  // namespace

SentenciaGrabada separarValores(sqlite3_stmt* sentencia, const QByteArray& sql, const QByteArray& expandida)
{
    SentenciaGrabada grabada{sql, {}};
    qsizetype i = 0, j = 0;
    int ultimo = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const char c = sql[i];
        // Quoted texts and comments are the same in both.
        qsizetype fin = -1;
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char cierre = c == '[' ? ']' : c;
            fin = sql.indexOf(cierre, i + 1);
            while (fin >= 0 && cierre != ']' && fin + 1 < n && sql[fin + 1] == cierre)
                fin = sql.indexOf(cierre, fin + 2);
            fin = fin < 0 ? n : fin + 1;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            fin = sql.indexOf('\n', i);
            fin = fin < 0 ? n : fin;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            fin = sql.indexOf("*/", i + 2);
            fin = fin < 0 ? n : fin + 2;
        }
        if (fin >= 0) {
            if (expandida.mid(j, fin - i) != sql.mid(i, fin - i))
                return {expandida, {}};
            j += fin - i;
            i = fin;
            continue;
        }
        const bool nombrado = (c == ':' || c == '@' || c == '$') && i + 1 < n && esDeNombre(sql[i + 1]) &&
                              (i == 0 || !esDeNombre(sql[i - 1]));
        if (c == '?' || nombrado) {
            fin = i + 1;
            while (fin < n && esDeNombre(sql[fin]))
                ++fin;
            int indice = fin == i + 1 ? ultimo + 1
                                      : sqlite3_bind_parameter_index(sentencia, sql.mid(i, fin - i).constData());
            if (indice <= 0)
                return {expandida, {}};
            ultimo = std::max(ultimo, indice);
            QVariant valor;
            if (!leerLiteral(expandida, j, valor))
                return {expandida, {}};
            grabada.valores.append({indice, valor});
            i = fin;
            continue;
        }
        if (j >= expandida.size() || expandida[j] != c)
            return {expandida, {}};
        ++i;
        ++j;
    }
    if (j != expandida.size())
        return {expandida, {}};
    return grabada;
}

double referenciaMaquinaMs()
{
    // The same sort of the same 400,000 numbers, three times: its median CPU time is the
    // machine's speed at the moment, for lines timed at different moments of a shared machine.
    QList<double> veces;
    for (int vez = 0; vez < 3; ++vez) {
        std::vector<quint32> numeros(400000);
        quint32 x = 12345;
        for (quint32& n : numeros) {
            x = x * 1664525u + 1013904223u;
            n = x;
        }
        const double antes = cpuMs();
        std::sort(numeros.begin(), numeros.end());
        veces.append(cpuMs() - antes);
        [[maybe_unused]] static volatile quint32 mitad;
        mitad = numeros[numeros.size() / 2];
    }
    std::sort(veces.begin(), veces.end());
    return veces[1];
}

double cargaMaquina()
{
    QFile archivo("/proc/loadavg");
    if (!archivo.open(QIODevice::ReadOnly))
        return 0;
    return archivo.readLine().split(' ').value(0).toDouble();
}

bool correr(sqlite3* base, const QByteArray& sql)
{
    static QByteArray ultimoError;
    const auto fallar = [&] {
        const QByteArray error = QByteArray(sqlite3_errmsg(base)) + " en: " + sql.left(200);
        if (error != ultimoError)
            std::fprintf(stderr, "piso: %s\n", error.constData());
        ultimoError = error;
        return false;
    };
    sqlite3_stmt* sentencia = nullptr;
    if (sqlite3_prepare_v2(base, sql.constData(), int(sql.size()), &sentencia, nullptr) != SQLITE_OK)
        return fallar();
    if (leerFilas(sentencia) != SQLITE_DONE) {
        fallar();
        sqlite3_finalize(sentencia);
        return false;
    }
    sqlite3_finalize(sentencia);
    return true;
}

namespace {

// The recorded statements run once more, each text prepared once (the first run) and its values
// bound at every run, stepped through every row, inside a savepoint rolled back at the end (or,
// `confirmar`, committed where the run committed); a database attached or detached on the way is
// so before and after it, and the connection's settings (PRAGMA) are left as they are.
class Repeticion {
public:
    Repeticion(QList<SentenciaGrabada> sentencias, bool confirmar)
        : sentencias_(std::move(sentencias)), confirmar_(confirmar) {}
    ~Repeticion() { soltar(); }
    Repeticion(const Repeticion&) = delete;
    Repeticion& operator=(const Repeticion&) = delete;

    // Answers how many failed.
    int correr(sqlite3* base)
    {
        if (base != base_) {
            soltar();
            base_ = base;
        }
        int fallidas = 0;
        // The file a run attached may be gone: an empty temporary database of the engine's own
        // stands for it.
        for (const SentenciaGrabada& s : sentencias_) {
            const QByteArray& sql = s.sql;  // ATTACH and DETACH are kept as their text
            const int como = sql.toUpper().lastIndexOf(" AS ");
            if (primeraPalabra(sql) == "ATTACH" && (como < 0 || !::correr(base, "ATTACH DATABASE ''" + sql.mid(como))))
                ++fallidas;
        }
        if (!confirmar_)
            ejecutarSql(base, "SAVEPOINT piso_trazado");
        for (const SentenciaGrabada& s : sentencias_) {
            const QByteArray palabra = primeraPalabra(s.sql);
            if (palabra == "ATTACH" || palabra == "DETACH" || palabra == "PRAGMA")
                continue;
            if (!paso(s))
                ++fallidas;
        }
        if (!confirmar_) {
            ejecutarSql(base, "ROLLBACK TO piso_trazado");
            ejecutarSql(base, "RELEASE piso_trazado");
        } else if (!sqlite3_get_autocommit(base)) {
            // A transaction the replay left open: it is no floor.
            ejecutarSql(base, "ROLLBACK");
            ++fallidas;
        }
        for (const SentenciaGrabada& s : sentencias_)
            if (primeraPalabra(s.sql) == "DETACH" && !::correr(base, s.sql))
                ++fallidas;
        return fallidas;
    }

private:
    bool paso(const SentenciaGrabada& s)
    {
        sqlite3_stmt*& sentencia = preparadas_[s.sql];
        if (!sentencia && sqlite3_prepare_v2(base_, s.sql.constData(), int(s.sql.size()), &sentencia, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "piso: %s en: %s\n", sqlite3_errmsg(base_), s.sql.left(200).constData());
            sqlite3_finalize(sentencia);
            sentencia = nullptr;
            return false;
        }
        for (const auto& [indice, valor] : s.valores)
            vincular(sentencia, indice, valor);
        const int rc = leerFilas(sentencia);
        sqlite3_reset(sentencia);
        sqlite3_clear_bindings(sentencia);
        if (rc != SQLITE_DONE)
            std::fprintf(stderr, "piso: %s en: %s\n", sqlite3_errmsg(base_), s.sql.left(200).constData());
        return rc == SQLITE_DONE;
    }

    void soltar()
    {
        for (sqlite3_stmt* sentencia : std::as_const(preparadas_))
            sqlite3_finalize(sentencia);
        preparadas_.clear();
    }

    QList<SentenciaGrabada> sentencias_;
    bool confirmar_;
    sqlite3* base_ = nullptr;
    QHash<QByteArray, sqlite3_stmt*> preparadas_;
};

// One run recorded; inside a transaction rolled back when the line adds rows.
QList<SentenciaGrabada> grabar(const Operacion& operacion)
{
    if (operacion.antes)
        operacion.antes();
    db::Database* base = conexionAbierta();
    if (!base)
        return {};
    Grabacion grabacion(base->handle(), operacion.confirmarAcciones);
    grabando = true;
    try {
        // Never committed: the run's own transactions nest in it.
        std::optional<db::Transaction> deshacer;
        if (operacion.deshacerGrabacion)
            deshacer.emplace(*base);
        operacion.ejecutar();
    } catch (...) {
        grabando = false;
        throw;
    }
    grabando = false;
    // ATTACH and DETACH run as their text: the name of the file is part of what they do.
    for (int i = 0; i < grabacion.grabadas.size(); ++i) {
        const QByteArray palabra = primeraPalabra(grabacion.sentencias[i]);
        if (palabra == "ATTACH" || palabra == "DETACH")
            grabacion.grabadas[i] = {grabacion.sentencias[i], {}};
    }
    return grabacion.grabadas;
}

}  // namespace

Medida medir(const Operacion& operacion, MedidorMemoria* memoria)
{
    const auto ejecutar = [&operacion, memoria] {
        if (memoria)
            memoria->empezar();
        operacion.ejecutar();
        if (memoria)
            memoria->parar();
    };
    Cronometraje linea(ejecutar, operacion.antes);
    linea.correr();
    // A line that adds rows runs all its times before its floor is recorded: the rows its later
    // runs added would take the ids that the recorded statements, rolled back, write again.
    const bool alternar = !operacion.deshacerGrabacion;
    if (!alternar)
        for (int i = 0; i < operacion.repeticiones; ++i)
            linea.correr();
    Medida medida;
    medida.nombre = operacion.nombre;
    medida.todoElArchivo = operacion.todoElArchivo;
    std::function<void()> piso = operacion.piso;
    std::function<void()> antesDelPiso = operacion.antesPiso;
    if (!piso && operacion.trazarPiso) {
        QList<SentenciaGrabada> sentencias;
        try {
            sentencias = grabar(operacion);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: no se pudo grabar en una transacción (%s): sin piso\n",
                         qPrintable(operacion.nombre), e.what());
        }
        medida.sentencias = int(sentencias.size());
        if (!sentencias.isEmpty()) {
            // The first replay tells whether every statement runs again as recorded.
            if (operacion.antes)
                operacion.antes();
            auto repeticion = std::make_shared<Repeticion>(sentencias, operacion.confirmarAcciones);
            const int fallidas = repeticion->correr(conexionAbierta()->handle());
            if (fallidas > 0)
                std::fprintf(stderr, "%s: %d de %lld sentencias no se repiten: sin piso\n",
                             qPrintable(operacion.nombre), fallidas, static_cast<long long>(sentencias.size()));
            else
                piso = [repeticion] { repeticion->correr(conexionAbierta()->handle()); };
            antesDelPiso = operacion.antes;
        }
    }
    // The line's runs after its first, each followed by one of its floor's.
    std::optional<Cronometraje> suelo;
    if (piso) {
        suelo.emplace(piso, antesDelPiso);
        suelo->correr();
    }
    for (int i = 0; i < operacion.repeticiones; ++i) {
        if (alternar)
            linea.correr();
        if (suelo)
            suelo->correr();
    }
    const Tiempos t = linea.tiempos();
    medida.mediana = t.mediana;
    medida.peor = t.peor;
    medida.primera = t.primera;
    medida.cpu = t.cpu;
    if (suelo) {
        const Tiempos p = suelo->tiempos();
        medida.piso = p.mediana;
        medida.pisoCpu = p.cpu;
    }
    medida.carga = cargaMaquina();
    medida.referencia = referenciaMaquinaMs();
    return medida;
}

void leerConSqlite(const ConsultaSql& consulta)
{
    sqlite3* base = baseDatos().handle();
    sqlite3_stmt* sentencia = nullptr;
    const QByteArray sql = consulta.sql.toUtf8();
    if (sqlite3_prepare_v2(base, sql.constData(), int(sql.size()), &sentencia, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(base));
    for (int i = 0; i < consulta.params.positional.size(); ++i)
        vincular(sentencia, i + 1, consulta.params.positional[i]);
    leerFilas(sentencia);
    sqlite3_finalize(sentencia);
}

TrazaSentencias::TrazaSentencias()
{
    bool numero = false;
    const double umbral = qEnvironmentVariable("RENDIMIENTO_TRAZA").toDouble(&numero);
    if (numero)
        umbralMs_ = umbral;
}

TrazaSentencias::~TrazaSentencias()
{
    if (conexion_ && contexto().baseDatos && contexto().baseDatos->handle() == conexion_)
        sqlite3_trace_v2(static_cast<sqlite3*>(conexion_), 0, nullptr, nullptr);
}

int TrazaSentencias::alPerfilar(unsigned, void* datos, void* sentencia, void* ns)
{
    auto* traza = static_cast<TrazaSentencias*>(datos);
    if (!traza->activa_)
        return 0;
    // Read and set back to zero: a statement kept prepared counts each of its runs once.
    traza->pasos_ += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(sentencia), SQLITE_STMTSTATUS_VM_STEP, 1);
    if (traza->umbralMs_ < 0)
        return 0;
    Suma& suma = traza->sumas_[QString::fromUtf8(
        sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia)))];
    ++suma.veces;
    suma.ns += *static_cast<qint64*>(ns);
    return 0;
}

void TrazaSentencias::seguir()
{
    if (grabando || !contexto().baseDatos || !contexto().baseDatos->isOpen())
        return;
    activa_ = true;
    conexion_ = contexto().baseDatos->handle();
    sqlite3_trace_v2(static_cast<sqlite3*>(conexion_), SQLITE_TRACE_PROFILE, &TrazaSentencias::alPerfilar, this);
}

std::optional<double> TrazaSentencias::pasosPorCorrida(int corridas)
{
    const qint64 pasos = std::exchange(pasos_, 0);
    return pasos > 0 ? std::optional<double>(double(pasos) / corridas) : std::nullopt;
}

void TrazaSentencias::informar(const QString& operacion, int corridas)
{
    if (umbralMs_ < 0)
        return;
    QList<std::pair<qint64, QString>> lentas;
    for (auto i = sumas_.cbegin(); i != sumas_.cend(); ++i)
        if (i.value().ns / 1e6 / corridas >= umbralMs_)
            lentas.append({i.value().ns / corridas,
                           QString("%1 veces: %2").arg(i.value().veces / corridas).arg(i.key().simplified())});
    std::sort(lentas.begin(), lentas.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [ns, texto] : lentas)
        std::fprintf(stderr, "traza %s: %.1f ms en %s\n", qPrintable(operacion), ns / 1e6, qPrintable(texto));
    sumas_.clear();
}
