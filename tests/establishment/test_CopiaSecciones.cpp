/*
 * Checks how the sections of one school year are copied into the next: which ones go, which stay,
 * and what message tells the user so. Each test builds a temporary program with a full database,
 * inserts sections through seccion, calls agregarSeccionesNuevoAnioLectivo and reads the new year
 * back through ids. The wording of the message depends on the current establishment, a global that
 * the tests comparing the message set before the copy and clear afterwards.
 */
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <gtest/gtest.h>

namespace {

// Named "A" unless given a name.
void seccion(int id, const QString& clave, int anio, int nivel, int anioEstudio, int lugar = 1,
             const char* baja = nullptr, int tipoEd = 1, const QString& nombre = "A")
{
    // Even ids get ID_MULTIPLE 7 and odd ones 0, so a test can see that the value travels with the
    // copy: section 2 is checked for 7. Without baja the drop date is null and the section is
    // live.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_SECCION, COD_LUGAR, ID_MULTIPLE, FECHA_BAJA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {id, anio, clave, tipoEd, nivel, anioEstudio, nombre, lugar, id % 2 ? 0 : 7,
                         baja ? QVariant(QString(baja)) : db::nullValue()});
}

// Sorted, so the result compares directly with a literal list. The copy keeps the id, so a section
// is known by id, key and year together.
QList<int> ids(const QString& clave, int anio)
{
    QList<int> out;
    db::Recordset r = baseDatos().openRecordset(
        "SELECT ID_SECCION FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ? ORDER BY ID_SECCION", {clave, anio});
    for (; !r.eof(); r.moveNext())
        out << r.value(0).toInt();
    return out;
}

}  // namespace

TEST(CopiaSecciones, ElAnioNuevoRecibeLasSeccionesVivasConSusIdsYGrupos)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    // The copy writes the current day as FECHA_INICIO, so the day is fixed to make the check below
    // repeatable.
    fijarHoy(QDate(2026, 2, 20));
    // Study year 77 exists but is marked SINEFECTO, while 99 has no row added here; sections 5 and
    // 6 try one case each.
    baseDatos().execute("INSERT INTO ANIOS_ESTUDIO (CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, ANIO_EST, SINEFECTO) "
                        "VALUES (1, 6, 77, 'OBSOLETO', 1)");
    const QString egb = "1001PP0002";
    seccion(1, egb, 2025, 6, 1);
    seccion(2, egb, 2025, 6, 2);
    seccion(3, egb, 2025, 6, 3, 4, nullptr, 1, "EXT");       // extension in another service: stays
    seccion(4, egb, 2025, 6, 4, 1, "2025-06-01");             // dropped: stays
    seccion(5, egb, 2025, 6, 77, 1, nullptr, 1, "VIEJA");     // study year no longer in force: stays
    seccion(6, egb, 2025, 6, 99, 1, nullptr, 1, "RARA");      // study year unknown: stays
    seccion(7, "1001PP0003", 2025, 6, 1);                     // another school
    seccion(8, egb, 2024, 6, 1);                              // another year
    seccion(9, egb, 2025, 6, 999, 1, nullptr, 1, "TALLER");   // no year of study: copied

    auto e = crearEstablecimiento("PP");
    asignarEstablecimientoActual(crearEstablecimiento("PP"));  // it names the sections in the message
    QString aviso;
    {
        // This test wraps the copy in a transaction of its own and the others call it without one,
        // so the member has to work both ways.
        db::Transaction t(baseDatos());
        aviso = e->agregarSeccionesNuevoAnioLectivo(egb, 2026, 2025);
        t.commit();
    }
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(ids(egb, 2026), (QList<int>{1, 2, 9}));
    // The line on study years comes before the one on other services. Section 4, dropped, is left
    // behind without a mention.
    EXPECT_EQ(aviso, "Secciones que no se copiaron porque su año de estudio ya no está en vigencia: VIEJA, RARA.\n"
                     "Secciones que no se copiaron porque se dictan en otro servicio educativo: EXT.");
    EXPECT_EQ(baseDatos().scalar("SELECT ID_MULTIPLE FROM SECCIONES WHERE ANIO_LECTIVO = 2026 AND ID_SECCION = 2").toInt(), 7);
    EXPECT_EQ(baseDatos().scalar("SELECT FECHA_INICIO FROM SECCIONES WHERE ANIO_LECTIVO = 2026 AND ID_SECCION = 1").toDate(),
              QDate(2026, 2, 20));
    EXPECT_TRUE(ids("1001PP0003", 2026).isEmpty());
}

