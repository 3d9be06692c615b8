#include "data/Contexto.h"
#include "data/EstablecimientoConsultas.h"
#include "data/InscripcionesTransitorias.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

const QString kClave = "0001PP0001";
const QString kOtraClave = "0002PP0002";

// The current establishment as the query library sees it: an EGB school whose sections are
// called "Grupo" here, so the messages show the branch word they were given.
class EscuelaPrueba : public EstablecimientoConsultas {
public:
    QString Clave() const override { return kClave; }
    QString Rama() const override { return "EGB"; }
    // The article flag matters to the tests: the refusal of a repeated movement is expected to end
    // in "el Grupo", which comes from here.
    QString palabraSeccion(bool, bool articulo, bool) const override { return articulo ? "el Grupo" : "Grupo"; }
    QString textoSeccion(qint32, short) override { return {}; }
    QString agregarSeccionesNuevoAnioLectivo(const QString&, short, short) override { return {}; }
};

class InscripcionesEstados : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        // A fatal check in SetUp keeps the test body from running, so a failed connection shows up
        // once and not as a string of errors in the queries.
        ASSERT_TRUE(estaBaseAbierta());
        asignarEstablecimientoConsultas(&escuela);
        // Movements in these tests are mostly dated 15/12/2024, so a stored 2024-12-20 that was
        // not passed in shows that today's date was used, as when a student passes to secondary
        // school.
        fijarHoy(QDate(2024, 12, 20));
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO) VALUES"
                            " ('DNI', '1', 'PEREZ', 'ANA', 'F'), ('DNI', '2', 'GOMEZ', 'LUIS', 'M'),"
                            " ('DNI', '3', 'ALVAREZ', 'EVA', 'F')");
    }
    // The query library was given the address of a member of this fixture, so it must be taken
    // back before the fixture is destroyed.
    void TearDown() override { asignarEstablecimientoConsultas(nullptr); }

    // An open inscription of student `nro` in section 10 of 2024, with state 51 from 01/03/2024.
    qint32 inscribir(const QString& nro = "1", qint32 seccion = 10, const QString& clave = kClave)
    {
        // Returns the id of the new inscription. Calling it again for the same student adds
        // another open inscription: this writer does not refuse it, and some tests rely on that.
        return agregarInscripcion(clave, seccion, "DNI", nro, 2024, "01/03/2024", 51, "1", true, false, "");
    }

    // "state:from:to" of the inscription's history, in the order recorded.
    QStringList historia(qint32 id)
    {
        // Ordering by rowid gives the order of recording, which dates cannot give when two states
        // start on the same day. An open state ends in '-'.
        return filas("SELECT ID_ESTADO, FECHA_ESTADO_DESDE, coalesce(FECHA_ESTADO_HASTA, '-') FROM ESTADO_INSCRIPCION"
                     " WHERE ID_INSCRIPCION = ? ORDER BY rowid",
                     {id});
    }
    // "area:state:from" of the inscription's pending areas.
    QStringList areas(qint32 id)
    {
        // Sorted by state and then by area, not by recording, so expected lists must be written in
        // that order.
        return filas("SELECT ID_AREA_EGB, ID_ESTADO, FECHA_DESDE FROM ESTADO_COMPENSACION WHERE ID_INSCRIPCION = ?"
                     " ORDER BY ID_ESTADO, ID_AREA_EGB",
                     {id});
    }
    // A null becomes "-" while an empty text stays empty, so the two can be told apart:
    // "…:2024-12-15:-:con pendientes" has a null end date, and a row ending in a bare colon has an
    // empty last field.
    QStringList filas(const QString& sql, const db::Params& params = {})
    {
        QStringList salida;
        db::Recordset rs = baseDatos().openRecordset(sql, params);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << (db::isNull(rs.value(i)) ? QString("-") : rs.value(i).toString());
            salida << campos.join(':');
        }
        return salida;
    }
    QVariant campo(qint32 id, const QString& columna)
    {
        // The column name is joined into the text because SQL parameters can stand for values
        // only, not for names; the id is bound.
        return baseDatos().scalar("SELECT " + columna + " FROM INSCRIPCIONES WHERE ID_INSCRIPCION = ?", {id});
    }
    // Every row the writers touch, to compare before and after a failed change.
    QStringList foto()
    {
        QStringList todo;
        // Covers these four tables and no others, so a writer that touches another needs it added
        // here before a "nothing changed" check means anything. With all four empty the result is
        // an empty list, which one test uses directly.
        for (const char* tabla : {"INSCRIPCIONES", "ESTADO_INSCRIPCION", "ESTADO_COMPENSACION", "ALUMNO_SAE"})
            todo << filas(QString("SELECT * FROM %1 ORDER BY rowid").arg(tabla));
        return todo;
    }

    ProgramaTemporal programa;
    EscuelaPrueba escuela;
    // Records message boxes, so a test can assert that none was shown.
    ScriptedDialogService dialogos;
};

// Two pending areas, 2 and 5, both dated 20/12/2024; writers store them under the state they are
// recording.
const AreasPendientes kAreas = {{"20/12/2024", 2}, {"20/12/2024", 5}};

TEST_F(InscripcionesEstados, AltaConIdGlobalPrimerEstadoYAreas)
{
    // The two calls differ in most arguments so that a swapped column shows. An empty HNOS_EN_ESC
    // is stored as null and "0" as 0, and only the first inscription brings pending areas, which
    // are filed under its first state, 51.
    const qint32 primera = agregarInscripcion(kClave, 10, "DNI", "1", 2024, "01/03/2024", 51, "", true, false,
                                              "ingreso", kAreas);
    const qint32 otraEscuela = agregarInscripcion(kOtraClave, 7, "DNI", "2", 2024, "02/03/2024", 54, "0", false,
                                                  true, "");
    EXPECT_EQ(primera, 1);
    EXPECT_EQ(otraEscuela, 2);  // ids run across schools

    EXPECT_EQ(filas("SELECT ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, FECHA_DESDE,"
                    " HNOS_EN_ESC, INF_SALU_COMPL, INF_SALU_ACTU, FECHA_HASTA FROM INSCRIPCIONES ORDER BY rowid"),
              (QStringList{"1:DNI:1:2024:0001PP0001:10:2024-03-01:-:true:false:-",
                           "2:DNI:2:2024:0002PP0002:7:2024-03-02:0:false:true:-"}));
    EXPECT_EQ(historia(1), QStringList{"51:2024-03-01:-"});
    EXPECT_EQ(baseDatos().scalar("SELECT COMENT_ESTADO FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = 1").toString(),
              "ingreso");
    EXPECT_EQ(areas(1), (QStringList{"2:51:2024-12-20", "5:51:2024-12-20"}));
    EXPECT_TRUE(areas(2).isEmpty());
}

