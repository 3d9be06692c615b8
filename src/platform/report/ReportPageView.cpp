/*
 * Shows the report's pages as a column of equal sheets that scrolls and zooms. Painting drives the
 * layout: paintEvent lays out and draws the pages in sight, then starts a timer whose turns lay
 * out the rest through layOutUpTo. That method also refreshes the scroll bars, since their range
 * grows with the page count. Positions, ranges and drawing all derive from pageSize, so they
 * follow the zoom together.
 */
#include "platform/report/ReportPageView.h"

#include "platform/report/ReportLayout.h"
#include "platform/report/ReportPainter.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace report {

namespace {

constexpr int kGap = 12;         // pixels around and between the sheets
constexpr int kKeptPages = 6;    // pages kept unpacked
constexpr double kMinZoom = 0.2, kMaxZoom = 8;
constexpr int kTurnMs = 20;      // a turn of the layout between events, short enough to stay responsive

}  // namespace

// The view keeps a reference to the layout, so the layout must outlive it.
PageView::PageView(Layout& layout, QWidget* parent)
    : QAbstractScrollArea(parent), layout_(layout), background_(new QTimer(this))
{
    // At interval 0 the timer fires when the event loop has no other events waiting, so input and
    // painting go first.
    background_->setInterval(0);
    connect(background_, &QTimer::timeout, this, &PageView::layOutMore);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), [this] { viewport()->update(); });
}

int PageView::pageCount() const
{
    return layout_.pageCount();
}

void PageView::layOutUpTo(int pages)
{
    if (layout_.finished() || layout_.pageCount() >= pages)
        return;
    layout_.layOutPages(pages);
    if (layout_.finished()) {
        // layOutMore relies on this stop, since it does not stop the timer itself.
        background_->stop();
        // The pages unpacked so far did not know the number of pages.
        unpacked_.clear();
        viewport()->update();
    }
    updateScrollBars();
}

// The clock is read before each page, so a turn overruns by one page at the most.
void PageView::layOutMore()
{
    QElapsedTimer turn;
    turn.start();
    while (!layout_.finished() && turn.elapsed() < kTurnMs)
        layOutUpTo(pageCount() + 1);
}

QSize PageView::pageSize() const
{
    const QRectF sheet = layout_.format().pageLayout().fullRect(QPageLayout::Point);
    double zoom = zoom_;
    // Fits the sheet between two gaps: a viewport 1214 wide leaves 1190 pixels, which for a sheet
    // 595 points wide is a zoom of 2. The zoom limits do not apply here.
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
    // The page changes once half a step is scrolled: with a step of 854, a value of 426 is still
    // page 0 and 427 is page 1. The inner max keeps the clamp's bounds in order when there are no
    // pages.
    return std::clamp((verticalScrollBar()->value() + step / 2) / step, 0, std::max(0, pageCount() - 1));
}

void PageView::showPage(int index)
{
    if (index >= pageCount())
        layOutUpTo(index + 1);
    verticalScrollBar()->setValue(pageTop(std::clamp(index, 0, std::max(0, pageCount() - 1))) - kGap);
}

void PageView::scaleZoom(double factor)
{
    // Read before the zoom changes, because the scroll value means another page once the step
    // differs.
    const int page = currentPage();
    // Taken from the width on screen, so the first step away from the fitted width starts at what
    // the user sees.
    const double current = pageSize().width() / std::max(1.0, layout_.format().pageLayout().fullRect(QPageLayout::Point).width());
    zoom_ = std::clamp(current * factor, kMinZoom, kMaxZoom);
    // The range must grow before showPage, or the scroll bar would cut the new value to the old
    // range.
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
    updateScrollBars();
}

// Keeps the pages in order of last use. The reference points into the list, so it holds only until
// the next call or until layOutUpTo clears the list.
const Page& PageView::unpacked(int index)
{
    for (int i = 0; i < unpacked_.size(); ++i)
        if (unpacked_[i].index == index) {
            unpacked_.move(i, 0);
            return unpacked_.first().page;
        }
    if (unpacked_.size() >= kKeptPages)
        unpacked_.removeLast();
    unpacked_.prepend({index, layout_.page(index)});
    return unpacked_.first().page;
}

// Each page in sight drawn straight on the screen, clipped to its sheet.
void PageView::paintEvent(QPaintEvent*)
{
    const QSize page = pageSize();
    const int step = page.height() + kGap;
    const int top = verticalScrollBar()->value();
    // The pages in sight that are not laid out yet are laid out now.
    layOutUpTo((top + viewport()->height()) / step + 1);
    QPainter painter(viewport());
    // The clamps below need at least one page.
    if (pageCount() == 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QPageLayout layout = layout_.format().pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    // Derived from the rounded pixel width, so the drawing matches the sheet exactly.
    const double scale = page.width() / layout.fullRect(QPageLayout::Point).width();
    const PagePainter pages(layout_.format(), scale, viewport()->logicalDpiY());
    // Centred when there is room: a sheet of 595 in a viewport of 1000 starts at 202.
    const int left = std::max(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const int first = std::clamp((top - kGap) / step, 0, pageCount() - 1);
    const int last = std::clamp((top + viewport()->height()) / step, 0, pageCount() - 1);
    for (int i = first; i <= last; ++i) {
        const QRect sheet(QPoint(left, pageTop(i) - top), page);
        painter.fillRect(sheet.translated(2, 2), palette().color(QPalette::Shadow));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setClipRect(sheet);
        // Items count from the printable area's corner, not from the sheet's.
        painter.translate(sheet.left() + margins.left() * scale, sheet.top() + margins.top() * scale);
        pages.draw(painter, unpacked(i));
        painter.restore();
        ++pagesDrawn_;
    }
    // The rest once the first pages are on the screen.
    if (!layout_.finished() && !background_->isActive())
        background_->start();
}

void PageView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Home:
        showPage(0);
        return;
    case Qt::Key_End:
        // The last page is known only when the layout finishes, so this lays out everything before
        // it returns.
        layOutUpTo(std::numeric_limits<int>::max());
        showPage(pageCount() - 1);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

}  // namespace report
