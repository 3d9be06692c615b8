/*
 * Checks which sections the schools of its table list, in what order, and how their grids lay them
 * out, by running the SQL they build against a test database. One table of expected sections
 * serves both sides: the fixture inserts it together with decoys, and the tests read it back as
 * the answer. The school objects supply text and parameters, while the rows come from the shared
 * baseDatos(), mostly through a helper that keeps just the section ids. The grid tests make
 * columns from a record set and let the school restyle them in place. Tests about other years or
 * places add their own sections on top.
 */
#include "EscuelasDePrueba.h"

#include "data/ColumnaGrilla.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"

#include <algorithm>
#include <vector>

namespace {

using C = ClaseEstablecimiento;

// Three live sections of 2024 per school, in the order its list gives them; the fixture adds
// them in another order, together with a dropped one and one of 2023.
struct Lista {
    C clase;
    // The order is the expected answer, so it matters. The first entry is also the model for the
    // dropped and the 2023 copies, and the second is the one asked for by id.
    std::vector<SeccionDePrueba> vivas;
    // How many columns must still be visible once DetalleSeccion has laid out the grid.
    int columnasVisibles;
};

// Sets only what tells the sections of these tests apart. School year, place, shift and the
// dropped flag keep the defaults of SeccionDePrueba, so a test that needs another value changes
// the returned copy before adding it.
SeccionDePrueba seccion(C clase, int id, int tipoEd, int nivel, int anio, const QString& nombre, int modalidad = 0,
                        int terminalidad = 0, int ciclo = 0, const QString& tipo = "I")
{
    SeccionDePrueba s{.id = id, .clave = claveDe(clase)};
    s.tipoEducacion = tipoEd;
    s.nivel = nivel;
    s.anioEstudio = anio;
    s.nombre = nombre;
    s.modalidad = modalidad;
    s.terminalidad = terminalidad;
    s.ciclo = ciclo;
    s.tipoSeccion = tipo;
    return s;
}

// Built afresh on each call, so SetUp and the tests see equal data without sharing state. Every
// school has its own block of ten ids, with the live ones ending in 1 to 3. SetUp takes first id +
// 4 and + 5 for its decoys, so a new school needs those two free as well.
std::vector<Lista> listas()
{
    std::vector<Lista> l;
    // All three are named A, so the study year, 3 to 5, has to decide the order.
    l.push_back({C::Inicial,
                 {seccion(C::Inicial, 11, 1, 1, 3, "A", 0, 0, 0, "I1"),
                  seccion(C::Inicial, 12, 1, 1, 4, "A", 0, 0, 0, "I2"),
                  seccion(C::Inicial, 13, 1, 1, 5, "A", 0, 0, 0, "I3")},
                 5});
    // Same level and study year three times, which leaves the name to decide the order.
    l.push_back({C::EGB,
                 {seccion(C::EGB, 21, 1, 6, 1, "A"), seccion(C::EGB, 22, 1, 6, 1, "B"),
                  seccion(C::EGB, 23, 1, 6, 1, "C")},
                 5});
    l.push_back({C::BS,
                 {seccion(C::BS, 31, 1, 61, 7, "A"), seccion(C::BS, 32, 1, 61, 7, "B"),
                  seccion(C::BS, 33, 1, 61, 7, "C")},
                 6});
    l.push_back({C::EGBA,
                 {seccion(C::EGBA, 41, 3, 6, 1, "A"), seccion(C::EGBA, 42, 3, 6, 1, "B"),
                  seccion(C::EGBA, 43, 3, 6, 1, "C")},
                 5});
    l.push_back({C::AE,
                 {seccion(C::AE, 51, 4, 36, 10, "A"), seccion(C::AE, 52, 4, 36, 10, "B"),
                  seccion(C::AE, 53, 4, 36, 10, "C")},
                 8});
    l.push_back({C::CEC,
                 {seccion(C::CEC, 61, 1, 41, 2, "A"), seccion(C::CEC, 62, 1, 41, 3, "A"),
                  seccion(C::CEC, 63, 1, 41, 4, "A")},
                 6});
    l.push_back({C::Polimodal,
                 {seccion(C::Polimodal, 71, 1, 7, 1, "A", 701, 70101),
                  seccion(C::Polimodal, 72, 1, 7, 1, "B", 701, 70101),
                  seccion(C::Polimodal, 73, 1, 7, 1, "C", 701, 70101)},
                 10});
    l.push_back({C::AA,
                 {seccion(C::AA, 81, 4, 38, 1, "A", 3801, 380101), seccion(C::AA, 82, 4, 38, 2, "A", 3801, 380101),
                  seccion(C::AA, 83, 4, 38, 3, "A", 3801, 380101)},
                 9});
    l.push_back({C::CENS,
                 {seccion(C::CENS, 91, 3, 33, 1, "A", 3301, 330101), seccion(C::CENS, 92, 3, 33, 2, "A", 3301, 330101),
                  seccion(C::CENS, 93, 3, 33, 3, "A", 3301, 330101)},
                 8});
    // Courses are numbered and sort as numbers.
    l.push_back({C::FP,
                 {seccion(C::FP, 101, 3, 21, 0, "2", 2101, 210101, 0, "C"),
                  seccion(C::FP, 102, 3, 21, 0, "9", 2101, 210101, 0, "C"),
                  seccion(C::FP, 103, 3, 21, 0, "10", 2101, 210101, 0, "C")},
                 10});
    // By category: ADOLESCENTES, JÓVENES, NIÑOS.
    l.push_back({C::FC,
                 {seccion(C::FC, 111, 1, 28, 2802, "1", 4001, 71), seccion(C::FC, 112, 1, 28, 2803, "1", 4001, 71),
                  seccion(C::FC, 113, 1, 28, 2801, "1", 4001, 71)},
                 13});
    l.push_back({C::Especial,
                 {seccion(C::Especial, 121, 2, 6, 1, "A", 1, 0, 1), seccion(C::Especial, 122, 2, 6, 1, "B", 1, 0, 1),
                  seccion(C::Especial, 123, 2, 6, 1, "C", 1, 0, 1)},
                 13});
    return l;
}

// Runs the query and keeps the ids in the order the rows arrive, so comparing the result with a
// list checks order as well as content. No rows give an empty list.
QList<int> ids(const ConsultaSql& consulta)
{
    QList<int> resultado;
    for (db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params); !filas.eof();
         filas.moveNext())
        resultado << filas.value("ID_SECCION").toInt();
    return resultado;
}

