#include "exchange/importacion/ComprobacionArchivo.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kClave = QStringLiteral("CLAVE");
const QString kMaestro = QStringLiteral("MAESTRO ESTABLECIMIENTOS");

// The properties an exchange database carries.
const char* const kPropiedades[] = {"VantoraVersion", "TipoExportacion", "PeriodoExportacion"};

// The layer's own tables travel in no copy: the properties are copied through their API.
bool esTablaDelSistema(const QString& nombre)
{
    return nombre.startsWith(QStringLiteral("sys_"), Qt::CaseInsensitive);
}

QList<db::OutsideObject> tablasComunes(db::OutsideDatabase& archivo)
{
    QList<db::OutsideObject> tablas;
    for (const db::OutsideObject& o : archivo.objects())
        if (o.kind == db::ObjectKind::Table && !esTablaDelSistema(o.name))
            tablas << o;
    return tablas;
}

QString columnaClave(db::OutsideDatabase& archivo, const QString& tabla)
{
    for (const db::OutsideColumn& c : archivo.columns(tabla))
        if (c.name.compare(kClave, Qt::CaseInsensitive) == 0)
            return c.name;
    return {};
}

bool esTipoTexto(const QString& tipo)
{
    static const QRegularExpression texto(R"(^\s*(TEXT|CHAR|VARCHAR|MEMO|LONGTEXT)\b)",
                                          QRegularExpression::CaseInsensitiveOption);
    return texto.match(tipo).hasMatch();
}

// Values the merges cannot do without, by working table: a section's key, its level and its
// place (the inscriptions find their section by them), an inscription's key.
QStringList columnasObligatorias(const QString& tabla)
{
    static const QHash<QString, QStringList> obligatorias = {
        {"SECCIONES", {"ID_SECCION", "ANIO_LECTIVO", "CLAVE", "CT_NIVEL", "COD_LUGAR"}},
        {"INSCRIPCIONES", {"ID_INSCRIPCION", "ANIO_LECTIVO", "CLAVE", "ID_SECCION"}},
    };
    return obligatorias.value(tabla.toUpper());
}

// The columns of free text (observations and the like), whose texts may break their lines;
// every other text of the file holds one line, as the box it is typed into.
bool esTextoLibre(const QString& tabla, const QString& columna)
{
    static const QSet<QString> libres = {"ALUMNO_ESPECIAL.MEDICACION", "CALIFICACIONES.OBSERVACION",
                                         "ESTADO_INSCRIPCION.COMENT_ESTADO"};
    return libres.contains(tabla.toUpper() + '.' + columna.toUpper());
}

// The tables whose rows other rows of the file point at by their key (the working table's):
// a key the file repeats leaves those rows pointing at two, and the merge would place them
// twice or on the wrong one.
const char* const kTablasApuntadas[] = {"SECCIONES", "INSCRIPCIONES", "ALUMNO", "TUTOR", "PERSONAL"};

// Refuses a file that repeats the key of a table read whose rows others point at. Keys compare
// as the working table compares them: texts without regard to case; a row with an empty (Null)
// key column matches nothing, and one of another kind of value is refused by the value checks.
void comprobarClavesUnicas(db::OutsideDatabase& archivo, db::Database& trabajo, const QStringList& tablas)
{
    for (const char* apuntada : kTablasApuntadas) {
        const QString tabla = QString::fromLatin1(apuntada);
        if (!tablas.contains(tabla, Qt::CaseInsensitive) || !trabajo.tableExists(tabla))
            continue;
        QStringList columnas, llenas, agrupadas;
        for (const QString& c : trabajo.primaryKey(tabla)) {
            const QString columna = db::quoteIdentifier(c);
            // The key as one of its rows writes it, the same whatever row the engine reads first.
            columnas << "min(" + columna + " COLLATE BINARY)";
            llenas << "typeof(" + columna + ") IN ('integer', 'real', 'text')";
            agrupadas << columna + " COLLATE NOCASE";
        }
        if (columnas.isEmpty())
            continue;
        const QVariant repetida = archivo.scalar("SELECT json_array(" + columnas.join(", ") + ") FROM " +
                                                 db::quoteIdentifier(tabla) + " WHERE " + llenas.join(" AND ") +
                                                 " GROUP BY " + agrupadas.join(", ") + " HAVING count(*) > 1 LIMIT 1");
        if (db::isEmpty(repetida))
            continue;
        QStringList clave;
        for (const QJsonValue& v : QJsonDocument::fromJson(db::toText(repetida).toUtf8()).array())
            clave << v.toVariant().toString();
        throw db::OutsideFileError::repeatedKey(tabla, clave);
    }
}

// Each table read once, in the order first read.
QStringList tablasDe(const QList<db::TableRead>& lecturas)
{
    QStringList tablas;
    for (const db::TableRead& lectura : lecturas)
        if (!tablas.contains(lectura.table, Qt::CaseInsensitive))
            tablas << lectura.table;
    return tablas;
}

