#include "EscuelasDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/mod_Variables.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/report/ReportControl.h"

#include <QListWidget>

namespace {

using C = ClaseEstablecimiento;

// The rows a query answers, each as "a|b|c", in its order.
QStringList filasComoTexto(const QString& sql)
{
    QStringList filas;
    for (db::Recordset r = baseDatos().openRecordset(sql); !r.eof(); r.moveNext()) {
        QStringList campos;
        for (int i = 0; i < r.fieldCount(); ++i)
            campos << db::toText(r.value(i));
        filas << campos.join('|');
    }
    return filas;
}

// Runs a listing's text into its work table and answers the rows as "a|b|c", sorted.
QStringList construir(const QString& tabla, const ConsultaSql& consulta, const QString& columnas)
{
    baseDatos().execute("DROP TABLE IF EXISTS " + tabla);
    baseDatos().execute(consulta.sql, consulta.params);
    QStringList filas = filasComoTexto("SELECT " + columnas + " FROM " + tabla);
    filas.sort();
    return filas;
}

void agregarTutor(const QString& alumno, const QString& nroDoc, const QString& apellido, const QString& nombre)
{
    baseDatos().execute("INSERT OR IGNORE INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', ?, ?, ?)",
                        {nroDoc, apellido, nombre});
    baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) "
                        "VALUES ('DNI', ?, 'DNI', ?, 1)",
                        {alumno, nroDoc});
}

// An EGB school of 2024: section 1 with GÓMEZ (three tutors) and PEÑA (none), section 2 with
// SOSA; another school's student with a tutor.
class ListadosPeriodo : public ConEscuelas {
protected:
    void SetUp() override
    {
        ConEscuelas::SetUp();
        egb = claveDe(C::EGB);
        agregarSeccion({1, egb});
        agregarSeccion({2, egb, 2024, 1, 6, 2, "B"});
        agregarSeccion({3, claveDe(C::BS), 2024, 1, 61});
        agregarInscripto(1, egb, 1, "101", "F", "GÓMEZ");
        agregarInscripto(2, egb, 1, "102", "M", "PEÑA");
        agregarInscripto(3, egb, 2, "103", "M", "SOSA");
        agregarInscripto(4, claveDe(C::BS), 3, "104", "M", "AJENO");
        agregarTutor("101", "201", "GÓMEZ", "ANA");
        agregarTutor("101", "202", "PÉREZ", "LUIS");
        agregarTutor("101", "203", "RÍOS", "EVA");
        agregarTutor("104", "204", "AJENO", "JUAN");
        auto e = crearEstablecimiento(C::EGB);
        e->Clave(egb);
        asignarEstablecimientoActual(std::move(e));
    }
    QString egb;
};

}  // namespace

TEST_F(ListadosPeriodo, TutorsGiveARowPerTutorOrOneEmptyRow)
{
    EXPECT_EQ(construir("REPORTE_DATOS_ALUMNOS", establecimientoActual().alumnoTutores(),
                        "APELLIDOS, APELLIDO_TUTOR, NOMBRE_TUTOR, NOM_PARENTESCO, CT_SECCION"),
              (QStringList{"GÓMEZ|GÓMEZ|ANA|PADRE|A", "GÓMEZ|PÉREZ|LUIS|PADRE|A", "GÓMEZ|RÍOS|EVA|PADRE|A",
                           "PEÑA||||A", "SOSA||||B"}));
    EXPECT_EQ(construir("REPORTE_DATOS_ALUMNOS", establecimientoActual().alumnoTutores(2), "APELLIDOS"),
              QStringList{"SOSA"});
}

TEST_F(ListadosPeriodo, OtherDataListOnlyStudentsWithItems)
{
    baseDatos().execute("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES "
                        "('DNI', '102', 1, 3), ('DNI', '102', 4, 1), ('DNI', '104', 1, 2)");
    EXPECT_EQ(construir("REPORTE_DATOS_ALUMNOS", establecimientoActual().alumnoOtrosDatos(),
                        "APELLIDOS, CODIGO_DATO, VALOR"),
              (QStringList{"PEÑA|1|3", "PEÑA|4|1"}));
}