// A grid bound to the record set: one column per field, captioned with the field's name.
QList<ColumnaGrilla> grillaDe(const db::Recordset& filas)
{
    QList<ColumnaGrilla> grilla;
    for (int i = 0; i < filas.fieldCount(); ++i) {
        ColumnaGrilla columna;
        // Caption and field start out equal, so a caption that differs from the field's name later
        // on was put there by the school's layout.
        columna.titulo = columna.campoDatos = filas.fieldName(i);
        grilla << columna;
    }
    return grilla;
}

class ListaSecciones : public ConEscuelas {
protected:
    void SetUp() override
    {
        ConEscuelas::SetUp();
        for (const Lista& l : listas()) {
            // Third, first, second: neither the expected order nor its reverse, so the order of
            // insertion cannot pass for a sorted list.
            for (int i : {2, 0, 1})
                agregarSeccion(l.vivas[static_cast<std::size_t>(i)]);
            // Both decoys copy the first live section and differ from it in id and in one other
            // field. For EGB, 25 is 21 dropped and 26 is 21 in 2023, so if either is listed, the
            // dropped flag or the year was not applied.
            SeccionDePrueba baja = l.vivas[0];
            baja.id += 4;
            baja.baja = true;
            agregarSeccion(baja);
            SeccionDePrueba otroAnio = l.vivas[0];
            otroAnio.id += 5;
            otroAnio.anio = 2023;
            agregarSeccion(otroAnio);
        }
        // Group 0 holds the teachers of no group; it is never listed.
        agregarSeccion(seccion(C::FC, 0, 1, 28, 2801, "0", 4001, 71));
    }

    // The key has to be set before asking for a query, because the calls below pass no school: it
    // is the only thing that tells the object which one it stands for.
    static std::unique_ptr<Establecimiento> escuela(C clase)
    {
        auto e = crearEstablecimiento(clase);
        e->Clave(claveDe(clase));
        return e;
    }
};

