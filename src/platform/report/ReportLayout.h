#pragma once

#include "platform/report/ReportDocument.h"

#include <memory>

namespace report {

class DataSet;

// A report laid out page by page, as far as it is asked: the preview shows the first pages
// while the rest are still to come. The pages are those layOut gives; until the last one is
// laid out their running head and foot say "…" for {paginas}. Once every page is laid out
// the rows, the measures and the template go, and only the document is kept.
class Layout {
public:
    Layout(Template report, Formulas formulas, DataSet data, const QDate& printDate);
    ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Lays out pages until `count` of them are done or the report ends.
    void layOutPages(int count);
    bool finished() const { return !work_; }
    // The pages done so far; every page once finished.
    int pageCount() const;
    // A page done, with its running head and foot.
    Page page(int index) const;
    const PageFormat& format() const;
    const QString& title() const;
    void setTitle(const QString& title);

    // The whole document: the pages still to come are laid out first.
    const Document& document();

private:
    struct Work;
    std::unique_ptr<Work> work_;  // until the last page is laid out
    Document document_;           // then
};

}  // namespace report
