/*
 * Works out a school's yearly indicators and returns the text that tells the user which of them
 * could not be calculated. The class of the establishment picks one of three routines, and each
 * looks first for inscriptions in the previous year, because the rates that compare two years need
 * them. The key and the year passed in serve those checks, the choice of EGB's last year and the
 * text; the calcular functions receive neither. After the class's routine the school-wide
 * indicators run and add nothing to the text, which stays empty when nothing was left out.
 */
#include "establishment/EstablecimientoRama.h"

#include "data/Mdb.h"
#include "data/Mod_Indicadores.h"
#include "data/consultasHistorico.h"
#include "data/consultasIndicadores.h"

using M = Miembro;
using C = ClaseEstablecimiento;

namespace {

const QString kNoCalcularan = QStringLiteral(". En consecuencia los siguientes indicadores no se calcularán: ");
const QString kNoCerrado = QStringLiteral(" no ha sido cerrado");
const QString kSinAnterior = QStringLiteral(
    "Tasa de varición de matrícula, Tasa de abandono Interanual, Tasa de promoción efectiva, Tasa de repitencia, "
    "Tasa de reinscriptos");

// The tail every branch runs last, over the whole school.
void indicadoresComunes()
{
    calcularPorcentajeExtranjeros();
    // The four calls share out codes 1 to 11 with none repeated: 1-2, 3-4, 5-6-8 and 7-9-10-11.
    // The last two groups are not consecutive ranges, so 7 and 8 must not be swapped to make them
    // look regular.
    calcularNivelInstruccionTutores(
        QStringLiteral("Porcentaje de tutores con ningún nivel educativo o primario incompleto"), 1, 2);
    calcularNivelInstruccionTutores(
        QStringLiteral("Porcentaje de tutores con nivel primario completo o secundario incompleto"), 3, 4);
    calcularNivelInstruccionTutores(QStringLiteral("Porcentaje de tutores con nivel educativo secundario completo, "
                                                   "terciario incompleto o universitario incompleto"),
                                    5, 6, 8);
    calcularNivelInstruccionTutores(
        QStringLiteral("Porcentaje de tutores con nivel educativo terciario completo o universitario completo, "
                       "postgrado incompleto o postgrado completo"),
        7, 9, 10, 11);
    calcularRacionesSae();
    calcularRelacionTurnos();
    calcularHacinamiento();
    calcularLibrosHogar();
}

// EGB's last year of study: 9 when the school's sections of the year go beyond 6.
short ultimoAnioEGB(const QString& clave, short anio)
{
    // With no sections in the year MAX gives NULL, which toInt() reads as 0, so the answer is 6. A
    // highest year of 7 already gives 9.
    const int mayor = baseDatos()
                          .scalar(QStringLiteral("SELECT MAX(CT_ANO_ES) AS anio FROM SECCIONES WHERE ANIO_LECTIVO = ?"
                                                 " AND CLAVE = ?"),
                                  {anio, clave})
                          .toInt();
    return mayor > 6 ? 9 : 6;
}

// The rates of a school whose previous year has inscriptions; the comment when it was not closed.
QString tasasConAnioAnterior(const QString& clave, short anio, CondicionConteo condicion, short ultimoAnio)
{
    QString comentario;
    calcularVariacionMatricula(condicion);
    // Only these four rates depend on the previous year's closing; the variation of enrolment
    // before them and the annual dropout after them are calculated in both cases.
    if (verificarInscripcionesCerradas(clave, static_cast<short>(anio - 1), condicion)) {
        calcularTasaPromocion(condicion, ultimoAnio);
        calcularTasaRepitencia(condicion);
        calcularTasaReinscriptos(condicion);
        calcularTasaAbandonoInteranual(condicion, ultimoAnio);
    } else {
        comentario = "El año lectivo " + QString::number(anio - 1) + kNoCerrado + kNoCalcularan +
                     "Tasa de promoción efectiva, Tasa de repitencia, Tasa de reinscriptos, Tasa de abandono "
                     "Interanual";
    }
    calcularTasaAbandonoAnual(condicion);
    return comentario;
}

QString indicadoresInicial(const QString& clave, short anio)
{
    QString comentario;
    if (contarAlumnosCondicion(clave, static_cast<short>(anio - 1), CondicionConteo::Ninguna) <= 0)
        comentario = "El año lectivo " + QString::number(anio) + kNoCerrado + kNoCalcularan +
                     "Tasa de variación de matrícula";
    else
        calcularVariacionMatricula(CondicionConteo::Ninguna);
    // Annual dropout does not depend on the previous year's count, so it runs on both paths.
    calcularTasaAbandonoAnual(CondicionConteo::Ninguna);
    return comentario;
}

QString indicadoresBasica(const QString& clave, short anio, short ultimoAnio)
{
    if (contarAlumnosCondicion(clave, static_cast<short>(anio - 1), CondicionConteo::Ninguna) <= 0) {
        calcularTasaAbandonoAnual(CondicionConteo::Ninguna);
        return "No hay inscripciones en el año lectivo " + QString::number(anio - 1) + kNoCalcularan + kSinAnterior;
    }
    return tasasConAnioAnterior(clave, anio, CondicionConteo::Ninguna, ultimoAnio);
}

QString indicadoresPolimodal(const QString& clave, short anio)
{
    const CondicionConteo polimodal = CondicionConteo::Polimodal;
    if (contarAlumnosCondicion(clave, static_cast<short>(anio - 1), polimodal) > 0)
        return tasasConAnioAnterior(clave, anio, polimodal, 3);
    // The year named follows the cause. With no polimodal inscriptions in 2009 or 2010, a call for
    // 2010 names 2010 and lists the annual dropout too; with some in 2010 alone, that rate is
    // calculated and the text names 2009.
    short anioNombrado = anio;
    QString lista = "Tasa de abandono anual, " + kSinAnterior;
    if (contarAlumnosCondicion(clave, anio, polimodal) > 0) {
        calcularTasaAbandonoAnual(polimodal);
        anioNombrado = static_cast<short>(anio - 1);
        lista = kSinAnterior;
    }
    return "No hay inscripciones en el año lectivo " + QString::number(anioNombrado) +
           " en el nivel de estudio polimodal" + kNoCalcularan + lista;
}

}  // namespace

QString EstablecimientoRama::indicadores(const QString& clave, short anio)
{
    if (!propio(M::indicadores))
        return Establecimiento::indicadores(clave, anio);
    QString comentario;
    switch (clase()) {
    case C::Inicial:
        comentario = indicadoresInicial(clave, anio);
        break;
    case C::EGB:
        comentario = indicadoresBasica(clave, anio, ultimoAnioEGB(clave, anio));
        break;
    case C::BS:
        // BS passes a fixed last year of 9, where EGB has it read from its sections.
        comentario = indicadoresBasica(clave, anio, 9);
        break;
    // Polimodal: the other classes lack the member and never get here.
    case C::Gral:
    case C::EGBA:
    case C::AE:
    case C::CEC:
    case C::Polimodal:
    case C::AA:
    case C::CENS:
    case C::FP:
    case C::FC:
    case C::Especial:
        comentario = indicadoresPolimodal(clave, anio);
        break;
    }
    indicadoresComunes();
    return comentario;
}
