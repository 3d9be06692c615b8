// The health listing "A": the students with a health problem (items 1 to 7 answered "0",
// item 8 answered "1"), with their nutrition data when the school records height and weight,
// else with their first tutor.

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/consultasEdades.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/ListadosAlumnos.h"
#include "establishment/ListadosPeriodo.h"

const QString kTablasSaludListadoA = QStringLiteral(
    "INNER JOIN FICHA_SALUD_ALUM ON ALUMNO.TIPO_DOC = FICHA_SALUD_ALUM.TIPO_DOC "
    "AND ALUMNO.NRO_DOC = FICHA_SALUD_ALUM.NRO_DOC "
    "INNER JOIN DATO_FICHASALUD ON DATO_FICHASALUD.IDDATO = FICHA_SALUD_ALUM.DATO ");

QString tablasTutorListadoA()
{
    return kPrimerTutor +
           "LEFT JOIN PARENTESCO ON TUTOR_ALUMNO.ID_PARENTESCO = PARENTESCO.ID_PARENTESCO "
           "LEFT JOIN NIVEL_INSTRUC ON TUTOR.ID_NIVEL_INSTRUC = NIVEL_INSTRUC.ID_NIVEL_INSTRUC ";
}

const QString kNutricionListadoA = QStringLiteral(
    "LEFT JOIN saludAlumno_Nutricion ON INSCRIPCIONES.ID_SECCION = saludAlumno_Nutricion.ID_SECCION "
    "AND ALUMNO.TIPO_DOC = saludAlumno_Nutricion.TIPO_DOC AND ALUMNO.NRO_DOC = saludAlumno_Nutricion.NRO_DOC ");

const QString kItemsListadoA = QStringLiteral(
    "((DATO_FICHASALUD.IDDATO BETWEEN 1 AND 7 AND FICHA_SALUD_ALUM.VALOR = '0') "
    "OR (DATO_FICHASALUD.IDDATO = 8 AND FICHA_SALUD_ALUM.VALOR = '1'))");

