#include "data/Mdb.h"
#include "data/RegistrosPofa.h"
#include "exchange/importacion/FusionImportacion.h"
#include "exchange/importacion/OperacionesImportador.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kClave = QStringLiteral("ESC1");
const QString kPregunta = QStringLiteral(
    "Se incorporará la información sobre POFA contenida en la exportación. ¿Desea incorporarlos?");

QStringList filas(db::Database& base, const QString& sql)
{
    QStringList out;
    auto rs = base.openRecordset(sql);
    while (!rs.eof()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i)
            campos << (db::isNull(rs.value(i)) ? QStringLiteral("-") : rs.value(i).toString());
        out << campos.join('|');
        rs.moveNext();
    }
    return out;
}

// A school ESC1 with a roster, and a file of it attached read-only as the import does, inside a
// transaction like the import's.
//   here:  sections 7 (1st A) and 8 (2nd A) of 2026; PEREZ (1) with post 10 at ESC1, one other post
//          and one section link of it; RUIZ (2) with post 11 at OTRA, its other post (Id_Otros 8)
//          and its link (Id_DCS 50)
//   file:  sections 100 (1st A, as 7 here), 101 (3rd B) and 102 (4th A) not here, the first two with
//          a timetable; PEREZ renamed and GOMEZ (3);
//          posts 20 of PEREZ and 21 of GOMEZ; an other post of 21; links of 20 to 100 and of 21 to 101;
//          a career and an area of branch Z
class OperacionesImportador : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        db::Database& b = baseDatos();
        seccion(b, 7, "1", "A");
        seccion(b, 8, "2", "A");
        b.execute("INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO) VALUES (1, '20111', 'PEREZ'), "
                  "(2, '20222', 'RUIZ')");
        b.execute("INSERT INTO CargosPofa (Id_Cargo, Id_Docente, CB_CLAVE, CB_CARGO) VALUES (10, 1, 'ESC1', 'MG'), "
                  "(11, 2, 'OTRA', 'MG')");
        b.execute("INSERT INTO Otros_Cargos_Personal (ID_OTROS, ID_DOCENTE, ID_CARGO, ID_LABORAL, CLAVE, ANIOLECTIVO) "
                  "VALUES (3, 1, 10, 2, 'ESC1', 2026), (8, 2, 11, 1, 'OTRA', 2026)");
        b.execute("INSERT INTO Secciones_Cargos_Personal (Id_DCS, Id_Docente, Id_Cargo, Id_Seccion, AnioLectivo, "
                  "Clave) VALUES (4, 1, 10, 7, 2026, 'ESC1'), (50, 2, 11, 7, 2026, 'OTRA')");
    }
    void TearDown() override
    {
        if (ctx) {
            baseDatos().rollbackTransaction();
            baseDatos().detach(kEsquemaArchivo);
        }
    }

    static void seccion(db::Database& b, int id, const QString& anio, const QString& division)
    {
        b.execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, "
                  "CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, ID_MULTIPLE) "
                  "VALUES (?, 2026, 'ESC1', 1, 2, ?, 0, 'M', ?, 'C', 0, 0, 1, 0)",
                  {id, anio, division});
    }

    // The file: the working schema's roster and section tables, or an other-posts table of the
    // earlier layout (no working situation, no keys passed to or come from).
    void crearArchivo(bool otrosAntiguo = false)
    {
        const QString ruta = dir.filePath("archivo.mdb");
        {
            auto f = db::Database::create(ruta, QStringLiteral("x"));
            for (const char* t : {"PersonalPofa", "CargosPofa", "Secciones_Cargos_Personal", "Otros_Cargos_Personal",
                                  "SECCIONES", "SECCION_HORARIO", "CarrerasPofa", "Areas_AsignaturasPofa",
                                  "Carrera_Area_AsignaturaPofa", "INSCRIPCIONES_TRANSITORIAS"}) {
                if (otrosAntiguo && QString(t) == "Otros_Cargos_Personal")
                    continue;
                f->execute(baseDatos().scalar("SELECT sql FROM sqlite_master WHERE name = ?", {t}).toString());
            }
            if (otrosAntiguo)
                f->execute("CREATE TABLE Otros_Cargos_Personal (ID_OTROS LONG, ID_DOCENTE LONG, ID_CARGO LONG, "
                           "ID_FRENTEALUMNADO SHORT, ANIOLECTIVO SHORT, CLAVE TEXT(10), FECHA DATETIME, "
                           "OBSERVACIONES TEXT(255))");
            seccion(*f, 100, "1", "A");
            seccion(*f, 101, "3", "B");
            seccion(*f, 102, "4", "A");
            f->execute("INSERT INTO PersonalPofa (Id_Docente, DOCUMENTO, APELLIDO) VALUES (1, '20111', 'PEREZ NUEVO'), "
                       "(3, '20333', 'GOMEZ')");
            f->execute("INSERT INTO CargosPofa (Id_Cargo, Id_Docente, CB_CLAVE, CB_CARGO) VALUES (20, 1, 'ESC1', 'MG'), "
                       "(21, 3, 'ESC1', 'PR')");
            f->execute(QString("INSERT INTO Otros_Cargos_Personal (ID_OTROS, ID_DOCENTE, ID_CARGO, %1 CLAVE, "
                               "ANIOLECTIVO, FECHA) VALUES (1, 3, 21, %2 'ESC1', 2026, '2026-03-02')")
                           .arg(otrosAntiguo ? "" : "ID_LABORAL, CLAVEPASOA,", otrosAntiguo ? "" : "5, 'ESC9',"));
            f->execute("INSERT INTO Secciones_Cargos_Personal (Id_DCS, Id_Docente, Id_Cargo, Id_Seccion, AnioLectivo, "
                       "Clave, HorasModulos, Id_Laboral) VALUES (1, 1, 20, 100, 2026, 'ESC1', 4.5, 3), "
                       "(2, 3, 21, 101, 2026, 'ESC1', 2, 3)");
            f->execute("INSERT INTO CarrerasPofa (RAMA, CARRERA, DESCRIPCION) VALUES ('Z', 'C1', 'CARRERA Z')");
            f->execute("INSERT INTO Areas_AsignaturasPofa (RAMA, AREA_ASIGNATURA, DESCRIPCION) VALUES ('Z', 'A1', 'AREA Z')");
            f->execute("INSERT INTO Carrera_Area_AsignaturaPofa (RAMA, CARRERA, ANIO, AREA_ASIGNATURA, AREA, ASIGNATURA) "
                       "VALUES ('Z', 'C1', 1, 'A1', 'S', 'N')");
            f->execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA) VALUES "
                       "(100, 'ESC1', 2026, 1), (101, 'ESC1', 2026, 1), (101, 'ESC1', 2026, 2)");
        }
        baseDatos().attachReadOnly(ruta, kEsquemaArchivo);
        baseDatos().beginTransaction();
        ctx = std::make_unique<ContextoImportacion>(
            baseDatos(), [this](short n, const QString& d, const QString& r) {
                eventos << QString("%1 %2 %3").arg(n).arg(d, r);
            });
        ctx->clave = kClave;
        ctx->anioLectivo = 2026;
        ctx->tarea = 3;
    }

    QStringList plantel()
    {
        db::Database& b = baseDatos();
        return filas(b, "SELECT Id_Docente, APELLIDO FROM PersonalPofa ORDER BY Id_Docente") +
               filas(b, "SELECT Id_Cargo, Id_Docente, CB_CLAVE FROM CargosPofa ORDER BY Id_Cargo") +
               filas(b, "SELECT ID_OTROS, ID_CARGO, ID_LABORAL, CLAVEPASOA, CLAVEPROVIENEDE, FECHA "
                        "FROM Otros_Cargos_Personal ORDER BY ID_OTROS") +
               filas(b, "SELECT Id_DCS, Id_Cargo, Id_Seccion, HorasModulos FROM Secciones_Cargos_Personal ORDER BY Id_DCS");
    }
    int catalogoZ()
    {
        return baseDatos().scalar("SELECT (SELECT COUNT(*) FROM CarrerasPofa WHERE RAMA = 'Z') + "
                                  "(SELECT COUNT(*) FROM Areas_AsignaturasPofa WHERE RAMA = 'Z') + "
                                  "(SELECT COUNT(*) FROM Carrera_Area_AsignaturaPofa WHERE RAMA = 'Z')")
            .toInt();
    }

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    QTemporaryDir dir;
    std::unique_ptr<ContextoImportacion> ctx;
    QStringList eventos;
};

