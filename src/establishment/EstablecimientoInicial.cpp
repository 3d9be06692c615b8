/*
 * Builds the study-year query for one level, narrowed to a single year when the section type is
 * I1, I2 or I3.
 */
#include "establishment/EstablecimientoInicial.h"

ConsultaSql EstablecimientoInicial::aniosEstudio(short nivel, const QString& tseccion)
{
    QString sql = "Select * from anios_estudio where ct_tipo_ed = 1 and ct_nivel = " + QString::number(nivel) +
                  " AND SinEfecto = false ";
    // The single-year types are the rooms of 3, 4 and 5 years.
    if (tseccion == "I1")
        sql += " and ct_ano_es = 3";
    else if (tseccion == "I2")
        sql += " and ct_ano_es = 4";
    else if (tseccion == "I3")
        sql += " and ct_ano_es = 5";
    // Any other type, an empty one included, reaches here with no year filter.
    return {sql + " Order by anio_est", {}};
}