TEST_F(ListaSecciones, cadaRamaListaLasSeccionesVivasDelAnioEnSuOrdenConLasColumnasDeSuGrilla)
{
    for (const Lista& l : listas()) {
        const std::string rama = nombreClase(l.clase).toStdString();
        auto e = escuela(l.clase);
        const ConsultaSql consulta = e->sqlSecciones("", 2024);
        QList<int> esperados;
        for (const SeccionDePrueba& s : l.vivas)
            esperados << s.id;
        QList<int> obtenidos = ids(consulta);
        // Without ORDER BY the engine may return rows in any order, so the ids are sorted here and
        // only the content is compared.
        if (l.clase == C::AE) {
            // Aesthetic education lists without an order of its own.
            EXPECT_FALSE(consulta.sql.contains("ORDER BY")) << rama;
            std::sort(obtenidos.begin(), obtenidos.end());
        }
        EXPECT_EQ(obtenidos, esperados) << rama;
        // The third argument swaps live for dropped instead of adding them: Inicial answers 15
        // alone, without 11 to 13 and without 16, which belongs to 2023.
        EXPECT_EQ(ids(e->sqlSecciones("", 2024, true)), QList<int>{l.vivas[0].id + 4}) << rama;

        // The layout addresses columns of the list and shows fields the list has.
        db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params);
        // The grid has one column per field of this very query, in the same order. DetalleSeccion
        // changes it by position, so adding or moving a field in the SELECT moves what the layout
        // touches.
        QList<ColumnaGrilla> grilla = grillaDe(filas);
        // A layout that throws ends the whole test here, since the column checks below would mean
        // nothing on a half-styled grid.
        ASSERT_NO_THROW(e->DetalleSeccion(grilla)) << rama;
        int visibles = 0;
        for (const ColumnaGrilla& columna : grilla) {
            if (!columna.visible)
                continue;
            ++visibles;
            // The record set is still open, so the field a visible column is bound to can be
            // looked up in it, even if the layout has bound the column to another field.
            EXPECT_TRUE(filas.hasField(columna.campoDatos)) << rama << " " << columna.campoDatos.toStdString();
            EXPECT_FALSE(columna.titulo.isEmpty()) << rama;
        }
        EXPECT_EQ(visibles, l.columnasVisibles) << rama;

        // One section by id, among the live or the dropped ones.
        EXPECT_EQ(ids(e->sqlSeccion(l.vivas[1].id, 2024)), QList<int>{l.vivas[1].id}) << rama;
        // Asking by id does not get round the dropped flag: 15 is found only when dropped sections
        // are asked for.
        EXPECT_TRUE(ids(e->sqlSeccion(l.vivas[0].id + 4, 2024)).isEmpty()) << rama;
        EXPECT_EQ(ids(e->sqlSeccion(l.vivas[0].id + 4, 2024, true)), QList<int>{l.vivas[0].id + 4}) << rama;
    }
}

TEST_F(ListaSecciones, lasGrillasUsanLaPalabraDeLaRamaYSusAnchos)
{
    struct Caso {
        C clase;
        QStringList titulos;  // captions of the visible columns, in order
    };
    const Caso casos[] = {
        {C::BS, {"Nivel", "Año", "Seccion", "Turno", "Tipo Sección", "Lugar clase"}},
        {C::AE,
         {"Tipo de Grupo", "Nivel", "Nivel de cursado", "Área", "Disciplina", "Turno", "Nombre", "Lugar clase"}},
        {C::FP,
         {"Area", "Especialidad", "Otra Especialidad", "Tipo de Curso", "Turno", "Nro. de Curso",
          "Lugar Dictado de Clases", "Lugar de Extensión", "Fecha de Inicio", "Fecha de Fin"}},
        {C::Especial,
         {"Tipo de Sección o Grupo", "Area", "Nivel", "Nombre Sección o Docente", "Turno", "Ciclo", "Año",
          "Discapacidad Predominante", "Tipo Atención", "Especialidad", "Otra Especialidad", "Lugar Dictado Clases",
          "Lugar de Extensión"}},
    };
    for (const Caso& c : casos) {
        auto e = escuela(c.clase);
        const ConsultaSql consulta = e->sqlSecciones("", 2024);
        // The record set is a temporary that ends with this statement. The layout needs only the
        // columns made from it, not the rows.
        QList<ColumnaGrilla> grilla = grillaDe(baseDatos().openRecordset(consulta.sql, consulta.params));
        e->DetalleSeccion(grilla);
        QStringList titulos;
        for (const ColumnaGrilla& columna : grilla)
            if (columna.visible)
                titulos << columna.titulo;
        EXPECT_EQ(titulos, c.titulos) << nombreClase(c.clase).toStdString();
    }

    auto bs = escuela(C::BS);
    const ConsultaSql consulta = bs->sqlSecciones("", 2024);
    QList<ColumnaGrilla> grilla = grillaDe(baseDatos().openRecordset(consulta.sql, consulta.params));
    bs->DetalleSeccion(grilla);
    EXPECT_EQ(grilla[0].ancho, 2800);
    EXPECT_EQ(grilla[1].ancho, 500);
    // Starts after the two columns with widths of their own and runs to the end of the grid, so
    // hidden columns are held to 1500 too.
    for (int i = 2; i < grilla.size(); ++i)
        EXPECT_EQ(grilla[i].ancho, 1500) << i;
    // Hidden columns of the section-type branches are captioned with their field.
    EXPECT_EQ(grilla[6].titulo, "id_seccion");
    EXPECT_FALSE(grilla[6].visible);
}

