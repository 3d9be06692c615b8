/*
 * Copies one school's teachers and posts from a central SQLite file into the program's own roster
 * tables. AbrirBase finds the file in a folder, attaches it to the open connection and checks it;
 * the count and the copy then query it through that attachment until cerrarBaseCentral detaches
 * it. CrearPofa checks the school's rows, copies the teachers and then the posts, all in one
 * transaction. The teachers' pass yields a map from central id to roster id, which the posts' pass
 * needs to name each post's teacher. Rows the roster already has are skipped and listed to the
 * user after the commit.
 */
#include "staff/EstablecimientoPofa.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "data/RegistrosPofa.h"
#include "platform/db/OutsideDatabase.h"
#include "platform/db/OutsideRefusal.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace {

// Schema name the central file is attached under. It is pasted unquoted into the SQL here, so it
// has to stay a plain identifier.
const QString kAlias = QStringLiteral("central_pofa");

// The central database's tables, the roster's tables they are copied into, and their ids.
constexpr struct {
    // Teachers come first and posts second: comprobarPersonalCentral pairs its row filters with
    // these entries by index, so a change of order has to be made in both places.
    const char* central;
    const char* propia;
    const char* id;
} kTablas[] = {{"PersonalGral", "PersonalPofa", "Id_Docente"}, {"CargosGral", "CargosPofa", "Id_Cargo"}};

// The file named `nombre` in the folder, found without regard to case; "" when there is none.
QString buscarArchivo(const QString& carpeta, const QString& nombre)
{
    // QDir::Hidden makes the listing include hidden files too. When several names differ only in
    // case, the first one listed wins.
    const QDir dir(carpeta);
    for (const QString& entrada : dir.entryList(QDir::Files | QDir::Hidden))
        if (entrada.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(entrada);
    return {};
}

bool tieneEncabezadoSqlite(const QString& ruta)
{
    // The header is 15 characters and a closing zero byte. The explicit length 16 keeps that zero
    // in the comparison; without it the array would end at 15 bytes and never equal the 16 read. A
    // shorter file gives fewer bytes and fails as well.
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) && archivo.read(16) == QByteArray("SQLite format 3\0", 16);
}

QStringList columnas(db::Database& base, const QString& esquema, const QString& tabla)
{
    // Names are raised to upper case so that two tables compare equal whatever case they were
    // declared in, while the order by cid keeps the comparison positional. A table that does not
    // exist gives an empty list.
    QStringList nombres;
    db::Recordset r = base.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"),
                                         {tabla, esquema});
    for (; !r.eof(); r.moveNext())
        nombres << r.value(0).toString().toUpper();
    return nombres;
}

[[noreturn]] void rechazar(const QString& motivo)
{
    // Ends the import with a DbError carrying this text. AbrirBase and CrearPofa each catch it and
    // show it, so the text must make sense to the user.
    throw db::DbError(db::err::UnrecognizedFormat, motivo);
}

