/*
 * Checks the student and tutor data functions against a real SQLite database rather than a mock.
 * Before each test the fixture copies the full base and connects to it, and the helpers then reach
 * it through the shared baseDatos() connection, so nothing can be read or written before that
 * set-up. Tests of the writers pass in filled DatosAlumno or DatosTutor records and read the rows
 * back with plain SQL, so a writer is not judged only by the functions next to it. Tests of the
 * SQL texts run the returned text together with its parameters and compare one column, in row
 * order. Rows written by one step of a test are often what the next step relies on, so reordering
 * steps can change the result.
 */
#include "data/Mdb.h"
#include "data/consultasAlumnos.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

using ui::MessageResult;

namespace {

// The SQL literals in the tests below repeat this value, so a change here has to be made there
// too, or the searches by CLAVE will find nothing.
const QString kClave = "0011PP0001";

// GoogleTest builds a new fixture object for each test, so each one works on its own copy and may
// empty whole tables without disturbing the others.
class ConsultasAlumnos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to come first, since conectar() opens what it leaves in place.
        programa.copiarBaseCompleta();
        programa.conectar();
    }

    // Fills only the fields most tests need. The codes, the address and the number of siblings
    // stay as DatosAlumno leaves them, and the first test expects such untouched codes to be
    // stored as Null. The birth date is written day first, so 05/03/2010 must be stored as
    // 2010-03-05.
    static DatosAlumno alumno(const QString& nro, const QString& apellidos, const QString& nombres,
                              const QString& sexo = "F")
    {
        DatosAlumno a;
        a.tipoDoc = "DNI";
        a.nroDoc = nro;
        a.apellidos = apellidos;
        a.nombres = nombres;
        a.sexo = sexo;
        a.fechaNacimiento = "05/03/2010";
        a.nacionalidad = "ARGENTINA";
        return a;
    }

    // Leaves the level, year and occupation codes unset, which the tutor tests use as their
    // "empty" case.
    static DatosTutor tutor(const QString& nro, const QString& apellido, const QString& nombre)
    {
        DatosTutor t;
        t.tipoDoc = "DNI";
        t.nroDoc = nro;
        t.apellido = apellido;
        t.nombre = nombre;
        t.nacionalidad = "ARGENTINA";
        return t;
    }

    // The first row of an SQL text, as a record set.
    static db::Recordset fila(const QString& sql, const db::Params& params = {})
    {
        // The record set opens on its first row, so callers can read value() at once. The other
        // rows are still there: the query plan test walks through them with moveNext().
        return baseDatos().openRecordset(sql, params);
    }

    // One column of every row of a query, in its order.
    static QStringList columna(const ConsultaSql& consulta, const QString& campo)
    {
        QStringList valores;
        // A Null is turned into a visible mark, because toString() would give an empty text for it
        // and an expected list could not tell the two apart.
        for (db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params); !r.eof(); r.moveNext())
            valores << (r.value(campo).isNull() ? QString("<nulo>") : r.value(campo).toString());
        return valores;
    }

    ProgramaTemporal programa;
};

}  // namespace

// ---- Student writers

