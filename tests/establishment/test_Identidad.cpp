/*
 * Checks how a school object gets its data from its key, and how one school object is shared as
 * the current one. Writing Clave reads the school's row and cuts the key into its parts; the
 * property readers then answer from what was read until Clave is written again. Most tests run on
 * a fixture whose database holds the sample schools plus one row with its columns filled, while
 * the last two need no database rows. Tests that depend on the current school first hand an object
 * to asignarEstablecimientoActual and then go through establecimientoActual, because the handover
 * moves the pointer out of the local variable.
 */
#include "EscuelasDePrueba.h"

#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/db/DbError.h"
#include "support/ScriptedDialogService.h"

#include <QTableWidget>
#include <functional>

namespace {

using C = ClaseEstablecimiento;

// School 1234PP0005 with every column of its row filled.
void agregarEscuelaCompleta()
{
    // The school row holds just the code 234; the text that distrito() returns comes from this
    // row, so the district must exist for that property to be filled.
    baseDatos().execute("INSERT INTO COD_DISTRITOS (CODIGO, DESCRIPCIO) VALUES ('234', 'DISTRITO DE PRUEBA')");
    // The numeric id columns from IDLOCALIDAD to IDDESFAVORABILIDAD hold the values 1 to 7, each
    // used once among them. A reader that took its neighbour's column would therefore give a
    // different number and fail the comparison.
    baseDatos().execute(
        "INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, CUE, ANEXO, NOMBRE, "
        "CALLE, NRO, CTE, TE, RPV, E_MAIL, CP, IDLOCALIDAD, DESC_LOC, PARAJE, IDAMBITO, IDCOOPERADORA, IDSUBVENCION, "
        "IDCATEGORIA, IDTIPODEPENDENCIAPRIVADA, IDDESFAVORABILIDAD, ESHOGAR) VALUES ('1234PP0005', '1', '234', 'PP', "
        "'P', '0005', 1234, 2, 'ESCUELA Nº 5', 'SAN MARTÍN', '123', '0221', '4556677', '12', 'e5@abc.org', '1900', "
        "7, 'LA PLATA', 'EL PARAJE', 1, 2, 3, 4, 5, 6, 1)");
}

class Identidad : public ConEscuelas {
protected:
    void SetUp() override
    {
        // The base SetUp prepares the database and the sample schools, such as 1001PP0002, so it
        // has to run before the extra row is inserted.
        ConEscuelas::SetUp();
        agregarEscuelaCompleta();
    }
};

// Pairs a label with a reader, so that a whole school can be compared in one assertion. The
// readers take a const reference to the base type, which lets the same table serve a branch object
// and a plain EstablecimientoGral.
struct Propiedad {
    const char* nombre;
    std::function<QString(const Establecimiento&)> leer;
};

// The order here is the order of the expected lists in the tests below, and the lists are compared
// position by position. A property added, removed or moved here needs the same change in both
// lists.
const Propiedad kPropiedades[] = {
    {"Nombre", [](const Establecimiento& e) { return e.Nombre(); }},
    {"calle", [](const Establecimiento& e) { return e.calle(); }},
    {"nroCalle", [](const Establecimiento& e) { return e.nroCalle(); }},
    {"Telefono", [](const Establecimiento& e) { return e.Telefono(); }},
    {"Email", [](const Establecimiento& e) { return e.Email(); }},
    {"codigoPostal", [](const Establecimiento& e) { return e.codigoPostal(); }},
    {"localidad", [](const Establecimiento& e) { return e.localidad(); }},
    {"paraje", [](const Establecimiento& e) { return e.paraje(); }},
    {"rpv", [](const Establecimiento& e) { return e.rpv(); }},
    {"distrito", [](const Establecimiento& e) { return e.distrito(); }},
    {"dependencia", [](const Establecimiento& e) { return e.dependencia(); }},
    {"tipoOrganizacion", [](const Establecimiento& e) { return e.tipoOrganizacion(); }},
    {"Rama", [](const Establecimiento& e) { return e.Rama(); }},
    {"Ubicacion", [](const Establecimiento& e) { return e.Ubicacion(); }},
    {"Cooperadora", [](const Establecimiento& e) { return e.Cooperadora(); }},
    {"Subvencion", [](const Establecimiento& e) { return e.Subvencion(); }},
    {"Categoria", [](const Establecimiento& e) { return e.Categoria(); }},
    {"CodArea", [](const Establecimiento& e) { return e.CodArea(); }},
    {"CUE", [](const Establecimiento& e) { return e.CUE(); }},
    {"Anexo", [](const Establecimiento& e) { return e.Anexo(); }},
    {"DependenciaPrivada", [](const Establecimiento& e) { return e.DependenciaPrivada(); }},
    {"Desfavorabilidad", [](const Establecimiento& e) { return e.Desfavorabilidad(); }},
    {"IdLocalidad", [](const Establecimiento& e) { return e.IdLocalidad(); }},
    {"idDependencia", [](const Establecimiento& e) { return e.idDependencia(); }},
    {"codigoDistrito", [](const Establecimiento& e) { return e.codigoDistrito(); }},
    {"idRama", [](const Establecimiento& e) { return e.idRama(); }},
    {"idTipoOrganizacion", [](const Establecimiento& e) { return e.idTipoOrganizacion(); }},
    {"numero", [](const Establecimiento& e) { return e.numero(); }},
};

// Gives one "label=value" text per entry of kPropiedades, for example "numero=0005". With the
// label inside the text, a failed comparison shows which property differs, and an empty value
// still leaves "Nombre=".
QStringList valores(const Establecimiento& e)
{
    QStringList resultado;
    for (const Propiedad& p : kPropiedades)
        resultado << QString(p.nombre) + "=" + p.leer(e);
    return resultado;
}

TEST_F(Identidad, laClaveCargaLaFilaDeLaEscuelaYSusCortes)
{
    // A branch object answers through its general part.
    auto egb = crearEstablecimiento(C::EGB);
    // This write does the loading: the readers below have nothing to show for this school before
    // it.
    egb->Clave("1234PP0005");
    EXPECT_EQ(egb->Clave(), "1234PP0005");
    // Most values are the row's own columns, such as CTE giving CodArea 0221 and IDAMBITO giving
    // Ubicacion 1. The texts for distrito, dependencia, tipoOrganizacion and Rama are not in the
    // row, which holds only the codes 234, 1, PP and P.
    EXPECT_EQ(valores(*egb),
              QStringList({"Nombre=ESCUELA Nº 5", "calle=SAN MARTÍN", "nroCalle=123", "Telefono=4556677",
                           "Email=e5@abc.org", "codigoPostal=1900", "localidad=LA PLATA", "paraje=EL PARAJE",
                           "rpv=12", "distrito=DISTRITO DE PRUEBA", "dependencia=OFICIAL PROVINCIAL",
                           "tipoOrganizacion=ESCUELA PRIMARIA", "Rama=EDUCACIÓN PRIMARIA", "Ubicacion=1",
                           "Cooperadora=2", "Subvencion=3", "Categoria=4", "CodArea=0221", "CUE=1234", "Anexo=2",
                           "DependenciaPrivada=5", "Desfavorabilidad=6", "IdLocalidad=7", "idDependencia=1",
                           "codigoDistrito=234", "idRama=P", "idTipoOrganizacion=PP", "numero=0005"}));
    // ESHOGAR is 1 in the row. Hogar is a bool, so it is checked apart from the text properties.
    EXPECT_TRUE(egb->Hogar());
}

TEST_F(Identidad, unaClaveSinFilaNoConservaLosDatosDeLaEscuelaAnterior)
{
    EstablecimientoGral escuela;
    escuela.Clave("1234PP0005");
    // Proves that there is earlier data to lose; without it the empty values below could pass on
    // an object that had never loaded anything.
    ASSERT_EQ(escuela.Nombre(), "ESCUELA Nº 5");

    escuela.Clave("9876JM0042");
    EXPECT_EQ(escuela.Clave(), "9876JM0042");
    // With no row, the last five values still come from cutting the key. 9876JM0042 gives 9 for
    // idDependencia, 876 for codigoDistrito, JM for idTipoOrganizacion, its first letter J for
    // idRama and 0042 for numero. The values that need the row are empty.
    EXPECT_EQ(valores(escuela),
              QStringList({"Nombre=", "calle=", "nroCalle=", "Telefono=", "Email=", "codigoPostal=", "localidad=",
                           "paraje=", "rpv=", "distrito=", "dependencia=", "tipoOrganizacion=", "Rama=",
                           "Ubicacion=", "Cooperadora=", "Subvencion=", "Categoria=", "CodArea=", "CUE=", "Anexo=",
                           "DependenciaPrivada=", "Desfavorabilidad=", "IdLocalidad=", "idDependencia=9",
                           "codigoDistrito=876", "idRama=J", "idTipoOrganizacion=JM", "numero=0042"}));
    EXPECT_FALSE(escuela.Hogar());

    // Loads the full school again so that the empty key has both row data and key parts to clear.
    // Here numero and idTipoOrganizacion must go empty too, as there is no key left to cut.
    escuela.Clave("1234PP0005");
    escuela.Clave("");
    EXPECT_EQ(escuela.Nombre(), "");
    EXPECT_EQ(escuela.numero(), "");
    EXPECT_EQ(escuela.idTipoOrganizacion(), "");
}

TEST_F(Identidad, lasColumnasVaciasDanTextoVacioAunqueLaEscuelaAnteriorLasTuviera)
{
    // The school being changed is one of the fixture's samples. The NULLs are written before its
    // key is set, because the data is read at that moment.
    baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET NOMBRE = NULL, DESC_LOC = NULL, PARAJE = NULL, "
                        "CTE = NULL WHERE CLAVE = '1001PP0002'");
    EstablecimientoGral escuela;
    escuela.Clave("1234PP0005");
    escuela.Clave("1001PP0002");
    EXPECT_EQ(escuela.Nombre(), "");
    EXPECT_EQ(escuela.localidad(), "");
    EXPECT_EQ(escuela.paraje(), "");
    EXPECT_EQ(escuela.CodArea(), "");
    // Shows that the school was found: a key without a row gives an empty tipoOrganizacion, so the
    // blanks above come from the NULL columns and not from a failed search.
    EXPECT_EQ(escuela.tipoOrganizacion(), "ESCUELA PRIMARIA");
}

