#include "platform/ui/HelpViewer.h"

#include "platform/shell/DesktopOpener.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace ui {

HelpViewer::HelpViewer(const QString& pagePath, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("pagina"));
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle().trimmed();
        setWindowTitle(title.isEmpty() ? QFileInfo(browser_->source().toLocalFile()).completeBaseName() : title);
    });

    auto* close = new QPushButton(QStringLiteral("&Cerrar"), this);
    close->setObjectName(QStringLiteral("BTN_CERRAR"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);  // Esc does the same

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(browser_, 1);
    layout->addLayout(buttons);

    browser_->setSource(QUrl::fromLocalFile(pagePath));
    browser_->setFocus();  // the keys scroll the page from the start

    // Large enough to read a page, never larger than the screen (1024x768 included).
    QSize size(860, 680);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
}

// Help pages and their anchors open here; web addresses and other documents go to the desktop.
void HelpViewer::followLink(const QUrl& link)
{
    const QUrl url = browser_->source().resolved(link);
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    if (url.isLocalFile() && (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))) {
        if (QFileInfo(url.toLocalFile()).isFile())
            browser_->setSource(url);
        return;  // a link to a page that is not there goes nowhere, as in a browser
    }
    shell::openDocument(url);
}

}  // namespace ui