// Withdrawals by date of any school year, each withdrawn inscription once.
TEST_F(ListadosPeriodo, WithdrawalsFromADate)
{
    agregarSeccion({5, egb, 2025});
    agregarInscripto(5, egb, 5, "105", "F", "FUTURA");
    baseDatos().execute("UPDATE INSCRIPCIONES SET ANIO_LECTIVO = 2025 WHERE ID_INSCRIPCION = 5");
    const struct {
        int id;
        const char* fecha;
        int estados98;
    } bajas[] = {{1, "2024-04-03", 2}, {2, "2024-04-02", 1}, {3, "2024-05-10", 0}, {5, "2025-04-01", 1},
                 {4, "2024-05-10", 1}};
    for (const auto& b : bajas) {
        baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = ? WHERE ID_INSCRIPCION = ?", {b.fecha, b.id});
        for (int i = 0; i < b.estados98; ++i)
            baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                                "VALUES (?, 98, ?)",
                                {b.id, b.fecha});
    }
    Establecimiento& e = establecimientoActual();
    EXPECT_EQ(construir("VER_BAJAS", e.bajasAlumnos("03/04/2024"), "APELLIDO_NOMBRE, DOCUMENTO, ANIO_LECTIVO"),
              (QStringList{"FUTURA, ANA|DNI: 105|2025", "GÓMEZ, ANA|DNI: 101|2024"}));
    EXPECT_EQ(construir("VER_BAJAS", e.bajasAlumnos("01/04/2024", "03/04/2024"), "DOCUMENTO"),
              (QStringList{"DNI: 101", "DNI: 102"}));
    // A withdrawal stored with its time of day belongs to its day, the last of the period too.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = '2024-04-03 18:45:00' WHERE ID_INSCRIPCION = 1");
    EXPECT_EQ(construir("VER_BAJAS", e.bajasAlumnos("03/04/2024", "03/04/2024"), "DOCUMENTO"),
              QStringList{"DNI: 101"});
    EXPECT_EQ(e.reporteBajasAlumnos(), "rpt_bajas.rpt");
}

// A special-education school lists the withdrawals of its special-education sections only,
// each once, with the shift of special education.
TEST_F(ListadosPeriodo, SpecialEducationWithdrawalsAreThoseOfItsSpecialSections)
{
    const QString esp = claveDe(C::Especial);
    agregarSeccion({11, esp, 2024, 2, 6, 1});
    agregarSeccion({12, esp, 2024, 1, 6, 1});
    agregarSeccion({13, esp, 2025, 2, 6, 1});
    const struct {
        int id;
        int seccion;
        const char* nroDoc;
        const char* fecha;
        int estados98;
    } bajas[] = {{21, 11, "121", "2024-04-03", 2}, {22, 11, "122", "2024-04-02", 1}, {23, 12, "123", "2024-05-01", 1},
                 {24, 11, "124", "2024-05-10", 0}, {25, 13, "125", "2025-04-01", 1}};
    for (const auto& b : bajas) {
        agregarInscripto(b.id, esp, b.seccion, b.nroDoc, "F", "ALUMNA");
        baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = ?, ANIO_LECTIVO = ? WHERE ID_INSCRIPCION = ?",
                            {b.fecha, b.seccion == 13 ? 2025 : 2024, b.id});
        for (int i = 0; i < b.estados98; ++i)
            baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                                "VALUES (?, 98, ?)",
                                {b.id, b.fecha});
    }
    auto especial = crearEstablecimiento(C::Especial);
    especial->Clave(esp);
    EXPECT_EQ(construir("VER_BAJAS", especial->bajasAlumnos("03/04/2024"), "DOCUMENTO, TIPO_EDUCACION, TURNO"),
              (QStringList{"DNI: 121|2|MAÑANA", "DNI: 125|2|MAÑANA"}));
    EXPECT_EQ(construir("VER_BAJAS", especial->bajasAlumnos_esp("02/04/2024", "03/04/2024"), "DOCUMENTO"),
              (QStringList{"DNI: 121", "DNI: 122"}));
    EXPECT_EQ(especial->reporteBajasAlumnos(), "rpt_bajas.rpt");
}

