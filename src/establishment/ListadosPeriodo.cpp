// What the listings of a period (withdrawals, new inscriptions) of every branch share.

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/Mod_Estado.h"
#include "data/consultasEdades.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/ListadosPeriodo.h"
#include "platform/db/DbError.h"

#include <QDate>

// Surrounding blanks are ignored; an empty text or an impossible day such as 31/02/2024 throws
// error 13 with `nombre` in the message. An optional date therefore has to be tested for emptiness
// first.
QDate fechaListado(const QString& texto, const QString& nombre)
{
    const QDate fecha = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!fecha.isValid())
        throw db::DbError(13, "La fecha '" + nombre + "' ingresada no es válida.");
    return fecha;
}

namespace {

// An untouched input mask such as "__/__/____" counts as empty. A half-filled one such as
// "1_/__/____" does not, so fechaListado refuses it and it cannot pass for an open end.
bool fechaVacia(const QString& texto)
{
    return QString(texto).remove('_').remove('/').trimmed().isEmpty();
}

}  // namespace

QDate finPeriodo(const QString& f_hasta)
{
    return fechaVacia(f_hasta) ? hoy() : fechaListado(f_hasta, QStringLiteral("Hasta"));
}

// With links at rowid 12 and 40 the subquery yields 12, so the student keeps a single row. Without
// a link MIN gives null, nothing matches and the tutor columns stay null. ALUMNO must come earlier
// in the FROM chain.
const QString kPrimerTutor = QStringLiteral(
    "LEFT JOIN TUTOR_ALUMNO ON TUTOR_ALUMNO.rowid = (SELECT MIN(T1.rowid) FROM TUTOR_ALUMNO AS T1 "
    "WHERE T1.TIPO_DOC_ALU = ALUMNO.TIPO_DOC AND T1.NRO_DOC_ALU = ALUMNO.NRO_DOC) "
    "LEFT JOIN TUTOR ON TUTOR_ALUMNO.TIPO_DOC_TUT = TUTOR.TIPO_DOC AND TUTOR_ALUMNO.NRO_DOC_TUT = TUTOR.NRO_DOC ");

const QString kColumnasBaja = QStringLiteral(
    "ALUMNO.APELLIDOS || ', ' || ALUMNO.NOMBRES AS APELLIDO_NOMBRE, "
    "ALUMNO.TIPO_DOC || ': ' || ALUMNO.NRO_DOC AS DOCUMENTO, ALUMNO.SEXO, ALUMNO.NACIONALIDAD, "
    "ALUMNO.DOMI1_CALLE, ALUMNO.DOMI1_NRO, ALUMNO.DOMI1_PISO, ALUMNO.DOMI1_TORRE, ALUMNO.DOMI1_DPTO, "
    "ALUMNO.TELEFONO1, INSCRIPCIONES.FECHA_BAJA, INSCRIPCIONES.TIPO_BAJA, INSCRIPCIONES.MOTIVO, "
    "INSCRIPCIONES.DESTINO, INSCRIPCIONES.ESC_DESTINO");

// Needs EDADALUMNO and TUTOR joined too. The concatenated tutor name is null for a student without
// a tutor.
const QString kColumnasInscripcionNueva = QStringLiteral(
    "ALUMNO.APELLIDOS || ', ' || ALUMNO.NOMBRES AS APELLIDO_NOMBRE, "
    "ALUMNO.TIPO_DOC || ': ' || ALUMNO.NRO_DOC AS DOCUMENTO, ALUMNO.SEXO, ALUMNO.NACIONALIDAD, "
    "ALUMNO.LUGAR_NAC, ALUMNO.FECHA_NAC, EDADALUMNO.EDAD, ALUMNO.LOCALIDAD, ALUMNO.DOMI1_CALLE, "
    "ALUMNO.DOMI1_NRO, ALUMNO.DOMI1_PISO, ALUMNO.DOMI1_TORRE, ALUMNO.DOMI1_DPTO, ALUMNO.TELEFONO1, "
    "TUTOR.APELLIDO || ', ' || TUTOR.NOMBRE AS APELLIDO_NOMBRE_TUTOR, "
    "TUTOR.NACIONALIDAD AS NACIONALIDAD_TUTOR, TUTOR.OCUPACION AS OCUPACION_TUTOR");

const QString kAlumnoYSeccion = QStringLiteral(
    "INSCRIPCIONES INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC "
    "AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC "
    "INNER JOIN SECCIONES ON INSCRIPCIONES.CLAVE = SECCIONES.CLAVE "
    "AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION ");

// Both dates are parsed before the query is touched, so a refused date leaves it unchanged. The
// text must not have a WHERE yet.
void filtrarBajas(ConsultaSql& consulta, const QString& clave, const QString& f_desde, const QString& f_hasta)
{
    const QDate desde = fechaListado(f_desde, QStringLiteral("Desde"));
    // Unlike in finPeriodo, an empty end stays a null date and does not become today.
    const QDate hasta = fechaVacia(f_hasta) ? QDate() : fechaListado(f_hasta, QStringLiteral("Hasta"));
    consulta.sql += " WHERE INSCRIPCIONES.CLAVE = ? AND ";
    // Added before condicionDias receives the parameters, so that the values keep the order of the
    // text.
    consulta.params.positional << clave;
    consulta.sql += condicionDias(QStringLiteral("INSCRIPCIONES.FECHA_BAJA"), desde, hasta, consulta.params) +
                    " AND EXISTS (SELECT 1 FROM ESTADO_INSCRIPCION WHERE ESTADO_INSCRIPCION.ID_INSCRIPCION = "
                    "INSCRIPCIONES.ID_INSCRIPCION AND ESTADO_INSCRIPCION.ID_ESTADO = 98)";
}
