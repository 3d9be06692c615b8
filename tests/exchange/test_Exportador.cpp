/*
 * Exercises the export of one school's data, from the working database the parent fixture provides
 * to the archive in a destination folder. A run goes through Iniciar, which writes the tables,
 * then Comprimir, then Copiar; the tests reopen what arrived and compare tables, rows, properties
 * and row order with literal values. Progress reaches the tests through the Estado signal, whose
 * emissions are gathered in order, and errors through error() and the scripted dialog boxes.
 * Failure cases put a folder in the way or store a value that does not fit, then check that the
 * export folder is gone and no new file remains. A second fixture runs single steps against a
 * hand-attached exchange file, outside the three-call sequence.
 */
#include "EscuelaExportable.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "exchange/BaseIntercambio.h"
#include "exchange/Exportador.h"
#include "platform/db/Value.h"
#include "support/Permisos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <sqlite3.h>

namespace {

// The column's values as the file holds them, row after row.
QStringList enOrdenDelArchivo(db::Database& base, const QString& tabla, const QString& columna)
{
    // Ordering by rowid makes the writing order itself visible. For one and the same kind of
    // export, valores gives the inscriptions as 1, 2, 3, 4, 5 while this gives 4, 5, 1, 2, 3, so
    // tests about order must use this one.
    QStringList lista;
    for (db::Recordset r = base.openRecordset("SELECT " + columna + " FROM " + tabla + " ORDER BY rowid"); !r.eof();
         r.moveNext())
        lista << db::toText(r.value(0));
    return lista;
}

// One emission of Exportador::Estado: the task's number, its state text and its row count, which
// stays text as the signal delivers it.
struct Evento {
    short tarea;
    QString estado;
    QString registros;
};

// Runs whole exports and keeps what they reported. Tests that need to act between the three calls,
// or call them with other arguments, build their own Exportador and fill `eventos` through the
// same kind of connection.
class Exportacion : public EscuelaExportable {
protected:
    // Runs the three tasks of one export into `destino` and answers the archive written there.
    QString exportar(int tipo, short anio, const CondicionSecciones& condicion = {}, const QString& periodo = {},
                     QString escuela = {})
    {
        // The parent's `clave` is a member, which a default argument cannot name, so an empty
        // string stands for it.
        if (escuela.isEmpty())
            escuela = clave;
        Exportador exportador;
        // The lambda writes into the fixture, and the connection ends with the local Exportador,
        // so nothing is reported into `eventos` after this method returns.
        QObject::connect(&exportador, &Exportador::Estado,
                         [this](short t, const QString& e, const QString& r) { eventos.push_back({t, e, r}); });
        // The order is fixed: the tables must be written before they can be compressed, and the
        // archive must exist before it is copied. Comprimir(true) does not keep the uncompressed
        // database, and Copiar(false) sends the ZIP. The three calls run even when an earlier one
        // fails, and the error is read at the end. The returned path is only composed from the
        // name, so after a failure it may point to nothing.
        exportador.Iniciar(anio, escuela, destino.path(), tipo, condicion, periodo);
        exportador.Comprimir(true);
        exportador.Copiar(false);
        error = exportador.error();
        return destino.path() + '/' + Exportador::nombreBase(tipo, escuela) + ".ZIP";
    }
    QStringList tablas(db::Database& base) { return base.tableNames(); }

    // Grows with every export of a test. Code that counts from the start of the list must run a
    // single export or clear it first; the failure tests look at the last entries instead.
    std::vector<Evento> eventos;
    // Result of the latest exportar() call: 0 when it ended well, -1 when a task failed. Tests
    // that drive their own Exportador read its error() and leave this at 0.
    short error = 0;
};

// Type 8, the periodic file, is the one without a word of its own between "V50" and the school's
// key.
TEST_F(Exportacion, ElNombreLlevaLaPalabraDelTipoLaClaveYLaFecha)
{
    // nombreBase receives no date, so the literal 20260305 holds only while the current date seen
    // by the test is 5 March 2026.
    const struct {
        int tipo;
        const char* nombre;
    } casos[] = {
        {8, "V50_1002PP0015_20260305"},         {3, "V50_SALUD_1002PP0015_20260305"},
        {2, "V50_SAE_1002PP0015_20260305"},     {5, "V50_3CICLO_1002PP0015_20260305"},
        {7, "V50_RESGUARDO_1002PP0015_20260305"}, {9, "V50_POLIMODAL_1002PP0015_20260305"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Exportador::nombreBase(c.tipo, clave), c.nombre) << c.tipo;
}

// The periodic file of Final 2026: one entry a standard tool extracts, typed properties, the two
// years, each special-education row per inscription, the staff in four statements and the login
// row without its secret; the export folder is gone.
TEST_F(Exportacion, ElArchivoPeriodicoLlevaElPeriodoYLosDosAnios)
{
    // One terminality the school added and uses, one added and unused.
    baseDatos().execute("UPDATE SECCIONES SET CT_MODAL = 90, COD_TERMINALIDAD = 1 WHERE ID_SECCION = 12");
    // Section 12 exists in 2025 and in 2026, so the update above makes two rows use terminality
    // 90/1. The single "PROPIA" expected below thus also shows that a terminality used twice is
    // written once.
    baseDatos().execute("INSERT INTO COD_TERMINALIDAD (COD_MODALIDAD, COD_TERMINALIDAD, NOM_TERMNALIDAD, AGREGADA) "
                        "VALUES (90, 1, 'PROPIA', 'S'), (90, 2, 'SIN USO', 'S')");
    // Plans and programmes: one of the list, none typed.
    baseDatos().execute("INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE, ID_DATO, MATRICULA) VALUES (1, ?, 3, 20)", {clave});
    // The year 2026 brings 2025 along in this type of export. Inscription 6, which the all-years
    // export of type 7 does contain, must be missing here.
    const QString zip = exportar(8, 2026, {}, "Final 2026");
    ASSERT_EQ(error, 0);
    ASSERT_TRUE(QFileInfo::exists(zip));
    EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), QStringList{"V50_1002PP0015_20260305.ZIP"});

