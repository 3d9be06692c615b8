/*
 * Checks what each branch says about its sections: the word and article it uses for them, its
 * education-type digit, the lookups behind the section forms and the line of text that describes
 * one section. The first two tests need only an object from crearEstablecimiento; the others use
 * fixtures over ConEscuelas and work against baseDatos(). Lists and texts are compared whole and
 * in order, so a changed sort or one extra space fails a case. Tests that need sections add them
 * first, then ask the branch object.
 */
#include "EscuelasDePrueba.h"

#include "data/Mdb.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <functional>

namespace {

using C = ClaseEstablecimiento;

// The factory receives only the class, so the school's key has to be set afterwards. Tests that
// ask just for words, digits or year limits use the bare object instead.
std::unique_ptr<Establecimiento> escuela(C clase)
{
    auto e = crearEstablecimiento(clase);
    e->Clave(claveDe(clase));
    return e;
}

// Keeps the rows in the order the query returns them, so a list compared with this result checks
// the sorting as well as the filter. A query without rows gives an empty list.
QStringList columna(const ConsultaSql& consulta, const QString& campo)
{
    QStringList valores;
    for (db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params); !filas.eof();
         filas.moveNext())
        valores << filas.value(campo).toString();
    return valores;
}

TEST(PalabraSeccion, cadaRamaNombraASusSeccionesConSuPalabraYSuArticulo)
{
    struct Caso {
        C clase;
        QStringList formas;  // plural/singular, without article, with article, with capital article
    };
    // Several branches share these two sets; the three with a word of their own spell it out in
    // the table.
    const QStringList seccion{"Secciones", "las Secciones", "Las Secciones", "Sección", "la Sección", "La Sección"};
    const QStringList grupo{"Grupos", "los Grupos", "Los Grupos", "Grupo", "el Grupo", "El Grupo"};
    const Caso casos[] = {
        {C::Gral, seccion},
        {C::Inicial, seccion},
        {C::EGB, seccion},
        {C::BS, seccion},
        {C::EGBA, seccion},
        {C::CEC, seccion},
        {C::AA, seccion},
        {C::CENS, seccion},
        {C::AE, grupo},
        {C::FC, grupo},
        {C::Polimodal, {"Divisiones", "las Divisiones", "Las Divisiones", "División", "la División", "La División"}},
        {C::FP, {"Cursos", "los Cursos", "Los Cursos", "Curso", "el Curso", "El Curso"}},
        {C::Especial,
         {"Grupos/Secciones", "los Grupos/Secciones", "Los Grupos/Secciones", "Grupo/Sección", "el Grupo/Sección",
          "El Grupo/Sección"}},
    };
    for (const Caso& c : casos) {
        auto e = crearEstablecimiento(c.clase);
        QStringList formas;
        // Plural runs first, which fills indexes 0 to 2 with plural forms and 3 to 5 with singular
        // ones, the order of Caso::formas. For FP, index 3 is "Curso" and index 5 "El Curso"; the
        // check on formas[3] below relies on this.
        for (bool plural : {true, false})
            formas << e->palabraSeccion(plural, false) << e->palabraSeccion(plural, true)
                   << e->palabraSeccion(plural, true, true);
        EXPECT_EQ(formas, c.formas) << nombreClase(c.clase).toStdString();
        // The capital is asked for only together with the article.
        EXPECT_EQ(e->palabraSeccion(false, false, true), c.formas[3]);
    }
}

TEST(TipoEducacion, losDigitosDelTipoDeEducacionDeCadaRama)
{
    // The general class has no row here, so its digits are not checked.
    const std::pair<C, const char*> casos[] = {
        {C::Inicial, "1"}, {C::EGB, "1"}, {C::BS, "1"},        {C::EGBA, "3"}, {C::AE, "4"},  {C::CEC, "1"},
        {C::Polimodal, "1"}, {C::AA, "4"}, {C::CENS, "3"}, {C::FP, "3"},   {C::FC, "1"}, {C::Especial, "2"}};
    for (const auto& [clase, digitos] : casos)
        EXPECT_EQ(crearEstablecimiento(clase)->tipoEducacion(), digitos) << nombreClase(clase).toStdString();
}

class Busquedas : public ConEscuelas {};

