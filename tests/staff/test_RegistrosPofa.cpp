/*
 * Exercises the staff records for teachers, posts and their links to sections or to other
 * situations, against a real database. Each test stores its starting rows with the fixture's
 * helpers, fills a record object field by field, calls its add, change or delete method, and reads
 * the tables back through filas, which gives one text per row with the columns joined by "/". The
 * record objects carry no state from the database by themselves, so a test has to set the ids and
 * flags that the method under test relies on.
 */
#include "PlantaDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/RegistrosPofa.h"

// The same edit is applied to an imported row and to one of the school's own, so the two expected
// results differ only because of RRHH.
TEST_F(PlantaDePrueba, UnImportadoConservaSusDatosYSoloCambiaLaFuncion)
{
    const qint32 importado = docente("20111222", "GARCIA ANA", true);
    const qint32 propio = docente("20333444", "LOPEZ JUAN", false);
    for (qint32 id : {importado, propio}) {
        DocentePofa d;
        d.Id_Docente = id;
        // The record is built afresh instead of being loaded, so its flag is set here to agree
        // with the stored row.
        d.RRHH = id == importado;
        d.apellido = "CAMBIADO";
        d.Sexo = "M";
        d.fechaNac = QDate(1990, 5, 6);
        d.modificarDocente();
    }
    // The imported teacher keeps name, sex and birth date although the edit asked for others; the
    // own teacher takes all three, with the date stored as yyyymmdd text: 1990-05-06 becomes
    // 19900506.
    EXPECT_EQ(filas("SELECT APELLIDO, SEXO, FNACIM FROM PersonalPofa ORDER BY Id_Docente"),
              QStringList({"GARCIA ANA/F/19800115", "CAMBIADO/M/19900506"}));

    // Both posts hang from the same imported teacher, so it is the post's own flag, not the
    // teacher's, that decides what may change.
    for (bool rrhh : {true, false}) {
        const qint32 id = cargo(importado, rrhh ? "1" : "2", rrhh);
        CargoPofa c;
        c.Id_Cargo = id;
        c.RRHH = rrhh;
        c.cb_clave = clave;
        c.cb_cargo = "XX";
        c.ci_cargo = "FN";
        c.Anio = 3;
        c.modificarCargo();
    }
    // Of the three values edited, the imported post takes only CI_CARGO (FN) and keeps MG and year
    // 0. The own post takes XX, FN and 3.
    EXPECT_EQ(filas("SELECT SECUENCIA, CB_CARGO, CI_CARGO, ANIO FROM CargosPofa ORDER BY SECUENCIA"),
              QStringList({"1/MG/FN/0", "2/XX/FN/3"}));
}

// The sequence is text: "07" must keep its leading zero, and the same value goes to SUBSECUENCIA.
// The brackets in the query make the single blank stored in SECCION visible, which an empty text
// would otherwise resemble.
TEST_F(PlantaDePrueba, UnCargoNuevoRepiteLaSecuenciaYExiste)
{
    cargo(docente("20111222", "GARCIA ANA"), "07");
    EXPECT_EQ(filas("SELECT SECUENCIA, SUBSECUENCIA, NOEXISTE, '[' || SECCION || ']', CB_HORAS FROM CargosPofa"),
              QStringList({"07/07/false/[ ]/0350"}));
}

// A year counts as a number only if the whole text is one: "3°" gives 99, not 3, and so does an
// empty text.
TEST_F(PlantaDePrueba, ElAnioDeEstudioQueNoEsNumeroSeGuardaComo99)
{
    const struct {
        QString anio;
        QString esperado;
    } casos[] = {{"3", "3"}, {"3°", "99"}, {"", "99"}};
    for (const auto& c : casos) {
        VincularSecciones v;
        v.crearVincularSeccion(1, 2, 3, 4, "", c.anio, "", "", 2024, clave, 1, " ", " ");
        EXPECT_EQ(v.Anio, c.esperado) << c.anio.toStdString();
    }
}

TEST_F(PlantaDePrueba, LosVinculosNuevosEmpiezanEnElAnioCalendario)
{
    // The date is set before the records are built because their default year is read when they
    // are constructed.
    fijarHoy(QDate(2025, 2, 1));
    EXPECT_EQ(VincularSecciones().AnioLectivo, 2025);
    EXPECT_EQ(VincularOtros().AnioLectivo, 2025);
    fijarHoy(QDate(2024, 3, 4));

    const qint32 d = docente("20111222", "GARCIA ANA");
    const qint32 c = cargo(d, "1");
    seccion(10, "A");
    vincularSeccion(d, c, 10);
    // This record was never given the id of a link, and deleting through it must leave the stored
    // link alone.
    VincularSecciones sinId;
    sinId.eliminarSeleccion();
    EXPECT_EQ(contarRegistros("Secciones_Cargos_Personal"), 1);
}

