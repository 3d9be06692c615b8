// The branches' members with which the windows of temporary inscription work on an offer: the
// temporary student file prepared for the branch, the students of an offer, the sections that
// present it and the printed list of the year's temporary inscriptions. The check of a typed
// document is the admission check's (AdmisionDocumento.cpp).
#include "core/AjustesVentana.h"
#include "core/Reporte.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "establishment/EstablecimientoEspecial.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/EstablecimientoRama.h"
#include "establishment/OfertaEducativa.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

namespace {

using C = ClaseEstablecimiento;
using M = Miembro;

// The branch's settings of the temporary student file: the sibling questions and, on modify,
// the "Nuevo" button.
AjustesVentana ajustesFichaTransitoria(C clase, bool modificar)
{
    AjustesVentana ajustes;
    // EGBA adds no setting for these controls, so whatever the window itself starts with holds for
    // that class.
    if (clase != C::EGBA) {
        for (const char* control : {"TX_cant_hnos", "TX_hnos_en_estab", "Label3", "Label4"})
            ajustes.visible(QString::fromLatin1(control), true);
    }
    // Has an effect only on modify: when adding, the button keeps the window's own state even for
    // these five classes.
    const bool ocultaNuevo = clase == C::EGBA || clase == C::Polimodal || clase == C::CENS || clase == C::FP ||
                             clase == C::Especial;
    if (modificar && ocultaNuevo)
        ajustes.visible(QStringLiteral("BTN_nuevos_alumno"), false);
    return ajustes;
}

// The live sections of the year that present the offer: the condition on each branch's names.
QString condicionSecciones(C clase, const ClaveOferta& c)
{
    const auto n = [](qint64 valor) { return QString::number(valor); };
    const QString tipo = n(c.tipoEducacion), nivel = n(c.nivel), anio = n(c.anioEstudio);
    // The turno is the one text among the keys, so it is quoted here before it is pasted into the
    // SQL; the others go in as plain digits.
    const QString turno = db::quote(c.turno);
    switch (clase) {
    // The prefix has to be a name known to the statement that sqlSecciones builds around this
    // condition: the alias S for CEC and AE, the table's own name for the rest. CEC compares no
    // modality or terminality because leerClaveOferta does not fill them for it.
    case C::CEC:
        return "S.ct_tipo_ed=" + tipo + " AND S.ct_nivel=" + nivel + " AND S.ct_ano_es=" + anio +
               " AND S.ct_turno=" + turno + " AND S.codciclo=" + n(c.ciclo);
    case C::AE:
        return "s.ct_tipo_ed=" + tipo + " AND s.ct_nivel=" + nivel + " AND s.ct_ano_es=" + anio +
               " AND s.ct_turno=" + turno + " AND s.ct_modal=" + n(c.modalidad) +
               " AND s.cod_terminalidad=" + n(c.terminalidad) + " AND s.codciclo=" + n(c.ciclo);
    case C::FC: {
        QString condicion = "SECCIONES.ct_tipo_ed=" + tipo + " AND SECCIONES.ct_nivel=" + nivel +
                            " AND SECCIONES.ct_ano_es=" + anio + " AND SECCIONES.CT_MODAL =" + n(c.modalidad) +
                            " AND SECCIONES.ct_turno=" + turno + " AND SECCIONES.codciclo=" + n(c.ciclo);
        // -1 is how codigoOpcional reports a blank terminality. The comparison is then dropped, so
        // the offer takes sections with the same other codes whatever terminality they carry.
        if (c.terminalidad != -1)
            condicion += " AND SECCIONES.COD_TERMINALIDAD=" + n(c.terminalidad);
        return condicion;
    }
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::Especial:
        break;
    }
    // Serves Polimodal, AA, CENS, FP and Especial, which do not compare the cycle. Inicial, EGB,
    // BS and EGBA do not arrive here, as sqlSeccionesInscripcionTransitoria passes them to gral()
    // first.
    return "SECCIONES.ct_tipo_ed=" + tipo + " AND SECCIONES.ct_nivel=" + nivel + " AND SECCIONES.ct_ano_es=" + anio +
           " AND SECCIONES.ct_turno=" + turno + " AND SECCIONES.ct_modal=" + n(c.modalidad) +
           " AND SECCIONES.cod_terminalidad=" + n(c.terminalidad);
}

// The make-table text of the temporary inscriptions report, by class.
QString textoReporte(C clase, const QString& condicion)
{
    // This flag governs both the M and D columns and the joins that supply them, and the ORDER BY
    // of a class may name those aliases only if the class is listed here. Taking AE out, for
    // example, would leave its ORDER BY naming tables that were never joined.
    const bool conModalidad = clase == C::AE || clase == C::FC || clase == C::Polimodal || clase == C::AA ||
                              clase == C::CENS || clase == C::FP;
    const bool anioOCiclo = clase == C::CEC || clase == C::AE || clase == C::FC;
    QString sql =
        "CREATE TABLE RPT_INSCRIPCIONES_TRANSITORIAS AS SELECT ALUMNO.APELLIDOS, ALUMNO.NOMBRES, ALUMNO.FECHA_NAC, "
        "ALUMNO.SEXO, ALUMNO.NACIONALIDAD, ALUMNO.DOMI1_CALLE, ALUMNO.DOMI1_NRO, ALUMNO.DOMI1_PISO, "
        "ALUMNO.DOMI1_TORRE, ALUMNO.DOMI1_DPTO, ALUMNO.TELEFONO1, ALUMNO.LOCALIDAD, INSCRIPCIONES_TRANSITORIAS.TIPO_DOC, INSCRIPCIONES_TRANSITORIAS.NRO_DOC, INSCRIPCIONES_TRANSITORIAS.CLAVE, "
        "INSCRIPCIONES_TRANSITORIAS.CT_TIPO_ED, T.DESCRIP AS tipoEducacion, INSCRIPCIONES_TRANSITORIAS.CT_NIVEL, N.DESCRIP AS nivel, INSCRIPCIONES_TRANSITORIAS.CT_ANO_ES, ";
    // FP does not join ANIOS_ESTUDIO, so an empty literal stands in under the same name. The table
    // then has the same columns for every class, as with the two modality columns below.
    sql += clase == C::FP ? "'' AS ANIO_EST, " : "A.ANIO_EST, ";
    sql += "INSCRIPCIONES_TRANSITORIAS.CT_MODAL, ";
    sql += conModalidad ? "M.NOM_MODALIDAD, " : "'' AS NOM_MODALIDAD, ";
    sql += "INSCRIPCIONES_TRANSITORIAS.COD_TERMINALIDAD, ";
    sql += conModalidad ? "D.NOM_TERMNALIDAD, " : "'' AS NOM_TERMNALIDAD, ";
    // An inscription without its ALUMNO row is lost through the INNER JOIN, while the LEFT JOINs
    // keep one whose level, type or shift has no description.
    sql += "INSCRIPCIONES_TRANSITORIAS.CT_TURNO, R.DESCRIP AS turno, INSCRIPCIONES_TRANSITORIAS.CODCICLO, INSCRIPCIONES_TRANSITORIAS.OTRA_TERM, INSCRIPCIONES_TRANSITORIAS.FECHA_DESDE, INSCRIPCIONES_TRANSITORIAS.FECHA_HASTA, INSCRIPCIONES_TRANSITORIAS.FECHA_BAJA, "
           "INSCRIPCIONES_TRANSITORIAS.HNOS_EN_ESC FROM INSCRIPCIONES_TRANSITORIAS INNER JOIN ALUMNO ON ALUMNO.TIPO_DOC = INSCRIPCIONES_TRANSITORIAS.TIPO_DOC "
           "AND ALUMNO.NRO_DOC = INSCRIPCIONES_TRANSITORIAS.NRO_DOC "
           "LEFT JOIN COD_TIPO_ED AS T ON T.CODIGO = INSCRIPCIONES_TRANSITORIAS.CT_TIPO_ED "
           "LEFT JOIN COD_NIVEL AS N ON N.CODIGO = INSCRIPCIONES_TRANSITORIAS.CT_NIVEL "
           "LEFT JOIN COD_TURNOS AS R ON R.CT_TIPO_ED = INSCRIPCIONES_TRANSITORIAS.CT_TIPO_ED AND R.CT_NIVEL = INSCRIPCIONES_TRANSITORIAS.CT_NIVEL "
           "AND R.CODIGO = INSCRIPCIONES_TRANSITORIAS.CT_TURNO";
    if (clase != C::FP) {
        sql += " LEFT JOIN ANIOS_ESTUDIO AS A ON A.CT_TIPO_ED = INSCRIPCIONES_TRANSITORIAS.CT_TIPO_ED AND A.CT_NIVEL = INSCRIPCIONES_TRANSITORIAS.CT_NIVEL AND ";
        // For these three classes the study year's description may be found by the year's code or
        // by the cycle's, so either match is accepted.
        sql += anioOCiclo ? "(INSCRIPCIONES_TRANSITORIAS.CT_ANO_ES = A.CT_ANO_ES OR INSCRIPCIONES_TRANSITORIAS.CODCICLO = A.CT_ANO_ES)" : "A.CT_ANO_ES = INSCRIPCIONES_TRANSITORIAS.CT_ANO_ES";
    }
    if (conModalidad)
        sql += " LEFT JOIN COD_MODALIDAD AS M ON M.COD_NIVEL = INSCRIPCIONES_TRANSITORIAS.CT_NIVEL AND M.COD_MODALIDAD = INSCRIPCIONES_TRANSITORIAS.CT_MODAL "
               "LEFT JOIN COD_TERMINALIDAD AS D ON D.COD_MODALIDAD = INSCRIPCIONES_TRANSITORIAS.CT_MODAL "
               "AND D.COD_TERMINALIDAD = INSCRIPCIONES_TRANSITORIAS.COD_TERMINALIDAD";
    // The two marks are filled by position from the list given in rehacerReporteTransitorias, key
    // first and year second. The extra condition is added as finished text, so it must not contain
    // marks of its own.
    sql += " WHERE INSCRIPCIONES_TRANSITORIAS.CLAVE = ? AND INSCRIPCIONES_TRANSITORIAS.ANIO_LECTIVO = ?";
    if (!condicion.isEmpty())
        sql += " AND " + condicion;
    switch (clase) {
    case C::CEC:
        return sql + " ORDER BY T.DESCRIP COLLATE ESPANOL, N.DESCRIP COLLATE ESPANOL, A.ANIO_EST, R.DESCRIP COLLATE ESPANOL";
    case C::AE:
    case C::FC:
    case C::AA:
        return sql + " ORDER BY N.DESCRIP COLLATE ESPANOL, M.NOM_MODALIDAD COLLATE ESPANOL, D.NOM_TERMNALIDAD COLLATE ESPANOL, INSCRIPCIONES_TRANSITORIAS.OTRA_TERM, A.ANIO_EST, R.DESCRIP COLLATE ESPANOL";
    case C::Polimodal:
        return sql + " ORDER BY INSCRIPCIONES_TRANSITORIAS.CT_TIPO_ED, INSCRIPCIONES_TRANSITORIAS.CT_NIVEL, INSCRIPCIONES_TRANSITORIAS.CT_ANO_ES, INSCRIPCIONES_TRANSITORIAS.CT_TURNO, INSCRIPCIONES_TRANSITORIAS.CT_MODAL, INSCRIPCIONES_TRANSITORIAS.COD_TERMINALIDAD";
    case C::CENS:
        return sql + " ORDER BY M.NOM_MODALIDAD COLLATE ESPANOL, D.NOM_TERMNALIDAD COLLATE ESPANOL, INSCRIPCIONES_TRANSITORIAS.OTRA_TERM, A.ANIO_EST, R.DESCRIP COLLATE ESPANOL";
    case C::FP:
        return sql + " ORDER BY N.DESCRIP COLLATE ESPANOL, M.NOM_MODALIDAD COLLATE ESPANOL, D.NOM_TERMNALIDAD COLLATE ESPANOL, R.DESCRIP COLLATE ESPANOL";
    case C::Gral:
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::Especial:
        break;
    }
    // These classes are sorted by the year's code and not by its description, unlike CEC, AE, FC,
    // AA and CENS.
    return sql + " ORDER BY N.DESCRIP COLLATE ESPANOL, INSCRIPCIONES_TRANSITORIAS.CT_ANO_ES, R.DESCRIP COLLATE ESPANOL";
}

}  // namespace