// "Yes": the school's posts, other posts and links are the file's, under new ids after the
// highest of each table; persons only added; a link to a section with no counterpart stays out;
// the other school's roster is untouched.
TEST_F(OperacionesImportador, SiReemplazaElPlantelDelEstablecimiento)
{
    crearArchivo();
    dialogos.answer(ui::MessageResult::Yes);
    EXPECT_EQ(importarPofa(*ctx), 2);
    EXPECT_EQ(dialogos.texts(), QStringList{kPregunta});
    EXPECT_EQ(dialogos.boxes().value(0).buttons, ui::MessageButtons::YesNo);
    EXPECT_EQ(plantel(), (QStringList{"1|PEREZ", "2|RUIZ", "3|GOMEZ",                  // persons
                                      "11|2|OTRA", "20|1|ESC1", "21|3|ESC1",          // posts
                                      "8|11|1|-|-|-", "9|21|5|ESC9|-|2026-03-02",    // other post: 8 + 1
                                      "50|11|7|-", "51|20|7|4.5"}));                  // link of 20: 50 + 1
    EXPECT_EQ(catalogoZ(), 3);
    EXPECT_EQ(eventos, (QStringList{"4 Importando ...", "4 Hecho 2"}));
}

// "No": the roster stays as it is, the catalogues come all the same.
TEST_F(OperacionesImportador, NoDejaElPlantelYTraeLosCatalogos)
{
    crearArchivo();
    const QStringList antes = plantel();
    dialogos.answer(ui::MessageResult::No);
    EXPECT_EQ(importarPofa(*ctx), 0);
    EXPECT_EQ(plantel(), antes);
    EXPECT_EQ(catalogoZ(), 3);
    EXPECT_EQ(eventos.last(), "4 Hecho 0");
    // A second time adds no catalogue row twice.
    dialogos.answer(ui::MessageResult::No);
    importarPofa(*ctx);
    EXPECT_EQ(catalogoZ(), 3);
}

