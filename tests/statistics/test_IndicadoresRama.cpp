/*
 * Runs a whole school branch's indicators for 2024 and checks two results: the comment text the
 * run returns, and the labels of the lines it leaves written. A case enters a school with a class
 * and a key text, adds sections and inscriptions, calls `calcular()` and then reads the lines back
 * through `rotulos()` or `hay()`. The data must be in place before `calcular()`, since the state
 * of 2023 and 2024 decides which rates are skipped and named in the comment. The last case calls
 * the branch directly, to catch its error.
 */
#include "EscuelaIndicadores.h"

#include "data/Mdb.h"
#include "data/Mod_Indicadores.h"
#include "establishment/Establecimiento.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"

// A branch and its school's key as texts, where a case prints its parameter.
static void PrintTo(const std::pair<ClaseEstablecimiento, const char*>& rama, std::ostream* os)
{
    *os << nombreClase(rama.first).toStdString() << ", clave " << rama.second;
}

namespace {

using C = ClaseEstablecimiento;

// Joins the two halves of the comment text: the reason goes before it and the list of skipped
// indicators after it.
const QString kNoSeCalcularan = QStringLiteral(". En consecuencia los siguientes indicadores no se calcularán: ");

class IndicadoresRama : public EscuelaIndicadores {
protected:
    // The branch's indicators of 2024 run as the window runs them.
    QString calcular()
    {
        // The branch is looked up inside the lambda, so the run uses whichever establishment
        // `entrar` made current.
        return generarIndicadores(clave, 2024, [](const QString& c, short a) {
            return establecimientoActual().indicadores(c, a);
        });
    }
    // The labels written, without the year part of the rates.
    static QStringList rotulos()
    {
        QStringList out;
        // A line reads order|label|rate|numerator|denominator, and field 1 is the label:
        // "4|Raciones de SAE|3.00|3|0" gives "Raciones de SAE".
        for (const QString& l : lineas())
            out << l.section('|', 1, 1);
        return out;
    }
    // Compares by prefix and with case, so a caller can leave out the years at the end of a label.
    static bool hay(const QString& inicio)
    {
        for (const QString& r : rotulos())
            if (r.startsWith(inicio))
                return true;
        return false;
    }
};

// The order is that of the written lines, and the positions matter: entries 1 to 4 are the tutor
// lines, which the Polimodal case removes by index. The fifth entry is one string split over two
// literals, so a comma between them would shift the rest.
const QStringList kComunes = {
    "Porcentaje de alumnos extranjeros",
    "Porcentaje de tutores con ningún nivel educativo o primario incompleto",
    "Porcentaje de tutores con nivel primario completo o secundario incompleto",
    "Porcentaje de tutores con nivel educativo secundario completo, terciario incompleto o universitario incompleto",
    "Porcentaje de tutores con nivel educativo terciario completo o universitario completo, postgrado incompleto "
    "o postgrado completo",
    "Raciones de SAE",
    "Porcentaje de alumnos en turno tarde por cada 100 alumnos en turno mañana ",
    "Porcentaje de alumnos hacinados",
    "Porcentaje de alumnos no hacinados",
    "Porcentaje de alumnos que no contesta sobre hacinamiento",
    "Porcentaje de alumnos con posee entre 0 y 9 libros en el hogar",
    "Porcentaje de alumnos con posee entre 10 y 50 libros en el hogar",
    "Porcentaje de alumnos con posee entre 51 y 100 libros en el hogar",
    "Porcentaje de alumnos con posee entre 101 y más libros en el hogar",
    "Porcentaje de alumnos que no contesta sobre la cantidad de libros en el hogar",
};

}  // namespace