TEST_F(Identidad, volverAEscribirLaClaveLeeLosDatosGuardados)
{
    auto cec = crearEstablecimiento(C::CEC);
    cec->Clave(claveDe(C::CEC));
    baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET NOMBRE = 'CENTRO RENOMBRADO', CALLE = 'MITRE' "
                        "WHERE CLAVE = ?",
                        {claveDe(C::CEC)});
    // The object still answers with the name read earlier, because a change in the table does not
    // reach it by itself.
    EXPECT_EQ(cec->Nombre(), "ESCUELA CEC");
    // Writing the same key must read the row again. A shortcut that skipped the load when the key
    // had not changed would leave the old name and street in place.
    cec->Clave(claveDe(C::CEC));
    EXPECT_EQ(cec->Nombre(), "CENTRO RENOMBRADO");
    EXPECT_EQ(cec->calle(), "MITRE");
}

TEST_F(Identidad, losProgramasSonLosDeLaRamaYSoloFisicaYEspecialNoLosOrdenan)
{
    // Starts at 1, so the class whose value is 0 is not tried.
    for (int i = 1; i < kCantidadClases; ++i) {
        const auto clase = static_cast<C>(i);
        auto escuela = crearEstablecimiento(clase);
        escuela->Clave(claveDe(clase));
        const ConsultaSql programas = escuela->Programas();
        // These two branches return their programs without an ORDER BY clause; the other classes
        // in the loop must have one.
        const bool sinOrden = clase == C::FC || clase == C::Especial;
        EXPECT_EQ(programas.sql.contains("ORDER BY"), !sinOrden) << nombreClase(clase).toStdString();
        const int esperados =
            baseDatos().scalar("SELECT COUNT(*) FROM NIVEL_PROGRAMA WHERE COD_RAMA = ?", {escuela->idRama()}).toInt();
        // Runs the query with its own parameters and compares the row count with a plain count for
        // the same idRama. This catches a filter that is too narrow or too wide even where the
        // order is not checked.
        EXPECT_EQ(contarRegistros(programas.sql, programas.params), esperados);
    }
}