TEST_F(ConsultasAlumnos, InsertarAlumnoGuardaTextosNormalizadosYNulos)
{
    // The apostrophe, the accents and the outer spaces each test something different: the value
    // must reach the database whole, upper-casing must cover letters outside ASCII, and trimming
    // must come before storage.
    DatosAlumno a = alumno("01234567", "  d'angelo ", "maría josé");
    // This word is treated as no language at all: despite its spaces and mixed case it must read
    // back as an empty text, while "guaraní" below is kept and upper-cased.
    a.lenguaHablada = " Ninguna ";
    a.calle = "san martín";
    a.nacionalidad = " argentina";
    insertarAlumno(a);

    DatosAlumno b = alumno("M1234567", "muñoz", "pedro", "M");
    b.idEstadoDoc = 2;
    b.idLugarNac = 5;
    b.lenguaHablada = "guaraní";
    b.cantHermanos = "3";
    insertarAlumno(b);

    struct Caso {
        QString nro, campo;
        QVariant esperado;  // invalid: Null expected
    };
    const Caso casos[] = {
        {"01234567", "APELLIDOS", "D'ANGELO"},   {"01234567", "NOMBRES", "MARÍA JOSÉ"},
        {"01234567", "DOMI1_CALLE", "SAN MARTÍN"}, {"01234567", "NACIONALIDAD", "ARGENTINA"},
        {"01234567", "SEXO", "F"},               {"01234567", "FECHA_NAC", "2010-03-05"},
        {"01234567", "LENGUA_HABLADA", ""},      {"01234567", "IDESTADODOC", {}},
        {"01234567", "IDLUGARNAC", {}},          {"01234567", "CANT_HNOS", {}},
        {"M1234567", "APELLIDOS", "MUÑOZ"},      {"M1234567", "IDESTADODOC", 2},
        {"M1234567", "IDLUGARNAC", 5},           {"M1234567", "LENGUA_HABLADA", "GUARANÍ"},
        {"M1234567", "CANT_HNOS", 3},
    };
    for (const Caso& c : casos) {
        // The row is read again for each case, so a failure names one document and one column
        // without affecting the rest.
        const QVariant v = fila("SELECT * FROM ALUMNO WHERE NRO_DOC = ?", {c.nro}).value(c.campo);
        if (!c.esperado.isValid()) {
            EXPECT_TRUE(v.isNull()) << qPrintable(c.nro + " " + c.campo);
        } else {
            // Both sides are compared as text, so 2 matches whether the column returns a number or
            // a string. The stored type is not checked here; the tutor test does that with
            // typeof().
            EXPECT_EQ(v.toString(), c.esperado.toString()) << qPrintable(c.nro + " " + c.campo);
        }
    }
}

TEST_F(ConsultasAlumnos, ValoresQueNoCabenEnSuColumnaNoSeGuardan)
{
    struct Caso {
        QString hermanos, nivel;
        int error;
    };
    // 300 is a number but too large for its column and gives error 6, while a word where a number
    // belongs gives 3421. The first two rows must fail in insertarAlumno(); in the third the
    // student is valid, so the error has to come from agregarTutor().
    const Caso casos[] = {{"300", "", 6}, {"dos", "", 3421}, {"", "primario", 3421}};
    for (const Caso& c : casos) {
        DatosAlumno a = alumno("40111222", "PEREZ", "ANA");
        a.cantHermanos = c.hermanos;
        DatosTutor t = tutor("20111222", "PEREZ", "JUAN");
        t.nivelInstruccion = c.nivel;
        try {
            insertarAlumno(a);
            agregarTutor(t);
            ADD_FAILURE() << "sin error: " << qPrintable(c.hermanos + c.nivel);
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), c.error);
        }
        // In the third case the student is already stored when the tutor is refused. Without this
        // clean-up the same document would still be found by existeAlumno() in the birth date
        // checks below.
        borrarRegistros("ALUMNO", "");
        borrarRegistros("TUTOR", "");
    }
    // A bad or missing birth date is refused as well; nothing is left behind.
    for (const QString fecha : {"31/02/2010", "", "__/__/____"}) {
        // 31/02/2010 has the right shape but is no real day, and the last text has the separators
        // without any digits. Both must be refused just like the empty one.
        DatosAlumno a = alumno("40111222", "PEREZ", "ANA");
        a.fechaNacimiento = fecha;
        EXPECT_THROW(insertarAlumno(a), db::DbError) << fecha.toStdString();
        EXPECT_FALSE(existeAlumno("DNI", "40111222"));
    }
}