// Every lookup that a class answers runs on the database.
TEST_F(Busquedas, todasLasConsultasDeCadaRamaSeEjecutan)
{
    using Pedido = std::function<ConsultaSql(Establecimiento&)>;
    // The name serves only the failure messages. "aniosEstudio I2" passes a short and a text,
    // unlike the all-number call above it, so both forms of the lookup are run.
    const std::pair<const char*, Pedido> pedidos[] = {
        {"niveles", [](Establecimiento& e) { return e.niveles(1); }},
        {"turnos", [](Establecimiento& e) { return e.turnos(6); }},
        {"TurnosTodos", [](Establecimiento& e) { return e.TurnosTodos(); }},
        {"aniosEstudio", [](Establecimiento& e) { return e.aniosEstudio(1, 6, 1); }},
        {"aniosEstudio I2", [](Establecimiento& e) { return e.aniosEstudio(short(1), "I2"); }},
        {"LugarClases", [](Establecimiento& e) { return e.LugarClases(1); }},
        {"tipoSeccion", [](Establecimiento& e) { return e.tipoSeccion(0, 6); }},
        {"tipoSeccion 1", [](Establecimiento& e) { return e.tipoSeccion(1, 6); }},
        {"tipoSeccion 2", [](Establecimiento& e) { return e.tipoSeccion(2, 6); }},
        {"ciclos", [](Establecimiento& e) { return e.ciclos(1, 6); }},
        {"grupos", [](Establecimiento& e) { return e.grupos(); }},
        {"lugarClase", [](Establecimiento& e) { return e.lugarClase(1); }},
        {"lugarClase 4007", [](Establecimiento& e) { return e.lugarClase(4007); }},
        {"nivelesCursados", [](Establecimiento& e) { return e.nivelesCursados(36); }},
        {"lugares", [](Establecimiento& e) { return e.lugares(36); }},
        {"areas", [](Establecimiento& e) { return e.areas(); }},
        {"disciplinas", [](Establecimiento& e) { return e.disciplinas(3701); }},
        {"aniosEstudioModif", [](Establecimiento& e) { return e.aniosEstudioModif(61); }},
        {"Programas", [](Establecimiento& e) { return e.Programas(); }},
        {"sqlSeccionesDescripcion", [](Establecimiento& e) { return e.sqlSeccionesDescripcion(2024); }},
    };
    // Without this count the test would also pass if every member were refused or returned empty
    // SQL.
    int ejecutadas = 0;
    // Starts at 0 so that the general class is asked too.
    for (int i = 0; i < kCantidadClases; ++i) {
        const auto clase = static_cast<C>(i);
        auto e = escuela(clase);
        for (const auto& [nombre, pedir] : pedidos) {
            ConsultaSql consulta;
            try {
                consulta = pedir(*e);
            } catch (const db::DbError& error) {
                // A branch may lack a member, but only with this error number. Any other database
                // error ends the whole test here, because a failed ASSERT returns from the test
                // body.
                ASSERT_EQ(error.number(), kErrorNoAdmitido) << nombre;
                continue;
            }
            // Empty SQL is an accepted answer with nothing to run, as tipoSeccion(3) gives for EGB
            // in the next test. It is not counted.
            if (consulta.sql.isEmpty())
                continue;
            QString problema;
            // A failed check does not stop the loops, so one run can report several broken
            // queries, each with its branch, member and message.
            EXPECT_TRUE(baseDatos().compiles(consulta.sql, &problema))
                << nombreClase(clase).toStdString() << "." << nombre << ": " << problema.toStdString();
            // The compile check receives only the SQL; opening the query with its parameters tests
            // that the two fit together.
            EXPECT_NO_THROW(baseDatos().openRecordset(consulta.sql, consulta.params));
            ++ejecutadas;
        }
    }
    // A floor rather than an exact count: a new lookup does not break it, but a wide loss of
    // answers does.
    EXPECT_GT(ejecutadas, 60);
}