TEST_F(Identidad, losProgramasRegistradosSonLosDeLaEscuelaQueInicioSesion)
{
    // Programs 1 and 2 belong to the EGB school and 3 to the BS school. Program 2 carries ID_OTROS
    // 7, which links it to the HUERTA row inserted next.
    baseDatos().execute("INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE, ID_DATO, ID_OTROS) VALUES (1, ?, 1, 0), "
                        "(2, ?, 26, 7), (3, ?, 2, 0)",
                        {claveDe(C::EGB), claveDe(C::EGB), claveDe(C::BS)});
    baseDatos().execute("INSERT INTO OTROS_PROGRAMAS (ID_OTROS, CLAVE, DESCRIPCION) VALUES (7, ?, 'HUERTA')",
                        {claveDe(C::EGB)});
    auto actual = crearEstablecimiento(C::EGB);
    actual->Clave(claveDe(C::EGB));
    asignarEstablecimientoActual(std::move(actual));

    EstablecimientoGral otra;
    // The object that is asked has the BS key while the current school is EGB. If the queries used
    // the object's own key, the first one would return program 3.
    otra.Clave(claveDe(C::BS));
    const ConsultaSql programas = otra.retornarProgramas();
    db::Recordset filas = baseDatos().openRecordset(programas.sql, programas.params);
    ASSERT_EQ(filas.recordCount(), 1);
    // Program 2 is not in this result; its text comes through retornarProgramasOtros instead.
    EXPECT_EQ(filas.value("ID_PROGRAMA").toInt(), 1);
    const ConsultaSql otros = otra.retornarProgramasOtros();
    db::Recordset filasOtros = baseDatos().openRecordset(otros.sql, otros.params);
    ASSERT_EQ(filasOtros.recordCount(), 1);
    EXPECT_EQ(filasOtros.value("DESCRIPCION").toString(), "HUERTA");
}