TEST_F(InscripcionesEstados, DatosMalFormadosNoEscribenNada)
{
    // 31 February has the right shape but is no date, and 300 is refused for HNOS_EN_ESC. Both
    // must be caught without leaving so much as the inscription row behind.
    EXPECT_THROW(agregarInscripcion(kClave, 10, "DNI", "1", 2024, "31/02/2024", 51, "", false, false, ""),
                 db::DbError);
    EXPECT_THROW(agregarInscripcion(kClave, 10, "DNI", "1", 2024, "01/03/2024", 51, "300", false, false, ""),
                 db::DbError);
    EXPECT_TRUE(foto().isEmpty());
}

// A date the operation needs, left empty or as the bare mask, is refused with its name and
// nothing is written: no open withdrawal with state 98, no second open inscription, no
// inscription without its start date, no pending area without a date.
TEST_F(InscripcionesEstados, FechaNecesariaVaciaSeRechazaYNoEscribeNada)
{
    const qint32 id = inscribir();
    // Gives the inscription an open state and two pending areas, so every writer below would have
    // something to change if it got past its date check.
    agregarEstadoInscripcion(id, 80, "01/06/2024", "", kAreas);
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> escribir;
        QString mensaje;
    };
    // Each case leaves the date as a parameter and is run with both empty forms. In the one with
    // pending areas the first area is valid and the second is not, so a writer that stored areas
    // as it checked them would leave area 2 behind.
    const std::vector<Caso> casos = {
        {"agregarInscripcion",
         [](const QString& f) { agregarInscripcion(kClave, 10, "DNI", "2", 2024, f, 51, "", false, false, ""); },
         "Debe ingresar la fecha de inscripción."},
        {"modificarInscripcion", [id](const QString& f) { modificarInscripcion(id, f, "1", true, false); },
         "Debe ingresar la fecha de inscripción."},
        {"darBajaInscripcion",
         [id](const QString& f) { darBajaInscripcion("ABANDONO", "X", "", f, "", "", id, "", ""); },
         "Debe ingresar la fecha de la baja."},
        {"reubicarAlumno",
         [id](const QString& f) { reubicarAlumno(id, 11, kClave, "DNI", "1", 2024, f, 54, "", false, false); },
         "Debe ingresar la fecha de la reubicación."},
        {"agregarEstadoInscripcion", [id](const QString& f) { agregarEstadoInscripcion(id, 55, f, ""); },
         "Debe ingresar la fecha del estado."},
        {"area pendiente sin fecha",
         [id](const QString& f) { agregarEstadoInscripcion(id, 6, "15/12/2024", "", {{"20/12/2024", 2}, {f, 5}}); },
         "Debe ingresar la fecha desde la que el área queda pendiente."},
        {"cerrarCompensacionArea", [id](const QString& f) { cerrarCompensacionArea(id, 2, f); },
         "Debe ingresar la fecha en que se aprobó el área."},
    };
    // One picture serves all the cases, since none of them may change anything.
    const QStringList antes = foto();
    for (const Caso& c : casos)
        for (const QString fecha : {"", "__/__/____"}) {
            try {
                c.escribir(fecha);
                // Reached only if the writer did not throw. The test goes on from here, so the
                // comparison below still shows what was written.
                ADD_FAILURE() << c.nombre << " aceptó la fecha '" << fecha.toStdString() << "'";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.description(), c.mensaje) << c.nombre;
            }
            EXPECT_EQ(foto(), antes) << c.nombre << " '" << fecha.toStdString() << "'";
        }

    // The end-of-year movement of one student answers its errors as why he was not moved.
    for (const QString fecha : {"", "__/__/____"}) {
        // Here the error is not thrown but returned as the reason the student was not moved.
        EXPECT_EQ(intentarMoverAlumnoPromocion(id, 5, fecha, kClave, 20, "DNI", "1", 2025, "", "", kAreas, false, "")
                      .motivos,
                  QStringList{"Debe ingresar la fecha del movimiento."});
        EXPECT_EQ(foto(), antes);
    }
}

// The document is stored trimmed and upper-cased, so the duplicate guards find it however
// it was typed.
TEST_F(InscripcionesEstados, DocumentoGuardadoEnSuFormaYHalladoComoSeEscriba)
{
    const qint32 id = agregarInscripcion(kClave, 10, "dni ", "123456 ", 2024, "01/03/2024", 51, "", false, false, "");
    EXPECT_EQ(filas("SELECT TIPO_DOC, NRO_DOC FROM INSCRIPCIONES"), QStringList{"DNI:123456"});
    for (const QString nro : {"123456 ", "123456", " 123456"})
        EXPECT_TRUE(existeAlumnoEnSeccion("DNI", nro, 2024, kClave, 10)) << nro.toStdString();

    // Puts the student in section 20 of 2025 beforehand. The movement then gives the document with
    // a trailing space and must still recognise him there and refuse.
    agregarInscripcion(kClave, 20, "DNI", "123456", 2025, "01/03/2025", 51, "", false, false, "");
    const QStringList antes = foto();
    EXPECT_EQ(intentarMoverAlumnoPromocion(id, 5, "15/12/2024", kClave, 20, "DNI", "123456 ", 2025, "", "", {}, false, "")
                  .motivos,
              QStringList{"El alumno que desea mover ya existe en el Grupo"});
    EXPECT_EQ(foto(), antes);
}