// The first tutor whole, never a surname of one and a name of another; an empty end runs to
// today; a withdrawn inscription is no new inscription.
TEST_F(ListadosPeriodo, NewInscriptionsOfAPeriod)
{
    baseDatos().execute("DELETE FROM TUTOR_ALUMNO WHERE NRO_DOC_TUT = '203'");
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_DESDE = ? WHERE ID_INSCRIPCION = 3",
                        {hoy().toString(Qt::ISODate)});
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = '2024-05-01' WHERE ID_INSCRIPCION = 2");
    Establecimiento& e = establecimientoActual();
    EXPECT_EQ(construir("RPT_INSCRIPCIONES", e.nuevasInscripciones("01/03/2024"),
                        "APELLIDO_NOMBRE, APELLIDO_NOMBRE_TUTOR, EDAD, CT_SECCION, ID_ESTADO"),
              (QStringList{"GÓMEZ, ANA|GÓMEZ, ANA|5|A|0", "SOSA, ANA||5|B|0"}));
    EXPECT_EQ(construir("RPT_INSCRIPCIONES", e.nuevasInscripciones("01/03/2024", "31/03/2024"), "APELLIDO_NOMBRE"),
              QStringList{"GÓMEZ, ANA"});
    // A start stored with its time of day belongs to its day, the last of the period too.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_DESDE = '2024-03-31 09:15:00' WHERE ID_INSCRIPCION = 1");
    EXPECT_EQ(construir("RPT_INSCRIPCIONES", e.nuevasInscripciones("31/03/2024", "31/03/2024"),
                        "APELLIDO_NOMBRE, EDAD, ID_ESTADO"),
              QStringList{"GÓMEZ, ANA|5|0"});
    EXPECT_EQ(e.reporteNuevasInscripciones(), "rpt_ver_alumnos_con_repitencia_ad.rpt");

    auto inicial = crearEstablecimiento(C::Inicial);
    inicial->Clave(egb);
    EXPECT_EQ(inicial->reporteNuevasInscripciones(), "rpt_ver_alumnos_sin_repitencia_ad.rpt");
    EXPECT_EQ(construir("RPT_INSCRIPCIONES", inicial->nuevasInscripciones("01/03/2024", "31/03/2024"),
                        "APELLIDO_NOMBRE"),
              QStringList{"GÓMEZ, ANA"});
}

// The new inscriptions' sheet names each inscription's current state, never its code.
TEST_F(ListadosPeriodo, NewInscriptionsPrintTheStatesName)
{
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) VALUES "
                        "(1, 60, '2024-03-01'), (3, 99, '2024-03-01')");
    Establecimiento& e = establecimientoActual();
    construir("RPT_INSCRIPCIONES", e.nuevasInscripciones("01/03/2024", "31/03/2024"), "ID_ESTADO");
    report::ReportControl control;
    control.setDataSource(&baseDatos());
    control.setReportFileName(QStringLiteral(VANTORA_FUENTES_DIR "/resources/Rpts/") + e.reporteNuevasInscripciones());
    QString texto;
    ASSERT_EQ(control.renderText(texto), 0) << control.lastErrorText().toStdString();
    QStringList estados;
    for (const QString& linea : texto.split('\n'))
        for (const char* alumno : {"GÓMEZ, ANA", "SOSA, ANA"})
            if (linea.startsWith(QString::fromUtf8(alumno)))
                estados << QString::fromUtf8(alumno) + " " + linea.section(' ', -1);
    EXPECT_EQ(estados, (QStringList{"GÓMEZ, ANA REINSCRIPTO", "SOSA, ANA INGRESANTE"})) << texto.toStdString();
}