namespace {

const QString kFechaBaja = QStringLiteral("INSCRIPCIONES.FECHA_BAJA");

// The section columns as the listing names them, each read from `origen` (the sections made
// once below, or the distinct rows of the listing), the withdrawal date from `baja`; the tutor
// form adds the relationship after the withdrawal date.
QString columnasSeccion(bool conTutor, const QString& origen = QStringLiteral("SECCION_LISTADO"),
                        const QString& baja = kFechaBaja)
{
    QStringList columnas;
    for (const QString& columna : kColumnasSeccionListado.split(QStringLiteral(", "))) {
        if (columna == kFechaBaja) {
            columnas << baja;
            if (conTutor)
                columnas << QStringLiteral("PARENTESCO.NOM_PARENTESCO AS PARENTESCO");
        } else {
            columnas << origen + '.' + columna.section(QLatin1Char(' '), -1).section(QLatin1Char('.'), -1);
        }
    }
    return columnas.join(QStringLiteral(", ")) + ", ";
}

// The school's sections of the year with their descriptions, made once before the listing into a
// temporary table with an index on the section: each row of the listing finds its section
// through the index instead of reading every section of the year.
void crearSeccionesDelAnio(const QString& clave, short anio, bool porCiclo)
{
    QStringList columnas = kColumnasSeccionListado.split(QStringLiteral(", "));
    columnas.removeAll(kFechaBaja);
    db::Database& base = baseDatos();
    base.execute(QStringLiteral("DROP TABLE IF EXISTS temp.SECCION_LISTADO"));
    base.execute("CREATE TABLE temp.SECCION_LISTADO AS SELECT SECCIONES.ID_SECCION, " + columnas.join(QStringLiteral(", ")) +
                     " FROM SECCIONES " + tablasSeccionListado(porCiclo) +
                     "WHERE SECCIONES.CLAVE = ? AND SECCIONES.ANIO_LECTIVO = ? ORDER BY SECCIONES.rowid",
                 {clave, anio});
    base.execute(QStringLiteral("CREATE INDEX temp.idxSeccionListado ON SECCION_LISTADO (ID_SECCION)"));
}

const QString kTablaSeccion =
    QStringLiteral("LEFT JOIN temp.SECCION_LISTADO ON SECCION_LISTADO.ID_SECCION = INSCRIPCIONES.ID_SECCION ");

// Whether each section of the year is there once, and the nutrition rows' ids fit in 32 bits:
// then a row's place in the listing is its inscription's place, its item and its nutrition row.
bool lugaresDelListadoA()
{
    db::Database& base = baseDatos();
    return db::isEmpty(base.scalar(QStringLiteral(
               "SELECT 1 FROM temp.SECCION_LISTADO GROUP BY ID_SECCION HAVING count(*) > 1 LIMIT 1"))) &&
           base.scalar(QStringLiteral("SELECT coalesce(max(rowid), 0) FROM saludAlumno_Nutricion")).toLongLong() <
               (Q_INT64_C(1) << 32);
}

// Each inscription of the school's year (or of one section) with its place when they are read by
// section, into a temporary table keyed by the inscription's row.
void crearPuestosDeInscripciones(const QString& clave, short anio, qint32 idSeccion)
{
    QString puestos = "INSERT INTO temp.PUESTO_LISTADO (FILA, PUESTO) SELECT rowid, row_number() OVER "
                      "(ORDER BY ID_SECCION, rowid) FROM INSCRIPCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?";
    db::Params valores{clave, anio};
    if (idSeccion != -1) {
        puestos += QStringLiteral(" AND ID_SECCION = ?");
        valores.positional << idSeccion;
    }
    db::Database& base = baseDatos();
    base.execute(QStringLiteral("DROP TABLE IF EXISTS temp.PUESTO_LISTADO"));
    base.execute(QStringLiteral("CREATE TABLE temp.PUESTO_LISTADO (FILA INTEGER PRIMARY KEY, PUESTO INTEGER)"));
    base.execute(puestos, valores);
}

// The file as a listing left it: its content version, the rows written through the connection
// and the schema's version.
struct EstadoArchivo {
    quint64 version = 0;
    qint64 cambios = -1;
    qint64 esquema = -1;
};

EstadoArchivo estadoArchivo()
{
    db::Database& base = baseDatos();
    return {base.contentVersion(), base.scalar(QStringLiteral("SELECT total_changes()")).toLongLong(),
            base.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong()};
}

// The last listing A built, and the file as it left it.
struct ListadoAHecho {
    QString clave;
    short anio = 0;
    qint32 idSeccion = 0;
    bool porCiclo = false;
    EstadoArchivo estado;
};

ListadoAHecho& ultimoListadoA()
{
    static ListadoAHecho hecho;
    return hecho;
}

// Whether the tables of the last listing A built for the same school, year and section stand as
// it left them: no row written since and at most one transaction ended, its own. A rollback of
// that transaction takes back the listing's new tables, and the schema's version with them.
bool listadoAlDia(const ListadoAHecho& pedido)
{
    ListadoAHecho& hecho = ultimoListadoA();
    if (hecho.estado.version == 0 || hecho.clave != pedido.clave || hecho.anio != pedido.anio ||
        hecho.idSeccion != pedido.idSeccion || hecho.porCiclo != pedido.porCiclo)
        return false;
    const EstadoArchivo ahora = estadoArchivo();
    if (ahora.cambios != hecho.estado.cambios || ahora.esquema != hecho.estado.esquema ||
        (ahora.version != hecho.estado.version && ahora.version != hecho.estado.version + 1))
        return false;
    // Taken as it stands: the end of the caller's transaction, which writes nothing here, does
    // not make it stale.
    hecho.estado = ahora;
    return true;
}

}  // namespace

