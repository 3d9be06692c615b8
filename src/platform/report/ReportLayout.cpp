// Lays a report out on its pages: the table's columns, its rows, groups, totals and the
// running head and foot.
#include "platform/report/ReportLayout.h"

#include "platform/db/Value.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportMeasure.h"

#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace report {

// Named, not anonymous: a layout holds its builder between its turns.
namespace building {

using Lookup = std::function<std::optional<QVariant>(const QString& name)>;

constexpr double kGridWeight = 0.5;   // the table's rules, in points
constexpr double kTotalWeight = 1.2;  // the rule over a group's or the report's totals
constexpr double kHeadingGrey = 0.82;
constexpr double kTotalsGrey = 0.90;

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

bool isNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A run of lines that stays on one page: a table row, a line of text.
struct Row {
    double height = 0;
    QVector<Item> items;  // from the row's top
    QStringList text;
};

Item textItem(double x, double y, double width, double height, const QString& text, Style style, Align align)
{
    return {Item::Text, QRectF(x, y, width, height), text, style, align, 0};
}

Item rule(double x1, double y1, double x2, double y2, double weight)
{
    return {Item::Rule, QRectF(QPointF(x1, y1), QPointF(x2, y2)), QString(), Style::Normal, Align::Left, weight};
}

Item fill(const QRectF& area, double grey)
{
    return {Item::Fill, area, QString(), Style::Normal, Align::Left, grey};
}

// The text rendering's line of cells: each text at its character position.
class TextLine {
public:
    void put(int column, const QString& text)
    {
        if (line_.size() < column + text.size())
            line_.resize(column + text.size(), ' ');
        line_.replace(column, text.size(), text);
    }
    void put(int start, int width, const QString& text, Align align)
    {
        const QString cut = text.left(width);
        const int free = width - int(cut.size());
        put(start + (align == Align::Right ? free : align == Align::Center ? free / 2 : 0), cut);
    }
    QString text() const
    {
        qsizetype end = line_.size();
        while (end > 0 && line_[end - 1] == u' ')
            --end;
        return line_.left(end);
    }

private:
    QString line_;
};

class Builder {
public:
    Builder(const Template& t, const Formulas& f, const DataSet& d, const QDate& printDate)
        : t_(t), formulas_(f), data_(d), printDate_(printDate), measure_(t.page.fontPoints)
    {
        const double base = t.page.fontPoints;
        padX_ = 0.35 * base;
        padY_ = 0.2 * base;
        lineHeight_ = measure_.lineHeight(Style::Normal);
        for (const Group& g : t.groups) {
            QVector<int> fields;
            for (const QString& field : g.fields)
                fields << data_.fieldIndex(field);
            groupFields_ << fields;
        }
        for (const Column& column : t.columns)
            columnFields_ << data_.fieldIndex(column.field);
        if (!t.columns.isEmpty())
            sizeColumns();
        doc_.format = t_.page;
        doc_.columns = columns_;
        if (!t_.titleLines.isEmpty())
            doc_.title = substitute(t_.titleLines.first(), formulaLookup()).trimmed();
    }

    // One step of the layout: the first page begun, one row of the data, the last footers,
    // the running heads and feet. False once there is nothing left.
    bool step()
    {
        switch (phase_) {
        case Phase::Start:
            newPage();
            if (!t_.hasSource()) {
                place(recordRows(-1));
                phase_ = Phase::End;
            } else {
                groupStarts_.fill(0, t_.groups.size());
                phase_ = Phase::Rows;
            }
            return true;
        case Phase::Rows:
            if (row_ < data_.rowCount())
                layOutRow(row_++);
            else {
                closeBody();
                phase_ = Phase::End;
            }
            return true;
        case Phase::End:
            doc_.addPage(page_);
            finishPages();
            phase_ = Phase::Done;
            return false;
        case Phase::Done:
            break;
        }
        return false;
    }

