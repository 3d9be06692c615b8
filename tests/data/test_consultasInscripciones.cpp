/*
 * Checks the inscription queries and counts against rows that each test writes itself. The fixture
 * connects a temporary database, sets the school year to 2009 and adds three students; tests then
 * add sections and inscriptions through small helpers. Functions that answer a number or a boolean
 * are compared directly, while those that build SQL with its parameters are run through one helper
 * that returns a column as text. Helpers and queries share the connection behind baseDatos(), so
 * nothing can be inserted before the fixture has connected. Several tests also pass SQL syntax as
 * a document, key or shift and expect it to match nothing.
 */
#include "EstablecimientoDePrueba.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseCopy.h"
#include "support/ProgramaTemporal.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kClave = "1001PP0001";
const QString kOtraClave = "1002PP0002";
// Pasted into SQL text, the quote would end the literal, OR 1=1 would accept every row and --
// would drop the rest of the line. Bound as a parameter it is just a value that no row holds, so
// the tests expect false, 0 or an empty list.
const QString kMalicioso = "' OR 1=1 --";

// The defaults describe an open inscription of 2009 in section 1 of kClave, so a test names only
// what differs. Designated initializers must follow the order of declaration, so moving a field
// here can stop the tests from compiling.
struct Inscripcion {
    int id;
    QString nro;
    int seccion = 1;
    short anio = 2009;
    QString clave = kClave;
    bool abierta = true;
    // Takes effect only together with abierta = false: the withdrawal date is a copy of the end
    // date, which is null while the inscription is open.
    bool baja = false;
};

// Needs no student or section row beforehand: the tests use section 4 without creating it and add
// an inscription in section 8 before that section exists.
void agregar(const Inscripcion& i)
{
    // A null end date is what makes an inscription open. A closed one of 2009 runs from 2009-03-01
    // to 2009-05-01, and its FECHA_BAJA stays null unless baja is set, which keeps "closed" and
    // "withdrawn" apart.
    const QVariant fin = i.abierta ? db::nullValue() : QVariant(QDate(i.anio, 5, 1));
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE, FECHA_HASTA, FECHA_BAJA) VALUES (?, 'DNI', ?, ?, ?, ?, ?, ?, ?)",
                        {i.id, i.nro, i.anio, i.clave, i.seccion, QDate(i.anio, 3, 1), fin,
                         i.baja ? fin : db::nullValue()});
}

void alumno(const QString& nro, const QString& apellido, const QString& sexo)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO) VALUES ('DNI', ?, ?, 'X', ?)",
                        {nro, apellido, sexo});
}

// A dropped section keeps its row and gets a FECHA_BAJA of 1 April of its own year; a null there
// means the section is in use.
void seccion(int id, short anio = 2009, int nivel = 3, bool baja = false, const QString& clave = kClave)
{
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_NIVEL, FECHA_BAJA) VALUES (?, ?, ?, ?, ?)",
                        {id, anio, clave, nivel, baja ? QVariant(QDate(anio, 4, 1)) : db::nullValue()});
}

// Values are kept in the order the query returns them, so comparing with a list checks the sorting
// as well as the contents. A row without a value in the column still adds an entry, expected as an
// empty string.
QStringList columna(const ConsultaSql& consulta, const QString& nombre)
{
    QStringList valores;
    for (auto rs = baseDatos().openRecordset(consulta.sql, consulta.params); !rs.eof(); rs.moveNext())
        valores << db::toText(rs.value(nombre));
    return valores;
}

class ConsultasInscripciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database has to be in place before connecting, and the students below need the
        // connection.
        programa.copiarBaseCompleta();
        programa.conectar();
        asignarAnioLectivo(2009);
        // One boy and two girls, so a count of women differs from a total as soon as PEREZ is in
        // it. Surnames run against document numbers: 100 is PEREZ and 300 is DIAZ.
        alumno("100", "PEREZ", "M");
        alumno("200", "GOMEZ", "F");
        alumno("300", "DIAZ", "F");
    }

    ProgramaTemporal programa;
    EstablecimientoDePrueba escuela;
};

}  // namespace

// ---- Admission checks

