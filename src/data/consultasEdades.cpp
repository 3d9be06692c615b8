#include "data/consultasEdades.h"

#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "platform/db/BulkCopy.h"

namespace {

// yyyymmdd of a date column stored as ISO text.
QString numeroFecha(const QString& columna)
{
    return "CAST(replace(substr(" + columna + ", 1, 10), '-', '') AS INTEGER)";
}

// Whole years between two yyyymmdd numbers: the whole part of the difference / 10000,
// as the age rules take it (integer division).
QString aniosEntre(const QString& referencia, const QString& nacimiento)
{
    return "(((" + referencia + ") - (" + nacimiento + ")) / 10000)";
}

// The age on 30 June of a school year given as an SQL expression.
QString edadEscolar(const QString& anio, const QString& nacimiento)
{
    return aniosEntre("(" + anio + ") * 10000 + 630", numeroFecha(nacimiento));
}

QString subconsulta(const QString& sql)
{
    QString texto = sql.trimmed();
    while (texto.endsWith(';'))
        texto.chop(1);
    return "(" + texto + ") AS ORIGEN";
}

const QStringList kColumnasEdad = {"TIPO_DOC", "NRO_DOC", "FECHA_NAC", "EDAD", "IDSECCION"};

// Empties the table and fills it with one statement, both or neither. The values the statement
// makes (the age, and whatever the caller's selection computes) are checked against their columns
// in one pass over the rows copied, not row by row on their way in; those it reads straight from
// a column of the same declaration were checked when they were written.
void rellenarEdadAlumno(const QStringList& columnas, const QString& seleccion, const db::Params& params,
                        const QStringList& copiadas = {})
{
    db::Transaction transaccion(baseDatos());
    ejecutarSentencia(baseDatos(), "DELETE FROM EDADALUMNO");
    const QString tabla = QStringLiteral("EDADALUMNO");
    QStringList hechas = db::madeColumns(baseDatos(), tabla, columnas, seleccion);
    for (const QString& columna : copiadas)
        hechas.removeAll(columna);
    db::copyCheckedRows(baseDatos(), tabla, columnas, seleccion, hechas, params);
    transaccion.commit();
}

}  // namespace

QString edadEscolarSql(short anio, const QString& nacimiento)
{
    return edadEscolar(QString::number(anio), nacimiento);
}

void llenarEdadAlumno(const ConsultaSql& origen, const QDate& fechaReferencia, const QStringList& copiadas)
{
    rellenarEdadAlumno(kColumnasEdad,
                       "SELECT ORIGEN.TIPO_DOC, ORIGEN.NRO_DOC, ORIGEN.FECHA_NAC, " +
                           edadEscolarSql(short(fechaReferencia.year()), "ORIGEN.FECHA_NAC") +
                           ", ORIGEN.ID_SECCION FROM " + subconsulta(origen.sql),
                       origen.params, copiadas);
}

void llenarEdadAlumnoReferencia(const ConsultaSql& origen)
{
    rellenarEdadAlumno(kColumnasEdad,
                       "SELECT ORIGEN.TIPO_DOC, ORIGEN.NRO_DOC, ORIGEN.FECHA_NAC, " +
                           aniosEntre(numeroFecha("ORIGEN.FECHA_REFERENCIA"), numeroFecha("ORIGEN.FECHA_NAC")) +
                           " * 12, ORIGEN.ID_SECCION FROM " + subconsulta(origen.sql),
                       origen.params);
}

void llenarEdadNuevasInscripciones(const QString& clave, const QDate& inicio, const QDate& fin)
{
    db::Params params;
    const QString nuevas = condicionInscripcionesNuevas(clave, inicio, fin, params);
    rellenarEdadAlumno(
        kColumnasEdad + QStringList{"ANIO_LECTIVO"},
        "SELECT INSCRIPCIONES.TIPO_DOC, INSCRIPCIONES.NRO_DOC, ALUMNO.FECHA_NAC, " +
            edadEscolar("INSCRIPCIONES.ANIO_LECTIVO", "ALUMNO.FECHA_NAC") +
            ", INSCRIPCIONES.ID_SECCION, INSCRIPCIONES.ANIO_LECTIVO"
            " FROM INSCRIPCIONES INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC"
            " AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC WHERE " +
            nuevas + " ORDER BY INSCRIPCIONES.rowid",
        params);
}

void calcularEdadesAlumnos(const QString& clave, const QDate& fechaReferencia, short anioLectivo)
{
    // The birth date is read from idxAlumnoSexoNacimiento, not from the whole student row.
    llenarEdadAlumno({"SELECT ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.FECHA_NAC, INSCRIPCIONES.ID_SECCION"
                      " FROM ALUMNO INDEXED BY idxAlumnoSexoNacimiento INNER JOIN INSCRIPCIONES"
                      " ON ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC AND ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
                      " WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?"
                      " GROUP BY ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.FECHA_NAC, INSCRIPCIONES.ID_SECCION",
                      {clave, anioLectivo}},
                     fechaReferencia);
}
