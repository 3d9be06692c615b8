/*
 * Checks the physical-education branch from saving a group to printing its reports. CentroFisico
 * logs in such a centre with the real report templates; guardarGrupo stores a group through
 * GuardarSeccion, and the tests read the tables back with filas and contar. Later tests add
 * students and call the listings, the Planilla 1 and the synthesis, each of which fills its own
 * report table before the preview opens. vistas runs such a call, closes the previews and returns
 * their templates. The days and teachers of a group multiply into rows, which explains most of the
 * expected counts.
 */
#include "EscuelasDePrueba.h"
#include "core/Reporte.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/docente.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoFC.h"
#include "establishment/SintesisSecciones.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

using C = ClaseEstablecimiento;

// Reads just the first column, so queries that check several values join them into one text. No
// rows give an empty list.
QStringList filas(const QString& sql, const db::Params& params = {})
{
    QStringList out;
    for (db::Recordset r = baseDatos().openRecordset(sql, params); !r.eof(); r.moveNext())
        out << db::toText(r.value(0));
    return out;
}

int contar(const QString& sql, const db::Params& params = {})
{
    return baseDatos().scalar(sql, params).toInt();
}

// situacion ends up in COD_SIT_REV. The sheets below treat "4" as a substitute and "1" as the
// holder, whatever the order in which the teachers are given.
docente unDocente(const QString& nro, const QString& apellido, const QString& situacion = "1")
{
    docente d;
    d.Tipo_doc = "DNI";
    d.Nro_doc = nro;
    d.Apellidos = apellido;
    d.Nombre = "JUAN";
    d.Sexo = "M";
    d.SitRevista = situacion;
    return d;
}

// Two days make each group two timetable rows and two rows per teacher. Tests that want a single
// day take one by index: 0 is Monday, 1 Wednesday.
const QList<HorarioDia> kLunesYMiercoles{{"Lunes", QTime(8, 0), QTime(9, 0)}, {"Miércoles", QTime(10, 0), QTime(11, 30)}};

// The physical-education centre of the test schools logged in, with the program's templates.
class CentroFisico : public ConEscuelas {
protected:
    // The templates are copied into the temporary program's folder, since the listings print from
    // there. The group members reach the branch through the current establishment, so it must be
    // set before a test calls fc().
    void SetUp() override
    {
        ConEscuelas::SetUp();
        const QDir origen(QString(VANTORA_FUENTES_DIR) + "/resources/Rpts");
        QDir().mkpath(programa.carpeta() + "Rpts");
        for (const QString& archivo : origen.entryList(QDir::Files))
            QFile::copy(origen.filePath(archivo), programa.carpeta() + "Rpts/" + archivo);
        auto actual = crearEstablecimiento(C::FC);
        actual->Clave(clave);
        asignarEstablecimientoActual(std::move(actual));
    }
    void TearDown() override
    {
        limpiarReporte();
        ConEscuelas::TearDown();
    }

    // Valid while the current establishment is an FC one, which SetUp arranges.
    EstablecimientoFC& fc() { return establecimientoFC(); }

    // A group of the school year: offer, speciality, place, extension; category 2801/1, level 1,
    // morning, 60 hours.
    qint32 guardarGrupo(const QString& nombre, qint32 oferta, qint32 especialidad, quint8 lugar,
                        const QList<docente>& docentes, const QList<HorarioDia>& dias = kLunesYMiercoles,
                        const QString& extension = {}, quint8 ciclo = 1, short declarados = 0)
    {
        // The values are matched to the fields of GrupoFC by position, so a change in the order of
        // its fields must be repeated here. declarados fills two fields, with a 0 between them.
        fc().GuardarSeccion(GrupoFC{ciclo, oferta, 2801, 1, 1, "M", nombre, lugar, 60, dias, docentes, "", declarados,
                                    0, declarados, especialidad, {}, {}, extension});
        // The saved group is found as the highest id in the table, so this must run right after
        // the save.
        return retornarMayorId("id_seccion", "SECCIONES");
    }

