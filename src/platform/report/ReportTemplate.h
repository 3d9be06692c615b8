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

// The printable area of a page, in points, and the size of the report's text.
struct PageFormat {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double fontPoints = 9;
    double width = 0;   // inside the margins
    double height = 0;

    static PageFormat make(QPageSize::PageSizeId paper, QPageLayout::Orientation orientation, double fontPoints);
    QPageLayout pageLayout() const;
};

struct Column {
    QString caption;
    QString field;
    int maxChars = 0;  // the widest the column may grow, in characters; 0: no limit of its own
    Align align = Align::Left;
    bool alignGiven = false;  // otherwise numbers go right and the rest left
    Format format = Format::Text;
    int decimals = 0;
};

// A line of a page's running head or foot: three texts, at the left, centre and right.
struct RunningLine {
    QString left, centre, right;
    bool isEmpty() const { return left.isEmpty() && centre.isEmpty() && right.isEmpty(); }
};

// A line of a [ficha] block.
struct RecordLine {
    enum Kind { Text, Heading, Signatures };
    Kind kind = Text;
    QString text;          // Text, Heading
    QStringList captions;  // Signatures: one signature line over each caption
};

struct Group {
    QStringList fields;  // the group's identity: a new group starts when any of them changes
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
    RunningLine runningHead;  // top of every page
    RunningLine runningFoot;  // bottom of every page; "Página N de M" unless the template says
    QString sourceTable;      // a table, view or stored query by name ...
    QString sourceSql;        // ... or a SELECT over them
    QString sourceName;       // the name selection formulas give the rows
    QList<OrderKey> order;
    QList<Column> columns;    // a table of rows ...
    QList<RecordLine> recordLines;  // ... or a block of lines per row
    QList<Group> groups;      // outermost first
    Totals totals;

    bool hasSource() const { return !sourceTable.isEmpty() || !sourceSql.isEmpty(); }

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
