/*
 * Applies schema and data changes to one target database, most of them after a look shows that
 * they are still due. What remains to do goes through ejecutar, which reports a line, runs the
 * change and counts it. Changes to a column's properties are first tried on a copy of the table's
 * definitions, and the table is rebuilt if that copy came out different. Tables are imported from
 * a reference database attached beforehand under a fixed name, while stored queries are read
 * through a separate handle to it.
 */
#include "esquema_bd/EsquemaBD.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Recordset.h"
#include "platform/db/SkippingWrites.h"
#include "platform/db/Sql.h"
#include "platform/db/TableRebuild.h"

#include <QSettings>
#include <QStringList>

namespace esquema {

namespace {
// The name the reference database is attached under; importarTablaUpdate puts it before the source
// table, so both have to use this constant.
const QString kReferencia = "referencia";
// Room for an Argon2id string (about 97 characters).
constexpr int kAnchoClaveUsuario = 128;

bool tieneColumnaClave(db::Database& base)
{
    // The table is looked for first, so the columns of a missing table are not asked for.
    return base.tableExists("USUARIOS") && base.fieldNames("USUARIOS").contains("PSW", Qt::CaseInsensitive);
}

// The row numbers and passwords of the users whose password is still scrambled.
QList<QPair<QVariant, QString>> clavesReversibles(db::Database& base)
{
    // Each pair keeps the rowid, which is how cifrarClavesUsuariosBD finds the row again without
    // knowing the table's key.
    QList<QPair<QVariant, QString>> claves;
    if (!tieneColumnaClave(base))
        return claves;
    for (db::Recordset r = base.openRecordset("SELECT rowid, PSW FROM USUARIOS WHERE PSW IS NOT NULL ORDER BY rowid");
         !r.eof(); r.moveNext()) {
        const QString guardada = db::toText(r.value(1));
        // A password already hashed is left out, which lets the conversion run again without
        // hashing a hash.
        if (db::isPasswordHash(guardada))
            continue;
        // An empty result means there is nothing to convert: the row is left out and keeps its
        // value.
        if (const QString clave = db::unscramblePassword(guardada); !clave.isEmpty())
            claves.append({r.value(0), clave});
    }
    return claves;
}
}  // namespace

bool hayClavesReversibles(db::Database& base)
{
    // Built on the same list cifrarClavesUsuariosBD works through, so true means that method has
    // at least one row to rewrite.
    return !clavesReversibles(base).isEmpty();
}

QString claveBaseConfigurada()
{
    const QByteArray entorno = qgetenv("VANTORA_CLAVE_BASE");
    // A variable set to empty text counts as unset, and the user's settings are asked next.
    if (!entorno.isEmpty())
        return QString::fromUtf8(entorno);
    QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, "Vantora", "Vantora50");
    // The fallback applies when the entry is absent; an entry stored empty comes back as an empty
    // password.
    return ajustes.value("base/clave", "escolaris").toString();
}

QString nombreTipoCampo(int tipo, int tamano)
{
    // The position in this list is the type code, from 0 for BINARY to 13 for TEXT, so a name
    // inserted in the middle would shift the codes after it.
    static const QStringList nombres = {"BINARY", "BIT",    "BYTE", "COUNTER",  "CURRENCY",   "DATETIME", "GUID",
                                        "SINGLE", "DOUBLE", "SHORT", "LONG",    "LONGTEXT",   "LONGBINARY", "TEXT"};
    if (tipo < 0 || tipo >= nombres.size())
        return {};
    QString nombre = nombres[tipo];
    // Code 13 with size 10 ends as "TEXT(10) COLLATE NOCASE"; code 11 ends as "LONGTEXT COLLATE
    // NOCASE", its size ignored.
    if (tipo == 13 || tipo == 0)
        nombre += QString("(%1)").arg(static_cast<qint16>(tamano));
    // Text compares without case, as everywhere in the database.
    if (tipo == 13 || tipo == 11)
        nombre += " COLLATE NOCASE";
    return nombre;
}

