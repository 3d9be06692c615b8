#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

namespace report {

enum class Align { Left, Right, Center };
// How a value is written: as it is, a date as dd/mm/yyyy, a number with Spanish separators.
enum class Format { Text, Date, Number };

// The printable grid of a page: the report is laid out in fixed-width character cells, so
// the text rendering, the preview and the PDF break lines and pages alike.
struct PageFormat {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double fontPoints = 9;
    int columns = 0;  // characters per line
    int lines = 0;    // lines per page, the page-number line included

    static PageFormat make(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation, double fontPoints);
    QPageLayout pageLayout() const;
};

struct Column {
    QString caption;
    QString field;
    int width = 0;  // characters
    Align align = Align::Left;
    Format format = Format::Text;
    int decimals = 0;
};

struct Group {
    QString field;
    QStringList lines;   // printed when the value changes
    QStringList footer;  // printed when the group ends; {cuenta} is its row count
    QStringList sums;    // fields summed under their columns on the first footer line
};

struct Totals {
    bool present = false;
    QStringList footer;
    QStringList sums;
};

struct OrderKey {
    QString field;
    bool descending = false;
};

// One report template, read from its text file (the format is described in FORMATO.md).
struct Template {
    PageFormat page;
    QStringList titleLines;   // first page only, centred
    QStringList headerLines;  // every page
    QString sourceTable;      // a table, view or stored query by name ...
    QString sourceSql;        // ... or a SELECT over them
    QString sourceName;       // the name selection formulas give the rows
    QList<OrderKey> order;
    QList<Column> columns;    // a table of rows ...
    QStringList recordLines;  // ... or a block of lines per row
    QList<Group> groups;      // outermost first
    Totals totals;

    bool hasSource() const { return !sourceTable.isEmpty() || !sourceSql.isEmpty(); }
    // Character position where each column starts (one blank between columns).
    QList<int> columnStarts() const;

    // Both throw ReportError: TemplateNotFound for a file that cannot be read,
    // TemplateInvalid (with the line number) for text that breaks the format.
    static Template load(const QString& path);
    static Template parse(const QString& text);
};

// A placeholder "{NAME}" or "{NAME:formato}" found in a line of a template.
struct Placeholder {
    int position = 0;
    int length = 0;
    QString name;
    Format format = Format::Text;
    int decimals = 0;
    bool valid = true;  // false: the format word is unknown
};
QList<Placeholder> findPlaceholders(const QString& text);

}  // namespace report
