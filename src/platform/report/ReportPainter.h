#pragma once

#include "platform/report/ReportDocument.h"

#include <QFont>
#include <QString>
#include <array>

class QPagedPaintDevice;
class QPainter;

namespace report {

// Draws laid-out pages with a painter: the layout's points times `scale` are the device's
// pixels, and the fonts are sized for a device of `deviceDpiY` dots per inch.
class PagePainter {
public:
    PagePainter(const PageFormat& format, double scale, int deviceDpiY);
    void draw(QPainter& painter, const Page& page) const;

private:
    double scale_;
    std::array<QFont, 5> fonts_;
};

// Paints the pages on a printer or a PDF writer, the layout's points scaled to the device's
// printable area, so another paper keeps the page breaks.
// False when the device cannot be painted on.
bool paintDocument(const Document& document, QPagedPaintDevice& device);

// Writes the document to a PDF file; throws ReportError (OutputError) when it cannot.
void writePdf(const Document& document, const QString& path);

}  // namespace report
