/*
 * Exercises what an establishment does with its sections: counting, adding, modifying, finding
 * duplicates, opening the windows and preparing the reports. The tests work through the one
 * current establishment, which entrar replaces when a test moves to another branch, while the rows
 * already in the database stay. Writers are checked by reading the stored row back as one line of
 * text, with columnas or fila, and comparing it whole. Windows are checked through openers
 * replaced by lambdas that only record the call, and the texts of their controls as plain data.
 */
#include "EscuelasDePrueba.h"
#include "core/AccionesVentana.h"
#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "establishment/AjustesSecciones.h"
#include "platform/db/DbError.h"
#include "abridores/AbridoresSecciones.h"
#include "support/ScriptedDialogService.h"

#include <functional>

namespace {

using C = ClaseEstablecimiento;

// Asks again on each call instead of keeping a reference, so after entrar it gives the branch just
// entered.
Establecimiento& actual()
{
    return establecimientoActual();
}

// Sets the key before the object is moved away, since e is empty afterwards. Sections added under
// an earlier branch remain in the table under their own key.
void entrar(C clase)
{
    auto e = crearEstablecimiento(clase);
    e->Clave(claveDe(clase));
    asignarEstablecimientoActual(std::move(e));
}

// "CT_TIPO_ED/CT_NIVEL/CT_ANO_ES/COD_LUGAR/ARTIC_EXTEN/CT_MODAL/COD_TERMINALIDAD/CODCICLO/ID_MULTIPLE"
// and the name and shift of a section of the working year.
QString columnas(qint32 idSeccion)
{
    // One NULL makes the whole concatenation NULL, which is why the extension goes through
    // coalesce; the other columns are expected to hold a value.
    db::Recordset r = baseDatos().openRecordset(
        "SELECT CT_TIPO_ED || '/' || CT_NIVEL || '/' || CT_ANO_ES || '/' || COD_LUGAR || '/' || "
        "coalesce(ARTIC_EXTEN, '') || '/' || CT_MODAL || '/' || COD_TERMINALIDAD || '/' || CODCICLO || '/' || "
        "ID_MULTIPLE || ' ' || CT_SECCION || ' ' || CT_TURNO FROM SECCIONES WHERE ID_SECCION = ? "
        "AND ANIO_LECTIVO = 2024",
        {idSeccion});
    // A section that is not there gives an empty text, which no expected line equals.
    return r.eof() ? QString() : db::toText(r.value(0));
}

}  // namespace

TEST_F(ConJardin, LasCantidadesDeSeccionesYDeAlumnosVuelvenComoDatos)
{
    // A group of two ages counts once; the dropped section only among the dropped ones.
    const CantidadesSecciones vivas = actual().cantidadSecciones(2024);
    // Compared as optionals, so an absent count fails as well as a wrong one. Here 2 independent
    // sections and 1 group make the total of 3.
    EXPECT_EQ(vivas.independientes, std::optional<short>(2));
    EXPECT_EQ(vivas.multiples, std::optional<short>(1));
    EXPECT_EQ(vivas.total, std::optional<short>(3));
    const CantidadesSecciones bajas = actual().cantidadSeccionesBajas(2024);
    EXPECT_EQ(bajas.independientes, std::optional<short>(1));
    EXPECT_EQ(bajas.multiples, std::optional<short>(0));
    EXPECT_EQ(bajas.total, std::optional<short>(1));
    // The counts keep to the year asked for: 2023 has a single section.
    EXPECT_EQ(actual().cantidadSecciones(2023).total, std::optional<short>(1));
    // Not the same figure as total above, which is 3 for the same year; the two cannot be swapped.
    EXPECT_EQ(actual().cantidadTotalSecciones(2024), 2);

    // Open inscriptions of each section; the one that ended is not counted.
    const struct {
        // Section 2 has no open inscriptions and must count 0 in both columns.
        qint32 seccion;
        short total;
        short mujeres;
    } alumnos[] = {{1, 2, 1}, {2, 0, 0}, {3, 1, 1}, {4, 1, 0}};
    for (const auto& a : alumnos) {
        EXPECT_EQ(actual().ContarAlumnosTotSeccion(a.seccion, 2024, 1), a.total) << a.seccion;
        EXPECT_EQ(actual().ContarAlumnosMujSeccion(a.seccion, 2024, 1), a.mujeres) << a.seccion;
    }
}