// Refuses another school's file (10001): a key of another school, or no master row.
void comprobarEscuela(db::OutsideDatabase& archivo, const QList<db::TableRead>& lecturas, const QString& clave)
{
    for (const QString& tabla : tablasDe(lecturas)) {
        const QString columna = columnaClave(archivo, tabla);
        if (columna.isEmpty())
            continue;
        const QString c = db::quoteIdentifier(columna);
        // A row without a key is no other school's: the merge leaves it out, or the value
        // check refuses it where the key is required.
        const QVariant otra = archivo.scalar(
            "SELECT 1 FROM " + db::quoteIdentifier(tabla) + " WHERE " + c + " <> ? COLLATE NOCASE LIMIT 1", {clave});
        if (!db::isEmpty(otra))
            throw errorImportacion(kErrorOtroEstablecimiento);
    }
    // The file names its school in its master row.
    if (tablasDe(lecturas).contains(kMaestro, Qt::CaseInsensitive) &&
        db::isEmpty(archivo.scalar("SELECT 1 FROM " + db::quoteIdentifier(kMaestro) + " LIMIT 1")))
        throw errorImportacion(kErrorOtroEstablecimiento);
}

db::DbError rechazo(const QString& texto)
{
    return db::DbError(db::err::UnrecognizedFormat, texto);
}

}  // namespace

QString tablaDeTrabajo(const QString& tabla)
{
    static const QHash<QString, QString> otras = {
        {"FICHA_SALUD_ALUM_FDA", "FICHA_SALUD_ALUM"},
        {"ALUMNO_TRANSITORIO", "ALUMNO"},
        {"TUTOR_ALUMNO_TRANSITORIO", "TUTOR_ALUMNO"},
        {"TUTOR_TRANSITORIO", "TUTOR"},
    };
    return otras.value(tabla.toUpper(), tabla);
}