TEST_F(ListaSecciones, unaColumnaElegidaOrdenaPrimeroEnElSentidoPedido)
{
    auto egb = escuela(C::EGB);
    // The last argument is the direction: 1 is descending, 0 ascending. Names A, B, C belong to
    // 21, 22, 23, hence 23 first.
    EXPECT_EQ(ids(egb->sqlSecciones("", 2024, false, "ct_seccion", 1)), (QList<int>{23, 22, 21}));
    // The fixture sets no shift, so the three sections tie on TURNO and the list's usual order
    // settles them. The column name is taken in either case.
    EXPECT_EQ(ids(egb->sqlSecciones("", 2024, false, "TURNO", 0)), (QList<int>{21, 22, 23}));
    // Direction defaults to ascending. The chosen column goes in front and the usual order stays
    // whole behind it, even when that repeats N.descrip.
    EXPECT_TRUE(egb->sqlSecciones("", 2024, false, "nivel").sql.endsWith(
        " ORDER BY N.descrip COLLATE ESPANOL ASC, N.descrip, S.ct_ano_es, S.ct_seccion, R.descrip"));
    // The comparison is exact: the two blanks after ORDER BY stand where a chosen column would go.
    EXPECT_TRUE(egb->sqlSecciones("", 2024).sql.endsWith(" ORDER BY  N.descrip, S.ct_ano_es, S.ct_seccion, R.descrip"));

    auto ae = escuela(C::AE);
    // This branch has no order of its own, yet a chosen column still sorts it.
    EXPECT_EQ(ids(ae->sqlSecciones("", 2024, false, "ct_seccion", 1)), (QList<int>{53, 52, 51}));
    // Course numbers stay numbers when sorted downwards: 10, 9, 2 gives 103, 102, 101, while as
    // text it would be 9, 2, 10.
    EXPECT_EQ(ids(escuela(C::FP)->sqlSecciones("", 2024, false, "CT_SECCION", 1)), (QList<int>{103, 102, 101}));

    // Only the list's own columns sort it: anything else is refused before it reaches the SQL.
    for (const char* ajeno : {"ct_seccion; DELETE FROM SECCIONES", "(SELECT 1) --", "APELLIDO"}) {
        // Caught by hand because both the error number and its text are checked. A call that does
        // not throw is recorded as a failure and the loop goes on to the next name.
        try {
            egb->sqlSecciones("", 2024, false, ajeno, 0);
            ADD_FAILURE() << ajeno;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), db::err::ItemNotFound) << ajeno;
            EXPECT_TRUE(e.description().contains(ajeno)) << e.description().toStdString();
        }
    }

    // The extra condition narrows the list.
    EXPECT_EQ(ids(egb->sqlSecciones("S.ct_seccion <> 'B'", 2024)), (QList<int>{21, 23}));
}

TEST_F(ListaSecciones, laReubicacionOfreceLasOtrasSeccionesVivasDelAnioDeTrabajo)
{
    // No year is passed, so it comes from the program's working year. Besides 22 itself, the
    // dropped 25 and the 2023 section 26 must stay out.
    EXPECT_EQ(ids(escuela(C::EGB)->sqlSeccionesReubicar(22)), (QList<int>{21, 23}));
    EXPECT_EQ(ids(escuela(C::Polimodal)->sqlSeccionesReubicar(71)), (QList<int>{72, 73}));

    // Never into an extension in another educational service.
    SeccionDePrueba extension = seccion(C::FC, 114, 1, 28, 2801, "2", 4001, 71);
    // Apart from its name and id, 114 equals the live group 111, so the place alone can keep it
    // off the list.
    extension.lugar = 4;
    agregarSeccion(extension);
    EXPECT_EQ(ids(escuela(C::FC)->sqlSeccionesReubicar(111)), (QList<int>{112, 113}));
}

