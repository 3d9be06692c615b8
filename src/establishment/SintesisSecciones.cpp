/*
 * Prepares and prints the synthesis of a school's sections, for the working year or a past one.
 * crearTablasSintesis fills the work tables with stored queries, formulasDeClase turns the totals
 * that kTotales lists for the class into report formulas, and two functions give the name of the
 * report template. The historical functions use other queries and templates and count sections
 * without the open-inscription filter. imprimirSintesisSeccion drives the current establishment:
 * tables first, then the heading formulas, then the report, and printing only when these have
 * succeeded.
 */
#include "establishment/SintesisSecciones.h"

#include "core/Mdb_TolkReportes.h"
#include "core/Reporte.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/consultasInscripcionesEstados.h"
#include "establishment/ConstantesRama.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"

#include <vector>

namespace {

using C = ClaseEstablecimiento;

// What a total counts: sections with students, independent ("ind"), groups ("M") or both; the
// graduates with pending areas; the students of a special-education area.
enum class Cuenta : std::uint8_t { Ind, Mul, IndMasMul, PlanEspecial, AreaPeda, AreaPreTa, AreaFP, AreaInte };

struct Total {
    const char* nombre;
    Cuenta cuenta;
    // SQL added to the section count: empty or starting with AND, because it extends other
    // conditions. Only Ind, Mul and IndMasMul use it.
    const char* condicion;
};

struct TotalesRama {
    C clase;
    std::vector<Total> totales;  // formulas 7, 8, ...
};

constexpr Total kInd{"FTotalSeccionesInd", Cuenta::Ind, ""};
constexpr Total kMul{"FTotalSeccionesMul", Cuenta::Mul, ""};
constexpr Total kPlanEspecial{"FTotalPlanEspecial", Cuenta::PlanEspecial, ""};

// Rows are found by `clase`, so their order is free, but the order of totals within a row is the
// order of the formulas. Gral has no row and gets no formulas, as does FC with its empty list.
// Breakdowns overlap the general totals: in Inicial an independent section with CT_NIVEL 17 and
// CT_ANO_ES 1 counts in both FTotalSeccionesInd and FDeambulantes.
const TotalesRama kTotales[] = {
    {C::Inicial,
     {kInd, kMul, {"FLactantes", Cuenta::Ind, "AND (CT_NIVEL=17) AND (CT_ANO_ES=0)"},
      {"FDeambulantes", Cuenta::Ind, "AND (CT_NIVEL=17) AND (CT_ANO_ES=1)"},
      {"FSaladedos", Cuenta::Ind, "AND (CT_NIVEL=17) AND (CT_ANO_ES=2)"},
      {"FPrimera", Cuenta::Ind, "AND (CT_NIVEL=1) AND (CT_ANO_ES=3)"},
      {"FSegunda", Cuenta::Ind, "AND (CT_NIVEL=1) AND (CT_ANO_ES=4)"},
      {"FTercera", Cuenta::Ind, "AND (CT_NIVEL=1) AND (CT_ANO_ES=5)"},
      {"FMaternalMul", Cuenta::Mul, "AND (CT_NIVEL=17)"}, {"FJardinMul", Cuenta::Mul, "AND (CT_NIVEL=1)"}}},
    {C::CEC,
     {kInd, kMul, {"FPPrimario", Cuenta::IndMasMul, "AND (CT_NIVEL=41) AND (CODCICLO=0)"},
      {"FPInferior", Cuenta::Ind, "AND (CT_NIVEL=35) AND (CODCICLO=1)"},
      {"FPMedio", Cuenta::Ind, "AND (CT_NIVEL=35) AND (CODCICLO=2)"},
      {"FPSuperior", Cuenta::Ind, "AND (CT_NIVEL=35) AND (CODCICLO=3)"},
      {"FPIntegradas", Cuenta::Mul, "AND (CT_NIVEL=35) AND ((CODCICLO=1) or (CODCICLO=2) or (CODCICLO=3))"}}},
    {C::EGB, {kInd, kMul, kPlanEspecial}},
    {C::BS, {kInd, kMul, kPlanEspecial}},
    {C::EGBA, {kInd, kMul}},
    {C::AE, {kInd, kMul}},
    {C::Polimodal, {kInd, kMul}},
    {C::CENS, {kInd}},
    {C::FP, {kInd}},
    {C::AA, {{"FTotalSecciones", Cuenta::Ind, ""}}},
    {C::Especial,
     {kInd, kMul, {"FTotalAluPorAreaPe", Cuenta::AreaPeda, ""}, {"FTotalAluPorAreaTa", Cuenta::AreaPreTa, ""},
      {"FTotalAluPorAreaFP", Cuenta::AreaFP, ""}, {"FTotalAluPorAreaInt", Cuenta::AreaInte, ""}}},
    {C::FC, {}},
};

// A make-table stored query of the synthesis, run after dropping its table.
void rehacer(const QString& tabla, const QString& consulta, const QVariantMap& params = {})
{
    // The stored query creates the table, which fails while an old one exists. `tabla` must be the
    // one that `consulta` creates; nothing here checks it.
    borrarTablasTrabajo({tabla});
    baseDatos().runQueryDef(consulta, params);
}

QStringList formulasDeClase(C clase, Establecimiento& establecimiento, Establecimiento& general, short anio,
                             bool historico);

}  // namespace

