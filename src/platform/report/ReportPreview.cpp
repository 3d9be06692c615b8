/*
 * Shows a laid-out report in a dialog and sends it to a printer or a PDF file. The layout is
 * shared by the scrolling view, which draws pages on demand, and by the output paths, which go
 * through document() and so have the remaining pages laid out first. Printing and saving run from
 * button clicks; both PDF routes meet in savePdf. The view refers to the layout, so it has to be
 * destroyed before it.
 */
#include "platform/report/ReportPreview.h"

#include "platform/report/ReportError.h"
#include "platform/report/PrintFile.h"
#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPainter.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace report {

ReportPreview::ReportPreview(std::unique_ptr<Layout> pages, const QString& caption, QWidget* parent)
    : QDialog(parent), layout_(std::move(pages)), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName("ReportPreview");
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // Set before any chooser opens, so that the printer dialog starts from the template's paper,
    // orientation and margins.
    printer_->setPageLayout(layout_->format().pageLayout());
    printer_->setDocName(layout_->title());

    // Each page is drawn as it comes into sight; printing and the PDF draw them all.
    view_ = new PageView(*layout_, this);
    view_->setObjectName("preview");

    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // In a QDialog, push buttons are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* printButton = button("printButton", "&Imprimir");
    QPushButton* pdfButton = button("pdfButton", "&Guardar como PDF");
    QPushButton* zoomInButton = button("zoomInButton", "Ace&rcar");
    QPushButton* zoomOutButton = button("zoomOutButton", "A&lejar");
    QPushButton* closeButton = button("closeButton", "&Cerrar");
    connect(printButton, &QPushButton::clicked, this, &ReportPreview::print);
    connect(pdfButton, &QPushButton::clicked, this, &ReportPreview::saveAsPdf);
    connect(zoomInButton, &QPushButton::clicked, view_, [this] { view_->zoomIn(); });
    connect(zoomOutButton, &QPushButton::clicked, view_, [this] { view_->zoomOut(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch();
    buttons->addWidget(zoomInButton);
    buttons->addWidget(zoomOutButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(view_, 1);
    // As large as a page is pleasant to read, within the screen and room for the window's frame.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // On the 1024 x 768 fallback this gives 900 x 728: the width meets its ceiling, the height is
    // cut by the screen.
    resize(std::min(900, area.width() - 16), std::min(750, area.height() - 40));
    view_->setFocus();
}

// Members are destroyed before QWidget deletes its children, so the view, left to its parent,
// would outlive layout_. Deleting a child also takes it off the parent's list, so it is not
// deleted twice.
ReportPreview::~ReportPreview()
{
    delete view_;  // before the layout it draws, and with it the layout's turns
}

void ReportPreview::print()
{
    // The chooser edits printer_ itself, which lives as long as the window, so the choices are
    // still there at the next print.
    QPrintDialog chooser(printer_.get(), this);
    if (ui::DialogService::instance().runModal(chooser) != QDialog::Accepted)
        return;
    // Printed to a PDF file, the report is written as "Guardar como PDF" writes it.
    if (printer_->outputFormat() == QPrinter::PdfFormat && !printer_->outputFileName().isEmpty()) {
        savePdf(printer_->outputFileName());
        return;
    }
    // The output file is prepared first; if that fails, || stops there and document() is not asked
    // for the remaining pages.
    if (!prepareOutputFile(*printer_) || !paintDocument(document(), *printer_))
        ui::DialogService::instance().showMessage(ui::MessageIcon::Critical, windowTitle(),
                                                  "No se pudo imprimir el reporte.", ui::MessageButtons::Ok);
}

void ReportPreview::saveAsPdf()
{
    QString name = layout_->title().isEmpty() ? QString("reporte") : layout_->title();
    // A title such as "Ventas 3/2024: Norte" becomes "Ventas 3 2024 Norte.pdf": characters that
    // file names may not hold turn into blanks, and simplified() merges the runs.
    name.replace(QRegularExpression(R"([\\/:*?"<>|])"), " ");
    const QString path = ui::DialogService::instance().chooseSaveFile(
        "Guardar como PDF", QDir::home().filePath(name.simplified() + ".pdf"), "Documentos PDF (*.pdf)");
    if (!path.isEmpty())
        savePdf(path);
}

void ReportPreview::savePdf(const QString& path)
{
    // document() is inside the try as well, so a ReportError raised while laying out the remaining
    // pages is also shown here and the preview stays open.
    try {
        writePdf(document(), path);
    } catch (const ReportError& e) {
        ui::DialogService::instance().showMessage(ui::MessageIcon::Critical, windowTitle(), e.text(),
                                                  ui::MessageButtons::Ok);
    }
}

}  // namespace report
