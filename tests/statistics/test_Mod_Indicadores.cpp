/*
 * Calls the indicator calculations one by one on a small EGB school and compares the lines they
 * write, as order|label|rate|numerator|denominator. A case loads sections, inscriptions and
 * related rows, calls `iniciarIndicadores`, then the calculations, and `finalizarIndicadores` at
 * the end. The calculations share one order counter and one set of lines, so the sequence of calls
 * shows in the expected numbers. Starting again discards the earlier lines and counts from 1. The
 * last case goes through `generarIndicadores` instead, to see what a failed run leaves behind.
 */
#include "EscuelaIndicadores.h"

#include "data/Mdb.h"
#include "data/Mod_Indicadores.h"
#include "data/consultasIndicadores.h"

namespace {

using C = ClaseEstablecimiento;

// Enters the school before a case adds data, because the sections and inscriptions hang from its
// key.
class Indicadores : public EscuelaIndicadores {
protected:
    void SetUp() override { entrar(C::EGB, "PP"); }
};

// An EGB school with two years of study in 2023 (closed) and four in 2024:
//   2023  year 1: 101, 102, 103    year 2: 104, 105
//   2024  101 in year 2, promoted twice over (56 then 55); 102 repeats year 1; 103 left;
//         104 in year 3 (56); 105 re-enrolled in year 2 (60); 206 new in year 4, withdrawn in June.
class DosAniosDeEstudio : public Indicadores {
protected:
    void SetUp() override
    {
        // The base has to run first: it enters the school that the rows below belong to.
        Indicadores::SetUp();
        seccion({11, 2023, 1});
        seccion({12, 2023, 2});
        // Ending in state 5 closes these inscriptions, which is what lets 2023 pass as a closed
        // year.
        for (int id : {101, 102, 103})
            inscribir({id, 2023, 11, {51, 5}});
        for (int id : {104, 105})
            inscribir({id, 2023, 12, {51, 5}});
        // Sections 21 to 24 hold years of study 1 to 4, so the section id less 20 is the year.
        for (int s = 1; s <= 4; ++s)
            seccion({20 + s, 2024, s});
        // The last value is the 2023 inscription this one continues; it ties the 2024 state to the
        // year of study the student came from. 206 has none, so it enters no rate between the two
        // years. The two states 56 and 55 must still count 101 once.
        inscribir({201, 2024, 22, {56, 55}, {}, {}, 101});
        inscribir({202, 2024, 21, {59}, {}, {}, 102});
        inscribir({204, 2024, 23, {56}, {}, {}, 104});
        inscribir({205, 2024, 22, {60}, {}, {}, 105});
        inscribir({206, 2024, 24, {51}, {}, "2024-06-01"});
    }
};

}  // namespace