// The document is stored trimmed and upper-cased, as names are, and every check and text
// finds it however it is typed: no second student or tutor slips past the guards.
TEST_F(ConsultasAlumnos, DocumentoGuardadoEnSuFormaYHalladoComoSeEscriba)
{
    DatosAlumno a = alumno("123456 ", "PEREZ", "ANA");
    a.tipoDoc = " dni";
    insertarAlumno(a);
    agregarTutor(tutor(" 20111222 ", "PEREZ", "JUAN"));
    agregarTutorAlumno("dni", "20111222 ", "DNI", " 123456", 1);
    // Joining the columns makes a stray space or a lower-case letter show up in the comparison: "
    // dni" and "123456 " must come out as exactly "DNI:123456".
    EXPECT_EQ(columna({"SELECT TIPO_DOC || ':' || NRO_DOC AS doc FROM ALUMNO", {}}, "doc"), QStringList{"DNI:123456"});
    EXPECT_EQ(columna({"SELECT NRO_DOC FROM TUTOR", {}}, "NRO_DOC"), QStringList{"20111222"});
    EXPECT_EQ(columna({"SELECT NRO_DOC_ALU || ':' || NRO_DOC_TUT AS doc FROM TUTOR_ALUMNO", {}}, "doc"),
              QStringList{"123456:20111222"});

    // Each call below has a space or lower-case letters in its arguments on purpose, so it
    // succeeds only if the lookup brings them to the stored form before comparing.
    EXPECT_TRUE(existeAlumno("DNI", "123456 "));
    EXPECT_TRUE(existeTutor("DNI", "20111222 "));
    EXPECT_TRUE(existeTutorAlumno("DNI", " 20111222", "dni", "123456 "));
    EXPECT_TRUE(existeParentescoAlumno("DNI", "123456 ", 1));
    EXPECT_EQ(contarAlumnosTutor("DNI", "20111222 "), 1);
    EXPECT_EQ(columna(sqlDatosAlumno("DNI", " 123456 "), "APELLIDOS"), QStringList{"PEREZ"});
    // The first insert was typed "123456 " and this one "123456". Both reduce to the same
    // document, so the different surname must not let it through.
    EXPECT_THROW(insertarAlumno(alumno("123456", "OTRA", "ANA")), db::DbError);  // the same student
}

TEST_F(ConsultasAlumnos, ActualizarAlumnoCambiaLosDatosPeroNoElDocumento)
{
    insertarAlumno(alumno("40111222", "PEREZ", "ANA"));
    // The type and number pick the row to change; the other fields carry the new values.
    DatosAlumno cambio = alumno("40111222", "pérez gómez", "ana lía");
    cambio.fechaNacimiento = "06/04/2011";
    cambio.cantHermanos = "1";
    actualizarAlumno(cambio);

    // Reading without a condition is deliberate: a count of 1 shows that the row was changed in
    // place and no second one was added.
    db::Recordset r = fila("SELECT * FROM ALUMNO");
    EXPECT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.value("APELLIDOS").toString(), "PÉREZ GÓMEZ");
    EXPECT_EQ(r.value("NOMBRES").toString(), "ANA LÍA");
    EXPECT_EQ(r.value("FECHA_NAC").toString(), "2011-04-06");
    EXPECT_EQ(r.value("CANT_HNOS").toInt(), 1);

    // A document of no student: refused with its text, nothing written.
    try {
        actualizarAlumno(alumno("99999999", "OTRO", "NOMBRE"));
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        // The text carries the error number in front of the message, so both are fixed by this
        // comparison.
        EXPECT_EQ(e.text(), "3021: El alumno a modificar no existe en la base de datos");
    }
    // The count rules out an insert under the unknown document, and the surname below rules out
    // the existing student having been overwritten.
    EXPECT_EQ(contarRegistros("ALUMNO"), 1);
    EXPECT_EQ(fila("SELECT APELLIDOS FROM ALUMNO").value(0).toString(), "PÉREZ GÓMEZ");
}

// ---- Tutor writers and links