TEST_F(ConEscuelas, CadaRamaDevuelveLasCantidadesQueSusVentanasMuestran)
{
    // i: independent, m: groups, t: total; an absent count leaves the window's box as it is.
    const struct {
        C clase;
        // The letters come in the fixed order i, m, t that forma writes. Especial is the branch
        // whose two texts differ: three counts for the live sections, only the independent ones
        // for the dropped.
        const char* vivas;
        const char* bajas;
    } casos[] = {
        {C::Inicial, "imt", "imt"}, {C::EGB, "imt", "imt"},  {C::BS, "imt", "imt"},       {C::EGBA, "imt", "imt"},
        {C::AE, "imt", "imt"},      {C::CEC, "imt", "imt"},  {C::Polimodal, "imt", "imt"}, {C::Especial, "imt", "i"},
        {C::AA, "i", "i"},          {C::CENS, "i", "i"},     {C::FP, "i", "i"},           {C::FC, "it", "it"},
    };
    // Looks at whether a count is present, not at its value: a count of 0 still gives its letter,
    // and FC, without groups, gives "it".
    const auto forma = [](const CantidadesSecciones& c) {
        return QString(c.independientes ? "i" : "") + (c.multiples ? "m" : "") + (c.total ? "t" : "");
    };
    for (const auto& caso : casos) {
        entrar(caso.clase);
        // Adding the branch's number to 100 gives each section its own id, since those of earlier
        // branches stay in the table. They belong to other keys, so each branch still counts
        // exactly 1.
        agregarSeccion({100 + int(caso.clase), claveDe(caso.clase)});
        const CantidadesSecciones vivas = actual().cantidadSecciones(2024);
        EXPECT_EQ(forma(vivas), caso.vivas) << nombreClase(caso.clase).toStdString();
        // The loop adds no dropped section, so what is checked is which counts are given, not how
        // many there are.
        EXPECT_EQ(forma(actual().cantidadSeccionesBajas(2024)), caso.bajas) << nombreClase(caso.clase).toStdString();
        EXPECT_EQ(vivas.independientes, std::optional<short>(1));
        // A branch without a total passes through the default of 1; one that gives a total must
        // give 1.
        EXPECT_EQ(vivas.total.value_or(1), 1);
    }
}

TEST_F(ConEscuelas, UnGrupoDeEducacionFisicaEnOtroServicioCuentaLoRegistradoConSuHorario)
{
    entrar(C::FC);
    const QString fc = claveDe(C::FC);
    agregarSeccion({20, fc, 2024, 1, 28, 2801});
    // Two days with different figures tell the first row from a sum or a maximum: 12 and 5 are
    // expected, not 42 and 14, nor 30 and 9.
    baseDatos().execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CANTTOTAL, "
                        "CANTMUJERES) VALUES (20, ?, 2024, 2, 12, 5), (20, ?, 2024, 4, 30, 9)",
                        {fc, fc});
    // A single open inscription, so a count of 1 cannot be mistaken for the 12 of the timetable.
    agregarInscripto(1, fc, 20, "40000001", "F", "GARCÍA");
    // Place 4: the first timetable row; any other place: the open inscriptions.
    EXPECT_EQ(actual().ContarAlumnosTotSeccion(20, 2024, 4), 12);
    EXPECT_EQ(actual().ContarAlumnosMujSeccion(20, 2024, 4), 5);
    EXPECT_EQ(actual().ContarAlumnosTotSeccion(20, 2024, 1), 1);
    // Group 21 gets no timetable row here; the count is then 0 and not an error.
    EXPECT_EQ(actual().ContarAlumnosMujSeccion(21, 2024, 4), 0);
}

// Every column a section writer fills, "/"-separated: type of education, level, year of study,
// type, place, extension, modality, terminality, cycle, duration, discipline, attention, other
// terminality, type description and group; then the name and the shift.
QString fila(qint32 idSeccion)
{
    // Only the three text columns that may be NULL are coalesced. An empty one leaves two slashes
    // together: in "1/17/2/I/1//0/0" the place is 1, the extension is empty and the modality is 0.
    db::Recordset r = baseDatos().openRecordset(
        "SELECT CT_TIPO_ED || '/' || CT_NIVEL || '/' || CT_ANO_ES || '/' || CT_TIPO_SE || '/' || COD_LUGAR || '/' || "
        "coalesce(ARTIC_EXTEN, '') || '/' || CT_MODAL || '/' || COD_TERMINALIDAD || '/' || CODCICLO || '/' || "
        "DURACION || '/' || CODDISC || '/' || CODATEN || '/' || coalesce(OTRA_TERM, '') || '/' || "
        "coalesce(DESCTIPSEC, '') || '/' || ID_MULTIPLE || ' ' || CT_SECCION || ' ' || CT_TURNO FROM SECCIONES "
        "WHERE ID_SECCION = ? AND ANIO_LECTIVO = 2024",
        {idSeccion});
    return r.eof() ? QString() : db::toText(r.value(0));
}