// Leaves the result in a table of fixed name, so each call replaces the rows of the one before,
// whatever the class or school.
void rehacerReporteTransitorias(ClaseEstablecimiento clase, const QString& clave, const QString& condicion,
                                short anio)
{
    // CREATE TABLE fails if the name is taken, so the table from an earlier report is dropped
    // first; on the first run there is nothing to drop.
    if (existeTabla("RPT_INSCRIPCIONES_TRANSITORIAS"))
        ejecutarSentencia(baseDatos(), "DROP TABLE RPT_INSCRIPCIONES_TRANSITORIAS");
    ejecutarSentencia(baseDatos(), textoReporte(clase, condicion), {clave, anio});
}

// ---- Branches

ConsultaSql EstablecimientoRama::retornarAlumnosTransitorios(short AnioLectivo, const db::Recordset& oferta)
{
    // leerClaveOferta throws db::DbError when the offer lacks a required code, so no query is
    // built from an incomplete key.
    const ClaveOferta c = leerClaveOferta(clase(), oferta);
    return sqlAlumnosTransitoriosOferta(Clave(), AnioLectivo, c.tipoEducacion, c.nivel, c.anioEstudio, c.turno,
                                        c.modalidad, c.terminalidad, c.ciclo);
}

ConsultaSql EstablecimientoRama::sqlSeccionesInscripcionTransitoria(short AnioLectivo, const db::Recordset& oferta)
{
    const ClaveOferta c = leerClaveOferta(clase(), oferta);
    switch (clase()) {
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
        // leerClaveOferta sets no modality, terminality or cycle for these classes, so the first
        // two travel with their initial values and the cycle is not passed.
        return gral().sqlSeccionesInscripcionTransitoria(AnioLectivo, c.tipoEducacion, c.nivel, c.anioEstudio,
                                                         c.turno, c.modalidad, c.terminalidad);
    case C::Gral:
    case C::AE:
    case C::CEC:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::FC:
    case C::Especial:
        break;
    }
    return sqlSecciones(condicionSecciones(clase(), c), AnioLectivo, false, {}, 0);
}