TEST_F(ConsultasAlumnos, TutorGuardaCodigosVaciosComoNulosYLosDemasComoNumeros)
{
    DatosTutor vacio = tutor("20111222", " gómez ", "juan");
    agregarTutor(vacio);
    DatosTutor lleno = tutor("27111222", "LOPEZ", "MARIA");
    lleno.nivelInstruccion = "3";
    // The spaces have to be removed before the conversion, so that the column receives the number
    // 7.
    lleno.hastaAnio = " 7 ";
    lleno.idCategoriaOcupacion = "2";
    lleno.viveCon = true;
    lleno.esJefeHogar = true;
    lleno.ocupacion = "docente";
    agregarTutor(lleno);

    db::Recordset a = fila("SELECT *, typeof(ID_NIVEL_INSTRUC) AS T FROM TUTOR WHERE NRO_DOC = '20111222'");
    EXPECT_EQ(a.value("APELLIDO").toString(), "GÓMEZ");
    for (const char* campo : {"ID_NIVEL_INSTRUC", "HASTA_ANIO", "IDCATEGORIAOCUPACION", "IDESTADODOC"})
        EXPECT_TRUE(a.value(campo).isNull()) << campo;
    EXPECT_EQ(a.value("VIVE_CON").toInt(), 0);

    // typeof() reports how SQLite stored the value. toInt() alone would not be enough, since it
    // also turns the text "7" into 7.
    db::Recordset b = fila("SELECT *, typeof(HASTA_ANIO) AS T FROM TUTOR WHERE NRO_DOC = '27111222'");
    EXPECT_EQ(b.value("ID_NIVEL_INSTRUC").toInt(), 3);
    EXPECT_EQ(b.value("HASTA_ANIO").toInt(), 7);
    EXPECT_EQ(b.value("T").toString(), "integer");
    EXPECT_EQ(b.value("IDCATEGORIAOCUPACION").toInt(), 2);
    EXPECT_EQ(b.value("VIVE_CON").toInt(), 1);
    EXPECT_EQ(b.value("ESJEFEHOGAR").toInt(), 1);
    EXPECT_EQ(b.value("OCUPACION").toString(), "DOCENTE");

    // Editing changes everything but the document; a missing tutor is ignored silently.
    ScriptedDialogService dialogos;
    lleno.apellido = "lópez";
    // Emptying a code during an edit must write Null over the stored 3, not leave the old value in
    // place.
    lleno.nivelInstruccion = "";
    modificarTutor(lleno);
    // Unlike actualizarAlumno(), which throws for an unknown document, this call must return
    // normally and add no row, so the count below stays at 2.
    modificarTutor(tutor("99999999", "NADIE", "NADIE"));
    b = fila("SELECT * FROM TUTOR WHERE NRO_DOC = '27111222'");
    EXPECT_EQ(b.value("APELLIDO").toString(), "LÓPEZ");
    EXPECT_TRUE(b.value("ID_NIVEL_INSTRUC").isNull());
    EXPECT_EQ(contarRegistros("TUTOR"), 2);
    // The scripted service keeps the boxes that were asked for, so an empty list shows that
    // neither edit told the user anything.
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

TEST_F(ConsultasAlumnos, VinculosYParentescos)
{
    insertarAlumno(alumno("40111222", "PEREZ", "ANA"));
    agregarTutor(tutor("27111222", "GOMEZ", "MARIA"));
    agregarTutor(tutor("20111222", "PEREZ", "JUAN"));
    // The link stores the types upper-cased and trimmed and the numbers trimmed.
    agregarTutorAlumno(" dni ", " 27111222 ", "dni", " 40111222", 2);
    agregarTutorAlumno("DNI", "20111222", "DNI", "40111222", 1);

    db::Recordset r = fila("SELECT * FROM TUTOR_ALUMNO WHERE NRO_DOC_TUT = '27111222'");
    // Stops the test here if the link was not found, because the values read next would have no
    // row behind them.
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.value("TIPO_DOC_ALU").toString(), "DNI");
    EXPECT_EQ(r.value("NRO_DOC_ALU").toString(), "40111222");
    EXPECT_EQ(r.value("TIPO_DOC_TUT").toString(), "DNI");

    EXPECT_TRUE(existeTutor("DNI", "27111222"));
    EXPECT_TRUE(existeTutorAlumno("DNI", "27111222", "DNI", "40111222"));
    EXPECT_FALSE(existeTutorAlumno("DNI", "27111222", "DNI", "40999999"));
    EXPECT_TRUE(existeParentescoAlumno("DNI", "40111222", 2));
    EXPECT_FALSE(existeParentescoAlumno("DNI", "40111222", 3));
    // The mother being edited is not refused for being the mother already; another tutor is.
    EXPECT_FALSE(existeOtroTutorParentesco("DNI", "40111222", "DNI", "27111222", 2));
    // The fourth argument is the tutor to leave out of the search. Only 27111222 holds kinship 2
    // for this student, so leaving her out finds nobody, while leaving out 20111222 still finds
    // her.
    EXPECT_TRUE(existeOtroTutorParentesco("DNI", "40111222", "DNI", "20111222", 2));
    EXPECT_EQ(contarAlumnosTutor("DNI", "27111222"), 1);
    EXPECT_EQ(contarAlumnosTutor("DNI", "99999999"), 0);

    modificarParentesco("DNI", "27111222", "DNI", "40111222", 3);
    modificarParentesco("DNI", "99999999", "DNI", "40111222", 1);  // no such link: nothing
    // The kinship is replaced rather than added: 3 is now present, 2 is gone, and the number of
    // links is still 2.
    EXPECT_TRUE(existeParentescoAlumno("DNI", "40111222", 3));
    EXPECT_FALSE(existeParentescoAlumno("DNI", "40111222", 2));
    EXPECT_EQ(contarRegistros("TUTOR_ALUMNO"), 2);
}

