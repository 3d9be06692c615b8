#include "data/consultasPersonal.h"

#include "data/Mdb.h"
#include "platform/db/Database.h"

namespace {

void insertarPersona(const DatosPersona& p, const char* condicion)
{
    baseDatos().execute(QStringLiteral("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO, SEXO) "
                                       "SELECT ?1, ?2, ?3, ?4, ?5, ?6") +
                            QLatin1String(condicion),
                        {p.tipoDoc, p.nroDoc, p.apellido, p.nombre, p.telefono, p.sexo});
}

}  // namespace

QString DatosPersona::nombreCompleto() const
{
    return (apellido + QLatin1Char(' ') + nombre).trimmed();
}

void guardarPersona(const DatosPersona& p)
{
    baseDatos().execute("UPDATE PERSONAL SET APELLIDO = ?, NOMBRE = ?, TELEFONO = ?, SEXO = ? "
                        "WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        {p.apellido, p.nombre, p.telefono, p.sexo, p.tipoDoc, p.nroDoc});
    if (baseDatos().rowsAffected() == 0)
        insertarPersona(p, "");
}

void agregarPersonaSiFalta(const DatosPersona& p)
{
    insertarPersona(p, " WHERE NOT EXISTS (SELECT * FROM PERSONAL WHERE TIPO_DOC = ?1 AND NRO_DOC = ?2)");
}

void cambiarDocumentoPersona(const QString& tipoAnterior, const QString& nroAnterior, const QString& tipoDoc,
                             const QString& nroDoc)
{
    baseDatos().execute("UPDATE PERSONAL SET TIPO_DOC = ?, NRO_DOC = ? WHERE TIPO_DOC = ? AND NRO_DOC = ?",
                        {tipoDoc, nroDoc, tipoAnterior, nroAnterior});
}