// Each branch goes through the same round: not found, added, row read, found, a near match not
// found, modified, row read, no longer found. The first and last searches show that the match in
// the middle comes from the row just added.
TEST_F(ConEscuelas, CadaRamaGuardaModificaYEncuentraSusSeccionesConLasColumnasDeSuTabla)
{
    // The start date stored with a new section is compared below with this day.
    fijarHoy(QDate(2024, 3, 4));
    // The apostrophe would close a quoted SQL literal, so the name has to get through the writers
    // and the duplicate searches intact.
    const QString nombre = "D'ANGELO";
    // The row after adding and after modifying (the name becomes NUEVA, the shift T); `existe`
    // describes the section added, `otra` the same one with one tested code changed.
    struct Caso {
        C clase;
        // The branches take different section types, so each call is wrapped in a function of one
        // common signature and the loop needs to know nothing about them.
        std::function<void(Establecimiento&)> guardar;
        std::function<bool(Establecimiento&)> existe;
        // Must not be found: it shows that the changed code really takes part in the search.
        std::function<bool(Establecimiento&)> otra;
        std::function<void(Establecimiento&, qint32)> modificar;
        // The text fila gives, with its fifteen columns, the name and the shift.
        const char* guardada;
        const char* modificada;
    };
    // Shared by the lambdas of the Especial case, which hold it by reference, so it is declared
    // before the table. In the stored row 50 is the level, 99 the terminality, ANEXO the extension
    // and OTRA the other terminality.
    const SeccionEspecial especial{"I", 2, 50, 99, "OTRA", 1, 3, 3, 1, "M", nombre, 3, "ANEXO"};
    // Part of each row comes from the branch and not from the values given: EGB and EGBA receive
    // the same SeccionEGB, yet the rows begin 1/6 and 3/6. AE and FP write 999 as the year of
    // study; in AE the 2 given after level 36 ends up in the cycle.
    const Caso casos[] = {
        {C::Inicial, [&](Establecimiento& e) { e.GuardarSeccion(SeccionInicial{17, nombre, 2, "M", "I", 0}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoInicial{17, "I", nombre, "M"}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoInicial{17, "I", nombre, "M", 3}); },
         [](Establecimiento& e, qint32 id) { e.ModificarDatosSeccion(id, SeccionInicial{17, "NUEVA", 1, "T", "I"}); },
         "1/17/2/I/1//0/0/0/0/0/0///0 D'ANGELO M", "1/17/1/I/1//0/0/0/0/0/0///0 NUEVA T"},
        {C::EGB, [&](Establecimiento& e) { e.GuardarSeccion(SeccionEGB{nombre, 3, "M", "I", 3, "ESCUELA 9"}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoEGB{"I", nombre, "M"}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoEGB{"I", nombre, "M", 4}); },
         [](Establecimiento& e, qint32 id) { e.ModificarDatosSeccion(id, SeccionEGB{"NUEVA", 4, "T", "I", 1}); },
         "1/6/3/I/3/ESCUELA 9/0/0/0/0/0/0///0 D'ANGELO M", "1/6/4/I/1//0/0/0/0/0/0///0 NUEVA T"},
        {C::EGBA, [&](Establecimiento& e) { e.GuardarSeccion(SeccionEGB{nombre, 3, "M", "I", 3, "ESCUELA 9"}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoEGB{"I", nombre, "M", 3}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoEGB{"I", nombre, "T", 3}); },
         [](Establecimiento& e, qint32 id) { e.ModificarDatosSeccion(id, SeccionEGB{"NUEVA", 4, "T", "I", 1}); },
         "3/6/3/I/3/ESCUELA 9/0/0/0/0/0/0///0 D'ANGELO M", "3/6/4/I/1//0/0/0/0/0/0///0 NUEVA T"},
        {C::BS, [&](Establecimiento& e) { e.GuardarSeccion(SeccionBS{61, nombre, 2, "M", "I", 1}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoBS{"I", nombre, 61, "M"}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoBS{"I", nombre, 61, "M", 3}); },
         [](Establecimiento& e, qint32 id) { e.ModificarDatosSeccion(id, SeccionBS{67, "NUEVA", 1, "T", "I", 1}); },
         "1/61/2/I/1//0/0/0/0/0/0///0 D'ANGELO M", "1/67/1/I/1//0/0/0/0/0/0///0 NUEVA T"},
        {C::AE,
         [&](Establecimiento& e) { e.GuardarSeccion(SeccionAE{nombre, 36, 2, "M", "I", 1, {}, 0, 3701, 12}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoAE{"I", nombre, 36, "M", 2, -1, -1, 3701, 12}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoAE{"I", nombre, 36, "M", 2, -1, -1, 3701, 13}); },
         // Without an area, area and discipline are 0.
         [](Establecimiento& e, qint32 id) { e.ModificarDatosSeccion(id, SeccionAE{"NUEVA", 36, 3, "T", "I", 1}); },
         "4/36/999/I/1//3701/12/2/0/0/0///0 D'ANGELO M", "4/36/999/I/1//0/0/3/0/0/0///0 NUEVA T"},
        {C::CEC, [&](Establecimiento& e) { e.GuardarSeccion(SeccionCEC{35, nombre, "M", "I", 0, 1, {}, 0, 2}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoCEC{35, "I", nombre, "M", -1, 2}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoCEC{35, "I", nombre, "M", -1, 3}); },
         // Without a cycle it is 0.
         [](Establecimiento& e, qint32 id) { e.ModificarDatosSeccion(id, SeccionCEC{41, "NUEVA", "T", "I", 1, 1}); },
         "1/35/0/I/1//0/0/2/0/0/0///0 D'ANGELO M", "1/41/1/I/1//0/0/0/0/0/0///0 NUEVA T"},
        {C::FC,
         [&](Establecimiento& e) {
             // In the stored row 4002 is the modality, 2801 the year of study, 3 the cycle, 2 the
             // discipline, 60 the duration, 7 the terminality and CLUB the extension. The 10 and
             // the 6 do not appear in what fila reads.
             e.GuardarSeccion(GrupoFC{1, 4002, 2801, 3, 2, "M", nombre, 4, 60, {}, {}, "", 10, 4, 6, 7, "OFERTA",
                                      "ESPECIALIDAD", "CLUB"});
         },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoFC{4002, 2801, 3, 2, "M", nombre, 7}); },
         [&](Establecimiento& e) { return e.ExisteSeccion(DuplicadoFC{4002, 2801, 3, 1, "M", nombre, 7}); },
         [](Establecimiento& e, qint32 id) {
             // The fields left out are written with their defaults and do not keep what was
             // stored: the terminality goes from 7 to 0, and CLUB, OFERTA and ESPECIALIDAD become
             // empty.
             e.ModificarDatosSeccion(id, GrupoFC{1, 4005, 2802, 1, 1, "T", "NUEVA", 1, 90});
         },
         "1/28/2801/I/4/CLUB/4002/7/3/60/2/0/OFERTA/ESPECIALIDAD/0 D'ANGELO M",
         "1/28/2802/I/1//4005/0/1/90/1/0///0 NUEVA T"},
        {C::Especial, [&](Establecimiento& e) { e.AgregarSeccion(especial); },
         [&](Establecimiento& e) { return e.ExisteSeccion(especial); },
         [&](Establecimiento& e) {
             SeccionEspecial otra = especial;
             // In this branch the attention belongs to the key of the duplicate, so changing it
             // alone is enough for no match.
             otra.IdAtencion = 2;
             return e.ExisteSeccion(otra);
         },
         [&](Establecimiento& e, qint32 id) {
             SeccionEspecial nueva = especial;
             nueva.Nombre = "NUEVA";
             nueva.IdTurno = "T";
             // Clearing only the extension empties ANEXO in the row, while the place stays 3 and
             // OTRA is kept.
             nueva.LugarExtension.clear();
             e.ModificarDatosSeccion(id, nueva);
         },
         "2/50/3/I/3/ANEXO/2/99/1/0/3/1/OTRA//0 D'ANGELO M", "2/50/3/I/3//2/99/1/0/3/1/OTRA//0 NUEVA T"},
        {C::Polimodal,
         [&](Establecimiento& e) {
             // Designated fields have to follow the order in which the struct declares them; those
             // not named take their defaults.
             e.AgregarSeccion(SeccionPolimodal{.Nombre = nombre, .nivel = 60, .anio = 2, .turno = "M", .tseccion = "I",
                                               .lugar = 3, .modalidad = 60, .terminalidad = 5, .articulacon = "ANEXO",
                                               .OtraTerminalidad = "OTRA"});
         },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoPolimodal{60, "I", nombre, 2, "M", -1}); },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoPolimodal{60, "I", nombre, 3, "M", -1}); },
         [](Establecimiento& e, qint32 id) {
             // No extension or other terminality is given, so ANEXO and OTRA disappear from the
             // row.
             e.ModificarDatosSeccion(id, SeccionPolimodal{.Nombre = "NUEVA", .nivel = 60, .anio = 3, .turno = "T",
                                                          .tseccion = "I", .lugar = 1, .modalidad = 61,
                                                          .terminalidad = 6});
         },
         "1/60/2/I/3/ANEXO/60/5/0/0/0/0/OTRA//0 D'ANGELO M", "1/60/3/I/1//61/6/0/0/0/0///0 NUEVA T"},
        {C::AA,
         [&](Establecimiento& e) {
             // The same struct as Polimodal, but this branch stores 4 as the type of education
             // where Polimodal stores 1.
             e.AgregarSeccion(SeccionPolimodal{.Nombre = nombre, .nivel = 38, .anio = 2, .turno = "M", .tseccion = "I",
                                               .lugar = 3, .modalidad = 3802, .terminalidad = 5,
                                               .articulacon = "ANEXO", .OtraTerminalidad = "OTRA"});
         },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoPolimodal{38, "I", nombre, 2, "M", -1}); },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoPolimodal{38, "I", nombre, 3, "M", -1}); },
         [](Establecimiento& e, qint32 id) {
             // Here the other terminality is given again, so X replaces OTRA instead of leaving it
             // empty.
             e.ModificarDatosSeccion(id, SeccionPolimodal{.Nombre = "NUEVA", .nivel = 38, .anio = 3, .turno = "T",
                                                          .tseccion = "I", .lugar = 1, .modalidad = 3801,
                                                          .terminalidad = 6, .OtraTerminalidad = "X"});
         },
         "4/38/2/I/3/ANEXO/3802/5/0/0/0/0/OTRA//0 D'ANGELO M", "4/38/3/I/1//3801/6/0/0/0/0/X//0 NUEVA T"},
        {C::CENS,
         [&](Establecimiento& e) {
             // The struct is given no level; the branch writes 3/33 by itself.
             e.AgregarSeccion(SeccionCENS{.Nombre = nombre, .anio = 2, .turno = "M", .tseccion = "I", .lugar = 3,
                                          .modalidad = 5501, .terminalidad = 5, .articulacon = "ANEXO",
                                          .OtraTerminalidad = "OTRA"});
         },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoCENS{nombre, "I", 2, "M", -1}); },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoCENS{nombre, "I", 3, "M", -1}); },
         [](Establecimiento& e, qint32 id) {
             e.ModificarDatosSeccion(id, SeccionCENS{.Nombre = "NUEVA", .anio = 3, .turno = "T", .tseccion = "I",
                                                     .lugar = 1, .modalidad = 5502, .terminalidad = 6});
         },
         "3/33/2/I/3/ANEXO/5501/5/0/0/0/0/OTRA//0 D'ANGELO M", "3/33/3/I/1//5502/6/0/0/0/0///0 NUEVA T"},
        {C::FP,
         [&](Establecimiento& e) {
             // The type of section is FO here, not I. The start date is the day set with fijarHoy,
             // so the common check of FECHA_INICIO holds for this branch too.
             e.AgregarSeccion(CursoFP{nombre, "M", "FO", 3, 2101, 5, "ANEXO", "OTRA", "04/03/2024", ""});
         },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoFP{nombre, "FO", "M", -1}); },
         [&](Establecimiento& e) { return e.SeccionExiste(DuplicadoFP{nombre, "FA", "M", -1}); },
         [](Establecimiento& e, qint32 id) {
             // The type changes to FA together with the name and the shift, and the row must show
             // all three.
             e.ModificarDatosSeccion(id, CursoFP{"NUEVA", "T", "FA", 1, 2102, 6, {}, "X", "", ""});
         },
         "3/21/999/FO/3/ANEXO/2101/5/0/0/0/0/OTRA//0 D'ANGELO M", "3/21/999/FA/1//2102/6/0/0/0/0/X//0 NUEVA T"},
    };
    // A section of another school and another year. New ids follow the highest of the whole table,
    // so the first one added is at least 41, whatever school it belongs to.
    agregarSeccion({40, "9999PP9999", 2019});
    for (const Caso& caso : casos) {
        const std::string donde = nombreClase(caso.clase).toStdString();
        entrar(caso.clase);
        // Worked out before saving, since it predicts the id the writer will assign; afterwards
        // the highest id would already be the new one.
        const int id = retornarMayorId("ID_SECCION", "SECCIONES") + 1;
        EXPECT_FALSE(caso.existe(actual())) << donde;
        caso.guardar(actual());
        EXPECT_EQ(fila(id), caso.guardada) << donde;
        // A new section carries the branch's key, starts today, has MODIFICADO at 0 and no drop
        // date. The coalesce turns a NULL drop date into "-"; without it the whole text would be
        // NULL.
        EXPECT_EQ(baseDatos().scalar("SELECT CLAVE || ' ' || FECHA_INICIO || ' ' || MODIFICADO || ' ' || "
                                     "coalesce(FECHA_BAJA, '-') FROM SECCIONES WHERE ID_SECCION = ?",
                                     {id}).toString(),
                  claveDe(caso.clase) + " 2024-03-04 0 -")
            << donde;
        EXPECT_TRUE(caso.existe(actual())) << donde;
        EXPECT_FALSE(caso.otra(actual())) << donde;
        caso.modificar(actual(), id);
        EXPECT_EQ(fila(id), caso.modificada) << donde;
        // The name and the shift have changed, so the old description is free again.
        EXPECT_FALSE(caso.existe(actual())) << donde;
    }
}

