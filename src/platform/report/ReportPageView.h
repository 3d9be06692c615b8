#pragma once

#include "platform/report/ReportDocument.h"

#include <QAbstractScrollArea>
#include <QList>

class QTimer;

namespace report {

class Layout;

// The pages of a report one under the other, as on paper. A page is unpacked and drawn only
// when it is in sight, and the few unpacked last are kept: a listing of hundreds of pages shows
// its first one at once and holds a handful in memory. The pages not yet laid out are laid out
// in short turns of the event loop once the first ones are drawn, and at once when asked for;
// when the last is laid out, the pages in sight are drawn again with the number of pages.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(Layout& layout, QWidget* parent = nullptr);

    // The pages laid out so far; every page once the layout is finished.
    int pageCount() const;
    // The page at the top of the view, from 0.
    int currentPage() const;
    // How many times a page was drawn; the pages never in sight were never drawn.
    int pagesDrawn() const { return pagesDrawn_; }

    // The page as wide as the view; then each step 1.25 times larger or smaller.
    void zoomIn() { scaleZoom(1.25); }
    void zoomOut() { scaleZoom(1 / 1.25); }
    // Lays out up to the page first when it is not laid out yet.
    void showPage(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Unpacked {
        int index = -1;
        Page page;
    };
    void scaleZoom(double factor);
    void updateScrollBars();
    QSize pageSize() const;  // in the view's pixels, the whole sheet
    int pageTop(int index) const;
    const Page& unpacked(int index);
    void layOutUpTo(int pages);
    void layOutMore();

    Layout& layout_;
    QTimer* background_;
    double zoom_ = 0;  // pixels a point; 0: as wide as the view
    QList<Unpacked> unpacked_;  // the last unpacked first
    int pagesDrawn_ = 0;
};

}  // namespace report
