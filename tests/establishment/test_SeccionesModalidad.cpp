/*
 * Checks how the modality branches write, modify, test and list their sections, and what ends up
 * in the tables. Each test installs the school it needs with entrar, calls the branch's own
 * overload through the common Establecimiento interface, and then compares a row of SECCIONES as
 * one slash-joined text or the rows of a returned query. The current school is shared state, so
 * every entrar replaces the one before it. Dates depend on the working day that the fixture fixes,
 * 4 March 2024.
 */
#include "EscuelasDePrueba.h"
#include "core/AccionesVentana.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "support/ScriptedDialogService.h"

// The sections of the modality branches (Polimodal, AA, CENS, FP) and of special education as
// their members write, test and list them.

namespace {

using C = ClaseEstablecimiento;

// Creates a school of the class, gives it its test key and makes it current. The reference
// answered belongs to the holder and should not be kept across another call.
Establecimiento& entrar(C clase)
{
    auto e = crearEstablecimiento(clase);
    e->Clave(claveDe(clase));
    asignarEstablecimientoActual(std::move(e));
    return establecimientoActual();
}

// The values of a query's rows, one text per row, fields joined by "/".
QStringList filas(const ConsultaSql& consulta, const QStringList& campos)
{
    QStringList resultado;
    for (db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params); !r.eof(); r.moveNext()) {
        QStringList valores;
        for (const QString& campo : campos)
            valores << db::toText(r.value(campo));
        resultado << valores.join('/');
    }
    return resultado;
}

// The columns a modality branch writes, of a section of the working year.
QString columnas(qint32 idSeccion)
{
    // Filtering by 2024 makes a section of another year come out as an empty text through
    // value(0). MODIFICADO passes through toText here and therefore reads true or false.
    return filas({"SELECT * FROM SECCIONES WHERE ID_SECCION = ? AND ANIO_LECTIVO = 2024", {idSeccion}},
                 {"CT_SECCION", "CT_TIPO_ED", "CT_NIVEL", "CT_ANO_ES", "CT_TURNO", "CT_TIPO_SE", "COD_LUGAR",
                  "CT_MODAL", "COD_TERMINALIDAD", "ARTIC_EXTEN", "OTRA_TERM", "ID_MULTIPLE", "FECHA_INICIO",
                  "FECHA_FIN", "MODIFICADO"})
        .value(0);
}

// Finds the section just added by its highest id, so it must be called before anything else is
// inserted.
qint32 ultimoId()
{
    return retornarMayorId("ID_SECCION", "SECCIONES");
}

// Leaves the choice of school to the tests. The dialog service lives as long as the fixture and
// collects the message boxes they cause.
class Modalidades : public ConEscuelas {
protected:
    void SetUp() override
    {
        ConEscuelas::SetUp();
        fijarHoy(QDate(2024, 3, 4));
    }
    ScriptedDialogService dialogos;
};

}  // namespace

