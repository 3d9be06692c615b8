#include "Medicion.h"

#include "core/Contexto.h"
#include "data/Mdb.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <algorithm>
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
// than the wall clock.
double cpuMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1e3 + (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e3 +
           cpuOtrosProcesosMs;
}

Tiempos cronometrar(const std::function<void()>& paso, int repeticiones,
                    const std::function<void()>& antes = {})
{
    if (antes)
        antes();
    QElapsedTimer primera;
    primera.start();
    paso();
    const double msPrimera = primera.nsecsElapsed() / 1e6;
    QList<double> tiempos, cpu;
    for (int i = 0; i < repeticiones; ++i) {
        if (antes)
            antes();
        const double cpuAntes = cpuMs();
        QElapsedTimer reloj;
        reloj.start();
        paso();
        tiempos.append(reloj.nsecsElapsed() / 1e6);
        cpu.append(cpuMs() - cpuAntes);
    }
    std::sort(tiempos.begin(), tiempos.end());
    std::sort(cpu.begin(), cpu.end());
    return {msPrimera, tiempos[tiempos.size() / 2], tiempos.last(), cpu[cpu.size() / 2]};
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
    default:
        if (valor.isNull()) {
            sqlite3_bind_null(sentencia, indice);
        } else {
            const QByteArray texto = valor.toString().toUtf8();
            sqlite3_bind_text(sentencia, indice, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        }
    }
}

}  // namespace

Medida medir(const Operacion& operacion)
{
    const Tiempos t = cronometrar(operacion.ejecutar, operacion.repeticiones, operacion.antes);
    Medida medida{operacion.nombre, t.mediana, t.peor, std::nullopt, t.primera, t.cpu};
    if (operacion.piso) {
        const Tiempos piso = cronometrar(operacion.piso, operacion.repeticiones);
        medida.piso = piso.mediana;
        medida.pisoCpu = piso.cpu;
    }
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
    while (sqlite3_step(sentencia) == SQLITE_ROW) {
        for (int c = 0, n = sqlite3_column_count(sentencia); c < n; ++c) {
            if (sqlite3_column_type(sentencia, c) == SQLITE_TEXT)
                sqlite3_column_text(sentencia, c);
            else
                sqlite3_column_int64(sentencia, c);
        }
    }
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
    Suma& suma = traza->sumas_[QString::fromUtf8(
        sqlite3_sql(static_cast<sqlite3_stmt*>(sentencia)))];
    ++suma.veces;
    suma.ns += *static_cast<qint64*>(ns);
    return 0;
}

void TrazaSentencias::seguir()
{
    if (umbralMs_ < 0 || !contexto().baseDatos || !contexto().baseDatos->isOpen())
        return;
    activa_ = true;
    conexion_ = contexto().baseDatos->handle();
    sqlite3_trace_v2(static_cast<sqlite3*>(conexion_), SQLITE_TRACE_PROFILE, &TrazaSentencias::alPerfilar, this);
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