// Section ids repeat across years and schools of one file: each row describes the section of its
// own school and year, once.
TEST_F(ListadosPeriodo, EachRowDescribesTheSectionOfItsOwnSchoolAndYear)
{
    agregarSeccion({1, egb, 2023, 1, 6, 1, "V"});
    agregarSeccion({1, claveDe(C::BS), 2024, 1, 61, 1, "Z"});
    agregarInscripto(5, claveDe(C::BS), 1, "105", "M", "AJENA");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES "
                        "('DNI', '101', 1, '0'), ('DNI', '103', 2, '0'), ('DNI', '105', 1, '0')");
    Establecimiento& e = establecimientoActual();
    EXPECT_EQ(construir("RPT_INSCRIPCIONES", e.nuevasInscripciones("01/01/2023", "31/12/2024"),
                        "APELLIDO_NOMBRE, CT_SECCION, ANIO_LECTIVO"),
              (QStringList{"GÓMEZ, ANA|A|2024", "PEÑA, ANA|A|2024", "SOSA, ANA|B|2024"}));
    e.listadoA();
    QStringList filas = filasComoTexto("SELECT APELLIDOS, CT_SECCION FROM REPORTE_DATOS_ALUMNOS");
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"GÓMEZ|A", "SOSA|B"}));
}

TEST_F(ListadosPeriodo, DatesThatAreNoDatesAreRefused)
{
    EXPECT_THROW(establecimientoActual().bajasAlumnos("31/02/2024"), db::DbError);
    EXPECT_THROW(establecimientoActual().nuevasInscripciones("01/03/2024", "2024"), db::DbError);
}

TEST_F(ListadosPeriodo, AttendanceSheetHasTheOpenInscriptionsOfTheSectionWithTheFirstTutor)
{
    agregarInscripto(6, egb, 1, "106", "F", "CERRADA", true);
    Establecimiento& e = establecimientoActual();
    e.planillaAsistencias(1);
    const QStringList filas = filasComoTexto(
        "SELECT APELLIDOS, EDAD, APELLIDO_TUTOR, NOMBRE_TUTOR FROM PLANILLA_ASISTENCIAS ORDER BY APELLIDOS");
    EXPECT_EQ(filas, (QStringList{"GÓMEZ|5|GÓMEZ|ANA", "PEÑA|5||"}));
    e.planillaAsistencias(99);
    EXPECT_EQ(contarRegistros("PLANILLA_ASISTENCIAS"), 0);
}

TEST_F(ListadosPeriodo, CustomListingColumnsCarryTheirPosition)
{
    QListWidget lista;
    establecimientoActual().listadosPersonalizadosColumnas(&lista);
    ASSERT_EQ(lista.count(), 26);
    EXPECT_EQ(lista.item(3)->text(), "Número de documento");
    EXPECT_EQ(lista.item(25)->text(), "Condición del alumno");
    EXPECT_EQ(lista.item(25)->data(Qt::UserRole).toInt(), 25);
}

// Listing A: one row per item 1-7 answered "0" or item 8 answered "1"; with height and weight
// recorded, the age is taken at the latest record, whatever the order they were entered in.
TEST_F(ListadosPeriodo, ListingATakesProblemItemsAndTheAgeAtTheLatestRecord)
{
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = '2019-04-15' WHERE NRO_DOC = '101'");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA) VALUES "
                        "('DNI', '102', 1, '0', NULL), ('DNI', '102', 8, '0', NULL), ('DNI', '102', 3, '1', NULL)");
    Establecimiento& e = establecimientoActual();
    const auto filas = [] {
        QStringList f;
        for (db::Recordset r = baseDatos().openRecordset(
                 "SELECT APELLIDOS, IDDATO, edad FROM REPORTE_DATOS_ALUMNOS");
             !r.eof(); r.moveNext())
            f << db::toText(r.value(0)) + "|" + db::toText(r.value(1)) + "|" + db::toText(r.value(2));
        f.sort();
        return f;
    };
    // No height nor weight recorded: the first tutor's form.
    e.listadoA();
    EXPECT_EQ(filas(), QStringList{"PEÑA|1|0"});

    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA) VALUES "
                        "('DNI', '101', 9, '100', '2024-05-20'), ('DNI', '101', 10, '60', '2024-03-10'), "
                        "('DNI', '101', 8, '1', NULL), ('DNI', '101', 2, '0', NULL)");
    e.listadoA();
    EXPECT_EQ(filas(), (QStringList{"GÓMEZ|2|60", "GÓMEZ|8|60", "PEÑA|1|"}));
    // The listing's template prints these rows.
    report::ReportControl control;
    control.setDataSource(&baseDatos());
    control.setReportFileName(QStringLiteral(VANTORA_FUENTES_DIR "/resources/Rpts/listadoSalud.rpt"));
    control.setFormula(0, "establecimiento = 'ESCUELA D''ANGELO'");
    control.setFormula(1, "anioLectivo = '2024'");
    QString texto;
    ASSERT_EQ(control.renderText(texto), 0) << control.lastErrorText().toStdString();
    EXPECT_TRUE(texto.contains("LISTADO A - ALUMNOS CON PROBLEMAS DE SALUD")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("GÓMEZ")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PEÑA")) << texto.toStdString();
    e.listadoA(2);
    EXPECT_TRUE(filas().isEmpty());
}