// Every rate per year of study in the order a branch runs them: an inscription counts once
// however many state rows it has, a year without numerator prints 0, a year whose whole initial
// enrolment left prints its drop-outs, and `orden` follows the counter's rules.
TEST_F(DosAniosDeEstudio, TasasPorAnioDeEstudioConSuOrden)
{
    iniciarIndicadores(clave, 2024);
    EXPECT_TRUE(verificarInscripcionesCerradas(clave, 2023, CondicionConteo::Ninguna));
    // The 6 is the last year of study. Promotion writes lines here for years 1 and 2, those with
    // inscriptions in 2023, while the inter-annual drop-out writes all six.
    calcularTasaPromocion(CondicionConteo::Ninguna, 6);
    calcularTasaRepitencia(CondicionConteo::Ninguna);
    calcularTasaReinscriptos(CondicionConteo::Ninguna);
    calcularTasaAbandonoInteranual(CondicionConteo::Ninguna, 6);
    calcularTasaAbandonoAnual(CondicionConteo::Ninguna);
    finalizarIndicadores();

    // The rates between years divide by the five inscriptions of 2023, three in year 1 and two in
    // year 2. Two promoted, one repeating and one re-enrolled leave one drop-out, 103, hence 1 of
    // 5 or 20.00. A year's order is that of its total plus the year. The inter-annual total does
    // not follow on from 9 but stands 21 further, at 30.
    QStringList esperadas = {
        "1|Tasa de promoción efectiva, total (2023/2024)|40.00|2|5",
        "2|Tasa de promoción efectiva, año de estudio 1 (2023/2024)|33.33|1|3",
        "3|Tasa de promoción efectiva, año de estudio 2 (2023/2024)|50.00|1|2",
        "4|Tasa de repitencia, total (2023/2024)|20.00|1|5",
        "5|Tasa de repitencia, año de estudio 1 (2023/2024)|33.33|1|3",
        "6|Tasa de repitencia, año de estudio 2 (2023/2024)|0.00|0|2",
        "7|Tasa de reinscriptos, total (2023/2024)|20.00|1|5",
        "8|Tasa de reinscriptos, año de estudio 1 (2023/2024)|0.00|0|3",
        "9|Tasa de reinscriptos, año de estudio 2 (2023/2024)|50.00|1|2",
        "30|Tasa de abandono Interanual, total (2023/2024)|20.00|1|5",
        "31|Tasa de abandono InterAnual, año de estudio 1 (2023/2024)|33.33|1|3",
        "32|Tasa de abandono InterAnual, año de estudio 2 (2023/2024)|0.00|0|2",
    };
    // Nobody was enrolled in years 3 to 6 in 2023. They are still written, with 0 of 0 shown as
    // 0.00 and no division.
    for (int anio = 3; anio <= 6; ++anio)
        esperadas << QStringLiteral("%1|Tasa de abandono InterAnual, año de estudio %2 (2023/2024)|0.00|0|0")
                         .arg(30 + anio)
                         .arg(anio);
    // The counter goes on from 36 without a gap. The base is now the five inscriptions of 2024:
    // 206 is the one withdrawn, so the total is 1 of 5, and year 4, where it was alone, shows
    // 100.00.
    esperadas << "37|Tasa de abandono Anual total (2023)|20.00|1|5"
              << "38|Tasa de abandono Anual, año de estudio 1(2023)|0.00|0|1"
              << "39|Tasa de abandono Anual, año de estudio 2(2023)|0.00|0|2"
              << "40|Tasa de abandono Anual, año de estudio 3(2023)|0.00|0|1"
              << "41|Tasa de abandono Anual, año de estudio 4(2023)|100.00|1|1";
    EXPECT_EQ(lineas(), esperadas);
    // After finishing, no work table may remain in the database.
    EXPECT_TRUE(tablasInd().isEmpty()) << tablasInd().join(' ').toStdString();
}

// The graduates of the last year of study join the promoted of that year; none gives a row of 0.
TEST_F(DosAniosDeEstudio, LosEgresadosDelUltimoAnioCuentanComoPromovidos)
{
    // Moves 104 and 105 together from year 2 to year 6, the last year passed to the calculations
    // below.
    baseDatos().execute("UPDATE SECCIONES SET CT_ANO_ES = 6 WHERE ID_SECCION = 12 AND ANIO_LECTIVO = 2023");
    // State 4 in place of 5 makes 104 a graduate. Inscription 204 still continues it with state
    // 56, so the case also covers a student who could be counted both ways.
    baseDatos().execute("UPDATE ESTADO_INSCRIPCION SET ID_ESTADO = 4 WHERE ID_INSCRIPCION = 104 AND ID_ESTADO = 5");
    iniciarIndicadores(clave, 2024);
    EXPECT_EQ(contarEgresadosAnio(clave, 2023, CondicionConteo::Ninguna, 6), 1);
    EXPECT_EQ(contarEgresadosAnio(clave, 2023, CondicionConteo::Ninguna, 1), 0);
    calcularTasaPromocion(CondicionConteo::Ninguna, 6);
    // One of the two in year 6, not two, although 104 has both a graduation and a promoted
    // inscription after it. The order is the total's 1 plus year 6.
    EXPECT_TRUE(lineas().contains("7|Tasa de promoción efectiva, año de estudio 6 (2023/2024)|50.00|1|2"))
        << lineas().join('\n').toStdString();
    // The inter-annual drop-out of the same computation counts the graduate once: of the two in
    // year 6, one graduated and one left.
    calcularTasaAbandonoInteranual(CondicionConteo::Ninguna, 6);
    // The order follows the same steps as in the full run: the last one was 7, the total stands 21
    // further at 28, and year 6 adds 6, which gives 34.
    EXPECT_EQ(lineas().filter("Tasa de abandono InterAnual, año de estudio 6 ").join('\n'),
              "34|Tasa de abandono InterAnual, año de estudio 6 (2023/2024)|50.00|1|2");
    finalizarIndicadores();
}