void adjuntarReferencia(db::Database& destino, const QString& rutaReferencia)
{
    destino.attachReadOnly(rutaReferencia, kReferencia);
}

// The database is held by reference and has to outlive this object; the options keep their
// defaults.
EsquemaBD::EsquemaBD(db::Database& destino, std::function<void(const QString&)> informar)
    : destino_(destino), informar_(std::move(informar))
{
}

EsquemaBD::EsquemaBD(db::Database& destino, OpcionesEsquema opciones, std::function<void(const QString&)> informar)
    : destino_(destino), informar_(std::move(informar)), opciones_(opciones)
{
}

bool EsquemaBD::existeTablaBD(const QString& tabla)
{
    // With this option the comparison is made here over the list of names; otherwise tableExists
    // decides.
    if (opciones_.tablasSinMayusculas)
        return destino_.tableNames().contains(tabla, Qt::CaseInsensitive);
    return destino_.tableExists(tabla);
}

void EsquemaBD::ejecutar(const QString& linea, const std::function<void()>& cambio)
{
    // The line goes out before the change, so the progress shows the step under way. A change that
    // throws has been announced but is not counted.
    if (informar_)
        informar_(linea);
    cambio();
    ++cambios_;
}

bool EsquemaBD::existeCampoBD(const QString& tabla, const QString& campo)
{
    if (!existeTablaBD(tabla))
        return false;
    if (opciones_.camposExactos)
        return destino_.fieldNames(tabla).contains(campo, Qt::CaseSensitive);
    return destino_.fieldNames(tabla).contains(campo, Qt::CaseInsensitive);
}

bool EsquemaBD::existeIndiceBD(const QString& tabla, const QString& indice)
{
    if (!existeTablaBD(tabla))
        return false;
    // The key is judged by its columns and not by an index name; a table without a key gives an
    // empty list.
    if (indice == "PrimaryKey")
        return !destino_.primaryKey(tabla).isEmpty();
    // The index has to belong to this very table, and both names are matched letter for letter.
    return !db::isEmpty(destino_.scalar("SELECT 1 FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                        "COLLATE BINARY AND name = ? COLLATE BINARY",
                                        {tabla, indice}));
}

bool EsquemaBD::existeConsultaBD(const QString& nombre)
{
    return destino_.queryDefExists(nombre);
}

void EsquemaBD::crearTablaBD(const QString& tabla, const QString& campo, int tipo, int tamano, bool admiteNulos)
{
    // A table already there is left as it is, even if its first column differs from the one asked
    // for.
    if (existeTablaBD(tabla))
        return;
    ejecutar("Creando la tabla " + tabla + "...", [&] {
        // The table starts with this single column, and agregarCampoBD can add others. NULL or NOT
        // NULL is written at once because a new table has no rows to contradict it.
        destino_.execute("CREATE TABLE " + db::quoteIdentifier(tabla) + " (" + db::quoteIdentifier(campo) + ' ' +
                         nombreTipoCampo(tipo, tamano) + (admiteNulos ? " NULL" : " NOT NULL") + ")");
    });
}

void EsquemaBD::agregarCampoBD(const QString& tabla, const QString& campo, int tipo, int tamano, bool admiteNulos)
{
    // This has to come before the next check, which would return quietly for a missing table.
    if (opciones_.tablaAusenteFalla && !existeTablaBD(tabla))
        throw db::DbError(db::err::TableNotFound, QString("No se encuentra la tabla '%1'.").arg(tabla));
    // With agregarSinComprobar neither look is made, so a column already there reaches ALTER TABLE
    // and raises the engine's error.
    if (!opciones_.agregarSinComprobar && (!existeTablaBD(tabla) || existeCampoBD(tabla, campo)))
        return;
    ejecutar("Agregando el campo " + campo + " a " + tabla + "...", [&] {
        // The column goes in without NOT NULL, since SQLite refuses to add a required column that
        // has no default. requeridoCampoBD sets the property afterwards through a rebuild, with
        // its own progress line.
        destino_.execute("ALTER TABLE " + db::quoteIdentifier(tabla) + " ADD COLUMN " + db::quoteIdentifier(campo) +
                         ' ' + nombreTipoCampo(tipo, tamano));
    });
    // The engine adds a required column only to a table without rows: existing rows have
    // no value for it.
    if (!admiteNulos && db::isEmpty(destino_.scalar("SELECT 1 FROM " + db::quoteIdentifier(tabla) + " LIMIT 1")))
        requeridoCampoBD(tabla, campo, true);
}