QVariant leerPropiedad(db::OutsideDatabase& archivo, const QString& nombre)
{
    const QVariant tabla = archivo.scalar(
        QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'sys_propiedades'"));
    if (db::isEmpty(tabla))
        return {};
    return archivo.scalar(QStringLiteral("SELECT valor FROM sys_propiedades WHERE nombre = ?"), {nombre});
}

db::DbError errorImportacion(int numero)
{
    return {numero, numero == kErrorOtroEstablecimiento
                        ? QStringLiteral("La exportación seleccionada no corresponde a su Establecimiento.")
                        : QStringLiteral("El archivo a exportar no tiene el formato correcto.")};
}

bool esVersionConocida(const QString& version)
{
    static const QStringList conocidas = {"40", "41", "50", "50SP1", "50SP2", "50SP4", "50SP08"};
    return conocidas.contains(version);
}

void comprobarVersion(db::OutsideDatabase& archivo)
{
    const QVariant version = leerPropiedad(archivo, QStringLiteral("VantoraVersion"));
    if (db::isEmpty(version))
        throw rechazo(QStringLiteral("El archivo no indica con qué versión del programa fue generado."));
    if (!esVersionConocida(db::toText(version)))
        throw rechazo(QString("El archivo fue generado con la versión «%1» del programa, que no se puede importar.")
                          .arg(db::shownValue(db::toText(version))));
}

void comprobarColumnas(db::OutsideDatabase& archivo)
{
    // A type name, with its size or precision: what a copy may declare again.
    static const QRegularExpression tipoSimple(R"(^([A-Za-z][A-Za-z0-9_ ]*(\(\s*[+-]?\d+\s*(,\s*[+-]?\d+\s*)?\))?)?$)");
    for (const db::OutsideObject& tabla : tablasComunes(archivo)) {
        for (const db::OutsideColumn& c : archivo.columns(tabla.name))
            if (!tipoSimple.match(c.type.trimmed()).hasMatch())
                throw rechazo(QString("La columna «%1» de la tabla «%2» del archivo tiene un tipo que no se reconoce.")
                                  .arg(db::shownValue(c.name), db::shownValue(tabla.name)));
        const QVariant ocultas =
            archivo.scalar(QStringLiteral("SELECT count(*) FROM pragma_table_xinfo(?) WHERE hidden <> 0"), {tabla.name});
        if (ocultas.toLongLong() > 0)
            throw rechazo(QString("La tabla «%1» del archivo tiene columnas calculadas; no se aceptan.")
                              .arg(db::shownValue(tabla.name)));
    }
}

void comprobarFormaYEscuela(db::OutsideDatabase& archivo, db::Database& trabajo, const QList<db::TableRead>& lecturas,
                            const QString& clave)
{
    archivo.checkLayout(lecturas);
    // Another school's file is refused as such, whatever its values.
    if (!clave.isEmpty())
        comprobarEscuela(archivo, lecturas, clave);
    comprobarClavesUnicas(archivo, trabajo, tablasDe(lecturas));
}

QList<db::TableChecks> controlesDelArchivo(db::OutsideDatabase& archivo, db::Database& trabajo,
                                           const QList<db::TableRead>& lecturas)
{
    QList<db::TableChecks> controles;
    for (const QString& tablaLeida : tablasDe(lecturas)) {
        // Every column the file has is checked: the merges copy whole tables.
        QStringList columnas;
        for (const db::OutsideColumn& c : archivo.columns(tablaLeida))
            columnas << c.name;
        ControlesTabla deTabla = controlesDeTabla(trabajo, tablaLeida, columnas);
        // The file's texts hold what a person types, as the boxes they come from.
        for (db::ValueCheck& control : deTabla.valores)
            control.characters = esTextoLibre(tablaDeTrabajo(tablaLeida), control.column)
                                     ? db::ValueCheck::Characters::lines
                                     : db::ValueCheck::Characters::oneLine;
        controles.push_back({tablaLeida, deTabla.valores, deTabla.clave});
    }
    return controles;
}

void comprobarArchivo(db::OutsideDatabase& archivo, db::Database& trabajo, const QList<db::TableRead>& lecturas,
                      const QString& clave)
{
    comprobarFormaYEscuela(archivo, trabajo, lecturas, clave);
    for (const db::TableChecks& t : controlesDelArchivo(archivo, trabajo, lecturas))
        archivo.checkValues(t.table, t.checks, t.key);
}

ControlesTabla controlesDeTabla(db::Database& trabajo, const QString& tablaLeida, const QStringList& columnas)
{
    const QString tabla = tablaDeTrabajo(tablaLeida);
    const QList<db::ValueCheck> tipos = db::declaredTypes(trabajo, tabla);
    const QStringList claves = trabajo.tableExists(tabla) ? trabajo.primaryKey(tabla) : QStringList();
    const QStringList obligatorias = columnasObligatorias(tabla);
    ControlesTabla controles;
    for (const QString& columna : columnas) {
        db::ValueCheck control{columna, QString(), obligatorias.contains(columna, Qt::CaseInsensitive)};
        for (const db::ValueCheck& t : tipos)
            if (t.column.compare(columna, Qt::CaseInsensitive) == 0)
                control.type = t.type;
        controles.valores << control;
        if (claves.contains(columna, Qt::CaseInsensitive))
            controles.clave << columna;
    }
    return controles;
}

std::unique_ptr<db::Database> crearCopiaTrabajo(db::OutsideDatabase& archivo, db::Database& trabajo,
                                                const QString& ruta)
{
    auto copia = db::Database::create(ruta, QString());
    // A file of the program's text encoding is read attached; another one can be attached to
    // no connection of the program, and its tables travel as values.
    const QString origen = QStringLiteral("origen");
    const bool adjunto = archivo.scalar(QStringLiteral("PRAGMA encoding")).toString() == QStringLiteral("UTF-8");
    if (adjunto)
        copia->attachReadOnly(archivo.readPath(), origen);
    {
        db::Transaction transaccion(*copia);
        for (const db::OutsideObject& tabla : tablasComunes(archivo)) {
            QStringList definiciones, columnas, valores;
            const QList<db::OutsideColumn> lista = archivo.columns(tabla.name);
            // A text holds what the program's own column holds: a file of an older layout may
            // declare it smaller than what the program has written into it since.
            QHash<QString, QString> deTrabajo;
            for (const db::ValueCheck& t : db::declaredTypes(trabajo, tablaDeTrabajo(tabla.name)))
                if (esTipoTexto(t.type))
                    deTrabajo.insert(t.column.toUpper(), db::typeName(t.type));
            for (int i = 0; i < lista.size(); ++i) {
                const db::OutsideColumn& c = lista.at(i);
                const bool texto = esTipoTexto(c.type);
                QString definicion = db::quoteIdentifier(c.name) + ' ' +
                                     (texto ? deTrabajo.value(c.name.toUpper(), c.type) : c.type).trimmed();
                if (texto)
                    definicion += QStringLiteral(" COLLATE NOCASE");
                definiciones << definicion;
                columnas << db::quoteIdentifier(c.name);
                valores << QString("value ->> %1").arg(i);
            }
            const QString nombre = db::quoteIdentifier(tabla.name);
            const QString destino = "INSERT INTO " + nombre + " (" + columnas.join(", ") + ") SELECT ";
            copia->execute("CREATE TABLE " + nombre + " (" + definiciones.join(", ") + ")");
            if (adjunto) {
                copia->execute(destino + columnas.join(", ") + " FROM " + origen + '.' + nombre);
            } else {
                // The whole table as one bound JSON array of rows.
                const QVariant filas =
                    archivo.scalar("SELECT json_group_array(json_array(" + columnas.join(", ") + ")) FROM " + nombre);
                copia->execute(destino + valores.join(", ") + " FROM json_each(?)", {filas});
            }
        }
        for (const char* propiedad : kPropiedades) {
            const QVariant valor = leerPropiedad(archivo, QString::fromLatin1(propiedad));
            if (!db::isEmpty(valor))
                copia->createProperty(QString::fromLatin1(propiedad), valor);
        }
        transaccion.commit();
    }
    if (adjunto)
        copia->detach(origen);
    return copia;
}
