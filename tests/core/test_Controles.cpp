#include "core/Controles.h"
#include "support/ImpresionQt.h"

#include <gtest/gtest.h>

// A caption made of a variable word keeps its letter when free and otherwise takes the next
// free one, from where its '&' stands.
TEST(Controles, UnTituloTomaLaPrimeraLetraLibre)
{
    struct Caso {
        QString texto;
        QStringList otros;
        QString esperado;
    };
    const Caso casos[] = {
        {"&Grupos existentes", {"&Todos los alumnos", "&Cerrar"}, "&Grupos existentes"},
        {"&Cursos existentes", {"&Todos los alumnos", "&Cerrar"}, "C&ursos existentes"},
        {"Imprimir &División", {"&Dar de Alta", "&Imprimir Síntesis", "Mo&vimiento alumnos"}, "Imprimir Divi&sión"},
        // Past the end it goes on from the start; accented letters and signs are skipped.
        {"Año &lo", {"&L", "&O"}, "&Año lo"},
        {"Ñ&o", {"&O"}, "Ño"},
        {"Sin letra", {}, "&Sin letra"},
        // "&&" is no mnemonic of the others.
        {"&Rosa", {"R&&D", "&Otro"}, "&Rosa"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(conLetraLibre(c.texto, c.otros), c.esperado) << c.texto.toStdString();
}