TEST_F(Modalidades, EachBranchAddsItsSectionWithItsLevelYearAndGroup)
{
    struct Caso {
        C clase;
        // A callable per case, because each branch takes its own section type and the overload has
        // to be picked at compile time.
        std::function<void(Establecimiento&)> agregar;
        const char* fila;
    };
    const Caso casos[] = {
        {C::Polimodal,
         [](Establecimiento& e) {
             // The blanks must be trimmed and the apostrophe of D'ARTE stored as it is. Here the 9
             // reaches ID_MULTIPLE.
             e.AgregarSeccion(SeccionPolimodal{.Nombre = " D'ARTE ", .nivel = 7, .anio = 2, .turno = "M",
                                               .tseccion = "FT", .lugar = 3, .modalidad = 701,
                                               .terminalidad = 70151, .articulacon = " ANEXO ",
                                               .OtraTerminalidad = " OTRA COSA "},
                              9);
         },
         "D'ARTE/1/7/2/M/FT/3/701/70151/ANEXO/OTRA COSA/9/2024-03-04//false"},
        {C::AA,
         [](Establecimiento& e) {
             // The same overload with the same group 9, but this branch stores 0.
             e.AgregarSeccion(SeccionPolimodal{.Nombre = "A", .nivel = 38, .anio = 1, .turno = "T", .tseccion = "I",
                                               .lugar = 1, .modalidad = 3801, .terminalidad = 5},
                              9);
         },
         "A/4/38/1/T/I/1/3801/5///0/2024-03-04//false"},
        {C::CENS,
         [](Establecimiento& e) {
             e.AgregarSeccion(SeccionCENS{.Nombre = "B", .anio = 2, .turno = "N", .tseccion = "I", .lugar = 1,
                                          .modalidad = 3301, .terminalidad = 7});
         },
         "B/3/33/2/N/I/1/3301/7///0/2024-03-04//false"},
        {C::FP,
         [](Establecimiento& e) {
             // Level 21 and year 999 are not among the arguments; the branch supplies them. The
             // start date is read as day/month/year and replaces the working day, so 01/04/2024
             // becomes 2024-04-01. The blank mask leaves FECHA_FIN empty.
             e.AgregarSeccion(CursoFP{"12", "M", "FO", 1, 2102, 4, "", "", "01/04/2024", "__/__/____"});
         },
         "12/3/21/999/M/FO/1/2102/4///0/2024-04-01//false"},
    };
    for (const Caso& c : casos) {
        c.agregar(entrar(c.clase));
        EXPECT_EQ(columnas(ultimoId()), c.fila) << nombreClase(c.clase).toStdString();
    }
    // A course needs its start date.
    EXPECT_THROW(entrar(C::FP).AgregarSeccion(CursoFP{"13", "M", "FO", 1, 2102, 4, "", "", "", ""}), db::DbError);
}

TEST_F(Modalidades, ADuplicateIsTheSameLevelYearShiftTypeAndNameWhateverTheModality)
{
    const QString poli = claveDe(C::Polimodal);
    SeccionDePrueba a{1, poli, 2024, 1, 7, 2, "A", "M", "I", 701, 70101};
    agregarSeccion(a);
    // The dropped section sits in year 3, apart from section 1 in year 2, so the last case can
    // meet only this one.
    SeccionDePrueba baja{2, poli, 2024, 1, 7, 3, "A", "M", "I", 701};
    baja.baja = true;
    agregarSeccion(baja);
    Establecimiento& e = entrar(C::Polimodal);
    const struct {
        qint32 nivel;
        const char* tipo;
        qint32 anio;
        const char* turno;
        qint32 excluido;
        bool existe;
    } casos[] = {
        {7, "I", 2, "M", -1, true},   // another modality: still a duplicate
        {7, "I", 2, "M", 1, false},   // the section being modified
        {7, "I", 2, "T", -1, false},  // another shift
        {7, "IT", 2, "M", -1, false}, // another type
        {43, "I", 2, "M", -1, false}, // another level
        {7, "I", 3, "M", -1, false},  // a dropped section
    };
    // The name is passed as a lower-case a while A is stored, so the matching case also shows that
    // the comparison ignores case. An excluded id of -1 leaves no section out.
    for (const auto& c : casos)
        EXPECT_EQ(e.SeccionExiste(DuplicadoPolimodal{c.nivel, c.tipo, "a", c.anio, c.turno, c.excluido}), c.existe)
            << c.nivel << c.tipo << c.anio << c.turno << c.excluido;

    agregarSeccion({3, claveDe(C::CENS), 2024, 3, 33, 1, "B", "N"});
    EXPECT_TRUE(entrar(C::CENS).SeccionExiste(DuplicadoCENS{"B", "I", 1, "N", -1}));
    EXPECT_FALSE(entrar(C::CENS).SeccionExiste(DuplicadoCENS{"B", "I", 1, "N", 3}));
    agregarSeccion({4, claveDe(C::FP), 2024, 3, 21, 999, "12", "M", "C"});
    // The course duplicate carries only name, type and shift. Type C matches the stored course and
    // FO does not, with the rest equal.
    EXPECT_TRUE(entrar(C::FP).SeccionExiste(DuplicadoFP{"12", "C", "M", -1}));
    EXPECT_FALSE(entrar(C::FP).SeccionExiste(DuplicadoFP{"12", "FO", "M", -1}));
}

