#include "core/AbridorVentanas.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

TEST(AbridorVentanas, UnaEntradaRegistradaRecibeSusArgumentosYDevuelveSuResultado)
{
    quitarVentanas();
    QVariantList recibidos;
    registrarVentana("F_PRUEBA.abrirModificar", [&](const QVariantList& a) {
        recibidos = a;
        return QVariant(true);
    });
    EXPECT_TRUE(ventanaDisponible("F_PRUEBA.abrirModificar"));
    EXPECT_EQ(abrirVentana("F_PRUEBA.abrirModificar", {7, "D'ANGELO"}), QVariant(true));
    EXPECT_EQ(recibidos, (QVariantList{7, "D'ANGELO"}));

    // A later registration replaces the entry (a test's fake in place of the real window).
    registrarVentana("F_PRUEBA.abrirModificar", [](const QVariantList&) { return QVariant(false); });
    EXPECT_EQ(abrirVentana("F_PRUEBA.abrirModificar", {1}), QVariant(false));
    quitarVentanas();
}

TEST(AbridorVentanas, UnaVentanaQueNoEstaEnElProgramaSeDiceNoDisponible)
{
    quitarVentanas();
    EXPECT_FALSE(ventanaDisponible("F_ED_INICIAL.abrirAgregar"));
    try {
        abrirVentana("F_ED_INICIAL.abrirAgregar", {1});
        FAIL() << "debía fallar";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), 3251);
        EXPECT_EQ(e.text(), "3251: F_ED_INICIAL.abrirAgregar: no disponible en esta versión");
    }
}
