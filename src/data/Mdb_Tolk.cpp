#include "data/Mdb_Tolk.h"

#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "platform/db/Sql.h"


namespace {

QVariant anioActual()
{
    return retornarAnioLectivo();
}

// Condition shared by the two fused-division checks, after the group or name condition: a live
// row with the same codes (a dropped one may be added again).
const QString kMismaDivision =
    " AND SECCIONES.FECHA_BAJA IS NULL AND SECCIONES.CT_TIPO_ED = 1 AND SECCIONES.CT_NIVEL = ? AND SECCIONES.CT_MODAL = ?"
    " AND SECCIONES.COD_TERMINALIDAD = ? AND SECCIONES.OTRA_TERM = ? AND SECCIONES.CT_ANO_ES = ?"
    " AND SECCIONES.CT_TURNO = ? AND SECCIONES.COD_LUGAR = ? AND SECCIONES.ARTIC_EXTEN = ?"
    " AND SECCIONES.CT_TIPO_SE = ?";
// The section type of a fused division, bound last in that condition.
const QString kDivision = QStringLiteral("F");

}  // namespace

ConsultaSql sqlDesfavorabilidad()
{
    return {"SELECT TS_DESFAVORABILIDAD.* FROM TS_DESFAVORABILIDAD WHERE idDesfavorabilidad <> 15", {}};
}

ConsultaSql sqlDependenciasPrivadas()
{
    return {"SELECT TS_TIPOS_DEPENDENCIA_PRIVADA.* FROM TS_TIPOS_DEPENDENCIA_PRIVADA", {}};
}

ConsultaSql sqlSubvenciones()
{
    return {"SELECT TS_SUBVENCION.* FROM TS_SUBVENCION", {}};
}

ConsultaSql sqlUbicaciones()
{
    return {"SELECT TS_UBICACIONES.* FROM TS_UBICACIONES", {}};
}

ConsultaSql sqlCooperadoras()
{
    return {"SELECT TS_COOPERADORA.* FROM TS_COOPERADORA", {}};
}

ConsultaSql sqlCategorias()
{
    return {"SELECT TS_CATEGORIAS.* FROM TS_CATEGORIAS", {}};
}

ConsultaSql sqlLocalidades(const QString& codigoDistrito)
{
    if (codigoDistrito.isEmpty())
        return {"SELECT TS_LOCALIDADES.* FROM TS_LOCALIDADES"
                " WHERE ((idLocalidad <> 9998 AND idLocalidad <> 9999) OR idLocalidad = 0) AND eslocalidad <> 0"
                " ORDER BY descripcionLocalidad COLLATE ESPANOL",
                {}};
    return {"SELECT TS_LOCALIDADES.* FROM TS_LOCALIDADES"
            " WHERE ((CodigoDistrito = ? AND idLocalidad <> 9998 AND idLocalidad <> 9999) OR idLocalidad = 0)"
            " AND eslocalidad <> 0 ORDER BY descripcionLocalidad COLLATE ESPANOL",
            {codigoDistrito}};
}

ConsultaSql sqlAniosSalud(const QString& clave)
{
    return {"SELECT DISTINCT INSCRIPCIONES.ANIO_LECTIVO FROM FICHA_SALUD_ALUM INNER JOIN INSCRIPCIONES"
            " ON FICHA_SALUD_ALUM.NRO_DOC = INSCRIPCIONES.NRO_DOC AND FICHA_SALUD_ALUM.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
            " WHERE INSCRIPCIONES.CLAVE = ?",
            {clave}};
}

ConsultaSql sqlAniosSae(const QString& clave)
{
    return {"SELECT DISTINCT INSCRIPCIONES.ANIO_LECTIVO FROM ALUMNO_SAE INNER JOIN INSCRIPCIONES"
            " ON ALUMNO_SAE.IDINSCRIPCION = INSCRIPCIONES.ID_INSCRIPCION"
            " WHERE INSCRIPCIONES.CLAVE = ?",
            {clave}};
}

