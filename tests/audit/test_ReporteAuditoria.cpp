/*
 * Runs the whole audit on a small test school and checks the text it leaves in the reports folder.
 * Each test first puts sections, students and inscriptions in the database, then calls
 * auditarEscuela, and only then reads the school's report 1001PP0002.txt or the shared
 * ReporteGeneral.txt with leer. One test compares a full report line by line; the others check
 * what changes with a setting, with little or nothing to report, with a locality taken from the
 * list, or when the report cannot be created.
 */
#include "EscuelaAuditada.h"

#include "audit/AjustesAuditoria.h"
#include "audit/EjecucionAuditoria.h"
#include "audit/archivo.h"
#include "data/Mdb.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

namespace {

class ReporteAuditoria : public EscuelaAuditada {
protected:
    // Two sections: MUÑOZ, JOSÉ is nine in the first-year section A and has four inscriptions in
    // the physical-education section B (level 28, cycle 1: ages 3 to 7); GARCÍA, ANA was born
    // in 1850.
    void prepararEscuela()
    {
        // The same two levels, 6 and 28, that the sections below are given.
        escuela->codigos = {6, 28};
        seccion(1, "A", 1, 6, 1);
        seccion(2, "B", 1, 28, 1, "I", 1, "T");
        // Nine in the audited year (2024 - 2015), so outside the 3 to 7 of section B; in section A
        // his age draws no message.
        alumno("30111222", "MUÑOZ", "JOSÉ", "M", "2015-01-01");
        // The birth year puts her both in the list of records not imported and, with two messages
        // of her own, among the students.
        alumno("30333444", "GARCÍA", "ANA", "F", "1850-05-01");
        inscribir(1, "30111222");
        // Four is the smallest number that passes the limit of three inscriptions in the report's
        // message.
        for (int i = 0; i < 4; ++i)
            inscribir(2, "30111222");
        // Brings section A to two students, under the minimum of 5, which is where its enrolment
        // warning comes from.
        inscribir(1, "30333444");
    }

    // Audits the school for 2024, the year that the expected ages and headings count on. The
    // general report is opened to append and closed before returning, so a test reads it only once
    // the run has finished with it.
    FinAuditoria auditarEscuela()
    {
        archivo general;
        general.crear(::carpetaReportes() + "ReporteGeneral.txt", archivo::Apertura::Agregar);
        const FinAuditoria fin = auditar(*escuela, 2024, general);
        general.Cerrar();
        return fin;
    }
};


// A ruler under a student's heading is as long as the heading in characters, not in UTF-8 bytes:
// "GARCÍA, ANA DNI: 30333444" takes 25, though its Í is two bytes. Under fixed titles the length
// can differ from the text, so each test gives it as a number.
QString regla(int largo, char c = '-')
{
    return QString(largo, QLatin1Char(c));
}

// The closing paragraph up to the help desk's telephone and mail, which are settings and so are
// added by the test. It is compared character by character, final space included.
const QString kCierre = QStringLiteral(
    "PARA MODIFICAR UNA SECCION, SELECCIONELA, PRESIONE EL BOTON MODIFICAR Y CAMBIE O AGREGUE LOS DATOS NECESARIOS "
    "Y PRESIONE EL BOTON GUARDAR PARA GRABAR LOS CAMBIOS. PARA MODIFICAR LOS DATOS DE UN ALUMNO, SELECCIONE LA "
    "OPCION 'MODIFICAR DATOS DEL ALUMNO' DEL MENU ALUMNOS. LOCALICE AL ALUMNO MEDIANTE EL BUSCADOR, CAMBIE O AGREGUE "
    "LOS DATOS NECESARIOS Y PRESIONE EL BOTON GUARDAR ALUMNO PARA GRABAR LOS CAMBIOS. PARA DAR DE BAJA A UN ALUMNO O "
    "REUBICARLO: INGRESE A ESTAS ACCIONES DESDE EL MENU ALUMNOS Y SELECCIONE AL ALUMNO MEDIANTE EL BUSCADOR. PARA "
    "MODIFICAR LOS DATOS DEL TUTOR DE UN ALUMNO, SELECCIONE LA OPCION MODIFICAR DATOS DEL ALUMNO EN EL MENU ALUMNOS. "
    "LOCALICE AL ALUMNO MEDIANE EL BUSCADOR, SELECCIONE EL TUTOR CORRESPONDIENTE Y MODIFIQUE O INGRESE LOS DATOS "
    "NECESARIOS. PRESIONE EL BOTON GUARDAR PARA GRABAR LOS CAMBIOS. SI TIENE DUDAS, CONSULTE GRATUITAMENTE EN EL ");

}  // namespace