    // A separate program reads the archive, so an error shared by the project's own writer and
    // reader would still show. The option -Z1 prints bare entry names, one per line, hence the
    // comparison with a single name.
    QProcess unzip;
    unzip.start("unzip", {"-Z1", zip});
    ASSERT_TRUE(unzip.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).trimmed(), "V50_1002PP0015_20260305.MDB");
    EXPECT_EQ(QProcess::execute("unzip", {"-tqq", zip}), 0);  // every entry's bytes and CRC check out

    auto base = abrirArchivo(zip);
    EXPECT_EQ(base->property("VantoraVersion").toString(), "50SP08");
    // Read straight from the properties table, because property() followed by toInt() could turn a
    // stored text "8" into the same number and hide a wrong type.
    EXPECT_EQ(base->scalar("SELECT typeof(valor) FROM sys_propiedades WHERE nombre = 'TipoExportacion'").toString(),
              "integer");
    EXPECT_EQ(base->property("TipoExportacion").toInt(), 8);
    EXPECT_EQ(base->property("PeriodoExportacion").toString(), "Final 2026");
    EXPECT_EQ(tablas(*base).size(), 30);
    EXPECT_EQ(valores(*base, "INSCRIPCIONES", "ID_INSCRIPCION"), (QStringList{"1", "2", "3", "4", "5"}));
    // Section 12 appears once per year: a section is told apart by year and number together, not
    // by number alone.
    EXPECT_EQ(valores(*base, "SECCIONES", "ANIO_LECTIVO || '/' || ID_SECCION"),
              (QStringList{"2025/11", "2025/12", "2026/12", "2026/15", "2026/20"}));
    // Document 40000001 followed by discipline 3, twice: the student has an inscription in each of
    // the two years.
    EXPECT_EQ(valores(*base, "ALUMNO_ESPECIAL", "NRO_DOC || CODDISC"), (QStringList{"400000013", "400000013"}));
    EXPECT_EQ(valores(*base, "PERSONAL", "NOMBRE"), (QStringList{"PABLO", "QUIQUE"}));
    EXPECT_EQ(valores(*base, "DOCENTE_A_CARGO", "NRO_DOC"), (QStringList{"30000001", "30000002"}));
    // Joining with NULL gives NULL in SQLite, so "ESC15:" proves that the password column holds an
    // empty text and not a missing value.
    EXPECT_EQ(valores(*base, "USUARIOS", "USUARIO || ':' || PSW"), QStringList{"ESC15:"});
    EXPECT_EQ(valores(*base, "COD_TERMINALIDAD", "NOM_TERMNALIDAD"), QStringList{"PROPIA"});
    // The source's columns and declared types, and no key.
    EXPECT_EQ(base->fieldNames("INSCRIPCIONES"), baseDatos().fieldNames("INSCRIPCIONES"));
    EXPECT_EQ(base->fieldType("INSCRIPCIONES", "ANIO_LECTIVO"), db::dao::Integer);
    EXPECT_EQ(base->fieldType("ALUMNO", "FECHA_NAC"), db::dao::Date);
    EXPECT_TRUE(base->primaryKey("ALUMNO").isEmpty());

    // Task by task: 29 tables, compression, copy; each table task counts the rows it wrote into
    // the file: the staff both linked and teaching, the programmes of both tables.
    ASSERT_EQ(eventos.size(), 62u);
    // Each task reports twice, at its start and at its end, so 31 tasks give 62 events and task n
    // sits at positions 2n-2 and 2n-1. Position 36 is the start of task 19, still with 0 rows; 39
    // is the end of task 20, with its 2 rows; 45 is the end of task 23. A new table task shifts
    // all the positions after it.
    EXPECT_EQ(eventos[36].tarea, 19);
    EXPECT_EQ(eventos[36].registros, "0");
    EXPECT_EQ(eventos[39].tarea, 20);
    EXPECT_EQ(eventos[39].registros, "2");
    EXPECT_EQ(eventos[45].tarea, 23);
    EXPECT_EQ(eventos[45].registros, "1");
    EXPECT_EQ(valores(*base, "PROGRAMAS", "ID_PROGRAMA"), QStringList{"1"});
    // Position 58 is the start of task 30, the compression, and 61 the end of task 31, the copy.
    EXPECT_EQ(eventos[58].estado, "Comprimiendo");
    EXPECT_EQ(eventos[61].tarea, 31);
    EXPECT_EQ(eventos[61].estado, "Hecho");
}