bool existenDatosSae(const QString& clave)
{
    const QString conServicio =
        "ALUMNO_SAE INNER JOIN INSCRIPCIONES ON ALUMNO_SAE.IDINSCRIPCION = INSCRIPCIONES.ID_INSCRIPCION";
    const QString vigentes = "WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.FECHA_BAJA IS NULL";
    // The service is loaded for the working year: its inscriptions answer at once, where the
    // school's every year would be walked, oldest first, before reaching them.
    return existenRegistros(conServicio, vigentes + " AND INSCRIPCIONES.ANIO_LECTIVO = ?", {clave, anioActual()}) ||
           existenRegistros(conServicio, vigentes, {clave});
}

bool existenDatosSalud(const QString& clave, bool soloAnioLectivo)
{
    QString condicion = "WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.FECHA_BAJA IS NULL";
    QVariantList params{clave};
    if (soloAnioLectivo) {
        condicion += " AND INSCRIPCIONES.ANIO_LECTIVO = ?";
        params << anioActual();
    }
    return existenRegistros("FICHA_SALUD_ALUM INNER JOIN INSCRIPCIONES ON FICHA_SALUD_ALUM.NRO_DOC = INSCRIPCIONES.NRO_DOC"
                            " AND FICHA_SALUD_ALUM.TIPO_DOC = INSCRIPCIONES.TIPO_DOC",
                            condicion, params);
}

bool existeEstablecimiento(const QString& clave)
{
    return existenRegistros("[MAESTRO ESTABLECIMIENTOS]", "WHERE CLAVE = ?", {clave});
}

bool existeInscripcionSimple(const QString& clave, const QString& tipoDoc, const QString& nroDoc, short anio)
{
    return existenRegistros(
        "COD_NIVEL INNER JOIN (SECCIONES INNER JOIN INSCRIPCIONES ON SECCIONES.CLAVE = INSCRIPCIONES.CLAVE"
        " AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO AND SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION)"
        " ON COD_NIVEL.CODIGO = SECCIONES.CT_NIVEL",
        "WHERE INSCRIPCIONES.TIPO_DOC = ? AND INSCRIPCIONES.NRO_DOC = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?"
        " AND INSCRIPCIONES.CLAVE = ? AND COD_NIVEL.MULTIPLE = 0 AND INSCRIPCIONES.FECHA_HASTA IS NULL",
        {db::storedText(tipoDoc), db::storedText(nroDoc), anio, clave});
}

bool hayInscriptos(const QString& clave, bool soloAbiertas)
{
    const QString inscripcionesEnSecciones = "INSCRIPCIONES AS INS INNER JOIN SECCIONES AS SEC ON INS.CLAVE = SEC.CLAVE"
                                             " AND INS.ANIO_LECTIVO = SEC.ANIO_LECTIVO AND INS.ID_SECCION = SEC.ID_SECCION";
    // The open ones are those the school's enrolment counts: the first one found answers.
    if (soloAbiertas)
        return existenRegistros(inscripcionesEnSecciones,
                                "WHERE INS.CLAVE = ? AND INS.ANIO_LECTIVO = ? AND INS.FECHA_HASTA IS NULL"
                                " AND INS.ID_SECCION <> 0 AND SEC.FECHA_BAJA IS NULL AND INS.NRO_DOC IS NOT NULL",
                                {clave, retornarAnioLectivo()});
    return existenRegistros(inscripcionesEnSecciones, "WHERE INS.CLAVE = ? AND INS.ANIO_LECTIVO = ? AND INS.ID_SECCION <> 0",
                            {clave, anioActual()});
}

int contarInscripcionesSeccionAnio(const QString& clave, int idSeccion)
{
    if (idSeccion == 0)
        return 0;
    const bool hay = existenRegistros(
        "SECCIONES INNER JOIN INSCRIPCIONES ON SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION"
        " AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO AND SECCIONES.CLAVE = INSCRIPCIONES.CLAVE",
        "WHERE INSCRIPCIONES.ANIO_LECTIVO = ? AND SECCIONES.ID_SECCION = ? AND INSCRIPCIONES.CLAVE = ?",
        {anioActual(), idSeccion, clave});
    return hay ? 1 : 0;
}

