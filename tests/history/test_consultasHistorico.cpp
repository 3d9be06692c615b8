#include "EscuelaHistorica.h"

#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/consultasHistorico.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/SintesisSecciones.h"
#include "history/ImpresionHistorico.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/report/ReportPreview.h"

#include <QDialog>
#include <functional>

namespace {

using Historico = EscuelaHistorica;

QStringList filas(const QString& sql, const db::Params& params = {})
{
    QStringList resultado;
    for (db::Recordset r = baseDatos().openRecordset(sql, params); !r.eof(); r.moveNext()) {
        QStringList valores;
        for (int i = 0; i < r.fieldCount(); ++i)
            valores << db::toText(r.value(i));
        resultado << valores.join('/');
    }
    return resultado;
}

}  // namespace

TEST_F(Historico, EachCountTakesInAndLeavesOutWhatItSays)
{
    // A section row with id 0, so that only the counts' own condition can leave FEDERICO out.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_SECCION) VALUES (0, 2022, ?, 1, 6, 1, 'X')",
                        {clave});
    struct Caso {
        const char* cuenta;
        std::function<int()> contar;
        int esperado;
    };
    const Caso casos[] = {
        // School: ALBA, BRUNO, GUSTAVO; not the withdrawn, not EVA of the dropped section.
        {"alumnos activos", [&] { return contarAlumnosActivos(clave, 2022); }, 3},
        {"activos, en la cuenta por sexo", [&] { return contarActivosPorSexo(clave, 2022).alumnos; }, 3},
        {"mujeres activas", [&] { return contarActivosPorSexo(clave, 2022).mujeres; }, 1},
        // ALBA, CORA, EVA (dropped section), HILDA: withdrawn ones and dropped sections count.
        {"mujeres inscriptas", [&] { return contarMujeresInscriptas(clave, 2022); }, 4},
        {"condición ninguna", [&] { return contarAlumnosCondicion(clave, 2022, CondicionConteo::Ninguna); }, 8},
        {"condición polimodal", [&] { return contarAlumnosCondicion(clave, 2022, CondicionConteo::Polimodal); }, 1},
        {"otro año", [&] { return contarAlumnosActivos(clave, 2023); }, 1},
        // Section 1: two open, two withdrawn, a girl of each.
        {"sección activos", [&] { return contarAlumnosSeccionAnio(clave, 1, 2022); }, 2},
        {"sección mujeres activas", [&] { return contarMujeresActivasSeccion(clave, 1, 2022); }, 1},
        {"sección bajas", [&] { return contarBajasSeccion(clave, 1, 2022); }, 2},
        {"sección mujeres bajas", [&] { return contarMujeresBajasSeccion(clave, 1, 2022); }, 1},
        {"sección inscripciones", [] { return contarInscripcionesSeccion(1, 2022); }, 4},
        {"sección inscripciones activas", [] { return contarInscripcionesActivasSeccion(1, 2022); }, 2},
        {"sección inscripciones mujeres", [] { return contarInscripcionesMujeresSeccion(1, 2022); }, 2},
        // The dropped section's open inscription is open.
        {"sección dada de baja", [&] { return contarAlumnosSeccionAnio(clave, 2, 2022); }, 1},
        // A section without inscriptions.
        {"sección vacía activos", [&] { return contarAlumnosSeccionAnio(clave, 3, 2022); }, 0},
        {"sección vacía bajas", [&] { return contarBajasSeccion(clave, 3, 2022); }, 0},
        {"sección vacía inscripciones", [] { return contarInscripcionesSeccion(3, 2022); }, 0},
        // Section 0 never counts girls (the counts of girls leave it out).
        {"sección 0 mujeres", [&] { return contarMujeresActivasSeccion(clave, 0, 2022); }, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.contar(), c.esperado) << c.cuenta;
}

TEST_F(Historico, ASectionListsEveryInscriptionWithItsConditionInOrder)
{
    asignarAnioHistorico(2022);
    const ConsultaSql alumnos = sqlAlumnosSeccionHistorico(1, 2022);
    // By condition text ("BAJA" before "INSCRIPTO"), boys first, then surname.
    QStringList lista;
    for (const QString& fila : filas(alumnos.sql, alumnos.params))
        lista << fila.section('/', 0, 2);
    const QString activo = filas("SELECT DESCR_ESTADO FROM ESTADO WHERE ID_ESTADO = 51").value(0);
    const QString baja = filas("SELECT DESCR_ESTADO FROM ESTADO WHERE ID_ESTADO = 98").value(0);
    EXPECT_EQ(lista, (QStringList{baja + "/M/DIEGO", baja + "/F/CORA", activo + "/M/BRUNO", activo + "/F/ALBA"}));

    const ConsultaSql vacia = sqlAlumnosSeccionHistorico(3, 2022);
    EXPECT_TRUE(filas(vacia.sql, vacia.params).isEmpty());
}