// Without inscriptions the year before, a kindergarten names the working year, skips only the
// variation and still computes the annual drop-out, then the common tail (a tutor of the
// student gives the tutor lines).
TEST_F(IndicadoresRama, JardinSinAnioAnterior)
{
    entrar(C::Inicial, "JI");
    seccion({1, 2024, 3});
    inscribir({1, 2024, 1});
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, ID_NIVEL_INSTRUC) "
                        "VALUES ('DNI', 'T1', 'GÓMEZ', 'JUAN', 3)");
    // The student's document is 30000000 plus the inscription's id, so inscription 1 belongs to
    // 30000001. With any other number the tutor would hang from no enrolled student.
    baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) "
                        "VALUES ('DNI', '30000001', 'DNI', 'T1')");
    EXPECT_EQ(calcular(), "El año lectivo 2024 no ha sido cerrado" + kNoSeCalcularan + "Tasa de variación de matrícula");
    // The whole list is compared, so an extra line fails the case as much as a missing one. The
    // one section is of year of study 3, which gives a single line after the total.
    EXPECT_EQ(rotulos(), QStringList({"Tasa de abandono Anual total (2023)",
                                      "Tasa de abandono Anual, año de estudio 3(2023)"}) +
                             kComunes);
}

// The parameter pairs the branch's class with the text that `entrar` takes for its school.
class SinAnioAnterior : public IndicadoresRama,
                        public ::testing::WithParamInterface<std::pair<ClaseEstablecimiento, const char*>> {};

TEST_P(SinAnioAnterior, EGBYBSNombranElAnioAnterior)
{
    entrar(GetParam().first, GetParam().second);
    seccion({1, 2024, 1});
    inscribir({1, 2024, 1});
    EXPECT_EQ(calcular(), "No hay inscripciones en el año lectivo 2023" + kNoSeCalcularan +
                              "Tasa de varición de matrícula, Tasa de abandono Interanual, Tasa de promoción "
                              "efectiva, Tasa de repitencia, Tasa de reinscriptos");
    EXPECT_TRUE(hay("Tasa de abandono Anual total"));
    EXPECT_FALSE(hay("Tasa de variación"));
}

// The class name becomes part of the test's name, so it has to be unique among the cases and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Ramas, SinAnioAnterior, ::testing::Values(std::pair{C::EGB, "PP"}, std::pair{C::BS, "BS"}),
                         [](const auto& info) { return nombreClase(info.param.first).toStdString(); });

// One inscription of 2023 still in an annual state: variation and annual drop-out only.
TEST_F(IndicadoresRama, EGBConElAnioAnteriorSinCerrar)
{
    entrar(C::EGB, "PP");
    seccion({1, 2023, 1});
    seccion({1, 2024, 2});
    inscribir({1, 2023, 1, {51, 5}});
    // This inscription stays at 51 with no closing state after it, while inscription 1 went on to
    // 5. That one open row is enough to leave 2023 unclosed.
    inscribir({2, 2023, 1, {51}});
    inscribir({3, 2024, 1, {56}, {}, {}, 1});
    EXPECT_EQ(calcular(), "El año lectivo 2023 no ha sido cerrado" + kNoSeCalcularan +
                              "Tasa de promoción efectiva, Tasa de repitencia, Tasa de reinscriptos, Tasa de "
                              "abandono Interanual");
    // Just the first three labels are compared; the common tail comes after them. Year of study 2
    // comes from the 2024 section, not from the 2023 one, which is of year 1.
    EXPECT_EQ(rotulos().mid(0, 3), (QStringList{"Tasa de variación de matrícula (2023/2024)",
                                                "Tasa de abandono Anual total (2023)",
                                                "Tasa de abandono Anual, año de estudio 2(2023)"}));
    EXPECT_FALSE(hay("Tasa de promoción"));
    EXPECT_FALSE(hay("Tasa de abandono InterAnual"));
}

// EGB's last year of study is 9 when its own sections go beyond 6, whatever other schools hold.
struct CasoUltimoAnio {
    // Highest year of study among the school's own sections of 2024, apart from the year 7 section
    // that the case adds under `otra`.
    int anioEstudio;
    // Key given to the additional year 7 section.
    const char* otra;
    const char* ultimaLinea;
};

void PrintTo(const CasoUltimoAnio& c, std::ostream* os)
{
    *os << "secciones propias hasta " << c.anioEstudio << ", otra escuela '" << c.otra << "'";
}

