#include "platform/report/ReportPageView.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportPainter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace report {

namespace {

constexpr int kGap = 12;         // pixels around and between the sheets
constexpr int kKeptPages = 6;    // pages kept drawn
constexpr double kMinZoom = 0.2, kMaxZoom = 8;

}  // namespace

PageView::PageView(const Document& document, QWidget* parent) : QAbstractScrollArea(parent), document_(document)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
}

int PageView::pageCount() const
{
    return document_.pageCount();
}

QSize PageView::pageSize() const
{
    const QRectF sheet = document_.format.pageLayout().fullRect(QPageLayout::Point);
    double zoom = zoom_;
    if (zoom <= 0)
        zoom = std::max(1, viewport()->width() - 2 * kGap) / std::max(1.0, sheet.width());
    return QSize(std::max(1, qRound(sheet.width() * zoom)), std::max(1, qRound(sheet.height() * zoom)));
}

int PageView::pageTop(int index) const
{
    return kGap + index * (pageSize().height() + kGap);
}

int PageView::currentPage() const
{
    const int step = pageSize().height() + kGap;
    return std::clamp((verticalScrollBar()->value() + step / 2) / step, 0, std::max(0, pageCount() - 1));
}

void PageView::showPage(int index)
{
    verticalScrollBar()->setValue(pageTop(std::clamp(index, 0, std::max(0, pageCount() - 1))) - kGap);
}

void PageView::scaleZoom(double factor)
{
    const int page = currentPage();
    const double current = pageSize().width() / std::max(1.0, document_.format.pageLayout().fullRect(QPageLayout::Point).width());
    zoom_ = std::clamp(current * factor, kMinZoom, kMaxZoom);
    drawn_.clear();
    updateScrollBars();
    showPage(page);
    viewport()->update();
}

void PageView::updateScrollBars()
{
    const QSize page = pageSize();
    const int height = pageCount() * (page.height() + kGap) + kGap;
    verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(std::max(1, page.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, page.width() + 2 * kGap - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(std::max(1, page.width() / 20));
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (zoom_ <= 0)
        drawn_.clear();
    updateScrollBars();
}

const QImage& PageView::drawn(int index)
{
    for (int i = 0; i < drawn_.size(); ++i)
        if (drawn_[i].index == index) {
            drawn_.move(i, 0);
            return drawn_.first().image;
        }
    const QSize size = pageSize();
    const QPageLayout layout = document_.format.pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const double scale = size.width() / layout.fullRect(QPageLayout::Point).width();
    QImage image(size * devicePixelRatioF(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(margins.left() * scale, margins.top() * scale);
    PagePainter(document_.format, scale, image.logicalDpiY()).draw(painter, document_.page(index));
    painter.end();
    if (drawn_.size() >= kKeptPages)
        drawn_.removeLast();
    drawn_.prepend({index, std::move(image)});
    ++pagesDrawn_;
    emit pageDrawn(index);
    return drawn_.first().image;
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    if (pageCount() == 0)
        return;
    const QSize page = pageSize();
    const int step = page.height() + kGap;
    const int top = verticalScrollBar()->value();
    const int left = std::max(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int first = std::clamp((top - kGap) / step, 0, pageCount() - 1);
    const int last = std::clamp((top + viewport()->height()) / step, 0, pageCount() - 1);
    for (int i = first; i <= last; ++i) {
        const QRect sheet(QPoint(left, pageTop(i) - top), page);
        painter.fillRect(sheet.translated(2, 2), palette().color(QPalette::Shadow));
        painter.drawImage(sheet.topLeft(), drawn(i));
    }
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        showPage(pageCount() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

}  // namespace report