TEST_F(InscripcionesEstados, ModificarInscripcion)
{
    const qint32 id = inscribir();
    // An empty text sets HNOS_EN_ESC back to null, replacing the "1" stored by inscribir().
    modificarInscripcion(id, "05/03/2024", "", false, true);
    EXPECT_EQ(filas("SELECT FECHA_DESDE, HNOS_EN_ESC, INF_SALU_COMPL, INF_SALU_ACTU FROM INSCRIPCIONES"),
              QStringList{"2024-03-05:-:false:true"});

    const QStringList antes = foto();
    try {
        // No inscription has id 99. An update that matches no row is not an error in SQL, so the
        // writer has to notice it and report it itself.
        modificarInscripcion(99, "05/03/2024", "2", true, true);
        ADD_FAILURE() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::err::NoCurrentRecord);
        EXPECT_EQ(e.description(), kInscripcionInexistente);
    }
    EXPECT_EQ(foto(), antes);
}

// The health sheet's answers go on the open inscription only.
TEST_F(InscripcionesEstados, InformeDeSaludSoloEnLaInscripcionAbierta)
{
    const qint32 id = inscribir();
    guardarInformeSaludInscripcion(id, false, true);
    EXPECT_EQ(filas("SELECT INF_SALU_COMPL, INF_SALU_ACTU FROM INSCRIPCIONES"), QStringList{"false:true"});

    darBajaInscripcion("ABANDONO", "MUDANZA", "", "15/06/2024", "", "", id, "", "");
    const QStringList antes = foto();
    // A closed inscription and an id that does not exist get the same answer: to this writer,
    // neither is an open inscription.
    for (const qint32 cerradaODesconocida : {id, 99}) {
        try {
            guardarInformeSaludInscripcion(cerradaODesconocida, true, false);
            ADD_FAILURE() << "no error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.text(), "3021: No se encuentra la inscripción del alumno.");
        }
    }
    EXPECT_EQ(foto(), antes);
}

TEST_F(InscripcionesEstados, BajaSegunTipo)
{
    struct Caso {
        QString tipo;
        short estado;
    };
    // REUBICA and ERROR lead to state 97 and the other types to 98, among them OTRO.
    const std::vector<Caso> casos = {{"REUBICA", 97}, {"ERROR", 97}, {"ABANDONO", 98}, {"CAMBIO", 98}, {"OTRO", 98}};
    for (const Caso& c : casos) {
        const qint32 id = inscribir();
        // The free text is trimmed and put in upper case, accents included: "  se mudó " is stored
        // as "SE MUDÓ". The date fills both FECHA_HASTA and FECHA_BAJA, ends state 51 and starts
        // the new state, which stays open.
        darBajaInscripcion(c.tipo, "MUDANZA", "  se mudó ", "15/06/2024", "0003PP0003", "LA PLATA", id, "1", "2");
        EXPECT_EQ(filas("SELECT TIPO_BAJA, MOTIVO, FECHA_HASTA, FECHA_BAJA, ESC_DESTINO, OTRA_CAUSA, DESTINO,"
                        " IDDESTINO, IDDESTINOAMBITO FROM INSCRIPCIONES WHERE ID_INSCRIPCION = ?",
                        {id}),
                  QStringList{c.tipo + ":MUDANZA:2024-06-15:2024-06-15:0003PP0003:SE MUDÓ:LA PLATA:1:2"});
        EXPECT_EQ(historia(id), (QStringList{"51:2024-03-01:2024-06-15", QString("%1:2024-06-15:-").arg(c.estado)}))
            << c.tipo.toStdString();
    }
}

// The destination kind and ambit are 16-bit: -1 fits, 32768 does not.
TEST_F(InscripcionesEstados, BajaConDestinoDeDieciseisBits)
{
    const qint32 id = inscribir();
    darBajaInscripcion("CAMBIO", "MUDANZA", "", "15/06/2024", "", "CHILE", id, "-1", "-1");
    EXPECT_EQ(filas("SELECT IDDESTINO, IDDESTINOAMBITO FROM INSCRIPCIONES"), QStringList{"-1:-1"});

    const qint32 otra = inscribir("2");
    const QStringList antes = foto();
    // Each pair joins one value that fits with one just outside the range of -32768 to 32767, so
    // both fields have to be checked, not only the first.
    for (const auto& [destino, ambito] : {std::pair{"32768", "1"}, {"1", "-32769"}})
        EXPECT_THROW(darBajaInscripcion("CAMBIO", "MUDANZA", "", "15/06/2024", "", "", otra, destino, ambito),
                     db::DbError);
    EXPECT_EQ(foto(), antes);
}

TEST_F(InscripcionesEstados, NuevoEstadoCierraSoloLaFilaAbierta)
{
    const qint32 id = inscribir();
    // State 51 is recorded twice. When 80 arrives, the second 51 closes on 2024-08-01 and the
    // first must keep its end of 2024-06-01, so rows are closed for being open and not for their
    // state number.
    agregarEstadoInscripcion(id, 55, "01/06/2024", "");
    agregarEstadoInscripcion(id, 51, "01/07/2024", "");
    agregarEstadoInscripcion(id, 80, "01/08/2024", "", kAreas);
    EXPECT_EQ(historia(id), (QStringList{"51:2024-03-01:2024-06-01", "55:2024-06-01:2024-07-01",
                                         "51:2024-07-01:2024-08-01", "80:2024-08-01:-"}));
    EXPECT_EQ(areas(id), (QStringList{"2:80:2024-12-20", "5:80:2024-12-20"}));
}

