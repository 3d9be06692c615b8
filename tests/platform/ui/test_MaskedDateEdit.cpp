/*
 * Types into a date box and checks the masked text it answers for empty, partial, full, set and
 * cleared dates.
 */
#include "platform/ui/MaskedDateEdit.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(MaskedDateEdit, ReadsWithItsPromptCharactersOrWithout)
{
    struct Caso {
        const char* tecleado;
        bool conPrompt;
        QString esperado;
    };
    // Without the prompt, an untouched box answers nothing, not even its separators, and a partial
    // date stops at its last digit.
    const Caso casos[] = {
        {"", true, "__/__/____"},
        {"", false, ""},
        {"10052008", true, "10/05/2008"},
        {"10052008", false, "10/05/2008"},
        {"10052", true, "10/05/2___"},
        {"10052", false, "10/05/2"},
    };
    for (const Caso& c : casos) {
        ui::MaskedDateEdit caja;
        caja.setPromptInclude(c.conPrompt);
        QTest::keyClicks(&caja, c.tecleado);
        EXPECT_EQ(caja.maskedText(), c.esperado) << c.tecleado << (c.conPrompt ? " with prompt" : " without prompt");
    }
}

TEST(MaskedDateEdit, TakesOnlyDigitsAndIsEmptyAgainWhenCleared)
{
    ui::MaskedDateEdit caja;
    // The letters are dropped and the typed slash uses up no place, so 1, 0, 0 and 5 fill day and
    // month.
    QTest::keyClicks(&caja, "1a0/0x5");
    EXPECT_EQ(caja.maskedText(), "10/05/____");
    caja.setText("29/02/2008");
    EXPECT_EQ(caja.maskedText(), "29/02/2008");
    caja.clear();
    EXPECT_EQ(caja.maskedText(), "__/__/____");
}