// A student inscribed in two sections has his age at the latest record in each of them, and
// his nutrition data on the rows of both.
TEST_F(ListadosPeriodo, AStudentOfTwoSectionsHasHisAgeInEach)
{
    agregarInscripto(7, egb, 1, "103", "M", "SOSA");
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = '2019-04-15' WHERE NRO_DOC = '103'");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA) VALUES "
                        "('DNI', '103', 9, '100', '2024-05-20'), ('DNI', '103', 10, '60', '2024-03-10'), "
                        "('DNI', '103', 2, '0', NULL)");
    establecimientoActual().listadoA();
    const auto filas = [](const QString& sql) {
        QStringList f;
        for (db::Recordset r = baseDatos().openRecordset(sql); !r.eof(); r.moveNext())
            f << db::toText(r.value(0)) + "|" + db::toText(r.value(1));
        f.sort();
        return f;
    };
    EXPECT_EQ(filas("SELECT IDSECCION, EDAD FROM EDADALUMNO WHERE NRO_DOC = '103'"), (QStringList{"1|60", "2|60"}));
    EXPECT_EQ(filas("SELECT CT_SECCION, edad FROM REPORTE_DATOS_ALUMNOS WHERE APELLIDOS = 'SOSA'"),
              (QStringList{"A|60", "B|60"}));
}

// A student inscribed twice in one section (and so with his ages and nutrition data twice) is
// one row per item in listing A and one row in the new inscriptions, with his own columns.
TEST_F(ListadosPeriodo, AStudentInscribedTwiceInASectionIsListedOnce)
{
    agregarInscripto(7, egb, 1, "101", "F", "GÓMEZ");
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = '2019-04-15', NOMBRES = 'Ana María' WHERE NRO_DOC = '101'");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA) VALUES "
                        "('DNI', '101', 9, '100', '2024-05-20'), ('DNI', '101', 10, '60', '2024-03-10'), "
                        "('DNI', '101', 2, '0', NULL), ('DNI', '103', 1, '0', NULL)");
    Establecimiento& e = establecimientoActual();
    e.listadoA();
    QStringList filas =
        filasComoTexto("SELECT NOMBRES, APELLIDOS, IDDATO, edad, PESO, TALLA, CT_SECCION FROM REPORTE_DATOS_ALUMNOS");
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"ANA|SOSA|1||||B", "Ana María|GÓMEZ|2|60|60|100|A"}));
    EXPECT_EQ(construir("RPT_INSCRIPCIONES", e.nuevasInscripciones("01/03/2024", "31/03/2024"),
                        "APELLIDO_NOMBRE, DOCUMENTO, APELLIDO_NOMBRE_TUTOR, CT_SECCION"),
              (QStringList{"GÓMEZ, Ana María|DNI: 101|GÓMEZ, ANA|A", "PEÑA, ANA|DNI: 102||A", "SOSA, ANA|DNI: 103||B"}));
}