// The central file is outside input: a database of ours, with the right password, sound, and
// with both staff tables as plain tables whose columns match ours position by position.
void comprobarBaseCentral(db::Database& base)
{
    // The checks run from the cheapest proof of origin to the contents: the security row, the
    // password, the file's soundness, then the tables. The first that fails throws, and AbrirBase
    // detaches the file.
    db::Recordset seguridad = base.openRecordset(
        "SELECT verificador FROM " + kAlias + ".sys_seguridad WHERE id = 1 AND EXISTS (SELECT 1 FROM " + kAlias +
        ".sqlite_master WHERE type = 'table' AND name = 'sys_seguridad')");
    if (seguridad.eof())
        rechazar(QString::fromUtf8(db::kNotProgramDatabase));
    // The central file has no password prompt of its own: the verifier stored in it must accept
    // the password of the program's current connection.
    if (!db::verifyPassword(db::Database::passwordOf(retornarConexion()), db::toText(seguridad.value(0))))
        throw db::DbError(db::err::InvalidPassword, QStringLiteral("No es una contraseña válida."));
    // quick_check gives the single row "ok" for a sound file and descriptions of the problems
    // otherwise, so any other text counts as damage.
    const QVariant estado = base.scalar("PRAGMA " + kAlias + ".quick_check");
    if (estado.toString() != QLatin1String("ok"))
        throw db::DbError(db::err::Damaged, QStringLiteral("La base de datos de personal está dañada."));
    for (const auto& t : kTablas) {
        const QString central = QString::fromLatin1(t.central);
        const bool esTabla = base.scalar("SELECT 1 FROM " + kAlias + ".sqlite_master WHERE type = 'table' AND name = ? "
                                         "COLLATE NOCASE",
                                         {central})
                                 .isValid();
        // The copy reads rows with SELECT * and picks fields by number, such as 0 for a post's id
        // and 1 for its teacher. A column added, missing or moved would put values in the wrong
        // field, hence the comparison of the whole ordered lists.
        if (!esTabla || columnas(base, kAlias, central) != columnas(base, QStringLiteral("main"), QString::fromLatin1(t.propia)))
            rechazar(QStringLiteral("La base de datos de personal no tiene la tabla %1 con las columnas esperadas.")
                         .arg(central));
    }
}

// The school's teachers in the central database: those whose document has a post of the school.
QString docentesDeLaEscuela()
{
    // DISTINCT is needed because the join gives a teacher once per post: one with three posts in
    // the school would come out three times. The single placeholder is the school's key, to be
    // bound wherever this text is embedded.
    return "SELECT DISTINCT P.* FROM " + kAlias + ".PersonalGral P INNER JOIN " + kAlias +
           ".CargosGral C ON P.documento = C.documento WHERE C.cb_clave = ?";
}

QString docenteEnLaBase(const QVariant& documento, const QVariant& apellido)
{
    return db::shownValue(db::toText(documento)) + ' ' + db::shownValue(db::toText(apellido));
}