TEST_F(Busquedas, lasBusquedasFiltranLoQueCadaFormularioOfrece)
{
    struct Caso {
        const char* que;
        C clase;
        std::function<ConsultaSql(Establecimiento&)> pedir;
        const char* campo;
        QStringList esperado;
    };
    // Lookups return different columns, so each case names the field to read. Expected lists
    // follow the query's own order, not the code's: lugarClase(4001) must give "3" before "1".
    const Caso casos[] = {
        // A single-year kindergarten section offers its own room; an integrated one every room.
        {"sala de 4", C::Inicial, [](Establecimiento& e) { return e.aniosEstudio(short(1), "I2"); }, "CT_ANO_ES",
         {"4"}},
        {"integrada", C::Inicial, [](Establecimiento& e) { return e.aniosEstudio(short(1), "M"); }, "CT_ANO_ES",
         {"3", "4", "5"}},
        {"tipos de una sola sala", C::Inicial, [](Establecimiento& e) { return e.tipoSeccion(1, 1); }, "CT_TIPO_SE",
         {"I1", "I2", "I3"}},
        {"tipos de varios años", C::EGB, [](Establecimiento& e) { return e.tipoSeccion(2); }, "CT_TIPO_SE",
         {"M", "MR"}},
        {"niveles de jardín", C::Inicial, [](Establecimiento& e) { return e.niveles(); }, "CODIGO", {"1", "17"}},
        {"grupos del CEC", C::CEC, [](Establecimiento& e) { return e.grupos(); }, "CODIGO", {"35", "41"}},
        {"años de polimodal con su tipo", C::Polimodal, [](Establecimiento& e) { return e.aniosEstudio(7); },
         "ANIO_EST", {"1º AÑO POLIMODAL", "2º AÑO POLIMODAL", "3º AÑO POLIMODAL"}},
        {"años del CENS", C::CENS, [](Establecimiento& e) { return e.aniosEstudio(); }, "ANIO_EST",
         {"1º AÑO", "2º AÑO", "3º AÑO"}},
        {"turnos de formación profesional", C::FP, [](Establecimiento& e) { return e.turnos(); }, "CODIGO",
         {"M", "N", "T", "V"}},
        {"lugar de una oferta en otro servicio", C::FC, [](Establecimiento& e) { return e.lugarClase(4007); },
         "COD_LUGAR", {"4"}},
        {"lugares de otra oferta", C::FC, [](Establecimiento& e) { return e.lugarClase(4001); }, "COD_LUGAR",
         {"3", "1"}},
        {"lugares generales", C::Gral, [](Establecimiento& e) { return e.LugarClases(); }, "COD_LUGAR",
         {"1", "2", "3"}},
    };
    for (const Caso& c : casos) {
        auto e = escuela(c.clase);
        EXPECT_EQ(columna(c.pedir(*e), c.campo), c.esperado) << c.que;
    }
    // Argument 2 gives EGB the types M and MR, while 3 gives no SQL at all, so a caller has to
    // test for empty text before opening the query.
    EXPECT_TRUE(escuela(C::EGB)->tipoSeccion(3).sql.isEmpty());
}

TEST_F(Busquedas, primerYUltimoAnioDeEstudio)
{
    // Built directly because primeranio is answered by the general class; the branch objects
    // refuse it.
    EstablecimientoGral gral;
    EXPECT_EQ(gral.primeranio(1, 6), 1);
    // The expected maximum is read from the table itself, so the check still holds when the stored
    // years change.
    EXPECT_EQ(gral.ultimoAnio(1, 6), baseDatos().scalar("SELECT MAX(CT_ANO_ES) FROM ANIOS_ESTUDIO "
                                                        "WHERE CT_TIPO_ED = 1 AND CT_NIVEL = 6")
                                         .toInt());
    // A type and level without study years gives 0 for both limits, not an error.
    EXPECT_EQ(gral.ultimoAnio(9, 99), 0);
    EXPECT_EQ(gral.primeranio(9, 99), 0);

    auto especial = crearEstablecimiento(C::Especial);
    // This overload takes the table and column as text, and its first argument is the level, as
    // the comparison query shows.
    EXPECT_EQ(especial->ultimoAnio(1, "ee_ANIOS_ESTUDIO", "CT_ANO_ES"),
              baseDatos().scalar("SELECT MAX(CT_ANO_ES) FROM ee_ANIOS_ESTUDIO WHERE CT_NIVEL = 1").toInt());
    // The fourth argument narrows the search to one cycle; without it the maximum spans all cycles
    // of the level.
    EXPECT_EQ(especial->ultimoAnio(1, "ee_ANIOS_ESTUDIO", "CT_ANO_ES", 1),
              baseDatos().scalar("SELECT MAX(CT_ANO_ES) FROM ee_ANIOS_ESTUDIO WHERE CT_NIVEL = 1 AND CODCICLO = 1")
                  .toInt());
    EXPECT_EQ(especial->ultimoAnio(999, "ee_ANIOS_ESTUDIO", "CT_ANO_ES"), 0);
}