void EsquemaBD::borrarCampoBD(const QString& tabla, const QStringList& campos)
{
    if (!existeTablaBD(tabla))
        return;
    for (const QString& campo : campos) {
        // A column already gone is passed over, and the rest of the list is still dropped.
        if (!existeCampoBD(tabla, campo))
            continue;
        ejecutar("Borrando el campo " + campo + " de " + tabla + "...",
                 [&] { destino_.dropField(tabla, campo); });
    }
}

bool EsquemaBD::columnasPresentes(const QString& tabla, const QStringList& campos)
{
    // An empty list counts as not present; otherwise a key or an index over no columns would be
    // attempted.
    if (campos.isEmpty())
        return false;
    for (const QString& campo : campos)
        if (!existeCampoBD(tabla, campo))
            return false;
    return true;
}

void EsquemaBD::crearClavePrimariaBD(const QString& tabla, const QStringList& campos)
{
    // Any primary key counts as done, whatever its columns, and a missing column makes the step do
    // nothing instead of fail.
    if (existeIndiceBD(tabla, "PrimaryKey") || !columnasPresentes(tabla, campos))
        return;
    // SQLite cannot add a primary key to an existing table, so the table is rebuilt: the empty
    // function leaves the fields untouched and campos becomes the key.
    ejecutar("Creando la clave principal de " + tabla + "...",
             [&] { destino_.rebuildTable(tabla, [](QList<db::FieldDef>&) {}, campos); });
}

void EsquemaBD::crearIndiceBD(const QString& tabla, const QString& indice, const QStringList& campos)
{
    // An index of that name on the table counts as done, whatever columns it covers.
    if (existeIndiceBD(tabla, indice) || !columnasPresentes(tabla, campos))
        return;
    ejecutar("Creando el índice " + indice + " de " + tabla + "...",
             [&] { destino_.createIndex(tabla, indice, campos); });
}

void EsquemaBD::borrarTablaBD(const QStringList& tablas)
{
    for (const QString& tabla : tablas) {
        if (!existeTablaBD(tabla))
            continue;
        ejecutar("Borrando la tabla " + tabla + "...", [&] { destino_.dropTable(tabla); });
    }
}

void EsquemaBD::crearTablaCompletaBD(const QString& tabla, const QList<db::FieldDef>& campos,
                                     const QStringList& clave)
{
    // The name is compared by tableExists directly, whatever the options say about letter case.
    if (destino_.tableExists(tabla))
        return;
    ejecutar("Creando la tabla " + tabla + "...", [&] { destino_.createTable(tabla, campos, clave); });
}

void EsquemaBD::borrarIndicesBD(const QString& tabla)
{
    // Indexes the engine made for a key or a unique constraint have no SQL and go with it.
    db::Recordset r = destino_.openRecordset("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                             "COLLATE BINARY AND sql IS NOT NULL ORDER BY name",
                                             {tabla});
    // The names are gathered before the first drop, so the catalogue is not being read while its
    // indexes are removed.
    QStringList indices;
    for (; !r.eof(); r.moveNext())
        indices << r.value(0).toString();
    for (const QString& indice : indices)
        ejecutar("Borrando el índice " + indice + " de " + tabla + "...", [&] { destino_.dropIndex(indice); });
}

