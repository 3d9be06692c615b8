#pragma once

#include "platform/report/ReportTemplate.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QVector>
#include <memory>

namespace report {

class DataSet;

// The kinds of text of a report: body text, headings, titles and the running head and foot.
enum class Style { Normal, Bold, Title, Subtitle, Small };

// The font of each kind of text for a report whose body text is `basePoints` large; the
// layout measures with it and the painter draws with it.
QFont reportFont(Style style, double basePoints);

// One thing drawn on a page, in points from the top-left corner of its printable area.
struct Item {
    enum Kind { Text, Rule, Fill };
    Kind kind = Text;
    QRectF box;  // Text: the line's box; Rule: from the top-left to the bottom-right corner; Fill: the area
    QString text;
    Style style = Style::Normal;
    Align align = Align::Left;
    double weight = 0;  // Rule: thickness in points; Fill: grey from 0 (black) to 1 (white)
};

struct Page {
    QVector<Item> items;
    QStringList text;  // the page as plain text, line by line
};

// A column of the table as laid out.
struct ColumnBox {
    double x = 0;
    double width = 0;
    Align align = Align::Left;
};

// A report laid out on its pages, ready for the preview, the printer, the PDF and the text
// rendering. A page is packed once laid out and its bytes go to a temporary file of the user's
// own, unnamed, that goes with the document: a listing of thousands of pages holds little more
// than one page's items at a time while it is laid out and drawn, and nothing is compressed but
// the PDF. Where no such file can be written the pages stay in memory, compressed.
struct Document {
    PageFormat format;
    QString title;
    QVector<ColumnBox> columns;

    int pageCount() const { return int(pages_.size()); }
    // The page as laid out, with its running head and foot.
    Page page(int index) const;
    void addPage(const Page& page);
    // The running head and foot of a page, known once the pages are counted: items drawn after
    // the page's own, text lines before and after its text.
    void addRunning(int index, const QVector<Item>& items, const QStringList& before, const QStringList& after);

    // Each page as plain text (table columns padded with blanks, a line of dashes under the
    // column titles); pages are separated by a form feed.
    QString toText() const;

private:
    class PageFile;
    struct Packed {
        qint64 at = -1;    // where the page's bytes start in the file; -1: they are in `body`
        qint32 size = 0;   // how many bytes it has there
        QByteArray body;  // compressed, when the file could not take it
        QVector<Item> running;
        QStringList before, after;
    };
    QVector<Packed> pages_;
    std::shared_ptr<PageFile> file_;  // shared by the copies of the document
};

// Formula values by name; names are matched without regard to case.
class Formulas {
public:
    void insert(const QString& name, const QString& value) { values_.insert(name.toUpper(), value); }
    bool contains(const QString& name) const { return values_.contains(name.toUpper()); }
    QString value(const QString& name) const { return values_.value(name.toUpper()); }

private:
    QHash<QString, QString> values_;
};

// A value as the report writes it.
QString formatValue(const QVariant& value, Format format, int decimals);

// Lays the rows out on pages: running head, titles, headers, the table with its heading row
// on each page, groups with their footers, grand totals and the running foot.
// `printDate` answers {fechaImpresion}.
Document layOut(const Template& report, const Formulas& formulas, const DataSet& data, const QDate& printDate);

}  // namespace report
