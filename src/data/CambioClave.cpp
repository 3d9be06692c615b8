#include "data/CambioClave.h"

#include "data/Mdb.h"
#include "platform/db/Sql.h"

#include <QList>
#include <QPair>
#include <optional>

namespace {

const QString kMaestro = QStringLiteral("MAESTRO ESTABLECIMIENTOS");

// Tables whose CLAVE names the school a row belongs to, in the order they are moved.
constexpr const char* kTablasDelEstablecimiento[] = {
    "INSCRIPCIONES", "INSCRIPCIONES_TRANSITORIAS", "MAESTRO ESTABLECIMIENTOS", "SECCIONES", "SECCION_HORARIO",
    "USUARIOS", "EQUIPAMIENTO_INFORMATICO", "ESTABLECIMIENTO_PERSONAL", "MEDIO_AMBIENTE", "PROGRAMAS",
    "OTROS_PROGRAMAS", "BIBLIOTECA",
    // Also read by the school's key: left behind, the students' documentation, the teachers of
    // the timetables, the school days and the staff roster would vanish from the school.
    "DOCUMENTACION_ALUM", "DOCENTE_A_CARGO", "DIAS_HABILES_EGB", "Secciones_Cargos_Personal",
    "Otros_Cargos_Personal",
};

// A generated number holds the key once at its start (students, tutors) or, for some tutors,
// once more in its second half.
enum class Forma { Simple, Doble };

constexpr struct {
    const char* tabla;
    const char* numero;
    const char* tipo;
    Forma forma;
} kNumerosGenerados[] = {
    {"ALUMNO", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"ALUMNO_ESPECIAL", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"SALUD_ALUM", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"DOCUMENTACION_ALUM", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"INSCRIPCIONES", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"INSCRIPCIONES_TRANSITORIAS", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"TUTOR_ALUMNO", "NRO_DOC_ALU", "TIPO_DOC_ALU", Forma::Simple},
    {"TUTOR", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"TUTOR", "NRO_DOC", "TIPO_DOC", Forma::Doble},
    {"TUTOR_ALUMNO", "NRO_DOC_TUT", "TIPO_DOC_TUT", Forma::Simple},
    {"TUTOR_ALUMNO", "NRO_DOC_TUT", "TIPO_DOC_TUT", Forma::Doble},
    {"FICHA_SALUD_ALUM", "NRO_DOC", "TIPO_DOC", Forma::Simple},
    {"OTROS_DATOS_ALUM", "NRO_DOC", "TIPO_DOC", Forma::Simple},
};

// The number with the new key, when it has the form asked for. The second key is looked for
// from the middle of the number on, and counts only when it begins after the first one ends.
std::optional<QString> numeroConClaveNueva(const QString& numero, const QString& anterior, const QString& nueva,
                                           Forma forma)
{
    const qsizetype largo = anterior.size();
    const qsizetype p1 = numero.indexOf(anterior, 0, Qt::CaseInsensitive);
    if (largo == 0 || p1 < 0)
        return std::nullopt;
    const qsizetype mitad = numero.size() / 2;
    const qsizetype p2 = mitad >= 1 ? numero.indexOf(anterior, mitad - 1, Qt::CaseInsensitive) : -1;
    const bool doble = p2 >= p1 + largo;
    if (doble != (forma == Forma::Doble))
        return std::nullopt;
    if (!doble)
        return numero.left(p1) + nueva + numero.mid(p1 + largo);
    return numero.left(p1) + nueva + numero.mid(p1 + largo, p2 - (p1 + largo)) + nueva + numero.mid(p2 + largo);
}

// A moved row that meets a row already there under the new key is an error of its own: the
// school would otherwise be merged into another one half-way.
[[noreturn]] void informarChoque(const QString& tabla, const QString& anterior, const QString& nueva)
{
    throw db::DbError(db::err::DuplicateKey,
                      QStringLiteral("La tabla %1 ya tiene, con la clave %2, datos que coinciden con los de la clave %3.")
                          .arg(tabla, nueva, anterior));
}

void moverFilas(db::Database& base, const QString& tabla, const QString& anterior, const QString& nueva)
{
    QString sql = "UPDATE " + db::quoteIdentifier(tabla) + " SET CLAVE = ?1 WHERE CLAVE = ?2";
    // The chosen school has its own row in the master already: the old row stays where it is.
    if (tabla == kMaestro)
        sql += " AND NOT EXISTS (SELECT 1 FROM " + db::quoteIdentifier(kMaestro) + " WHERE CLAVE = ?1)";
    try {
        base.execute(sql, {nueva, anterior});
    } catch (const db::DbError& error) {
        if (error.number() == db::err::DuplicateKey)
            informarChoque(tabla, anterior, nueva);
        throw;
    }
}

void cambiarNumeros(db::Database& base, const QString& tabla, const QString& columna, const QString& columnaTipo,
                    Forma forma, const QString& anterior, const QString& nueva)
{
    const QString tablaSql = db::quoteIdentifier(tabla);
    const QString columnaSql = db::quoteIdentifier(columna);
    QList<QPair<qint64, QString>> cambios;
    db::Recordset filas = base.openRecordset(
        "SELECT rowid AS fila, " + columnaSql + " AS numero FROM " + tablaSql + " WHERE " +
            db::quoteIdentifier(columnaTipo) + " = 'INDOCUMENTADO' AND instr(upper(" + columnaSql + "), upper(?)) > 0",
        {anterior});
    for (; !filas.eof(); filas.moveNext()) {
        if (const auto numero = numeroConClaveNueva(db::toText(filas.value("numero")), anterior, nueva, forma))
            cambios.append({filas.value("fila").toLongLong(), *numero});
    }
    filas.close();
    for (const auto& [fila, numero] : cambios) {
        try {
            base.execute("UPDATE " + tablaSql + " SET " + columnaSql + " = ? WHERE rowid = ?", {numero, fila});
        } catch (const db::DbError& error) {
            if (error.number() == db::err::DuplicateKey)
                informarChoque(tabla, anterior, nueva);
            throw;
        }
    }
}

}  // namespace

void cambiarClaveEstablecimiento(const QString& anterior, const QString& nueva)
{
    db::Database& base = baseDatos();
    // One user per school: the chosen school must not have one of its own.
    if (QString::compare(anterior, nueva, Qt::CaseInsensitive) != 0 &&
        existenRegistros(QStringLiteral("USUARIOS"), QStringLiteral("WHERE CLAVE = ?"), {nueva}))
        throw db::DbError(db::err::DuplicateKey,
                          QStringLiteral("El establecimiento %1 ya tiene un usuario.").arg(nueva));

    db::Transaction transaccion(base);
    for (const char* tabla : kTablasDelEstablecimiento)
        moverFilas(base, QString::fromLatin1(tabla), anterior, nueva);
    // An empty key would be found at the start of every number.
    if (!anterior.isEmpty()) {
        for (const auto& n : kNumerosGenerados)
            cambiarNumeros(base, QString::fromLatin1(n.tabla), QString::fromLatin1(n.numero),
                           QString::fromLatin1(n.tipo), n.forma, anterior, nueva);
    }
    transaccion.commit();
}
