#include "Medicion.h"

#include "data/Mdb.h"
#include "platform/db/Database.h"

#include <QElapsedTimer>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace {

struct Tiempos {
    double mediana;
    double peor;
};

Tiempos cronometrar(const std::function<void()>& paso, int repeticiones,
                    const std::function<void()>& antes = {})
{
    if (antes)
        antes();
    paso();
    QList<double> tiempos;
    for (int i = 0; i < repeticiones; ++i) {
        if (antes)
            antes();
        QElapsedTimer reloj;
        reloj.start();
        paso();
        tiempos.append(reloj.nsecsElapsed() / 1e6);
    }
    std::sort(tiempos.begin(), tiempos.end());
    return {tiempos[tiempos.size() / 2], tiempos.last()};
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
    Medida medida{operacion.nombre, t.mediana, t.peor, std::nullopt};
    if (operacion.piso)
        medida.piso = cronometrar(operacion.piso, operacion.repeticiones).mediana;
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
