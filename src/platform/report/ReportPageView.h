#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>

namespace report {

struct Document;

// The pages of a document one under the other, as on paper. A page is unpacked and drawn only
// when it comes into sight, and the few drawn last are kept: a listing of hundreds of pages
// shows its first one at once and holds a handful in memory.
class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(const Document& document, QWidget* parent = nullptr);

    int pageCount() const;
    // The page at the top of the view, from 0.
    int currentPage() const;
    // How many times a page was drawn; the pages never shown were never drawn.
    int pagesDrawn() const { return pagesDrawn_; }

    // The page as wide as the view; then each step 1.25 times larger or smaller.
    void zoomIn() { scaleZoom(1.25); }
    void zoomOut() { scaleZoom(1 / 1.25); }
    void showPage(int index);

signals:
    // A page was drawn for the first time since the view last changed size.
    void pageDrawn(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Drawn {
        int index = -1;
        QImage image;
    };
    void scaleZoom(double factor);
    void updateScrollBars();
    QSize pageSize() const;  // in the view's pixels, the whole sheet
    int pageTop(int index) const;
    const QImage& drawn(int index);

    const Document& document_;
    double zoom_ = 0;  // pixels a point; 0: as wide as the view
    QList<Drawn> drawn_;  // the last drawn first
    int pagesDrawn_ = 0;
};

}  // namespace report