TEST_F(Identidad, unGrupoDeFisicaEnOtroServicioEducativoLoDiceUnaVezSalvoQueSePidaSilencio)
{
    const QString clave = claveDe(C::FC);
    // Section 1 differs by its place and section 2 by its modality, and each is enough for a true
    // answer. Section 3 has neither mark and is the negative case.
    agregarSeccion({.id = 1, .clave = clave, .nivel = 28, .lugar = 4});
    agregarSeccion({.id = 2, .clave = clave, .nivel = 28, .modalidad = 4007});
    agregarSeccion({.id = 3, .clave = clave, .nivel = 28, .modalidad = 4001});
    auto fc = crearEstablecimiento(C::FC);
    fc->Clave(clave);
    asignarEstablecimientoActual(std::move(fc));
    Establecimiento& actual = establecimientoActual();

    ScriptedDialogService dialogos;  // the answer alone: no box
    EXPECT_TRUE(actual.OtroServEducativo(1, 0, false));
    EXPECT_TRUE(actual.OtroServEducativo(2, 2024, true));
    EXPECT_FALSE(actual.OtroServEducativo(3, 0, false));
    // Section 1 answered true with 0 as the second argument and answers false with 2023, so 0 does
    // not narrow the search by year whereas a year must match the section.
    EXPECT_FALSE(actual.OtroServEducativo(1, 2023, false));

    // Every other branch holds its students' data.
    auto egb = crearEstablecimiento(C::EGB);
    EXPECT_FALSE(egb->OtroServEducativo(1, 0, false));
}

