/*
 * Fills a copy of the full database with two schools, moves one of them to the key of a third that
 * has only a master row, and checks what changed and what did not. The fixture does the loading
 * before each test. A successful change is checked by counting rows per key and per generated
 * number; a failed one by comparing a text dump of the tables taken before and after. The same
 * helpers build the generated numbers for loading and for checking, so both sides agree.
 */
#include "data/CambioClave.h"
#include "data/Mdb.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

const QString kAnterior = "1001PP0099";  // its master row names a district that does not exist
const QString kNueva = "1001PP0012";     // the school chosen: its master row and nothing else
const QString kOtra = "2115PP0005";      // another school of the same database

// Every table that keeps a school's rows by key.
const QStringList kTablas = {
    "INSCRIPCIONES", "INSCRIPCIONES_TRANSITORIAS", "SECCIONES", "SECCION_HORARIO", "USUARIOS",
    "EQUIPAMIENTO_INFORMATICO", "ESTABLECIMIENTO_PERSONAL", "MEDIO_AMBIENTE", "PROGRAMAS", "OTROS_PROGRAMAS",
    "BIBLIOTECA", "DOCUMENTACION_ALUM", "DOCENTE_A_CARGO", "DIAS_HABILES_EGB", "Secciones_Cargos_Personal",
    "Otros_Cargos_Personal",
};

// Every column that holds a student's or tutor's document number.
const QList<QPair<QString, QString>> kNumeros = {
    {"ALUMNO", "NRO_DOC"},        {"ALUMNO_ESPECIAL", "NRO_DOC"},  {"SALUD_ALUM", "NRO_DOC"},
    {"DOCUMENTACION_ALUM", "NRO_DOC"}, {"INSCRIPCIONES", "NRO_DOC"}, {"INSCRIPCIONES_TRANSITORIAS", "NRO_DOC"},
    {"TUTOR_ALUMNO", "NRO_DOC_ALU"}, {"TUTOR", "NRO_DOC"},         {"TUTOR_ALUMNO", "NRO_DOC_TUT"},
    {"FICHA_SALUD_ALUM", "NRO_DOC"}, {"OTROS_DATOS_ALUM", "NRO_DOC"},
};

// The number starts with the school's key, so a change of key has to rewrite it too:
// 1001PP0099_F_PERANA01022015 becomes 1001PP0012_F_PERANA01022015.
QString alumnoDe(const QString& clave) { return clave + "_F_PERANA01022015"; }
QString tutorDe(const QString& clave) { return clave + "_PERJUA"; }
// A tutor's number that holds the key twice.
QString tutorDobleDe(const QString& clave) { return clave + "_PERMAR_" + clave; }

void ejecutar(const QString& sql, const db::Params& params = {})
{
    baseDatos().execute(sql, params);
}

void agregarMaestro(const QString& clave, const QString& distrito)
{
    // NRO_EST is the last four characters of the key: 1001PP0012 stores 0012.
    ejecutar("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE)"
             " VALUES (?, '1', ?, 'PP', 'P', ?, 'ESCUELA')",
             {clave, distrito, clave.right(4)});
}