// Links in both tables and in more than one year are stored for the teacher, so a delete limited
// to the working year would leave rows behind and fail the checks.
TEST_F(PlantaDePrueba, BorrarUnDocenteBorraSusCargosYSusVinculosDeTodosLosAnios)
{
    const qint32 d = docente("20111222", "GARCIA ANA");
    const qint32 c = cargo(d, "1");
    const qint32 otro = docente("20333444", "LOPEZ JUAN");
    const qint32 cargoOtro = cargo(otro, "1");
    seccion(10, "A");
    seccion(11, "A", 2023);
    vincularOtros(d, c, 2);
    vincularOtros(d, c, 2, 2022);
    vincularSeccion(d, c, 11, 2023);
    // The second teacher shares the situation and the section with the first. A delete that
    // matched on those instead of on the teacher would take these rows too.
    vincularOtros(otro, cargoOtro, 2);
    vincularSeccion(otro, cargoOtro, 11, 2023);
    DocentePofa docenteBorrado;
    docenteBorrado.Id_Docente = d;
    docenteBorrado.eliminarDocente();
    EXPECT_EQ(filas("SELECT APELLIDO FROM PersonalPofa"), QStringList({"LOPEZ JUAN"}));
    EXPECT_EQ(filas("SELECT Id_Docente FROM CargosPofa"), QStringList({QString::number(otro)}));
    EXPECT_EQ(filas("SELECT ID_DOCENTE FROM Otros_Cargos_Personal"), QStringList({QString::number(otro)}));
    EXPECT_EQ(filas("SELECT Id_Docente FROM Secciones_Cargos_Personal"), QStringList({QString::number(otro)}));

    // The post already went with its teacher, so deleting it again finds no row, and that must be
    // reported as a DbError instead of passing in silence.
    CargoPofa inexistente;
    inexistente.Id_Docente = d;
    inexistente.Id_Cargo = c;
    EXPECT_THROW(inexistente.eliminarCargo(), db::DbError);
}

// The school a post passed to and the one it came from each go to their own column, in a link to
// sections and in another situation, when the link is added and when it is changed.
TEST_F(PlantaDePrueba, PasoAYProvieneDeVanCadaUnoASuColumna)
{
    const qint32 d = docente("20111222", "GARCIA ANA");
    const qint32 c = cargo(d, "1");
    seccion(10, "A");
    // The two schools differ in their last digit, 9 and 8, so values written to each other's
    // column would show up swapped.
    VincularSecciones secciones;
    secciones.crearVincularSeccion(d, c, 10, 4, " ", "1", " ", " ", 2024, clave, 5, "1001PP0009", "1001PP0008");
    secciones.agregarSeleccion();
    VincularOtros otros;
    otros.Id_Docente = d;
    otros.Id_Cargo = c;
    otros.Id_Laboral = 5;
    otros.Id_FrenteAlumnado = 1;
    otros.AnioLectivo = 2024;
    otros.Clave = clave;
    otros.ClavePasoA = "1001PP0009";
    otros.ClaveProvieneDe = "1001PP0008";
    otros.agregarSeleccion();
    // UNION ALL is needed because both tables hold the same pair of keys; a plain UNION would
    // merge them into one row.
    const QString claves = "SELECT ClavePasoA, ClaveProvieneDe FROM Secciones_Cargos_Personal "
                           "UNION ALL SELECT CLAVEPASOA, CLAVEPROVIENEDE FROM Otros_Cargos_Personal";
    EXPECT_EQ(filas(claves), QStringList({"1001PP0009/1001PP0008", "1001PP0009/1001PP0008"}));

    // The changes below have to find the rows just added, so their ids are fetched first. The
    // scalar query needs no filter because this test stores a single section link.
    secciones.Id_DCS = baseDatos().scalar("SELECT Id_DCS FROM Secciones_Cargos_Personal").toInt();
    otros.Id_Otros = otros.idVinculado();
    // Both keys get values not used before, so an update that changed nothing, or only one column,
    // cannot match the second expectation.
    for (QString* paso : {&secciones.ClavePasoA, &otros.ClavePasoA})
        *paso = "1001PP0007";
    for (QString* proviene : {&secciones.ClaveProvieneDe, &otros.ClaveProvieneDe})
        *proviene = "1001PP0006";
    secciones.modificarSeleccion();
    otros.modificarSeleccion();
    EXPECT_EQ(filas(claves), QStringList({"1001PP0007/1001PP0006", "1001PP0007/1001PP0006"}));
}
