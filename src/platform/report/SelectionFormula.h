#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace report {

// A record selection formula ("{RptTUTORES.NRO_DOC_ALU} = '123' and {RptTUTORES.TIPO_DOC_ALU} = 'DNI'")
// made into an SQL condition whose values are bound, never written into the SQL text.
struct SelectionFilter {
    struct Field {
        QString table;  // as written before the dot; may be empty
        QString name;
    };
    QString where;          // condition with ? placeholders; empty for an empty formula
    QVariantList values;    // in placeholder order
    QList<Field> fields;    // every field the formula names

    // Reads the formula. Comparisons "{tabla.campo} op valor" with op one of = <> < > <= >=
    // and a value that is quoted text ('...' or "..."), a number or Date(año, mes, día),
    // joined by and / or, grouped with parentheses. Anything else throws ReportError
    // (FormulaError) with the position where reading stopped.
    static SelectionFilter parse(const QString& formula);
};

}  // namespace report