TEST_F(Historico, TheFoodServicesOfAnInscriptionOfTheSchool)
{
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (2, 1), (1, 1), (1, 11)");
    const ConsultaSql alba = sqlSaeHistorico(1);
    EXPECT_EQ(filas(alba.sql, alba.params), (QStringList{"1/1/COMEDOR SIMPLE/1", "1/2/COPA DE LECHE SIMPLE/2"}));
    const ConsultaSql otraEscuela = sqlSaeHistorico(11);
    EXPECT_TRUE(filas(otraEscuela.sql, otraEscuela.params).isEmpty());
}

TEST_F(Historico, ThePrintedListHasOneRowPerInscriptionAgedOnJune30WithOneWholeTutor)
{
    asignarAnioHistorico(2022);
    crearTablaRptAlumnos(1, 2022);
    // ALBA, born 15/07/2010, is 11 on 30/06/2022. Her tutor is the one linked first, whole:
    // a tutor's columns taken one by one would give GÓMEZ ANDREA ABOGADA.
    EXPECT_EQ(filas("SELECT APELLIDOS, EDAD, APELLIDO_TUTOR, NOMBRE_TUTOR, OCUPACION_TUTOR, NACIONALIDAD_TUTOR "
                    "FROM Rpt_Alumnos ORDER BY APELLIDOS"),
              (QStringList{"ALBA/11/GÓMEZ/JUAN/ALBAÑIL/ARGENTINA", "BRUNO/12////", "CORA/12////", "DIEGO/12////"}));
    crearTablaRptAlumnos(3, 2022);
    EXPECT_TRUE(filas("SELECT * FROM Rpt_Alumnos").isEmpty());
}

TEST_F(Historico, TheSynthesisOfAnEarlierYearCountsThoseWhoLeftApart)
{
    asignarAnioHistorico(2022);
    crearTablasSintesisHistorico();
    // Sections with inscriptions only; M, F, T of those who stayed, BM, BF, BT of those who left.
    EXPECT_EQ(filas("SELECT ID_SECCION, M, F, T, BM, BF, BT FROM Rpt_Secciones ORDER BY ID_SECCION"),
              (QStringList{"1/1/1/2/1/1/2", "2/0/1/1/0/0/0", "4/1/0/1/0/0/0", "5/0/0/0/1/1/2"}));
}

TEST_F(Historico, APhysicalEducationCentreCountsItsGroupsInAnotherServiceByTheirDeclaredNumbers)
{
    const QString cef = "1001FC0001";
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', 'FC', 'F', '0001', 'CEF DE PRUEBA')",
                        {cef});
    // Group 1 at the centre; groups 2 (live) and 3 (dropped) in another educational service.
    for (int grupo : {1, 2, 3})
        baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                            "CT_SECCION, COD_LUGAR, FECHA_BAJA) VALUES (?, 2022, ?, 1, 28, 1, 'G', ?, ?)",
                            {grupo, cef, grupo == 1 ? 1 : 4, grupo == 3 ? QVariant("2022-06-01") : db::nullValue()});
    baseDatos().execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CANTVARONES, "
                        "CANTMUJERES, CANTTOTAL) VALUES (2, ?1, 2022, 1, 3, 2, 5), (2, ?1, 2022, 3, 9, 9, 18), "
                        "(3, ?1, 2022, 2, 1, 1, 2)",
                        {cef});
    // At the centre, a boy who stayed and a girl who left.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE, FECHA_BAJA) VALUES (50, 'DNI', '30000002', 2022, ?1, 1, "
                        "'2022-03-01', NULL), (51, 'DNI', '30000001', 2022, ?1, 1, '2022-03-01', '2022-05-01')",
                        {cef});
    auto e = crearEstablecimiento(ClaseEstablecimiento::FC);
    e->Clave(cef);
    asignarEstablecimientoActual(std::move(e));
    asignarAnioHistorico(2022);
    establecimientoActual().CrearTabla_SintesisDeSeccionH();
    EXPECT_EQ(filas("SELECT ID_SECCION, M, F, T, BM, BF, BT FROM Rpt_Secciones ORDER BY ID_SECCION"),
              (QStringList{"1/1/0/1/0/1/1", "2/3/2/5/0/0/0", "3/0/0/0/1/1/2"}));

    // Its own template prints them.
    QString texto;
    dialogos.driveModal([&](QDialog& vista) {
        texto = dynamic_cast<report::ReportPreview&>(vista).document().toText();
        return 0;
    });
    imprimirSintesisHistorico();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("SÍNTESIS DE GRUPOS DEL CEF"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Bajas T")) << texto.toStdString();
}
