#include "data/Mdb.h"

#include "esquema_bd/EsquemaBD.h"

#include "data/Contexto.h"
#include "data/IndicesBase.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/Sql.h"
#include "platform/shell/OwnerOnly.h"
#include "platform/shell/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <exception>
#include <stdexcept>

namespace {

const QString kNombreBase = "Base de Datos1.mdb";

QString carpetaPrograma()
{
    const QString& fija = contexto().carpetaProgramaFija;
    QString carpeta = fija.isEmpty() ? QCoreApplication::applicationDirPath() : fija;
    if (!carpeta.endsWith('/'))
        carpeta += '/';
    return carpeta;
}

// "[MAESTRO ESTABLECIMIENTOS]" -> "MAESTRO ESTABLECIMIENTOS".
QString sinCorchetes(const QString& tabla)
{
    const QString nombre = tabla.trimmed();
    return nombre.startsWith('[') && nombre.endsWith(']') ? nombre.mid(1, nombre.size() - 2) : nombre;
}

// The stamp of the database file as this program last checked or closed it: opening it again
// unchanged skips the integrity check, the slowest part of the start.
QSettings ajustesBase()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Vantora", "Vantora50");
}

QString selloVerificado()
{
    return ajustesBase().value("base/verificada").toString();
}

void guardarSello(const QString& sello)
{
    QSettings ajustes = ajustesBase();
    ajustes.setValue("base/verificada", sello);
    ajustes.sync();
    // The file may hold the database password too: it and its folder are the user's own.
    shell::makeOwnerOnly(QFileInfo(ajustes.fileName()).absolutePath());
    shell::makeOwnerOnly(ajustes.fileName());
}

// What a sound file gets once checked: the indexes of newer versions, and the stamp that spares
// the next start the check.
void aceptarBaseVerificada(db::Database& base)
{
    asegurarIndices(base);
    asegurarAnchosTablasTrabajo(base);
    guardarSello(db::openFileStamp(base));
}

}  // namespace

db::Database& baseDatos()
{
    auto& base = contexto().baseDatos;
    if (!base || !base->isOpen())
        throw db::DbError(db::err::InvalidOperation, db::kDatabaseNotOpen);
    return *base;
}

db::Database& espacioTrabajo()
{
    return baseDatos();
}

QString conectarBase(bool verificarDespues)
{
    Contexto& c = contexto();
    c.baseAbierta = false;
    c.verificacionPendiente = false;
    c.aceptacionPendiente = false;
    c.carpetaAplicacion = carpetaPrograma();
    c.rutaBase = shell::resolveCaseInsensitive(c.carpetaAplicacion, kNombreBase);
    c.conexionBase = ";uid=admin;PWD=" + retornarClaveBase();
    try {
        QString sello = selloVerificado();
        // The file as it is now counts as checked for the opening; the check itself comes later.
        if (verificarDespues) {
            const QString actual = db::Database::fileStamp(c.rutaBase);
            c.verificacionPendiente = !actual.isEmpty() && actual != sello;
            sello = actual;
        }
        c.baseDatos = db::Database::open(c.rutaBase, c.conexionBase, true, sello);
        c.baseAbierta = true;
        if (verificarDespues)
            c.aceptacionPendiente = !c.verificacionPendiente;
        else
            aceptarBaseVerificada(*c.baseDatos);
    } catch (const db::DbError& e) {
        c.verificacionPendiente = false;
        c.baseDatos.reset();
        return db::openFailureText(e);
    }
    return {};
}

bool verificacionBasePendiente()
{
    return contexto().verificacionPendiente;
}

void iniciarVerificacionBase(QObject* receptor, const std::function<void()>& terminada)
{
    if (contexto().verificacionPendiente)
        baseDatos().startBackgroundCheck(receptor, terminada);
}

QString completarVerificacionBase()
{
    Contexto& c = contexto();
    if (c.aceptacionPendiente) {
        c.aceptacionPendiente = false;
        aceptarBaseVerificada(baseDatos());
    }
    if (!c.verificacionPendiente)
        return {};
    c.verificacionPendiente = false;
    try {
        baseDatos().requireSound();
        aceptarBaseVerificada(baseDatos());
        return {};
    } catch (const db::DbError& e) {
        // Closed without its stamp: the next start checks it again.
        c.baseDatos.reset();
        c.baseAbierta = false;
        return e.text();
    }
}

void cerrarBase()
{
    Contexto& c = contexto();
    if (c.baseDatos) {
        c.baseDatos->close();
        // A file whose check never ran is not marked as checked.
        if (!c.verificacionPendiente)
            guardarSello(db::Database::fileStamp(c.rutaBase));
    }
    c.baseDatos.reset();
    c.baseAbierta = false;
    c.verificacionPendiente = false;
    c.aceptacionPendiente = false;
}

bool estaBaseAbierta()
{
    return contexto().baseAbierta;
}

void iniciarTransaccion()
{
    espacioTrabajo().beginTransaction();
}

void confirmarTransaccion()
{
    espacioTrabajo().commitTransaction();
}

void deshacerTransaccion()
{
    espacioTrabajo().rollbackTransaction();
}

QString retornarNombreBase()
{
    return kNombreBase;
}

QString retornarClaveBase()
{
    return esquema::claveBaseConfigurada();
}

QString retornarRutaBase()
{
    return contexto().rutaBase;
}

QString retornarConexion()
{
    return contexto().conexionBase;
}

QString retornarCarpetaBase()
{
    return contexto().carpetaAplicacion;
}