// What the import copies of the central database is refused whole, before anything is written,
// when a value does not fit the roster's column (a text of what a person types, on one line,
// within its size), when one id stands for two teachers, or when a post's teacher is not among
// the school's teachers of the file: the posts would go to the wrong teacher, or to nobody.
void comprobarPersonalCentral(db::Database& base, const QString& clave)
{
    // The school's rows: its posts, and the teachers whose document has one of them.
    const QString deLaEscuela = "cb_clave = " + db::quote(clave);
    const QString filas[] = {"documento IN (SELECT documento FROM " + kAlias + ".CargosGral WHERE " + deLaEscuela + ")",
                             deLaEscuela};
    // The expected types come from the roster's table and the values from the central one. Each
    // pass uses the filter at the same index, so rows of other schools are not examined.
    for (int i = 0; i < 2; ++i) {
        QList<db::ValueCheck> controles = db::declaredTypes(base, QString::fromLatin1(kTablas[i].propia));
        for (db::ValueCheck& control : controles)
            control.characters = db::ValueCheck::Characters::oneLine;
        db::checkValues(base, kAlias, QString::fromLatin1(kTablas[i].central), controles,
                        {QString::fromLatin1(kTablas[i].id)}, filas[i], QStringLiteral(" de la base de datos de personal"));
    }

    // Rows equal in every column were already merged by DISTINCT, so a count above 1 means
    // different rows share an id. If id 7 belongs to two documents, a post that names 7 could be
    // either's.
    const QVariant repetido = base.scalar("SELECT Id_Docente FROM (" + docentesDeLaEscuela() +
                                              ") GROUP BY Id_Docente HAVING count(*) > 1 ORDER BY Id_Docente LIMIT 1",
                                          {clave});
    if (repetido.isValid()) {
        QStringList docentes;
        for (db::Recordset r = base.openRecordset("SELECT DOCUMENTO, APELLIDO FROM (" + docentesDeLaEscuela() +
                                                      ") WHERE Id_Docente = ? ORDER BY DOCUMENTO",
                                                  {clave, repetido});
             !r.eof(); r.moveNext())
            docentes << docenteEnLaBase(r.value(0), r.value(1));
        rechazar(QStringLiteral("La base de datos de personal tiene más de un docente con el id %1 (%2): no se sabe "
                                "de cuál son sus cargos.")
                     .arg(db::toText(repetido), docentes.join(QStringLiteral("; "))));
    }

    // Looks for the first post whose teacher id is not among the school's teachers. A null id is
    // caught too, since comparing with null matches no row. The key is bound twice, once for the
    // posts and once inside the teachers' subquery.
    db::Recordset suelto = base.openRecordset(
        "SELECT C.Id_Cargo, C.Id_Docente, C.DOCUMENTO FROM " + kAlias + ".CargosGral C WHERE C.cb_clave = ? "
        "AND NOT EXISTS (SELECT 1 FROM (" + docentesDeLaEscuela() + ") P WHERE P.Id_Docente = C.Id_Docente) "
        "ORDER BY C.rowid LIMIT 1",
        {clave, clave});
    if (suelto.eof())
        return;
    const QString cargo = QStringLiteral("El cargo %1 de la base de datos de personal").arg(db::toText(suelto.value(0)));
    if (db::isNullOrEmpty(suelto.value(1)))
        rechazar(cargo + QStringLiteral(" no nombra a su docente."));
    // The search now covers the whole central table, not just the school's teachers, to tell an id
    // that exists nowhere from one whose teacher has another document than the post.
    db::Recordset docente = base.openRecordset(
        "SELECT DOCUMENTO, APELLIDO FROM " + kAlias + ".PersonalGral WHERE Id_Docente = ? LIMIT 1", {suelto.value(1)});
    if (docente.eof())
        rechazar(cargo + QStringLiteral(" es del docente de id %1, que no está en ella.").arg(db::toText(suelto.value(1))));
    rechazar(cargo + QStringLiteral(" es del docente de id %1 (%2), cuyo documento no es el del cargo (%3).")
                         .arg(db::toText(suelto.value(1)), docenteEnLaBase(docente.value(0), docente.value(1)),
                              db::shownValue(db::toText(suelto.value(2)))));
}

QVariantList valoresDe(const db::Recordset& fila)
{
    // Keeps the column order of the query, which is what lets callers address fields by number.
    QVariantList valores;
    for (int i = 0; i < fila.fieldCount(); ++i)
        valores << fila.value(i);
    return valores;
}