TEST_F(ConsultasInscripciones, LaInscripcionActivaYSusNivelesNoMiranElAnio)
{
    // The three levels differ, so the level list at the end shows which inscription let its level
    // through: 3 from an open one of 2008, 7 from a dropped section, 9 from a closed inscription.
    seccion(1, 2008, 3);
    seccion(2, 2009, 7, true);
    seccion(3, 2009, 9);
    agregar({.id = 1, .nro = "100", .seccion = 1, .anio = 2008});
    agregar({.id = 2, .nro = "100", .seccion = 2});
    agregar({.id = 3, .nro = "100", .seccion = 3, .abierta = false});

    EXPECT_TRUE(existeInscripcionActiva("DNI", "100", 2009, kClave));
    // No inscription is of 1990, so a true answer shows that the year argument does not narrow the
    // search. The lower-case type shows that case is ignored when the document type is matched.
    EXPECT_TRUE(existeInscripcionActiva("dni", "100", 1990, kClave));
    EXPECT_FALSE(existeInscripcionActiva("DNI", "100", 2009, kOtraClave));
    EXPECT_FALSE(existeInscripcionActiva("DNI", "300", 2009, kClave));
    EXPECT_FALSE(existeInscripcionActiva("DNI", kMalicioso, 2009, kClave));
    // Last year's level counts; a dropped section's and a closed inscription's do not.
    EXPECT_EQ(columna(sqlNivelesInscripcionAlumno("DNI", "100", 2009, kClave), "CT_NIVEL"), QStringList{"3"});
}

TEST_F(ConsultasInscripciones, BajaYSeccionDelAlumno)
{
    // Three ways to stand in section 4: student 100 has both an end and a withdrawal date, 200 has
    // neither, and 300 has an end date alone. The last is therefore neither withdrawn nor in the
    // section.
    agregar({.id = 1, .nro = "100", .seccion = 4, .abierta = false, .baja = true});
    agregar({.id = 2, .nro = "200", .seccion = 4});
    agregar({.id = 3, .nro = "300", .seccion = 4, .abierta = false});
    struct Caso {
        QString nro;
        bool baja, enSeccion;
    };
    for (const Caso& c : {Caso{"100", true, false}, Caso{"200", false, true}, Caso{"300", false, false},
                          Caso{kMalicioso, false, false}}) {
        EXPECT_EQ(existeInscripcionBaja("DNI", c.nro, 2009, kClave), c.baja) << c.nro.toStdString();
        EXPECT_EQ(existeAlumnoEnSeccion("DNI", c.nro, 2009, kClave, 4), c.enSeccion) << c.nro.toStdString();
    }
    // Each of these three changes one argument of a call that answered true above: the year, the
    // section and the school. Unlike the check for an active inscription, the one for a withdrawal
    // does compare the year.
    EXPECT_FALSE(existeInscripcionBaja("DNI", "100", 2008, kClave));
    EXPECT_FALSE(existeAlumnoEnSeccion("DNI", "200", 2009, kClave, 5));
    EXPECT_FALSE(existeAlumnoEnSeccion("DNI", "200", 2009, kOtraClave, 4));
}

TEST_F(ConsultasInscripciones, AnioDeInscripcionDelAlumno)
{
    // The closed 2007 inscription is recorded first and has to be passed over; of the two open
    // ones, 2009 comes before 2008.
    agregar({.id = 1, .nro = "100", .anio = 2007, .abierta = false});
    agregar({.id = 2, .nro = "100", .anio = 2009});
    agregar({.id = 3, .nro = "100", .anio = 2008});
    baseDatos().execute("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, "
                        "CT_NIVEL, CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES, FECHA_HASTA) VALUES "
                        "('DNI', '200', ?, 2006, 1, 3, 'M', 0, 0, 1, '2006-05-01'),"
                        "('DNI', '200', ?, 2005, 1, 3, 'T', 0, 0, 1, NULL)",
                        {kClave, kClave});
    // The last argument chooses the table: false reads INSCRIPCIONES, true reads
    // INSCRIPCIONES_TRANSITORIAS. Student 100 has rows only in the first and 200 only in the
    // second, so the wrong table gives 0, the answer for "none found".
    EXPECT_EQ(retornarAnioInscripcionAlumno("DNI", "100", kClave, false), 2009) << "first open one recorded";
    EXPECT_EQ(retornarAnioInscripcionAlumno("DNI", "100", kClave, true), 0);
    EXPECT_EQ(retornarAnioInscripcionAlumno("DNI", "200", kClave, true), 2006) << "open or not";
    EXPECT_EQ(retornarAnioInscripcionAlumno("DNI", "200", kClave, false), 0);
    EXPECT_EQ(retornarAnioInscripcionAlumno("DNI", "100", kOtraClave, false), 0);
    EXPECT_EQ(retornarAnioInscripcionAlumno("DNI", kMalicioso, kClave, false), 0);

    // Asked about 2009 and answered by a row of 2005, so the year is not compared here either; the
    // 2006 row is closed and cannot be the one found.
    EXPECT_TRUE(existeInscripcionTransitoriaActiva("DNI", "200", 2009, kClave)) << "the 2005 one is still open";
    EXPECT_FALSE(existeInscripcionTransitoriaActiva("DNI", "200", 2009, kOtraClave));
    EXPECT_FALSE(existeInscripcionTransitoriaActiva("DNI", kMalicioso, 2009, kClave));
}

