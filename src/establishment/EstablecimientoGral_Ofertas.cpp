// The general part's side of temporary inscription: the offers list of the school and year, the
// sections that present an offer and the printed list of the year's temporary inscriptions.
#include "establishment/EstablecimientoGral.h"

#include "establishment/EstablecimientoActual.h"
#include "establishment/OfertaEducativa.h"
#include "platform/db/Sql.h"

ConsultaSql EstablecimientoGral::sqlOfertasEducativas(short AnioLectivo)
{
    return sqlOfertas(ClaseEstablecimiento::Gral, Clave(), AnioLectivo);
}

ConsultaSql EstablecimientoGral::sqlSeccionesInscripcionTransitoria(short AnioLectivo, qint32 tipoEd, qint32 nivel,
                                                                    qint32 anoEs, const QString& turno,
                                                                    qint32 modal, const QVariant& termi)
{
    QString condicion = " s.ct_tipo_ed=" + QString::number(tipoEd) + " AND s.ct_nivel=" + QString::number(nivel) +
                        " AND (s.ct_ano_es=" + QString::number(anoEs) + ") AND s.ct_turno=" + db::quote(turno);
    if (modal != -1)
        condicion += " AND s.ct_modal=" + QString::number(modal);
    if (!termi.isNull() && termi.toInt() != -1)
        condicion += " AND s.cod_terminalidad=" + QString::number(termi.toInt());
    return establecimientoActual().sqlSecciones(condicion, AnioLectivo, false, {}, 0);
}

void EstablecimientoGral::reporteInscripcionesTransitorias(const QString& condicionWhere, short AnioLectivo)
{
    rehacerReporteTransitorias(ClaseEstablecimiento::Gral, Clave(), condicionWhere, AnioLectivo);
}
