/*
 * Checks the message helpers through a scripted dialog service that answers each box and records
 * its icon, title, text and buttons. The answers are queued before the calls, in the order the
 * boxes will appear, and the recorded boxes are inspected afterwards.
 */
#include "core/ModuleMensajes.h"
#include "support/ScriptedDialogService.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;

TEST(ModuleMensajes, TheThreeBoxesCarryTheirIconTitleAndButtons)
{
    ScriptedDialogService dialogos;
    // Two Ok answers for the information and error boxes; the Yes queued next goes to the
    // question.
    dialogos.answer(2, MessageResult::Ok);
    dialogos.answer(MessageResult::Yes);
    mostrarInformacion("Los datos se han guardado");
    mostrarError("Debe seleccionar un usuario");
    mostrarPregunta("¿Desea terminar la sesión?");

    struct Esperado {
        MessageIcon icono;
        QString titulo;
        QString texto;
        MessageButtons botones;
    };
    const Esperado esperados[] = {
        {MessageIcon::Information, kTituloInformacion, "Los datos se han guardado", MessageButtons::Ok},
        {MessageIcon::Critical, kTituloError, "Debe seleccionar un usuario", MessageButtons::Ok},
        {MessageIcon::Question, kTituloPregunta, "¿Desea terminar la sesión?", MessageButtons::YesNo},
    };
    // Must be fatal, because the loop below indexes three boxes.
    ASSERT_EQ(dialogos.boxes().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& caja = dialogos.boxes()[i];
        EXPECT_EQ(caja.icon, esperados[i].icono) << i;
        EXPECT_EQ(caja.title, esperados[i].titulo) << i;
        EXPECT_EQ(caja.text, esperados[i].texto) << i;
        EXPECT_EQ(caja.buttons, esperados[i].botones) << i;
    }
}

TEST(ModuleMensajes, mostrarPreguntaAnswersSixForYesAndSevenForNo)
{
    ScriptedDialogService dialogos;
    dialogos.answer(MessageResult::Yes);
    dialogos.answer(MessageResult::No);
    // Callers get plain numbers, so the constants checked below must keep the same values, or
    // comparisons with respuestaSi and respuestaNo would stop matching.
    EXPECT_EQ(mostrarPregunta("¿Uno?"), 6);
    EXPECT_EQ(mostrarPregunta("¿Dos?"), 7);
    EXPECT_EQ(respuestaSi, 6);
    EXPECT_EQ(respuestaNo, 7);
}

TEST(ModuleMensajes, APlainBoxWithoutTitleShowsTheProgramName)
{
    ScriptedDialogService dialogos;
    dialogos.answer(MessageResult::Ok);
    dialogos.answer(MessageResult::Ok);
    mostrarMensaje("La carga de Personal NO se debe realizar", MessageIcon::None, "Módulo Deshabilitado");
    mostrarMensaje("Ingrese una contraseña");

    ASSERT_EQ(dialogos.boxes().size(), 2);
    EXPECT_EQ(dialogos.boxes()[0].title, "Módulo Deshabilitado");
    EXPECT_EQ(dialogos.boxes()[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogos.boxes()[1].title, QCoreApplication::applicationName());
    // Needed besides the comparison above, which would also hold if both title and program name
    // were empty.
    EXPECT_FALSE(dialogos.boxes()[1].title.isEmpty());
    EXPECT_EQ(dialogos.boxes()[1].buttons, MessageButtons::Ok);
}