TEST_F(Modalidades, AModificationMarksTheSectionAndTheSecondaryLevelsKeepTheirGroup)
{
    const QString aa = claveDe(C::AA);
    agregarSeccion({1, aa, 2024, 4, 38, 1, "A"});
    // The start date is still empty after the change, so a modification does not fill it with the
    // working day.
    entrar(C::AA).ModificarDatosSeccion(1, SeccionPolimodal{.Nombre = " NUEVA ", .nivel = 38, .anio = 2, .turno = "T",
                                                            .tseccion = "I", .lugar = 1, .modalidad = 3802,
                                                            .terminalidad = 3, .OtraTerminalidad = "X"});
    EXPECT_EQ(columnas(1), "NUEVA/4/38/2/T/I/1/3802/3//X/0///true");

    // Level 60: the modification mark as passed and the shared values carried to the group.
    const QString poli = claveDe(C::Polimodal);
    agregarSeccion({2, poli, 2024, 1, 60, 7, "F1", "M", "F", 60, 0, 0, 1, {}, {}, false, 5});
    agregarSeccion({3, poli, 2024, 1, 60, 8, "F1", "M", "F", 60, 0, 0, 1, {}, {}, false, 5});
    // Section 2 changes its name to F2 and its shift to T. Section 3 shares group 5, so it
    // receives both but keeps its own year, 8. As no modification mark is passed, MODIFICADO stays
    // false in the two rows.
    entrar(C::Polimodal).ModificarDatosSeccion(2, SeccionPolimodal{.Nombre = "F2", .nivel = 60, .anio = 7, .turno = "T",
                                                                   .tseccion = "F", .lugar = 1, .modalidad = 60,
                                                                   .idSeccionImp = 5});
    EXPECT_EQ(columnas(2), "F2/1/60/7/T/F/1/60/0///5///false");
    EXPECT_EQ(columnas(3), "F2/1/60/8/T/F/1/60/0///5///false");

    // FP: an empty end date keeps the one stored.
    const QString fp = claveDe(C::FP);
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, ID_MULTIPLE, FECHA_INICIO, FECHA_FIN) "
                        "VALUES (4, 2024, ?, 3, 21, 999, 'M', '1', 'C', 0, '2024-03-01', '2024-11-30')",
                        {fp});
    // The start moves to 2024-03-02, while the blank mask leaves the stored end, 2024-11-30,
    // untouched. Level 21 and year 999 also stay.
    entrar(C::FP).ModificarDatosSeccion(4, CursoFP{"2", "T", "FO", 1, 2101, 1, "", "", "02/03/2024", "__/__/____"});
    EXPECT_EQ(columnas(4), "2/3/21/999/T/FO/1/2101/1///0/2024-03-02/2024-11-30/true");

    // A section that is no longer there is an error for the caller.
    dialogos.answer();
    // Section 99 does not exist, so the error leaves ModificarDatosSeccion and ejecutarAccion
    // shows it; the queued answer closes that box.
    ejecutarAccion([&] { entrar(C::CENS).ModificarDatosSeccion(99, SeccionCENS{"X", 1, "M", "I", 1}); });
    EXPECT_EQ(dialogos.texts(), QStringList{"No se encontró la Sección en la tabla SECCIONES"});
}