// No post of the school here: nothing is asked. A file of the earlier layout gives its other
// posts the working situation 1 and blank keys.
TEST_F(OperacionesImportador, ArchivoAntiguoSinPreguntaSiNoHayCargosAqui)
{
    baseDatos().execute("DELETE FROM CargosPofa WHERE CB_CLAVE = 'ESC1'");
    crearArchivo(true);
    EXPECT_FALSE(existeCampoEnArchivo(*ctx, "Otros_cargos_personal", "Id_Laboral"));
    EXPECT_TRUE(existeCampoEnArchivo(*ctx, "Otros_cargos_personal", "Id_FrenteAlumnado"));
    EXPECT_FALSE(existeCampoEnArchivo(*ctx, "NO_EXISTE", "Id_Laboral"));
    EXPECT_EQ(importarPofa(*ctx), 2);
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    EXPECT_EQ(filas(baseDatos(), "SELECT ID_OTROS, ID_LABORAL, CLAVEPASOA, CLAVEPROVIENEDE FROM Otros_Cargos_Personal "
                                 "WHERE CLAVE = 'ESC1'"),
              QStringList{"9|1| | "});
}

// A file without posts of the school changes nothing, not even the catalogues.
TEST_F(OperacionesImportador, ArchivoSinCargosDelEstablecimiento)
{
    crearArchivo();
    ctx->clave = "ESC2";
    const QStringList antes = plantel();
    EXPECT_EQ(importarPofa(*ctx), 0);
    EXPECT_EQ(plantel(), antes);
    EXPECT_EQ(catalogoZ(), 0);
    EXPECT_EQ(eventos, (QStringList{"4 Importando ...", "4 Hecho 0"}));
}

// The import's rollback takes the replaced roster back.
TEST_F(OperacionesImportador, DeshacerDevuelveElPlantel)
{
    crearArchivo();
    const QStringList antes = plantel();
    dialogos.answer(ui::MessageResult::Yes);
    importarPofa(*ctx);
    ASSERT_NE(plantel(), antes);
    baseDatos().rollbackTransaction();
    baseDatos().beginTransaction();  // the frame TearDown closes
    EXPECT_EQ(plantel(), antes);
    EXPECT_EQ(catalogoZ(), 0);
}

