/*
 * Turns the same Jet 3 sample into a SQLite file in two ways: through db::convertMdb, and through
 * a plain loop that fetches with mdbtools and inserts with SQLite. The loop keeps neither names
 * nor types, so it does little more than move the rows.
 */
#include "ConversionMdb.h"

#include "platform/db/MdbConverter.h"

#include <QFile>
#include <mdbtools.h>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

QString muestraJet3()
{
    return QStringLiteral(VANTORA_MUESTRA_JET3);
}

void convertirMuestra(const QString& destino)
{
    db::convertMdb(muestraJet3(), destino, QStringLiteral("clave"));
}

void copiarFilasMuestra(const QString& destino)
{
    QFile::remove(destino);
    MdbHandle* mdb = mdb_open(QFile::encodeName(muestraJet3()).constData(), MDB_NOFLAGS);
    if (!mdb || !mdb_read_catalog(mdb, MDB_TABLE))
        throw std::runtime_error("no se pudo leer la muestra");
    sqlite3* base = nullptr;
    sqlite3_open(QFile::encodeName(destino).constData(), &base);
    sqlite3_exec(base, "BEGIN", nullptr, nullptr, nullptr);
    for (unsigned t = 0; t < mdb->num_catalog; ++t) {
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb->catalog, t));
        if (!mdb_is_user_table(entrada))
            continue;
        MdbTableDef* tabla = mdb_read_table(entrada);
        mdb_read_columns(tabla);
        // mdbtools keeps the addresses given at the bind and writes each fetched value and its
        // length there, so neither vector may be resized while rows are read.
        std::vector<std::vector<char>> valores(tabla->num_cols, std::vector<char>(MDB_BIND_SIZE));
        std::vector<int> largos(tabla->num_cols);
        QString columnas, marcas;
        for (unsigned c = 0; c < tabla->num_cols; ++c) {
            mdb_bind_column(tabla, int(c) + 1, valores[c].data(), &largos[c]);
            columnas += QString(c ? ", c%1" : "c%1").arg(c);
            marcas += c ? ", ?" : "?";
        }
        // Named by catalog position, so no source name needs quoting. Skipped entries leave gaps:
        // if 0 to 2 are not user tables, the first one is t3.
        const QString nombre = QString("t%1").arg(t);
        sqlite3_exec(base, QString("CREATE TABLE %1 (%2)").arg(nombre, columnas).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
        sqlite3_stmt* insercion = nullptr;
        sqlite3_prepare_v2(base, QString("INSERT INTO %1 VALUES (%2)").arg(nombre, marcas).toUtf8().constData(), -1,
                           &insercion, nullptr);
        mdb_rewind_table(tabla);
        while (mdb_fetch_row(tabla)) {
            // A statement already stepped refuses new values until it is reset.
            sqlite3_reset(insercion);
            // SQLITE_STATIC lets SQLite read the buffers in place, which holds because the step
            // comes before the next fetch overwrites them.
            for (unsigned c = 0; c < tabla->num_cols; ++c)
                sqlite3_bind_text(insercion, int(c) + 1, valores[c].data(), largos[c], SQLITE_STATIC);
            sqlite3_step(insercion);
        }
        sqlite3_finalize(insercion);
        mdb_free_tabledef(tabla);
    }
    sqlite3_exec(base, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(base);
    mdb_close(mdb);
}