void EstablecimientoRama::agregarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta)
{
    abridoresEstablecimiento().F_ALUMNOS_FLIA_TRANSITORIO.abrirAgregar(stOferta, leerClaveOferta(clase(), oferta),
                                                                       ajustesFichaTransitoria(clase(), false));
}

void EstablecimientoRama::modificarAlumnoTransitorio(const QString& stOferta, const db::Recordset& oferta,
                                                     const QString& tipoDoc, const QString& nroDoc)
{
    // The file is opened on an existing student, given by document type and number; the true hides
    // BTN_nuevos_alumno for the classes that ajustesFichaTransitoria lists.
    abridoresEstablecimiento().F_ALUMNOS_FLIA_TRANSITORIO.abrirModificar(stOferta, tipoDoc, nroDoc,
                                                                         leerClaveOferta(clase(), oferta),
                                                                         ajustesFichaTransitoria(clase(), true));
}

// Prepares the data first, through gral() or through the table rebuilt here, and then sets up the
// report control, so the heading and the file are set alike on both routes. The control is only
// prepared; nothing is printed here.
void EstablecimientoRama::reporteInscripcionesTransitorias(const QString& condicionWhere, short AnioLectivo)
{
    switch (clase()) {
    case C::Inicial:
    case C::EGB:
    case C::BS:
    case C::EGBA:
    case C::Especial:
        gral().reporteInscripcionesTransitorias(condicionWhere, AnioLectivo);
        break;
    case C::Gral:
    case C::AE:
    case C::CEC:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::FC:
        rehacerReporteTransitorias(clase(), Clave(), condicionWhere, AnioLectivo);
        break;
    }
    report::ReportControl& control = controlReporte();
    // The name goes in as a quoted literal of the report's formula: a school called Escuela 5
    // gives establecimiento= 'Escuela 5'.
    control.setFormula(0, "establecimiento= '" + Nombre() + "'");
    control.setReportFileName(clase() == C::Inicial ? "inscripcionesTransitorias_sinModTerminalidad.rpt"
                                                    : "inscripcionesTransitorias.rpt");
}
