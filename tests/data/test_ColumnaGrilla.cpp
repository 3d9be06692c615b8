/*
 * Checks how configurarColumnaGrilla writes to one column of a grid: the settings land on the
 * column asked for, empty texts and a Null default keep the earlier value, and an index outside
 * the grid raises error 9.
 */
#include "data/ColumnaGrilla.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"

#include <gtest/gtest.h>

namespace {
// A grid bound to three fields, as it starts.
QList<ColumnaGrilla> grillaDeTresCampos()
{
    QList<ColumnaGrilla> grilla(3);
    const char* campos[] = {"ID_SECCION", "CT_SECCION", "TURNO"};
    for (int i = 0; i < 3; ++i)
        grilla[i].titulo = grilla[i].campoDatos = campos[i];
    return grilla;
}
}  // namespace

TEST(ColumnaGrilla, SeteaLaColumnaPedidaYNadaMas)
{
    QList<ColumnaGrilla> grilla = grillaDeTresCampos();
    // The arguments are positional: after the index come visible, bloqueada, permiteCambiarAncho,
    // ajustaTexto, boton, estiloDivisor, alineacion, ancho, titulo, campoDatos,
    // valorPredeterminado and formato.
    configurarColumnaGrilla(grilla, 1, false, true, false, true, true, 2, 1, 1500, "Sección", "CT_SECCION_2",
                            QVariant("X"), "0.00");
    const ColumnaGrilla& c = grilla[1];
    EXPECT_FALSE(c.visible);
    EXPECT_TRUE(c.bloqueada);
    EXPECT_FALSE(c.permiteCambiarAncho);
    EXPECT_TRUE(c.ajustaTexto);
    EXPECT_TRUE(c.boton);
    EXPECT_EQ(c.estiloDivisor, 2);
    EXPECT_EQ(c.alineacion, 1);
    EXPECT_EQ(c.ancho, 1500);
    EXPECT_EQ(c.titulo, "Sección");
    EXPECT_EQ(c.campoDatos, "CT_SECCION_2");
    EXPECT_EQ(c.formato, "0.00");
    EXPECT_EQ(c.valorPredeterminado.toString(), "X");

    const QList<ColumnaGrilla> antes = grillaDeTresCampos();
    // The neighbours on both sides are compared with a fresh grid, which would show a write to the
    // wrong index.
    for (int i : {0, 2}) {
        EXPECT_EQ(grilla[i].titulo, antes[i].titulo);
        EXPECT_TRUE(grilla[i].visible);
        EXPECT_EQ(grilla[i].ancho, 0);
    }
}

TEST(ColumnaGrilla, TextosVaciosYValorNuloDejanLoQueHabia)
{
    QList<ColumnaGrilla> grilla = grillaDeTresCampos();
    configurarColumnaGrilla(grilla, 0, true, false, true, false, false, 2, 0, 900, "Id", "", QVariant(5), "0");
    // The second call changes only the width, from 900 to 700. Its empty texts and Null must not
    // erase "Id", "0" and 5 from the first call, nor the field name the grid started with.
    configurarColumnaGrilla(grilla, 0, true, false, true, false, false, 2, 0, 700, "", "", db::nullValue(), "");
    EXPECT_EQ(grilla[0].ancho, 700);
    EXPECT_EQ(grilla[0].titulo, "Id");
    EXPECT_EQ(grilla[0].campoDatos, "ID_SECCION");
    EXPECT_EQ(grilla[0].formato, "0");
    EXPECT_EQ(grilla[0].valorPredeterminado.toInt(), 5);
}

TEST(ColumnaGrilla, UnaColumnaQueLaGrillaNoTieneEsError9)
{
    QList<ColumnaGrilla> grilla = grillaDeTresCampos();
    // The nearest indexes outside the valid range of 0 to 2.
    for (int indice : {-1, 3}) {
        try {
            configurarColumnaGrilla(grilla, indice, true, false, true, false, false, 2, 0, 1500, "X", "", {}, "");
            ADD_FAILURE() << indice;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
}