TEST_F(ConJardin, ElDuplicadoSeBuscaEntreLasSeccionesVivasConElAnioSoloSiSeDa)
{
    // The shift and the type of section share the letter M here, but they go in different
    // positions of DuplicadoInicial.
    const QString m = "M", tipo = "M", verde = "VERDE";
    EXPECT_TRUE(actual().ExisteSeccion(DuplicadoInicial{1, tipo, verde, m}));
    // The name is compared without regard to case.
    EXPECT_TRUE(actual().ExisteSeccion(DuplicadoInicial{1, tipo, "verde", m}));
    EXPECT_TRUE(actual().ExisteSeccion(DuplicadoInicial{1, tipo, verde, m, 4}));
    // A year that is given must match: VERDE is found with 4 or with no year, not with 3.
    EXPECT_FALSE(actual().ExisteSeccion(DuplicadoInicial{1, tipo, verde, m, 3}));
    EXPECT_FALSE(actual().ExisteSeccion(DuplicadoInicial{17, tipo, verde, m}));
    // The section itself and its group can be left out of the test.
    EXPECT_FALSE(actual().ExisteSeccion(DuplicadoInicial{1, tipo, verde, m, 4, 3}));
    // A -1 leaves that condition out, so neither the year nor a section id counts here. Leaving
    // out group 5 removes each of its sections at once, and nothing called VERDE remains.
    EXPECT_FALSE(actual().ExisteSeccion(DuplicadoInicial{1, tipo, verde, m, -1, -1, 5}));
    // A dropped section's name is free again.
    EXPECT_FALSE(actual().ExisteSeccion(DuplicadoInicial{1, "I3", "AMARILLA", m}));
}