// The persons of the periodic file come once each, in the order its inscriptions are read
// (year, section, id): ANA of 2025 and 2026, MARTA tutor of DORA and BETO, TITO of ANA and CIRO;
// a student's rows follow their own key.
TEST_F(Exportacion, LasPersonasVanUnaVezEnElOrdenDeLasInscripciones)
{
    db::Database& b = baseDatos();
    b.execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '20000002', 'PRUEBA', 'MARTA')");
    // The links are inserted out of order on purpose of the check: ANA's link to 20000000 comes
    // after her existing one to 20000001 and must still be written before it. For CIRO the 'dni'
    // link must also come first; a case-sensitive order would put it after 'DNI', so the key is
    // compared without regard to case.
    b.execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) VALUES "
              "('DNI', '40000004', 'DNI', '20000002'), ('DNI', '40000002', 'DNI', '20000002'), "
              "('DNI', '40000003', 'DNI', '20000001'), ('DNI', '40000001', 'DNI', '20000000'), "
              "('DNI', '40000003', 'dni', '20000000')");  // the same tutor, its key in other case
    // Item 2 goes in before item 1, and the file must hold 1 before 2.
    b.execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '40000004', 2, 'N'), "
              "('DNI', '40000004', 1, 'S')");
    b.execute("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '40000002', 7), "
              "('DNI', '40000001', 9), ('DNI', '40000001', 3)");
    b.execute("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC) VALUES ('DNI', '40000003'), ('DNI', '40000001')");
    // ANA's row belongs to school 1002PP0099, so only DORA's and BETO's are expected, in the order
    // of their inscriptions and not of their document numbers.
    b.execute("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE) VALUES ('DNI', '40000002', ?), "
              "('DNI', '40000001', '1002PP0099'), ('DNI', '40000004', ?)",
              {clave, clave});
    // Confirms that the items used above are in the catalogue, so that missing seed data stops the
    // test here instead of showing up as wrong rows below.
    ASSERT_EQ(b.scalar("SELECT count(*) FROM DATO_FICHASALUD WHERE IdDato IN (1, 2)").toInt(), 2);
    auto base = abrirArchivo(exportar(8, 2026, {}, "Final 2026"));
    ASSERT_EQ(error, 0);
    const auto enOrden = [&](const QString& tabla, const QString& columna) { return enOrdenDelArchivo(*base, tabla, columna); };
    EXPECT_EQ(enOrden("ALUMNO", "NOMBRES"), (QStringList{"ANA", "DORA", "BETO", "CIRO"}));
    // The links name three tutor documents but two tutors are expected: 20000000 has no row in the
    // exported TUTOR, yet its links are still written.
    EXPECT_EQ(enOrden("TUTOR", "NOMBRE"), (QStringList{"TITO", "MARTA"}));
    EXPECT_EQ(enOrden("TUTOR_ALUMNO", "NRO_DOC_ALU || '/' || NRO_DOC_TUT"),
              (QStringList{"40000001/20000000", "40000001/20000001", "40000004/20000002", "40000002/20000002",
                           "40000003/20000000", "40000003/20000001"}));
    EXPECT_EQ(enOrden("FICHA_SALUD_ALUM_FDA", "NRO_DOC || '/' || DATO"),
              (QStringList{"40000001/1", "40000004/1", "40000004/2"}));
    EXPECT_EQ(enOrden("OTROS_DATOS_ALUM", "NRO_DOC || '/' || DATO"),
              (QStringList{"40000001/3", "40000001/9", "40000002/7"}));
    EXPECT_EQ(enOrden("SALUD_ALUM", "NRO_DOC"), (QStringList{"40000001", "40000003"}));
    EXPECT_EQ(enOrden("DOCUMENTACION_ALUM", "NRO_DOC"), (QStringList{"40000004", "40000002"}));
    // The lists of persons were the export's own.
    EXPECT_EQ(b.scalar("SELECT count(*) FROM temp.sqlite_master WHERE name LIKE '%EXPORTADOS'").toInt(), 0);
}

