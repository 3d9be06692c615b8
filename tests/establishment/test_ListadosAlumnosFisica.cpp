/*
 * Checks the student listings of a physical-education centre, whose groups can meet in two cycles,
 * the school year and the summer. The fixture makes the centre the current school and enrols three
 * students in two groups. The tests ask that school for a query, run it into a work table and
 * compare the rows as sorted text, or print the table through the template the school names. The
 * listings share the table REPORTE_DATOS_ALUMNOS, so each one must be read or printed before the
 * next is built.
 */
#include "EscuelasDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/docente.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoFC.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/report/ReportControl.h"

#include <functional>

namespace {

using C = ClaseEstablecimiento;

// The rows of a work table as "a|b|c", sorted.
QStringList filas(const QString& tabla, const QString& columnas)
{
    // A field without a value leaves nothing between its bars, as in "BENITEZ||CICLO LECTIVO".
    QStringList out;
    for (db::Recordset r = baseDatos().openRecordset("SELECT " + columnas + " FROM " + tabla); !r.eof(); r.moveNext()) {
        QStringList campos;
        for (int i = 0; i < r.fieldCount(); ++i)
            campos << db::toText(r.value(i));
        out << campos.join('|');
    }
    // The query asks for no order, so expected rows are written in text order: ACCIÓN DE VERANO
    // comes before CICLO LECTIVO for the same student.
    out.sort();
    return out;
}

// The query itself writes the work table, so the old one is dropped first and no rows of an
// earlier listing remain. The name given here must be the one the query writes to, as it is used
// only for the drop.
void construir(const QString& tabla, const ConsultaSql& consulta)
{
    baseDatos().execute("DROP TABLE IF EXISTS " + tabla);
    baseDatos().execute(consulta.sql, consulta.params);
}

// The physical-education centre of the test schools logged in, with two gymnastics groups of
// 2024 (offer 4005, speciality 1, category 2801 subcategory 1, learning level 1, morning):
//   G1  Monday and Wednesday of the school year          ALVAREZ (tutor GÓMEZ), BENITEZ (no tutor)
//   G2  Monday of the school year, Friday of the summer  CASTRO (tutor RÍOS)
class ListadosCentroFisico : public ConEscuelas {
protected:
    void SetUp() override
    {
        ConEscuelas::SetUp();
        auto actual = crearEstablecimiento(C::FC);
        actual->Clave(clave);
        // Ownership passes to the program's context, and the tests get the school back through
        // establecimientoActual(). This comes before the groups, which are saved through
        // establecimientoFC().
        asignarEstablecimientoActual(std::move(actual));
        g1 = guardarGrupo("G1", QList<HorarioDia>{{"Lunes", QTime(8, 0), QTime(9, 0)}, {"Miércoles", QTime(8, 0), QTime(9, 0)}});
        g2 = guardarGrupo("G2", QList<HorarioDia>{{"Lunes", QTime(10, 0), QTime(11, 0)}});
        // Gives G2 its second cycle, which is why CASTRO appears twice in listings made per cycle.
        // The Monday row saved with the group remains the first, so listings that take only the
        // first row show CICLO LECTIVO.
        baseDatos().execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CICLOLECT_ACCIONVER) "
                            "VALUES (?, ?, 2024, 5, 2)",
                            {g2, clave});
        // The first argument is the inscription's id. The tests use 1, 2 and 3 directly when they
        // add meals, states and withdrawals.
        agregarInscripto(1, clave, g1, "301", "F", "ALVAREZ");
        agregarInscripto(2, clave, g1, "302", "M", "BENITEZ");
        agregarInscripto(3, clave, g2, "303", "M", "CASTRO");
        baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES "
                            "('DNI', '401', 'GÓMEZ', 'ANA'), ('DNI', '403', 'RÍOS', 'EVA')");
        baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) "
                            "VALUES ('DNI', '301', 'DNI', '401', 1), ('DNI', '303', 'DNI', '403', 1)");
    }

    // Reads the new id back as the highest in SECCIONES, which holds only if nothing else is
    // inserted between saving and reading. The group's values go by position, so their order must
    // follow GrupoFC.
    qint32 guardarGrupo(const QString& nombre, const QList<HorarioDia>& dias)
    {
        establecimientoFC().GuardarSeccion(GrupoFC{1, 4005, 2801, 1, 1, "M", nombre, 1, 60, dias, {}, "", 0, 0, 0, 1});
        return retornarMayorId("id_seccion", "SECCIONES");
    }

    QString clave = claveDe(C::FC);
    qint32 g1 = 0;
    qint32 g2 = 0;
};

}  // namespace