    // Each preview shown while `imprimir` runs is closed; answers their templates and the
    // formulas of the first.
    QStringList vistas(const std::function<void()>& imprimir, int cuantas, QStringList* formulas = nullptr)
    {
        // Handlers are queued before imprimir runs. If fewer previews open than expected, the list
        // comes back shorter and the caller's comparison fails.
        QStringList plantillas;
        ScriptedDialogService dialogos;
        for (int i = 0; i < cuantas; ++i)
            dialogos.driveModal([&](QDialog& d) {
                // plantillas is still empty during the first preview, because the name is added
                // after this test, so later previews leave formulas alone. Empty formulas are
                // skipped, and positions in the list therefore count just the filled ones.
                if (formulas && plantillas.isEmpty())
                    for (int f = 0; f < report::ReportControl::FormulaCount; ++f)
                        if (!controlReporte().formula(f).isEmpty())
                            *formulas << controlReporte().formula(f);
                plantillas << QFileInfo(controlReporte().reportFileName()).fileName();
                clickButton(d, "closeButton");
                return 0;
            });
        imprimir();
        // A message box would mean the report complained instead of printing.
        EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join(" | ").toStdString();
        return plantillas;
    }

    QString clave = claveDe(C::FC);
};

}  // namespace

TEST_F(CentroFisico, UnGrupoConTresDocentesYDosDiasGuardaSeisCargosYDosHorarios)
{
    // Teacher 111 is on the staff before the group is saved, without a sex, to check that saving
    // completes his row and does not add another.
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, TELEFONO) VALUES "
                        "('DNI', '111', 'GUARDADO', 'JUAN', '555')");
    const qint32 id = guardarGrupo(" 1A ", 4002, 3, 1,
                                   {unDocente("111", "GUARDADO"), unDocente("222", "PEREZ"), unDocente("333", "SUPL", "4")});

    db::Recordset grupo = baseDatos().openRecordset("SELECT * FROM SECCIONES WHERE ID_SECCION = ?", {id});
    ASSERT_FALSE(grupo.eof());
    EXPECT_EQ(grupo.value("CLAVE").toString(), clave);
    // 28 and the "I" below are not among the values guardarGrupo passes; GuardarSeccion supplies
    // them.
    EXPECT_EQ(grupo.value("CT_NIVEL").toInt(), 28);
    EXPECT_EQ(grupo.value("CT_TIPO_ED").toInt(), 1);
    EXPECT_EQ(grupo.value("CT_TIPO_SE").toString(), "I");
    EXPECT_EQ(grupo.value("CT_MODAL").toInt(), 4002);
    EXPECT_EQ(grupo.value("COD_TERMINALIDAD").toInt(), 3);
    EXPECT_EQ(grupo.value("CT_ANO_ES").toInt(), 2801);
    EXPECT_EQ(grupo.value("CODDISC").toInt(), 1);
    EXPECT_EQ(grupo.value("DURACION").toInt(), 60);

    // Three teachers by two days give 6 rows, while the timetable keeps one row per day, 2.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DOCENTE_A_CARGO WHERE ID_SECCION = ?", {id}), 6);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SECCION_HORARIO WHERE ID_SECCION = ?", {id}), 2);
    EXPECT_EQ(filas("SELECT DISTINCT COD_SIT_REV FROM DOCENTE_A_CARGO WHERE NRO_DOC = '333'"), QStringList{"4"});
    EXPECT_EQ(filas("SELECT APELLIDO || ' ' || NOMBRE || ' ' || SEXO FROM PERSONAL WHERE NRO_DOC = '111'"),
              QStringList{"GUARDADO JUAN M"})
        << "a teacher already on the staff is not added again: he keeps his names and takes the sex given";

    // The query returns each teacher once, although each has a row per day in DOCENTE_A_CARGO.
    const ConsultaSql docentes = fc().sqlDocentesACargo(id);
    EXPECT_EQ(filas("SELECT NRO_DOC || ' ' || COD_SIT_REV FROM (" + docentes.sql + ")", docentes.params),
              (QStringList{"111 1", "222 1", "333 4"}));
    const ConsultaSql horario = fc().sqlSeccionHorario(id, 2024);
    // The timetable query pairs days with teachers: 2 by 3 is 6.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (" + horario.sql + ")", horario.params), 6);
}