class UltimoAnio : public IndicadoresRama, public ::testing::WithParamInterface<CasoUltimoAnio> {};

TEST_P(UltimoAnio, DeEGBSegunSusPropiasSecciones)
{
    const CasoUltimoAnio& c = GetParam();
    entrar(C::EGB, "PP");
    seccion({1, 2023, 1});
    seccion({1, 2024, c.anioEstudio});
    seccion({2, 2024, 7, "M", 6, c.otra});
    // State 5 closes 2023. Left open, the inter-annual drop-out would be skipped and there would
    // be no lines to look at.
    inscribir({1, 2023, 1, {51, 5}});
    inscribir({2, 2024, 1});
    calcular();
    QStringList interanual;
    // The capital A picks the lines per year of study; the total is written "Interanual" and stays
    // out.
    for (const QString& r : rotulos())
        if (r.startsWith("Tasa de abandono InterAnual"))
            interanual << r;
    // Has to stop the test here, because `last()` may not be called on an empty list.
    ASSERT_FALSE(interanual.isEmpty());
    EXPECT_TRUE(interanual.last().contains(c.ultimaLinea)) << interanual.last().toStdString();
}

// With own sections up to 6 the last line is year 6, although another school holds a year 7. With
// an own section of year 7 the lines run on to 9.
INSTANTIATE_TEST_SUITE_P(Casos, UltimoAnio,
                         ::testing::Values(CasoUltimoAnio{6, "1001PP0009", "año de estudio 6 "},
                                           CasoUltimoAnio{7, "", "año de estudio 9 "}),
                         [](const auto& info) { return "SeccionesHasta" + std::to_string(info.param.anioEstudio); });

// Polimodal counts only level 7 of type of education 1 for its rates.
TEST_F(IndicadoresRama, PolimodalSinNivelPolimodal)
{
    entrar(C::Polimodal, "MM");
    seccion({1, 2024, 1, "M", 6});
    inscribir({1, 2024, 1});
    EXPECT_EQ(calcular(), "No hay inscripciones en el año lectivo 2024 en el nivel de estudio polimodal" +
                              kNoSeCalcularan +
                              "Tasa de abandono anual, Tasa de varición de matrícula, Tasa de abandono Interanual, "
                              "Tasa de promoción efectiva, Tasa de repitencia, Tasa de reinscriptos");
    // The common tail, without tutor lines: the student has none.
    QStringList sinTutores = kComunes;
    // Removes indexes 1 to 4, as the end of the range is exclusive: the foreigners at 0 stay and
    // are followed by the rations from index 5.
    sinTutores.erase(sinTutores.begin() + 1, sinTutores.begin() + 5);
    EXPECT_EQ(rotulos(), sinTutores);

    // A level 7 section with one inscription gives 2024 something to count. The reason in the
    // comment moves from 2024 to 2023, and the annual drop-out leaves the list of skipped rates.
    seccion({2, 2024, 1, "M", 7});
    inscribir({2, 2024, 2});
    EXPECT_EQ(calcular(), "No hay inscripciones en el año lectivo 2023 en el nivel de estudio polimodal" +
                              kNoSeCalcularan +
                              "Tasa de varición de matrícula, Tasa de abandono Interanual, Tasa de promoción "
                              "efectiva, Tasa de repitencia, Tasa de reinscriptos");
    EXPECT_EQ(rotulos().first(), "Tasa de abandono Anual total (2023)");
    // Only the level-7 inscription enters the rate.
    EXPECT_TRUE(lineas().first().endsWith("|0|1")) << lineas().first().toStdString();
}

TEST_F(IndicadoresRama, OtraRamaNoCalculaIndicadores)
{
    entrar(C::EGBA, "DA");
    // A plain try block lets the case check the error's number as well as its type. If nothing is
    // thrown, `ADD_FAILURE` marks the case as failed.
    try {
        establecimientoActual().indicadores(clave, 2024);
        ADD_FAILURE() << "adult EGB answered";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), kErrorNoAdmitido);
    }
}