TEST_F(OperacionesImportador, InsertarFilasConSuId)
{
    crearArchivo();
    VincularOtros otro;
    otro.Id_Otros = 90;
    otro.Id_Docente = 1;
    otro.Id_Cargo = 10;
    otro.Id_Laboral = 2;
    otro.AnioLectivo = 2026;
    otro.Clave = kClave;
    otro.Fecha = QDate(2026, 3, 5);
    insertarOtroCargo(*ctx, otro);
    VincularSecciones sec;
    sec.Id_DCS = 91;
    sec.Id_Docente = 1;
    sec.Id_Cargo = 10;
    sec.ID_SECCION = 8;
    sec.AnioLectivo = 2026;
    sec.Clave = kClave;
    sec.HorasModulos = 1.5;
    sec.AreaAsignatura = "A1";
    insertarSeccionCargo(*ctx, sec);
    EXPECT_EQ(filas(baseDatos(), "SELECT ID_CARGO, ID_LABORAL, FECHA FROM Otros_Cargos_Personal WHERE ID_OTROS = 90"),
              QStringList{"10|2|2026-03-05"});
    EXPECT_EQ(filas(baseDatos(), "SELECT Id_Seccion, HorasModulos, Area_Asignatura, Fecha FROM "
                                 "Secciones_Cargos_Personal WHERE Id_DCS = 91"),
              QStringList{"8|1.5|A1|-"});
}

// The 3.0 layout shifted one column on; places 2 and 3 become 3 and 4 (a 2 does not go on to 4).
TEST_F(OperacionesImportador, AdaptarSecciones30)
{
    crearArchivo();
    baseDatos().execute("CREATE TEMP TABLE SECCIONES_CP (ID_SECCION LONG, CT_NIVEL LONG, CT_ANO_ES LONG, "
                        "CODCICLO LONG, CODDISC LONG, COD_TERMINALIDAD LONG, CT_MODAL LONG, CODATEN LONG, "
                        "COD_LUGAR BYTE)");
    baseDatos().execute("INSERT INTO SECCIONES_CP VALUES (1, 11, 12, 13, 14, 15, 0, 0, 1), (2, 11, 12, 13, 14, 15, 0, 9, 2), "
                        "(3, 11, 12, 13, 14, 15, 0, 0, 3), (4, 11, 12, 13, 14, 15, 0, 0, 4)");
    adaptarSecciones30(*ctx);
    EXPECT_EQ(filas(baseDatos(), "SELECT ID_SECCION, CT_NIVEL, CT_ANO_ES, CODCICLO, CODDISC, COD_TERMINALIDAD, "
                                 "CT_MODAL, CODATEN, COD_LUGAR FROM SECCIONES_CP ORDER BY ID_SECCION"),
              (QStringList{"1|28|11|12|13|14|15|0|1", "2|28|11|12|13|9|15|0|3", "3|28|11|12|13|14|15|0|4",
                           "4|28|11|12|13|14|15|0|4"}));
}

TEST_F(OperacionesImportador, HayEquipamientoInformatico)
{
    crearArchivo();
    EXPECT_FALSE(HayEquipamientoInformatico(*ctx));
    baseDatos().execute("INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, DATO, VALOR) VALUES ('OTRA', 1, 'S')");
    EXPECT_FALSE(HayEquipamientoInformatico(*ctx));
    baseDatos().execute("INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, DATO, VALOR) VALUES ('ESC1', 1, 'S')");
    EXPECT_TRUE(HayEquipamientoInformatico(*ctx));
}

// The timetable's merge offers the insertion only the file's sections with a timetable, each
// once (101 has two days); SECCIONES_IMP holds the file's sections that are not here.
TEST_F(OperacionesImportador, SeccionesConHorario)
{
    crearArchivo();
    const int agregadas = importarSeccionesHorario(*ctx);
    EXPECT_EQ(filas(baseDatos(), "SELECT ID_SECCION FROM SECCIONES_IMP_CP ORDER BY ID_SECCION"),
              (QStringList{"100", "101"}));
    EXPECT_EQ(agregadas, 1);
    EXPECT_EQ(filas(baseDatos(), "SELECT ID_SECCION, NUEVO_ID_SECCION FROM SECCIONES_IMP ORDER BY ID_SECCION"),
              (QStringList{"101|9", "102|0"}));
    EXPECT_EQ(eventos, (QStringList{"4 Importando ...", "4 Hecho 1"}));
}

// A copy left by an earlier import gives way to the file's; the inscriptions then need the
// INSCRIPCIONES_CP of an earlier step, and without it the step fails.
TEST_F(OperacionesImportador, InscripcionesTransitoriasSinCopiaPrevia)
{
    crearArchivo();
    baseDatos().execute("CREATE TEMP TABLE INSCRIPCIONES_TRANSITORIAS_CP (VIEJA LONG)");
    EXPECT_THROW(importarInscripcionesTransitoriasCP(*ctx), db::DbError);
    EXPECT_TRUE(baseDatos().fieldNames("INSCRIPCIONES_TRANSITORIAS_CP").contains("NRO_DOC"));
    EXPECT_EQ(eventos, QStringList{"4 Importando ..."});
}

}  // namespace