TEST_F(CentroFisico, ModificarConUnDiaMenosLoQuitaYUnDiaDesconocidoDejaElGrupoComoEstaba)
{
    const qint32 id = guardarGrupo("1A", 4002, 3, 1, {unDocente("222", "PEREZ")});

    // The new lists replace the old ones: Monday goes, from the timetable and from the teachers'
    // rows, and teacher 333 comes in. Two teachers on one day leave 2 rows.
    fc().ModificarDatosSeccion(id, GrupoFC{1, 4002, 2801, 1, 2, "M", "1B", 1, 90, {kLunesYMiercoles[1]},
                                           {unDocente("222", "PEREZ"), unDocente("333", "SUPL", "4")}});
    EXPECT_EQ(filas("SELECT IDDIA FROM SECCION_HORARIO WHERE ID_SECCION = ?", {id}), QStringList{"3"});
    EXPECT_EQ(filas("SELECT DISTINCT IDDIA FROM DOCENTE_A_CARGO WHERE ID_SECCION = ?", {id}), QStringList{"3"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DOCENTE_A_CARGO WHERE ID_SECCION = ?", {id}), 2);
    EXPECT_EQ(filas("SELECT CT_SECCION || ' ' || CODDISC || ' ' || DURACION FROM SECCIONES WHERE ID_SECCION = ?", {id}),
              QStringList{"1B 2 90"});

    // "Feriado" is no weekday, so the change is refused. Every other value differs from the stored
    // one, so a partial write would show in the checks that follow.
    EXPECT_THROW(fc().ModificarDatosSeccion(id, GrupoFC{1, 4002, 2801, 1, 3, "M", "1C", 1, 40,
                                                        {{"Feriado", QTime(8, 0), QTime(9, 0)}},
                                                        {unDocente("444", "NUEVO")}}),
                 std::runtime_error);
    EXPECT_EQ(filas("SELECT CT_SECCION || ' ' || CODDISC || ' ' || DURACION FROM SECCIONES WHERE ID_SECCION = ?", {id}),
              QStringList{"1B 2 90"});
    EXPECT_EQ(filas("SELECT IDDIA FROM SECCION_HORARIO WHERE ID_SECCION = ?", {id}), QStringList{"3"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DOCENTE_A_CARGO WHERE ID_SECCION = ?", {id}), 2);
    // The new teacher must not stay on the staff either, so the refusal undoes or precedes that
    // insert as well.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PERSONAL WHERE NRO_DOC = '444'"), 0);
}

TEST_F(CentroFisico, DuplicadosSonElMismoNumeroTurnoOfertaCategoriaSubcategoriaYNivel)
{
    const qint32 id = guardarGrupo("1A", 4002, 3, 1, {unDocente("222", "PEREZ")});
    // The last field is a group to leave out of the search. With its own id a group being edited
    // does not clash with itself; -1 leaves none out.
    const struct {
        qint32 nivel;
        const char* nombre;
        qint32 excluido;
        bool existe;
    } casos[] = {{1, "1A", -1, true}, {2, "1A", -1, false}, {1, "1B", -1, false}, {1, "1A", id, false}};
    for (const auto& c : casos)
        EXPECT_EQ(fc().ExisteSeccion(DuplicadoFC{4002, 2801, 1, c.nivel, "M", c.nombre, -1, {}, {}, c.excluido}),
                  c.existe)
            << c.nombre << " " << c.nivel;
}

TEST_F(CentroFisico, LaAccionDeVeranoOfreceSoloSuOferta)
{
    // The flag chooses the cycle: false gives the summer offers, true those of the school year.
    const ConsultaSql verano = fc().ofertas(false);
    EXPECT_EQ(filas("SELECT COD_MODALIDAD FROM (" + verano.sql + ")", verano.params), QStringList{"4050"});
    const ConsultaSql ciclo = fc().ofertas(true);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (" + ciclo.sql + ")", ciclo.params), 8);
}

// The offers and specialities are chosen by their words, as the group form lists them.
TEST_F(CentroFisico, ListadosDeAlumnosCuentanSusInscripcionesPorOfertaYEspecialidad)
{
    // The text is appended after the list's own parameters because its placeholder comes after the
    // inner query in the SQL. Column names cannot be bound, so they are joined into the statement.
    const auto codigo = [](const ConsultaSql& lista, const char* columna, const char* nombre, const char* texto) {
        return baseDatos()
            .scalar("SELECT " + QString(columna) + " FROM (" + lista.sql + ") WHERE " + nombre + " = ?",
                    db::Params(lista.params.positional + QVariantList{QString::fromUtf8(texto)}))
            .toInt();
    };
    const qint32 gimnasia = codigo(fc().ofertas(true), "COD_MODALIDAD", "NOM_MODALIDAD", "GIMNASIA");
    const qint32 deportes = codigo(fc().ofertas(true), "COD_MODALIDAD", "NOM_MODALIDAD", "DEPORTES");
    const qint32 acuatica = codigo(fc().terminalidad(short(gimnasia)), "COD_TERMINALIDAD", "NOM_TERMNALIDAD",
                                   "GIMNASIA ACUÁTICA");
    const qint32 patin = codigo(fc().terminalidad(short(deportes)), "COD_TERMINALIDAD", "NOM_TERMNALIDAD", "PATÍN");
    const qint32 g1 = guardarGrupo("G1", gimnasia, acuatica, 1, {unDocente("222", "PEREZ")});
    const qint32 g2 = guardarGrupo("G2", gimnasia, acuatica, 1, {unDocente("222", "PEREZ")});
    // Place 4 puts this group in another service. The gymnastics listing still counts its student,
    // 50000002, while the listing by offer omits him.
    const qint32 afuera =
        guardarGrupo("X", gimnasia, acuatica, 4, {unDocente("222", "PEREZ")}, kLunesYMiercoles, "ESC 5");
    const qint32 d1 = guardarGrupo("D1", deportes, patin, 1, {unDocente("222", "PEREZ")});
    agregarInscripto(1, clave, g1, "50000001", "F", "ALVAREZ");
    agregarInscripto(2, clave, g2, "50000001", "F", "ALVAREZ");
    agregarInscripto(3, clave, afuera, "50000002", "M", "BENITEZ");
    agregarInscripto(4, clave, d1, "50000003", "M", "CASTRO");

    EXPECT_EQ(vistas([&] { fc().ALUMNOS_X_GIMN(); }, 1), QStringList{"rpt_alumnos_por_gimn_espec_cef.rpt"});
    // Student 50000001 is in G1 and G2, so both counts are 2: inscriptions are counted, not
    // students.
    EXPECT_EQ(filas("SELECT NRO_DOC || ' ' || CANT_ACU || ' ' || CANT_TOTAL FROM RPT_ALUMNOS_X_GIMN_ESPEC ORDER BY NRO_DOC"),
              (QStringList{"50000001 2 2", "50000002 1 1"}));

    QStringList formulas;
    EXPECT_EQ(vistas([&] { fc().ALUMNOS_X_OFERTA(); }, 1, &formulas), QStringList{"rpt_alumnos_por_oferta_cef.rpt"});
    EXPECT_EQ(formulas, QStringList{"FML_ESTABL = ' CEF 0011'"});
    EXPECT_EQ(filas("SELECT NRO_DOC || ' ' || CANT_G || ' ' || CANT_D || ' ' || CANT_TOTAL FROM "
                    "RPT_ALUMNOS_X_OFERTA ORDER BY NRO_DOC"),
              (QStringList{"50000001 2 0 2", "50000003 0 1 1"}))
        << "a student only in groups of another service is left out";

    EXPECT_EQ(vistas([&] { fc().ALUMNOS_X_DEPOR(); }, 1), QStringList{"rpt_alumnos_por_depor_espec_cef.rpt"});
    // The one sports inscription is in skating, so the column for other sports stays at 0.
    EXPECT_EQ(filas("SELECT NRO_DOC || ' ' || CANT_PAT || ' ' || CANT_D_OTR FROM RPT_ALUMNOS_X_DEPOR_ESPEC"),
              QStringList{"50000003 1 0"});
}

TEST_F(CentroFisico, UnListadoCuyaTablaFallaDiceporQueYNoSeImprime)
{
    // A view under the name of the report table makes its creation fail with a real engine error.
    baseDatos().execute("CREATE VIEW RPT_ALUMNOS_X_OFERTA AS SELECT 1 AS X");
    ScriptedDialogService dialogos;
    try {
        fc().ALUMNOS_X_OFERTA();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // The engine's description alone, without its number.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("El objeto ya existe")) << e.what();
    }
    // The error reaches the caller as an exception, with no preview and no message box on the way.
    EXPECT_TRUE(dialogos.modals().isEmpty());
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

TEST_F(CentroFisico, Planilla1FrenteLugaresDeTrabajoYDorso)
{
    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES "
                        "('DNI', '1', 'PRIMERO', 'ANA'), ('DNI', '2', 'SEGUNDO', 'LUIS'), ('DNI', '3', 'SUPLE', 'EVA')");
    // Three "D" rows with different COD_SIT_REV: the sheet names SEGUNDO, with 2, as director and
    // SUPLE, with 4, as substitute. ?1 binds the one key in all three rows.
    baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, COD_SIT_REV) VALUES "
                        "('DNI', '1', ?1, 'D', 1), ('DNI', '3', ?1, 'D', 4), ('DNI', '2', ?1, 'D', 2)",
                        {clave});
    // The substitute is given first on purpose for the check: the sheet must still put TITU as
    // holder and SUPL as substitute.
    const qint32 sede = guardarGrupo("S1", 4006, 17, 1, {unDocente("333", "SUPL", "4"), unDocente("222", "TITU")});
    guardarGrupo("E1", 4006, 17, 3, {unDocente("222", "TITU")}, kLunesYMiercoles, "CLUB NORTE");
    guardarGrupo("E2", 4006, 18, 3, {unDocente("222", "TITU")}, kLunesYMiercoles, "CLUB NORTE");
    guardarGrupo("E3", 4006, 19, 3, {unDocente("222", "TITU")}, kLunesYMiercoles, "CLUB SUR");
    guardarGrupo("O1", 4007, 0, 4, {unDocente("222", "TITU", "3")}, kLunesYMiercoles, "ESCUELA 9", 1, 20);
    // Cycle 2 makes this a summer group. Its declared 7 must appear in none of the totals.
    guardarGrupo("V1", 4050, 0, 1, {unDocente("222", "TITU")}, {kLunesYMiercoles[0]}, {}, 2, 7);
    agregarInscripto(1, clave, sede, "50000001", "F", "ALVAREZ");
    agregarInscripto(2, clave, sede, "50000002", "M", "BENITEZ");

    QStringList formulas;
    // The formulas are those of the front sheet, the first preview. S1, E1, E2 and E3 have two
    // days of 60 each, so F_HORAS_SEDE is 4 x 120 = 480; O1 alone gives F_HORAS_OTRAS, 120.
    // Extensions therefore count with the seat.
    EXPECT_EQ(vistas([&] { fc().PLANILLA_1(); }, 3, &formulas),
              (QStringList{"rpt_planilla1_anverso.rpt", "rpt_planilla1_anverso_lug_trab.rpt", "rpt_planilla1_reverso.rpt"}));
    // Hours count once per school-year timetable row: the summer group takes no part.
    EXPECT_EQ(formulas.mid(7), (QStringList{"F_DIRECTOR = 'SEGUNDO ,LUIS'", "F_HORAS_SEDE = 480",
                                           "F_DIRECTOR_SUPL = 'SUPLE ,EVA'", "F_MAT_SEDE = 2", "F_MAT_OTRAS = 40",
                                           "F_HORAS_OTRAS = 120", "F_CANT_ALUM = 2"}));
    EXPECT_EQ(formulas.at(6), "F_CLAVE = '" + clave + "'");

    // One row per workplace, not per group: E1 and E2 share CLUB NORTE. EX and Ex-OS places are
    // numbered apart, each from 1. The descending order puts "Ex-OS" before "EX" because lower
    // case sorts after upper case.
    EXPECT_EQ(filas("SELECT S_EX || ' ' || INSTITUCION || ' ' || NOMSECCEXTENS FROM RPT_EXTENS_SERV "
                    "ORDER BY S_EX DESC, INSTITUCION"),
              (QStringList{"S CEF 0011 ", "Ex-OS ESCUELA 9 1", "EX CLUB NORTE 1", "EX CLUB SUR 2"}));

    // Holder and substitute share one row, each with the group's 60 hours. The days fill numbered
    // columns in order, so Monday's start and Wednesday's end show that both were placed.
    EXPECT_EQ(filas("SELECT TITULAR || '|' || SUPLENTE || '|' || HORA_SUPL || '|' || HORA_TIT || '|' || LUGAR_TRABAJO "
                    "|| '|' || DIA1 || horai1 || '-' || DIA2 || horafin2 FROM RPT_PLANILLA1_REVERSO "
                    "WHERE ID_SECCION = ?",
                    {sede}),
              QStringList{"TITU, JUAN|SUPL, JUAN|60|60|S-|LU08:00-MI11:30"});
    // In O1 the teacher has situation 3, so the 60 hours go to HORA_PRO; without a substitute that
    // name is blank and the hours are 0.
    EXPECT_EQ(filas("SELECT SUPLENTE || '|' || HORA_SUPL || '|' || HORA_PRO FROM RPT_PLANILLA1_REVERSO "
                    "WHERE TITULAR = 'TITU, JUAN' AND LUGAR_TRABAJO = 'Ex-OS-1'"),
              QStringList{"|0|60"});
    // One row each for S1, E1, E2, E3 and O1.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RPT_PLANILLA1_REVERSO"), 5) << "the summer group is left out";
}

TEST_F(CentroFisico, LaSintesisTieneUnRenglonPorGrupoYTitularConSuSuplente)
{
    const qint32 g1 = guardarGrupo("S1", 4006, 17, 1, {unDocente("333", "SUPL", "4"), unDocente("222", "TITU")});
    // A group without teachers must still get its row, with both names blank.
    const qint32 g2 = guardarGrupo("E1", 4006, 17, 3, {}, kLunesYMiercoles, "CLUB NORTE");
    agregarInscripto(1, clave, g1, "50000001", "F", "ALVAREZ");
    // The group is saved while the arguments are evaluated, before the update runs. Once dropped
    // it must be missing from the synthesis.
    baseDatos().execute("UPDATE SECCIONES SET FECHA_BAJA = '2024-05-01' WHERE ID_SECCION = ?",
                        {guardarGrupo("B1", 4006, 17, 1, {unDocente("222", "TITU")})});

    fc().CrearTabla_SintesisDeSeccion();
    // Boys and girls are joined without a separator: "01" is no boys and one girl. coalesce keeps
    // a null EXTENSION from turning the whole text into null.
    EXPECT_EQ(filas("SELECT ID_SECCION || '|' || CICLO || '|' || TITULAR || '|' || SUPLENTE || '|' || LUGAR_TRABAJO "
                    "|| '|' || coalesce(EXTENSION, '') || '|' || VARONES || mujeres || '|' || OFERTA || '|' || "
                    "TERMINALIDAD || '|' || CATEGORIA || '|' || SUBCATEGORIA || '|' || nivel || '|' || TURNO "
                    "FROM rpt_secciones_fisica ORDER BY ID_SECCION")
                  .join("\n")
                  .toStdString(),
              (QStringList{QString::number(g1) + "|CICLO LECTIVO|TITU, JUAN|SUPL, JUAN|SEDE||01|DEP.|FÚTBOL|NIÑOS|"
                                                 "PRE-INFANTIL (3 A 7 AÑOS)|INICIACIÓN|MAÑANA",
                           QString::number(g2) + "|CICLO LECTIVO|||EXTENSIÓN|CLUB NORTE|00|DEP.|FÚTBOL|NIÑOS|"
                                                 "PRE-INFANTIL (3 A 7 AÑOS)|INICIACIÓN|MAÑANA"})
                  .join("\n")
                  .toStdString());

    // The synthesis prints through a free function, so the lambda needs no capture.
    EXPECT_EQ(vistas([] { imprimirSintesisSeccion(); }, 1), QStringList{"rpt_secciones_fisica.rpt"});
}