TEST_F(ConsultasInscripciones, existeNivelCompatibleEnCualquierOrden)
{
    // Emptying the table leaves a single pair, stored as (3, 34). The question with 34 first can
    // then be true only if the search looks at the pair both ways round.
    baseDatos().execute("DELETE FROM TS_NIVEL_COMPATIBLE; INSERT INTO TS_NIVEL_COMPATIBLE VALUES (3, 34)");
    EXPECT_TRUE(existeNivelCompatible(3, 34));
    EXPECT_TRUE(existeNivelCompatible(34, 3));
    EXPECT_FALSE(existeNivelCompatible(3, 7));
}

// ---- Counts

TEST_F(ConsultasInscripciones, Conteos)
{
    seccion(0);
    seccion(1);
    seccion(2, 2009, 3, true);
    seccion(3);
    // In the school's count for 2009 only inscriptions 1 and 2 remain, PEREZ and GOMEZ: a total of
    // 2 with 1 woman. The others fall out because 3 is closed, 4 is in a dropped section, 5 is in
    // section 0, 6 is of 2008 and 7 belongs to the other school. The count by section does not
    // mind the drop, so section 2 still gives 1.
    agregar({.id = 1, .nro = "100", .seccion = 1});
    agregar({.id = 2, .nro = "200", .seccion = 1});
    agregar({.id = 3, .nro = "300", .seccion = 1, .abierta = false});
    agregar({.id = 4, .nro = "300", .seccion = 2});
    agregar({.id = 5, .nro = "300", .seccion = 0});
    // Section 1 exists for 2009 alone, so this inscription of 2008 has no section of its own year,
    // and the school's count for 2008 is expected to be 0.
    agregar({.id = 6, .nro = "300", .seccion = 1, .anio = 2008});
    agregar({.id = 7, .nro = "200", .seccion = 8, .clave = kOtraClave});
    seccion(8, 2009, 3, false, kOtraClave);

    struct Caso {
        const char* nombre;
        int cuenta, esperado;
    };
    // The counting functions run while this array is being built, so every row must be inserted
    // above it; the loop afterwards only compares.
    const Caso casos[] = {
        {"sección", contarInscriptosSeccion(1, 2009), 2},
        {"mujeres de la sección", contarMujeresSeccion(1, 2009), 1},
        {"sección dada de baja", contarInscriptosSeccion(2, 2009), 1},
        {"mujeres de la sección dada de baja", contarMujeresSeccion(2, 2009), 1},
        {"sección vacía", contarInscriptosSeccion(3, 2009), 0},
        {"escuela", contarInscriptosEstablecimiento(kClave, 2009), 2},
        {"mujeres de la escuela", contarInscriptosPorSexoEstablecimiento(kClave, 2009).mujeres, 1},
        {"escuela por sexo", contarInscriptosPorSexoEstablecimiento(kClave, 2009).total, 2},
        {"escuela otro año", contarInscriptosEstablecimiento(kClave, 2008), 0},
        {"escuela sin inscripciones", contarInscriptosEstablecimiento("1003PP0003", 2009), 0},
        {"clave maliciosa", contarInscriptosEstablecimiento(kMalicioso, 2009), 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.cuenta, c.esperado) << c.nombre;
}

// The school's count by sex: a student's sex is compared as typed ("f" is a girl), an
// inscription whose student row is missing or has no sex counts in the total only, and one
// without a document number not at all.
TEST_F(ConsultasInscripciones, ElConteoPorSexoDeLaEscuela)
{
    seccion(1);
    alumno("400", "RUIZ", "f");
    alumno("500", "SOSA", QString());
    agregar({.id = 1, .nro = "100"});
    agregar({.id = 2, .nro = "200"});
    agregar({.id = 3, .nro = "400"});
    agregar({.id = 4, .nro = "500"});
    agregar({.id = 5, .nro = "600"});
    // The type now differs in case from the student's 'DNI'. Two women are expected, and they can
    // only be GOMEZ through this row and RUIZ with her "f", so the match with the student must
    // ignore the case of the type.
    baseDatos().execute("UPDATE INSCRIPCIONES SET TIPO_DOC = 'dni' WHERE ID_INSCRIPCION = 2");
    // NRO_DOC is left out, which makes this the one open inscription that the total of 5 does not
    // include.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION) "
                        "VALUES (6, 'DNI', 2009, ?, 1)",
                        {kClave});
    const InscriptosEstablecimiento cuenta = contarInscriptosPorSexoEstablecimiento(kClave, 2009);
    EXPECT_EQ(cuenta.total, 5);
    EXPECT_EQ(cuenta.mujeres, 2);
}

