#pragma once

#include "platform/report/ReportDocument.h"

#include <QDialog>
#include <memory>

class QPrinter;

namespace report {

class PageView;

// The print-preview window of a report: the pages as they print, with "Imprimir" (the
// printer chooser, then the printer), "Guardar como PDF", zoom and "Cerrar".
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(Document document, const QString& caption, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const Document& document() const { return document_; }
    PageView& view() const { return *view_; }

private:
    void print();
    void saveAsPdf();

    Document document_;
    std::unique_ptr<QPrinter> printer_;
    PageView* view_ = nullptr;
};

}  // namespace report