TEST_F(ConJardin, ModificarUnaSeccionIntegradaRenombraTodoSuGrupoYUnaQueNoEstaNoCambiaNada)
{
    // The name and the shift reach the whole of group 5, but the year only section 3: it has 4
    // while section 4 keeps 5. Section 1, outside any group, stays ROJA in shift M.
    actual().ModificarDatosSeccion(3, SeccionInicial{1, "CELESTE", 4, "T", "M", 5});
    EXPECT_EQ(columnas(3), "1/1/4/1//0/0/0/5 CELESTE T");
    EXPECT_EQ(columnas(4), "1/1/5/1//0/0/0/5 CELESTE T");
    EXPECT_EQ(columnas(1), "1/1/3/1//0/0/0/0 ROJA M");

    ScriptedDialogService dialogos;
    dialogos.answer();
    // Run as a window action, so the failure to find section 99 is seen as an error box and does
    // not end the test.
    ejecutarAccion(
        [] { actual().ModificarDatosSeccion(99, SeccionInicial{1, "OTRA", 4, "T", "I2", 0}); });
    // Has to stop here when there is no box, because the next checks read the first one.
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
    EXPECT_EQ(dialogos.boxes()[0].text, "No se encontró la Sección en la tabla SECCIONES");
    // The failed change must not have added a row with the new name either.
    EXPECT_EQ(contarRegistros("SELECT * FROM SECCIONES WHERE CT_SECCION = ?", {"OTRA"}), 0);
}