// The rows that hang on an inscription follow the inscriptions' order (year, section, id) and,
// within one, the order they were written in; another school's rows stay out.
TEST_F(Exportacion, LasFilasDeCadaInscripcionVanEnElOrdenDeLasInscripciones)
{
    db::Database& b = baseDatos();
    // Inscription 1 gets area 2 with note A first and area 1 with note C later. Expecting "1A"
    // before "1C" shows that rows within an inscription keep their insertion order and are not
    // sorted by area. The row of inscription 7 is another school's and must not appear.
    b.execute("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA) VALUES (1, 2, 1, 'A'), "
              "(4, 1, 1, 'B'), (7, 1, 1, 'X'), (1, 1, 1, 'C'), (3, 5, 1, 'D'), (5, 3, 1, 'E')");
    // State 4 is inserted before state 1 for inscription 2, and "2/4" must stay ahead of "2/1".
    b.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) VALUES "
              "(2, 4, '2026-03-01'), (4, 2, '2025-03-01'), (2, 1, '2026-03-02')");
    auto base = abrirArchivo(exportar(8, 2026, {}, "Final 2026"));
    ASSERT_EQ(error, 0);
    const auto enOrden = [&](const QString& tabla, const QString& columna) { return enOrdenDelArchivo(*base, tabla, columna); };
    // Inscriptions 4 and 5 come ahead of 1 because the year counts before the id.
    EXPECT_EQ(enOrden("INSCRIPCIONES", "ID_INSCRIPCION"), (QStringList{"4", "5", "1", "2", "3"}));
    EXPECT_EQ(enOrden("CALIFICACIONES", "ID_INSCRIPCION || NOTA"), (QStringList{"4B", "5E", "1A", "1C", "3D"}));
    EXPECT_EQ(enOrden("ESTADO_INSCRIPCION", "ID_INSCRIPCION || '/' || ID_ESTADO"),
              (QStringList{"4/2", "2/4", "2/1"}));
    EXPECT_EQ(enOrden("ALUMNO_SAE", "IDINSCRIPCION"), (QStringList{"5", "1"}));
}

// Year 0 selects every year, which is why inscription 6 appears. No period text is passed, so the
// property must not exist at all, and the login row keeps its stored password value, unlike in the
// periodic file.
TEST_F(Exportacion, ElResguardoLlevaTodosLosAniosYLaClaveGuardada)
{
    auto base = abrirArchivo(exportar(7, 0));
    EXPECT_FALSE(base->propertyExists("PeriodoExportacion"));
    EXPECT_EQ(valores(*base, "INSCRIPCIONES", "ID_INSCRIPCION"), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(valores(*base, "USUARIOS", "PSW"), QStringList{"$argon2id$hash"});
}

// With year 0 the rows come from more than one year: "202440000005" is year 2024 followed by
// document 40000005.
TEST_F(Exportacion, ElServicioAlimentarioDeTodosLosAniosDejaFueraLasBajas)
{
    auto base = abrirArchivo(exportar(2, 0));
    EXPECT_EQ(tablas(*base), (QStringList{"ALUMNO", "ALUMNO_SAE_FDA", "TUTOR", "TUTOR_ALUMNO"}));
    EXPECT_EQ(valores(*base, "ALUMNO_SAE_FDA", "ANIO_LECTIVO || NRO_DOC"),
              (QStringList{"202440000005", "202640000001"}));
    EXPECT_EQ(valores(*base, "TUTOR", "NOMBRE"), QStringList{"TITO"});
}

// The chosen sections and the year narrow the export together. Section 12 also exists in 2025, but
// only 2026/12 is expected.
TEST_F(Exportacion, ElTraspasoLlevaSoloLasSeccionesElegidas)
{
    auto base = abrirArchivo(exportar(5, 2026, {CondicionSecciones::Por::secciones, {12, 15}}));
    EXPECT_EQ(tablas(*base).size(), 11);
    EXPECT_EQ(valores(*base, "INSCRIPCIONES", "ID_INSCRIPCION"), (QStringList{"1", "2"}));
    EXPECT_EQ(valores(*base, "SECCIONES", "ANIO_LECTIVO || '/' || ID_SECCION"), (QStringList{"2026/12", "2026/15"}));
    // The item's description is read from the working catalogue and not written here, so the test
    // does not depend on its wording.
    EXPECT_EQ(valores(*base, "FICHA_SALUD_ALUM_FDA", "NRO_DOC || DescripcionDato"),
              QStringList{"40000001" + db::toText(baseDatos().scalar("SELECT Dato FROM DATO_FICHASALUD WHERE IdDato = 1"))});
    EXPECT_EQ(valores(*base, "TUTOR_ALUMNO", "NRO_DOC_TUT"), QStringList{"20000001"});

    // The same condition type can select by year of study instead: year 3 leaves inscription 3
    // alone.
    auto anios = abrirArchivo(exportar(9, 2026, {CondicionSecciones::Por::aniosEstudio, {3}}));
    EXPECT_EQ(valores(*anios, "INSCRIPCIONES", "ID_INSCRIPCION"), QStringList{"3"});
}

// The year passed is 2024 but the totals are of 2026: this type counts by the working year and not
// by its argument. "20263M1" reads as year 2026, year of study 3, sex M, one student.
TEST_F(Exportacion, LaSaludCuentaLosAlumnosDelAnioDeTrabajo)
{
    auto base = abrirArchivo(exportar(3, 2024));
    EXPECT_EQ(tablas(*base), (QStringList{"LISTADO_A", "MAESTRO ESTABLECIMIENTOS", "PRESINFSALUD", "TOTALES"}));
    EXPECT_EQ(valores(*base, "TOTALES", "ANIO_LECTIVO || CT_ANO_ES || SEXO || CantidadAlumnos"),
              (QStringList{"20263M1", "20268F1", "20269M1"}));
    EXPECT_EQ(valores(*base, "PRESINFSALUD", "SEXO || CT_ANO_ES || CantidadAlumnos"), QStringList{"F81"});
    EXPECT_EQ(valores(*base, "MAESTRO ESTABLECIMIENTOS", "CLAVE"), QStringList{clave});
    // The work tables stay out of the working file.
    EXPECT_FALSE(existeTabla("TOTALES"));
    EXPECT_FALSE(existeTabla("PRESINFSALUD"));
}

// No row matches this key, yet each type must still create its full set of tables: 4 for type 2,
// 11 for type 5 and 30 for types 7 and 8. The brackets around the table name are needed for
// "MAESTRO ESTABLECIMIENTOS", which contains a space.
TEST_F(Exportacion, UnaEscuelaSinDatosDaTodasLasTablasVacias)
{
    const QString vacia = QStringLiteral("1002PP0077");
    for (const int tipo : {2, 5, 7, 8}) {
        auto base = abrirArchivo(exportar(tipo, 2026, {}, "Inicial 2026", vacia));
        EXPECT_EQ(tablas(*base).size(), tipo == 2 ? 4 : tipo == 5 ? 11 : 30) << tipo;
        for (const QString& t : tablas(*base))
            EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM [" + t + "]").toInt(), 0) << tipo << " " << t.toStdString();
        EXPECT_EQ(base->property("TipoExportacion").toInt(), tipo);
    }
}

// The database itself, uncompressed, can be what reaches the destination.
TEST_F(Exportacion, SinBorrarLaBaseSePuedeCopiarElMdb)
{
    // Comprimir(false) leaves the database beside the ZIP in the export folder, and Copiar(true)
    // then picks the database. After Comprimir(true) there would be no database left to copy.
    Exportador exportador;
    exportador.Iniciar(0, clave, destino.path(), 7, {}, {});
    exportador.Comprimir(false);
    EXPECT_EQ(QDir(Exportador::carpetaExportacion()).entryList(QDir::Files),
              (QStringList{"V50_RESGUARDO_1002PP0015_20260305.MDB", "V50_RESGUARDO_1002PP0015_20260305.ZIP"}));
    exportador.Copiar(true);
    EXPECT_EQ(exportador.error(), 0);
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files), QStringList{"V50_RESGUARDO_1002PP0015_20260305.MDB"});
    // Copiar removes the export folder with both files in it, including the ZIP that was not
    // copied.
    EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
    auto base = db::Database::open(destino.path() + "/V50_RESGUARDO_1002PP0015_20260305.MDB", ";uid=admin;PWD=");
    EXPECT_EQ(base->tableNames().size(), 30);
}