// The function `cambio` edits one field definition and answers whether it altered anything. It
// runs first on a loaded copy, to learn whether a rebuild is due, and again on the definitions
// rebuildTable hands over. It therefore has to give the same result both times and touch nothing
// but the field.
void EsquemaBD::cambiarCampo(const QString& tabla, const QString& campo,
                             const std::function<bool(db::FieldDef&)>& cambio)
{
    if (!existeCampoBD(tabla, campo))
        return;
    auto aplicar = [&](QList<db::FieldDef>& campos) {
        bool debido = false;
        // The call stands before the ||, so it runs even when an earlier match has already set
        // debido.
        for (db::FieldDef& f : campos)
            if (f.name.compare(campo, Qt::CaseInsensitive) == 0)
                debido = cambio(f) || debido;
        return debido;
    };
    // A property already as asked rebuilds nothing.
    QList<db::FieldDef> prueba = db::fieldDefs(destino_, tabla);
    if (!aplicar(prueba))
        return;
    ejecutar("Cambiando el campo " + campo + " de " + tabla + "...",
             [&] { destino_.rebuildTable(tabla, [&](QList<db::FieldDef>& campos) { aplicar(campos); }); });
}

void EsquemaBD::requeridoCampoBD(const QString& tabla, const QString& campo, bool requerido)
{
    cambiarCampo(tabla, campo, [requerido](db::FieldDef& f) {
        // The difference is taken before the assignment, which would otherwise hide it.
        const bool cambia = f.required != requerido;
        f.required = requerido;
        return cambia;
    });
}

void EsquemaBD::valorPredeterminadoCampoBD(const QString& tabla, const QString& campo, const QVariant& valor)
{
    // Null or empty text means no default at all; any other value becomes the literal kept in the
    // table's definition.
    const QVariant texto = db::isNullOrEmpty(valor) ? QVariant() : QVariant(db::defaultLiteral(valor));
    cambiarCampo(tabla, campo, [&](db::FieldDef& f) {
        // Compared as text, so no default asked for where there is none counts as equal and
        // rebuilds nothing.
        if (f.defaultValue.toString() == texto.toString())
            return false;
        f.defaultValue = texto;
        return true;
    });
}

void EsquemaBD::valoresPredeterminadosBD(const QString& tabla, const QStringList& campos, const QVariant& valor)
{
    // The whole list is checked before anything changes, so a missing column leaves the table as
    // it was.
    for (const QString& campo : campos)
        if (!existeCampoBD(tabla, campo))
            throw db::DbError(db::err::ItemNotFound,
                              QString("La tabla '%1' no tiene el campo '%2'.").arg(tabla, campo));
    // Unlike in valorPredeterminadoCampoBD, a null or empty value is not taken here as "no
    // default"; defaultLiteral receives it as it comes.
    const QString texto = db::defaultLiteral(valor);
    auto aplicar = [&](QList<db::FieldDef>& definiciones) {
        bool debido = false;
        // One column that differs is enough for a rebuild, and that rebuild sets all the listed
        // columns together. With three columns of which one already has the default, two are
        // edited and the table is rebuilt once.
        for (db::FieldDef& f : definiciones)
            if (campos.contains(f.name, Qt::CaseInsensitive) && f.defaultValue.toString() != texto) {
                f.defaultValue = texto;
                debido = true;
            }
        return debido;
    };
    QList<db::FieldDef> prueba = db::fieldDefs(destino_, tabla);
    if (!aplicar(prueba))
        return;
    ejecutar("Cambiando los valores predeterminados de " + tabla + "...",
             [&] { destino_.rebuildTable(tabla, [&](QList<db::FieldDef>& definiciones) { aplicar(definiciones); }); });
}

void EsquemaBD::permitirLongitudCeroBD(const QString& tabla, const QString& campo, bool permitir)
{
    // As with the required flag, the answer is whether the old value differed, so asking for what
    // is already set costs no rebuild.
    cambiarCampo(tabla, campo, [permitir](db::FieldDef& f) {
        const bool cambia = f.allowZeroLength != permitir;
        f.allowZeroLength = permitir;
        return cambia;
    });
}

