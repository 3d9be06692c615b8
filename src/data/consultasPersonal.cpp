#include "data/consultasPersonal.h"

#include "data/Mdb.h"
#include "platform/db/Database.h"

namespace {

// Writes `asignaciones` (bound to `valores`) over the stored person, or adds him whole when his
// document is not stored.
void actualizarOAgregar(const DatosPersona& p, const QString& asignaciones, QVariantList valores)
{
    valores << p.tipoDoc << p.nroDoc;
    baseDatos().execute("UPDATE PERSONAL SET " + asignaciones + " WHERE TIPO_DOC = ? AND NRO_DOC = ?", valores);
    if (baseDatos().rowsAffected() == 0)
        baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) "
                            "VALUES (?, ?, ?, ?, ?, ?)",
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
    baseDatos().execute("UPDATE PERSONAL SET TIPO_DOC = ?, NRO_DOC = ? WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        {tipoDoc, nroDoc, tipoAnterior, nroAnterior});
}