TEST_F(ConEscuelas, LasVentanasDeSeccionesSeAbrenPorElAbridorConLosTextosDeLaRama)
{
    // One list for all the windows, so the comparison at the end checks both which opener was
    // called and in what order.
    QStringList abiertas;
    // Starts at -1, a size no list can have, to tell an opener that was not called from one that
    // received no settings.
    qsizetype ajustesLista = -1;
    abridoresEstablecimiento().F_VER_SECCIONES.abrir = [&](const AjustesVentana& a) {
        abiertas << "F_VER_SECCIONES.abrir";
        ajustesLista = a.size();
    };
    abridoresEstablecimiento().Form_SeccionesHistorico.abrir = [&](const AjustesVentana&) {
        abiertas << "Form_SeccionesHistorico.abrir";
    };
    // Builds the pair of openers of one form. The lambdas are kept after this call returns, so
    // they copy the name; the list is held by reference so that the calls add to the test's own.
    const auto formulario = [&abiertas](const QString& nombre) {
        return AbridoresFormularioSeccion{
            .alta = [&abiertas, nombre] { abiertas << nombre + ".alta"; },
            .abrirModificar =
                [&abiertas, nombre](qint32 id) { abiertas << nombre + ".abrirModificar " + QString::number(id); },
        };
    };
    abridoresSecciones().F_ED_INICIAL = formulario("F_ED_INICIAL");
    abridoresSecciones().F_ED_FISICA = formulario("F_ED_FISICA");
    abridoresSecciones().F_POLIMODAL = formulario("F_POLIMODAL");
    entrar(C::Inicial);
    actual().abrirSecciones();
    // Only the number of settings is compared here; their contents are checked in the
    // AjustesSecciones test.
    EXPECT_EQ(ajustesLista, ajustesListaSecciones(C::Inicial).size());
    actual().abrirSeccionesHistorico();
    actual().altaSeccion();
    actual().ModificarSeccion(7);
    // The same altaSeccion call now reaches another form, because the form depends on the current
    // branch: F_ED_INICIAL before, F_ED_FISICA from here.
    entrar(C::FC);
    actual().altaSeccion();
    entrar(C::Polimodal);
    actual().ModificarSeccion(8);
    EXPECT_EQ(abiertas, (QStringList{"F_VER_SECCIONES.abrir", "Form_SeccionesHistorico.abrir", "F_ED_INICIAL.alta",
                                     "F_ED_INICIAL.abrirModificar 7", "F_ED_FISICA.alta",
                                     "F_POLIMODAL.abrirModificar 8"}));
}

