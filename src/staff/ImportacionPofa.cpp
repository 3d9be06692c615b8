#include "staff/EstablecimientoPofa.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

const QString kAlias = QStringLiteral("central_pofa");

// The file named `nombre` in the folder, found without regard to case; "" when there is none.
QString buscarArchivo(const QString& carpeta, const QString& nombre)
{
    const QDir dir(carpeta);
    for (const QString& entrada : dir.entryList(QDir::Files | QDir::Hidden))
        if (entrada.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(entrada);
    return {};
}

bool tieneEncabezadoSqlite(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) && archivo.read(16) == QByteArray("SQLite format 3\0", 16);
}

QStringList columnas(db::Database& base, const QString& esquema, const QString& tabla)
{
    QStringList nombres;
    db::Recordset r = base.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                                         {tabla, esquema});
    for (; !r.eof(); r.moveNext())
        nombres << r.value(0).toString().toUpper();
    return nombres;
}

[[noreturn]] void rechazar(const QString& motivo)
{
    throw db::DbError(db::err::UnrecognizedFormat, motivo);
}

// The central file is outside input: a database of ours, with the right password, sound, and
// with both staff tables as plain tables whose columns match ours position by position.
void comprobarBaseCentral(db::Database& base)
{
    db::Recordset seguridad = base.openRecordset(
        "SELECT verificador FROM " + kAlias + ".sys_seguridad WHERE id = 1 AND EXISTS (SELECT 1 FROM " + kAlias +
        ".sqlite_master WHERE type = 'table' AND name = 'sys_seguridad')");
    if (seguridad.eof())
        rechazar(QStringLiteral("El archivo no es una base de datos de este programa."));
    if (!db::verifyPassword(db::Database::passwordOf(retornarConexion()), db::toText(seguridad.value(0))))
        throw db::DbError(db::err::InvalidPassword, QStringLiteral("No es una contraseña válida."));
    const QVariant estado = base.scalar("PRAGMA " + kAlias + ".quick_check");
    if (estado.toString() != QLatin1String("ok"))
        throw db::DbError(db::err::Damaged, QStringLiteral("La base de datos de personal está dañada."));
    const struct {
        const char* central;
        const char* propia;
    } tablas[] = {{"PersonalGral", "PersonalPofa"}, {"CargosGral", "CargosPofa"}};
    for (const auto& t : tablas) {
        const QString central = QString::fromLatin1(t.central);
        const bool esTabla = base.scalar("SELECT 1 FROM " + kAlias + ".sqlite_master WHERE type = 'table' AND name = ? "
                                         "COLLATE NOCASE",
                                         {central})
                                 .isValid();
        if (!esTabla || columnas(base, kAlias, central) != columnas(base, QStringLiteral("main"), QString::fromLatin1(t.propia)))
            rechazar(QStringLiteral("La base de datos de personal no tiene la tabla %1 con las columnas esperadas.")
                         .arg(central));
    }
}

// Copies the rows of the query into the table position by position, a row whose id is
// already there staying as it is; every `cada` rows the share done goes out.
void copiarFilas(EstablecimientoPofa& pofa, db::Database& base, const QString& consulta, const QString& clave,
                 const QString& tabla, const QString& id, int cada, int total, int& n)
{
    db::Recordset origen = base.openRecordset(consulta, {clave});
    const int campos = origen.fieldCount();
    const QString marcas = QStringLiteral("?, ").repeated(campos).chopped(2);
    const QString alta = "INSERT INTO " + tabla + " VALUES (" + marcas + ")";
    const QString existe = "SELECT 1 FROM " + tabla + " WHERE " + id + " = ?";
    for (; !origen.eof(); origen.moveNext()) {
        if (!base.scalar(existe, {origen.value(0)}).isValid()) {
            QVariantList valores;
            for (int i = 0; i < campos; ++i)
                valores << origen.value(i);
            base.execute(alta, valores);
        }
        ++n;
        if (n % cada == 0)
            emit pofa.PorcentajeRealizado(double(n) / total);
    }
}

}  // namespace

bool EstablecimientoPofa::AbrirBase(const QString& unidad)
{
    db::Database& base = baseDatos();
    try {
        const QString ruta = buscarArchivo(unidad, nombreBaseCentral());
        if (ruta.isEmpty())
            throw db::DbError(db::err::FileNotFound, QString());
        if (!tieneEncabezadoSqlite(ruta))
            rechazar(QStringLiteral("El archivo no es una base de datos de este programa."));
        cerrarBaseCentral();
        // Read-only and immutable: nothing is written to the file, not even a lock.
        const QString uri = QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=ro&immutable=1");
        base.execute("ATTACH DATABASE ? AS " + kAlias, {uri});
        baseCentralAbierta_ = true;
        comprobarBaseCentral(base);
        return true;
    } catch (const db::DbError& e) {
        cerrarBaseCentral();
        QString texto;
        if (e.number() == db::err::FileInUse)
            texto = QStringLiteral("La base de datos se encuentra abierta por otra aplicación.");
        else if (e.number() == db::err::FileNotFound)
            texto = QStringLiteral("La base de datos no se encuentra en la unidad seleccionada.");
        else
            texto = e.text();
        mostrarMensaje(texto, ui::MessageIcon::Information, QStringLiteral("Base de datos"));
        return false;
    }
}

void EstablecimientoPofa::cerrarBaseCentral()
{
    if (!baseCentralAbierta_)
        return;
    baseCentralAbierta_ = false;
    baseDatos().execute("DETACH DATABASE " + kAlias);
}

int EstablecimientoPofa::retornarCantidadDeRegistros(const QString& clave) const
{
    db::Database& base = baseDatos();
    const int cargos = base.scalar("SELECT count(*) FROM " + kAlias + ".CargosGral WHERE cb_clave = ?", {clave}).toInt();
    const int docentes = base.scalar("SELECT count(*) FROM " + kAlias + ".PersonalGral WHERE id_docente IN (SELECT "
                                     "id_docente FROM " + kAlias + ".CargosGral WHERE cb_clave = ?)",
                                     {clave})
                             .toInt();
    return cargos + docentes;
}

bool EstablecimientoPofa::CrearPofa(const QString& clave, int total)
{
    db::Database& base = baseDatos();
    try {
        db::Transaction transaccion(base);
        int n = 0;
        copiarFilas(*this, base,
                    "SELECT DISTINCT P.* FROM " + kAlias + ".PersonalGral P INNER JOIN " + kAlias +
                        ".CargosGral C ON P.documento = C.documento WHERE C.cb_clave = ? ORDER BY P.Id_Docente",
                    clave, QStringLiteral("PersonalPofa"), QStringLiteral("Id_Docente"), 5, total, n);
        copiarFilas(*this, base,
                    "SELECT C.* FROM " + kAlias + ".CargosGral C WHERE C.cb_clave = ? ORDER BY C.rowid", clave,
                    QStringLiteral("CargosPofa"), QStringLiteral("Id_Cargo"), 10, total, n);
        transaccion.commit();
        return true;
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const db::DbError*>(&e);
        mostrarInformacion(QStringLiteral("Los datos del establecimiento no pudieron ser generados"));
        mostrarInformacion(error ? error->description() : QString::fromLocal8Bit(e.what()));
        return false;
    }
}
