/*
 * Exercises the section operations of a special-education school against the test database:
 * writing and modifying a section, finding duplicates, numbering groups, feeding the lists of the
 * form and counting students by area. The fixture fixes the working date, installs a school of
 * class Especial as the current one, and the tests reach it through e(). Queries answered as
 * ConsultaSql are run through filas; the other results are compared directly or read back from
 * SECCIONES.
 */
#include "EscuelasDePrueba.h"
#include "core/AccionesVentana.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "support/ScriptedDialogService.h"

// The sections of a special-education school and the lists of its form.

namespace {

using C = ClaseEstablecimiento;

// Rows are kept in the order the query delivers them, so a comparison without sorting also checks
// that order. A query without rows gives an empty list.
QStringList filas(const ConsultaSql& consulta, const char* campo)
{
    QStringList resultado;
    for (db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params); !r.eof(); r.moveNext())
        resultado << db::toText(r.value(campo));
    return resultado;
}

class Especial : public ConEscuelas {
protected:
    void SetUp() override
    {
        ConEscuelas::SetUp();
        fijarHoy(QDate(2024, 3, 4));
        auto e = crearEstablecimiento(C::Especial);
        e->Clave(clave);
        // The key is set before the school is moved into the shared holder; after the move the
        // local e must not be used.
        asignarEstablecimientoActual(std::move(e));
    }
    Establecimiento& e() { return establecimientoActual(); }

    QString clave = claveDe(C::Especial);
    ScriptedDialogService dialogos;
};

}  // namespace

TEST_F(Especial, ASectionIsWrittenWithEveryCodeAndModifiedKeepingItsGroup)
{
    // The blanks around the three texts are there to be trimmed. The group, 6, is passed apart
    // from the section and must arrive in ID_MULTIPLE.
    e().AgregarSeccion(SeccionEspecial{"M", 2, 50, 99, " CERÁMICA ", 1, 2, 3, 1, "T", " TALLER ", 3, " ANEXO "}, 6);
    const qint32 id = retornarMayorId("ID_SECCION", "SECCIONES");
    // Reads the row afresh at each call, so one lambda serves before and after the change. In SQL
    // a null operand makes the whole concatenation null, so a match also proves that none of these
    // columns is null.
    const auto columnas = [&] {
        return filas({"SELECT CT_SECCION || '/' || CT_TIPO_ED || '/' || CT_MODAL || '/' || CT_NIVEL || '/' || "
                      "COD_TERMINALIDAD || '/' || OTRA_TERM || '/' || CODCICLO || '/' || CT_ANO_ES || '/' || "
                      "CODDISC || '/' || CODATEN || '/' || CT_TURNO || '/' || CT_TIPO_SE || '/' || COD_LUGAR || '/' "
                      "|| ARTIC_EXTEN || '/' || ID_MULTIPLE || '/' || MODIFICADO || '/' || FECHA_INICIO AS F "
                      "FROM SECCIONES WHERE ID_SECCION = ?",
                      {id}},
                     "F")
            .value(0);
    };
    EXPECT_EQ(columnas(), "TALLER/2/2/50/99/CERÁMICA/1/2/3/1/T/M/3/ANEXO/6/0/2024-03-04");
    e().ModificarDatosSeccion(id, SeccionEspecial{"M", 2, 50, 1, "", 1, 3, 3, 1, "M", "OTRO", 1, ""});
    // The group 6 and the start date survive the modification, while MODIFICADO goes from 0 to 1.
    // Empty texts overwrite the old ones: CERÁMICA becomes nothing between two slashes.
    EXPECT_EQ(columnas(), "OTRO/2/2/50/1//1/3/3/1/M/M/1//6/1/2024-03-04");

    // The answer is queued first because the missing section 999 ends in a message box inside
    // ejecutarAccion.
    dialogos.answer();
    ejecutarAccion([&] { e().ModificarDatosSeccion(999, SeccionEspecial{"I", 1, 1, 0, "", 1, 1, 1, 1, "M", "X", 1, ""}); });
    EXPECT_EQ(dialogos.texts(), QStringList{"No se encontró el Grupo/Sección en la tabla SECCIONES"});
}

TEST_F(Especial, EveryColumnTakesPartInTheDuplicateTest)
{
    e().AgregarSeccion(SeccionEspecial{"I", 2, 50, 99, "CERÁMICA", 1, 2, 3, 1, "T", "TALLER", 3, "ANEXO"});
    const qint32 id = retornarMayorId("ID_SECCION", "SECCIONES");
    struct Caso {
        const char* otra;
        const char* extension;
        qint32 anio;
        qint32 excluido;
        bool existe;
    };
    // Only the first two cases match: a trailing blank in CERÁMICA makes no difference, but
    // another text, extension or year does. The last case equals the stored section and passes
    // only because its own id is excluded.
    for (const Caso& c : {Caso{"CERÁMICA", "ANEXO", 2, 0, true}, Caso{"CERÁMICA ", "ANEXO", 2, 0, true},
                          Caso{"VITRAL", "ANEXO", 2, 0, false}, Caso{"CERÁMICA", "OTRO", 2, 0, false},
                          Caso{"CERÁMICA", "ANEXO", 1, 0, false}, Caso{"CERÁMICA", "ANEXO", 2, id, false}})
        EXPECT_EQ(e().ExisteSeccion(SeccionEspecial{"I", 2, 50, 99, c.otra, 1, c.anio, 3, 1, "T", "TALLER", 3,
                                                    c.extension},
                                    c.excluido),
                  c.existe)
            << c.otra << "/" << c.extension << "/" << c.anio << "/" << c.excluido;
}

