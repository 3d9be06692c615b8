#include "platform/report/ReportDocument.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/report/ReportData.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace report {

namespace {

using Lookup = std::function<std::optional<QVariant>(const QString& name)>;

const QLocale& spanish()
{
    static const QLocale locale = [] {
        QLocale l(QLocale::Spanish, QLocale::Argentina);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

QString substitute(const QString& text, const Lookup& lookup)
{
    QString out;
    int last = 0;
    for (const Placeholder& p : findPlaceholders(text)) {
        out += text.mid(last, p.position - last);
        if (const std::optional<QVariant> value = lookup(p.name))
            out += formatValue(*value, p.format, p.decimals);
        last = p.position + p.length;
    }
    return out + text.mid(last);
}

// Breaks a text at blanks into lines of at most `width` characters.
QStringList wrap(const QString& text, int width)
{
    if (text.size() <= width)
        return {text};
    QStringList out;
    QString line;
    for (QString word : text.split(' ', Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            out << line;
            line.clear();
        }
        while (word.size() > width) {
            if (!line.isEmpty()) {
                out << line;
                line.clear();
            }
            out << word.left(width);
            word = word.mid(width);
        }
        line += (line.isEmpty() ? "" : " ") + word;
    }
    if (!line.isEmpty() || out.isEmpty())
        out << line;
    return out;
}

// The text placed in a cell of `width` characters.
Span cell(int start, int width, QString text, Align align, bool bold = false)
{
    text.replace('\n', ' ').remove('\r');
    text = text.left(width);
    int offset = 0;
    if (align == Align::Right)
        offset = width - int(text.size());
    else if (align == Align::Center)
        offset = (width - int(text.size())) / 2;
    return {start + offset, text, bold, false};
}

class Builder {
public:
    Builder(const Template& t, const Formulas& f, const DataSet& d) : t_(t), formulas_(f), data_(d)
    {
        capacity_ = std::max(1, t.page.lines - 2);  // a blank line and the page number
        starts_ = t.columnStarts();
        for (const Column& c : t.columns)
            tableWidth_ = std::max(tableWidth_, starts_[columnIndexOf(c.field)] + c.width);
    }

    Document build()
    {
        doc_.format = t_.page;
        if (!t_.titleLines.isEmpty())
            doc_.title = substitute(t_.titleLines.first(), formulaLookup()).trimmed();
        newPage();
        if (!t_.hasSource())
            place(recordLines(-1));
        else
            body();
        for (int i = 0; i < doc_.pages.size(); ++i) {
            const QString number = QString("Página %1 de %2").arg(i + 1).arg(doc_.pages.size());
            doc_.pages[i].footer.spans << cell(0, t_.page.columns, number, Align::Center);
        }
        return doc_;
    }

private:
    Lookup formulaLookup() const
    {
        return [this](const QString& name) -> std::optional<QVariant> {
            if (formulas_.contains(name))
                return QVariant(formulas_.value(name));
            return std::nullopt;
        };
    }

    // Fields of the row first, then formulas; `count` answers {cuenta} in footers.
    Lookup rowLookup(int row, std::optional<int> count = std::nullopt) const
    {
        return [this, row, count](const QString& name) -> std::optional<QVariant> {
            if (count && name.compare("cuenta", Qt::CaseInsensitive) == 0)
                return QVariant(*count);
            if (row >= 0) {
                const int i = data_.fieldIndex(name);
                if (i >= 0)
                    return data_.rows[row][i];
            }
            return formulaLookup()(name);
        };
    }

    int columnIndexOf(const QString& field) const
    {
        for (int i = 0; i < t_.columns.size(); ++i)
            if (t_.columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    QString rowText(int row, int field) const { return db::toText(data_.rows[row][field]); }

    void body()
    {
        QVector<int> groupFields, groupStarts(t_.groups.size(), 0);
        for (const Group& g : t_.groups)
            groupFields << data_.fieldIndex(g.field);
        const int n = int(data_.rows.size());
        for (int r = 0; r < n; ++r) {
            int changed = r == 0 ? 0 : int(t_.groups.size());
            for (int k = 0; r > 0 && k < t_.groups.size(); ++k)
                if (rowText(r, groupFields[k]) != rowText(r - 1, groupFields[k])) {
                    changed = k;
                    break;
                }
            for (int k = int(t_.groups.size()) - 1; r > 0 && k >= changed; --k)
                place(footerLines(t_.groups[k].footer, t_.groups[k].sums, groupStarts[k], r - 1));
            QVector<Line> block;
            for (int k = changed; k < t_.groups.size(); ++k) {
                groupStarts[k] = r;
                block += groupHeader(k, r);
            }
            // A group's heading stays with its first row.
            block += recordLines(r);
            place(block);
        }
        for (int k = int(t_.groups.size()) - 1; n > 0 && k >= 0; --k)
            place(footerLines(t_.groups[k].footer, t_.groups[k].sums, groupStarts[k], n - 1));
        if (t_.totals.present) {
            QVector<Line> block;
            if (!t_.columns.isEmpty())
                block << Line{{Span{0, QString(tableWidth_, '-'), false, true}}};
            block += footerLines(t_.totals.footer, t_.totals.sums, 0, n - 1, false);
            place(block);
        }
    }

    QVector<Line> textLines(const QStringList& texts, const Lookup& lookup, bool bold, bool centred = false) const
    {
        QVector<Line> out;
        for (const QString& text : texts)
            for (const QString& part : wrap(substitute(text, lookup), t_.page.columns)) {
                Line line;
                if (!part.isEmpty())
                    line.spans << (centred ? cell(0, t_.page.columns, part, Align::Center, bold)
                                           : Span{0, part, bold, false});
                out << line;
            }
        return out;
    }

    QVector<Line> groupHeader(int k, int row) const
    {
        const Group& g = t_.groups[k];
        const QStringList texts = g.lines.isEmpty() ? QStringList{"{" + g.field + "}"} : g.lines;
        return textLines(texts, rowLookup(row), true);
    }

    QVector<Line> recordLines(int row) const
    {
        if (!t_.columns.isEmpty()) {
            Line line;
            for (int i = 0; i < t_.columns.size(); ++i) {
                const Column& c = t_.columns[i];
                const QVariant value = data_.rows[row][data_.fieldIndex(c.field)];
                line.spans << cell(starts_[i], c.width, formatValue(value, c.format, c.decimals), c.align);
            }
            return {line};
        }
        return textLines(t_.recordLines, rowLookup(row), false);
    }

    // Footer of the rows first..last: its lines with {cuenta}; the sums stand under their
    // columns on the first line, beside as much of its caption as fits before them.
    QVector<Line> footerLines(const QStringList& texts, const QStringList& sums, int first, int last,
                              bool rowFields = true) const
    {
        const Lookup lookup = rowLookup(rowFields ? last : -1, last - first + 1);
        QStringList rest = texts;
        QVector<Line> out;
        if (!sums.isEmpty()) {
            Line sumLine;
            if (!rest.isEmpty()) {
                int freeUpTo = t_.page.columns;
                for (const QString& field : sums)
                    freeUpTo = std::min(freeUpTo, starts_[columnIndexOf(field)] - 1);
                const QString caption = substitute(rest.takeFirst(), lookup).left(std::max(0, freeUpTo));
                if (!caption.isEmpty())
                    sumLine.spans << Span{0, caption, true, false};
            }
            for (const QString& field : sums) {
                const int c = columnIndexOf(field);
                const Column& column = t_.columns[c];
                const int f = data_.fieldIndex(field);
                double total = 0;
                for (int r = first; r <= last; ++r)
                    if (!data_.rows[r][f].isNull())
                        total += data_.rows[r][f].toDouble();
                const int decimals = column.format == Format::Number ? column.decimals
                                     : std::floor(total) == total  ? 0
                                                                   : 2;
                sumLine.spans << cell(starts_[c], column.width, spanish().toString(total, 'f', decimals),
                                      Align::Right, true);
            }
            out << sumLine;
        }
        out += textLines(rest, lookup, true);
        return out;
    }

    void newPage()
    {
        doc_.pages.append(Page());
        Page& page = doc_.pages.last();
        if (doc_.pages.size() == 1 && !t_.titleLines.isEmpty()) {
            page.lines += textLines(t_.titleLines, formulaLookup(), true, true);
            page.lines << Line();
        }
        if (!t_.headerLines.isEmpty()) {
            page.lines += textLines(t_.headerLines, formulaLookup(), false);
            page.lines << Line();
        }
        if (!t_.columns.isEmpty()) {
            Line captions;
            for (int i = 0; i < t_.columns.size(); ++i) {
                const Column& c = t_.columns[i];
                captions.spans << cell(starts_[i], c.width, c.caption, c.align, true);
            }
            page.lines << captions << Line{{Span{0, QString(tableWidth_, '-'), false, true}}};
        }
        bodyLines_ = 0;
    }

    // Puts a block of lines on the page; it moves whole to the next page when it does not
    // fit the rest of this one, and runs over pages only when longer than a page.
    void place(const QVector<Line>& block)
    {
        if (block.isEmpty())
            return;
        if (bodyLines_ > 0 && doc_.pages.last().lines.size() + block.size() > capacity_)
            newPage();
        for (const Line& line : block) {
            if (bodyLines_ > 0 && doc_.pages.last().lines.size() >= capacity_)
                newPage();
            doc_.pages.last().lines << line;
            ++bodyLines_;
        }
    }

    const Template& t_;
    const Formulas& formulas_;
    const DataSet& data_;
    Document doc_;
    QList<int> starts_;
    int tableWidth_ = 0;
    int capacity_ = 0;
    int bodyLines_ = 0;
};

QString renderLine(const Line& line)
{
    QString out;
    for (const Span& span : line.spans) {
        const QString text = span.rule ? QString(span.text.size(), '-') : span.text;
        if (out.size() < span.column + text.size())
            out.resize(span.column + text.size(), ' ');
        out.replace(span.column, text.size(), text);
    }
    while (out.endsWith(' '))
        out.chop(1);
    return out;
}

}  // namespace

QString formatValue(const QVariant& value, Format format, int decimals)
{
    if (value.isNull())
        return QString();
    switch (format) {
    case Format::Date: {
        QDate date;
        if (value.typeId() == QMetaType::QDate)
            date = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            date = value.toDateTime().date();
        else
            date = db::parseIsoDate(value.toString());
        return date.isValid() ? date.toString("dd/MM/yyyy") : value.toString();
    }
    case Format::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? spanish().toString(number, 'f', decimals) : value.toString();
    }
    case Format::Text:
        break;
    }
    if (value.typeId() == QMetaType::Double)
        return spanish().toString(value.toDouble(), 'g', 15);
    return value.toString();
}

Document layOut(const Template& report, const Formulas& formulas, const DataSet& data)
{
    return Builder(report, formulas, data).build();
}

QString Document::toText() const
{
    QStringList out;
    for (const Page& page : pages) {
        QString text;
        for (const Line& line : page.lines)
            text += renderLine(line) + '\n';
        text += '\n' + renderLine(page.footer) + '\n';
        out << text;
    }
    return out.join('\f');
}

}  // namespace report