// The archive holds the whole school: it reaches the destination readable by the user only,
// also where an older archive readable by all stood.
TEST_F(Exportacion, ElArchivoExportadoEsSoloDelUsuario)
{
    // Under this mask a file created with ordinary permissions would be 0644, so finding 0600
    // means the export restricts the file itself instead of inheriting a strict mask.
    UmaskFija umask(022);
    const QString zip = destino.path() + '/' + Exportador::nombreBase(7, clave) + ".ZIP";
    QFile viejo(zip);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.close();
    viejo.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                         QFileDevice::ReadOther);
    ASSERT_EQ(exportar(7, 0), zip);
    EXPECT_EQ(error, 0);
    // The older file was empty, so a size above zero proves that its content was replaced and not
    // just its permissions.
    EXPECT_GT(QFileInfo(zip).size(), 0);
    EXPECT_EQ(modo(zip), 0600);
}

// A folder left by an export that did not end is cleared; the export goes on.
TEST_F(Exportacion, UnaCarpetaExportQueQuedoSeBorraSinFallar)
{
    // A subfolder and a loose file together require the clearing to be recursive; removing files
    // alone would leave the folder standing.
    QDir().mkpath(Exportador::carpetaExportacion() + "/resto");
    QFile resto(Exportador::carpetaExportacion() + "/V50_viejo.MDB");
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.close();
    const QString zip = exportar(7, 0);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(QFileInfo::exists(zip));
    EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// The copy to the destination fails (a folder stands where the archive goes): one box titled
// with the target, its row "Error", and no temporary file left.
TEST_F(Exportacion, UnaCopiaQueFallaNoDejaNada)
{
    // The folder has content, so it can be neither overwritten by a file nor removed as an empty
    // directory.
    const QString otro = destino.path() + "/V50_RESGUARDO_1002PP0015_20260305.ZIP";
    ASSERT_TRUE(QDir().mkpath(otro + "/dentro"));
    // Prepares the reply to the one box the failure shows.
    dialogos.answer();
    exportar(7, 0);
    EXPECT_EQ(error, -1);
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, otro.toUpper());
    EXPECT_EQ(eventos.back().tarea, 31);
    EXPECT_EQ(eventos.back().estado, "Error");
    // Hidden entries are listed too, so a leftover temporary file with a dotted name would be
    // noticed.
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(otro).fileName()});
    EXPECT_TRUE(QFileInfo::exists(otro + "/dentro"));
    EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
}