TEST_F(Modalidades, ListsOfModalitiesTerminalitiesOtherTerminalitiesAndCourseTypes)
{
    Establecimiento& poli = entrar(C::Polimodal);
    // The flag selects a different set of terminalities for the same modality; only 99999 appears
    // in both. The expected order is part of the check: 70151 comes after 99999, so the list is
    // not simply sorted by code.
    EXPECT_EQ(filas(poli.Terminalidades(701, true), {"COD_TERMINALIDAD"}),
              (QStringList{"70152", "70153", "99999", "70151"}));
    EXPECT_EQ(filas(poli.Terminalidades(701), {"COD_TERMINALIDAD"}), (QStringList{"70101", "70102", "99999"}));
    EXPECT_EQ(filas(poli.Modalidades(43), {"COD_MODALIDAD"}).size(), 5);
    // From here on the current school is another one, which is why poli is not used again below.
    EXPECT_EQ(filas(entrar(C::FP).Modalidades(), {"COD_MODALIDAD"}).size(), 11);
    EXPECT_EQ(filas(entrar(C::FP).TipoCurso(), {"CT_TIPO_SE"}), (QStringList{"C", "FO", "FPA"}));

    // Each typed text once, of every year and dropped sections too; not another school's.
    const QString clave = claveDe(C::Polimodal);
    // One record is changed and added again and again, so each insertion inherits whatever the
    // previous ones set, including the dropped mark from section 3 onwards.
    SeccionDePrueba s{1, clave, 2024, 1, 7, 1, "A", "M", "I", 701, 99999};
    s.otraTerminalidad = "ROBÓTICA";
    agregarSeccion(s);
    s.id = 2;
    s.anio = 2023;
    agregarSeccion(s);
    s.id = 3;
    s.anio = 2024;
    s.baja = true;
    s.otraTerminalidad = "D'ARTE";
    agregarSeccion(s);
    // An empty text must not become an entry of the list.
    s.id = 4;
    s.otraTerminalidad = "";
    agregarSeccion(s);
    s.id = 5;
    s.clave = claveDe(C::AA);
    s.otraTerminalidad = "AJENA";
    agregarSeccion(s);
    // Five sections give two entries: ROBÓTICA of 2024 and 2023 counts once, D'ARTE comes from a
    // dropped section, and the empty text and AJENA of the other school stay out.
    EXPECT_EQ(filas(entrar(C::Polimodal).OtrasTerminalidades(701), {"OTRA_TERM"}),
              (QStringList{"ROBÓTICA", "D'ARTE"}));
}

TEST_F(Modalidades, AnAddedTerminalityIsMarkedAsTheExportsSelectIt)
{
    entrar(C::AA).AgregarTerminalidad(3801, 400, "  CANTO D'OPERA ");
    // The name is stored trimmed with its apostrophe, AGREGADA is set to S and DURACION to 0
    // although neither is passed.
    EXPECT_EQ(filas({"SELECT * FROM COD_TERMINALIDAD WHERE COD_TERMINALIDAD = 400", {}},
                    {"COD_MODALIDAD", "NOM_TERMNALIDAD", "AGREGADA", "DURACION"}),
              QStringList{"3801/CANTO D'OPERA/S/0"});
}

TEST_F(Modalidades, AFusedGroupListsItsLiveDivisionsOfTheWorkingYear)
{
    const QString poli = claveDe(C::Polimodal);
    agregarSeccion({1, poli, 2024, 1, 7, 1, "F", "M", "F", 701, 0, 0, 1, {}, {}, false, 3});
    agregarSeccion({2, poli, 2024, 1, 7, 1, "F", "M", "F", 702, 0, 0, 1, {}, {}, false, 3});
    agregarSeccion({3, poli, 2023, 1, 7, 1, "F", "M", "F", 703, 0, 0, 1, {}, {}, false, 3});
    agregarSeccion({4, poli, 2024, 1, 7, 1, "F", "M", "F", 704, 0, 0, 1, {}, {}, true, 3});
    // All four sections carry group 3 and differ in modality, which does not matter. Section 3
    // falls out for its year, 2023, and section 4 because it is dropped.
    QStringList ids = filas(entrar(C::Polimodal).Seccionfusionada(3), {"ID_SECCION"});
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1", "2"}));
}