// Listing A's rows come in the order of the school's inscriptions by section, each student's items
// in order, whatever the order of the students' documents: ties in the printed order fall back
// to it. A student inscribed twice in a section, with his nutrition data twice, is listed where
// he first comes.
TEST_F(ListadosPeriodo, ListingAKeepsTheOrderOfTheInscriptionsBySection)
{
    agregarInscripto(7, egb, 2, "099", "F", "ALBA");
    agregarInscripto(8, egb, 1, "103", "M", "SOSA");
    agregarInscripto(9, egb, 1, "101", "F", "GÓMEZ");
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = '2019-04-15' WHERE NRO_DOC = '101'");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA) VALUES "
                        "('DNI', '101', 9, '100', '2024-05-20'), ('DNI', '101', 10, '60', '2024-03-10'), "
                        "('DNI', '101', 8, '1', NULL), ('DNI', '101', 2, '0', NULL), ('DNI', '102', 1, '0', NULL), "
                        "('DNI', '103', 3, '0', NULL), ('DNI', '099', 5, '0', NULL)");
    establecimientoActual().listadoA();
    const QStringList filas =
        filasComoTexto("SELECT APELLIDOS, CT_SECCION, IDDATO, edad FROM REPORTE_DATOS_ALUMNOS ORDER BY rowid");
    EXPECT_EQ(filas, (QStringList{"GÓMEZ|A|2|60", "GÓMEZ|A|8|60", "PEÑA|A|1|", "SOSA|A|3|", "SOSA|B|3|",
                                  "ALBA|B|5|"}));
}

// A weight typed as something that is no number (imported "abc", "12kg") or that rounds to 0 is
// no measure: the student gets no index and is not among the nutrition problems.
TEST_F(ListadosPeriodo, ListingALeavesOutAWeightThatIsNoNumber)
{
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = '2019-04-15' WHERE NRO_DOC IN ('101', '102')");
    Establecimiento& e = establecimientoActual();
    for (const char* peso : {"abc", "12kg", "0,3"}) {
        baseDatos().execute("DELETE FROM FICHA_SALUD_ALUM");
        baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, FECHA) VALUES "
                            "('DNI', '101', 9, '100', '2024-05-20'), ('DNI', '101', 10, ?, '2024-03-10'), "
                            "('DNI', '101', 8, '1', NULL), ('DNI', '102', 9, '100', '2024-05-20'), "
                            "('DNI', '102', 10, '60', '2024-03-10'), ('DNI', '102', 8, '1', NULL)",
                            {QString::fromUtf8(peso)});
        e.listadoA();
        const QStringList filas =
            filasComoTexto("SELECT APELLIDOS, PESO, TALLA, IMC FROM REPORTE_DATOS_ALUMNOS ORDER BY APELLIDOS");
        EXPECT_EQ(filas, (QStringList{"GÓMEZ|||", "PEÑA|60|100|60"})) << peso;
    }
}

// Asked again with nothing written since, listing A stands as it was built, also after the
// caller's own transaction ends; built in a transaction that is rolled back, it is built again.
TEST_F(ListadosPeriodo, ListingAIsBuiltAgainOnlyWhenItsTablesMayHaveChanged)
{
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES "
                        "('DNI', '101', 1, '0'), ('DNI', '103', 2, '0')");
    Establecimiento& e = establecimientoActual();
    const auto filas = [] { return filasComoTexto("SELECT APELLIDOS, IDDATO FROM REPORTE_DATOS_ALUMNOS ORDER BY rowid"); };
    const auto escrituras = [] { return baseDatos().scalar("SELECT total_changes()").toLongLong(); };
    e.listadoA();
    const QStringList escuela = filas();
    ASSERT_EQ(escuela, (QStringList{"GÓMEZ|1", "SOSA|2"}));
    const qint64 antes = escrituras();
    for (int vez = 0; vez < 2; ++vez) {
        db::Transaction t(baseDatos());
        e.listadoA();
        t.commit();
    }
    e.listadoA();
    EXPECT_EQ(escrituras(), antes);
    EXPECT_EQ(filas(), escuela);

    e.listadoA(2);
    EXPECT_EQ(filas(), QStringList{"SOSA|2"});
    {
        db::Transaction t(baseDatos());
        e.listadoA();
    }
    EXPECT_EQ(filas(), QStringList{"SOSA|2"});
    e.listadoA();
    EXPECT_EQ(filas(), escuela);
}

