#pragma once

#include "platform/report/ReportTemplate.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace report {

struct DataSet;

// A run of text at a character position of a line; a rule is a horizontal line as long
// as its text.
struct Span {
    int column = 0;
    QString text;
    bool bold = false;
    bool rule = false;
};

struct Line {
    QVector<Span> spans;
};

struct Page {
    QVector<Line> lines;  // from the top of the page
    Line footer;          // "Página N de M", on the last line of the page
};

// A report laid out on its pages, ready for the text rendering, the preview and the PDF.
struct Document {
    PageFormat format;
    QString title;
    QVector<Page> pages;

    // Each page as plain text, one line per line, the page-number line after a blank one;
    // pages are separated by a form feed.
    QString toText() const;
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

// Lays the rows out on pages: titles, headers, column captions on each page, groups with
// their footers, grand totals and page numbers.
Document layOut(const Template& report, const Formulas& formulas, const DataSet& data);

}  // namespace report
