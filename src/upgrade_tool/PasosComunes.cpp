/*
 * Builds the statements and call orders that the upgrade steps share for code rows, whole tables
 * and saved queries. The functions reach the databases through the Modificador they are given and
 * let exceptions pass to the caller. To keep a table's rows across a replacement, call
 * apartarTabla, then reemplazarTabla, then copiarFilasPorNombre.
 */
#include "upgrade_tool/PasosComunes.h"

#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"

void insertarCodigo(Modificador& m, const InsertCodigo& fila)
{
    QStringList columnas, marcas, clave;
    db::Params params;
    for (int i = 0; i < fila.columnas.size(); ++i) {
        columnas << db::quoteIdentifier(fila.columnas[i]);
        marcas << "?";
        params.positional << fila.valores.value(i);
    }
    // The key values are bound a second time for the markers of the WHERE, which follow those of
    // the SELECT: columns (A, B) with `columnasClave` 1 and values (5, 'x') bind 5, 'x', 5. With
    // `columnasClave` 0 there is no condition and the row is inserted whatever the table holds.
    for (int i = 0; i < fila.columnasClave; ++i) {
        clave << db::quoteIdentifier(fila.columnas[i]) + " = ?";
        params.positional << fila.valores.value(i);
    }
    QString valores = " SELECT " + marcas.join(", ");
    if (!clave.isEmpty())
        valores += " WHERE NOT EXISTS (SELECT 1 FROM " + db::quoteIdentifier(fila.tabla) + " WHERE " +
                   clave.join(" AND ") + ")";
    m.esquemaBD().insertarRegistroBD(fila.tabla, " (" + columnas.join(", ") + ")", valores, params);
}

void insertarCodigos(Modificador& m, const QList<InsertCodigo>& filas)
{
    for (const InsertCodigo& fila : filas)
        insertarCodigo(m, fila);
}

void reemplazarTabla(Modificador& m, const QString& tabla, const QStringList& clave)
{
    esquema::EsquemaBD e = m.esquemaBD();
    if (m.bases().existeTabla(tabla))
        e.borrarTablaBD({tabla});
    e.importarTablaUpdate(tabla);
    if (!clave.isEmpty())
        e.crearClavePrimariaBD(tabla, clave);
}

void importarSiFalta(Modificador& m, const QString& tabla, const QStringList& clave)
{
    if (!m.bases().existeTabla(tabla))
        reemplazarTabla(m, tabla, clave);
}

void reemplazarConsulta(Modificador& m, const QString& nombre)
{
    m.esquemaBD().importarConsultaUpdate(m.bases().baseActualizacion(), nombre);
}

bool apartarTabla(Modificador& m, const QString& tabla, const QString& apartada)
{
    if (!m.bases().existeTabla(tabla))
        return false;
    m.esquemaBD().borrarTablaBD({apartada});
    emit m.Avance("Apartando los datos de " + tabla + "...");
    db::Database& base = m.bases().baseDatos();
    // Views that name the table keep naming it: its replacement takes the name.
    base.execute("PRAGMA legacy_alter_table = ON");
    try {
        base.execute("ALTER TABLE " + db::quoteIdentifier(tabla) + " RENAME TO " + db::quoteIdentifier(apartada));
    } catch (...) {
        base.execute("PRAGMA legacy_alter_table = OFF");
        throw;
    }
    base.execute("PRAGMA legacy_alter_table = OFF");
    return true;
}

void copiarFilasPorNombre(Modificador& m, const QString& origen, const QString& destino)
{
    db::Database& base = m.bases().baseDatos();
    // Names match without regard to case: copying from A, B, C into b, C, D takes B and C, and D
    // gets its default.
    const QStringList destinoCampos = base.fieldNames(destino);
    QStringList comunes;
    for (const QString& campo : base.fieldNames(origen))
        if (destinoCampos.contains(campo, Qt::CaseInsensitive))
            comunes << db::quoteIdentifier(campo);
    if (comunes.isEmpty())
        return;
    emit m.Avance("Copiando los datos de " + destino + "...");
    // The destination needs its key before this runs; without one, no duplicate is a violation and
    // repeated rows would all be inserted.
    db::executeSkippingViolations(base, "INSERT INTO " + db::quoteIdentifier(destino) + " (" + comunes.join(", ") + ") SELECT " +
                                        comunes.join(", ") + " FROM " + db::quoteIdentifier(origen) + " ORDER BY rowid");
}