TEST_F(Indicadores, UnAnioConInscripcionesAbiertasNoEstaCerrado)
{
    seccion({11, 2023, 1});
    inscribir({101, 2023, 11, {51, 5}});
    // 97 after 51 closes an inscription just as 5 does.
    inscribir({102, 2023, 11, {51, 97}});
    iniciarIndicadores(clave, 2024);
    EXPECT_TRUE(verificarInscripcionesCerradas(clave, 2023, CondicionConteo::Ninguna));
    // The same two states as 101 but in reverse order: 51 comes last, so the inscription is open.
    // An earlier 5 does not make it closed.
    inscribir({103, 2023, 11, {5, 51}});
    // Started anew after the insert, so the second check does not depend on what the first start
    // had prepared.
    iniciarIndicadores(clave, 2024);
    EXPECT_FALSE(verificarInscripcionesCerradas(clave, 2023, CondicionConteo::Ninguna));
    finalizarIndicadores();
}

// The census enrolment counts inscriptions started by 30 April and not withdrawn by then.
TEST_F(Indicadores, LaMatriculaCensalEsLaDel30DeAbril)
{
    seccion({1, 2024, 1});
    // The limits are tried one day apart. A start on 30 April counts and one on 1 May does not; a
    // withdrawal on 30 April already excludes, and one on 1 May does not. Inscriptions 1 and 4
    // remain, which makes 2.
    inscribir({1, 2024, 1, {51}, "2024-04-30"});
    inscribir({2, 2024, 1, {51}, "2024-05-01"});
    inscribir({3, 2024, 1, {51}, {}, "2024-04-30"});
    inscribir({4, 2024, 1, {51}, {}, "2024-05-01"});
    EXPECT_EQ(contarMatriculaCensal(clave, 2024, CondicionConteo::Ninguna), 2);
}

TEST_F(Indicadores, VariacionDeMatricula)
{
    struct Caso {
        int actual;
        int anterior;
        const char* linea;  // empty: no line
    };
    // The rate is the difference over the previous year: from 2 to 3 gives 1/2, or 50.00, and from
    // 2 to 0 gives -100.00. With nobody the year before there is nothing to divide by and the rate
    // is set at 100.00; with nobody in either year no line is written.
    const Caso casos[] = {
        {2, 2, "1|Tasa de variación de matrícula (2023/2024)|0.00|2|2"},
        {3, 2, "1|Tasa de variación de matrícula (2023/2024)|50.00|3|2"},
        {3, 0, "1|Tasa de variación de matrícula (2023/2024)|100.00|3|0"},
        {0, 2, "1|Tasa de variación de matrícula (2023/2024)|-100.00|0|2"},
        {0, 0, ""},
    };
    // Both sections have id 1 and differ by school year, so the inserts below can use section 1
    // for either year.
    seccion({1, 2024, 1});
    seccion({1, 2023, 1});
    for (const Caso& c : casos) {
        // Clears the previous case's rows, so the counts are exactly those of this one.
        baseDatos().execute("DELETE FROM INSCRIPCIONES");
        // Runs on through both loops to keep ids and document numbers distinct: for 3 and 2, the
        // rows of 2024 take 0 to 2 and those of 2023 take 3 and 4.
        int id = 0;
        for (int i = 0; i < c.actual; ++i, ++id)
            baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                                "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, 2024, ?, 1, '2024-03-01')",
                                {id, QString::number(id), clave});
        for (int i = 0; i < c.anterior; ++i, ++id)
            baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                                "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, 2023, ?, 1, '2023-03-01')",
                                {id, QString::number(id), clave});
        // Starting again also drops the previous case's line and puts the order back to 1. Without
        // that, the last case could not expect an empty list.
        iniciarIndicadores(clave, 2024);
        calcularVariacionMatricula(CondicionConteo::Ninguna);
        // The first character of an empty literal is the terminating zero, so the test on it
        // selects "no lines".
        EXPECT_EQ(lineas(), *c.linea ? QStringList{c.linea} : QStringList{}) << c.actual << "/" << c.anterior;
    }
    finalizarIndicadores();
}

