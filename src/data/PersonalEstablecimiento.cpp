/*
 * Reads and writes a school's director and census responsible as rows of ESTABLECIMIENTO_PERSONAL
 * joined to PERSONAL. filaDirector works out the director's row afresh on each call, and the
 * methods that look for him or leave him out go through it. guardar settles the director's row
 * first and hands its rowid to guardarResponsable, so the two roles land on different rows even
 * when one person holds both. The clearing of the other flags comes last, once the rowid that must
 * keep its flag is known.
 */
#include "data/PersonalEstablecimiento.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <utility>

namespace {

// Ties the reading to the writing: filaDirector searches by this post and guardarDirector inserts
// with it, so both must use the same value.
const QString kCargoDirector = QStringLiteral("D");

// Valid only in front of kOrigenPersona, whose aliases EP, P and R it uses.
const char* const kColumnasPersona =
    "EP.CARGO, EP.COD_SIT_REV, EP.RVANTORA, EP.COMENTARIO, P.TIPO_DOC, P.NRO_DOC, P.APELLIDO, P.NOMBRE, P.SEXO,"
    " P.TELEFONO, R.NOM_SIT_REV AS REVISTA";
// The inner join drops a role whose document has no PERSONAL row. The left joins keep a role whose
// post or situation code is missing from its table, with a Null name. C is joined for
// responsable(), which adds the post's description.
const char* const kOrigenPersona =
    " FROM ESTABLECIMIENTO_PERSONAL AS EP INNER JOIN PERSONAL AS P ON EP.TIPO_DOC = P.TIPO_DOC AND"
    " EP.NRO_DOC = P.NRO_DOC LEFT JOIN CARGOS AS C ON C.CARGO = EP.CARGO"
    " LEFT JOIN COD_SITUAC_REVISTA AS R ON R.COD_SIT_REV = EP.COD_SIT_REV";

// Columns are read by name, so a query may list them in any order, but it must yield all six. The
// values fill DatosPersona by position, so their order here has to be kept.
DatosPersona leerPersona(const db::Recordset& fila)
{
    return {db::toText(fila.value("TIPO_DOC")), db::toText(fila.value("NRO_DOC")),
            db::toText(fila.value("APELLIDO")), db::toText(fila.value("NOMBRE")),
            db::toText(fila.value("TELEFONO")), db::toText(fila.value("SEXO"))};
}

// Whether anything but the role row `fila` points to the person: a role at any school or a
// section's teacher.
bool personaCompartida(const QString& tipoDoc, const QString& nroDoc, qint64 fila)
{
    // ?1 and ?2 are numbered because the document serves both subqueries. Only the role table
    // leaves out `fila`, the row about to be corrected; a single section with this teacher is
    // enough to answer true.
    return baseDatos()
               .scalar("SELECT EXISTS (SELECT 1 FROM ESTABLECIMIENTO_PERSONAL WHERE TIPO_DOC = ?1 AND NRO_DOC = ?2 "
                       "AND rowid <> ?3) OR EXISTS (SELECT 1 FROM DOCENTE_A_CARGO WHERE TIPO_DOC = ?1 AND NRO_DOC = ?2)",
                       {tipoDoc, nroDoc, fila})
               .toInt() != 0;
}

}  // namespace

PersonalEstablecimiento::PersonalEstablecimiento(QString clave) : clave_(std::move(clave)) {}

db::Recordset PersonalEstablecimiento::director() const
{
    // Without a director filaDirector gives 0, a rowid that SQLite does not assign by itself, so
    // the recordset comes back empty.
    return baseDatos().openRecordset(QStringLiteral("SELECT ") + kColumnasPersona + kOrigenPersona +
                                         " WHERE EP.rowid = ?",
                                     {filaDirector()});
}

db::Recordset PersonalEstablecimiento::responsable() const
{
    // A flagged row of post 'D' and situation 1 is the director answering for himself and is left
    // out; with situation 2 it counts as a responsible's. With several flagged rows the earliest
    // comes first.
    return baseDatos().openRecordset(
        QStringLiteral("SELECT ") + kColumnasPersona + ", C.DESCRIPCION AS descCargo" + kOrigenPersona +
            " WHERE EP.CLAVE = ? AND (EP.CARGO <> ? OR EP.COD_SIT_REV > 1) AND EP.RVANTORA <> 0 ORDER BY EP.rowid",
        {clave_, kCargoDirector});
}

