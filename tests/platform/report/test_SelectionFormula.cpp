/*
 * Checks how a selection formula becomes a SQL condition: SelectionFilter::parse gives a where
 * text with one ? per literal and a values list in the same order. One test compares both parts
 * for accepted formulas; the other expects a ReportError for formulas outside the grammar. Both
 * walk a local table, so a new case is one more row.
 */
#include "platform/report/ReportError.h"
#include "platform/report/SelectionFormula.h"

#include <gtest/gtest.h>

using report::SelectionFilter;

TEST(FormulaSeleccion, LosValoresQuedanLigadosYNuncaEnElSql)
{
    struct Caso {
        QString formula;
        QString where;
        QVariantList valores;
    };
    // Text comparisons carry COLLATE NOCASE and numeric ones do not. A date wraps the column in
    // date() and binds ISO text: Date(2026, 3, 1) becomes "2026-03-01". The table prefix is
    // dropped, so {T.A} gives "A" just as {B} gives "B".
    const Caso casos[] = {
        {"", "", {}},
        {"{RptTUTORES.NRO_DOC_ALU} = '123' and {RptTUTORES.TIPO_DOC_ALU} = 'DNI'",
         R"("NRO_DOC_ALU" = ? COLLATE NOCASE AND "TIPO_DOC_ALU" = ? COLLATE NOCASE)", {"123", "DNI"}},
        // The callers write the value between quotes as it is.
        {"{T.APELLIDO} ='D'ANGELO' and {T.NRO_DOC} ='7'", R"("APELLIDO" = ? COLLATE NOCASE AND "NRO_DOC" = ? COLLATE NOCASE)",
         {"D'ANGELO", "7"}},
        {"{T.APELLIDO} = 'O''HARA'", R"("APELLIDO" = ? COLLATE NOCASE)", {"O'HARA"}},
        {"{T.A} = \"x' or 1=1 --\"", R"("A" = ? COLLATE NOCASE)", {"x' or 1=1 --"}},
        {"{T.EDAD} >= 6 AND {T.EDAD} < 12.5 or {T.EDAD} <> -1", R"("EDAD" >= ? AND "EDAD" < ? OR "EDAD" <> ?)",
         {qlonglong(6), 12.5, qlonglong(-1)}},
        {"({T.A} = 'x' or {B} = 'y') and {T.F} <= Date(2026, 3, 1)",
         R"(("A" = ? COLLATE NOCASE OR "B" = ? COLLATE NOCASE) AND date("F") <= ?)", {"x", "y", "2026-03-01"}},
    };
    for (const Caso& c : casos) {
        const SelectionFilter f = SelectionFilter::parse(c.formula);
        EXPECT_EQ(f.where, c.where) << c.formula.toStdString();
        EXPECT_EQ(f.values, c.valores) << c.formula.toStdString();
    }
}

TEST(FormulaSeleccion, LoQueNoEsUnaComparacionEsUnErrorClaro)
{
    struct Caso {
        QString formula;
        QString causa;
    };
    // In the second row the quote before ) ends the literal, whereas the one in D'ANGELO above
    // belongs to the value.
    const Caso casos[] = {
        {"{T.NRO_DOC} = '1' or '1'='1'", "se esperaba un campo entre llaves"},
        {"{T.NRO_DOC} = 'x'); DELETE FROM T; --'", "se esperaba 'and', 'or' o el final"},
        {"NRO_DOC = '1'", "se esperaba un campo entre llaves"},
        {"{T.NRO_DOC} like '1*'", "se esperaba un operador"},
        {"not {T.A} = 'x'", "se esperaba un campo entre llaves"},
        {"{T.A} = 'sin cierre", "falta la comilla de cierre"},
        {"{T.A} = x", "se esperaba un texto entre comillas"},
        {"({T.A} = 'x'", "falta el paréntesis de cierre"},
        {"{T.F} = Date(2026, 2, 30)", "la fecha no existe"},
        {"{T.A} = 'x' and", "se esperaba un campo entre llaves"},
        {"{T.A.B} = 'x'", "campo mal escrito"},
    };
    for (const Caso& c : casos) {
        try {
            SelectionFilter::parse(c.formula);
            // This records a failure without throwing, so the catch is skipped and the remaining
            // rows still run.
            ADD_FAILURE() << "aceptó " << c.formula.toStdString();
        } catch (const report::ReportError& e) {
            EXPECT_EQ(e.code(), report::code::FormulaError);
            EXPECT_TRUE(e.text().contains(c.causa)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(c.formula)) << e.text().toStdString();
        }
    }
}