// One row of the school in each of its tables, one undocumented student (with health, other
// data, documentation, inscriptions) and two undocumented tutors, one of whose numbers holds the
// key twice. `id` keeps the ids of different schools apart.
void cargarEscuela(const QString& clave, int id)
{
    const QString alumno = alumnoDe(clave);
    const QString tutor = tutorDe(clave);
    const QString doble = tutorDobleDe(clave);
    // The key inside the user name keeps the users of two schools apart: U1001PP0099 and
    // U2115PP0005.
    ejecutar("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES (?, 1, 'x', ?)", {"U" + clave, clave});
    // The same id serves as inscription and as section, so this row points at the SECCIONES row
    // inserted below.
    ejecutar("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION)"
             " VALUES (?, 'INDOCUMENTADO', ?, 2024, ?, ?)",
             {id, alumno, clave, id});
    ejecutar("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL,"
             " CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES) VALUES ('INDOCUMENTADO', ?, ?, 2024, 1, 6, 'M', 0, 0, 1)",
             {alumno, clave});
    ejecutar("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (?, 2024, ?)", {id, clave});
    ejecutar("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA) VALUES (?, ?, 2024, 1)", {id, clave});
    ejecutar("INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, DATO, VALOR) VALUES (?, 1, 'SI')", {clave});
    // Both schools get the same person with a DNI; only CLAVE tells their rows apart.
    ejecutar("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO) VALUES ('DNI', '20111222', ?,"
             " 'DIRECTOR')",
             {clave});
    ejecutar("INSERT INTO MEDIO_AMBIENTE (CLAVE, CODIGO, VALOR) VALUES (?, 1, 1)", {clave});
    ejecutar("INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE, ID_DATO) VALUES (?, ?, 7)", {id, clave});
    ejecutar("INSERT INTO OTROS_PROGRAMAS (ID_OTROS, CLAVE, DESCRIPCION) VALUES (?, ?, 'HUERTA')", {id, clave});
    ejecutar("INSERT INTO BIBLIOTECA (CLAVE, IDDATO, VALOR) VALUES (?, 1, 1)", {clave});
    // This table holds the key twice over, in CLAVE and inside NRO_DOC, as the two inscription
    // tables do. That is why it stands in both kTablas and kNumeros.
    ejecutar("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE) VALUES ('INDOCUMENTADO', ?, ?)", {alumno, clave});
    ejecutar("INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, COD_SIT_REV)"
             " VALUES ('DNI', '20111222', ?, ?, 2024, 1, 1)",
             {id, clave});
    ejecutar("INSERT INTO DIAS_HABILES_EGB (CLAVE, ANIO_LECTIVO, DIAS_HAB_TRIM_1) VALUES (?, 2024, 60)", {clave});
    ejecutar("INSERT INTO Secciones_Cargos_Personal (Id_Seccion, AnioLectivo, Clave) VALUES (?, 2024, ?)", {id, clave});
    ejecutar("INSERT INTO Otros_Cargos_Personal (ANIOLECTIVO, CLAVE) VALUES (2024, ?)", {clave});

    for (const char* tabla : {"ALUMNO", "ALUMNO_ESPECIAL", "SALUD_ALUM"})
        ejecutar(QString("INSERT INTO %1 (TIPO_DOC, NRO_DOC) VALUES ('INDOCUMENTADO', ?)").arg(tabla), {alumno});
    for (const char* tabla : {"FICHA_SALUD_ALUM", "OTROS_DATOS_ALUM"})
        ejecutar(QString("INSERT INTO %1 (TIPO_DOC, NRO_DOC, DATO) VALUES ('INDOCUMENTADO', ?, 1)").arg(tabla),
                 {alumno});
    for (const QString& numero : {tutor, doble})
        ejecutar("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC) VALUES ('INDOCUMENTADO', ?)", {numero});
    // Both tutors belong to the one student, so a school has two rows here and the student's
    // number appears in both.
    for (const QString& numero : {tutor, doble})
        ejecutar("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT)"
                 " VALUES ('INDOCUMENTADO', ?, 'INDOCUMENTADO', ?)",
                 {alumno, numero});
}

int contar(const QString& tabla, const QString& condicion, const db::Params& params = {})
{
    // Table and condition are pasted into the statement, and the brackets let a name with a space,
    // such as MAESTRO ESTABLECIMIENTOS, through. Values go in params.
    return baseDatos().scalar("SELECT count(*) FROM [" + tabla + "] WHERE " + condicion, params).toInt();
}

// Every row of the tables a re-keying touches, as text: equal before and after means untouched.
QString contenido()
{
    QStringList tablas = kTablas;
    tablas << "MAESTRO ESTABLECIMIENTOS";
    for (const auto& [tabla, columna] : kNumeros)
        tablas << tabla;
    // INSCRIPCIONES is in both lists and TUTOR_ALUMNO is twice in kNumeros; without this their
    // rows would be dumped more than once.
    tablas.removeDuplicates();
    QString todo;
    for (const QString& tabla : tablas) {
        // The fixed order makes two dumps comparable: without it SQLite could return the same rows
        // in another order and the texts would differ.
        for (db::Recordset r = baseDatos().openRecordset("SELECT * FROM [" + tabla + "] ORDER BY rowid"); !r.eof();
             r.moveNext()) {
            todo += tabla + ":";
            for (int i = 0; i < r.fieldCount(); ++i)
                todo += r.value(i).toString() + "|";
            todo += "\n";
        }
    }
    return todo;
}

class CambioClave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy has to exist before conectar opens it, and the rows below need the open
        // database.
        programa_.copiarBaseCompleta();
        programa_.conectar();
        ASSERT_TRUE(estaBaseAbierta());
        agregarMaestro(kAnterior, "999");
        // Only a master row for this key: whatever a test later finds under it in kTablas came
        // from the move.
        agregarMaestro(kNueva, "001");
        agregarMaestro(kOtra, "115");
        cargarEscuela(kAnterior, 1);
        cargarEscuela(kOtra, 2);
    }

    ProgramaTemporal programa_;
    ScriptedDialogService dialogos_;
};

}  // namespace