// Foreigners, tutors' education, rations, shifts, crowding and books over the open inscriptions
// of the year: 1 (foreign, afternoon), 2 and 3 (morning); 4 withdrawn, counted nowhere.
TEST_F(Indicadores, PorcentajesYRacionesDeLosAlumnosInscriptos)
{
    // Student 1 goes to the afternoon section and the rest to the morning one. With 4 withdrawn
    // that leaves one afternoon student for two in the morning, a ratio of 50.00.
    seccion({1, 2024, 1, "T"});
    seccion({2, 2024, 1, "M"});
    inscribir({1, 2024, 1, {51}, {}, {}, 0, "PARAGUAYA"});
    inscribir({2, 2024, 2});
    inscribir({3, 2024, 2});
    inscribir({4, 2024, 2, {51}, {}, "2024-06-01", 0, "BOLIVIANA"});
    db::Database& base = baseDatos();
    // The pairs are inscription and code, the reverse of the columns in the insert. Leaving out
    // withdrawn inscription 4, three rows remain for the SAE line, whatever their code, and one
    // with code 2 for the milk line.
    for (const auto& [inscripcion, codigo] : {std::pair{1, 2}, {1, 1}, {2, 1}, {4, 2}})
        base.execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (?, ?)", {codigo, inscripcion});
    // Students 1 and 2 share a tutor without schooling, student 3's finished university.
    for (const auto& [tutor, nivel] : {std::pair{"T1", 1}, {"T2", 7}})
        base.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, ID_NIVEL_INSTRUC) "
                     "VALUES ('DNI', ?, 'GÓMEZ', 'JUAN', ?)",
                     {tutor, nivel});
    // Four links but two tutors, so the tutor percentages divide by 2. T2 counts through student
    // 3, whose inscription is open, and not through withdrawn student 4.
    for (const auto& [alumno, tutor] : {std::pair{1, "T1"}, {2, "T1"}, {3, "T2"}, {4, "T2"}})
        base.execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) "
                     "VALUES ('DNI', ?, 'DNI', ?)",
                     {QString::number(30000000 + alumno), tutor});
    // Books: 1 has up to 9, 2 answered 0, 3 never answered. Persons per room: 1 has 4, 2 has 3.
    for (const auto& [alumno, dato, valor] :
         {std::tuple{1, 1, 1}, {2, 1, 0}, {1, 2, 8}, {1, 3, 2}, {2, 2, 3}, {2, 3, 1}, {4, 1, 4}})
        base.execute("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', ?, ?, ?)",
                     {QString::number(30000000 + alumno), dato, valor});

    iniciarIndicadores(clave, 2024);
    calcularPorcentajeExtranjeros();
    // The numbers after the label are the levels that count for that line: T1 has 1 and falls in
    // this one, T2 has 7 and falls in the next.
    calcularNivelInstruccionTutores("ninguno", 1, 2);
    calcularNivelInstruccionTutores("superior", 7, 9, 10, 11);
    calcularRacionesSae();
    calcularRacionesCopaLeche();
    calcularRelacionTurnos();
    calcularHacinamiento();
    calcularLibrosHogar();
    finalizarIndicadores();
    // Crowding divides persons by rooms: student 1 has 8/2 = 4 and is crowded, student 2 has 3/1 =
    // 3 and is not, student 3 gave no data. The book ranges divide by those who answered, here one
    // student. The line for no answer takes 2 of the 3 enrolled, 66.67, while its last figure
    // remains the 1 who answered.
    EXPECT_EQ(lineas(),
              (QStringList{
                  "1|Porcentaje de alumnos extranjeros|33.33|1|3",
                  "2|ninguno|50.00|1|2",
                  "3|superior|50.00|1|2",
                  "4|Raciones de SAE|3.00|3|0",
                  "5|Raciones de copa de leche|1.00|1|0",
                  "6|Porcentaje de alumnos en turno tarde por cada 100 alumnos en turno mañana |50.00|1|2",
                  "7|Porcentaje de alumnos hacinados|33.33|1|3",
                  "8|Porcentaje de alumnos no hacinados|33.33|1|3",
                  "9|Porcentaje de alumnos que no contesta sobre hacinamiento|33.33|1|3",
                  "10|Porcentaje de alumnos con posee entre 0 y 9 libros en el hogar|100.00|1|1",
                  "11|Porcentaje de alumnos con posee entre 10 y 50 libros en el hogar|0.00|0|1",
                  "12|Porcentaje de alumnos con posee entre 51 y 100 libros en el hogar|0.00|0|1",
                  "13|Porcentaje de alumnos con posee entre 101 y más libros en el hogar|0.00|0|1",
                  "14|Porcentaje de alumnos que no contesta sobre la cantidad de libros en el hogar|66.67|2|1",
              }));
}