QString validarTabla(const QString& tabla)
{
    const QString nombre = sinCorchetes(tabla);
    if (nombre.isEmpty() || baseDatos().fieldNames(nombre).isEmpty())
        throw db::DbError(db::err::TableNotFound,
                          QString(db::kInputNotFound).arg(nombre));
    return db::quoteIdentifier(nombre);
}

QString validarCampo(const QString& tabla, const QString& campo)
{
    validarTabla(tabla);
    const QString nombre = sinCorchetes(tabla);
    for (const QString& columna : baseDatos().fieldNames(nombre))
        if (columna.compare(campo.trimmed(), Qt::CaseInsensitive) == 0)
            return db::quoteIdentifier(columna);
    throw db::DbError(db::err::ItemNotFound, QString("Elemento no encontrado en esta colección: la tabla '%1' no tiene "
                                                     "el campo '%2'.")
                                                 .arg(nombre, campo));
}

void validarCondicion(const QString& texto)
{
    // Text values never appear in these texts (they are bound), so a quote can only come from
    // something spliced in; comments and a second statement have no place in them either.
    static const QRegularExpression prohibido(R"(['"`;]|--|/\*|\x00)");
    if (texto.contains(prohibido))
        throw db::DbError(db::err::SyntaxError,
                          "La condición no es válida: sus valores deben ir como parámetros, sin comillas, "
                          "comentarios ni punto y coma.");
}

void insertarRegistros(const QString& tabla, const QString& resto, const db::Params& params)
{
    validarCondicion(resto);
    ejecutarSentencia(baseDatos(), "INSERT INTO " + validarTabla(tabla) + " " + resto, params);
}

void borrarRegistros(const QString& tabla, const QString& resto, const db::Params& params)
{
    validarCondicion(resto);
    ejecutarSentencia(baseDatos(), "DELETE FROM " + validarTabla(tabla) + " " + resto, params);
}

void actualizarRegistros(const QString& tabla, const QString& asignaciones, const QString& resto,
                         const db::Params& params)
{
    validarCondicion(asignaciones);
    validarCondicion(resto);
    ejecutarSentencia(baseDatos(), "UPDATE " + validarTabla(tabla) + " " + asignaciones + " " + resto, params);
}

bool existenRegistros(const QString& tabla, const QString& condicion, const db::Params& params)
{
    static const QRegularExpression nombre(R"(^\s*(\[[^\]]+\]|\w+)\s*$)");
    QString origen = tabla;
    if (nombre.match(tabla).hasMatch())
        origen = validarTabla(tabla);
    else
        validarCondicion(tabla);
    validarCondicion(condicion);
    return baseDatos().scalar("SELECT EXISTS (SELECT * FROM " + origen + " " + condicion + ")", params).toInt() != 0;
}

int contarRegistros(const QString& origen, const db::Params& params)
{
    const QString texto = origen.trimmed();
    const bool esSql = texto.startsWith("SELECT", Qt::CaseInsensitive) || texto.startsWith("WITH", Qt::CaseInsensitive);
    QString fuente = texto;
    if (esSql) {
        if (fuente.endsWith(';'))
            fuente.chop(1);
        validarCondicion(fuente);
        fuente = "(" + fuente + ")";
    } else {
        fuente = validarTabla(fuente);
    }
    return baseDatos().scalar("SELECT count(*) FROM " + fuente, params).toInt();
}

int retornarMayorId(const QString& campo, const QString& tabla, const QString& condicion, const db::Params& params)
{
    QString sql = "SELECT MAX(" + validarCampo(tabla, campo) + ") AS MAYOR_ID FROM " + validarTabla(tabla);
    if (!condicion.isEmpty()) {
        validarCondicion(condicion);
        sql += " WHERE " + condicion;
    }
    const QVariant mayor = baseDatos().scalar(sql, params);
    return mayor.isNull() ? 0 : mayor.toInt();
}

bool existeTabla(const QString& nombre)
{
    return baseDatos().tableExists(nombre);
}

QVariant retornarVersionBase()
{
    try {
        return baseDatos().property("VantoraVersion");
    } catch (const db::DbError&) {
        return {};  // no property (or no database): Empty, as callers expect
    }
}

QVariant retornarNombreTipoDao(int tipo)
{
    static const char* const nombres[] = {
        nullptr,        "dbBoolean",  "dbByte",   "dbInteger",    "dbLong",      "dbCurrency",
        "dbSingle",     "dbDouble",   "dbDate",   "dbBinary",     "dbText",      "dbLongBinary",
        "dbMemo",       nullptr,      nullptr,    "dbGUID",       "dbBigInt",    "dbVarBinary",
        "dbChar",       "dbNumeric",  "dbDecimal", "dbFloat",     "dbTime",      "dbTimeStamp"};
    if (tipo < 0 || tipo >= int(std::size(nombres)) || !nombres[tipo])
        return {};
    return QString::fromLatin1(nombres[tipo]);
}

QVariant retornarTipoCampo(const QString& tabla, const QString& campo)
{
    try {
        return retornarNombreTipoDao(baseDatos().fieldType(tabla, campo));
    } catch (const db::DbError&) {
        return {};  // no table or field: Empty
    }
}

void compactarBase()
{
    cerrarBase();
    std::exception_ptr falla;
    try {
        auto base = db::Database::open(retornarRutaBase(), retornarConexion(), true);
        base->compact();
        base->close();
    } catch (const db::DbError&) {
        falla = std::current_exception();  // raised once the file is open again
    }
    const QString problema = conectarBase();
    if (falla)
        std::rethrow_exception(falla);
    if (!problema.isEmpty())
        throw std::runtime_error(problema.toStdString());
}

void ejecutarSentencia(db::Database& base, const QString& sql, const db::Params& params)
{
    base.execute(sql, params);
}