// Each student once per cycle of his group's timetable, however many days it meets; the other
// data take the cycle of the group's first timetable row; a student without tutors is left
// out of the tutors listing.
TEST_F(ListadosCentroFisico, EachListingGivesAStudentOncePerCycleOfHisGroup)
{
    // BENITEZ, document 302, gets no data here, so he is missing from the other-data and meals
    // listings. The health listing still shows him, with an empty value.
    baseDatos().execute("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES "
                        "('DNI', '301', 1, 3), ('DNI', '303', 1, 2)");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '303', 1, '0')");
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1), (1, 3)");
    Establecimiento& e = establecimientoActual();
    const struct {
        const char* listado;
        // Kept as a function so that each query is built just before it runs, after the previous
        // case has been read.
        std::function<ConsultaSql()> consulta;
        QStringList esperadas;
    } casos[] = {
        {"tutores", [&] { return e.alumnoTutores(); },
         {"ALVAREZ|GÓMEZ|CICLO LECTIVO", "CASTRO|RÍOS|ACCIÓN DE VERANO", "CASTRO|RÍOS|CICLO LECTIVO"}},
        {"otros datos", [&] { return e.alumnoOtrosDatos(); },
         {"ALVAREZ|3|CICLO LECTIVO", "CASTRO|2|CICLO LECTIVO"}},
        {"salud", [&] { return e.alumnoSalud(); },
         {"ALVAREZ||CICLO LECTIVO", "BENITEZ||CICLO LECTIVO", "CASTRO|0|ACCIÓN DE VERANO", "CASTRO|0|CICLO LECTIVO"}},
        {"SAE", [&] { return e.alumnoSae(); },
         {"ALVAREZ|COMEDOR SIMPLE|CICLO LECTIVO", "CASTRO|COMEDOR SIMPLE|ACCIÓN DE VERANO",
          "CASTRO|COMEDOR SIMPLE|CICLO LECTIVO"}},
    };
    // Matched to the cases by position: a new case needs its columns at the same index.
    const QString columnas[] = {"APELLIDOS, APELLIDO_TUTOR, CICLO", "APELLIDOS, VALOR, CICLO",
                                "APELLIDOS, VALOR, CICLO", "APELLIDOS, SAE, CICLO"};
    int i = 0;
    for (const auto& c : casos) {
        construir("REPORTE_DATOS_ALUMNOS", c.consulta());
        EXPECT_EQ(filas("REPORTE_DATOS_ALUMNOS", columnas[i++]), c.esperadas) << c.listado;
    }
    // One group, with its description.
    construir("REPORTE_DATOS_ALUMNOS", e.alumnoTutores(g1));
    // G1 also holds BENITEZ, who has no tutor, so one row is left.
    EXPECT_EQ(filas("REPORTE_DATOS_ALUMNOS", "APELLIDOS, CT_SECCION, OFERTA, CATEGORIA, SUBCATEGORIA, TURNOS"),
              QStringList{"ALVAREZ|G1|GIMNASIA|NIÑOS|PRE-INFANTIL (3 A 7 AÑOS)|MAÑANA"});
}