    // The pages done so far, and the document they go to.
    int pagesDone() const { return doc_.pageCount(); }
    Document& document() { return doc_; }
    const Document& document() const { return doc_; }

    // A page done before the pages are counted: its running head and foot without the count.
    Page page(int index) const
    {
        Page page = doc_.page(index);
        if (phase_ == Phase::Done)
            return page;
        const Running r = running(index, std::nullopt);
        page.items += r.items;
        page.text = r.before + page.text + r.after;
        return page;
    }

private:
    // ---- values -------------------------------------------------------------------------

    Lookup formulaLookup() const
    {
        return [this](const QString& name) -> std::optional<QVariant> {
            if (formulas_.contains(name))
                return QVariant(formulas_.value(name));
            if (name.compare("fechaImpresion", Qt::CaseInsensitive) == 0)
                return QVariant(printDate_.toString("dd/MM/yyyy"));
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
                    return data_.value(row, i);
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

    QString sumText(int column, int first, int last) const
    {
        const Column& c = t_.columns[column];
        const int f = data_.fieldIndex(c.field);
        double total = 0;
        for (int r = first; r <= last; ++r)
            if (!data_.value(r, f).isNull())
                total += data_.value(r, f).toDouble();
        const int decimals = c.format == Format::Number ? c.decimals : std::floor(total) == total ? 0 : 2;
        return formatValue(total, Format::Number, decimals);
    }

    // ---- columns ------------------------------------------------------------------------

    // Each column as wide as its widest value or its title, within its limit; text columns
    // give way (and wrap) when the table is wider than the page, and take the spare width
    // when it is narrower.
    void sizeColumns()
    {
        const int n = int(t_.columns.size());
        const int rows = data_.rowCount();
        QVector<bool> numeric(n, true), wraps(n, true), empty(n, false);
        QVector<double> natural(n, 0), least(n, 0), wanted(n, 0);
        textWidths_.fill(0, n);
        cellWidths_.resize(qsizetype(rows) * n);
        QSet<int> summed;
        for (const Group& g : t_.groups)
            for (const QString& field : g.sums)
                summed.insert(columnIndexOf(field));
        for (const QString& field : t_.totals.sums)
            summed.insert(columnIndexOf(field));

        const double available = t_.page.width;
        const double digit = measure_.width("0", Style::Normal);
        for (int c = 0; c < n; ++c) {
            const Column& column = t_.columns[c];
            const int field = data_.fieldIndex(column.field);
            double widest = 0, longestWord = 0;
            bool anyValue = false;
            // Each value held once is written and measured once: a value seen before adds no
            // longer word, as the longest word only grows.
            QHash<qint32, std::pair<double, int>> measured;
            for (int r = 0; r < rows; ++r) {
                const QVariant& value = data_.value(r, field);
                if (!value.isNull()) {
                    anyValue = true;
                    numeric[c] = numeric[c] && isNumber(value);
                }
                const qint32 id = data_.valueId(r, field);
                auto seen = measured.constFind(id);
                if (seen == measured.cend()) {
                    const QString cell = formatValue(value, column.format, column.decimals);
                    const double w = measure_.width(cell, Style::Normal);
                    // A value narrower than the longest word so far holds no longer word; a
                    // value of one word is that word.
                    if (w > longestWord && !cell.contains(' '))
                        longestWord = w;
                    else if (w > longestWord)
                        for (const QString& word : cell.split(' ', Qt::SkipEmptyParts))
                            longestWord = std::max(longestWord, measure_.width(word, Style::Normal));
                    seen = measured.insert(id, {w, int(cell.size())});
                }
                widest = std::max(widest, seen->first);
                textWidths_[c] = std::max<int>(textWidths_[c], seen->second);
                cellWidths_[qsizetype(r) * n + c] = float(seen->first);
            }
            widestValue_ << widest;
            empty[c] = !anyValue;
            numeric[c] = column.format == Format::Number || (column.format == Format::Text && numeric[c] && anyValue);
            wraps[c] = column.format == Format::Text && !numeric[c];
            if (summed.contains(c) && rows > 0) {
                const QString total = sumText(c, 0, rows - 1);
                widest = std::max(widest, measure_.width(total, Style::Bold));
                textWidths_[c] = std::max<int>(textWidths_[c], total.size());
            }
            textWidths_[c] = std::max<int>(textWidths_[c], column.caption.size());

            for (const QString& word : column.caption.split(' ', Qt::SkipEmptyParts))
                longestWord = std::max(longestWord, measure_.width(word, Style::Bold));
            const double caption = measure_.width(column.caption, Style::Bold);
            const double limit = column.maxChars > 0 ? column.maxChars * digit
                                 : wraps[c]           ? 0.45 * available
                                                      : std::numeric_limits<double>::max();
            // A text column gives way down to its longest word, so that it wraps at spaces.
            natural[c] = std::max(std::min(std::max(widest, caption), limit), longestWord);
            least[c] = wraps[c] ? longestWord : std::max(natural[c], widest);
            if (wraps[c] && empty[c])  // nothing to show: its title wraps instead
                natural[c] = least[c];
            natural[c] = std::max(natural[c], least[c]) + 2 * padX_;
            least[c] += 2 * padX_;
            wanted[c] = std::max(natural[c], std::max(widest, caption) + 2 * padX_);
            if (!column.alignGiven && numeric[c])
                columns_ << ColumnBox{0, 0, Align::Right};
            else
                columns_ << ColumnBox{0, 0, column.align};
        }

        double total = 0, give = 0, grow = 0;
        for (int c = 0; c < n; ++c) {
            total += natural[c];
            if (wraps[c] && !empty[c]) {
                give += natural[c] - least[c];
                grow += natural[c];
            }
        }
        QVector<double> width = natural;
        if (total > available) {
            const double excess = total - available;
            for (int c = 0; c < n; ++c)
                if (wraps[c] && !empty[c] && give > 0)
                    width[c] -= (natural[c] - least[c]) * std::min(1.0, excess / give);
            double now = 0;
            for (double w : width)
                now += w;
            if (now > available)  // nothing left to give: every column in proportion
                for (double& w : width)
                    w *= available / now;
        } else if (grow > 0) {
            // Spare width first to the columns whose values would wrap, then to all.
            double spare = available - total, short_ = 0;
            for (int c = 0; c < n; ++c)
                if (wraps[c] && !empty[c])
                    short_ += wanted[c] - natural[c];
            for (int c = 0; c < n; ++c)
                if (wraps[c] && !empty[c] && short_ > 0)
                    width[c] += (wanted[c] - natural[c]) * std::min(1.0, spare / short_);
            spare -= std::min(spare, short_);
            for (int c = 0; c < n; ++c)
                if (wraps[c] && !empty[c])
                    width[c] += spare * natural[c] / grow;
        }
        double x = 0;
        int start = 0;
        for (int c = 0; c < n; ++c) {
            columns_[c].x = x;
            columns_[c].width = width[c];
            x += width[c];
            textStarts_ << start;
            start += textWidths_[c] + 1;
        }
        tableWidth_ = x;
        textTableWidth_ = std::max(0, start - 1);
    }

    // ---- rows ---------------------------------------------------------------------------

    // Lines of text across the page (or across the table), each a row of its own.
    QVector<Row> textRows(const QStringList& texts, const Lookup& lookup, Style style, Align align = Align::Left,
                          double width = -1) const
    {
        if (width < 0)
            width = t_.page.width;
        QVector<Row> out;
        const double height = measure_.lineHeight(style);
        for (const QString& text : texts)
            for (const QString& line : measure_.wrap(substitute(text, lookup), width, style)) {
                Row row;
                row.height = height;
                if (!line.isEmpty())
                    row.items << textItem(0, 0, width, height, line, style, align);
                QString plain = line;
                while (plain.endsWith(' '))
                    plain.chop(1);
                row.text << plain;
                out << row;
            }
        return out;
    }

    Row spacer(double lines = 0.6) const
    {
        Row row;
        row.height = lines * lineHeight_;
        row.text << QString();
        return row;
    }

    // A table row of separate cells: each cell's lines, its rules, and its text line. The
    // values of the data row `record` were measured when the columns were sized: one as wide as
    // its column or narrower does not wrap.
    Row tableRow(const QVector<QString>& cells, Style style, double fillGrey = 1, double topWeight = 0,
                 int record = -1) const
    {
        Row row;
        QVector<QStringList> lines(cells.size());
        int most = 1;
        for (int c = 0; c < cells.size(); ++c) {
            const double inside = columns_[c].width - 2 * padX_;
            if (record >= 0 && style == Style::Normal &&
                (widestValue_[c] <= inside + 0.01 || cellWidths_[qsizetype(record) * cells.size() + c] <= inside + 0.01) &&
                !cells[c].contains('\n') && !cells[c].contains('\r'))
                lines[c] = QStringList{cells[c]};
            else if (record >= 0 && style == Style::Normal)
                lines[c] = wrappedValue(c, record, cells[c], inside);
            else
                lines[c] = measure_.wrap(cells[c], inside, style);
            most = std::max<int>(most, lines[c].size());
        }
        const double lh = measure_.lineHeight(style);
        row.height = most * lh + 2 * padY_;
        row.items.reserve(cells.size() * most + columns_.size() + 4);
        if (fillGrey < 1)
            row.items << fill(QRectF(0, 0, tableWidth_, row.height), fillGrey);
        TextLine text;
        for (int c = 0; c < cells.size(); ++c) {
            const ColumnBox& box = columns_[c];
            for (int i = 0; i < lines[c].size(); ++i)
                if (!lines[c][i].isEmpty())
                    row.items << textItem(box.x + padX_, padY_ + i * lh, box.width - 2 * padX_, lh, lines[c][i], style,
                                          box.align);
            text.put(textStarts_[c], textWidths_[c], cells[c], box.align);
        }
        for (const ColumnBox& box : columns_)
            row.items << rule(box.x, 0, box.x, row.height, kGridWeight);
        row.items << rule(tableWidth_, 0, tableWidth_, row.height, kGridWeight)
                  << rule(0, row.height, tableWidth_, row.height, kGridWeight);
        if (topWeight > 0)
            row.items << rule(0, 0, tableWidth_, 0, topWeight);
        row.text << text.text();
        return row;
    }

    // A value wraps alike in every row of its column: its lines are found once. Bounded, so a
    // listing of many thousands of different long values holds no more than this.
    const QStringList& wrappedValue(int column, int record, const QString& cell, double inside) const
    {
        constexpr qsizetype kKept = 20000;
        const auto key = std::make_pair(column, data_.valueId(record, columnFields_[column]));
        auto found = wrapped_.constFind(key);
        if (found == wrapped_.cend()) {
            if (wrapped_.size() >= kKept)
                wrapped_.clear();
            found = wrapped_.insert(key, measure_.wrap(cell, inside, Style::Normal));
        }
        return *found;
    }

    // A row across the whole table (a group's heading, a footer line), its texts one under
    // the other.
    Row spanningRow(const QStringList& texts, Style style, double fillGrey, double topWeight = 0) const
    {
        Row row;
        const double lh = measure_.lineHeight(style);
        QStringList lines;
        for (const QString& text : texts)
            lines += measure_.wrap(text, tableWidth_ - 2 * padX_, style);
        row.height = lines.size() * lh + 2 * padY_;
        if (fillGrey < 1)
            row.items << fill(QRectF(0, 0, tableWidth_, row.height), fillGrey);
        for (int i = 0; i < lines.size(); ++i)
            row.items << textItem(padX_, padY_ + i * lh, tableWidth_ - 2 * padX_, lh, lines[i], style, Align::Left);
        row.items << rule(0, 0, 0, row.height, kGridWeight) << rule(tableWidth_, 0, tableWidth_, row.height, kGridWeight)
                  << rule(0, row.height, tableWidth_, row.height, kGridWeight);
        if (topWeight > 0)
            row.items << rule(0, 0, tableWidth_, 0, topWeight);
        row.text += texts;
        return row;
    }

    Row headingRow() const
    {
        QVector<QString> captions;
        for (const Column& c : t_.columns)
            captions << c.caption;
        Row row = tableRow(captions, Style::Bold, kHeadingGrey, kGridWeight);
        row.text << QString(textTableWidth_, '-');
        return row;
    }

    QVector<Row> groupHeading(int k, int row) const
    {
        const Group& g = t_.groups[k];
        const QStringList texts = g.lines.isEmpty() ? QStringList{"{" + g.fields.join("} {") + "}"} : g.lines;
        if (t_.columns.isEmpty())
            return textRows(texts, rowLookup(row), Style::Bold);
        // Outer groups darker than inner ones.
        const double grey = std::min(0.97, kHeadingGrey + 0.06 * (k + 1));
        QStringList lines;
        for (const QString& text : texts)
            lines << substitute(text, rowLookup(row));
        return {spanningRow(lines, Style::Bold, grey)};
    }

    QVector<Row> recordRows(int row) const
    {
        if (!t_.columns.isEmpty()) {
            QVector<QString> cells;
            for (int c = 0; c < t_.columns.size(); ++c)
                cells << formatValue(data_.value(row, columnFields_[c]), t_.columns[c].format, t_.columns[c].decimals);
            return {tableRow(cells, Style::Normal, 1, 0, row)};
        }
        QVector<Row> out;
        const Lookup lookup = rowLookup(row);
        for (const RecordLine& line : t_.recordLines) {
            if (line.kind == RecordLine::Text) {
                out += textRows({line.text}, lookup, Style::Normal);
            } else if (line.kind == RecordLine::Heading) {
                out << spacer(0.5);
                QVector<Row> heading = textRows({line.text}, lookup, Style::Bold);
                heading.last().items << rule(0, heading.last().height, t_.page.width, heading.last().height, kGridWeight);
                heading.last().height += 0.25 * lineHeight_;
                out += heading;
            } else {
                out << signatures(line.captions, lookup);
            }
        }
        return out;
    }

    // Room to sign over each caption, the captions spread across the page.
    Row signatures(const QStringList& captions, const Lookup& lookup) const
    {
        Row row;
        const int n = std::max<int>(1, captions.size());
        const double share = t_.page.width / n;
        const double signHeight = 3 * lineHeight_;
        row.height = signHeight + lineHeight_ + 0.3 * lineHeight_;
        TextLine lines, names;
        for (int i = 0; i < captions.size(); ++i) {
            const double x = i * share + 0.1 * share;
            row.items << rule(x, signHeight, x + 0.8 * share, signHeight, kGridWeight);
            const QString caption = substitute(captions[i], lookup);
            row.items << textItem(x, signHeight + 0.15 * lineHeight_, 0.8 * share, lineHeight_, caption, Style::Normal,
                                  Align::Center);
            const int start = i * 40;
            lines.put(start, QString(30, '_'));
            names.put(start, 30, caption, Align::Center);
        }
        row.text << QString() << QString() << lines.text() << names.text();
        return row;
    }

    // Footer of the rows first..last: its lines with {cuenta}; the sums stand under their
    // columns on the first line, beside as much of its caption as fits before them.
    QVector<Row> footerRows(const QStringList& texts, const QStringList& sums, int first, int last, bool totals) const
    {
        const Lookup lookup = rowLookup(totals ? -1 : last, last - first + 1);
        QStringList rest = texts;
        const double grey = totals ? kTotalsGrey : 1;
        const double topWeight = kTotalWeight;
        QVector<Row> out;
        if (t_.columns.isEmpty())
            return textRows(rest, lookup, Style::Bold);
        if (!sums.isEmpty()) {
            int firstSum = int(t_.columns.size());
            for (const QString& field : sums)
                firstSum = std::min(firstSum, columnIndexOf(field));
            QString caption = rest.isEmpty() ? QString() : substitute(rest.takeFirst(), lookup);
            if (firstSum == 0 && !caption.isEmpty()) {
                out << spanningRow({caption}, Style::Bold, grey, topWeight);
                caption.clear();
            }
            QVector<QString> cells(t_.columns.size());
            for (const QString& field : sums) {
                const int c = columnIndexOf(field);
                cells[c] = sumText(c, first, last);
            }
            Row row = tableRow(cells, Style::Bold, grey, out.isEmpty() ? topWeight : 0);
            if (!caption.isEmpty()) {
                // The caption spans the cells before the first sum: their inner rules go.
                const double right = columns_[firstSum].x;
                row.items.removeIf([&](const Item& item) {
                    return item.kind == Item::Rule && item.box.left() == item.box.right() && item.box.left() > 0 &&
                           item.box.left() < right;
                });
                row.items << textItem(padX_, padY_, right - 2 * padX_, measure_.lineHeight(Style::Bold),
                                      measure_.wrap(caption, right - 2 * padX_, Style::Bold).first(), Style::Bold,
                                      Align::Left);
                TextLine text;
                text.put(0, row.text.first());
                text.put(0, caption.left(std::max(0, textStarts_[firstSum] - 1)));
                row.text.first() = text.text();
            }
            out << row;
        }
        QStringList lines;
        for (const QString& line : rest)
            lines << substitute(line, lookup);
        if (!lines.isEmpty())
            out << spanningRow(lines, Style::Bold, grey, out.isEmpty() ? topWeight : 0);
        // In the text the heavy rule over the grand totals is a line of dashes.
        if (totals && !out.isEmpty())
            out.first().text.prepend(QString(textTableWidth_, '-'));
        return out;
    }

    QString rowText(int row, int field) const { return db::toText(data_.value(row, field)); }

    bool groupChanged(int row, int group) const
    {
        for (int field : groupFields_[group])
            if (data_.valueId(row, field) != data_.valueId(row - 1, field) && rowText(row, field) != rowText(row - 1, field))
                return true;
        return false;
    }

    // A data row with the footers of the groups it ends and the headings of those it begins.
    void layOutRow(int r)
    {
        int changed = r == 0 ? 0 : int(t_.groups.size());
        for (int k = 0; r > 0 && k < t_.groups.size(); ++k)
            if (groupChanged(r, k)) {
                changed = k;
                break;
            }
        for (int k = int(t_.groups.size()) - 1; r > 0 && k >= changed; --k)
            place(footerRows(t_.groups[k].footer, t_.groups[k].sums, groupStarts_[k], r - 1, false));
        QVector<Row> block;
        for (int k = changed; k < t_.groups.size(); ++k) {
            groupStarts_[k] = r;
            block += groupHeading(k, r);
        }
        // A group's heading stays with its first row.
        block += recordRows(r);
        place(block);
    }

    // After the last row: the footers of the groups still open and the grand totals.
    void closeBody()
    {
        const int n = data_.rowCount();
        for (int k = int(t_.groups.size()) - 1; n > 0 && k >= 0; --k)
            place(footerRows(t_.groups[k].footer, t_.groups[k].sums, groupStarts_[k], n - 1, false));
        if (t_.totals.present)
            place(footerRows(t_.totals.footer, t_.totals.sums, 0, n - 1, true));
    }

    // ---- pages --------------------------------------------------------------------------

    double runningHeight(const RunningLine& line) const
    {
        return line.isEmpty() ? 0 : measure_.lineHeight(Style::Small) + 0.8 * lineHeight_;
    }

    // The page laid out so far goes to the document, packed, and a new one begins.
    void newPage()
    {
        if (pages_ > 0) {
            doc_.addPage(page_);
            page_.items.clear();  // the next page reuses the room
            uprightRules_.clear();
            page_.text.clear();
        }
        ++pages_;
        y_ = runningHeight(t_.runningHead);
        bottom_ = t_.page.height - runningHeight(t_.runningFoot);
        bodyRows_ = 0;
        QVector<Row> top;
        if (pages_ == 1 && !t_.titleLines.isEmpty()) {
            top += textRows(t_.titleLines.mid(0, 1), formulaLookup(), Style::Title, Align::Center);
            top += textRows(t_.titleLines.mid(1), formulaLookup(), Style::Subtitle, Align::Center);
            top << spacer();
        }
        if (!t_.headerLines.isEmpty()) {
            top += textRows(t_.headerLines, formulaLookup(), Style::Normal);
            top << spacer();
        }
        if (!t_.columns.isEmpty()) {
            // The same on every page: laid out once.
            if (!heading_)
                heading_ = headingRow();
            top << *heading_;
        }
        for (const Row& row : top)
            put(row);
    }

    // A row's upright rule that continues one of the row above lengthens it: a table's column
    // rules are one line down the page, not one per row.
    void put(const Row& row)
    {
        for (Item item : row.items) {
            item.box.translate(0, y_);
            if (item.kind == Item::Rule && item.box.width() == 0 && item.box.height() > 0) {
                const auto key = std::make_pair(item.box.left(), item.weight);
                const auto open = uprightRules_.constFind(key);
                if (open != uprightRules_.cend()) {
                    QRectF& above = page_.items[*open].box;
                    if (std::abs(above.bottom() - item.box.top()) < 1e-9) {
                        above.setBottom(item.box.bottom());
                        continue;
                    }
                }
                uprightRules_.insert(key, int(page_.items.size()));
            }
            page_.items << item;
        }
        page_.text += row.text;
        y_ += row.height;
    }

    // Puts a block of rows on the page; it moves whole to the next page when it does not
    // fit the rest of this one, and runs over pages only when longer than a page.
    void place(const QVector<Row>& block)
    {
        if (block.isEmpty())
            return;
        double height = 0;
        for (const Row& row : block)
            height += row.height;
        if (bodyRows_ > 0 && y_ + height > bottom_)
            newPage();
        for (const Row& row : block) {
            if (bodyRows_ > 0 && y_ + row.height > bottom_)
                newPage();
            put(row);
            ++bodyRows_;
        }
    }

    struct Running {
        QVector<Item> items;
        QStringList before, after;
    };

    // A page's running head and foot; {paginas} is "…" while the pages are not counted.
    Running running(int index, std::optional<int> count) const
    {
        const Lookup lookup = [&](const QString& name) -> std::optional<QVariant> {
            if (name.compare("pagina", Qt::CaseInsensitive) == 0)
                return QVariant(index + 1);
            if (name.compare("paginas", Qt::CaseInsensitive) == 0)
                return count ? QVariant(*count) : QVariant(QStringLiteral("…"));
            return formulaLookup()(name);
        };
        Running r;
        const double small = measure_.lineHeight(Style::Small);
        if (!t_.runningHead.isEmpty()) {
            r.before << runningText(t_.runningHead, lookup, r.items, 0);
            r.items << rule(0, small + 0.2 * lineHeight_, t_.page.width, small + 0.2 * lineHeight_, kGridWeight);
        }
        if (!t_.runningFoot.isEmpty()) {
            const double top = t_.page.height - small;
            r.items << rule(0, top - 0.2 * lineHeight_, t_.page.width, top - 0.2 * lineHeight_, kGridWeight);
            r.after << QString() << runningText(t_.runningFoot, lookup, r.items, top);
        }
        return r;
    }

    // The running head and foot, once the number of pages is known.
    void finishPages()
    {
        const int count = doc_.pageCount();
        for (int i = 0; i < count; ++i) {
            const Running r = running(i, count);
            doc_.addRunning(i, r.items, r.before, r.after);
        }
    }

    QString runningText(const RunningLine& line, const Lookup& lookup, QVector<Item>& items, double top) const
    {
        const double height = measure_.lineHeight(Style::Small);
        QStringList parts;
        const std::array<std::pair<const QString*, Align>, 3> places = {
            {{&line.left, Align::Left}, {&line.centre, Align::Center}, {&line.right, Align::Right}}};
        for (const auto& [text, align] : places) {
            const QString value = substitute(*text, lookup);
            if (value.isEmpty())
                continue;
            items << textItem(0, top, t_.page.width, height, value, Style::Small, align);
            parts << value;
        }
        return parts.join("   ");
    }

    const Template& t_;
    const Formulas& formulas_;
    const DataSet& data_;
    const QDate printDate_;
    const Measure measure_;
    double padX_ = 0, padY_ = 0, lineHeight_ = 0;
    QVector<QVector<int>> groupFields_;
    QVector<int> columnFields_;  // each column's field in the data
    QVector<ColumnBox> columns_;
    QVector<double> widestValue_;  // each column's widest value, in body text
    QVector<float> cellWidths_;    // each cell's width in body text, row by row
    double tableWidth_ = 0;
    QVector<int> textWidths_, textStarts_;  // the text rendering's columns, in characters
    int textTableWidth_ = 0;
    std::optional<Row> heading_;  // the table's heading row, once laid out
    mutable QHash<std::pair<int, qint32>, QStringList> wrapped_;  // by column and value, its lines
    Document doc_;
    Page page_;      // the page being laid out
    QMap<std::pair<double, double>, int> uprightRules_;  // by place and weight, the page's last upright rule
    int pages_ = 0;  // pages begun
    enum class Phase { Start, Rows, End, Done };
    Phase phase_ = Phase::Start;
    int row_ = 0;                // the next data row to lay out
    QVector<int> groupStarts_;  // each group's first row
    double y_ = 0, bottom_ = 0;
    int bodyRows_ = 0;
};
}  // namespace building

using building::Builder;

// What the layout reads, held while it lasts; the builder refers to it.
struct Layout::Work {
    Work(Template t, Formulas f, DataSet d, const QDate& printDate)
        : report(std::move(t)), formulas(std::move(f)), data(std::move(d)), builder(report, formulas, data, printDate)
    {
    }
    const Template report;
    const Formulas formulas;
    const DataSet data;
    Builder builder;
};

Layout::Layout(Template report, Formulas formulas, DataSet data, const QDate& printDate)
    : work_(std::make_unique<Work>(std::move(report), std::move(formulas), std::move(data), printDate))
{
}

Layout::~Layout() = default;

void Layout::layOutPages(int count)
{
    while (work_ && work_->builder.pagesDone() < count)
        if (!work_->builder.step()) {
            document_ = std::move(work_->builder.document());
            work_.reset();
        }
}

int Layout::pageCount() const
{
    return work_ ? work_->builder.pagesDone() : document_.pageCount();
}

Page Layout::page(int index) const
{
    return work_ ? work_->builder.page(index) : document_.page(index);
}

const PageFormat& Layout::format() const
{
    return work_ ? work_->builder.document().format : document_.format;
}

const QString& Layout::title() const
{
    return work_ ? work_->builder.document().title : document_.title;
}

void Layout::setTitle(const QString& title)
{
    (work_ ? work_->builder.document() : document_).title = title;
}

const Document& Layout::document()
{
    layOutPages(std::numeric_limits<int>::max());
    return document_;
}

Document layOut(const Template& report, const Formulas& formulas, const DataSet& data, const QDate& printDate)
{
    Builder builder(report, formulas, data, printDate);
    while (builder.step()) {
    }
    return std::move(builder.document());
}
}  // namespace report
