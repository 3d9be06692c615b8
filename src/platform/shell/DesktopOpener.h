#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace shell {

// A web address ("https://...", "mailto:...", "file://...") as it is; anything else is a
// path of a local file.
QUrl documentUrl(const QString& target);

// Whether an installed program is associated with the file's type or the address's scheme (a
// web browser for web pages). The desktop takes a request for a type it has no program for and
// then fails out of sight, so this is asked first. Where the desktop's tool to ask (xdg-mime)
// is missing it cannot be told, and the answer is yes.
bool hasApplicationFor(const QUrl& url);

// Asks the desktop to open the file or web address with its associated application.
// False when no installed program is associated with it or the desktop could not take the
// request; whether the page exists is not known here.
bool openDocument(const QUrl& url);

using DocumentOpener = std::function<bool(const QUrl&)>;
// Replaces the desktop's opener (tests record the requests instead of launching anything);
// an empty one puts the desktop's back. Answers the one it replaces.
DocumentOpener setDocumentOpener(DocumentOpener opener);

// Whether the desktop has a program that shows web pages: the one it opens HTML files
// with, the one $BROWSER names, or a known browser. Without one, a request to open a page
// is taken and then fails out of sight.
bool hasWebBrowser();

using BrowserCheck = std::function<bool()>;
// Replaces that check (tests decide whether a browser is there); an empty one puts the
// real one back. Answers the one it replaces.
BrowserCheck setWebBrowserCheck(BrowserCheck check);

}  // namespace shell
