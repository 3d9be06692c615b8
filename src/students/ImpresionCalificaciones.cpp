/*
 * Prints the two grade reports by handing the report control a template and a list of formula
 * texts. A formula is known by its position, so the order in which the builders return them is
 * part of the contract with the templates.
 */
#include "students/ImpresionCalificaciones.h"

#include "core/Reporte.h"

namespace {

// Formulas and template name are set on the control before imprimirReporte, which is given
// neither.
void imprimir(const QString& plantilla, const QStringList& formulas)
{
    report::ReportControl& control = controlReporte();
    for (int i = 0; i < formulas.size(); ++i)
        control.setFormula(i, formulas[i]);
    control.setReportFileName(plantilla);
    imprimirReporte(QString());
}

}  // namespace

QStringList formulasBoletinEgb(const QString& alumno, const QString& seccion, const DiasHabilesEscuela& dias,
                               short anio)
{
    QStringList formulas{"alumno = '" + alumno + "'", "seccion = '" + seccion + "'"};
    // Without recorded days an empty text holds each place, so the year stays at position 5. With
    // 60 days in the first term the first entry reads diasHabiles_1 = '60'.
    for (int i = 0; i < 3; ++i)
        formulas << (dias.registrados
                         ? QStringLiteral("diasHabiles_%1 = '%2'").arg(i + 1).arg(dias.dias[i])
                         : QString());
    formulas << "anio_lectivo = '" + QString::number(anio) + "'";
    return formulas;
}

void imprimirBoletinEgb(const QString& alumno, const QString& seccion, const DiasHabilesEscuela& dias, short anio)
{
    imprimir(QStringLiteral("rpt_boletin_egb.rpt"), formulasBoletinEgb(alumno, seccion, dias, anio));
}

QStringList formulasPlanillaSeccionEgb(const QString& numero, const QString& nombre, const QString& anioSeccion,
                                       const QString& area, short anio)
{
    return {"nro_establecimiento = '" + numero + "'", "nombre = '" + nombre + "'",
            "anio_seccion = '" + anioSeccion + "'", "area = '" + area + "'",
            "anio_lectivo = '" + QString::number(anio) + "'"};
}

// The caller passes the formulas ready made, in the order formulasPlanillaSeccionEgb gives them.
void imprimirPlanillaSeccionEgb(const QStringList& formulas)
{
    imprimir(QStringLiteral("rpt_planilla_calif_seccion_egb.rpt"), formulas);
}
