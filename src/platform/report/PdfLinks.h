#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>

namespace report {

// A link from an area of one sheet to another sheet of the same PDF. Sheets count from 0;
// the area is in PDF points, measured from the sheet's lower left corner.
struct PdfLink {
    int sheet = 0;
    QRectF area;
    int target = 0;
};

// The sheet a web-style link of a sheet leads to inside the document ("c6_2.htm#datos"),
// or -1 when it leads outside.
using LinkTarget = std::function<int(int sheet, const QString& link)>;

// The PDF written by Qt with `added` links, and with each of its web-style links that
// `target` places inside the document turned into a jump to that sheet. Appended as an
// update of the file, so the written part is left as it is.
QByteArray withInternalLinks(const QByteArray& pdf, const QList<PdfLink>& added, const LinkTarget& target);

}  // namespace report
