/*
 * Turns a folder of SQL and CSV files into a filled SQLite database. Tables come first, then their
 * rows, then the stored queries that read them, and the shared fill commits these together with
 * the version stamp. The upgrade database gets the same fill and then, in later transactions, its
 * extra scripts and renamed copies of four tables. A failing table script or row is reported with
 * its file name. A separate check tells whether an existing database file must be kept.
 */
#include "data/CreacionBase.h"

#include "platform/db/Sql.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// A file that cannot be opened throws instead of passing for an empty one.
QString leerTexto(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(db::err::FileNotFound, QString("No se puede leer '%1'.").arg(ruta));
    return QString::fromUtf8(f.readAll());
}

// Full paths of the matching files sorted by name, which fixes the order in which scripts run and
// rows load; no match gives an empty list.
QStringList archivos(const QString& carpeta, const QString& patron)
{
    QDir dir(carpeta);
    QStringList nombres = dir.entryList({patron}, QDir::Files, QDir::Name);
    for (QString& n : nombres)
        n = dir.filePath(n);
    return nombres;
}


}  // namespace

QString versionActualEsquema()
{
    return "50SP08";
}

// Goes through the text one character at a time, inside or outside quotes; commas and line breaks
// are plain text while inside. The line a,,"" gives the text a, a Null and an empty text.
QList<QVariantList> leerCsv(const QString& ruta)
{
    const QString texto = leerTexto(ruta);
    QList<QVariantList> filas;
    QVariantList fila;
    QString campo;
    bool entreComillas = false, citado = false, hayCampo = false;
    auto cerrarCampo = [&] {
        // A quoted empty field and a bare one both leave campo empty, so citado tells them apart.
        // It is reset for each field, or the next bare one would be stored as empty text.
        fila << (citado || !campo.isEmpty() ? QVariant(campo) : QVariant::fromValue(nullptr));
        campo.clear();
        citado = false;
    };
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (entreComillas) {
            if (c == '"') {
                // A doubled quote is one quote of text: "a""b" gives a"b. The second one is
                // skipped, or it would be taken as the closing quote.
                if (i + 1 < texto.size() && texto[i + 1] == '"') {
                    campo += '"';
                    ++i;
                } else {
                    entreComillas = false;
                }
            } else {
                campo += c;
            }
            continue;
        }
        if (c == '"') {
            entreComillas = true;
            citado = true;
            hayCampo = true;
        } else if (c == ',') {
            cerrarCampo();
            hayCampo = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end, and so does a CR or LF alone.
            if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n')
                ++i;
            // A blank line adds no row, while a line that ends in a comma still gets its last
            // field, a Null.
            if (hayCampo || !campo.isEmpty() || !fila.isEmpty()) {
                cerrarCampo();
                filas << fila;
            }
            fila.clear();
            hayCampo = false;
        } else {
            campo += c;
            hayCampo = true;
        }
    }
    // A quote left open takes in the rest of the file as one field, so the load stops here instead
    // of returning too few rows.
    if (entreComillas)
        throw db::DbError(db::err::SyntaxError, QString("Comillas sin cerrar en '%1'.").arg(ruta));
    // Keeps the last row of a file that does not end in a line break.
    if (hayCampo || !campo.isEmpty() || !fila.isEmpty()) {
        cerrarCampo();
        filas << fila;
    }
    // A byte order mark left in the text would become part of the first column's name.
    if (!filas.isEmpty() && !filas[0].isEmpty()) {
        QString primero = filas[0][0].toString();
        if (primero.startsWith(QChar(0xFEFF)))
            filas[0][0] = primero.mid(1);
    }
    return filas;
}

void crearTablas(db::Database& base, const QString& carpetaDatos)
{
    for (const QString& ruta : archivos(carpetaDatos + "/esquema", "*.sql")) {
        try {
            base.execute(leerTexto(ruta));
        } catch (const db::DbError& e) {
            // The error number is kept for the caller; the file name tells which script failed.
            throw db::DbError(e.number(), QFileInfo(ruta).fileName() + ": " + e.description());
        }
    }
}

void cargarDatosReferencia(db::Database& base, const QString& carpetaDatos, const QStringList& soloTablas)
{
    for (const QString& ruta : archivos(carpetaDatos + "/referencia", "*.csv")) {
        // The file's name without .csv is the table's name, matched against the list without
        // regard to case.
        const QString tabla = QFileInfo(ruta).completeBaseName();
        if (!soloTablas.isEmpty() && !soloTablas.contains(tabla, Qt::CaseInsensitive))
            continue;
        const QList<QVariantList> filas = leerCsv(ruta);
        if (filas.isEmpty())
            continue;
        QStringList columnas, marcas;
        for (const QVariant& c : filas[0]) {
            // Names cannot be bound, so they go into the statement quoted; the values are bound,
            // one mark for each column.
            columnas << db::quoteIdentifier(c.toString().trimmed());
            marcas << "?";
        }
        const QString sql = "INSERT INTO " + db::quoteIdentifier(tabla) + " (" + columnas.join(", ") + ") VALUES (" +
                            marcas.join(", ") + ")";
        for (int i = 1; i < filas.size(); ++i) {
            // Rows must be as long as the header. The number reported counts the header as 1, so
            // filas[1] is reported as 2.
            if (filas[i].size() != columnas.size())
                throw db::DbError(db::err::SyntaxError, QString("%1, línea %2: se esperaban %3 campos y hay %4.")
                                                            .arg(QFileInfo(ruta).fileName())
                                                            .arg(i + 1)
                                                            .arg(columnas.size())
                                                            .arg(filas[i].size()));
            try {
                base.execute(sql, db::Params(filas[i]));
            } catch (const db::DbError& e) {
                throw db::DbError(e.number(), QString("%1, línea %2: %3").arg(QFileInfo(ruta).fileName()).arg(i + 1).arg(e.description()));
            }
        }
    }
}