// A tutor is counted once however his students' links write his document (the keys compare
// without case); a tutor without a level counts among the tutors and in no level.
TEST_F(Indicadores, CadaTutorCuentaUnaVez)
{
    seccion({1, 2024, 1});
    for (int alumno : {1, 2, 3})
        inscribir({alumno, 2024, 1});
    db::Database& base = baseDatos();
    base.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, ID_NIVEL_INSTRUC) VALUES ('DNI', 'T1', 'PAZ', 1)");
    base.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO) VALUES ('DNI', 'T2', 'SOSA')");
    // Students 1 and 2 name the same tutor with different case. Counted by spelling there would be
    // three tutors and the percentage would fall to 33.33.
    for (const auto& [alumno, tipo, tutor] : {std::tuple{1, "DNI", "T1"}, {2, "dni", "t1"}, {3, "DNI", "T2"}})
        base.execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) "
                     "VALUES ('DNI', ?, ?, ?)",
                     {QString::number(30000000 + alumno), tipo, tutor});
    iniciarIndicadores(clave, 2024);
    calcularNivelInstruccionTutores("ninguno", 1, 2);
    calcularNivelInstruccionTutores("superior", 7, 9, 10, 11);
    finalizarIndicadores();
    // T2 has no level but stays in the denominator, so the lines show 1 of 2 and 0 of 2.
    EXPECT_EQ(lineas(), (QStringList{"1|ninguno|50.00|1|2", "2|superior|0.00|0|2"}));
}

TEST_F(Indicadores, RelacionDeTurnosSinAlumnosDeLaManiana)
{
    seccion({1, 2024, 1, "T"});
    inscribir({1, 2024, 1});
    inscribir({2, 2024, 1});
    iniciarIndicadores(clave, 2024);
    calcularRelacionTurnos();
    finalizarIndicadores();
    // With no morning students there is no divisor and the rate is set at 100.00, while the
    // figures keep the real counts, 2 and 0.
    EXPECT_EQ(lineas(), QStringList{"1|Porcentaje de alumnos en turno tarde por cada 100 alumnos en turno mañana "
                                    "|100.00|2|0"});
}

// A computation replaces the previous one's lines; one that fails leaves them and no work table.
TEST_F(Indicadores, UnCalculoQueFallaDejaElAnterior)
{
    seccion({1, 2024, 1, "T"});
    inscribir({1, 2024, 1});
    // Writes three lines: one for the shifts, then the annual drop-out's total and its single year
    // of study.
    const auto calculo = [](const QString&, short) {
        calcularRelacionTurnos();
        calcularTasaAbandonoAnual(CondicionConteo::Ninguna);
        return QStringLiteral("comentario");
    };
    EXPECT_EQ(generarIndicadores(clave, 2024, calculo), "comentario");
    const QStringList antes = lineas();
    // Makes sure there is something to preserve; two empty lists would also compare equal below.
    ASSERT_EQ(antes.size(), 3);
    EXPECT_THROW(generarIndicadores(clave, 2024,
                                    [&](const QString& c, short a) -> QString {
                                        // The full calculation runs before the failing query, so
                                        // the error arrives when new lines have already been
                                        // written. Lines added to the old ones would show as more
                                        // than three.
                                        calculo(c, a);
                                        baseDatos().execute("SELECT * FROM NO_EXISTE");
                                        return {};
                                    }),
                 std::exception);
    EXPECT_EQ(lineas(), antes);
    EXPECT_TRUE(tablasInd().isEmpty()) << tablasInd().join(' ').toStdString();
}