TEST_F(ReporteAuditoria, ReporteDeUnaEscuelaConObservaciones)
{
    prepararEscuela();
    ASSERT_EQ(auditarEscuela(), FinAuditoria::completa);
    const QByteArray bytes = leer("1001PP0002.txt");
    // The report is split at line feeds below, so a carriage return would stay at the end of every
    // line.
    EXPECT_FALSE(bytes.contains('\r'));
    EXPECT_TRUE(bytes.contains("MU\xC3\x91OZ, JOS\xC3\x89 DNI: 30111222")) << "UTF-8, as a Linux editor reads it";

    const QString blanco = "  ";
    // Blank lines are not empty: they hold one, two, four or five spaces, and the number matters
    // to the comparison. GARCÍA comes before MUÑOZ although she is inscribed after him.
    const QStringList esperado = {
        "Reporte de Auditoría", blanco, "Año auditado: 2024", regla(20, '='), blanco,
        "Versión: 5.0", regla(18), blanco,
        "Datos del Establecimiento:", regla(25),
        "Clave: 1001PP0002", "Nombre: ESCUELA DE PRUEBA", "Dependencia: OFICIAL PROVINCIAL",
        "Rama: EDUCACIÓN PRIMARIA", "Organización: ESCUELA PRIMARIA", "Calle: CALLE 7 Nro. 123",
        "Localidad: LA PLATA C.P. 1900", "Telefono: 4211111", "E-Mail: escuela@abc.gob.ar", blanco,
        "Fecha: 04/03/2024", blanco,
        "RECORDATORIO", regla(12),
        " 1. VERIFIQUE QUE ESTE BIEN CONFIGURADA LA FECHA DE LA PC.",
        " 2. CADA TEXTO DESCRIPTIVO VA PRECEDIDO DE LA PALABRA 'ERROR' O 'ADVERTENCIA'. SI ES 'ERROR' DEBE CORREGIR "
        "LOS DATOS. SI ES 'ADVERTENCIA' DEBE VERIFICAR Y CORREGIR SOLO SI CORRESPONDE",
        " 3. LOS PROCEDIMIENTOS PARA CORREGIR LA INFORMACION SE DETALLAN AL FINAL DE ESTE REPORTE.",
        " 4. CUANDO CORRIJA LOS ERRORES VERIFIQUE QUE ESTA TRABAJANDO EN EL CICLO LECTIVO CORRESPONDIENTE.",
        blanco, regla(119), blanco,
        "OBSERVACIONES RESPECTO A LA BASE DE DATOS DE ESTE ESTABLECIMIENTO", regla(65), blanco,
        "Registros NO IMPORTADOS por contener error el en rango de fecha permitido", regla(73, '='), blanco,
        "     GARCÍA ANA DNI 30333444",
        "REFERIDAS A LAS SECCIONES", regla(25), "    ",
        "    ", "Turno: MAÑANA Año: 1 Sección: A Modalidad:   Terminalidad: ", regla(80),
        "    * ADVERTENCIA: La cantidad de alumnos de la sección de referencia está fuera del rango permitido "
        "(5 a 45). Verifique la matrícula.",
        "    ", "REFERIDAS A LOS ALUMNOS Y TUTORES", regla(33), "    ",
        "GARCÍA, ANA DNI: 30333444", regla(25),
        "    * ERROR: El año de nacimiento del alumno de referencia no es válido. Verifique la fecha de nacimiento.",
        "    * ADVERTENCIA: La edad del alumno de referencia está fuera del rango esperado para el año de estudio que "
        "cursa. Verifique la fecha de nacimiento y el año de estudio.",
        " ", " ",
        "MUÑOZ, JOSÉ DNI: 30111222", regla(25),
        "    * ADVERTENCIA: La edad del alumno de referencia de CEF, CEC, ARTISTICA u TPP no corresponde a la "
        "subcategoría o al nivel en el que se encuentra inscripto. Verifique las fechas de nacimiento y corrija si es "
        "necesario.",
        " ",
        "    * ADVERTENCIA: El alumno de referencia tiene más de tres inscripciones en el Centro de Educación Física. "
        "Verifique sus inscripciones.",
        " ", " ",
        "    ", "    ", blanco, regla(111),
        regla(80), "Nivel: E.G.B. / EDUCACIÓN PRIMARIA Cantidad de Años: 1",
        "     ADVERTENCIA: El nivel de referencia no tiene alumnos inscriptos en todos sus años de estudio. Verifique "
        "las secciones y las inscripciones.",
        "     ", blanco, blanco, blanco, regla(111), blanco,
        "PROCEDIMIENTOS PARA MODIFICAR LA INFORMACIÓN", regla(111), blanco,
        kCierre + "0800-222-6588 O EN mesadeayuda@abc.gob.ar",
        blanco,  // two blanks without a line feed end the file
    };
    EXPECT_EQ(QString::fromUtf8(bytes).split('\n'), esperado);
}