TEST_F(InscripcionesEstados, ReubicacionConServicioAlimentario)
{
    const qint32 vieja = inscribir();
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, ?)", {vieja});
    reubicarAlumno(vieja, 11, kClave, "DNI", "1", 2024, "10/05/2024", 54, "2", true, true);
    // New ids follow the highest one in use, and nothing else is inscribed in between.
    const qint32 nueva = vieja + 1;
    // A relocation is a withdrawal of type REUBICA, which leaves state 97, plus a new inscription
    // from the same day. The food service row has to be carried over to the new id, since it hangs
    // from the inscription and not from the student.
    EXPECT_EQ(campo(vieja, "TIPO_BAJA").toString(), "REUBICA");
    EXPECT_EQ(historia(vieja), (QStringList{"51:2024-03-01:2024-05-10", "97:2024-05-10:-"}));
    EXPECT_EQ(filas("SELECT ID_SECCION, FECHA_DESDE, HNOS_EN_ESC, INF_SALU_COMPL FROM INSCRIPCIONES"
                    " WHERE ID_INSCRIPCION = ?",
                    {nueva}),
              QStringList{"11:2024-05-10:2:true"});
    EXPECT_EQ(historia(nueva), QStringList{"54:2024-05-10:-"});
    EXPECT_EQ(filas("SELECT CODIGO FROM ALUMNO_SAE WHERE IDINSCRIPCION = ?", {nueva}), QStringList{"1"});
}