TEST_F(Especial, TheNextGroupIsAboveEveryGroupOfTheSchoolInAnyYear)
{
    // Without sections numbering starts at 1.
    EXPECT_EQ(e().ProximoIdMultiple(), 1);
    agregarSeccion({1, clave, 2024, 2, 1, 1, "A", "M", "M", 1, 0, 0, 1, {}, {}, false, 1});
    agregarSeccion({2, clave, 2022, 2, 1, 1, "B", "M", "M", 1, 0, 0, 1, {}, {}, false, 4});
    agregarSeccion({3, claveDe(C::EGB), 2024, 1, 6, 1, "C", "M", "M", 0, 0, 0, 1, {}, {}, false, 30});
    // The school's highest group is 4, from 2022, so the next is 5; the 30 of the other school
    // does not count.
    EXPECT_EQ(e().ProximoIdMultiple(), 5);
}

TEST_F(Especial, TheListsOfTheFormFollowTheAreaLevelCycleAndDisability)
{
    QStringList ciclo1 = filas(e().DiscapacidadPredom(1, 1, 1), "CODDISC");
    ciclo1.sort();
    EXPECT_EQ(ciclo1, (QStringList{"1", "20", "22"}));
    const QStringList ciclo2 = filas(e().DiscapacidadPredom(1, 1, 2), "CODDISC");
    EXPECT_FALSE(ciclo2.contains("1"));
    EXPECT_FALSE(ciclo2.contains("22"));
    EXPECT_TRUE(ciclo2.contains("20"));
    EXPECT_EQ(filas(e().DiscapacidadPredom(1, 1, 0, true), "CODDISC"), QStringList{"16"});
    EXPECT_EQ(filas(e().Especialidades(2, 50), "CODESPEC").size(), 9);
    EXPECT_FALSE(filas(e().TipoAtencion(1, 1, 1), "CODATEN").isEmpty());
    // A cycle of -1 lifts the cycle filter and gives six years; cycle 2 leaves 4, 5 and 6.
    EXPECT_EQ(filas(e().aniosEstudio(1, 6, -1), "CT_ANO_ES").size(), 6) << "every year of the level";
    EXPECT_EQ(filas(e().aniosEstudio(1, 6, 2), "CT_ANO_ES"), (QStringList{"4", "5", "6"}));

    EXPECT_EQ(filas(e().sqlNivel({}, 2024, 1, 1), "CODCICLO"), (QStringList{"1", "2"}));
    EXPECT_EQ(filas(e().sqlNivel({}, 2024, 5, 20), "CT_NIVEL"), QStringList{"20"});
    // An empty SQL text means there is no list for that area and level, so it is checked without
    // opening a recordset.
    EXPECT_TRUE(e().sqlNivel({}, 2024, 1, 22).sql.isEmpty());
    EXPECT_TRUE(e().sqlNivel({}, 2024, 2, 50).sql.isEmpty());
    EXPECT_EQ(filas(e().sqlNivelInt({}, 2024, 4, 1), "CODIGO").size(), 7);
    EXPECT_TRUE(e().sqlNivelInt({}, 2024, 4, 2).sql.isEmpty());
}

TEST_F(Especial, TheOtherAreasCountOnlyStudentsWhoAreNotInThePedagogicalArea)
{
    agregarSeccion({1, clave, 2024, 2, 6, 1, "P", "M", "I", 1});
    agregarSeccion({2, clave, 2024, 2, 1, 1, "I", "M", "I", 4});
    agregarSeccion({3, clave, 2024, 2, 50, 1, "T", "M", "I", 2});
    agregarInscripto(1, clave, 1, "1", "F", "UNO");
    agregarInscripto(2, clave, 1, "2", "M", "DOS");
    // The closing true keeps this student out of the pedagogical count, which is 2 and not 3, and
    // so lets TRES count in section 3.
    agregarInscripto(3, clave, 1, "3", "M", "TRES", true);
    agregarInscripto(4, clave, 2, "1", "F", "UNO");
    agregarInscripto(5, clave, 2, "2", "M", "DOS");
    agregarInscripto(6, clave, 3, "1", "F", "UNO");
    agregarInscripto(7, clave, 3, "4", "F", "CUATRO");
    agregarInscripto(8, clave, 3, "3", "M", "TRES");
    EXPECT_EQ(e().cantidadAluPorAreaPeda(clave, 2024, 1), 2);
    EXPECT_EQ(e().cantidadAluPorAreaInte(clave, 2024, 4), 0) << "both are in the pedagogical area";
    // Section 3 holds UNO, CUATRO and TRES. UNO is discounted for the inscription in section 1,
    // which leaves 2.
    EXPECT_EQ(e().cantidadAluPorAreaPreTa(clave, 2024, 2), 2) << "one of three is in the pedagogical area";
    EXPECT_EQ(e().cantidadAluPorAreaFP(clave, 2024, 5), 0);
}