// The removal writes only: it asks nothing, and the tutor's row goes only when asked for and left
// without students.
TEST_F(ConsultasAlumnos, QuitarTutorAlumnoBorraElTutorSoloSiSeLoPideYQuedaSinAlumnos)
{
    struct Caso {
        const char* nombre;
        bool otroAlumno;
        bool borrarTutor;
        bool quedaTutor;
    };
    // With one link, removing it leaves the tutor without students, so the flag alone decides
    // whether the row goes. With a second student the tutor must stay even though the flag asks
    // for deletion.
    const Caso casos[] = {
        {"único vínculo, conservar", false, false, true},
        {"único vínculo, borrar", false, true, false},
        {"tutor con otro alumno, borrar", true, true, true},
    };
    for (const Caso& c : casos) {
        // Each case starts from empty tables, since the case before may have left a tutor or a
        // link behind. No student rows are needed: links are stored here for documents that ALUMNO
        // does not hold.
        borrarRegistros("TUTOR_ALUMNO", "");
        borrarRegistros("TUTOR", "");
        agregarTutor(tutor("27111222", "GOMEZ", "MARIA"));
        agregarTutorAlumno("DNI", "27111222", "DNI", "40111222", 2);
        if (c.otroAlumno)
            agregarTutorAlumno("DNI", "27111222", "DNI", "40333444", 2);

        ScriptedDialogService dialogos;
        EXPECT_TRUE(quitarTutorAlumno("DNI", "27111222", "DNI", "40111222", c.borrarTutor)) << c.nombre;
        EXPECT_TRUE(dialogos.texts().isEmpty()) << c.nombre;
        EXPECT_FALSE(existeTutorAlumno("DNI", "27111222", "DNI", "40111222")) << c.nombre;
        EXPECT_EQ(existeTutor("DNI", "27111222"), c.quedaTutor) << c.nombre;
        EXPECT_EQ(contarRegistros("TUTOR_ALUMNO"), c.otroAlumno ? 1 : 0) << c.nombre;
    }

    // A link that does not exist: false, nothing deleted, nothing shown.
    ScriptedDialogService dialogos;
    EXPECT_FALSE(quitarTutorAlumno("DNI", "27111222", "DNI", "40999999", true));
    EXPECT_TRUE(dialogos.texts().isEmpty());
    // This link, to 40333444, and the tutor are left over from the last case above. Changing the
    // order of the cases would change what is expected here.
    EXPECT_EQ(contarRegistros("TUTOR_ALUMNO"), 1);
    EXPECT_TRUE(existeTutor("DNI", "27111222"));
}

TEST_F(ConsultasAlumnos, QuitarTutorAlumnoEsTodoONada)
{
    agregarTutor(tutor("27111222", "GOMEZ", "MARIA"));
    agregarTutorAlumno("DNI", "27111222", "DNI", "40111222", 2);
    // The trigger makes deleting the tutor's row fail. RAISE(ABORT) undoes only the statement that
    // failed, so if the link was deleted earlier in the same call, quitarTutorAlumno() itself has
    // to bring it back.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE DELETE ON TUTOR BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(quitarTutorAlumno("DNI", "27111222", "DNI", "40111222", true), db::DbError);
    EXPECT_TRUE(existeTutorAlumno("DNI", "27111222", "DNI", "40111222"));
    EXPECT_TRUE(existeTutor("DNI", "27111222"));
    // While the trigger exists no tutor can be deleted, and the successful removal below would
    // fail as well.
    baseDatos().execute("DROP TRIGGER falla");

    // Inside a caller's transaction it belongs to that transaction.
    iniciarTransaccion();
    // The deletion is visible inside the open transaction but must vanish with the rollback. If
    // the function committed on its own, the link and the tutor would not come back.
    EXPECT_TRUE(quitarTutorAlumno("DNI", "27111222", "DNI", "40111222", true));
    EXPECT_FALSE(existeTutor("DNI", "27111222"));
    deshacerTransaccion();
    EXPECT_TRUE(existeTutorAlumno("DNI", "27111222", "DNI", "40111222"));
    EXPECT_TRUE(existeTutor("DNI", "27111222"));
}

// ---- Lookups