TEST_F(InscripcionesEstados, CopiaDelServicioAlimentarioSoloSiEstaVigente)
{
    struct Caso {
        const char* nombre;
        int codigo;  // 0: no entry
        bool copiado;
    };
    // Only code 4 is expected to be copied: 0 means the inscription has no service, 7 is one no
    // longer in force and 99 is not in SAE at all.
    const std::vector<Caso> casos = {
        {"sin servicio", 0, false}, {"servicio vigente", 4, true}, {"servicio no vigente", 7, false},
        {"codigo que no esta en SAE", 99, false}};
    for (const Caso& c : casos) {
        const qint32 vieja = inscribir();
        if (c.codigo)
            baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (?, ?)", {c.codigo, vieja});
        // An empty answer means no error, and having nothing to copy is no error either. The
        // target id, 500 more than the source, has no inscription; the copy works on ALUMNO_SAE
        // alone.
        EXPECT_EQ(copiarSaeInscripcion(vieja, 500 + vieja), "") << c.nombre;
        EXPECT_EQ(filas("SELECT CODIGO FROM ALUMNO_SAE WHERE IDINSCRIPCION = ?", {500 + vieja}),
                  c.copiado ? QStringList{QString::number(c.codigo)} : QStringList{})
            << c.nombre;
    }
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// One student per case; the target section is 20 of 2025 unless 0.
TEST_F(InscripcionesEstados, MovimientoDeFinDeAnioSegunCondicion)
{
    struct Caso {
        short condicion;
        qint32 seccion;
        short ingreso;  // 0: no new inscription
    };
    // The new inscription's state is usually 50 plus the condition, as 3 gives 53 and 9 gives 59,
    // but 7 shares 56 with 6, and 10 gives 99. Without a target section nothing new is created,
    // whatever the condition.
    const std::vector<Caso> casos = {{3, 20, 53}, {5, 20, 55}, {9, 20, 59}, {6, 20, 56}, {7, 20, 56},
                                     {8, 20, 58}, {8, 0, 0},   {10, 20, 99}, {10, 0, 0}, {1, 0, 0},
                                     {2, 0, 0},   {4, 0, 0}};
    for (const Caso& c : casos) {
        // The highest id grows with each case, so every case gets a document of its own and the
        // check for a student already in section 20 cannot stop a later one.
        const QString alumno = QString::number(100 + retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES"));
        const qint32 vieja = inscribir(alumno);
        baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, ?)", {vieja});
        // Taken after the old inscription exists, so the difference further down counts only what
        // the movement itself created.
        const int antes = retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES");
        // Success is a list with one empty text, not an empty list.
        EXPECT_EQ(intentarMoverAlumnoPromocion(vieja, c.condicion, "15/12/2024", kClave, c.seccion, "DNI", alumno,
                                               2025, "1", "fin", kAreas, false, "")
                      .motivos,
                  QStringList{""});
        const QString caso = QString("condicion %1, seccion %2").arg(c.condicion).arg(c.seccion);

        EXPECT_EQ(campo(vieja, "FECHA_HASTA").toDate(), QDate(2024, 12, 15)) << caso.toStdString();
        EXPECT_EQ(historia(vieja),
                  (QStringList{"51:2024-03-01:2024-12-15", QString("%1:2024-12-15:-").arg(c.condicion)}))
            << caso.toStdString();
        // The same areas are stored twice when the student goes on: here under the condition in
        // the old inscription, and below under the entry state in the new one.
        QStringList esperadas{QString("2:%1:2024-12-20").arg(c.condicion), QString("5:%1:2024-12-20").arg(c.condicion)};
        EXPECT_EQ(areas(vieja), esperadas) << caso.toStdString();

        const int nuevas = retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") - antes;
        if (c.ingreso == 0) {
            EXPECT_EQ(nuevas, 0) << caso.toStdString();
            continue;
        }
        ASSERT_EQ(nuevas, 1) << caso.toStdString();
        // The new inscription belongs to school year 2025 but starts on the day of the movement in
        // 2024, and its health answers start again as false.
        const qint32 nueva = antes + 1;
        EXPECT_EQ(filas("SELECT CLAVE, ID_SECCION, ANIO_LECTIVO, FECHA_DESDE, HNOS_EN_ESC, INF_SALU_COMPL,"
                        " INF_SALU_ACTU FROM INSCRIPCIONES WHERE ID_INSCRIPCION = ?",
                        {nueva}),
                  QStringList{"0001PP0001:20:2025:2024-12-15:1:false:false"})
            << caso.toStdString();
        EXPECT_EQ(historia(nueva), QStringList{QString("%1:2024-12-15:-").arg(c.ingreso)}) << caso.toStdString();
        esperadas = QStringList{QString("2:%1:2024-12-20").arg(c.ingreso), QString("5:%1:2024-12-20").arg(c.ingreso)};
        EXPECT_EQ(areas(nueva), esperadas) << caso.toStdString();
        EXPECT_EQ(filas("SELECT CODIGO FROM ALUMNO_SAE WHERE IDINSCRIPCION = ?", {nueva}), QStringList{"1"});
    }
}

TEST_F(InscripcionesEstados, MovimientoConPaseASecundaria)
{
    const qint32 id = inscribir();
    // Section 20 is passed, but the flag sends the student to another school, so no inscription is
    // made there: the table still holds a single row.
    EXPECT_EQ(intentarMoverAlumnoPromocion(id, 6, "15/12/2024", kClave, 20, "DNI", "1", 2025, "", "", {}, true,
                                           "0009MM0009")
                  .motivos,
              QStringList{""});
    EXPECT_EQ(filas("SELECT FECHA_HASTA, FECHA_BAJA, TIPO_BAJA, MOTIVO, ESC_DESTINO, IDDESTINO FROM INSCRIPCIONES"),
              QStringList{"2024-12-20:2024-12-20:CAMBIO:PASE A EDUCACION SECUNDARIA:0009MM0009:1"});
    // Two dates are at work. Condition 6 starts on the day of the movement, 15/12, and the
    // withdrawal to secondary school is dated today, 20/12, which ends the condition and opens
    // state 98.
    EXPECT_EQ(historia(id),
              (QStringList{"51:2024-03-01:2024-12-15", "6:2024-12-15:2024-12-20", "98:2024-12-20:-"}));
    EXPECT_EQ(retornarUltimoEstado(id), "98");
}

TEST_F(InscripcionesEstados, MovimientoRechazadoSiYaEstaEnLaSeccion)
{
    const qint32 id = inscribir();
    // The student is already in the target section for 2025, so the movement must stop before
    // closing the old inscription; the picture taken next proves it stays open.
    agregarInscripcion(kClave, 20, "DNI", "1", 2025, "01/03/2025", 51, "", false, false, "");
    const QStringList antes = foto();
    EXPECT_EQ(intentarMoverAlumnoPromocion(id, 5, "15/12/2024", kClave, 20, "DNI", "1", 2025, "", "", kAreas, false, "")
                  .motivos,
              QStringList{"El alumno que desea mover ya existe en el Grupo"});
    EXPECT_EQ(foto(), antes);
}

TEST_F(InscripcionesEstados, MovimientoFallidoSeMuestraYNoDejaNada)
{
    const qint32 id = inscribir();
    // Lets the areas stored under condition 5 through and fails on those of entry state 55. By
    // then the old inscription is closed and the new one created, so the movement has the most to
    // undo.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON ESTADO_COMPENSACION WHEN NEW.ID_ESTADO = 55"
                        " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    const QStringList antes = foto();
    const QStringList motivos =
        intentarMoverAlumnoPromocion(id, 5, "15/12/2024", kClave, 20, "DNI", "1", 2025, "", "", kAreas, false, "")
            .motivos;
    // Stops the test here if the list is empty, since the next line reads its first element.
    ASSERT_EQ(motivos.size(), 1);
    EXPECT_TRUE(motivos[0].contains("disco lleno"));
    EXPECT_EQ(foto(), antes);

    // Inside a caller's transaction the failed movement goes alone; the caller's work stays.
    iniciarTransaccion();
    // Work done by the caller in its own transaction before the movement fails. It must survive
    // the confirmation, while the failed movement must leave the first inscription with its single
    // open state.
    const qint32 otra = inscribir("2");
    EXPECT_FALSE(
        intentarMoverAlumnoPromocion(id, 5, "15/12/2024", kClave, 20, "DNI", "1", 2025, "", "", kAreas, false, "")
            .motivos.value(0)
            .isEmpty());
    confirmarTransaccion();
    EXPECT_EQ(historia(otra), QStringList{"51:2024-03-01:-"});
    EXPECT_EQ(historia(id), QStringList{"51:2024-03-01:-"});
}

TEST_F(InscripcionesEstados, FallaDeLaCopiaAlimentariaNoDetieneElMovimiento)
{
    const qint32 id = inscribir();
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, ?)", {id});
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON ALUMNO_SAE"
                        " BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    // Unlike the failure on pending areas, one in the food service copy does not undo the
    // movement. The reasons report success, the error comes back in a separate field, and the new
    // inscription exists without a service row.
    const PromocionHecha hecha =
        intentarMoverAlumnoPromocion(id, 5, "15/12/2024", kClave, 20, "DNI", "1", 2025, "", "", {}, false, "");
    EXPECT_EQ(hecha.motivos, QStringList{""});
    EXPECT_TRUE(hecha.errorAlimentario.contains("sin lugar")) << hecha.errorAlimentario.toStdString();
    EXPECT_EQ(historia(id + 1), QStringList{"55:2024-12-15:-"});
    EXPECT_EQ(filas("SELECT IDINSCRIPCION FROM ALUMNO_SAE"), QStringList{QString::number(id)});
}

