/*
 * Checks how a section description is turned into report formulas: one formula while the text has
 * at most 150 characters, and past that two that together hold the whole text. Each row of the
 * table builds a text with blanks at chosen positions and says how long the first piece must be.
 */
#include "sections/ImpresionSecciones.h"

#include <gtest/gtest.h>

namespace {

// A text of `largo` characters of "x" with blanks at the 1-based positions given.
QString texto(int largo, std::initializer_list<int> blancos)
{
    QString t(largo, 'x');
    for (int p : blancos)
        t[p - 1] = ' ';
    return t;
}

}  // namespace

TEST(DescripcionSeccion, SplitsLongDescriptionsAtABlankFromCharacter151)
{
    struct Caso {
        const char* nombre;
        QString descripcion;
        int largoPrimera;  // characters of the first formula's text; -1: one formula only
    };
    const Caso casos[] = {
        {"150 characters go whole", texto(150, {10, 151 - 1}), -1},
        {"a blank at 151 goes alone into the second", texto(151, {151}), 150},
        {"a blank at 151 begins the second", texto(170, {100, 151, 160}), 150},
        {"else after the first blank past 151", texto(200, {140, 165, 180}), 165},
        {"a blank before 151 does not count", texto(160, {150}), 160},
        {"no blank: one text, an empty second", texto(300, {}), 300},
    };
    for (const Caso& c : casos) {
        const QStringList formulas = formulasCaracteristicasSeccion(c.descripcion);
        if (c.largoPrimera < 0) {
            EXPECT_EQ(formulas, QStringList{"FCaracteristicasSeccion='" + c.descripcion + "'"}) << c.nombre;
            continue;
        }
        ASSERT_EQ(formulas.size(), 2) << c.nombre;
        // Both pieces are cut at the same index, so no character is lost or repeated: blanks at
        // 140, 165 and 180 of 200 give a first piece of 165, ending in its blank, and a second of
        // 35.
        EXPECT_EQ(formulas[0], "FCaracteristicasSeccion='" + c.descripcion.left(c.largoPrimera) + "'") << c.nombre;
        EXPECT_EQ(formulas[1], "FCaracteristicasSeccion1='" + c.descripcion.mid(c.largoPrimera) + "'") << c.nombre;
    }
}