TEST_F(CambioClave, MovesEveryRowAndGeneratedNumberOfTheSchool)
{
    // Numbers the change must leave alone: a documented one that happens to hold the key, and
    // an undocumented one of another school. A key written in small letters is still the key.
    ejecutar("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC) VALUES ('DNI', ?)", {kAnterior + "7"});
    ejecutar("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC) VALUES ('INDOCUMENTADO', ?)", {kAnterior.toLower() + "_M_GOMLUI"});

    cambiarClaveEstablecimiento(kAnterior, kNueva);

    for (const QString& tabla : kTablas) {
        // cargarEscuela put one row per school in each of these tables, so a full move reads 0, 1,
        // 1: nothing left behind, nothing doubled, the other school intact.
        EXPECT_EQ(contar(tabla, "CLAVE = ?", {kAnterior}), 0) << tabla.toStdString();
        EXPECT_EQ(contar(tabla, "CLAVE = ?", {kNueva}), 1) << tabla.toStdString();
        EXPECT_EQ(contar(tabla, "CLAVE = ?", {kOtra}), 1) << tabla.toStdString();
    }
    // The chosen school keeps its own master row; the old one is left as it was.
    EXPECT_EQ(contar("MAESTRO ESTABLECIMIENTOS", "CLAVE = ? AND DTO = '001'", {kNueva}), 1);
    EXPECT_EQ(contar("MAESTRO ESTABLECIMIENTOS", "CLAVE = ?", {kAnterior}), 1);

    for (const auto& [tabla, columna] : kNumeros) {
        const QString t = tabla + "." + columna;
        // instr is case sensitive, so upper() is needed to notice a key left in small letters. The
        // one match allowed in ALUMNO is the DNI number 1001PP00997 inserted above.
        EXPECT_EQ(contar(tabla, "instr(upper(" + columna + "), ?) > 0", {kAnterior}), tabla == "ALUMNO" ? 1 : 0)
            << t.toStdString();
        // Some columns hold students and others tutors, so all three numbers are tried. The count
        // varies too: TUTOR has two rows of the school, ALUMNO_ESPECIAL one.
        EXPECT_GT(contar(tabla, columna + " IN (?, ?, ?)", {alumnoDe(kNueva), tutorDe(kNueva), tutorDobleDe(kNueva)}),
                  0)
            << t.toStdString();
        EXPECT_GT(contar(tabla, columna + " IN (?, ?, ?)", {alumnoDe(kOtra), tutorDe(kOtra), tutorDobleDe(kOtra)}), 0)
            << t.toStdString();
    }
    EXPECT_EQ(contar("TUTOR", "NRO_DOC = ?", {tutorDobleDe(kNueva)}), 1) << "both keys of the number change";
    // The link has to follow the tutor's new number, or the student would point at a tutor who is
    // no longer there.
    EXPECT_EQ(contar("TUTOR_ALUMNO", "NRO_DOC_TUT = ?", {tutorDobleDe(kNueva)}), 1);
    EXPECT_EQ(contar("ALUMNO", "TIPO_DOC = 'DNI' AND NRO_DOC = ?", {kAnterior + "7"}), 1);
    // 1001pp0099_M_GOMLUI has become 1001PP0012_M_GOMLUI: the key is found whatever its case and
    // the rest of the number is kept.
    EXPECT_EQ(contar("ALUMNO", "NRO_DOC = ?", {kNueva + "_M_GOMLUI"}), 1);
}

TEST_F(CambioClave, AFailureAtTheLastStatementLeavesTheDatabaseAsItWas)
{
    // SQLite runs the trigger once per updated row, so it fires only because cargarEscuela left
    // rows in this table. ABORT undoes just the failing statement; the updates already made in
    // other tables come back only if the whole transaction is rolled back.
    ejecutar("CREATE TRIGGER falla BEFORE UPDATE ON OTROS_DATOS_ALUM BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QString antes = contenido();

    try {
        cambiarClaveEstablecimiento(kAnterior, kNueva);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        // Only the end of the text is compared; whatever precedes the colon is left open.
        EXPECT_TRUE(e.text().endsWith(": Error del motor de base de datos: disco lleno")) << e.text().toStdString();
    }

    EXPECT_EQ(contenido(), antes);
    // Equal content would not reveal a transaction left open, which would take in later writes.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}

TEST_F(CambioClave, RowsOfTheNewKeyThatWouldCollideAreReportedAndNothingMoves)
{
    struct Caso {
        const char* choque;  // a row the chosen school already has
        const char* deshacer;
        QString mensaje;
    };
    // Each row meets one that the move would bring. Any user of the new school is enough, even
    // with another name. Section 1 of 2024 has the id and year of the section loaded for
    // 1001PP0099. The student's number is the one that alumnoDe(kAnterior) would turn into.
    const Caso casos[] = {
        {"INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('OTRO', 1, 'x', '1001PP0012')",
         "DELETE FROM USUARIOS WHERE USUARIO = 'OTRO'", "3022: El establecimiento 1001PP0012 ya tiene un usuario."},
        {"INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (1, 2024, '1001PP0012')",
         "DELETE FROM SECCIONES WHERE CLAVE = '1001PP0012'", "3022: La tabla SECCIONES ya tiene, con la clave 1001PP0012, datos que coinciden con los de la clave "
         "1001PP0099."},
        {"INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC) VALUES ('INDOCUMENTADO', '1001PP0012_F_PERANA01022015')",
         "DELETE FROM ALUMNO WHERE NRO_DOC LIKE '1001PP0012%'", "3022: La tabla ALUMNO ya tiene, con la clave 1001PP0012, datos que coinciden con los de la clave "
         "1001PP0099."},
    };
    // The cases share one database, so each removes its row at the end; left in place, it would
    // still collide in the next case and could be the one reported.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.choque);
        ejecutar(c.choque);
        // Taken after the colliding row goes in, so that row is part of what must stay the same.
        const QString antes = contenido();
        try {
            cambiarClaveEstablecimiento(kAnterior, kNueva);
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.text(), c.mensaje);
        }
        EXPECT_EQ(contenido(), antes);
        ejecutar(c.deshacer);
    }
}