bool PersonalEstablecimiento::esDirector(const QString& tipoDoc, const QString& nroDoc) const
{
    // With no director the rowid sought is 0 and the answer is false for every document.
    return existenRegistros("ESTABLECIMIENTO_PERSONAL", "WHERE TIPO_DOC = ? AND NRO_DOC = ? AND rowid = ?",
                            {tipoDoc, nroDoc, filaDirector()});
}

bool PersonalEstablecimiento::tieneRol(const QString& tipoDoc, const QString& nroDoc)
{
    return existenRegistros("ESTABLECIMIENTO_PERSONAL", "WHERE TIPO_DOC = ? AND NRO_DOC = ?", {tipoDoc, nroDoc});
}

std::optional<DatosPersona> PersonalEstablecimiento::persona(const QString& tipoDoc, const QString& nroDoc)
{
    db::Recordset fila = baseDatos().openRecordset(
        "SELECT TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO FROM PERSONAL WHERE TIPO_DOC = ? AND NRO_DOC = ?",
        {tipoDoc, nroDoc});
    // guardarDirector relies on the empty answer to know that a new document is still free and the
    // old person may be renamed to it.
    if (fila.eof())
        return std::nullopt;
    return leerPersona(fila);
}

std::optional<DatosPersona> PersonalEstablecimiento::otroDelEstablecimiento(const QString& tipoDoc,
                                                                          const QString& nroDoc) const
{
    // The left join and the document taken from EP let a role without a PERSONAL row be found too.
    // When the school has no director, `rowid <> 0` leaves nobody out.
    db::Recordset fila = baseDatos().openRecordset(
        "SELECT EP.TIPO_DOC, EP.NRO_DOC, P.APELLIDO, P.NOMBRE, P.TELEFONO, P.SEXO FROM ESTABLECIMIENTO_PERSONAL EP "
        "LEFT JOIN PERSONAL P ON P.TIPO_DOC = EP.TIPO_DOC AND P.NRO_DOC = EP.NRO_DOC "
        "WHERE EP.CLAVE = ? AND EP.TIPO_DOC = ? AND EP.NRO_DOC = ? AND EP.rowid <> ? ORDER BY EP.rowid LIMIT 1",
        {clave_, tipoDoc, nroDoc, filaDirector()});
    if (fila.eof())
        return std::nullopt;
    return leerPersona(fila);
}

// The director is the school's row of post 'D' recorded first; 0 when there is none. A
// responsible who holds that post too (with a situation above 1) has a row of post 'D' of his
// own: beside another one, that row is never the director's, whichever came first.
qint64 PersonalEstablecimiento::filaDirector() const
{
    // The condition sorts as 0 or 1 ahead of rowid. With row 3 (flagged, situation 2) and row 8
    // (situation 1, no flag), 8 sorts as 0 and wins; if row 3 is alone, it is the one taken.
    return baseDatos()
        .scalar("SELECT rowid FROM ESTABLECIMIENTO_PERSONAL WHERE CLAVE = ? AND CARGO = ? "
                "ORDER BY (RVANTORA <> 0 AND COD_SIT_REV > 1), rowid LIMIT 1",
                {clave_, kCargoDirector})
        .toLongLong();
}

void PersonalEstablecimiento::guardar(const RolEstablecimiento& director,
                                      const std::optional<RolEstablecimiento>& responsable) const
{
    db::Database& base = baseDatos();
    db::Transaction transaccion(base);
    // The director's row is looked up before anything is written, since the writes change the
    // flags and situations that filaDirector sorts by.
    const qint64 filaDir = guardarDirector(director, filaDirector());
    // 0 means that neither role is responsible, and then the flags of the school's other rows are
    // not touched. A given `responsable` prevails over the director's own flag: with the director
    // in row 5 and the responsible in row 9, the update below clears row 5 as well.
    qint64 filaResponsable = director.responsable ? filaDir : 0;
    if (responsable)
        filaResponsable = guardarResponsable(*responsable, filaDir);
    // The school's other roles stay as they are; an earlier responsible only loses his flag.
    if (filaResponsable != 0)
        base.execute("UPDATE ESTABLECIMIENTO_PERSONAL SET RVANTORA = 0 WHERE CLAVE = ? AND RVANTORA <> 0 AND rowid <> ?",
                     {clave_, filaResponsable});
    transaccion.commit();
}

