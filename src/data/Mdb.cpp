#include "data/Mdb.h"

#include "core/Contexto.h"
#include "platform/shell/Paths.h"
#include "core/ModuleMensajes.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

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

void mostrarErrorBase(const QString& texto)
{
    mostrarMensaje(texto, ui::MessageIcon::Information, "Base de datos");
}

}  // namespace

db::Database& baseDatos()
{
    auto& base = contexto().baseDatos;
    if (!base || !base->isOpen())
        throw db::DbError(db::err::InvalidOperation, "La base de datos no está abierta.");
    return *base;
}

db::Database& espacioTrabajo()
{
    return baseDatos();
}

void conectarBase()
{
    Contexto& c = contexto();
    c.baseAbierta = false;
    c.carpetaAplicacion = carpetaPrograma();
    c.rutaBase = shell::resolveCaseInsensitive(c.carpetaAplicacion, kNombreBase);
    c.conexionBase = ";uid=admin;PWD=" + retornarClaveBase();
    try {
        c.baseDatos = db::Database::open(c.rutaBase, c.conexionBase, true);
        c.baseAbierta = true;
    } catch (const db::DbError& e) {
        c.baseDatos.reset();
        if (e.number() == db::err::FileInUse)
            mostrarErrorBase("La base de datos se encuentra abierta por otra aplicación.");
        else if (e.number() == db::err::FileNotFound)
            mostrarErrorBase("La base de datos no se encuentra en esta carpeta.");
        else
            mostrarErrorBase(e.text());
    }
}

void cerrarBase()
{
    Contexto& c = contexto();
    if (c.baseDatos)
        c.baseDatos->close();
    c.baseDatos.reset();
    c.baseAbierta = false;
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
    // The database password is a setting: the environment first, then the user's
    // configuration file, then the word the shipped databases are made with.
    const QByteArray entorno = qgetenv("VANTORA_CLAVE_BASE");
    if (!entorno.isEmpty())
        return QString::fromUtf8(entorno);
    QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, "Vantora", "Vantora50");
    return ajustes.value("base/clave", "escolaris").toString();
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

void insertarRegistros(const QString& tabla, const QString& resto, const db::Params& params)
{
    ejecutarSentencia(baseDatos(), "INSERT INTO " + tabla + " " + resto, params);
}

void borrarRegistros(const QString& tabla, const QString& resto, const db::Params& params)
{
    ejecutarSentencia(baseDatos(), "DELETE FROM " + tabla + " " + resto, params);
}

void actualizarRegistros(const QString& tabla, const QString& asignaciones, const QString& resto,
                         const db::Params& params)
{
    ejecutarSentencia(baseDatos(), "UPDATE " + tabla + " " + asignaciones + " " + resto, params);
}

bool existenRegistros(const QString& tabla, const QString& condicion, const db::Params& params)
{
    return baseDatos().scalar("SELECT EXISTS (SELECT * FROM " + tabla + " " + condicion + ")", params).toInt() != 0;
}

int contarRegistros(const QString& origen, const db::Params& params)
{
    const QString texto = origen.trimmed();
    const bool esSql = texto.startsWith("SELECT", Qt::CaseInsensitive) || texto.startsWith("WITH", Qt::CaseInsensitive);
    QString fuente = texto;
    if (esSql) {
        if (fuente.endsWith(';'))
            fuente.chop(1);
        fuente = "(" + fuente + ")";
    } else if (!fuente.startsWith('[') && !fuente.startsWith('"')) {
        fuente = "[" + fuente + "]";
    }
    return baseDatos().scalar("SELECT count(*) FROM " + fuente, params).toInt();
}

int retornarMayorId(const QString& campo, const QString& tabla, const QString& condicion, const db::Params& params)
{
    QString sql = "SELECT MAX(" + campo + ") AS MAYOR_ID FROM " + tabla;
    if (!condicion.isEmpty())
        sql += " WHERE " + condicion;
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
    try {
        auto base = db::Database::open(retornarRutaBase(), retornarConexion(), true);
        base->compact();
        base->close();
    } catch (const db::DbError& e) {
        mostrarMensaje(e.text());
    }
    conectarBase();
}

void ejecutarSentencia(db::Database& base, const QString& sql, const db::Params& params)
{
    base.executeLenient(sql, params);
}