void EsquemaBD::ampliarCampoTextoBD(const QString& tabla, const QString& campo, int tamano)
{
    cambiarCampo(tabla, campo, [tamano](db::FieldDef& f) {
        const auto actual = db::textSize(f.type);
        // A type without a size, or one already wide enough, is left alone. For a tamano of 128,
        // TEXT(20) becomes TEXT(128) and TEXT(200) stays.
        if (!actual || *actual >= tamano)
            return false;
        f.type = QString("TEXT(%1)").arg(tamano);
        return true;
    });
}

void EsquemaBD::cifrarClavesUsuariosBD()
{
    if (!tieneColumnaClave(destino_))
        return;
    ampliarCampoTextoBD("USUARIOS", "PSW", kAnchoClaveUsuario);
    // Read after the widening, because that may rebuild the table, and the rowids have to be those
    // of the table as it now stands.
    const auto claves = clavesReversibles(destino_);
    if (claves.isEmpty())
        return;
    // The whole conversion reports one line and counts as one change, however many users it
    // covers.
    ejecutar("Cifrando las contraseñas de USUARIOS...", [&] {
        for (const auto& [fila, clave] : claves)
            destino_.execute("UPDATE USUARIOS SET PSW = ? WHERE rowid = ?", {db::hashPassword(clave), fila});
    });
}

void EsquemaBD::actualizarRegistrosBD(const QString& tabla, const QString& asignacion, const QString& filtroWhere,
                                      const db::Params& params)
{
    // No look is made first, so each completed call counts as a change even when no row matches.
    // The assignment brings its own SET and the filter its own WHERE; both enter the statement as
    // they are, so their values belong in params, those of the assignment first.
    ejecutar("Actualizando " + tabla + "...", [&] {
        db::executeSkippingViolations(destino_, "UPDATE " + db::quoteIdentifier(tabla) + " " + asignacion + " " + filtroWhere,
                                                params);
    });
}

void EsquemaBD::insertarRegistroBD(const QString& tabla, const QString& columnas, const QString& valores,
                                   const db::Params& params)
{
    ejecutar("Agregando registros a " + tabla + "...", [&] {
        // No space is put between the parts: columnas may be "(A, B)" and valores " VALUES (?,
        // ?)", the second bringing whatever separation it needs.
        db::executeSkippingViolations(destino_, "INSERT INTO " + db::quoteIdentifier(tabla) + columnas + valores, params);
    });
}

void EsquemaBD::importarTablaUpdate(const QString& tabla)
{
    // The check for an existing table sits inside the change, so the progress already names the
    // table when the error is raised.
    ejecutar("Importando la tabla " + tabla + "...", [&] {
        if (destino_.tableExists(tabla))
            throw db::DbError(db::err::AlreadyExists, QString("La tabla '%1' ya existe.").arg(tabla));
        destino_.makeTable(tabla, "SELECT * FROM " + db::quoteIdentifier(kReferencia) + '.' +
                                      db::quoteIdentifier(tabla));
    });
}

void EsquemaBD::importarConsultaUpdate(db::Database& referencia, const QString& nombre)
{
    ejecutar("Importando la consulta " + nombre + "...", [&] {
        // Read first: a query the reference lacks fails before anything is deleted.
        QString nombreReferencia = nombre;
        // Names are matched without case but the reference's spelling is kept: asked for "ventas"
        // where it holds "Ventas", the query is read and created as "Ventas".
        for (const QString& n : referencia.queryDefNames())
            if (n.compare(nombre, Qt::CaseInsensitive) == 0)
                nombreReferencia = n;
        const QString sql = referencia.queryDefSql(nombreReferencia);
        // The old query goes first, so that the new one can take its name.
        if (destino_.queryDefExists(nombre))
            destino_.deleteQueryDef(nombre);
        destino_.createQueryDef(nombreReferencia, sql);
    });
}

}  // namespace esquema