bool prepararListadoA(const QString& clave, short anio, qint32 idSeccion)
{
    // The current states are not rebuilt here: nothing of the listing reads them, and every
    // other reader of UltimoEstadoAlumno rebuilds it for itself first.

    // Each student's age at his latest height or weight record; both items read in one range of
    // his health sheet. The school's year is read in the order of its documents, so each student
    // and his sheet are found next to the one before; a student is grouped by his row, which his
    // document (the table's key) and birth date follow from.
    ConsultaSql referencia{
        "SELECT ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.FECHA_NAC, SECCIONES.ID_SECCION, "
        "MAX(FICHA_SALUD_ALUM.FECHA) AS FECHA_REFERENCIA FROM INSCRIPCIONES "
        "INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC "
        "INNER JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
        "AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO "
        "INNER JOIN FICHA_SALUD_ALUM ON ALUMNO.TIPO_DOC = FICHA_SALUD_ALUM.TIPO_DOC "
        "AND ALUMNO.NRO_DOC = FICHA_SALUD_ALUM.NRO_DOC "
        "WHERE INSCRIPCIONES.ANIO_LECTIVO = ? AND FICHA_SALUD_ALUM.DATO BETWEEN 9 AND 10 AND FICHA_SALUD_ALUM.DATO IN (9,10) "
        "AND FICHA_SALUD_ALUM.VALOR IS NOT NULL AND INSCRIPCIONES.CLAVE = ? "
        "AND INSCRIPCIONES.TIPO_DOC || INSCRIPCIONES.NRO_DOC IS NOT NULL",
        {anio, clave}};
    if (idSeccion > 0) {
        referencia.sql += QStringLiteral(" AND SECCIONES.ID_SECCION = ?");
        referencia.params.positional << idSeccion;
    }
    referencia.sql += QStringLiteral(" GROUP BY ALUMNO.rowid, SECCIONES.ID_SECCION");
    llenarEdadAlumnoReferencia(referencia);

    // REPORTE_DATOS_ALUMNOS is replaced by the listing itself, once its rows are made.
    borrarTablasTrabajo({QStringLiteral("TMP_SALUDALUMNO")});
    baseDatos().execute("CREATE TABLE TMP_SALUDALUMNO AS SELECT CLAVE, ANIO_LECTIVO FROM INSCRIPCIONES "
                        "WHERE CLAVE = ? AND ANIO_LECTIVO = ? GROUP BY CLAVE, ANIO_LECTIVO",
                        {clave, anio});
    // Whether the stored height and weight query (saludAlumno_Talla_Peso) has a row: a height or
    // weight record of a student of the school's year. Asked of the tables, without grouping them all.
    const bool conNutricion =
        baseDatos()
            .scalar("SELECT EXISTS (SELECT 1 FROM INSCRIPCIONES INNER JOIN FICHA_SALUD_ALUM "
                    "ON FICHA_SALUD_ALUM.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
                    "AND FICHA_SALUD_ALUM.NRO_DOC = INSCRIPCIONES.NRO_DOC "
                    "INNER JOIN DATO_FICHASALUD ON DATO_FICHASALUD.IDDATO = FICHA_SALUD_ALUM.DATO "
                    "WHERE FICHA_SALUD_ALUM.DATO IN (9, 10) AND INSCRIPCIONES.CLAVE = ? "
                    "AND INSCRIPCIONES.ANIO_LECTIVO = ?)",
                    {clave, anio})
            .toBool();
    if (conNutricion) {
        borrarTablasTrabajo({QStringLiteral("saludAlumno_Nutricion")});
        baseDatos().runQueryDef(QStringLiteral("saludALumno_ProblemasNutricion"));
        // Built with its index: the listing looks each student of each section up in it.
        baseDatos().execute(
            "CREATE INDEX idxSaludAlumnoNutricion ON saludAlumno_Nutricion (TIPO_DOC, NRO_DOC, ID_SECCION)");
    }
    return conNutricion;
}

