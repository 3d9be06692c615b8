#include "audit/Mod_Auditoria.h"

#include "data/Mdb.h"
#include "data/consultasEdades.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>

namespace {

short anioAuditado = 0;

QList<consulta> leerTextos(const QString& tabla)
{
    QList<consulta> lista;
    for (db::Recordset r = baseDatos().openRecordset("SELECT IDTITULO, PROCEDIMIENTO, TITULO, TITULO_REPORTE FROM " +
                                                     tabla + " ORDER BY rowid");
         !r.eof(); r.moveNext())
        lista.append({r.value(0).toInt(), db::toText(r.value(1)), db::toText(r.value(2)), db::toText(r.value(3))});
    return lista;
}

}  // namespace

void asignarAnioAuditado(short anio)
{
    anioAuditado = anio;
}

short retornarAnioAuditado()
{
    return anioAuditado;
}

void consultas::leerConsultasImportacion()
{
    importacion_ = leerTextos(QStringLiteral("textosImportacion"));
    consolidacion_ = leerTextos(QStringLiteral("textosConsolidacion"));
}

QString consultas::buscarTexto(qint32 idConsulta) const
{
    for (const QList<consulta>* lista : {&importacion_, &consolidacion_})
        for (const consulta& c : *lista)
            if (c.idTitulo == idConsulta)
                return c.textoReporte.trimmed();
    return {};
}

const consulta* consultas::buscarProcedimiento(const QString& procedimiento) const
{
    const QList<consulta>& lista =
        procedimiento.startsWith(QLatin1String("_C_"), Qt::CaseInsensitive) ? consolidacion_ : importacion_;
    for (const consulta& c : lista)
        if (c.procedimiento.compare(procedimiento, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void calcularEdadesAuditoria(const QString& clave, short anio)
{
    // The last condition lets the school's year be read from idxInscripcionesDocumentos alone.
    llenarEdadAlumno({QStringLiteral("SELECT DISTINCT A.TIPO_DOC, A.NRO_DOC, A.FECHA_NAC, NULL AS ID_SECCION"
                                     " FROM ALUMNO A INNER JOIN INSCRIPCIONES I ON A.TIPO_DOC = I.TIPO_DOC"
                                     " AND A.NRO_DOC = I.NRO_DOC WHERE I.CLAVE = ? AND I.ANIO_LECTIVO = ?"
                                     " AND I.TIPO_DOC || I.NRO_DOC IS NOT NULL"),
                      {clave, anio}},
                     QDate(anio, 6, 30));
}

QList<AlumnoAuditoria> buscarAlumnosFechasInvalidas(const QString& clave, short anio)
{
    QStringList fechas;
    for (const char* columna : {"A.FECHA_NAC", "I.FECHA_BAJA", "I.FECHA_DESDE", "I.FECHA_HASTA"})
        fechas << QStringLiteral("substr(%1, 1, 10) < :limite").arg(QLatin1String(columna));
    // Read in the order of the documents, as the checks that join the student are.
    QList<AlumnoAuditoria> alumnos;
    for (db::Recordset r = baseDatos().openRecordset(
             "SELECT A.APELLIDOS, A.NOMBRES, A.TIPO_DOC, A.NRO_DOC FROM ALUMNO A INNER JOIN INSCRIPCIONES I"
             " ON A.TIPO_DOC = I.TIPO_DOC AND A.NRO_DOC = I.NRO_DOC WHERE I.CLAVE = :clave AND I.ANIO_LECTIVO = :anio"
             " AND I.TIPO_DOC || I.NRO_DOC IS NOT NULL AND (" + fechas.join(" OR ") + ") ORDER BY +I.ID_INSCRIPCION",
             QVariantMap{{"clave", clave}, {"anio", anio}, {"limite", db::isoDate(QDate(1900, 1, 1))}});
         !r.eof(); r.moveNext())
        alumnos.append({db::toText(r.value(0)), db::toText(r.value(1)), db::toText(r.value(2)), db::toText(r.value(3))});
    return alumnos;
}

QString Modalidades::buscarModalidad(const QString& nivel, const QString& modalidad)
{
    return "(SELECT trim(NOM_MODALIDAD) FROM COD_MODALIDAD WHERE COD_NIVEL = " + nivel +
           " AND COD_MODALIDAD = " + modalidad + " ORDER BY rowid LIMIT 1)";
}

QString Terminalidades::buscarTerminalidad(const QString& terminalidad, const QString& modalidad)
{
    return "(SELECT trim(NOM_TERMNALIDAD) FROM COD_TERMINALIDAD WHERE COD_TERMINALIDAD = " + terminalidad +
           " AND COD_MODALIDAD = " + modalidad + " ORDER BY rowid LIMIT 1)";
}
