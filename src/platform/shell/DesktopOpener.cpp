#include "platform/shell/DesktopOpener.h"

#include "platform/shell/Programs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace shell {

namespace {

DocumentOpener& installedOpener()
{
    static DocumentOpener opener;
    return opener;
}

BrowserCheck& installedBrowserCheck()
{
    static BrowserCheck check;
    return check;
}

// The application entry the desktop opens HTML files with ("firefox-esr.desktop"), "" when
// it has none or cannot say.
QString htmlApplicationEntry()
{
    const QString xdgMime = findProgram(QStringLiteral("xdg-mime"), {});
    if (xdgMime.isEmpty())
        return QString();
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return QString();
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

bool realBrowserCheck()
{
    if (!findProgram(QStringLiteral("xdg-open"), {}).isEmpty()) {
        const QString entry = htmlApplicationEntry();
        for (const QString& folder : applicationEntryFolders())
            if (!entry.isEmpty() && QFileInfo(folder + QLatin1Char('/') + entry).isFile())
                return true;
    }
    const QString named = qEnvironmentVariable("BROWSER").section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 0, 0);
    if (!named.isEmpty() && !findProgram(named, {}).isEmpty())
        return true;
    for (const char* browser : {"x-www-browser", "firefox", "firefox-esr", "chromium", "chromium-browser",
                                "google-chrome", "epiphany", "konqueror", "falkon"})
        if (!findProgram(QString::fromLatin1(browser), {}).isEmpty())
            return true;
    return false;
}

}  // namespace

QUrl documentUrl(const QString& target)
{
    // Two letters at least before the colon, so a drive letter is never taken for a scheme.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(target).hasMatch())
        return QUrl(target, QUrl::TolerantMode);
    return QUrl::fromLocalFile(target);
}

bool openDocument(const QUrl& url)
{
    if (const DocumentOpener& opener = installedOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = std::move(installedOpener());
    installedOpener() = std::move(opener);
    return previous;
}

bool hasWebBrowser()
{
    if (const BrowserCheck& check = installedBrowserCheck())
        return check();
    return realBrowserCheck();
}

BrowserCheck setWebBrowserCheck(BrowserCheck check)
{
    BrowserCheck previous = std::move(installedBrowserCheck());
    installedBrowserCheck() = std::move(check);
    return previous;
}

}  // namespace shell
