#include "platform/report/ReportPainter.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

QFont fixedFont(double points)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(points);
    return font;
}

}  // namespace

bool paintDocument(const Document& document, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double cellWidth = double(device.width()) / std::max(1, document.format.columns);
    const double lineHeight = double(device.height()) / std::max(1, document.format.lines);

    // The nominal size, made smaller when the font's glyphs would not fit their cells.
    QFont font = fixedFont(document.format.fontPoints);
    {
        const QFontMetricsF metrics(font, &device);
        const double fit = std::min(cellWidth / metrics.horizontalAdvance('M'), lineHeight / metrics.height());
        if (fit < 1)
            font.setPointSizeF(document.format.fontPoints * fit * 0.98);
    }
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF metrics(font, &device);
    const double baseline = (lineHeight - metrics.height()) / 2 + metrics.ascent();
    QPen rule(Qt::black);
    rule.setWidthF(std::max(1.0, lineHeight / 20));

    auto paintLine = [&](const Line& line, int index) {
        const double top = index * lineHeight;
        for (const Span& span : line.spans) {
            const double x = span.column * cellWidth;
            if (span.rule) {
                painter.setPen(rule);
                painter.drawLine(QPointF(x, top + lineHeight / 2),
                                 QPointF(x + span.text.size() * cellWidth, top + lineHeight / 2));
                continue;
            }
            painter.setPen(Qt::black);
            painter.setFont(span.bold ? bold : font);
            painter.drawText(QPointF(x, top + baseline), span.text);
        }
    };

    for (int p = 0; p < document.pages.size(); ++p) {
        if (p > 0 && !device.newPage())
            return false;
        const Page& page = document.pages[p];
        for (int i = 0; i < page.lines.size(); ++i)
            paintLine(page.lines[i], i);
        paintLine(page.footer, document.format.lines - 1);
    }
    return painter.end();
}

void writePdf(const Document& document, const QString& path)
{
    bool painted = false;
    {
        QPdfWriter writer(path);
        writer.setPageLayout(document.format.pageLayout());
        writer.setResolution(300);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Vantora"));
        painted = paintDocument(document, writer);
    }
    if (!painted || !QFileInfo(path).isFile())
        throw ReportError(code::OutputError, QString("No se puede escribir el archivo PDF \"%1\".").arg(path));
}

}  // namespace report
