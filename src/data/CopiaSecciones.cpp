#include "data/CopiaSecciones.h"

#include "data/Contexto.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "platform/db/SkippingWrites.h"

#include <QVariantMap>

namespace {
// Live sections of the previous year that the new year keeps, with their ids and groups.
const char* const kCopiaSecciones =
    "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO, "
    "CT_SECCION, CT_TIPO_SE, DESCTIPSEC, CT_MODAL, COD_terminalidad, DURACION, CODDISC, CODATEN, COD_LUGAR, "
    "ARTIC_EXTEN, OTRA_TERM, NRO_RESOLUCION, ID_MULTIPLE, FECHA_INICIO) "
    "SELECT S.ID_SECCION, :anio, S.CLAVE, S.CT_TIPO_ED, S.CT_NIVEL, S.CT_ANO_ES, S.CODCICLO, S.CT_TURNO, "
    "S.CT_SECCION, S.CT_TIPO_SE, S.DESCTIPSEC, S.CT_MODAL, S.COD_terminalidad, S.DURACION, S.CODDISC, S.CODATEN, "
    "S.COD_LUGAR, S.ARTIC_EXTEN, S.OTRA_TERM, S.NRO_RESOLUCION, S.ID_MULTIPLE, :hoy FROM SECCIONES S ";
// The previous year's live sections of the school.
const QString kVivas = " WHERE S.CLAVE = :clave AND S.FECHA_BAJA IS NULL AND S.ID_SECCION <> 0 "
                       "AND S.ANIO_LECTIVO = :anterior";
// Extensions in another service (place 4) stay behind.
const QString kCondicionCopia = kVivas + " AND S.COD_LUGAR <> 4";
// The section's year of study; groups of aesthetic education and CEC groups by cycle have none
// (999) and are copied all the same.
const QString kAnioEstudio = "LEFT JOIN ANIOS_ESTUDIO A ON S.CT_TIPO_ED = A.CT_TIPO_ED AND S.CT_NIVEL = A.CT_NIVEL "
                             "AND S.CT_ANO_ES = A.CT_ANO_ES";
const QString kAnioVigente = " AND (S.CT_ANO_ES = 999 OR A.SINEFECTO = 0)";
const QString kAnioNoVigente = " AND S.CT_ANO_ES <> 999 AND coalesce(A.SINEFECTO, 1) <> 0";

// Names of the sections that `resto` (joins and conditions) selects, by id.
QStringList nombresSecciones(const QString& resto, const QVariantMap& valores)
{
    QStringList nombres;
    for (db::Recordset r =
             baseDatos().openRecordset("SELECT S.CT_SECCION FROM SECCIONES S " + resto + " ORDER BY S.ID_SECCION", valores);
         !r.eof(); r.moveNext())
        nombres << r.value(0).toString();
    return nombres;
}

// Sections the copy left out, under the reason that each group of names shares.
using Omitidas = QList<QPair<QString, QStringList>>;

// What the user is told of the sections left out, one line per reason; empty when none.
QString avisoNoCopiadas(const Omitidas& omitidas)
{
    QStringList renglones;
    for (const auto& [motivo, nombres] : omitidas)
        if (!nombres.isEmpty())
            renglones << establecimientoConsultas().palabraSeccion(true, false) + " " + motivo + ": " +
                             nombres.join(", ") + ".";
    return renglones.join('\n');
}

QString motivoYaEstaban(short AnioLectivo)
{
    return "que ya estaban en el año lectivo " + QString::number(AnioLectivo) + " y no se copiaron";
}

// Those of another service are named; the copy never takes them.
QStringList seccionesOtroServicio(const QString& clave, short anioLectivoAnterior)
{
    return nombresSecciones(kVivas + " AND S.COD_LUGAR = 4", {{"clave", clave}, {"anterior", anioLectivoAnterior}});
}

const char* const kMotivoOtroServicio = "que no se copiaron porque se dictan en otro servicio educativo";

// Copies the sections that `resto` (joins and conditions) keeps; answers those already in the
// new year, which the copy leaves as they are.
QStringList copiarSecciones(const QString& resto, const QString& clave, short AnioLectivo, short anioLectivoAnterior)
{
    const QVariantMap valores{{"anio", AnioLectivo}, {"clave", clave}, {"anterior", anioLectivoAnterior}};
    const QStringList yaEstaban =
        nombresSecciones(resto + " AND EXISTS (SELECT 1 FROM SECCIONES N WHERE N.ID_SECCION = S.ID_SECCION "
                                 "AND N.ANIO_LECTIVO = :anio AND N.CLAVE = S.CLAVE)",
                         valores);
    QVariantMap conFecha = valores;
    conFecha.insert("hoy", hoy());
    db::executeSkippingViolations(baseDatos(), QString(kCopiaSecciones) + resto, conFecha);
    return yaEstaban;
}

}  // namespace