// The archive cannot be written (a folder stands where it goes): one box titled "Compresion",
// the compression's row "Error", nothing copied and nothing left in the export folder.
TEST_F(Exportacion, UnaCompresionQueFallaNoDejaNada)
{
    // Driven by hand because the obstacle has to be placed between two calls: the export folder
    // exists only once Iniciar has run, and Iniciar clears whatever was there before.
    Exportador exportador;
    QObject::connect(&exportador, &Exportador::Estado,
                     [this](short t, const QString& e, const QString& r) { eventos.push_back({t, e, r}); });
    exportador.Iniciar(0, clave, destino.path(), 7, {}, {});
    ASSERT_EQ(exportador.error(), 0);
    const QString zip = Exportador::carpetaExportacion() + "/V50_RESGUARDO_1002PP0015_20260305.ZIP";
    ASSERT_TRUE(QDir().mkpath(zip + "/dentro"));
    dialogos.answer();
    exportador.Comprimir(true);
    // Called although the compression failed. It must do nothing: the last event checked below
    // still belongs to the compression, there is one box only, and the destination stays empty.
    exportador.Copiar(false);
    EXPECT_EQ(exportador.error(), -1);
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, "Compresion");
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(dialogos.boxes()[0].text, "No se pudo crear el archivo comprimido \"" + QDir::toNativeSeparators(zip) +
                                            "\". Verifique que la carpeta exista, que tenga permiso de escritura y "
                                            "espacio libre.");
    ASSERT_GE(eventos.size(), 2u);
    const Evento& comprimiendo = eventos[eventos.size() - 2];
    EXPECT_EQ(comprimiendo.estado, "Comprimiendo");
    EXPECT_EQ(eventos.back().tarea, comprimiendo.tarea);
    EXPECT_EQ(eventos.back().estado, "Error");
    EXPECT_TRUE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
}

