/*
 * Translates a selection formula, such as {PEDIDOS.TOTAL} > 100 and {PEDIDOS.CLIENTE} = 'ANA',
 * into an SQL condition with '?' marks and the list of values to bind to them. It is a recursive
 * descent reader: expression() handles "or", term() "and", factor() parentheses, and comparison()
 * a field, an operator and a value. They share one position in the text, which moves forward as
 * pieces are accepted. The pieces are read from left to right, so the values line up with the
 * marks. The first error ends the reading with a ReportError.
 */
#include "platform/report/SelectionFormula.h"

#include "platform/db/Sql.h"
#include "platform/report/ReportError.h"

#include <QDate>
#include <QRegularExpression>

namespace report {

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// Keeps a reference to the formula, not a copy, so the text must outlive the reader. One reader
// serves one read(), as the position is never set back to the start.
class Reader {
public:
    explicit Reader(const QString& text) : s_(text) {}

    SelectionFilter read()
    {
        SelectionFilter f;
        skipBlanks();
        // A blank formula isn't an error: it returns the filter untouched, with no condition,
        // fields or values.
        if (atEnd())
            return f;
        f.where = expression(f);
        skipBlanks();
        // Text left over after a full expression is refused; otherwise "{A} = 1 {B} = 2" would
        // silently lose its second half.
        if (!atEnd())
            fail("se esperaba 'and', 'or' o el final de la fórmula");
        return f;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        // Positions are counted from 1. The message and the formula go in through a single arg()
        // call, so a "%3" inside the quoted text isn't taken for a place to fill.
        throw ReportError(code::FormulaError, QString("Fórmula de selección no válida (posición %1): %2. Fórmula: %3")
                                                  .arg(pos_ + 1)
                                                  .arg(what, s_));
    }

