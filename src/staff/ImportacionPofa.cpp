#include "staff/EstablecimientoPofa.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/db/OutsideRefusal.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Value.h"
#include "staff/RegistrosPofa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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
        rechazar(QString::fromUtf8(db::kNotProgramDatabase));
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

// Copies a row of the central database into the table, position by position.
void copiarFila(db::Database& base, const QString& tabla, const QVariantList& valores)
{
    const QString marcas = QStringLiteral("?, ").repeated(valores.size()).chopped(2);
    base.execute("INSERT INTO " + tabla + " VALUES (" + marcas + ")", valores);
}

QVariantList valoresDe(const db::Recordset& fila)
{
    QVariantList valores;
    for (int i = 0; i < fila.fieldCount(); ++i)
        valores << fila.value(i);
    return valores;
}

// A row entered here that holds an id of the central database moves to a fresh local id, and
// the rows that point to it follow.
void apartarId(db::Database& base, const QString& tabla, const QString& columna, qint32 id,
               std::initializer_list<const char*> dependientes)
{
    const QVariant existe = base.scalar("SELECT 1 FROM " + tabla + " WHERE " + columna + " = ?", {id});
    if (!existe.isValid())
        return;
    const qint32 nuevo = nuevoIdLocal(tabla, columna);
    base.execute("UPDATE " + tabla + " SET " + columna + " = ? WHERE " + columna + " = ?", {nuevo, id});
    for (const char* dependiente : dependientes)
        base.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(QLatin1String(dependiente), columna),
                     {nuevo, id});
}

// What the import passed over because the roster had it already.
class Omitidos {
public:
    void agregar(const QString& texto) { textos_ << texto; }
    void informar() const
    {
        if (textos_.isEmpty())
            return;
        constexpr int kMostrados = 20;
        QString texto = QStringLiteral("Ya estaban en la planta de personal y no se copiaron:\n") +
                        textos_.mid(0, kMostrados).join(QLatin1Char('\n'));
        if (textos_.size() > kMostrados)
            texto += QStringLiteral("\ny %1 más.").arg(textos_.size() - kMostrados);
        mostrarInformacion(texto);
    }

private:
    QStringList textos_;
};

class Progreso {
public:
    Progreso(EstablecimientoPofa& pofa, int total) : pofa_(pofa), total_(total) {}
    void avanzar(int cada)
    {
        if (++n_ % cada == 0)
            emit pofa_.PorcentajeRealizado(double(n_) / total_);
    }

private:
    EstablecimientoPofa& pofa_;
    int total_;
    int n_ = 0;
};

// A teacher on file under the same document stays as he is and takes the central teacher's
// posts; the central id of each teacher maps to the id his posts must carry.
QHash<qint32, qint32> copiarDocentes(db::Database& base, const QString& clave, Progreso& progreso,
                                     Omitidos& omitidos)
{
    QHash<qint32, qint32> ids;
    db::Recordset origen = base.openRecordset(
        "SELECT DISTINCT P.* FROM " + kAlias + ".PersonalGral P INNER JOIN " + kAlias +
            ".CargosGral C ON P.documento = C.documento WHERE C.cb_clave = ? ORDER BY P.Id_Docente",
        {clave});
    for (; !origen.eof(); origen.moveNext()) {
        const qint32 id = origen.value(0).toInt();
        const QVariant propio = base.scalar(
            "SELECT Id_Docente FROM PersonalPofa WHERE DOCUMENTO = ? ORDER BY Id_Docente DESC LIMIT 1", {origen.value(1)});
        if (propio.isValid()) {
            ids.insert(id, propio.toInt());
            omitidos.agregar(QStringLiteral("Docente %1 %2")
                                 .arg(db::shownValue(db::toText(origen.value(1))), db::shownValue(db::toText(origen.value(2)))));
        } else {
            apartarId(base, QStringLiteral("PersonalPofa"), QStringLiteral("Id_Docente"), id,
                      {"CargosPofa", "Secciones_Cargos_Personal", "Otros_Cargos_Personal"});
            copiarFila(base, QStringLiteral("PersonalPofa"), valoresDe(origen));
            ids.insert(id, id);
        }
        progreso.avanzar(5);
    }
    return ids;
}

// A post on file under the same document and sequence stays as it is.
void copiarCargos(db::Database& base, const QString& clave, const QHash<qint32, qint32>& docentes,
                  Progreso& progreso, Omitidos& omitidos)
{
    db::Recordset origen = base.openRecordset(
        "SELECT C.* FROM " + kAlias + ".CargosGral C WHERE C.cb_clave = ? ORDER BY C.rowid", {clave});
    for (; !origen.eof(); origen.moveNext()) {
        QVariantList valores = valoresDe(origen);
        const QString documento = db::toText(valores.at(2));
        const QString secuencia = db::toText(valores.at(3));
        if (base.scalar("SELECT 1 FROM CargosPofa WHERE DOCUMENTO = ? AND SECUENCIA = ?", {documento, secuencia})
                .isValid()) {
            omitidos.agregar(QStringLiteral("Cargo %1 secuencia %2").arg(db::shownValue(documento), db::shownValue(secuencia)));
        } else {
            const qint32 id = valores.at(0).toInt();
            apartarId(base, QStringLiteral("CargosPofa"), QStringLiteral("Id_Cargo"), id,
                      {"Secciones_Cargos_Personal", "Otros_Cargos_Personal"});
            const qint32 idDocente = valores.at(1).toInt();
            valores[1] = docentes.value(idDocente, idDocente);
            copiarFila(base, QStringLiteral("CargosPofa"), valores);
        }
        progreso.avanzar(10);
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
            rechazar(QString::fromUtf8(db::kNotProgramDatabase));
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
            texto = db::kDatabaseInUse;
        else if (e.number() == db::err::FileNotFound)
            texto = QStringLiteral("La base de datos no se encuentra en la unidad seleccionada.");
        else
            texto = e.text();
        mostrarMensaje(texto, ui::MessageIcon::Information, db::kDatabaseBoxTitle);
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
        Progreso progreso(*this, total);
        Omitidos omitidos;
        const QHash<qint32, qint32> docentes = copiarDocentes(base, clave, progreso, omitidos);
        copiarCargos(base, clave, docentes, progreso, omitidos);
        transaccion.commit();
        omitidos.informar();
        return true;
    } catch (const std::exception& e) {
        const auto* error = dynamic_cast<const db::DbError*>(&e);
        mostrarInformacion(QStringLiteral("Los datos del establecimiento no pudieron ser generados"));
        mostrarInformacion(error ? error->description() : QString::fromLocal8Bit(e.what()));
        return false;
    }
}