TEST_F(InscripcionesEstados, DeshacerEgresoReabreElUltimoEstado)
{
    const qint32 id = inscribir();
    // Removes the initial state so that 53 is the only one before the condition, which makes it
    // plain which row must reopen.
    eliminarEstadoInscripcion(id, 51);
    agregarEstadoInscripcion(id, 53, "01/04/2024", "");
    EXPECT_EQ(intentarMoverAlumnoPromocion(id, 3, "15/12/2024", kClave, 0, "DNI", "1", 2025, "", "", kAreas, false, "")
                  .motivos,
              QStringList{""});
    ASSERT_EQ(historia(id), (QStringList{"53:2024-04-01:2024-12-15", "3:2024-12-15:-"}));

    // Undoing removes the condition together with the areas stored under it, then clears the end
    // date of both the inscription and the state that came before.
    deshacerEgreso(id);
    EXPECT_TRUE(db::isNull(campo(id, "FECHA_HASTA")));
    EXPECT_EQ(historia(id), QStringList{"53:2024-04-01:-"});
    EXPECT_TRUE(areas(id).isEmpty());
    EXPECT_EQ(retornarUltimoEstado(id), "53");

    // Only the row recorded last opens: an earlier closed row of the same state stays closed.
    const qint32 otra = inscribir("2");
    // Leaves 51 closed, 55 closed, 51 closed and 5 open. Once 5 is removed, the last 51 has to
    // reopen, and reopening by state number would wrongly open the first 51 as well.
    agregarEstadoInscripcion(otra, 55, "01/04/2024", "");
    agregarEstadoInscripcion(otra, 51, "01/05/2024", "");
    agregarEstadoInscripcion(otra, 5, "15/12/2024", "");
    deshacerEgreso(otra);
    EXPECT_EQ(historia(otra), (QStringList{"51:2024-03-01:2024-04-01", "55:2024-04-01:2024-05-01",
                                           "51:2024-05-01:-"}));

    // Nothing but conditions: the inscription opens with no state, without error.
    const qint32 tercera = inscribir("3");
    eliminarEstadoInscripcion(tercera, 51);
    agregarEstadoInscripcion(tercera, 4, "15/12/2024", "");
    deshacerEgreso(tercera);
    EXPECT_TRUE(historia(tercera).isEmpty());
    // With no state left the answer is the text "0", not an empty one.
    EXPECT_EQ(retornarUltimoEstado(tercera), "0");
}

TEST_F(InscripcionesEstados, EliminarInscripcionConTodoLoSuyo)
{
    const qint32 id = inscribir();
    // A second inscription with rows in the same tables, which must all survive: a delete that
    // forgot its condition would take them too.
    const qint32 otra = inscribir("2");
    agregarEstadoInscripcion(id, 80, "01/06/2024", "", kAreas);
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, ?), (1, ?)", {id, otra});
    eliminarInscripcion(id);
    EXPECT_EQ(filas("SELECT ID_INSCRIPCION FROM INSCRIPCIONES"), QStringList{QString::number(otra)});
    EXPECT_EQ(filas("SELECT DISTINCT ID_INSCRIPCION FROM ESTADO_INSCRIPCION"), QStringList{QString::number(otra)});
    EXPECT_TRUE(areas(id).isEmpty());
    EXPECT_EQ(filas("SELECT IDINSCRIPCION FROM ALUMNO_SAE"), QStringList{QString::number(otra)});
}

// Each multi-step writer fails at its last statement and must leave every row as it was, alone
// and inside a caller's transaction.
TEST_F(InscripcionesEstados, EscritoresDeVariosPasosTodoONada)
{
    const qint32 id = inscribir();
    agregarEstadoInscripcion(id, 80, "01/06/2024", "", kAreas);
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, ?)", {id});
    const qint32 egresado = inscribir("2");
    agregarEstadoInscripcion(egresado, 4, "15/12/2024", "", kAreas);
    // Adding a state does not close the inscription, so the end date is set by hand to give
    // deshacerEgreso a closed one to reopen.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-12-15' WHERE ID_INSCRIPCION = ?", {egresado});

    struct Caso {
        const char* nombre;
        const char* disparador;  // the failing statement
        std::function<void()> escribir;
    };
    // Each trigger lets the earlier steps through. In the relocation, the withdrawal of the old
    // inscription records state 97 first, and only the 54 of the new one fails; with an
    // unconditional trigger the test would stop at the first step.
    const std::vector<Caso> casos = {
        {"agregarInscripcion", "BEFORE INSERT ON ESTADO_COMPENSACION",
         [] { agregarInscripcion(kClave, 10, "DNI", "3", 2024, "01/03/2024", 51, "", false, false, "", kAreas); }},
        {"agregarEstadoInscripcion", "BEFORE INSERT ON ESTADO_COMPENSACION",
         [id] { agregarEstadoInscripcion(id, 55, "01/09/2024", "", kAreas); }},
        {"darBajaInscripcion", "BEFORE INSERT ON ESTADO_INSCRIPCION",
         [id] { darBajaInscripcion("ABANDONO", "X", "", "01/09/2024", "", "", id, "", ""); }},
        {"reubicarAlumno", "BEFORE INSERT ON ESTADO_INSCRIPCION WHEN NEW.ID_ESTADO = 54",
         [id] { reubicarAlumno(id, 11, kClave, "DNI", "1", 2024, "01/09/2024", 54, "", false, false); }},
        {"deshacerEgreso", "BEFORE UPDATE OF FECHA_ESTADO_HASTA ON ESTADO_INSCRIPCION",
         [egresado] { deshacerEgreso(egresado); }},
        {"eliminarInscripcion", "BEFORE DELETE ON INSCRIPCIONES", [id] { eliminarInscripcion(id); }},
        {"eliminarEstadoInscripcion", "BEFORE DELETE ON ESTADO_COMPENSACION",
         [id] { eliminarEstadoInscripcion(id, 80); }},
    };
    for (const Caso& c : casos) {
        // The trigger's event is joined in as text because it is part of the statement and cannot
        // be a parameter. The trigger is made anew with the same name for each case, hence the
        // DROP at the end of the loop.
        baseDatos().execute(QString("CREATE TEMP TRIGGER falla %1 BEGIN SELECT RAISE(ABORT, 'falla'); END")
                                .arg(c.disparador));
        const QStringList antes = foto();
        EXPECT_THROW(c.escribir(), db::DbError) << c.nombre;
        EXPECT_EQ(foto(), antes) << c.nombre;
        // A depth of 0 shows that the writer ended the transaction it had opened; one left open
        // would swallow the cases that follow.
        EXPECT_EQ(baseDatos().transactionDepth(), 0) << c.nombre;

        iniciarTransaccion();
        EXPECT_THROW(c.escribir(), db::DbError) << c.nombre;
        // Within a caller's transaction the writer may undo only its own part. The caller's must
        // still be open, because ending it is the caller's decision.
        EXPECT_EQ(baseDatos().transactionDepth(), 1) << c.nombre;
        deshacerTransaccion();
        EXPECT_EQ(foto(), antes) << c.nombre;
        baseDatos().execute("DROP TRIGGER temp.falla");
    }
}