// `consultaSeccion` names the stored query that makes Rpt_Secciones. It runs last and is given no
// parameters, so it must not be one that expects pClave or pAnioLectivo.
void crearTablasSintesis(const QString& clave, short anio, const QString& consultaSeccion, bool historico)
{
    const QVariantMap params{{"pClave", clave}, {"pAnioLectivo", anio}};
    QStringList tablas{"CombinacionSeccionSexo", "AlumnosXSeccion", "Rpt_Secciones"};
    if (historico)
        tablas << "AlumnosXSeccion_Bajas";
    reconstruirTablas(tablas, [&] {
        // Both branches fill CombinacionSeccionSexo and AlumnosXSeccion under the same names, and
        // the three total queries after them run for either kind of year.
        if (historico) {
            rehacer("CombinacionSeccionSexo", "Rpt_Sintesis_CombinacionSeccionSexo_historico", params);
            rehacer("AlumnosXSeccion", "Rpt_Sintesis_AlumnosXSeccion_historico", params);
            rehacer("AlumnosXSeccion_Bajas", "Rpt_Sintesis_AlumnosXSeccion_historico_Bajas", params);
        } else {
            rehacer("CombinacionSeccionSexo", "Rpt_Sintesis_CombinacionSeccionSexo", params);
            rehacer("AlumnosXSeccion", "Rpt_Sintesis_AlumnosXSeccion", params);
        }
        for (const char* total : {"Rpt_Sintesis_TotalM", "Rpt_Sintesis_TotalF", "Rpt_Sintesis_TotalT"})
            baseDatos().runQueryDef(total);
        if (historico)
            for (const char* total : {"Rpt_Sintesis_TotalM_Bajas", "Rpt_Sintesis_TotalF_Bajas",
                                      "Rpt_Sintesis_TotalT_Bajas"})
                baseDatos().runQueryDef(total);
        rehacer("Rpt_Secciones", consultaSeccion);
    });
}

void crearTablasSintesisHistorico()
{
    Establecimiento& e = establecimientoActual();
    const QString tipo = e.idTipoOrganizacion();
    // "SC" and "AE" take the query by cycle; the comparison is exact, so any other text, an empty
    // one included, takes the general query.
    const bool porCiclo = tipo == QLatin1String("SC") || tipo == QLatin1String("AE");
    crearTablasSintesis(e.Clave(), retornarAnioHistorico(),
                        porCiclo ? QStringLiteral("Rpt_Sintesis_historico_AE_CEC")
                                 : QStringLiteral("Rpt_Sintesis_Seccion_historico"),
                        true);
}

QString plantillaSintesis(ClaseEstablecimiento clase)
{
    return QString::fromLatin1(constantesRama(clase).plantillaSintesis);
}

// Uses the totals of the establishment's own class and, with `historico` false, counts only
// sections with an open inscription.
QStringList formulasSintesis(Establecimiento& establecimiento, Establecimiento& general, short anio)
{
    return formulasDeClase(establecimiento.clase(), establecimiento, general, anio, false);
}