qint64 PersonalEstablecimiento::guardarDirector(const RolEstablecimiento& rol, qint64 fila) const
{
    db::Database& base = baseDatos();
    const DatosPersona& p = rol.persona;
    const QVariant fecha = db::storedDate(hoy());
    // `fila` comes from filaDirector: 0 asks for a new row, any other value for that row to be
    // corrected in place, even when the director is now another person.
    if (fila == 0) {
        base.execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA, "
                     "FECHA, COMENTARIO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     {p.tipoDoc, p.nroDoc, clave_, kCargoDirector, rol.situacion, rol.responsable ? 1 : 0, fecha,
                      rol.comentario});
        fila = base.lastInsertId();
    } else {
        db::Recordset actual =
            base.openRecordset("SELECT TIPO_DOC, NRO_DOC FROM ESTABLECIMIENTO_PERSONAL WHERE rowid = ?", {fila});
        // The stored document has to be read before the UPDATE below replaces it.
        const QString tipoAnterior = db::toText(actual.value(0));
        const QString nroAnterior = db::toText(actual.value(1));
        // A corrected document renames the person only when nothing else points to him; a
        // person that others use stays, and the new document becomes a person of its own.
        const bool otroDocumento = tipoAnterior != p.tipoDoc || nroAnterior != p.nroDoc;
        // If the new document already belongs to someone in PERSONAL there is no rename: the row
        // just points to that person. The row itself is passed so that it does not count as
        // another use of the old document.
        if (otroDocumento && !persona(p.tipoDoc, p.nroDoc) && !personaCompartida(tipoAnterior, nroAnterior, fila))
            cambiarDocumentoPersona(tipoAnterior, nroAnterior, p.tipoDoc, p.nroDoc);
        // The post and the school are not written: the row was found by them.
        base.execute("UPDATE ESTABLECIMIENTO_PERSONAL SET TIPO_DOC = ?, NRO_DOC = ?, COD_SIT_REV = ?, RVANTORA = ?, "
                     "FECHA = ?, COMENTARIO = ? WHERE rowid = ?",
                     {p.tipoDoc, p.nroDoc, rol.situacion, rol.responsable ? 1 : 0, fecha, rol.comentario, fila});
    }
    // Runs after an insert and after an update, and after a possible rename, so the data go with
    // the document that the role now carries.
    guardarPersona(p);
    return fila;
}

// `filaDir` must be the rowid guardarDirector answered, so that the director's row is not reused.
// Example: the person has row 4 (post A, flagged) and row 7 (post B). Choosing B takes row 7;
// choosing C matches neither, so the flagged row 4 is taken and its post becomes C.
qint64 PersonalEstablecimiento::guardarResponsable(const RolEstablecimiento& rol, qint64 filaDir) const
{
    db::Database& base = baseDatos();
    const DatosPersona& p = rol.persona;
    const QVariant fecha = db::storedDate(hoy());
    // A person may hold several roles at the school: the one of the chosen post is his, else the
    // one that carries the flag. No other row of his has the chosen post, so the key stays unique.
    qint64 fila = base.scalar("SELECT rowid FROM ESTABLECIMIENTO_PERSONAL WHERE CLAVE = ? AND TIPO_DOC = ? AND "
                              "NRO_DOC = ? AND rowid <> ? ORDER BY CARGO = ? DESC, RVANTORA <> 0 DESC, rowid LIMIT 1",
                              {clave_, p.tipoDoc, p.nroDoc, filaDir, rol.cargo})
                      .toLongLong();
    if (fila == 0) {
        base.execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV, RVANTORA, "
                     "FECHA, COMENTARIO) VALUES (?, ?, ?, ?, ?, 1, ?, ?)",
                     {p.tipoDoc, p.nroDoc, clave_, rol.cargo, rol.situacion, fecha, rol.comentario});
        fila = base.lastInsertId();
    } else {
        base.execute("UPDATE ESTABLECIMIENTO_PERSONAL SET COD_SIT_REV = ?, RVANTORA = 1, FECHA = ?, COMENTARIO = ?, "
                     "CARGO = ? WHERE rowid = ?",
                     {rol.situacion, fecha, rol.comentario, rol.cargo, fila});
    }
    guardarPersona(p);
    return fila;
}

const FusionPorClave& fusionPersonalEstablecimiento()
{
    // Built on the first call and kept until the program ends, so the reference stays valid. CARGO
    // belongs to the key so that two posts of one person at one school count as two roles.
    static const FusionPorClave fusion{"ESTABLECIMIENTO_PERSONAL", {"TIPO_DOC", "NRO_DOC", "CLAVE", "CARGO"}};
    return fusion;
}