class TextoSeccion : public ConEscuelas {};

TEST_F(TextoSeccion, laLineaDeCadaRamaDescribeLaSeccion)
{
    // Fields left out keep the defaults of SeccionDePrueba: section 2 sets no nombre, yet its line
    // reads "Sección: A", and all four lines read "MAÑANA" although no section sets a turn.
    agregarSeccion({.id = 1, .clave = claveDe(C::EGB), .nombre = "B"});
    agregarSeccion({.id = 2, .clave = claveDe(C::CEC), .nivel = 41, .anioEstudio = 3});
    // The free text in otraTerminalidad has its own place in the line, right after the offer:
    // "ACTIVIDADES FÍSICAS ADAPTADAS - NATACIÓN".
    agregarSeccion({.id = 3,
                    .clave = claveDe(C::FC),
                    .nivel = 28,
                    .anioEstudio = 2801,
                    .nombre = "7",
                    .modalidad = 4001,
                    .terminalidad = 71,
                    .ciclo = 1,
                    .otraTerminalidad = "NATACIÓN"});
    agregarSeccion({.id = 4,
                    .clave = claveDe(C::Especial),
                    .tipoEducacion = 2,
                    .anioEstudio = 1,
                    .nombre = "AZUL",
                    .modalidad = 1,
                    .ciclo = 1});
    struct Caso {
        C clase;
        int id;
        QString linea;
    };
    // Punctuation belongs to the branch: EGB puts a space on both sides of the hyphen, CEC mostly
    // only after it. A label without a value stays in the line, as in "Especialidad:  - ".
    const Caso casos[] = {
        {C::EGB, 1,
         "Nivel:E.G.B. / EDUCACIÓN PRIMARIA - Año:1º AÑO - Sección: B - Turno: MAÑANA - Tipo de Sección: "
         "INDEPENDIENTE"},
        {C::CEC, 2,
         "Nivel:C.E.C. - GRUPOS POR EDAD- Año:3 AÑOS- Ciclo:0- Sección: A- Turno: MAÑANA- Tipo de Sección: "
         "INDEPENDIENTE"},
        {C::FC, 3,
         "Ciclo: - Of. Educ.:ACTIVIDADES FÍSICAS ADAPTADAS - NATACIÓN - Espec./Dif.Motora:DISCAPACIDAD MOTORA - "
         "Categoría:NIÑOS - Subcat.:PRE-INFANTIL (3 A 7 AÑOS) - Nivel Aprend.: - Grupo: 7 - Turno: MAÑANA"},
        {C::Especial, 4,
         "Tipo de Grupo/Sección: PURA - Área:PEDAGÓGICA - Nivel: PRIMARIA - Nombre de Grupo/Sección: AZUL - "
         "Especialidad:  - Ciclo: PRIMER CICLO - Año: 1º AÑO - Discapacidad:  - Tipo de Atención:  - Turno: MAÑANA - "
         "Lugar: SEDE"},
    };
    for (const Caso& c : casos) {
        auto e = escuela(c.clase);
        EXPECT_EQ(e->textoSeccion(c.id, 2024), c.linea) << nombreClase(c.clase).toStdString();
    }

    // With the data source given, the section's row stays in it for the caller's window.
    db::Recordset fila;
    // The returned text is ignored here; what counts is that the recordset is still open on the
    // section's row after the call.
    escuela(C::EGB)->textoSeccion(1, 2024, &fila);
    EXPECT_EQ(fila.value("ct_seccion").toString(), "B");
}

TEST_F(TextoSeccion, unaSeccionQueNoEstaEntreLasPedidasEsUnError)
{
    // The section exists but is dropped, so a request for live sections must not find it.
    agregarSeccion({.id = 1, .clave = claveDe(C::EGB), .baja = true});
    auto egb = escuela(C::EGB);
    try {
        egb->textoSeccion(1, 2024);
        FAIL() << "la sección está dada de baja";
    } catch (const db::DbError& e) {
        // The number is checked as well as the type, so that a different database error does not
        // pass for a missing section.
        EXPECT_EQ(e.number(), 3021);
    }
    // The last argument, true, asks among the dropped sections, and the same id is then found. The
    // null pointer says that the caller does not want the row.
    EXPECT_NE(egb->textoSeccion(1, 2024, nullptr, true), "");
    EXPECT_THROW(egb->textoSeccion(1, 2023), db::DbError);
}

}  // namespace