TEST_F(Identidad, lasTareasDeLaImportacionDeUnaVersionAntiguaSiguenALasDelLlamador)
{
    struct Caso {
        C clase;
        int filas;
        int fila;
        QString tarea;
    };
    // The table starts with 4 rows and the tasks go after them, so row 4 holds the first new task.
    // For EGB, 14 rows means 10 tasks added, in rows 4 to 13; FC ends with 17 rows, which is 13
    // tasks.
    const Caso casos[] = {{C::EGB, 14, 13, "Información Estado de compensación"},
                          {C::Especial, 15, 7, "Información Alumno Especial"},
                          {C::FC, 17, 5, "Información Sección y horarios CEF"},
                          {C::Gral, 14, 4, "Información Sección"}};
    for (const Caso& c : casos) {
        QTableWidget tareas(4, 2);
        // The table takes ownership of the item. It marks the caller's part, which must come
        // through the call untouched.
        tareas.setItem(0, 0, new QTableWidgetItem("del llamador"));
        crearEstablecimiento(c.clase)->importacionTareas30(&tareas);
        EXPECT_EQ(tareas.rowCount(), c.filas) << nombreClase(c.clase).toStdString();
        EXPECT_EQ(tareas.item(0, 0)->text(), "del llamador");
        EXPECT_EQ(tareas.item(c.fila, 0)->text(), c.tarea);
        EXPECT_EQ(tareas.item(c.filas - 1, 0)->text(), "Información Estado de compensación");
    }
}

// Both letters decide the branch: DA gives EGBA, DM gives CENS and DF gives FP. Neither this test
// nor the next uses the fixture, since they read no school rows.
TEST(TipoOrganizacion, eligeLaRamaDeLaEscuela)
{
    const std::pair<const char*, C> casos[] = {
        {"MM", C::Polimodal}, {"MA", C::Polimodal}, {"MT", C::Polimodal}, {"MX", C::Polimodal},
        {"MF", C::Polimodal}, {"MB", C::Polimodal}, {"SC", C::CEC},       {"PP", C::EGB},
        {"PC", C::EGB},       {"PM", C::EGB},       {"PA", C::EGB},       {"PX", C::EGB},
        {"BS", C::BS},        {"DA", C::EGBA},      {"DC", C::EGBA},      {"DE", C::EGBA},
        {"AA", C::AA},        {"DM", C::CENS},      {"FC", C::FC},        {"AE", C::AE},
        {"RF", C::FP},        {"DF", C::FP},        {"JI", C::Inicial},   {"JX", C::Inicial},
        {"EE", C::Especial},  {"EX", C::Especial},
    };
    for (const auto& [tipo, clase] : casos) {
        auto establecimiento = crearEstablecimiento(QString(tipo));
        // Stops the test on a null result, because the next line dereferences the pointer.
        ASSERT_NE(establecimiento, nullptr) << tipo;
        EXPECT_EQ(establecimiento->clase(), clase) << tipo;
    }
    // An unlisted type gives a null pointer and not a default branch, so callers must check. DX
    // fails although MX, PX, JX and EX are accepted, which shows that a final X is not enough by
    // itself.
    for (const char* tipo : {"ZZ", "DX", "", "M"})
        EXPECT_EQ(crearEstablecimiento(QString(tipo)), nullptr) << tipo;
}

TEST(EstablecimientoActualTest, laBibliotecaDeConsultasVeElMismoObjetoHastaQueSeLibera)
{
    auto fp = crearEstablecimiento(C::FP);
    // The address is kept before the move, as fp is null afterwards. It serves for comparison only
    // and must not be dereferenced once the object is released below.
    Establecimiento* objeto = fp.get();
    asignarEstablecimientoActual(std::move(fp));
    EXPECT_EQ(&establecimientoActual(), objeto);
    // The query library reaches the school through its own accessor, which has to give the same
    // object and not a copy.
    EXPECT_EQ(&establecimientoConsultas(), objeto);
    EXPECT_EQ(establecimientoConsultas().palabraSeccion(true, true, true), "Los Cursos");

    asignarEstablecimientoActual(nullptr);
    EXPECT_FALSE(hayEstablecimientoActual());
    // Written as a try block because the error number is checked as well as the type. FAIL covers
    // the path where nothing is thrown.
    try {
        establecimientoActual();
        FAIL() << "sin establecimiento actual";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), 91);
    }
    EXPECT_THROW(establecimientoConsultas(), db::DbError);
}

}  // namespace
