/*
 * Decides whether the desktop can show a file or address, and hands it over. openDocument() gives
 * the URL to the installed opener if there is one; otherwise hasApplicationFor() must agree before
 * the desktop is asked. Web addresses and HTML files are settled by hasWebBrowser(), other types
 * by asking xdg-mime for an entry and looking for that entry's file. The two replaceable functions
 * are process-wide statics, empty until set, and an empty one selects the real behaviour.
 */
#include "platform/shell/DesktopOpener.h"

#include "platform/shell/Programs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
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

// The application entry the desktop opens files of `mimeType` with ("firefox-esr.desktop"),
// "" when it has none or cannot say.
QString applicationEntry(const QString& xdgMime, const QString& mimeType)
{
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    // False also when the tool could not start. One that hangs is killed after 3 seconds, and the
    // second wait lets it end before the QProcess is destroyed.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return QString();
    }
    return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// Whether the desktop associates an installed application with files of `mimeType`.
bool hasApplicationEntry(const QString& xdgMime, const QString& mimeType)
{
    // The name must also exist as a file in one of the entry folders; a default left behind by a
    // removed program does not count.
    const QString entry = applicationEntry(xdgMime, mimeType);
    for (const QString& folder : applicationEntryFolders())
        if (!entry.isEmpty() && QFileInfo(folder + QLatin1Char('/') + entry).isFile())
            return true;
    return false;
}

bool realBrowserCheck()
{
    const QString xdgMime = findProgram(QStringLiteral("xdg-mime"), {});
    // The empty list keeps the search to PATH and the system folders, without reading application
    // entries.
    if (!findProgram(QStringLiteral("xdg-open"), {}).isEmpty() && !xdgMime.isEmpty()
        && hasApplicationEntry(xdgMime, QStringLiteral("text/html")))
        return true;
    // Only the first command counts, without its arguments: "firefox %s:chromium" gives "firefox".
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

bool hasApplicationFor(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return hasWebBrowser();
    // A mailto: address asks for "x-scheme-handler/mailto", a local file for its MIME type.
    const QString mimeType = url.isLocalFile() ? QMimeDatabase().mimeTypeForFile(url.toLocalFile()).name()
                                               : QStringLiteral("x-scheme-handler/") + scheme;
    if (mimeType == QLatin1String("text/html"))
        return hasWebBrowser();
    const QString xdgMime = findProgram(QStringLiteral("xdg-mime"), {});
    return xdgMime.isEmpty() || hasApplicationEntry(xdgMime, mimeType);
}

bool openDocument(const QUrl& url)
{
    if (const DocumentOpener& opener = installedOpener())
        return opener(url);
    return hasApplicationFor(url) && QDesktopServices::openUrl(url);
}

DocumentOpener setDocumentOpener(DocumentOpener opener)
{
    // Moving out leaves the stored function unspecified, so the assignment after it must follow
    // even when the new opener is empty.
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