TEST_F(ConsultasAlumnos, RangoDniYEdadTeorica)
{
    baseDatos().execute("DELETE FROM DNI_LI_L; INSERT INTO DNI_LI_L VALUES (2005, 45000000, 47999999);"
                        "DELETE FROM SOBREEDAD; INSERT INTO SOBREEDAD VALUES (1, 'COMUN', 63, 'SEC', 1, 12);"
                        "INSERT INTO SOBREEDAD VALUES (1, 'COMUN', 63, 'SEC', 1, 15);"
                        "INSERT INTO SOBREEDAD VALUES (1, 'COMUN', 63, 'SEC', 2, NULL);");
    struct CasoDni {
        QString numero;
        int anio;
        bool enRango;
    };
    // Both ends of the range belong to it, so the numbers one below and one above must fail. 2006
    // has no range loaded, and a number with a letter gives false rather than an error.
    const CasoDni dnis[] = {{"46000000", 2005, true},  {"45000000", 2005, true}, {"47999999", 2005, true},
                            {"48000000", 2005, false}, {"44999999", 2005, false}, {"46000000", 2006, false},
                            {"F4600000", 2005, false}};
    for (const CasoDni& c : dnis)
        EXPECT_EQ(existeRangoDni(c.numero, c.anio), c.enRango) << qPrintable(c.numero) << " " << c.anio;

    // The three calls differ only in the last argument, matched against the fifth column: 1 has
    // ages 12 and 15, 2 has a Null age, 3 has no row. Callers get 0 for the last two and cannot
    // tell them apart.
    EXPECT_EQ(retornarEdadSobreedad(1, 63, 1), 12);  // the first row
    EXPECT_EQ(retornarEdadSobreedad(1, 63, 2), 0);   // no age
    EXPECT_EQ(retornarEdadSobreedad(1, 63, 3), 0);   // no row
}

// ---- SQL texts

