/*
 * Holds what the checks of an audit share: the audited year, their texts, and the temporary tables
 * with the school's inscriptions for the year. An InscripcionesAuditadas must be built first and
 * stay alive while calcularEdadesAuditoria() and buscarAlumnosFechasInvalidas() run, because both
 * read its table and its destructor drops it. The modality and terminality lookups run nothing
 * themselves: they return SQL text to be placed inside a larger query.
 */
#include "audit/Mod_Auditoria.h"

#include "data/Mdb.h"
#include "data/consultasEdades.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDate>

namespace {

// Shared by the whole process; 0 until asignarAnioAuditado() is called.
short anioAuditado = 0;

// The table name is pasted into the SQL, so it must come from the code. The rowid order decides
// which row the searches below find first when an id or a procedure is repeated.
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
    // Both lists are replaced whole, so calling this again rereads the texts; before the first
    // call the searches find nothing.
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
    // The prefix picks one list and the other is not tried: "_c_x" is looked for among the
    // consolidation texts alone.
    const QList<consulta>& lista =
        procedimiento.startsWith(QLatin1String("_C_"), Qt::CaseInsensitive) ? consolidacion_ : importacion_;
    // The pointer returned leads into the list, so it must not be used after
    // leerConsultasImportacion() runs again.
    for (const consulta& c : lista)
        if (c.procedimiento.compare(procedimiento, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Leftover tables are dropped first, so a run can follow one that did not clean up. The index is
// created after the rows are in, which spares its upkeep during the insert.
InscripcionesAuditadas::InscripcionesAuditadas(const QString& clave, short anio)
{
    // The columns as their tables declare them: the checks group and compare them as there.
    baseDatos().execute(QStringLiteral("DROP TABLE IF EXISTS ") + kInscripcionesAuditadas);
    baseDatos().execute(QStringLiteral("DROP TABLE IF EXISTS ") + kCuentaSeccionesAuditadas);
    // VIGENTE is worked out once during the insert, and the checks just test it. The section comes
    // through a LEFT JOIN, so an inscription without a section row is kept, with null codes and
    // not live. Joining type and number with || gives null if either is null, which leaves out
    // incomplete documents.
    baseDatos().execute(
        QStringLiteral("CREATE TABLE ") + kInscripcionesAuditadas +
        " (ID_INSCRIPCION LONG, TIPO_DOC TEXT(30) COLLATE NOCASE, NRO_DOC TEXT(50) COLLATE NOCASE,"
        " APELLIDOS TEXT(50) COLLATE NOCASE, NOMBRES TEXT(50) COLLATE NOCASE, SEXO TEXT(1) COLLATE NOCASE,"
        " FECHA_NAC DATETIME, EDAD LONG, ID_SECCION LONG, FECHA_BAJA DATETIME, FECHA_DESDE DATETIME,"
        " FECHA_HASTA DATETIME, VIGENTE INTEGER, CT_TIPO_ED LONG, CT_NIVEL LONG, CT_ANO_ES LONG,"
        " CT_TURNO TEXT(1) COLLATE NOCASE, CT_SECCION TEXT(25) COLLATE NOCASE, CT_MODAL LONG, COD_TERMINALIDAD LONG)");
    // The school's year in the order of idxInscripcionesDocumentos, which the last condition lets
    // the engine use: each student is found next to the one before.
    baseDatos().execute(
        QStringLiteral("INSERT INTO ") + kInscripcionesAuditadas +
            " SELECT I.ID_INSCRIPCION, A.TIPO_DOC, A.NRO_DOC, A.APELLIDOS, A.NOMBRES, A.SEXO, A.FECHA_NAC, " +
            edadEscolarSql(anio, QStringLiteral("A.FECHA_NAC")) +
            ", I.ID_SECCION, I.FECHA_BAJA, I.FECHA_DESDE, I.FECHA_HASTA, I.ID_SECCION <> 0 AND I.FECHA_BAJA IS NULL"
            " AND I.FECHA_HASTA IS NULL AND S.ID_SECCION IS NOT NULL AND S.FECHA_BAJA IS NULL, S.CT_TIPO_ED,"
            " S.CT_NIVEL, S.CT_ANO_ES, S.CT_TURNO, S.CT_SECCION, S.CT_MODAL, S.COD_TERMINALIDAD"
            " FROM INSCRIPCIONES I CROSS JOIN ALUMNO A ON A.TIPO_DOC = I.TIPO_DOC AND A.NRO_DOC = I.NRO_DOC"
            " LEFT JOIN SECCIONES S ON I.ID_SECCION = S.ID_SECCION AND I.CLAVE = S.CLAVE"
            " AND I.ANIO_LECTIVO = S.ANIO_LECTIVO"
            " WHERE I.CLAVE = ? AND I.ANIO_LECTIVO = ? AND I.TIPO_DOC || I.NRO_DOC IS NOT NULL"
            " ORDER BY I.TIPO_DOC, I.NRO_DOC, I.rowid",
        {clave, anio});
    // The count of each section's live inscriptions, of any document.
    baseDatos().execute(QStringLiteral("CREATE TABLE ") + kCuentaSeccionesAuditadas +
                            " (ID_SECCION LONG, cantidad_alumnos)");
    // Count(I.NRO_DOC) skips null numbers. A section without live inscriptions gets no row at all,
    // not a zero. Whether the section itself is withdrawn is not looked at here; the queries that
    // read the counts test it.
    baseDatos().execute(QStringLiteral("INSERT INTO ") + kCuentaSeccionesAuditadas +
                            " SELECT I.ID_SECCION, Count(I.NRO_DOC) FROM INSCRIPCIONES I WHERE I.CLAVE = ?"
                            " AND I.ANIO_LECTIVO = ? AND I.ID_SECCION <> 0 AND I.FECHA_BAJA IS NULL"
                            " AND I.FECHA_HASTA IS NULL GROUP BY I.ID_SECCION",
                        {clave, anio});
    // The checks of the states look their few inscriptions up.
    baseDatos().execute(QStringLiteral("CREATE INDEX temp.inscripcionesAuditadasId ON inscripcionesAuditadas"
                                       " (ID_INSCRIPCION)"));
}

InscripcionesAuditadas::~InscripcionesAuditadas()
{
    // An exception leaving a destructor would end the program, so a failed drop stays here.
    try {
        baseDatos().execute(QStringLiteral("DROP TABLE IF EXISTS ") + kInscripcionesAuditadas);
        baseDatos().execute(QStringLiteral("DROP TABLE IF EXISTS ") + kCuentaSeccionesAuditadas);
    } catch (const std::exception&) {
        // Only a connection that no longer works refuses it; the table goes with it.
    }
}

// DISTINCT reduces a student with several inscriptions to one row before the ages are filled in.
void calcularEdadesAuditoria(short anio)
{
    // The student's columns, copied as ALUMNO declares them.
    llenarEdadAlumno({QStringLiteral("SELECT DISTINCT I.TIPO_DOC, I.NRO_DOC, I.FECHA_NAC, NULL AS ID_SECCION FROM ") +
                          kInscripcionesAuditadas + " I",
                      {}},
                     QDate(anio, 6, 30),
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("NRO_DOC"), QStringLiteral("FECHA_NAC")});
}

QList<AlumnoAuditoria> buscarAlumnosFechasInvalidas()
{
    QStringList fechas;
    // The first ten characters of a stored date are compared as text, which sorts like the date:
    // "1899-12-30" is below "1900-01-01". A null date makes its comparison null and does not
    // match. The conditions are joined with OR in one query, so an inscription with two such dates
    // is still listed once.
    for (const char* columna : {"I.FECHA_NAC", "I.FECHA_BAJA", "I.FECHA_DESDE", "I.FECHA_HASTA"})
        fechas << QStringLiteral("substr(%1, 1, 10) < :limite").arg(QLatin1String(columna));
    QList<AlumnoAuditoria> alumnos;
    for (db::Recordset r = baseDatos().openRecordset(
             QStringLiteral("SELECT I.APELLIDOS, I.NOMBRES, I.TIPO_DOC, I.NRO_DOC FROM ") + kInscripcionesAuditadas +
                 " I WHERE " + fechas.join(" OR ") + " ORDER BY I.ID_INSCRIPCION",
             QVariantMap{{"limite", db::isoDate(QDate(1900, 1, 1))}});
         !r.eof(); r.moveNext())
        alumnos.append({db::toText(r.value(0)), db::toText(r.value(1)), db::toText(r.value(2)), db::toText(r.value(3))});
    return alumnos;
}

// The arguments are pasted in as SQL, so they can be columns of the enclosing query, evaluated for
// each of its rows. LIMIT 1 keeps the result a single value even when codes are repeated.
QString Modalidades::buscarModalidad(const QString& nivel, const QString& modalidad)
{
    return "(SELECT trim(NOM_MODALIDAD) FROM COD_MODALIDAD WHERE COD_NIVEL = " + nivel +
           " AND COD_MODALIDAD = " + modalidad + " ORDER BY rowid LIMIT 1)";
}

// The terminality comes first and the modality second; both are strings, so swapping them would
// compile and look up the wrong row.
QString Terminalidades::buscarTerminalidad(const QString& terminalidad, const QString& modalidad)
{
    return "(SELECT trim(NOM_TERMNALIDAD) FROM COD_TERMINALIDAD WHERE COD_TERMINALIDAD = " + terminalidad +
           " AND COD_MODALIDAD = " + modalidad + " ORDER BY rowid LIMIT 1)";
}