QString plantillaSintesisHistorico(ClaseEstablecimiento clase)
{
    // There is no default, so a compiler that checks enum switches can report a class added
    // without a template. Gral leaves the switch and gets an empty name.
    switch (clase) {
    case C::Inicial:
        return "Sintesis_Inic_historico.rpt";
    case C::CEC:
        return "Sintesis_cec_historico.rpt";
    case C::EGB:
        return "Sintesis_Egb_historico.rpt";
    case C::BS:
        return "Sintesis_Esb_historico.rpt";
    case C::EGBA:
        return "Sintesis_Egba_historico.rpt";
    case C::AE:
        return "Sintesis_artii_historico.rpt";
    case C::Polimodal:
        return "Sintesis_Poli_historico.rpt";
    case C::CENS:
        return "Sintesis_cens_historico.rpt";
    case C::FP:
        return "Sintesis_form_historico.rpt";
    case C::AA:
        return "Sintesis_arti_historico.rpt";
    case C::Especial:
        return "Sintesis_esp_historico.rpt";
    case C::FC:
        return "Sintesis_Cef_historico.rpt";
    case C::Gral:
        break;
    }
    return {};
}

QStringList formulasSintesisHistorico(Establecimiento& establecimiento, Establecimiento& general, short anio)
{
    // Especial takes EGB's list of totals here: FTotalSeccionesInd, FTotalSeccionesMul and
    // FTotalPlanEspecial, without the four area totals. Only the list changes; the school's key
    // stays the same.
    const C clase = establecimiento.clase() == C::Especial ? C::EGB : establecimiento.clase();
    return formulasDeClase(clase, establecimiento, general, anio, true);
}

namespace {

// `clase` only selects the list of totals. `general` answers the section counts, while
// `establecimiento` gives the key and the area counts. `historico` affects the section counts
// alone.
QStringList formulasDeClase(C clase, Establecimiento& establecimiento, Establecimiento& general, short anio,
                            bool historico)
{
    const std::vector<Total>* totales = nullptr;
    for (const TotalesRama& t : kTotales)
        if (t.clase == clase)
            totales = &t.totales;
    if (!totales)
        return {};

    const QString clave = establecimiento.Clave();
    // The working year's sections have students while an inscription is open, as the report's
    // rows count them; a previous year's also counts the students who left.
    const QString abiertas = historico ? QString() : QStringLiteral(" AND (INSCRIPCIONES.FECHA_HASTA IS NULL)");
    // For FLactantes in the working year the condition becomes "AND (CT_NIVEL=17) AND
    // (CT_ANO_ES=0) AND (INSCRIPCIONES.FECHA_HASTA IS NULL)". The leading space in `abiertas`
    // separates the two parts.
    const auto secciones = [&](const char* tipo, const char* condicion) {
        return int(general.cantidadSeccionesConAlumnos(anio, QString::fromLatin1(tipo), false,
                                                       QString::fromLatin1(condicion) + abiertas));
    };
    QStringList formulas;
    for (const Total& total : *totales) {
        int valor = 0;
        switch (total.cuenta) {
        case Cuenta::Ind:
            valor = secciones("ind", total.condicion);
            break;
        case Cuenta::Mul:
            valor = secciones("M", total.condicion);
            break;
        case Cuenta::IndMasMul:
            valor = secciones("ind", total.condicion) + secciones("M", total.condicion);
            break;
        case Cuenta::PlanEspecial:
            valor = contarAlumnosEgresados(clave, anio, true);
            break;
        case Cuenta::AreaPeda:
            valor = establecimiento.cantidadAluPorAreaPeda(clave, anio, 1);
            break;
        case Cuenta::AreaPreTa:
            valor = establecimiento.cantidadAluPorAreaPreTa(clave, anio, 2);
            break;
        case Cuenta::AreaFP:
            valor = establecimiento.cantidadAluPorAreaFP(clave, anio, 5);
            break;
        case Cuenta::AreaInte:
            valor = establecimiento.cantidadAluPorAreaInte(clave, anio, 4);
            break;
        }
        // The value is quoted as text: 12 independent sections give FTotalSeccionesInd='12'.
        formulas << QString::fromLatin1(total.nombre) + "='" + QString::number(valor) + "'";
    }
    return formulas;
}

}  // namespace

void imprimirSintesisSeccion()
{
    Establecimiento& establecimiento = establecimientoActual();
    // A database error during the preparation clears the report before it goes on to the caller,
    // so that a half-prepared one is not left behind.
    try {
        establecimiento.CrearTabla_SintesisDeSeccion();
        asignarFormulasEstablecimiento({establecimiento.Clave(), establecimiento.Nombre(), establecimiento.distrito(),
                                        establecimiento.localidad(), establecimiento.numero(),
                                        establecimiento.Rama()});
        establecimiento.ReporteSintesis();
    } catch (const db::DbError&) {
        limpiarReporte();
        throw;
    }
    imprimirReporte(QString());
}