TEST_F(ConsultasAlumnos, BusquedaListaInscripcionesAbiertasEnSeccionesVivasYNoSeDejaInyectar)
{
    // Section 1 live, section 2 dropped; PEREZ's inscription is closed.
    baseDatos().execute(
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (1, 2024, '0011PP0001');"
        "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, FECHA_BAJA) VALUES (2, 2024, '0011PP0001', "
        "'2024-05-01');");
    struct Inscripto {
        QString nro, apellidos, sexo;
        int seccion;
        bool cerrada;
    };
    // Two of the five must never be listed: 40000003, whose inscription is closed, and 40000004,
    // who is in the dropped section. The latter shares the surname of 40000001, so a search by
    // that surname also tests the section filter.
    const Inscripto inscriptos[] = {
        {"40000001", "d'angelo", "F", 1, false}, {"40000002", "' OR 1=1 --", "M", 1, false},
        {"40000003", "PEREZ", "F", 1, true},     {"40000004", "D'ANGELO", "M", 2, false},
        {"40000005", "GOMEZ", "M", 1, false},
    };
    int id = 0;
    for (const Inscripto& i : inscriptos) {
        insertarAlumno(alumno(i.nro, i.apellidos, "X", i.sexo));
        // A Null FECHA_HASTA is what makes an inscription open; a date there closes it.
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                            "ID_SECCION, FECHA_DESDE, FECHA_HASTA) VALUES (?, 'DNI', ?, 2024, ?, ?, '2024-03-01', ?)",
                            {++id, i.nro, kClave, i.seccion, i.cerrada ? QVariant("2024-06-01") : db::nullValue()});
    }
    struct Caso {
        QString condicion;
        db::Params params;
        QStringList esperados;
    };
    // The condition comes with its own WHERE, in either case, or empty, and the fixed filters must
    // still apply. Searched values travel as parameters, so "' OR 1=1 --" is only a surname and
    // finds 40000002 alone. Pasted into the SQL, it would change the condition instead.
    const Caso casos[] = {
        {"WHERE ALUMNO.APELLIDOS = ?", {"D'ANGELO"}, {"40000001"}},
        {"WHERE ALUMNO.APELLIDOS = ?", {"' OR 1=1 --"}, {"40000002"}},
        {"WHERE ALUMNO.APELLIDOS LIKE ?", {"%' OR '1'='1%"}, {}},
        {"WHERE ALUMNO.APELLIDOS = ?", {"PEREZ"}, {}},
        // Boys first, then by surname.
        {"where INSCRIPCIONES.CLAVE = ?", {kClave}, {"40000002", "40000005", "40000001"}},
        {"", {}, {"40000002", "40000005", "40000001"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(columna(sqlBusquedaAlumnos({c.condicion, c.params}), "NRO_DOC"), c.esperados)
            << qPrintable(c.condicion);
}

// A school's year is read in the order of its documents, so each student is found next to the one
// before, with or without a surname and with the type the search window starts with.
TEST_F(ConsultasAlumnos, BusquedaLeeLasInscripcionesEnElOrdenDeLosDocumentos)
{
    const QString escuela = "INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?";
    // Parameters are bound by position, so each list must follow the order of the question marks
    // in its text, with the school and year last.
    const ConsultaSql condiciones[] = {
        {"WHERE " + escuela, {kClave, 2024}},
        {"WHERE ALUMNO.TIPO_DOC = ? AND " + escuela, {"DNI", kClave, 2024}},
        {"WHERE ALUMNO.APELLIDOS LIKE ? AND ALUMNO.TIPO_DOC = ? AND " + escuela, {"GO%", "DNI", kClave, 2024}},
    };
    for (const ConsultaSql& condicion : condiciones) {
        const ConsultaSql busqueda = sqlBusquedaAlumnos(condicion);
        QStringList plan;
        // EXPLAIN QUERY PLAN makes SQLite return its chosen steps, one per row, instead of running
        // the search, so no students need to be loaded.
        for (db::Recordset r = fila("EXPLAIN QUERY PLAN " + busqueda.sql, busqueda.params); !r.eof(); r.moveNext())
            plan << r.value("detail").toString();
        // The check depends on SQLite's own wording and on the index name, so renaming the index
        // or giving the table an alias in the search breaks it even if the plan stays as good.
        EXPECT_TRUE(plan.join('\n').contains("INSCRIPCIONES USING INDEX idxInscripcionesDocumentos"))
            << qPrintable(condicion.sql) << "\n" << qPrintable(plan.join('\n'));
    }
}

TEST_F(ConsultasAlumnos, TutoresDelAlumnoPorParentesco)
{
    baseDatos().execute("DELETE FROM PARENTESCO; INSERT INTO PARENTESCO VALUES (1, 'PADRE'), (2, 'MADRE');");
    agregarTutor(tutor("20000001", "PEREZ", "JUAN"));
    agregarTutor(tutor("27000002", "D'ANGELO", "ANA"));
    agregarTutor(tutor("20000003", "SOSA", "LUIS"));
    agregarTutorAlumno("DNI", "27000002", "DNI", "40111222", 2);
    agregarTutorAlumno("DNI", "20000003", "DNI", "40111222", 9);  // kinship without a name
    agregarTutorAlumno("DNI", "20000001", "DNI", "40111222", 1);
    agregarTutorAlumno("DNI", "20000001", "DNI", "40999999", 1);  // another student's

    // The links were added with kinships 2, 9 and 1 and must come back as 1, 2 and 9. Kinship 9
    // has no name, so its display text is Null, yet the tutor must still be listed: a plain inner
    // join to PARENTESCO would drop him.
    const ConsultaSql tutores = sqlTutoresAlumno("DNI", "40111222");
    EXPECT_EQ(columna(tutores, "MOSTRAR"),
              (QStringList{"PEREZ , JUAN - PADRE", "D'ANGELO , ANA - MADRE", "<nulo>"}));
    EXPECT_EQ(columna(tutores, "NRO_DOC"), (QStringList{"20000001", "27000002", "20000003"}));
    EXPECT_EQ(columna(tutores, "ID_PARENTESCO"), (QStringList{"1", "2", "9"}));
    EXPECT_EQ(columna(sqlTutores(), "APELLIDO"), (QStringList{"D'ANGELO", "PEREZ", "SOSA"}));
}

TEST_F(ConsultasAlumnos, TextosDeLaFichaSeleccionanSoloSusFilas)
{
    insertarAlumno(alumno("40111222", "PEREZ", "ANA"));
    insertarAlumno(alumno("40333444", "GOMEZ", "LUIS", "M"));
    agregarTutor(tutor("27111222", "GOMEZ", "MARIA"));
    // Most tables also get a row that must not come back, such as file 8 of another school and
    // file 9 of another student. SALUD_ALUM has none for the second student, which gives the case
    // with an empty result.
    baseDatos().execute(
        "INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, LEGAJO) VALUES ('DNI', '40111222', '0011PP0001', 7),"
        " ('DNI', '40111222', '0022PP0002', 8), ('DNI', '40333444', '0011PP0001', 9);"
        "INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '40111222', 1, 1), "
        "('DNI', '40111222', 2, 1), ('DNI', '40333444', 1, 2);"
        "INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '40111222', 1), ('DNI', '40333444', 1);"
        "INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, OBRA_SOCIAL) VALUES ('DNI', '40111222', 'IOMA');"
        "DELETE FROM MOTIVO_BAJA; INSERT INTO MOTIVO_BAJA (descripcion, tipo_baja) VALUES ('MUDANZA', 'CAMBIO'),"
        " ('ENFERMEDAD', 'SALIDA'), ('OTRO', 'CAMBIO');"
        "DELETE FROM SAE; INSERT INTO SAE (Codigo, Descripcion, CODIGOVIGENTE) VALUES (1, 'COMEDOR', 1), "
        "(2, 'COPA', 0), (3, 'MERIENDA', -1);"  // -1: True as the old engine wrote it
        "DELETE FROM NACIONALIDADES; INSERT INTO NACIONALIDADES (ID_NACIONALIDAD, NACIONALIDAD) VALUES "
        "(2, 'URUGUAYA'), (1, 'ARGENTINA');");

    struct Caso {
        const char* nombre;
        ConsultaSql consulta;
        QString campo;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"datos", sqlDatosAlumno("DNI", "40111222"), "APELLIDOS", {"PEREZ"}},
        {"documentación", sqlDocumentacionAlumno("DNI", "40111222", kClave), "LEGAJO", {"7"}},
        {"otros datos", sqlOtrosDatosAlumno("DNI", "40111222"), "DATO", {"1", "2"}},
        {"ficha de salud", sqlFichaSaludAlumno("DNI", "40333444"), "NRO_DOC", {"40333444"}},
        {"salud", sqlSaludAlumno("DNI", "40111222"), "OBRA_SOCIAL", {"IOMA"}},
        {"salud sin fila", sqlSaludAlumno("DNI", "40333444"), "OBRA_SOCIAL", {}},
        {"tutor", sqlTutor("DNI", "27111222"), "NOMBRE", {"MARIA"}},
        {"motivos", sqlMotivosBaja("CAMBIO"), "descripcion", {"MUDANZA", "OTRO"}},
        {"sae", sqlSaeVigentes(), "Descripcion", {"COMEDOR", "MERIENDA"}},
        {"nacionalidades", sqlNacionalidades(), "NACIONALIDAD", {"ARGENTINA", "URUGUAYA"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(columna(c.consulta, c.campo), c.esperados) << c.nombre;

    // The student file reads the address columns under their short names.
    db::Recordset datos = fila(sqlDatosAlumno("DNI", "40111222").sql, sqlDatosAlumno("DNI", "40111222").params);
    // Only the presence of the names is checked, because this student was stored without an
    // address.
    for (const char* campo : {"CALLE", "NRO", "PISO", "TORRE", "DPTO", "TELEFONO", "IDESTADODOC", "IDLUGARNAC"})
        EXPECT_TRUE(datos.hasField(campo)) << campo;
}

// A code table's descriptions list in Spanish order: an accented first letter sorts with its
// plain letter, not after Z.
TEST_F(ConsultasAlumnos, LasNacionalidadesSeListanEnOrdenCastellano)
{
    baseDatos().execute("DELETE FROM NACIONALIDADES");
    int id = 0;
    // Ids follow the order of insertion, which is not alphabetical, so a list sorted by id would
    // fail too.
    for (const char* nacionalidad : {"URUGUAYA", "ÁRABE", "ESTADOUNIDENSE", "ALEMANA", "ÑANDÚ"})
        baseDatos().execute("INSERT INTO NACIONALIDADES (ID_NACIONALIDAD, NACIONALIDAD) VALUES (?, ?)",
                            {++id, QString::fromUtf8(nacionalidad)});
    // ÁRABE sorts as ARABE, so it follows ALEMANA, and Ñ falls between E and U. Sorting by
    // character code would instead put ÁRABE and ÑANDÚ after URUGUAYA.
    EXPECT_EQ(columna(sqlNacionalidades(), "NACIONALIDAD"),
              QStringList({"ALEMANA", "ÁRABE", "ESTADOUNIDENSE", "ÑANDÚ", "URUGUAYA"}));
}
