/*
 * Writes people into PERSONAL two ways: one at a time on baseDatos(), as an update that falls back
 * to an insert, or in bulk from another database's table on the connection it is given. The two
 * single-person savers differ just in which stored columns they overwrite. No transaction is
 * opened here, so grouping a write with others is the caller's task.
 */
#include "data/consultasPersonal.h"

#include "data/Mdb.h"
#include "platform/db/Database.h"
#include "platform/db/SkippingWrites.h"

namespace {

// What every statement that adds a person writes, in this order.
const QString kColumnas = QStringLiteral("TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO");

// Writes `asignaciones` (bound to `valores`) over the stored person, or adds him whole when his
// document is not stored.
void actualizarOAgregar(const DatosPersona& p, const QString& asignaciones, QVariantList valores)
{
    // The document goes last because its two marks stand in the WHERE, after those of the
    // assignments.
    valores << p.tipoDoc << p.nroDoc;
    baseDatos().execute("UPDATE PERSONAL SET " + asignaciones + " WHERE TIPO_DOC = ? AND NRO_DOC = ?", valores);
    // An update that sets the same values still counts its row, so zero means that the document is
    // not stored.
    if (baseDatos().rowsAffected() == 0)
        baseDatos().execute("INSERT INTO PERSONAL (" + kColumnas + ") VALUES (?, ?, ?, ?, ?, ?)",
                            {p.tipoDoc, p.nroDoc, p.apellido, p.nombre, p.telefono, p.sexo});
}

}  // namespace

QString DatosPersona::nombreCompleto() const
{
    return (apellido + QLatin1Char(' ') + nombre).trimmed();
}

void guardarPersona(const DatosPersona& p)
{
    actualizarOAgregar(p, QStringLiteral("APELLIDO = ?, NOMBRE = ?, TELEFONO = ?, SEXO = ?"),
                       {p.apellido, p.nombre, p.telefono, p.sexo});
}

void guardarTelefonoYSexo(const DatosPersona& p)
{
    actualizarOAgregar(p, QStringLiteral("TELEFONO = ?, SEXO = ?"), {p.telefono, p.sexo});
}

void cambiarDocumentoPersona(const QString& tipoAnterior, const QString& nroAnterior, const QString& tipoDoc,
                             const QString& nroDoc)
{
    // There is no insert to fall back on: an old document that is not stored changes nothing and
    // raises nothing here.
    baseDatos().execute("UPDATE PERSONAL SET TIPO_DOC = ?, NRO_DOC = ? WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        {tipoDoc, nroDoc, tipoAnterior, nroAnterior});
}

int agregarPersonasFaltantesDesde(db::Database& base, const QString& desde, const QString& apellido,
                                  const QString& nombre)
{
    // `apellido` and `nombre` are column names spliced into the text, not values. IS treats two
    // nulls as equal, so a null document part can also match.
    db::executeSkippingViolations(base, "INSERT INTO main.PERSONAL (" + kColumnas + ") SELECT F.TIPO_DOC, F.NRO_DOC, F." +
                                            apellido + ", F." + nombre + ", NULL, NULL FROM " + desde +
                                            " AS F WHERE NOT EXISTS (SELECT 1 FROM main.PERSONAL AS W"
                                            " WHERE W.TIPO_DOC IS F.TIPO_DOC AND W.NRO_DOC IS F.NRO_DOC)");
    return base.rowsAffected();
}

const FusionPorClave& fusionPersonal()
{
    static const FusionPorClave fusion{"PERSONAL", {"TIPO_DOC", "NRO_DOC"}};
    return fusion;
}