void EstablecimientoGral::listadoA(qint32 idSeccion)
{
    const QString clave = Clave();
    const short anio = retornarAnioLectivo();
    const bool porCiclo = idTipoOrganizacion() == QLatin1String("AE") || idTipoOrganizacion() == QLatin1String("SC");
    ListadoAHecho pedido{clave, anio, idSeccion, porCiclo, {}};
    if (listadoAlDia(pedido))
        return;
    ultimoListadoA() = {};
    reconstruirTablas({QStringLiteral("REPORTE_DATOS_ALUMNOS")}, [&] {
        const bool conNutricion = prepararListadoA(clave, anio, idSeccion);
        crearSeccionesDelAnio(clave, anio, porCiclo);
        QString sql;
        db::Params params{clave, anio};
        // The items 1 to 8 read in one range of the student's health sheet.
        QString filtro = "WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? "
                         "AND FICHA_SALUD_ALUM.DATO BETWEEN 1 AND 8 AND " + kItemsListadoA;
        if (idSeccion != -1) {
            filtro += QStringLiteral(" AND INSCRIPCIONES.ID_SECCION = ?");
            params.positional << idSeccion;
        }
        if (conNutricion) {
            // The rows are told apart narrow: the student, his item and his health record by their
            // rows (every column read from them follows from the row), the rest by its values. Each
            // distinct row then reads its columns by row id.
            const QString valores = columnasSeccion(false) +
                                    "saludAlumno_Nutricion.edad, saludAlumno_Nutricion.PESO, "
                                    "saludAlumno_Nutricion.TALLA, saludAlumno_Nutricion.IMC";
            const QString distintas = "ALUMNO.rowid AS FILA_ALUMNO, FICHA_SALUD_ALUM.rowid AS FILA_FICHA, "
                                      "SALUD_ALUM.rowid AS FILA_SALUD, " + valores;
            const QString tablas = "CROSS JOIN ALUMNO ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND ALUMNO.NRO_DOC = "
                                   "INSCRIPCIONES.NRO_DOC " + kTablasSaludListadoA +
                                   "LEFT JOIN SALUD_ALUM ON ALUMNO.TIPO_DOC = SALUD_ALUM.TIPO_DOC AND ALUMNO.NRO_DOC = "
                                   "SALUD_ALUM.NRO_DOC " + kNutricionListadoA + kTablaSeccion + filtro;
            QString filas;
            QString orden;
            if (lugaresDelListadoA()) {
                // The rows keep the order in which they first come when the school's inscriptions
                // are read by section (each student's items in order, then his nutrition rows),
                // which ties in the printed order fall back to. They are found in the order of the
                // students' documents instead, so that each student, his sheet and his health
                // record are read next to the one before. A row's place is the least of its
                // inscription's place and nutrition row among the inscriptions it comes from, in
                // one number: the place above 32 bits, the nutrition row below.
                crearPuestosDeInscripciones(clave, anio, idSeccion);
                // A student's document is never empty here: he is found by it.
                filas = "SELECT " + distintas + ", min(PUESTO_LISTADO.PUESTO * 4294967296 + "
                        "coalesce(saludAlumno_Nutricion.rowid, 0)) AS PUESTO, FICHA_SALUD_ALUM.DATO AS ORDEN_ITEM "
                        "FROM INSCRIPCIONES CROSS JOIN temp.PUESTO_LISTADO ON PUESTO_LISTADO.FILA = "
                        "INSCRIPCIONES.rowid " + tablas +
                        " AND INSCRIPCIONES.TIPO_DOC || INSCRIPCIONES.NRO_DOC IS NOT NULL GROUP BY ALUMNO.rowid, "
                        "FICHA_SALUD_ALUM.rowid, SALUD_ALUM.rowid, " + valores;
                orden = QStringLiteral(" ORDER BY FILAS.PUESTO >> 32, FILAS.ORDEN_ITEM, FILAS.PUESTO & 4294967295, "
                                       "FILAS.FILA_FICHA");
            } else {
                // Found in the order of the inscriptions by section, each distinct row where it
                // first comes.
                filas = "SELECT DISTINCT " + distintas + " FROM INSCRIPCIONES " + tablas;
            }
            sql = "WITH FILAS AS (" + filas + ") SELECT " + kColumnasAlumnoListado + ", " +
                  columnasSeccion(false, QStringLiteral("FILAS"), QStringLiteral("FILAS.FECHA_BAJA")) +
                  "DATO_FICHASALUD.DATO, DATO_FICHASALUD.IDDATO, FICHA_SALUD_ALUM.VALOR, FILAS.edad, FILAS.PESO, "
                  "FILAS.TALLA, FILAS.IMC, SALUD_ALUM.OBRA_SOCIAL, SALUD_ALUM.NRO_AFILIADO FROM FILAS "
                  "CROSS JOIN ALUMNO ON ALUMNO.rowid = FILAS.FILA_ALUMNO "
                  "CROSS JOIN FICHA_SALUD_ALUM ON FICHA_SALUD_ALUM.rowid = FILAS.FILA_FICHA "
                  "CROSS JOIN DATO_FICHASALUD ON DATO_FICHASALUD.IDDATO = FICHA_SALUD_ALUM.DATO "
                  "LEFT JOIN SALUD_ALUM ON SALUD_ALUM.rowid = FILAS.FILA_SALUD "
                  "CROSS JOIN \"MAESTRO ESTABLECIMIENTOS\" AS M ON M.CLAVE = ?" + orden;
            params.positional << clave;
        } else {
            // One row per health item with the student's first tutor.
            sql = "SELECT DISTINCT " + kColumnasAlumnoListado + ", " + kColumnasTutorListado + ", " +
                  columnasSeccion(true) +
                   "DATO_FICHASALUD.DATO, DATO_FICHASALUD.IDDATO, FICHA_SALUD_ALUM.VALOR, "
                   "'0' AS edad, 0 AS peso, 0 AS talla, NULL AS IMC, SALUD_ALUM.OBRA_SOCIAL, "
                   "SALUD_ALUM.NRO_AFILIADO FROM " + kTablasAlumnoListado + kTablasSaludListadoA +
                   "LEFT JOIN SALUD_ALUM ON ALUMNO.TIPO_DOC = SALUD_ALUM.TIPO_DOC AND ALUMNO.NRO_DOC = SALUD_ALUM.NRO_DOC " +
                   tablasTutorListadoA() + kTablaSeccion + filtro;
        }
        // Its columns are the school's checked values but for the computed ones.
        baseDatos().replaceTable(QStringLiteral("REPORTE_DATOS_ALUMNOS"), sql, params,
                                 db::Database::CheckValues::computed);
        baseDatos().execute(QStringLiteral("DROP TABLE temp.SECCION_LISTADO"));
        baseDatos().execute(QStringLiteral("DROP TABLE IF EXISTS temp.PUESTO_LISTADO"));
        pedido.estado = estadoArchivo();
        ultimoListadoA() = pedido;
    });
}
