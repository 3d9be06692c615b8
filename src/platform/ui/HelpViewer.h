#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace ui {

// The program's own window for a help page, for a desktop without a web browser: the
// page, with the links between help pages followed inside the window, and "&Cerrar".
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(const QString& pagePath, QWidget* parent = nullptr);

    QTextBrowser& browser() const { return *browser_; }

private:
    void followLink(const QUrl& url);

    QTextBrowser* browser_ = nullptr;
};

}  // namespace ui
