/*
 * Draws laid-out pages with QPainter and saves reports as PDF files. PagePainter prepares its
 * fonts once for a scale, then draws any number of pages; paintDocument uses it to fill a paged
 * device. writePdf takes another path: it opens the file, restricts it to its owner and hands it
 * to writePdfTo, which writes the PDF without a painter.
 */
#include "platform/report/ReportPainter.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPdf.h"
#include "platform/shell/OwnerOnly.h"

#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <array>

namespace report {

PagePainter::PagePainter(const PageFormat& format, double scale, int deviceDpiY) : scale_(scale)
{
    // Fonts are stored by the number of their style, which is how draw looks them up.
    for (int s = 0; s < int(fonts_.size()); ++s) {
        fonts_[s] = reportFont(Style(s), format.fontPoints);
        // Undoes the device's own conversion from points to pixels: 10 points at scale 2 on 96 dpi
        // become 15, which the device draws as 20 pixels, that is 10 times 2.
        fonts_[s].setPointSizeF(fonts_[s].pointSizeF() * scale * 72.0 / deviceDpiY);
    }
}

void PagePainter::draw(QPainter& painter, const Page& page) const
{
    const QColor ink(Qt::black), quiet(0x44, 0x44, 0x44), grid(0x55, 0x55, 0x55);
    const double scale = scale_;
    auto onDevice = [scale](const QRectF& box) {
        return QRectF(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale);
    };
    // Shading first, so rules and text stay on top of it.
    for (const Item& item : page.items)
        if (item.kind == Item::Fill) {
            // The weight is a grey level from 0, black, to 1, white; 0.9 gives 229. The PDF
            // drawing cuts to the same steps, so both outputs match.
            const int level = int(item.weight * 255);
            painter.fillRect(onDevice(item.box), QColor(level, level, level));
        }
    for (const Item& item : page.items) {
        if (item.kind == Item::Rule) {
            QPen pen(grid);
            pen.setWidthF(item.weight * scale);
            // Square caps reach half a width past each end, so rules that meet at a corner leave
            // no notch.
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            const QRectF box = onDevice(item.box);
            painter.drawLine(box.topLeft(), box.bottomRight());
        } else if (item.kind == Item::Text) {
            painter.setPen(item.style == Style::Small ? quiet : ink);
            painter.setFont(fonts_[int(item.style)]);
            const Qt::Alignment align = item.align == Align::Right    ? Qt::AlignRight
                                        : item.align == Align::Center ? Qt::AlignHCenter
                                                                      : Qt::AlignLeft;
            // A text wider than its box runs over instead of being cut.
            painter.drawText(onDevice(item.box), int(align | Qt::AlignVCenter | Qt::TextDontClip), item.text);
        }
    }
}

bool paintDocument(const Document& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Points of the layout to the device's pixels, the same across and down, so another
    // paper than the report's keeps its proportions.
    const double scale = std::min(device.width() / std::max(1.0, document.format.width),
                                  device.height() / std::max(1.0, document.format.height));
    const PagePainter pages(document.format, scale, device.logicalDpiY());
    for (int p = 0; p < document.pageCount(); ++p) {
        // The device starts on its first page, so a new one is asked for only from the second on;
        // otherwise the output would open with a blank sheet.
        if (p > 0 && !device.newPage())
            return false;
        pages.draw(painter, document.page(p));
    }
    return painter.end();
}

void writePdf(const Document& document, const QString& path)
{
    const ReportError cannotWrite(code::OutputError, QString("No se puede escribir el archivo PDF \"%1\".").arg(path));
    // Private to the user before the first byte of the report is written.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !shell::makeOwnerOnly(file))
        throw cannotWrite;
    bool painted = false;
    painted = writePdfTo(document, file);
    // Flushing brings out write errors, such as a full disk, while they can still be reported.
    painted = painted && file.flush();
    file.close();
    // The result from before closing is kept in painted; error() adds what went wrong in closing.
    if (!painted || file.error() != QFileDevice::NoError)
        throw cannotWrite;
}

}  // namespace report