// What the import passed over because the roster had it already.
class Omitidos {
public:
    void agregar(const QString& texto) { textos_ << texto; }
    void informar() const
    {
        // With 23 entries, 20 are listed and the last line reads "y 3 más."; with 20 or fewer
        // there is no such line, and with none no message appears.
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

// Counts processed rows and signals the fraction done. One object serves both passes, so the count
// runs on from teachers to posts. Skipped rows count as well as copied ones. With a total of 40
// and a step of 5, the fifth teacher emits 0.125; rows between steps emit nothing, so the last
// signal may fall short of 1.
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
    db::Recordset origen = base.openRecordset(docentesDeLaEscuela() + " ORDER BY P.Id_Docente", {clave});
    for (; !origen.eof(); origen.moveNext()) {
        const qint32 id = origen.value(0).toInt();
        // Matching is by document, not by id, since the two databases may number the same person
        // differently. Should the roster hold the document more than once, the highest id is
        // taken.
        const QVariant propio = base.scalar(
            "SELECT Id_Docente FROM PersonalPofa WHERE DOCUMENTO = ? ORDER BY Id_Docente DESC LIMIT 1", {origen.value(1)});
        if (propio.isValid()) {
            // A teacher with id 7 in the central file and 31 in the roster is stored as 7 -> 31,
            // and copiarCargos writes 31 in his posts.
            ids.insert(id, propio.toInt());
            omitidos.agregar(QStringLiteral("Docente %1 %2")
                                 .arg(db::shownValue(db::toText(origen.value(1))), db::shownValue(db::toText(origen.value(2)))));
        } else {
            // The new teacher's row goes in with its central id unchanged, so apartarIdDocente is
            // called for that id before the row is copied, and the map takes the id to itself.
            apartarIdDocente(id);
            copiarDocenteCentral(valoresDe(origen));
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
        // Fields used by position: 0 the post's id, 1 its teacher's id, 2 the document, 3 the
        // sequence. They hold because comprobarBaseCentral compared the columns of both tables.
        QVariantList valores = valoresDe(origen);
        const QString documento = db::toText(valores.at(2));
        const QString secuencia = db::toText(valores.at(3));
        if (base.scalar("SELECT 1 FROM CargosPofa WHERE DOCUMENTO = ? AND SECUENCIA = ?", {documento, secuencia})
                .isValid()) {
            omitidos.agregar(QStringLiteral("Cargo %1 secuencia %2").arg(db::shownValue(documento), db::shownValue(secuencia)));
        } else {
            const qint32 id = valores.at(0).toInt();
            apartarIdCargo(id);
            // Every post's teacher is one of the school's teachers copied or found here.
            valores[1] = docentes.value(valores.at(1).toInt());
            copiarCargoCentral(valores);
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
        // The text can stay empty because the handler below picks the message for this error by
        // its number.
        if (ruta.isEmpty())
            throw db::DbError(db::err::FileNotFound, QString());
        if (!tieneEncabezadoSqlite(ruta))
            rechazar(QString::fromUtf8(db::kNotProgramDatabase));
        // An attachment left from an earlier call has to go first: SQLite refuses a second
        // database under an alias in use.
        cerrarBaseCentral();
        // Read-only and immutable: nothing is written to the file, not even a lock.
        const QString uri = QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                            QStringLiteral("?mode=ro&immutable=1");
        base.execute("ATTACH DATABASE ? AS " + kAlias, {uri});
        // Set between the attachment and the checks: if a check throws, the handler's
        // cerrarBaseCentral sees the flag and detaches the file; if ATTACH itself fails, there is
        // nothing to detach. On success the file stays attached for the count and the copy, and
        // the caller must close it.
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
    // Callers need not know whether a file is attached: AbrirBase calls this before each
    // attachment and after a failure, and the form calls it after every attempt.
    if (!baseCentralAbierta_)
        return;
    baseCentralAbierta_ = false;
    baseDatos().execute("DETACH DATABASE " + kAlias);
}

int EstablecimientoPofa::retornarCantidadDeRegistros(const QString& clave) const
{
    // Needs the central file attached. The sum counts the school's posts and the teachers whose id
    // those posts name: 5 posts held by 3 teachers give 8. The form uses it both to detect a
    // school without data and as the total for the progress fraction.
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
        // The check shares the transaction with the copies. An exception in any step skips
        // commit() and the list of omitted rows, which would otherwise report on an import that
        // did not take place.
        db::Transaction transaccion(base);
        comprobarPersonalCentral(base, clave);
        Progreso progreso(*this, total);
        Omitidos omitidos;
        // Teachers go before posts because the map returned here supplies the teacher id of each
        // copied post.
        const QHash<qint32, qint32> docentes = copiarDocentes(base, clave, progreso, omitidos);
        copiarCargos(base, clave, docentes, progreso, omitidos);
        transaccion.commit();
        omitidos.informar();
        return true;
    } catch (const std::exception& e) {
        // A DbError has its own description; other exceptions offer only what(), taken as text in
        // the local encoding.
        const auto* error = dynamic_cast<const db::DbError*>(&e);
        mostrarInformacion(QStringLiteral("Los datos del establecimiento no pudieron ser generados"));
        mostrarInformacion(error ? error->description() : QString::fromLocal8Bit(e.what()));
        return false;
    }
}