void crearConsultas(db::Database& base, const QString& carpetaDatos)
{
    // A query may read another one: those that do not compile yet are retried after the
    // rest. What never compiles (it reads a work table made at print time) is kept as text.
    QStringList pendientes = archivos(carpetaDatos + "/consultas", "*.sql");
    // If A reads B and comes first, the first pass stores only B and the second stores A. A pass
    // that stores nothing ends the loop, so queries that never compile cannot keep it running.
    for (bool avance = true; avance && !pendientes.isEmpty();) {
        avance = false;
        QStringList siguen;
        for (const QString& ruta : pendientes) {
            const QString sql = leerTexto(ruta).trimmed();
            if (base.compiles(sql)) {
                base.createQueryDef(QFileInfo(ruta).completeBaseName(), sql);
                avance = true;
            } else {
                siguen << ruta;
            }
        }
        pendientes = siguen;
    }
    for (const QString& ruta : pendientes)
        base.createQueryDef(QFileInfo(ruta).completeBaseName(), leerTexto(ruta).trimmed());
}

namespace {
// An error in a step leaves before the commit, so a partly filled database is never committed.
// Compacting waits until the commit is done.
void llenarBase(db::Database& base, const QString& carpetaDatos)
{
    db::Transaction t(base);
    crearTablas(base, carpetaDatos);
    cargarDatosReferencia(base, carpetaDatos);
    crearConsultas(base, carpetaDatos);
    base.createProperty("VantoraVersion", versionActualEsquema());
    t.commit();
    base.compact();
}
}  // namespace

void crearBaseTrabajo(const QString& ruta, const QString& clave, const QString& carpetaDatos)
{
    llenarBase(*db::Database::create(ruta, clave), carpetaDatos);
}

void crearBaseActualizacion(const QString& ruta, const QString& carpetaDatos)
{
    auto base = db::Database::create(ruta, QString());
    llenarBase(*base, carpetaDatos);
    {
        // The block ends this transaction before the one for the copies starts on the same
        // database.
        db::Transaction t(*base);
        for (const QString& sql : archivos(carpetaDatos + "/actualizacion", "*.sql"))
            base->execute(leerTexto(sql));
        t.commit();
    }
    // The upgrade takes these under the names ACT_...: same columns and rows as the
    // working database's tables.
    const QList<QPair<QString, QString>> copias = {{"ACT_ME", "MAESTRO ESTABLECIMIENTOS"},
                                                   {"ACT_CARGOS", "CARGOS"},
                                                   {"ACT_DNI_LI_L", "DNI_LI_L"},
                                                   {"ACT_percentilesIMC_edad", "percentilesIMC_edad"}};
    db::Transaction t(*base);
    for (const auto& [copia, origen] : copias) {
        QString ddl = base->scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {origen}).toString();
        // Only the first match, the table's own name in its CREATE TABLE text, is replaced. The
        // schema has to write that name in the form quoteIdentifier gives, as that is the text
        // searched for.
        ddl.replace(ddl.indexOf(db::quoteIdentifier(origen)), db::quoteIdentifier(origen).size(),
                    db::quoteIdentifier(copia));
        base->execute(ddl);
        // The star matches columns by position, which works because the copy was created from the
        // same definition.
        base->execute("INSERT INTO " + db::quoteIdentifier(copia) + " SELECT * FROM " + db::quoteIdentifier(origen));
    }
    t.commit();
}

bool baseTieneDatos(const QString& ruta, const QString& clave)
{
    // Tested before opening, because a failure to open answers true below and a missing file has
    // nothing to keep.
    if (!QFileInfo::exists(ruta))
        return false;
    try {
        auto base = db::Database::open(ruta, ";uid=admin;PWD=" + clave, true);
        // One row in either table is enough; a table the database lacks is passed over.
        for (const QString& tabla : {QString("MAESTRO ESTABLECIMIENTOS"), QString("USUARIOS")})
            if (base->tableExists(tabla) && base->scalar("SELECT count(*) FROM " + db::quoteIdentifier(tabla)).toInt() > 0)
                return true;
        return false;
    } catch (const db::DbError&) {
        // Unreadable with this password, or not a database at all: keep it rather than
        // lose what may be someone's data.
        return true;
    }
}