// The help desk of the closing line is a setting.
TEST_F(ReporteAuditoria, LaMesaDeAyudaEsUnAjuste)
{
    {
        // The block ends before the audit because QSettings writes its pending values to disk when
        // destroyed.
        QSettings ajustes(QSettings::IniFormat, QSettings::UserScope, "Vantora", "Vantora50");
        ajustes.setValue("auditoria/telefonoMesaAyuda", "0800-111-2222");
        ajustes.setValue("auditoria/correoMesaAyuda", "ayuda@escuelas.gob.ar");
    }
    seccion(1, "A", 1, 6, 1);
    ASSERT_EQ(auditarEscuela(), FinAuditoria::completa);
    EXPECT_TRUE(leer("1001PP0002.txt").endsWith(("0800-111-2222 O EN ayuda@escuelas.gob.ar\n  ")));
}

// With nothing to report the file has the header, reminders, rulers and closing, and the
// general file only the run's opening and closing texts.
TEST_F(ReporteAuditoria, SinObservaciones)
{
    // A section with no inscriptions draws no enrolment warning, unlike one with two students.
    seccion(1, "A", 1, 6, 1);
    ASSERT_EQ(auditarEscuela(), FinAuditoria::completa);
    const QStringList lineas = QString::fromUtf8(leer("1001PP0002.txt")).split('\n');
    // The first 34 lines are the same heading and reminders as in the full report, so index 34 is
    // where the observations would begin.
    ASSERT_EQ(lineas.size(), 48);
    EXPECT_EQ(lineas.mid(34, 6), (QStringList{"    ", "    ", "  ", regla(111), "  ", "  "}));
    // The texts follow one another without line feeds. The pattern is anchored at both ends, so it
    // also proves that the file holds a single run; the times vary and are matched only by their
    // form.
    EXPECT_TRUE(QString::fromUtf8(leer("ReporteGeneral.txt"))
                    .contains(QRegularExpression("^Establecimiento: 1001PP0002Año auditado: 2024Inicio procesamiento: "
                                                 "\\d\\d:\\d\\d:\\d\\dFin procesamiento: \\d\\d:\\d\\d:\\d\\d $")));
}

// Without student rows of the import checks, the students with consolidation messages are
// listed on their own, without the students' title.
TEST_F(ReporteAuditoria, SoloMensajesDeConsolidacion)
{
    seccion(1, "NATACION", 1, 28, 0, "I", 1);
    // Six in 2024; her four inscriptions are what gives her a message.
    alumno("30111222", "PAZ", "EVA", "F", "2018-01-01");
    for (int i = 0; i < 4; ++i)
        inscribir(1, "30111222");
    ASSERT_EQ(auditarEscuela(), FinAuditoria::completa);
    const QStringList lineas = QString::fromUtf8(leer("1001PP0002.txt")).split('\n');
    EXPECT_FALSE(lineas.contains("REFERIDAS A LOS ALUMNOS Y TUTORES"));
    const qsizetype i = lineas.indexOf("PAZ, EVA DNI: 30111222");
    // indexOf gives -1 when the heading is missing; going on would compare lines from the start of
    // the file.
    ASSERT_GT(i, 0);
    EXPECT_EQ(lineas.mid(i + 1, 3),
              (QStringList{regla(22),
                           "    * ADVERTENCIA: El alumno de referencia tiene más de tres inscripciones en el Centro de "
                           "Educación Física. Verifique sus inscripciones.",
                           " "}));
}

// A locality chosen from the list, with no name typed, is printed by its name on the list.
TEST_F(ReporteAuditoria, LaLocalidadElegidaDeLaListaSeImprimePorSuNombre)
{
    // Must come before the audit, which prints the school's data. The postal code stays 1900, as
    // with LA PLATA in the full report: only the name changes.
    baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET DESC_LOC = NULL, IDLOCALIDAD = 1");
    seccion(1, "A", 1, 6, 1);
    ASSERT_EQ(auditarEscuela(), FinAuditoria::completa);
    EXPECT_TRUE(QString::fromUtf8(leer("1001PP0002.txt")).split('\n').contains("Localidad: CARHUÉ C.P. 1900"));
}

// A school's report that cannot be created stops the audit with its two messages; the general
// report keeps no end line.
TEST_F(ReporteAuditoria, SinArchivoDeReporteNoSeAudita)
{
    prepararEscuela();
    // A folder with the report's own name takes its place, so the file cannot be opened for
    // writing.
    ASSERT_TRUE(QDir().mkpath(carpetaReportes() + "1001PP0002.txt"));
    // One answer for each of the two messages expected below.
    dialogos.answer(2, ui::MessageResult::Ok);
    EXPECT_EQ(auditarEscuela(), FinAuditoria::cancelada);
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"El archivo de auditoría no pudo ser creado.", "No se puede realizar la auditoría."}));
    // value(1) gives a default box if the second message never came, where an index would read out
    // of range.
    EXPECT_EQ(dialogos.boxes().value(1).icon, ui::MessageIcon::Critical);
    EXPECT_FALSE(QString::fromUtf8(leer("ReporteGeneral.txt")).contains("Fin procesamiento"));
}
