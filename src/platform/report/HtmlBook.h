#pragma once

#include <QString>
#include <QStringList>

namespace report {

// The HTML pages of `folder` in reading order: the index page first, then the pages it
// links to in the order of its links, then the pages it does not link to, by name.
// Names are matched without regard to case. Empty when the folder has no index page.
QStringList pagesInIndexOrder(const QString& folder, const QString& indexPage);

// Prints the pages into one PDF after a cover (the first page's title) and a table of
// contents (each page's title and the sheet it starts on), each page from a new sheet, every
// sheet numbered "Página N de M". Throws ReportError (OutputError) when a page cannot be read or the
// file cannot be written; a half-written file is not left behind.
void writeHtmlBook(const QStringList& pages, const QString& pdfPath);

}  // namespace report