// Needs no schools or database: the settings are worked out from the branch alone.
TEST(AjustesSecciones, CadaRamaTitulaSusVentanasDeSecciones)
{
    // control: its text, or "oculto"/"visible".
    const auto valor = [](const AjustesVentana& ajustes, const QString& control) {
        // The first setting with the control's name decides, and its text goes before its
        // visibility. One with neither of them reads as "oculto".
        for (const AjusteControl& a : ajustes)
            if (a.nombre == control)
                return a.texto ? *a.texto : (a.visible.value_or(false) ? QString("visible") : QString("oculto"));
        // The branch gives no setting at all for this control, which is not the same as hiding it.
        return QString("-");
    };
    const struct {
        C clase;
        bool historico;
        // Names are compared with regard to case, so LblParticularSec and lblParticularSecB have
        // to be written exactly as in the settings.
        const char* control;
        // Spaces count: "No integradas " ends with one, and the historical title begins with two.
        const char* esperado;
    } casos[] = {
        {C::Inicial, false, "lblSeccionesEstablecimiento", "SECCIONES DEL ESTABLECIMIENTO"},
        {C::Inicial, false, "LblSecInd", "No integradas "},
        {C::Inicial, false, "LblParticularSec", "Alumnos en la Sección"},
        {C::Inicial, false, "BTN_IMPR_SECC", "Imprimir &Sección"},
        {C::Inicial, false, "FrmSeccion", "-"},
        {C::EGB, false, "BTN_CALIF_ASIST", "visible"},
        {C::AE, false, "FrmSeccion", "Grupos"},
        {C::AE, false, "LblParticularSec", "Alumnos en el Grupo"},
        {C::Polimodal, false, "BTN_IMPR_SECC", "Imprimir &División"},
        {C::AA, false, "TxtTotalSec", "oculto"},
        {C::AA, false, "LblSecMul", "oculto"},
        {C::FP, false, "lblSeccionesEstablecimiento", "CURSOS DEL ESTABLECIMIENTO"},
        {C::FP, false, "LblParticularSec", "Cantidad de alumnos en el Curso"},
        {C::FC, false, "LblParticularSec", "Alumnos del Grupo"},
        {C::FC, false, "TxtMulSec", "oculto"},
        {C::FC, false, "TxtTotalSec", "-"},
        {C::Especial, false, "lblSeccionesEstablecimiento", "GRUPOS/SECCIONES DEL ESTABLECIMIENTO"},
        {C::Especial, false, "BTN_IMPR_SECC", "visible"},
        {C::Especial, false, "BTN_CALIF_ASIST", "oculto"},
        {C::Inicial, true, "lblSeccionesEstablecimiento", "  SECCIONES DEL ESTABLECIMIENTO"},
        {C::Inicial, true, "lblSecIndB", "No integradas "},
        {C::CENS, true, "lblParticularSecB", "Cantidad de alumnos en la Sección"},
        {C::CENS, true, "TxtTotalSecB", "oculto"},
        {C::Polimodal, true, "BTN_IMPR_SECC", "-"},
        {C::Especial, true, "LblParticularSec", "Alumnos de Grupo/Sección"},
        {C::Especial, true, "lblParticularSecB", "-"},
        {C::Especial, true, "FrmSeccionB", "-"},
    };
    for (const auto& c : casos) {
        // The list and the historical window have separate settings; the flag chooses which of
        // them the row is about.
        const AjustesVentana ajustes = c.historico ? ajustesSeccionesHistorico(c.clase) : ajustesListaSecciones(c.clase);
        EXPECT_EQ(valor(ajustes, c.control), QString::fromUtf8(c.esperado))
            << nombreClase(c.clase).toStdString() << (c.historico ? " histórico " : " ") << c.control;
    }
}

