/*
 * Replaces a group of tables and saved queries in the working database with those of the reference
 * one. Only ALUMNO_ESPECIAL keeps its earlier rows: they are set aside under another name and
 * copied back once the new table has its defaults and key. The code and statistics tables are
 * dropped with whatever they held. A failure passes to the caller.
 */
#include "upgrade_tool/Mod50.h"

#include "upgrade_tool/PasosComunes.h"

namespace {

const QString kAlumnoEspecialAnterior = "ALUMNO_ESPECIAL_ANT";

// Each table with the columns of its primary key, in key order; reemplazarTabla creates that key
// after the copy.
const QList<std::pair<QString, QStringList>> kCodigosEspecial = {
    {"ee_ANIOS_ESTUDIO", {"CODAREA", "CT_NIVEL", "CODCICLO", "CT_ANO_ES"}},
    {"ee_AREAS", {"CODAREA"}},
    {"ee_ATE_NEE", {"CODAREA", "CODNIVEL", "CODDISC", "CODATEN"}},
    {"ee_CICLOS", {"CODAREA", "CT_NIVEL", "CODCICLO"}},
    {"ee_COD_LUGAR_CLASE", {"CODAREA", "COD_LUGAR"}},
    {"ee_COD_TURNOS", {"CODAREA", "CODIGO"}},
    {"ee_CONDICION", {"CODDISC", "CODCOND"}},
    {"ee_DISCAPACIDAD", {"CODAREA", "CT_NIVEL", "CODDISC"}},
    {"ee_DISCAPACIDAD_PREDOM", {"CODDISC"}},
    {"ee_ESPECIALIDAD", {"CODAREA", "CT_NIVEL", "CODESPEC"}},
    {"ee_NIVEL", {"CODAREA", "CODIGO"}},
    {"ee_NIVEL_COMPATIBLE", {"area", "nivel", "areaCompatible", "nivelCompatible"}},
    {"ee_TIPOATENCION", {"CODATEN"}}};

// Five fixed columns, then `primera` if not empty, one column per age from `desde` to 19
// inclusive, and `ultimas`. With "total0", 1 and {"total20_100"} that is 5 + 1 + 19 + 1 = 26
// names; with an empty `primera`, 3 and three last groups, 5 + 17 + 3 = 25.
QStringList columnasEdad(const QString& primera, int desde, const QStringList& ultimas)
{
    QStringList columnas = {"codarea", "ctnivel", "codciclo", "total", "varones"};
    if (!primera.isEmpty())
        columnas << primera;
    for (int edad = desde; edad <= 19; ++edad)
        columnas << QString("total%1").arg(edad);
    return columnas + ultimas;
}

// A VavEdo table copied from the reference, with 0 as the default of its counts.
void reemplazarVavEdo(Modificador& m, const QString& tabla, const QStringList& columnas)
{
    reemplazarTabla(m, tabla);
    // The lists from columnasEdad start with codarea, ctnivel and codciclo, so these default to 0
    // as well as the counts.
    m.esquemaBD().valoresPredeterminadosBD(tabla, columnas, 0);
}

}  // namespace

void actualizarTablasEspecial(Modificador& m)
{
    // The students' special-needs rows are carried into the reference layout.
    const bool anterior = apartarTabla(m, "ALUMNO_ESPECIAL", kAlumnoEspecialAnterior);
    reemplazarTabla(m, "ALUMNO_ESPECIAL");
    // Must come before the rows are copied back: the key makes a second row with the same TIPO_DOC
    // and NRO_DOC be left out, and the defaults fill columns the earlier table lacked, such as 0
    // for CODDISC.
    ajustarAlumnoEspecial(m);
    if (anterior) {
        copiarFilasPorNombre(m, kAlumnoEspecialAnterior, "ALUMNO_ESPECIAL");
        m.esquemaBD().borrarTablaBD({kAlumnoEspecialAnterior});
    }
    for (const auto& [tabla, clave] : kCodigosEspecial)
        reemplazarTabla(m, tabla, clave);
    actualizarTablasEstadisticaEspecial(m);
}

void ajustarAlumnoEspecial(Modificador& m)
{
    esquema::EsquemaBD e = m.esquemaBD();
    // All six fields are checked before the first change to the table, so a reference layout that
    // lacks one stops the step with an error naming the field.
    for (const char* campo : {"CODDISC", "CODCOND", "MEDICACION", "ESC_INTEGRACION", "LUGAR_INTEGRACION",
                                 "MODIFICADO"})
        if (!e.existeCampoBD("ALUMNO_ESPECIAL", campo))
            throw db::DbError(db::err::ItemNotFound,
                              QString("La tabla ALUMNO_ESPECIAL de la base de referencia no tiene el campo '%1'.")
                                  .arg(campo));
    e.valorPredeterminadoCampoBD("ALUMNO_ESPECIAL", "CODDISC", 0);
    e.valorPredeterminadoCampoBD("ALUMNO_ESPECIAL", "CODCOND", 0);
    e.permitirLongitudCeroBD("ALUMNO_ESPECIAL", "MEDICACION", true);
    e.permitirLongitudCeroBD("ALUMNO_ESPECIAL", "ESC_INTEGRACION", true);
    e.permitirLongitudCeroBD("ALUMNO_ESPECIAL", "LUGAR_INTEGRACION", true);
    e.valorPredeterminadoCampoBD("ALUMNO_ESPECIAL", "MODIFICADO", true);
    e.crearClavePrimariaBD("ALUMNO_ESPECIAL", {"TIPO_DOC", "NRO_DOC"});
}

void actualizarTablasEstadisticaEspecial(Modificador& m)
{
    for (const char* tabla :
         {"L3AGRUPAR", "L3MATRIZ", "L5AGRUPAR", "L5MATRIZ", "L6AGRUPAR", "L6MATRIZ", "L7AGRUPAR", "L7MATRIZ", "L8MATRIZ"})
        reemplazarTabla(m, tabla);
    reemplazarVavEdo(m, "VAZIzoz_Especial", columnasEdad("total0", 1, {"total20_100"}));
    for (const char* tabla : {"Rpt_Secciones_esp", "Rpt_TArea1", "Rpt_TArea2", "Rpt_TArea3", "Rpt_TArea4",
                                 "Rpt_TArea5", "RptDisc", "RptDisc_Nivel"})
        reemplazarTabla(m, tabla);
    // The next two tables split the ages from 20 on into three groups, where VAZIzoz_Especial has
    // the single total20_100.
    const QStringList mayores = {"total20_24", "total25_29", "total30_100"};
    reemplazarVavEdo(m, "VAZIzoz_Especial_Fp", columnasEdad("total0_5", 6, mayores));
    reemplazarVavEdo(m, "VAZIzoz_Especial_Int", columnasEdad({}, 3, mayores));
    for (const char* consulta :
         {"Rpt_Agrupar_l6", "Rpt_Agrupar_l7", "Rpt_Generarmatriz_L3", "Rpt_Generarmatriz_L4", "Rpt_Generarmatriz_L7",
          "Rpt_pedagogicaCombinacion_L3", "Rpt_pedagogicaCombinacion_L4"})
        reemplazarConsulta(m, consulta);
}
