#pragma once

#include "platform/report/ReportLayout.h"

#include <QDialog>
#include <memory>

class QPrinter;

namespace report {

class PageView;

// The print-preview window of a report: the pages as they print, with "Imprimir" (the
// printer chooser, then the printer), "Guardar como PDF", zoom and "Cerrar". It opens on the
// first pages and lays out the rest while it is up.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(std::unique_ptr<Layout> pages, const QString& caption, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Every page of the report: those still to come are laid out first.
    const Document& document() { return layout_->document(); }
    const Layout& layout() const { return *layout_; }
    PageView& view() const { return *view_; }

private:
    void print();
    void saveAsPdf();
    void savePdf(const QString& path);

    std::unique_ptr<Layout> layout_;
    std::unique_ptr<QPrinter> printer_;
    PageView* view_ = nullptr;
};

}  // namespace report