int buscarCodigoTerminalidad(const ConsultaSql& terminalidades, const QString& nombre)
{
    const QString buscado = db::foldCase(nombre.trimmed());
    for (db::Recordset filas = baseDatos().openRecordset(terminalidades.sql, terminalidades.params); !filas.eof();
         filas.moveNext()) {
        if (db::foldCase(db::toText(filas.value("NOM_TERMNALIDAD"))) == buscado)
            return filas.value("COD_TERMINALIDAD").toInt();
    }
    return -1;
}

int retornarNuevoCodigoTerminalidad(int modalidad)
{
    QString sql = "SELECT MAX(COD_TERMINALIDAD) AS MAXCOD FROM COD_TERMINALIDAD";
    db::Params params;
    if (modalidad != -1) {
        sql += " WHERE COD_MODALIDAD = ?";
        params = db::Params{modalidad};
    }
    const QVariant mayor = baseDatos().scalar(sql, params);
    return mayor.isNull() ? 1 : mayor.toInt() + 1;
}

bool existeSeccionPolimodalGrupo(const QString& clave, int idMultiple, int nivel, int modalidad, int terminalidad,
                                 const QString& otraTerm, int anioEs, const QString& turno, int lugar,
                                 const QString& lugarExtension)
{
    return existenRegistros("SECCIONES",
                            "WHERE SECCIONES.CLAVE = ? AND SECCIONES.ANIO_LECTIVO = ? AND SECCIONES.ID_MULTIPLE = ?" +
                                kMismaDivision,
                            {clave, anioActual(), idMultiple, nivel, modalidad, terminalidad, otraTerm.trimmed(),
                             anioEs, turno, lugar, lugarExtension.trimmed(), kDivision});
}

bool existeSeccionPolimodal(const QString& clave, int nivel, int modalidad, int terminalidad, const QString& otraTerm,
                            int anioEs, const QString& turno, const QString& nombreSeccion, int lugar,
                            const QString& lugarExtension, int idExcluido)
{
    QString condicion = "WHERE SECCIONES.CLAVE = ? AND SECCIONES.ANIO_LECTIVO = ? AND SECCIONES.CT_SECCION = ?" +
                        kMismaDivision;
    QVariantList params{clave, anioActual(), nombreSeccion.trimmed(), nivel, modalidad, terminalidad,
                        otraTerm.trimmed(), anioEs, turno, lugar, lugarExtension.trimmed(), kDivision};
    if (idExcluido != 0) {
        condicion += " AND SECCIONES.ID_SECCION <> ?";
        params << idExcluido;
    }
    return existenRegistros("SECCIONES", condicion, params);
}

bool contieneArroba(const QString& email)
{
    return email.contains('@');
}

void insertarTerminalidad(int modalidad, int codigo, const QString& nombre, const QString& agregada, short duracion)
{
    baseDatos().execute(db::insertStatement("COD_TERMINALIDAD", columnasDeTerminalidades()),
                        {modalidad, codigo, nombre, agregada, duracion});
}

const QStringList& columnasDeTerminalidades()
{
    static const QStringList columnas = {"COD_MODALIDAD", "COD_TERMINALIDAD", "NOM_TERMNALIDAD", "AGREGADA",
                                         "DURACION"};
    return columnas;
}

int agregarTerminalidadesDesde(db::Database& base, const QString& desde)
{
    base.execute("INSERT INTO main.COD_TERMINALIDAD (" + listaColumnas(columnasDeTerminalidades()) +
                 ") SELECT COD_MODALIDAD, COD_NUEVO, NOM_TERMNALIDAD, AGREGADA, DURACION FROM " + desde +
                 " ORDER BY COD_MODALIDAD, COD_NUEVO");
    return base.rowsAffected();
}

QVariant retornarCampoActual(const db::Recordset& filas, const QString& campo)
{
    if (filas.recordCount() == 0)
        return QString("-1");
    return filas.value(campo);
}

bool esGrupoMultiple(const QString& clave, int idMultiple)
{
    return contarRegistros("SELECT * FROM SECCIONES WHERE ID_MULTIPLE = ? AND CLAVE = ? AND ANIO_LECTIVO = ?",
                           {idMultiple, clave, anioActual()}) > 1;
}