// The school's count is read again only when the file may have changed: each kind of change
// shows in the next count, one undone too.
TEST_F(ConsultasInscripciones, ElConteoDeLaEscuelaSigueCadaCambio)
{
    seccion(1);
    agregar({.id = 1, .nro = "100"});
    agregar({.id = 2, .nro = "200"});
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath("copia.mdb");
    // The copy holds two inscriptions and PEREZ as a boy, the state to which the last step
    // returns.
    db::copyDatabaseTo(baseDatos(), copia);
    // Lives outside the steps because the transaction opened in the third must still be open in
    // the fourth and is undone in the fifth, when reset() destroys it uncommitted.
    std::optional<db::Transaction> abierta;
    struct Paso {
        const char* nombre;
        std::function<void()> cambio;
        int total, mujeres;
    };
    // The steps build on one another and must stay in this order: each expected pair starts from
    // what the step before left. Nothing runs here; the loop calls each change and counts right
    // after it.
    const Paso pasos[] = {
        {"sin cambios", [] {}, 2, 1},
        {"una inscripción más", [] { agregar({.id = 3, .nro = "300"}); }, 3, 2},
        {"en una transacción abierta",
         [&] {
             // With PEREZ turned into 'F' inside the open transaction, all three students count as
             // women. No inscription changes, so the count must also notice writes to ALUMNO.
             abierta.emplace(baseDatos());
             baseDatos().execute("UPDATE ALUMNO SET SEXO = 'F' WHERE NRO_DOC = '100'");
         },
         3, 3},
        {"dentro de ella, deshecha hasta un punto intermedio",
         [&] {
             // This inner transaction ends uncommitted with the lambda, which brings inscription 3
             // back but keeps the outer change to PEREZ. The total goes from 3 to 2 inside and is
             // 3 again when the loop counts.
             db::Transaction interna(baseDatos());
             baseDatos().execute("DELETE FROM INSCRIPCIONES WHERE ID_INSCRIPCION = 3");
             EXPECT_EQ(contarInscriptosPorSexoEstablecimiento(kClave, 2009).total, 2);
         },
         3, 3},
        {"deshecha", [&] { abierta.reset(); }, 3, 2},
        {"el archivo copiado encima", [&] { db::copyDatabaseFrom(baseDatos(), copia); }, 2, 1},
    };
    for (const Paso& p : pasos) {
        p.cambio();
        const InscriptosEstablecimiento cuenta = contarInscriptosPorSexoEstablecimiento(kClave, 2009);
        EXPECT_EQ(cuenta.total, p.total) << p.nombre;
        EXPECT_EQ(cuenta.mujeres, p.mujeres) << p.nombre;
    }
    // The count asked just before was for kClave; a result kept for one school must not be given
    // for another.
    EXPECT_EQ(contarInscriptosPorSexoEstablecimiento(kOtraClave, 2009).total, 0);
}

TEST_F(ConsultasInscripciones, LosConteosPasanDe32767)
{
    seccion(1);
    // Inserts 40000 rows in one statement, more than the 32767 a signed 16-bit number can hold.
    // FECHA_HASTA is left out, so all are open, and their documents have no student row, which
    // neither count requires.
    baseDatos().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                        "INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION) "
                        "SELECT i, 'DNI', 'N' || i, 2009, ?, 1 FROM n",
                        {kClave});
    EXPECT_EQ(contarInscriptosSeccion(1, 2009), 40000);
    EXPECT_EQ(contarInscriptosEstablecimiento(kClave, 2009), 40000);
}