QString copiarSeccionesNuevoAnio(const QString& clave, short AnioLectivo, short anioLectivoAnterior)
{
    const QStringList yaEstaban =
        copiarSecciones(kAnioEstudio + kCondicionCopia + kAnioVigente, clave, AnioLectivo, anioLectivoAnterior);
    const QStringList sinAnio = nombresSecciones(kAnioEstudio + kCondicionCopia + kAnioNoVigente,
                                                 {{"clave", clave}, {"anterior", anioLectivoAnterior}});
    return avisoNoCopiadas({{motivoYaEstaban(AnioLectivo), yaEstaban},
                            {"que no se copiaron porque su año de estudio ya no está en vigencia", sinAnio},
                            {kMotivoOtroServicio, seccionesOtroServicio(clave, anioLectivoAnterior)}});
}

QString copiarGruposFisicaNuevoAnio(const QString& clave, short AnioLectivo, short anioLectivoAnterior)
{
    // The timetable and teachers of a group left out are already in the new year too.
    const QStringList yaEstaban = copiarSecciones(kCondicionCopia, clave, AnioLectivo, anioLectivoAnterior);
    db::executeSkippingViolations(baseDatos(),
                                  "INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, iddia, CicloLect_AccionVer, "
                                  "NomSeccExtens, CantTotal, CantVarones, CantMujeres, horaInicio, HoraFin) "
                                  "SELECT H.ID_SECCION, H.CLAVE, :anio, H.iddia, H.CicloLect_AccionVer, H.NomSeccExtens, "
                                  "H.CantTotal, H.CantVarones, H.CantMujeres, H.horaInicio, H.HoraFin "
                                  "FROM SECCIONES S INNER JOIN SECCION_HORARIO H ON S.CLAVE = H.CLAVE "
                                  "AND S.ANIO_LECTIVO = H.ANIO_LECTIVO AND S.ID_SECCION = H.ID_SECCION" + kCondicionCopia,
                                  QVariantMap{{"anio", AnioLectivo}, {"clave", clave}, {"anterior", anioLectivoAnterior}});
    db::executeSkippingViolations(baseDatos(),
                                  "INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, IDDIA, CLAVE, ANIO_LECTIVO, COD_SIT_REV) "
                                  "SELECT D.TIPO_DOC, D.NRO_DOC, D.ID_SECCION, D.IDDIA, D.CLAVE, :anio, D.COD_SIT_REV "
                                  "FROM SECCIONES S INNER JOIN DOCENTE_A_CARGO D ON S.CLAVE = D.CLAVE "
                                  "AND S.ANIO_LECTIVO = D.ANIO_LECTIVO AND S.ID_SECCION = D.ID_SECCION" + kCondicionCopia,
                                  QVariantMap{{"anio", AnioLectivo}, {"clave", clave}, {"anterior", anioLectivoAnterior}});
    return avisoNoCopiadas({{motivoYaEstaban(AnioLectivo), yaEstaban},
                            {kMotivoOtroServicio, seccionesOtroServicio(clave, anioLectivoAnterior)}});
}