TEST(CopiaSecciones, LosGruposDeEducacionFisicaLlevanHorarioYDocentes)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    const QString fc = "1001FC0001";
    seccion(1, fc, 2025, 5, 2801);
    seccion(2, fc, 2025, 5, 2802, 4);
    baseDatos().execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CANTTOTAL) "
                        "VALUES (1, ?, 2025, 1, 20), (1, ?, 2025, 3, 20), (2, ?, 2025, 2, 5)", {fc, fc, fc});
    baseDatos().execute("INSERT INTO DOCENTE_A_CARGO (TIPO_DOC, NRO_DOC, ID_SECCION, IDDIA, CLAVE, ANIO_LECTIVO, "
                        "COD_SIT_REV) VALUES ('DNI', '20111222', 1, 1, ?, 2025, 1)", {fc});

    auto e = crearEstablecimiento("FC");
    asignarEstablecimientoActual(crearEstablecimiento("FC"));
    // The message says "Grupos" because an FC establishment is current. Both groups have the
    // default name "A"; the one meant is 2, whose place is 4.
    EXPECT_EQ(e->agregarSeccionesNuevoAnioLectivo(fc, 2026, 2025),
              "Grupos que no se copiaron porque se dictan en otro servicio educativo: A.");
    asignarEstablecimientoActual(nullptr);
    EXPECT_EQ(ids(fc, 2026), QList<int>{1});
    // Of the three timetable rows of 2025, two belong to group 1; the third stays behind with
    // group 2.
    EXPECT_EQ(contarRegistros("SELECT * FROM SECCION_HORARIO WHERE ANIO_LECTIVO = 2026 AND CLAVE = ?", {fc}), 2);
    EXPECT_EQ(contarRegistros("SELECT * FROM DOCENTE_A_CARGO WHERE ANIO_LECTIVO = 2026 AND CLAVE = ?", {fc}), 1);
}

TEST(CopiaSecciones, CopiarOtraVezNoRepiteNadaYDiceQueSeccionesYaEstaban)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    const QString egb = "1001PP0002";
    seccion(1, egb, 2025, 6, 1);
    seccion(2, egb, 2025, 6, 2);
    auto e = crearEstablecimiento("PP");
    asignarEstablecimientoActual(crearEstablecimiento("PP"));  // it names the sections in the message
    EXPECT_EQ(e->agregarSeccionesNuevoAnioLectivo(egb, 2026, 2025), "");
    // Leaves the new year half filled, with 1 present and 2 missing, so the second copy must skip
    // one and add the other.
    baseDatos().execute("DELETE FROM SECCIONES WHERE ANIO_LECTIVO = 2026 AND ID_SECCION = 2");

    // The section already in the new year is left as it is; the others are copied.
    EXPECT_EQ(e->agregarSeccionesNuevoAnioLectivo(egb, 2026, 2025),
              "Secciones que ya estaban en el año lectivo 2026 y no se copiaron: A.");
    EXPECT_EQ(ids(egb, 2026), (QList<int>{1, 2}));
    asignarEstablecimientoActual(nullptr);
}

// Groups of aesthetic education and CEC groups by cycle keep no year of study (999).
TEST(CopiaSecciones, LosGruposSinAnioDeEstudioTambienSeCopian)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    struct Caso {
        const char* organizacion;
        QString clave;
        int tipoEducacion;
        int nivel;
    };
    // Both schools go into one database and reuse ids 1 and 2; the key keeps them apart.
    const Caso casos[] = {{"AE", "1001AE0008", 4, 37}, {"SC", "1001SC0006", 1, 35}};
    for (const Caso& c : casos) {
        seccion(1, c.clave, 2025, c.nivel, 999, 1, nullptr, c.tipoEducacion, "ARCO IRIS");
        seccion(2, c.clave, 2025, c.nivel, 999, 1, nullptr, c.tipoEducacion, "FUSIONADO");
        crearEstablecimiento(c.organizacion)->agregarSeccionesNuevoAnioLectivo(c.clave, 2026, 2025);
        EXPECT_EQ(ids(c.clave, 2026), (QList<int>{1, 2})) << c.organizacion;
    }
}
