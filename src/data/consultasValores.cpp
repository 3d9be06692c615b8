/*
 * Turns typed text into values ready to bind in SQL, with null for an absent optional value and a
 * db::DbError for a rejected one.
 */
#include "data/consultasValores.h"

#include "platform/db/DbError.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Value.h"

QVariant fechaObligatoria(const QString& texto, const QString& dato)
{
    const QVariant fecha = db::storedDate(texto);
    if (db::isNull(fecha))
        throw db::DbError(db::err::ValueRequired, "Debe ingresar " + dato + ".");
    return fecha;
}

QVariant fechaOpcional(const QString& texto)
{
    return db::storedDate(texto);
}

QVariant enteroONulo(const QString& texto, int minimo, int maximo)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return db::nullValue();
    bool ok = false;
    const double numero = t.toDouble(&ok);
    if (!ok)
        throw db::DbError(3421, QStringLiteral("Error en la conversión del tipo de datos."));
    const long long entero = db::cintOf(numero);
    // Both bounds are inclusive and tested after the conversion to integer: with 0 and 100, "100"
    // passes and "101" raises error 6.
    if (entero < minimo || entero > maximo)
        throw db::DbError(6, QStringLiteral("Desbordamiento"));
    return QVariant(entero);
}