// Writes past the layer's checks, as a file written before them holds its values.
void escribirSinControles(const char* sql)
{
    // The checks live in temporary triggers, so all of the connection's temporary triggers are
    // dropped. Their names are gathered first, so the list is not read while its rows are being
    // deleted. Nothing here puts them back: later writes in the same test go unchecked too. The
    // ASSERTs need a void function and leave only this helper, not the test that called it.
    sqlite3* raw = baseDatos().handle();
    QStringList disparadores;
    for (db::Recordset r = baseDatos().openRecordset("SELECT name FROM temp.sqlite_master WHERE type = 'trigger'");
         !r.eof(); r.moveNext())
        disparadores << r.value(0).toString();
    for (const QString& t : disparadores)
        ASSERT_EQ(sqlite3_exec(raw, ("DROP TRIGGER temp.\"" + t + "\"").toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
}

// Here the row is named by its position, 1, while the messages for SECCIONES and ALUMNO name it by
// its key values, such as "DNI, 40000002".
const QString kTextoLargoEstado = QStringLiteral(
    "la columna «COMENT_ESTADO» de la tabla «ESTADO_INSCRIPCION» tiene un texto más largo que su tamaño en la fila 1.");

// A value kept from before the checks that the school's own import would refuse stops the
// export with one box naming table, column and row: no archive is written and nothing is left
// in the export folder.
TEST_F(Exportacion, UnValorQueLaImportacionRechazariaDetieneLaExportacion)
{
    // SQLite's printf('%.256c', 'X') repeats the character 256 times, which is more than the
    // column's size.
    const struct {
        const char* caso;
        const char* sql;
        QString texto;
    } casos[] = {
        {"texto largo",
         "UPDATE ESTADO_INSCRIPCION SET COMENT_ESTADO = printf('%.256c', 'X') WHERE ID_INSCRIPCION = 1",
         kTextoLargoEstado},
        {"sección sin nivel", "UPDATE SECCIONES SET CT_NIVEL = NULL WHERE ID_SECCION = 20",
         "la columna «CT_NIVEL» de la tabla «SECCIONES» no tiene valor en la fila de clave 20, 2026, 1002PP0015."},
    };
    // Gives the first case a row to change; an UPDATE without matching rows would succeed and the
    // export would find nothing wrong.
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                        "VALUES (1, 1, '2026-03-01')");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        escribirSinControles(c.sql);

        // Boxes pile up over the cases, so each case compares with the count before it.
        const qsizetype antes = dialogos.boxes().size();
        dialogos.answer();
        exportar(7, 0);
        EXPECT_EQ(error, -1);
        ASSERT_EQ(dialogos.boxes().size(), antes + 1);
        EXPECT_EQ(dialogos.boxes().constLast().text, "No se puede exportar: " + c.texto);
        EXPECT_TRUE(QDir(destino.path()).entryList(QDir::Files).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
        // Both values are put back after each case; otherwise the long text of the first would
        // also stop the second and be the one named in its message.
        baseDatos().execute("UPDATE ESTADO_INSCRIPCION SET COMENT_ESTADO = NULL");
        baseDatos().execute("UPDATE SECCIONES SET CT_NIVEL = 6");
    }
}

// Of two tables holding a value that does not fit, the one the export writes first is named
// (ESTADO_INSCRIPCION before ALUMNO), whether the archive or the database itself goes out: the
// task that waited for the checks says "Error" and nothing reaches the destination.
TEST_F(Exportacion, DeDosTablasConValoresQueNoEntranSeNombraLaQueSeEscribePrimero)
{
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                        "VALUES (1, 1, '2026-03-01')");
    // ALUMNO is spoiled first and ESTADO_INSCRIPCION second, the reverse of the order expected in
    // the message, so the moment of the change cannot explain which table is named.
    escribirSinControles("UPDATE ALUMNO SET APELLIDOS = printf('%.51c', 'X') WHERE NRO_DOC = '40000002'");
    escribirSinControles("UPDATE ESTADO_INSCRIPCION SET COMENT_ESTADO = printf('%.256c', 'X') WHERE ID_INSCRIPCION = 1");
    for (const bool comprimido : {true, false}) {
        SCOPED_TRACE(comprimido ? "archivo" : "base");
        // The events are read from the end and need at least two of this round, so those of the
        // previous round must go.
        eventos.clear();
        const qsizetype antes = dialogos.boxes().size();
        dialogos.answer();
        Exportador exportador;
        QObject::connect(&exportador, &Exportador::Estado,
                         [this](short t, const QString& e, const QString& r) { eventos.push_back({t, e, r}); });
        exportador.Iniciar(0, clave, destino.path(), 7, {}, {});
        // Without the compression, Copiar is the first task that needs the checks' result, and so
        // the error moves from "Comprimiendo" to "Copiando". Iniciar itself does not stop at the
        // value.
        if (comprimido)
            exportador.Comprimir(true);
        exportador.Copiar(!comprimido);
        EXPECT_EQ(exportador.error(), -1);
        ASSERT_EQ(dialogos.boxes().size(), antes + 1);
        EXPECT_EQ(dialogos.boxes().constLast().text, "No se puede exportar: " + kTextoLargoEstado);
        ASSERT_GE(eventos.size(), 2u);
        EXPECT_EQ(eventos[eventos.size() - 2].estado, comprimido ? "Comprimiendo" : "Copiando");
        EXPECT_EQ(eventos.back().tarea, eventos[eventos.size() - 2].tarea);
        EXPECT_EQ(eventos.back().estado, "Error");
        EXPECT_TRUE(QDir(destino.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
    }
    // Alone, the other table refuses in turn.
    baseDatos().execute("UPDATE ESTADO_INSCRIPCION SET COMENT_ESTADO = NULL");
    dialogos.answer();
    exportar(7, 0);
    EXPECT_EQ(error, -1);
    EXPECT_EQ(dialogos.boxes().constLast().text,
              "No se puede exportar: la columna «APELLIDOS» de la tabla «ALUMNO» tiene un texto más largo que su tamaño "
              "en la fila de clave DNI, 40000002.");
}

// ---- Steps that no export runs, on an exchange file attached by hand.

class PasosSueltos : public EscuelaExportable {
protected:
    void SetUp() override
    {
        EscuelaExportable::SetUp();
        // The new file is closed by its own connection before the working database attaches it, as
        // the steps write through the working connection into that schema.
        ruta = extraidos.path() + "/suelto.mdb";
        db::Database::create(ruta, QString())->close();
        baseDatos().execute("ATTACH DATABASE ? AS " + kEsquemaIntercambio, {ruta});
    }
    void TearDown() override
    {
        // Detached before the parent's TearDown runs, while the working database is still at hand.
        baseDatos().detach(kEsquemaIntercambio);
        EscuelaExportable::TearDown();
    }
    QStringList de(const QString& tabla, const QString& columna)
    {
        // The values come back sorted, so tests built on this say nothing about the order in which
        // a step writes.
        QStringList lista;
        db::Recordset filas = baseDatos().openRecordset("SELECT " + columna + " FROM intercambio.[" + tabla + "]");
        for (; !filas.eof(); filas.moveNext())
            lista << db::toText(filas.value(0));
        std::sort(lista.begin(), lista.end());
        return lista;
    }
    QString ruta;
};

// Each step is an object that does its work when ejecutar is called and answers the rows written.
// The filter sets no year, so rows of 2025 and 2026 both count; the students who left are
// excluded, not the years.
TEST_F(PasosSueltos, LosPasosDeSaludDejanFueraLasBajas)
{
    baseDatos().execute("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC) VALUES ('DNI', '40000001'), ('DNI', '40000004')");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '40000004', 1)");
    FiltroIntercambio filtro;
    filtro.clave = clave;
    TablasPorComprobar porComprobar;
    const QList<PasoIntercambio> pasos = pasosSaludVigentes(filtro, porComprobar);
    ASSERT_EQ(pasos.size(), 5);
    QList<int> filas;
    for (const PasoIntercambio& p : pasos)
        filas << p.ejecutar(baseDatos());
    // The health form gives 2 rows, one per year, and the tutor, link, health and student tables 1
    // each. DORA has rows in both health tables and adds none.
    EXPECT_EQ(filas, (QList<int>{2, 1, 1, 1, 1}));  // ANA in 2026 and 2025; DORA withdrawn
    QStringList anotadas;
    for (const db::TableChecks& t : porComprobar)
        anotadas << t.table;
    // The tables noted for checking follow the order of the steps, the same order that decides
    // which table an export names first.
    EXPECT_EQ(anotadas, (QStringList{"FICHA_SALUD_ALUM_FDA", "TUTOR", "TUTOR_ALUMNO", "SALUD_ALUM", "ALUMNO"}));
    EXPECT_EQ(de("FICHA_SALUD_ALUM_FDA", "ANIO_LECTIVO || NRO_DOC"), (QStringList{"202540000001", "202640000001"}));
    EXPECT_EQ(de("ALUMNO", "NOMBRES"), QStringList{"ANA"});
    EXPECT_EQ(de("TUTOR", "NOMBRE"), QStringList{"TITO"});
}

TEST_F(PasosSueltos, LaCopiaDelListadoYLaPlantaDelPersonal)
{
    TablasPorComprobar porComprobar;
    const int copiadas = pasoListadoA(porComprobar).ejecutar(baseDatos());
    // The step copies distinct rows, so the expected count removes duplicates too instead of
    // counting the source as it is.
    EXPECT_EQ(copiadas, baseDatos().scalar("SELECT COUNT(*) FROM (SELECT DISTINCT * FROM REPORTE_DATOS_ALUMNOS)").toInt());
    // Selecting the constant 1 gives one entry per row, whatever the columns hold.
    EXPECT_EQ(de("LISTADO_A_FDA", "1").size(), copiadas);
    EXPECT_EQ(baseDatos().resultColumns("SELECT * FROM intercambio.LISTADO_A_FDA"),
              baseDatos().resultColumns("SELECT * FROM REPORTE_DATOS_ALUMNOS"));

    baseDatos().execute("INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO) VALUES (1, '30000001', 'DOCENTE')");
    // One teacher holds a post in each of two schools; only post 1, of the filter's school, may be
    // copied.
    baseDatos().execute("INSERT INTO CargosPofa (Id_Cargo, Id_Docente, CB_CLAVE) VALUES (1, 1, ?), (2, 1, ?)",
                        {clave, "1002PP0099"});
    // Same teacher, post and school, differing only in the year: 2023 must be dropped by the
    // filter's 2026.
    baseDatos().execute("INSERT INTO Otros_Cargos_Personal (ID_DOCENTE, ID_CARGO, ANIOLECTIVO, CLAVE) VALUES "
                        "(1, 1, 2026, ?), (1, 1, 2023, ?)",
                        {clave, clave});
    // C1 has 'N' in both AREA and ASIGNATURA and is kept; C2 has 'S' in AREA and is left out.
    baseDatos().execute("INSERT INTO Carrera_Area_AsignaturaPofa (RAMA, CARRERA, AREA_ASIGNATURA, AREA, ASIGNATURA) "
                        "VALUES ('P', 'C1', 'A1', 'N', 'N'), ('P', 'C2', 'A2', 'S', 'N')");
    FiltroIntercambio filtro;
    filtro.clave = clave;
    filtro.anio = 2026;
    // One step fills four tables with a row each yet answers 1, so its result is not the sum over
    // the tables.
    EXPECT_EQ(pasoPlantaPersonal(filtro, porComprobar).ejecutar(baseDatos()), 1);
    EXPECT_EQ(de("CargosPofa", "Id_Cargo"), QStringList{"1"});
    EXPECT_EQ(de("PersonalPofa", "DOCUMENTO"), QStringList{"30000001"});
    EXPECT_EQ(de("Otros_Cargos_Personal", "ANIOLECTIVO"), QStringList{"2026"});
    EXPECT_EQ(de("Carrera_Area_AsignaturaPofa", "CARRERA"), QStringList{"C1"});
}

}  // namespace

// The export writes with small page caches of its own: the working database's comes back as it
// was, whether the export ends well or a value stops it.
TEST_F(Exportacion, LaCacheDeLaBaseVuelveASuTamanioTrasExportar)
{
    // A negative cache_size is an amount in KiB. The odd value makes sure that a reset to some
    // default cannot pass for a restored setting.
    baseDatos().execute("PRAGMA main.cache_size=-12345");
    exportar(8, 2026, {}, "Final 2026");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(baseDatos().scalar("PRAGMA main.cache_size").toInt(), -12345);

    // The second export stops at a surname of 51 characters, so the setting must also come back on
    // the failing path.
    escribirSinControles("UPDATE ALUMNO SET APELLIDOS = printf('%.51c', 'X') WHERE NRO_DOC = '40000002'");
    dialogos.answer();
    exportar(7, 0);
    EXPECT_EQ(error, -1);
    EXPECT_EQ(baseDatos().scalar("PRAGMA main.cache_size").toInt(), -12345);
}