TEST_F(InscripcionesEstados, AreasPendientesYCompensacion)
{
    const qint32 id = inscribir();
    // Area 2 ends up pending under both 6 and 80, and area 5 under 6 alone. Asking for state 6
    // therefore lists each area once.
    agregarEstadoInscripcion(id, 6, "15/12/2024", "", kAreas);
    agregarEstadoInscripcion(id, 80, "20/12/2024", "", {{"20/12/2024", 2}});
    ConsultaSql consulta = sqlAreasCompensacion(id, 6);
    EXPECT_EQ(filas(consulta.sql, consulta.params),
              (QStringList{"MATEMÁTICA:2024-12-20:-:2:1:6", "EDUCACIÓN ARTÍSTICA:2024-12-20:-:5:1:6"}));

    // Approving an area dates it under every state; once none is pending, compensation is over.
    cerrarCompensacionArea(id, 2, "01/03/2025");
    EXPECT_EQ(filas("SELECT ID_ESTADO, FECHA_HASTA FROM ESTADO_COMPENSACION WHERE ID_AREA_EGB = 2 ORDER BY ID_ESTADO"),
              (QStringList{"6:2025-03-01", "80:2025-03-01"}));
    EXPECT_TRUE(existeCompensacionAbierta(id));
    cerrarCompensacionArea(id, 5, "02/03/2025");
    EXPECT_FALSE(existeCompensacionAbierta(id));
}

TEST_F(InscripcionesEstados, ListasDeEstadosCompensacionYEgresados)
{
    const qint32 ana = inscribir("1");
    const qint32 luis = inscribir("2");
    const qint32 eva = inscribir("3");
    const qint32 ajena = inscribir("1", 10, kOtraClave);
    // Gives each student a different standing: ANA in compensation, LUIS with condition 2 and EVA
    // with 4. The inscription at the other school repeats ANA's state, so it would show in any
    // list or count that forgot the school.
    agregarEstadoInscripcion(ana, 80, "01/07/2024", "");
    agregarEstadoInscripcion(luis, 2, "15/12/2024", "con pendientes");
    agregarEstadoInscripcion(eva, 4, "15/12/2024", "");
    agregarEstadoInscripcion(ajena, 80, "01/07/2024", "");

    ConsultaSql consulta = sqlEstadosInscripcion(ana);
    EXPECT_EQ(filas(consulta.sql, consulta.params),
              (QStringList{"1:51:INSCRIPTO:2024-03-01:2024-07-01:", "1:80:A COMPENSACIÓN:2024-07-01:-:"}));

    consulta = sqlAlumnosEnCompensacion(kClave, 2024);
    EXPECT_EQ(filas(consulta.sql, consulta.params), QStringList{"DNI:1:PEREZ:ANA:1:10"});

    // The flag separates graduates with something pending, here condition 2, from the others, here
    // condition 4.
    consulta = sqlAlumnosEgresados(kClave, 2024, true);
    EXPECT_EQ(filas(consulta.sql, consulta.params), QStringList{"DNI:2:GOMEZ:LUIS:2024-12-15:-:con pendientes:2:2"});
    consulta = sqlAlumnosEgresados(kClave, 2024, false);
    EXPECT_EQ(filas(consulta.sql, consulta.params), QStringList{"DNI:3:ALVAREZ:EVA:2024-12-15:-::3:4"});

    // Open inscriptions of the section by sex descending, then surname: those in compensation or not.
    consulta = sqlAlumnosPromocion(10, kClave, 2024, -1, false);
    QStringList nombres;
    // Takes the second field, the surname. LUIS comes first as 'M' sorts after 'F' and sex is in
    // descending order; ANA is missing because she is in compensation.
    for (const QString& fila : filas(consulta.sql, consulta.params))
        nombres << fila.section(':', 1, 1);
    EXPECT_EQ(nombres, (QStringList{"GOMEZ", "ALVAREZ"}));
    consulta = sqlAlumnosPromocion(10, kClave, 2024, -1, true);
    EXPECT_EQ(filas(consulta.sql, consulta.params).size(), 1);
    // An inscription id in place of -1 narrows the list to that one.
    consulta = sqlAlumnosPromocion(10, kClave, 2024, eva, false);
    EXPECT_EQ(filas(consulta.sql, consulta.params).size(), 1);

    EXPECT_EQ(contarAlumnosEnCompensacion(2024), 1);  // the other school's is not counted
    EXPECT_EQ(contarEgresadosPendientes(2024), 1);
    EXPECT_EQ(contarEgresadosPendientes(2025), 0);
}