// ---- Lists

TEST_F(ConsultasInscripciones, InscriptosDeLaSeccion)
{
    // GOMEZ is recorded before PEREZ, yet PEREZ is expected first in both lists, so the order is
    // neither that of recording nor alphabetical by surname.
    agregar({.id = 1, .nro = "200", .seccion = 1});
    agregar({.id = 2, .nro = "100", .seccion = 1});
    agregar({.id = 3, .nro = "300", .seccion = 1, .abierta = false});
    agregar({.id = 4, .nro = "300", .seccion = 2});
    struct Caso {
        int idInscripcion;
        QStringList ids;
    };
    // An id of -1 asks for all the open inscriptions of the section and any other id narrows the
    // list to that one. 4 gives nothing because it is in section 2.
    for (const Caso& c : {Caso{-1, {"2", "1"}}, Caso{1, {"1"}}, Caso{4, {}}})
        EXPECT_EQ(columna(sqlInscriptosSeccion(1, kClave, 2009, c.idInscripcion), "ID_INSCRIPCION"), c.ids)
            << c.idInscripcion;
    EXPECT_EQ(columna(sqlInscriptosSeccion(1, kMalicioso, 2009, -1), "ID_INSCRIPCION"), QStringList{});
    EXPECT_EQ(columna(sqlAlumnosSeccion(1, 2009), "APELLIDOS"), (QStringList{"PEREZ", "GOMEZ"}));
}

TEST_F(ConsultasInscripciones, AlumnosConServicioAlimentario)
{
    baseDatos().execute("DELETE FROM SAE; INSERT INTO SAE (Codigo, Descripcion, Modalidad) VALUES (1, 'COMEDOR', 1);"
                        "INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 2)");
    agregar({.id = 1, .nro = "200", .seccion = 1});
    agregar({.id = 2, .nro = "100", .seccion = 1});
    // This one and the next differ from those listed only by school and by year. The query
    // receives neither as an argument, so it must take both from the current school and the school
    // year in force.
    agregar({.id = 3, .nro = "300", .seccion = 1, .clave = kOtraClave});
    agregar({.id = 4, .nro = "300", .seccion = 1, .anio = 2008});

    // A second argument of 0 asks for the whole section and another number for that inscription.
    // GOMEZ has no service and is still listed, with an empty description, so the service must not
    // decide who appears.
    const ConsultaSql seccion = sqlAlumnosSaeSeccion(1, 0);
    EXPECT_EQ(columna(seccion, "ID_INSCRIPCION"), (QStringList{"2", "1"}));
    EXPECT_EQ(columna(seccion, "DESCRIPCION"), (QStringList{"COMEDOR", ""}));
    EXPECT_EQ(columna(sqlAlumnosSaeSeccion(1, 1), "ID_INSCRIPCION"), QStringList{"1"});

    // An inscription without a service still gives one row, with an empty code, rather than no
    // row.
    EXPECT_EQ(columna(sqlSaeInscripcion(1), "CODIGO"), QStringList{""});
    EXPECT_EQ(columna(sqlSaeInscripcion(2), "CODIGO"), QStringList{"1"});
}