TEST_F(ConEscuelas, ElReporteDeUnaSeccionEsElDeSuRama)
{
    const struct {
        C clase;
        const char* plantilla;
    } casos[] = {{C::Inicial, "alumnosseccion_sr.rpt"}, {C::EGB, "alumnosseccion_cr.rpt"},
                 {C::CENS, "alumnosseccion_cr.rpt"},    {C::Especial, "alumnosseccion_sr.rpt"},
                 {C::FC, "alumnosseccion_cr.rpt"},      {C::AA, "alumnosseccion_sr.rpt"}};
    for (const auto& c : casos) {
        entrar(c.clase);
        // Returns nothing that is checked here: the template's name is left in the shared report
        // control, where the next line reads it.
        actual().ReporteSeccion();
        EXPECT_EQ(controlReporte().reportFileName(), c.plantilla) << nombreClase(c.clase).toStdString();
        EXPECT_EQ(actual().ConsultaAlumnosSeccion(), "Rpt_AlumnosSeccion");
    }
    // The control would otherwise keep the template of the last branch for the tests that follow.
    limpiarReporte();
}

TEST_F(ConEscuelas, LaImpresionAntiguaDeSeccionesDeEgbArmaSusTablas)
{
    entrar(C::EGB);
    const QString egb = claveDe(C::EGB);
    // The name is stored in lower case and expected as "B" in the printed row.
    agregarSeccion({30, egb, 2024, 1, 6, 2, "b"});
    agregarInscripto(1, egb, 30, "40000001", "F", "GARCÍA");
    // Entered with the last argument true, this student must be missing from the printed list.
    agregarInscripto(2, egb, 30, "40000002", "M", "LÓPEZ", true);
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '20', 'PRIMERO', 'A'), "
                        "('DNI', '10', 'SEGUNDO', 'B')");
    // Two tutors for one student must still give one row. The first link added wins, PRIMERO with
    // number 20, although SEGUNDO has the lower number.
    baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) "
                        "VALUES ('DNI', '40000001', 'DNI', '20'), ('DNI', '40000001', 'DNI', '10')");
    // The enrolment figures that Rpt_Secciones takes for section 30, so both tables have to exist
    // before its statement runs.
    baseDatos().execute("CREATE TABLE TMP_MatriculaM (ID_SECCION LONG, M SHORT); INSERT INTO TMP_MatriculaM VALUES (30, 4);"
                        "CREATE TABLE TMP_MatriculaTotal (ID_SECCION LONG, Total SHORT);"
                        "INSERT INTO TMP_MatriculaTotal VALUES (30, 9);");
    EXPECT_EQ(actual().Rpt_SintesisSeccion(), "egb_sintesisseccion.rpt");
    EXPECT_EQ(actual().Rpt_AlumnosSeccion(), "egb_alumnosseccion.rpt");
    const ConsultaSql secciones = actual().Rpt_Secciones();
    // The report method only returns the statement; running it is what fills TMP_SeccionMatricula,
    // read next. For section 30 that is year 2, name B, 4 from TMP_MatriculaM and 9 from
    // TMP_MatriculaTotal.
    baseDatos().execute(secciones.sql, secciones.params);
    EXPECT_EQ(baseDatos().scalar("SELECT ID_SECCION || ' ' || AnioEstudio || ' ' || Seccion || ' ' || M || ' ' || Total "
                                 "FROM TMP_SeccionMatricula").toString(),
              "30 2 B 4 9");
    const ConsultaSql alumnos = actual().Rpt_Alumnos(30);
    baseDatos().execute(alumnos.sql, alumnos.params);
    // Joins the rows into one text, so a second student or a second tutor would appear after a
    // comma and fail the comparison. Year 2 comes out as its description, "2º AÑO".
    EXPECT_EQ(baseDatos().scalar("SELECT group_concat(APELLIDOS || ' ' || APELLIDO_TUTOR || ' ' || ANIO_EST) "
                                 "FROM TMP_Seccion").toString(),
              "GARCÍA PRIMERO 2º AÑO");
}