namespace {

// GÓMEZ with a problem in item 1, SOSA in item 2: listing A of the school has both.
class ListadoAGuardado : public ListadosPeriodo {
protected:
    void SetUp() override
    {
        ListadosPeriodo::SetUp();
        baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES "
                            "('DNI', '101', 1, '0'), ('DNI', '103', 2, '0')");
    }
    static QStringList filas() { return filasComoTexto("SELECT APELLIDOS, IDDATO FROM REPORTE_DATOS_ALUMNOS ORDER BY rowid"); }
    static qint64 escritas() { return baseDatos().scalar("SELECT total_changes()").toLongLong(); }
    static qint64 esquema() { return baseDatos().scalar("PRAGMA schema_version").toLongLong(); }

    const QStringList escuela{"GÓMEZ|1", "SOSA|2"};
};

}  // namespace

// Inside one open transaction nothing ends between two askings: one row written, or the schema
// changed (the work tables cleared), is enough to build listing A again.
TEST_F(ListadoAGuardado, IsBuiltAgainAfterARowOrASchemaChangeInAnOpenTransaction)
{
    Establecimiento& e = establecimientoActual();
    db::Transaction t(baseDatos());
    e.listadoA();
    ASSERT_EQ(filas(), escuela);
    baseDatos().execute("UPDATE FICHA_SALUD_ALUM SET VALOR = '1' WHERE NRO_DOC = '103'");
    e.listadoA();
    EXPECT_EQ(filas(), QStringList{"GÓMEZ|1"});
    borrarTablasTrabajo({QStringLiteral("REPORTE_DATOS_ALUMNOS")});
    e.listadoA();
    ASSERT_TRUE(baseDatos().tableExists("REPORTE_DATOS_ALUMNOS"));
    EXPECT_EQ(filas(), QStringList{"GÓMEZ|1"});
}

// A rollback the engine makes by itself (here a statement that fails with ON CONFLICT ROLLBACK)
// takes back the listing built in that transaction. Then no row is written and other work tables
// bring the schema back to the version the listing left: only the rollback tells its tables are
// not the listing's.
TEST_F(ListadoAGuardado, IsBuiltAgainAfterTheEngineRollsItsTransactionBack)
{
    Establecimiento& e = establecimientoActual();
    e.listadoA(2);
    ASSERT_EQ(filas(), QStringList{"SOSA|2"});
    qint64 dejado = 0;
    {
        db::Transaction t(baseDatos());
        e.listadoA();
        ASSERT_EQ(filas(), escuela);
        dejado = esquema();
        EXPECT_THROW(baseDatos().execute("INSERT OR ROLLBACK INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS) "
                                         "VALUES ('DNI', '101', 'OTRO')"),
                     db::DbError);
        ASSERT_EQ(filas(), QStringList{"SOSA|2"}) << "the engine took the transaction back";
    }
    db::Transaction t(baseDatos());
    for (int i = 0; esquema() < dejado; ++i)
        baseDatos().execute(i % 2 == 0 ? "CREATE TABLE OTRO_TRABAJO (X LONG)" : "DROP TABLE OTRO_TRABAJO");
    ASSERT_EQ(esquema(), dejado);
    e.listadoA();
    EXPECT_EQ(filas(), escuela);
}

// A listing kept on one connection is never taken on another. The file is opened again and, in an
// open transaction, a student's item is changed and as many rows written as the first connection
// had when its listing was made, the schema being the one that listing left: only the
// connection tells the listing's tables are not this file's answer.
TEST_F(ListadoAGuardado, IsBuiltAgainOnTheFileOpenedAgain)
{
    Establecimiento& e = establecimientoActual();
    cerrarBase();
    programa.conectar();
    e.listadoA();
    ASSERT_EQ(filas(), escuela);
    const qint64 escritasListado = escritas();
    const qint64 esquemaListado = esquema();
    cerrarBase();

    programa.conectar();
    db::Transaction t(baseDatos());
    baseDatos().execute("UPDATE FICHA_SALUD_ALUM SET VALOR = '1' WHERE NRO_DOC = '101'");
    baseDatos().execute("CREATE TEMP TABLE RELLENO (X LONG)");
    baseDatos().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                        "INSERT INTO RELLENO SELECT i FROM n",
                        {escritasListado - escritas()});
    ASSERT_EQ(escritas(), escritasListado);
    ASSERT_EQ(esquema(), esquemaListado);
    e.listadoA();
    EXPECT_EQ(filas(), QStringList{"SOSA|2"});
}