TEST_F(ConsultasInscripciones, InscripcionesDelAlumnoYAniosDeLaEscuela)
{
    seccion(1);
    seccion(2, 2008);
    agregar({.id = 1, .nro = "100", .seccion = 1});
    agregar({.id = 2, .nro = "100", .seccion = 1, .abierta = false});
    agregar({.id = 3, .nro = "100", .seccion = 2, .anio = 2008});

    // The last argument picks open inscriptions when true and closed ones when false; it does not
    // mean "all". Inscription 3 is open too but is of 2008, so the year keeps it out.
    EXPECT_EQ(columna(sqlInscripcionesAlumno(kClave, "DNI", "100", 2009, true), "ID_INSCRIPCION"), QStringList{"1"});
    EXPECT_EQ(columna(sqlInscripcionesAlumno(kClave, "DNI", "100", 2009, false), "ID_INSCRIPCION"), QStringList{"2"});
    EXPECT_EQ(columna(sqlInscripcionesAlumno(kClave, "DNI", "100", 2009, true), "CT_NIVEL"), QStringList{"3"});
    EXPECT_EQ(columna(sqlInscripcionesAlumno(kClave, "DNI", kMalicioso, 2009, true), "ID_INSCRIPCION"), QStringList{});
    EXPECT_EQ(columna(sqlInscripcionActiva(1), "NRO_DOC"), QStringList{"100"});
    EXPECT_EQ(columna(sqlInscripcionActiva(2), "NRO_DOC"), QStringList{});
    EXPECT_EQ(columna(sqlAlumnoInscripcion(3), "APELLIDOS"), QStringList{"PEREZ"});

    // The only inscription of 2007, and closed, so that year appears or not depending on the flag
    // that asks for open ones.
    agregar({.id = 4, .nro = "200", .seccion = 2, .anio = 2007, .abierta = false});
    EXPECT_EQ(columna(sqlAniosLectivosInscripciones(kClave, false), "ANIO_LECTIVO"),
              (QStringList{"2007", "2008", "2009"}));
    EXPECT_EQ(columna(sqlAniosLectivosInscripciones(kClave, true), "ANIO_LECTIVO"), (QStringList{"2008", "2009"}));
}

TEST_F(ConsultasInscripciones, ElComboDeMatriculaTieneInicialYFinalDeCadaAnio)
{
    agregar({.id = 1, .nro = "100", .anio = 2009});
    agregar({.id = 2, .nro = "200", .anio = 2008, .abierta = false});
    agregar({.id = 3, .nro = "300", .anio = 2007, .clave = kOtraClave});
    QComboBox combo;
    // An item left from an earlier load, which must be gone afterwards; otherwise a second load
    // would pile its years on top of the first.
    combo.addItem("viejo");
    cargarComboMatricula(&combo);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    EXPECT_EQ(items, (QStringList{"Inicial 2008", "Final 2008", "Inicial 2009", "Final 2009"}));
}

// ---- Temporary inscriptions into an offer

TEST_F(ConsultasInscripciones, AlumnosTransitoriosDeUnaOferta)
{
    // nro, year, type, level, year of study, shift, modality, terminality, cycle, open
    baseDatos().execute(
        "INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
        "CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CODCICLO, FECHA_HASTA) VALUES "
        "('DNI', '100', :c, 2009, 1, 3, 1, 'M', 0, 0, 0, NULL),"
        "('DNI', '200', :c, 2009, 1, 3, 1, 'M', 5, 2, 1, NULL),"
        "('DNI', '300', :c, 2009, 1, 3, 1, 'M', 5, 2, 2, '2009-04-01'),"
        "('DNI', '300', :c, 2009, 1, 3, 2, 'M', 0, 0, 0, NULL),"
        "('DNI', '300', :c, 2009, 1, 3, 1, 'T', 0, 0, 0, NULL),"
        "('DNI', '300', :c, 2008, 1, 3, 1, 'M', 0, 0, 0, NULL),"
        "('DNI', '300', '1002PP0002', 2009, 1, 3, 1, 'M', 0, 0, 0, NULL)",
        QVariantMap{{"c", kClave}});
    // For modality, terminality and cycle -1 means "do not filter", while 0 is a value like any
    // other: terminality 0 finds PEREZ and leaves out GOMEZ, who has 2. DIAZ's rows each miss the
    // plain offer by one condition: closed, another year of study, shift, year or school.
    struct Caso {
        const char* nombre;
        int modalidad, terminalidad;
        short ciclo;
        QString turno;
        QStringList alumnos;
        int mujeres;
    };
    const Caso casos[] = {
        {"sin ciclo, modalidad ni terminalidad", -1, -1, -1, "M", {"PEREZ", "GOMEZ"}, 1},
        {"con modalidad", 5, -1, -1, "M", {"GOMEZ"}, 1},
        {"con terminalidad", -1, 0, -1, "M", {"PEREZ"}, 0},
        {"con ciclo", -1, -1, 1, "M", {"GOMEZ"}, 1},
        {"otro turno", -1, -1, -1, "T", {"DIAZ"}, 1},
        {"turno malicioso", -1, -1, -1, kMalicioso, {}, 0},
    };
    for (const Caso& c : casos) {
        const ConsultaSql lista =
            sqlAlumnosTransitoriosOferta(kClave, 2009, 1, 3, 1, c.turno, c.modalidad, c.terminalidad, c.ciclo);
        EXPECT_EQ(columna(lista, "APELLIDOS"), c.alumnos) << c.nombre;
        EXPECT_EQ(contarTransitoriosOferta(kClave, 2009, 1, 3, 1, c.turno, c.modalidad, c.terminalidad, c.ciclo),
                  c.alumnos.size())
            << c.nombre;
        EXPECT_EQ(contarMujeresTransitoriasOferta(kClave, 2009, 1, 3, 1, c.turno, c.modalidad, c.terminalidad, c.ciclo),
                  c.mujeres)
            << c.nombre;
    }
    // Totals over all offers count inscriptions, not people: PEREZ once, GOMEZ once and DIAZ twice
    // make 4, and 3 of them are women's.
    EXPECT_EQ(contarInscripcionesTransitorias(kClave, 2009), 4);
    EXPECT_EQ(contarMujeresTransitorias(kClave, 2009), 3);

    EXPECT_EQ(columna(sqlInscripcionTransitoriaAlumno("DNI", "200", 1, 3, "M", 1, -1, -1, -1), "CT_MODAL"),
              QStringList{"5"});
    // GOMEZ's row has cycle 1, modality 5 and terminality 2. None of these is 3, so the last
    // filter cannot be met and no row comes back.
    EXPECT_EQ(columna(sqlInscripcionTransitoriaAlumno("DNI", "200", 1, 3, "M", 1, 1, 5, 3), "CT_MODAL"), QStringList{});
    // DIAZ has three rows of this type, level, shift and year of study: a closed one of 2009, one
    // of 2008 and one at the other school. Only the first comes back, so school and year still
    // count although they are not passed.
    EXPECT_EQ(columna(sqlInscripcionTransitoriaAlumno("DNI", "300", 1, 3, "M", 1, -1, -1, -1), "CT_MODAL"),
              QStringList{"5"})
        << "a closed one too";
}