    bool atEnd() const { return pos_ >= s_.size(); }
    void skipBlanks()
    {
        while (!atEnd() && s_[pos_].isSpace())
            ++pos_;
    }
    // The keyword at `at` as a whole word (and, or).
    bool wordAt(int at, const QString& word) const
    {
        if (s_.mid(at, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // The next character must not continue a word, so "order" isn't read as "or". What stands
        // before isn't looked at; callers ask only where a word may begin.
        const int after = at + int(word.size());
        return after >= s_.size() || !isWordChar(s_[after]);
    }
    bool keyword(const QString& word)
    {
        skipBlanks();
        if (!wordAt(pos_, word))
            return false;
        pos_ += int(word.size());
        return true;
    }

    QString expression(SelectionFilter& f)
    {
        // Terms are read whole before "or" is looked for, so "and" binds tighter: a or b and c
        // means a or (b and c), the same as in the SQL it becomes.
        QString sql = term(f);
        while (keyword("or"))
            sql += " OR " + term(f);
        return sql;
    }

    QString term(SelectionFilter& f)
    {
        QString sql = factor(f);
        while (keyword("and"))
            sql += " AND " + factor(f);
        return sql;
    }

    QString factor(SelectionFilter& f)
    {
        skipBlanks();
        if (!atEnd() && s_[pos_] == '(') {
            ++pos_;
            const QString inner = expression(f);
            skipBlanks();
            if (atEnd() || s_[pos_] != ')')
                fail("falta el paréntesis de cierre");
            ++pos_;
            // The parentheses are written out again, since the SQL needs them to keep the grouping
            // of the formula.
            return "(" + inner + ")";
        }
        return comparison(f);
    }

    QString comparison(SelectionFilter& f)
    {
        const SelectionFilter::Field field = readField();
        f.fields << field;
        const QString op = readOperator();
        skipBlanks();
        if (atEnd())
            fail("falta el valor de la comparación");
        // Only the column name goes into the SQL, quoted as an identifier; the table name stays in
        // f.fields for the caller. The compared value is put in f.values and leaves just a '?' in
        // the text.
        const QString column = db::quoteIdentifier(field.name);
        const QChar c = s_[pos_];
        if (c == '\'' || c == '"') {
            f.values << quoted(c);
            // Text compares without regard to case, as everywhere in the program.
            return column + " " + op + " ? COLLATE NOCASE";
        }
        // Applying date() to the column drops any time of day, so a row stamped in the afternoon
        // still equals its date.
        if (wordAt(pos_, "date")) {
            f.values << date();
            return "date(" + column + ") " + op + " ?";
        }
        f.values << number();
        return column + " " + op + " ?";
    }

    SelectionFilter::Field readField()
    {
        skipBlanks();
        if (atEnd() || s_[pos_] != '{')
            fail("se esperaba un campo entre llaves, como {TABLA.CAMPO}");
        const int close = s_.indexOf('}', pos_);
        if (close < 0)
            fail("falta la llave de cierre del campo");
        const QString inside = s_.mid(pos_ + 1, close - pos_ - 1).trimmed();
        // The table is optional: {TOTAL} gives an empty table name, {PEDIDOS.TOTAL} gives both
        // parts, and {A.B.C} is refused because a part can't contain a dot.
        static const QRegularExpression shape(R"(^(?:([^.{}]+)\.)?([^.{}]+)$)");
        const QRegularExpressionMatch m = shape.match(inside);
        if (!m.hasMatch() || m.captured(2).trimmed().isEmpty())
            fail(QString("campo mal escrito {%1}").arg(inside));
        pos_ = close + 1;
        return {m.captured(1).trimmed(), m.captured(2).trimmed()};
    }

    QString readOperator()
    {
        skipBlanks();
        // The two-character operators come first; otherwise "<=" would match as "<" and leave "="
        // where the value should begin.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            const QString o = QString::fromLatin1(op);
            if (s_.mid(pos_, o.size()) == o) {
                pos_ += int(o.size());
                return o;
            }
        }
        fail("se esperaba un operador de comparación (=, <>, <, >, <=, >=)");
    }

    // Callers write values between quotes as they are, so a lone quote inside a value
    // ("D'ANGELO") belongs to it: a quote closes the text only where the formula may go on
    // (at its end, before ")" or before a blank and and/or). A doubled quote is one quote.
    QString quoted(QChar q)
    {
        const int start = pos_;
        ++pos_;
        QString text;
        while (!atEnd()) {
            const QChar c = s_[pos_];
            if (c != q) {
                text += c;
                ++pos_;
                continue;
            }
            // Tried before closesText(), so 'O''HARA' yields O'HARA and the pair is stepped over
            // as one quote.
            if (pos_ + 1 < s_.size() && s_[pos_ + 1] == q) {
                text += q;
                pos_ += 2;
                continue;
            }
            if (closesText(pos_ + 1)) {
                ++pos_;
                return text;
            }
            text += c;
            ++pos_;
        }
        // Goes back to the opening quote so that the message points to where the text began and
        // not to the end of the formula.
        pos_ = start;
        fail("falta la comilla de cierre del texto");
    }

    bool closesText(int at) const
    {
        int i = at;
        while (i < s_.size() && s_[i].isSpace())
            ++i;
        if (i >= s_.size() || s_[i] == ')')
            return true;
        // The blank is required: in 'X'or' the second quote is followed directly by "or", so it
        // remains part of the text.
        return i > at && (wordAt(i, "and") || wordAt(i, "or"));
    }

    QVariant number()
    {
        static const QRegularExpression shape(R"(^[-+]?\d+(\.\d+)?)");
        const QRegularExpressionMatch m = shape.match(QStringView(s_).mid(pos_));
        if (!m.hasMatch())
            fail("se esperaba un texto entre comillas, un número o Date(año, mes, día)");
        const int end = pos_ + int(m.capturedLength());
        // Refuses "12abc" as a whole instead of reading 12 and stopping at the letters.
        if (end < s_.size() && isWordChar(s_[end]))
            fail("número mal escrito");
        pos_ = end;
        // Without a decimal part the value is bound as an integer: 12 stays 12, while 12.50
        // becomes the double 12.5.
        if (m.captured(1).isEmpty())
            return m.captured(0).toLongLong();
        return m.captured(0).toDouble();
    }

    QVariant date()
    {
        static const QRegularExpression shape(R"(^date\s*\(\s*(\d{4})\s*,\s*(\d{1,2})\s*,\s*(\d{1,2})\s*\))",
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = shape.match(QStringView(s_).mid(pos_));
        if (!m.hasMatch())
            fail("fecha mal escrita; se esperaba Date(año, mes, día)");
        // The pattern checks only the digit counts, so Date(2024, 2, 30) gets this far and is
        // refused by isValid().
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid())
            fail("la fecha no existe");
        pos_ += int(m.capturedLength());
        return db::isoDate(d);
    }

    const QString& s_;
    int pos_ = 0;
};

}  // namespace

SelectionFilter SelectionFilter::parse(const QString& formula)
{
    return Reader(formula).read();
}

}  // namespace report