TEST_F(ListaSecciones, laPromocionOfreceLasSeccionesDelAnioDestinoQueCorrespondenAlEstado)
{
    const QString egb = claveDe(C::EGB);
    for (const auto& [id, anio] : {std::pair{201, 1}, std::pair{202, 2}, std::pair{203, 3}}) {
        SeccionDePrueba s = seccion(C::EGB, id, 1, 6, anio, "A");
        // These must lie in the year after the fixture's sections. With 2025 set, 21 to 23 of 2024
        // cannot be mistaken for targets.
        s.anio = 2025;
        agregarSeccion(s);
    }
    SeccionDePrueba sala = seccion(C::Inicial, 204, 1, 1, 3, "A", 0, 0, 0, "I1");
    sala.anio = 2025;
    agregarSeccion(sala);

    struct Caso {
        C clase;
        short estado;
        short anio;
        QList<int> secciones;
    };
    const Caso casos[] = {
        {C::EGB, 3, 2, {202}},            // repeats: the same study year
        {C::EGB, 5, 2, {203}},            // promoted: the next one
        {C::EGB, 4, 2, {201, 202, 203}},  // a definitive graduate: any live section
        {C::Inicial, 10, 1, {204}},       // room of 3 of the kindergarten
    };
    // The level passed is 6 in every case, also for Inicial, whose answer 204 is level 1, year 3.
    // There the result cannot be read off the level and year passed. The lists are compared in
    // order.
    for (const Caso& c : casos)
        EXPECT_EQ(ids(escuela(c.clase)->sqlSeccionesPromocion(6, c.estado, c.anio)),
                  c.secciones)
            << nombreClase(c.clase).toStdString() << " " << c.estado;

    // Basic secondary: the last year of level 61 leads into the second year of level 67.
    SeccionDePrueba secundaria = seccion(C::BS, 205, 1, 67, 2, "A");
    secundaria.anio = 2025;
    agregarSeccion(secundaria);
    // State 5 is the promoted one of the table above, but here the next step changes level as
    // well: year 7 of 61 leads to year 2 of 67.
    EXPECT_EQ(ids(escuela(C::BS)->sqlSeccionesPromocionES(61, 5, 7)), QList<int>{205});
}

TEST_F(ListaSecciones, laDescripcionDeLasSeccionesNombraAnioYSeccion)
{
    // The temporary school is gone after this statement; only the query is used below. The decoys
    // 25 and 26 are named A like 21, so letting one in would repeat the first description.
    const ConsultaSql consulta = escuela(C::EGB)->sqlSeccionesDescripcion(2024);
    QStringList descripciones;
    for (db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params); !filas.eof();
         filas.moveNext())
        descripciones << filas.value("seccion").toString();
    EXPECT_EQ(descripciones,
              QStringList({"AÑO: 1º AÑO,  NOMBRE: A", "AÑO: 1º AÑO,  NOMBRE: B", "AÑO: 1º AÑO,  NOMBRE: C"}));
}

}  // namespace

// The study year and the cycle both point to a descriptive row. With 10 and 11 for AE, or 1 and 2
// for CEC, a join that accepted either match would return section 900 twice.
TEST_F(ListaSecciones, unaSeccionCuyoAnioYCicloNombranFilasDistintasSaleUnaVez)
{
    for (C clase : {C::AE, C::CEC}) {
        const int nivel = clase == C::AE ? 36 : 35;
        const int tipoEd = clase == C::AE ? 4 : 1;
        // 2030 has no other sections, so the whole list must be this one row. Id 900 serves both
        // schools because the key is part of what the query filters by.
        baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                            "CODCICLO, CT_SECCION, ID_MULTIPLE) VALUES (900, 2030, ?, ?, ?, ?, ?, 'Z', 0)",
                            {claveDe(clase), tipoEd, nivel, clase == C::AE ? 10 : 1, clase == C::AE ? 11 : 2});
        EXPECT_EQ(ids(escuela(clase)->sqlSecciones("", 2030)), QList<int>{900}) << nombreClase(clase).toStdString();
    }
}