// ---- Inscription form of the previous-years view

TEST_F(ConsultasInscripciones, FichaDeInscripcion)
{
    agregar({.id = 7, .nro = "100", .seccion = 4, .anio = 2007});
    // Item 1 has the value 30, item 3 is present with a null and the rest have no row. The form
    // must tell them apart: '30', an empty text and '-1'. The RptTUTORES row of student 555 is a
    // leftover that preparing the form has to clear.
    baseDatos().execute(
        "INSERT OR REPLACE INTO ESTADO (ID_ESTADO, DESCR_ESTADO) VALUES (51, 'INSCRIPTO');"
        "INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) VALUES (7, 51, '2007-03-01');"
        "INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '100', 1, 30), ('DNI', '100', 3, NULL);"
        "INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '900', 'PEREZ', 'JUAN');"
        "INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) VALUES ('DNI', '100', 'DNI', '900');"
        "INSERT INTO RptTUTORES (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC, NRO_DOC) VALUES ('DNI', '555', 'DNI', '1');");

    const FichaInscripcion ficha = prepararFichaInscripcion(7, 2007);
    EXPECT_EQ(ficha.plantilla, "inscrip.rpt");
    EXPECT_EQ(ficha.formulas,
              (QStringList{"FIDInscripcion=7", "FSeccion='Sección 4 (2007)'", "FAnioLectivo='2007'",
                           "FEstadoValor='INSCRIPTO'", "FCantLibrosValor='30'", "FCantHabitantesValor='-1'",
                           "FCantHabitacionesValor=''", "FTrabajaValor='-1'", "FPrimarioCompletoValor='-1'",
                           "FSalade5Valor='-1'", "FApoyoEscolarValor='-1'", "FEducacion='EGB'"}));
    EXPECT_EQ(columna({"SELECT NRO_DOC FROM RptTUTORES", {}}, "NRO_DOC"), QStringList{"900"});

    // The tutors' table is refilled all or nothing.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON RptTUTORES BEGIN SELECT RAISE(ABORT, 'x'); END");
    // The trigger breaks the refill after the old rows would have been cleared. Tutor 900 can
    // still be there only if clearing and refilling are undone together.
    EXPECT_THROW(prepararFichaInscripcion(7, 2007), db::DbError);
    EXPECT_EQ(columna({"SELECT NRO_DOC FROM RptTUTORES", {}}, "NRO_DOC"), QStringList{"900"});
}