// Listing A takes vaccination (item 8) only when incomplete, as the common listing does; the
// withdrawals carry the group's subcategory; every listing prints through its template.
TEST_F(ListadosCentroFisico, ListingsPrintThroughTheCentreTemplates)
{
    baseDatos().execute("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '301', 1, 3)");
    // The answers read in opposite ways: "1" in item 8 puts ALVAREZ on listing A and "0" there
    // keeps BENITEZ off, while "0" in item 1 puts CASTRO on it.
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES "
                        "('DNI', '301', 8, '1'), ('DNI', '302', 8, '0'), ('DNI', '303', 1, '0')");
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 3)");
    // Withdraws BENITEZ, which makes him the only row of the withdrawals and takes him out of the
    // new inscriptions.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = '2024-04-03' WHERE ID_INSCRIPCION = 2");
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                        "VALUES (2, 98, '2024-04-03')");
    Establecimiento& e = establecimientoActual();

    // Unlike the other listings, this one fills its work table itself and hands back no query to
    // run.
    e.listadoA();
    EXPECT_EQ(filas("REPORTE_DATOS_ALUMNOS", "APELLIDOS, IDDATO, APELLIDO_TUTOR, CICLO"),
              (QStringList{"ALVAREZ|8|GÓMEZ|CICLO LECTIVO", "CASTRO|1|RÍOS|ACCIÓN DE VERANO",
                           "CASTRO|1|RÍOS|CICLO LECTIVO"}));
    construir("VER_BAJAS", e.bajasAlumnos("01/04/2024"));
    EXPECT_EQ(filas("VER_BAJAS", "DOCUMENTO, SUBCATEGORIA, CICLO"),
              QStringList{"DNI: 302|PRE-INFANTIL (3 A 7 AÑOS)|CICLO LECTIVO"});

    const struct {
        // Fills the work table and then answers the template's file name. The table has to stay as
        // it is until the report is rendered.
        std::function<QString()> construir;
        const char* plantilla;
        // This and the next are texts the printed report must contain. The last case has no title
        // to look for and gives a student and his tutor instead.
        const char* titulo;
        const char* alumno;
    } casos[] = {
        {[&] { construir("REPORTE_DATOS_ALUMNOS", e.alumnoTutores()); return e.reporteAlumnoTutores(); },
         "alumnostutores_cef.rpt", "LISTADO DE ALUMNOS Y FAMILIARES/TUTORES", "CASTRO"},
        {[&] { construir("REPORTE_DATOS_ALUMNOS", e.alumnoOtrosDatos()); return e.reporteAlumnosOtrosDatos(); },
         "alumnosOtrosDatos_cef.rpt", "LISTADO DE OTROS DATOS DE LOS ALUMNOS", "ALVAREZ"},
        {[&] { construir("REPORTE_DATOS_ALUMNOS", e.alumnoSalud()); return e.reporteAlumnoSalud(); },
         "alumnosalud_cef.rpt", "LISTADO DE DATOS DE SALUD DE LOS ALUMNOS", "BENITEZ"},
        {[&] { construir("REPORTE_DATOS_ALUMNOS", e.alumnoSae()); return e.reporteAlumnosSae(); },
         "alumnossae_cef.rpt", "LISTADO DE ALUMNOS DEL SERVICIO ALIMENTARIO ESCOLAR", "CASTRO"},
        {[&] { e.listadoA(); return e.reporteListadoSalud(); },
         "listadoSalud_cef.rpt", "LISTADO A - ALUMNOS CON PROBLEMAS DE SALUD", "ALVAREZ"},
        {[&] { construir("VER_BAJAS", e.bajasAlumnos("01/04/2024")); return e.reporteBajasAlumnos(); },
         "rpt_bajas_cef.rpt", "ALUMNOS DADOS DE BAJA", "BENITEZ"},
        {[&] {
             // Being the last case, it leaves this table filled for the check after the loop.
             construir("RPT_INSCRIPCIONES", e.nuevasInscripciones("01/03/2024", "31/03/2024"));
             return e.reporteNuevasInscripciones();
         },
         "rpt_ver_alumnos_sin_repitencia_ad.rpt", "CASTRO, ANA", "RÍOS, EVA"},
    };
    for (const auto& c : casos) {
        const QString plantilla = c.construir();
        EXPECT_EQ(plantilla, c.plantilla);
        report::ReportControl control;
        control.setDataSource(&baseDatos());
        control.setReportFileName(QStringLiteral(VANTORA_FUENTES_DIR "/resources/Rpts/") + plantilla);
        control.setFormula(0, "establecimiento = 'CEF 11'");
        control.setFormula(1, "anioLectivo = '2024'");
        QString texto;
        // Zero means the report was rendered. Any other result ends the test, as there would be no
        // text to search.
        ASSERT_EQ(control.renderText(texto), 0) << c.plantilla << ": " << control.lastErrorText().toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.alumno))) << texto.toStdString();
    }
    // A new inscription once, whatever the cycles of its group's timetable.
    EXPECT_EQ(filas("RPT_INSCRIPCIONES", "APELLIDO_NOMBRE, ANIO_EST, TURNO, CICLO"),
              (QStringList{"ALVAREZ, ANA|NIÑOS|MAÑANA|CICLO LECTIVO", "CASTRO, ANA|NIÑOS|MAÑANA|CICLO LECTIVO"}));
}
