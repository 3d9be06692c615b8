#include "platform/shell/DesktopOpener.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace shell {

namespace {

DocumentOpener& installedOpener()
{
    static DocumentOpener opener;
    return opener;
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

}  // namespace shell