// The count asks the current-state rule only about the inscriptions with an open state 1 or 2:
// it must agree with a rebuild of the current states, ties of one day included.
TEST_F(InscripcionesEstados, EgresadosPendientesPorLaReglaDelEstadoActual)
{
    // Each inscription's states as "state:from:to" ('-' for none), in the order recorded.
    const std::vector<std::pair<QString, QStringList>> casos{
        {"uno abierto", {"51:2024-03-01:2024-12-15", "2:2024-12-15:-"}},
        {"cerrado", {"2:2024-12-15:2024-12-20", "4:2024-12-20:2024-12-20"}},
        {"compensa después", {"1:2024-12-15:-", "80:2024-12-20:-"}},
        {"mismo día, 80 después", {"2:2024-12-15:-", "80:2024-12-15:-"}},
        {"mismo día, 80 antes", {"80:2024-12-15:-", "1:2024-12-15:-"}},
        {"baja abierta", {"2:2024-12-15:-", "98:2024-12-10:-"}},
        {"1 y 4 el mismo día", {"1:2024-12-15:-", "4:2024-12-15:-"}},
        {"4 y 2 el mismo día", {"4:2024-12-15:-", "2:2024-12-15:-"}},
        {"el primero sin fecha", {"2:-:-", "80:1980-01-01:-"}},
        {"con hora", {"80:2024-12-15:-", "2:2024-12-15 10:00:00:-"}},
        {"otro año", {"2:2023-12-15:-"}},
        {"otra escuela", {"1:2024-12-15:-"}},
    };
    qint32 id = 100;
    for (const auto& [nombre, estados] : casos) {
        ++id;
        // The year and the school are chosen by the name of the case, so renaming either of these
        // two cases would quietly turn it into an ordinary one.
        const short anio = nombre == "otro año" ? 2023 : 2024;
        const QString clave = nombre == "otra escuela" ? kOtraClave : kClave;
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION)"
                            " VALUES (?, 'DNI', ?, ?, ?, 10)",
                            {id, QString::number(id), anio, clave});
        for (const QString& estado : estados) {
            // A lone "-" becomes an empty text, which nullif then turns into NULL in the insert;
            // the dashes inside dates are untouched because the pattern must match the whole part.
            const QStringList partes = estado.split(':').replaceInStrings(QRegularExpression("^-$"), QString());
            // The case with a time has four colons instead of two, since "2024-12-15 10:00:00"
            // brings two of its own. The split breaks that date into three parts, and they are
            // joined again here.
            const QString desde = estado.count(':') == 4 ? partes[1] + ':' + partes[2] + ':' + partes[3] : partes[1];
            baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE,"
                                " FECHA_ESTADO_HASTA) VALUES (?, ?, nullif(?, ''), nullif(?, ''))",
                                {id, partes[0].toInt(), desde, partes.last()});
        }
    }

    for (const short anio : {short(2024), short(2023), short(0)}) {
        SCOPED_TRACE(anio);
        // Rebuilds UltimoEstadoAlumno, which the next query reads, so it must run first for each
        // year. The count under test is then compared with that independent result.
        calcularUltimosEstados(kClave, anio);
        const int reconstruida =
            baseDatos().scalar("SELECT count(*) FROM UltimoEstadoAlumno WHERE ID_ESTADO IN (1, 2)").toInt();
        EXPECT_EQ(contarEgresadosPendientes(anio), reconstruida);
    }
    // On the latest day a state of 10 or less wins over 80; the later of two such wins.
    EXPECT_EQ(contarEgresadosPendientes(2024), 6);
    EXPECT_EQ(contarEgresadosPendientes(2023), 1);
}

// The synthesis counts the graduates without listing them: the count must be the listing's rows,
// with a state recorded twice alike taken once and an inscription without its student left out.
TEST_F(InscripcionesEstados, CuentaDeEgresadosComoSuLista)
{
    struct Caso {
        const char* nro;  // the student's document: 1-3 have a student row
        QStringList estados;  // "state:from", in the order recorded
        short anio;
        QString clave;
    };
    const Caso casos[]{
        {"1", {"2:2024-12-15"}, 2024, kClave},
        {"2", {"1:2024-12-15", "1:2024-12-15"}, 2024, kClave},  // the same row twice
        {"2", {"1:2024-12-15", "2:2024-12-15"}, 2024, kClave},  // a second inscription of the same student
        {"3", {"2:2024-12-15", "51:2024-12-20"}, 2024, kClave},  // a later state leaves it out
        {"3", {"4:2024-12-15", "2:2024-12-10"}, 2024, kClave},  // the last recorded is earlier: both count
        {"9", {"2:2024-12-15"}, 2024, kClave},  // no student row
        {"1", {"2:2024-12-15"}, 2023, kClave},
        {"1", {"1:2024-12-15"}, 2024, kOtraClave},
    };
    qint32 id = 200;
    for (const Caso& c : casos) {
        ++id;
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION)"
                            " VALUES (?, 'DNI', ?, ?, ?, 10)",
                            {id, QString::fromLatin1(c.nro), c.anio, c.clave});
        // Everything after the first colon is the date. The end date is left out, so all these
        // states are open, even where one follows another.
        for (const QString& estado : c.estados)
            baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                                " VALUES (?, ?, ?)",
                                {id, estado.section(':', 0, 0).toInt(), estado.section(':', 1)});
    }
    for (const bool pendientes : {true, false}) {
        SCOPED_TRACE(pendientes);
        for (const short anio : {short(2024), short(2023)}) {
            const ConsultaSql lista = sqlAlumnosEgresados(kClave, anio, pendientes);
            // Compares the count with the number of rows the listing really gives, for both kinds
            // of graduate and both years; the fixed numbers below would catch the two being wrong
            // in the same way.
            EXPECT_EQ(contarAlumnosEgresados(kClave, anio, pendientes), filas(lista.sql, lista.params).size());
        }
    }
    // The first case gives 1, the state recorded twice 1, the inscription with states 1 and 2 on
    // one day 2, and the one whose 2 is dated earlier 1, which makes 5. The 4 of that last
    // inscription is the single one without anything pending.
    EXPECT_EQ(contarAlumnosEgresados(kClave, 2024, true), 5);
    EXPECT_EQ(contarAlumnosEgresados(kClave, 2024, false), 1);
}

TEST_F(InscripcionesEstados, EliminarInscripcionTransitoria)
{
    baseDatos().execute("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED,"
                        " CT_NIVEL, CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES) VALUES"
                        " ('DNI', '1', ?, 2024, 1, 6, 'M', -1, -1, 1), ('DNI', '1', ?, 2025, 1, 6, 'M', -1, -1, 2)",
                        {kClave, kClave});
    // Both rows share student and school, and the year alone decides which one goes. The
    // lower-case type must still match the stored 'DNI'.
    eliminarInscripcionTransitoria(kClave, "dni", "1", 2024);
    EXPECT_EQ(filas("SELECT ANIO_LECTIVO FROM INSCRIPCIONES_TRANSITORIAS"), QStringList{"2025"});
}

}  // namespace
