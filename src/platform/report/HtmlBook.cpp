/*
 * Turns a folder of HTML help pages into one PDF with a cover, a table of contents, numbered
 * sheets and working links. pagesInIndexOrder settles the order of the pages, and writeHtmlBook
 * lays each out as a QTextDocument before anything is painted, because the contents and the
 * footers need the final sheet counts. The PDF is first painted into memory; the link positions
 * and targets computed from the same layouts are then added by withInternalLinks, and the result
 * is saved. Sheets are counted from 0 internally and from 1 in print.
 */
#include "platform/report/HtmlBook.h"

#include "platform/report/PdfLinks.h"
#include "platform/report/ReportError.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <memory>
#include <vector>

namespace report {

namespace {

bool isPage(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(code::OutputError,
                          QString("No se puede leer la página \"%1\": %2").arg(path, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

// A heading that would end a sheet starts the next one instead, with the text it heads.
void keepHeadingsWithText(QTextDocument& document)
{
    // Needs the page size already set, since block positions are divided by the sheet height to
    // find their sheet.
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const double sheet = document.pageSize().height();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlock next = block.next();
        if (block.blockFormat().headingLevel() == 0 || !next.isValid())
            continue;
        const QRectF heading = layout->blockBoundingRect(block);
        const QRectF following = layout->blockBoundingRect(next);
        // With sheets 1000 high, a heading at 950 whose next block ends at 1040 gives 0 against 1,
        // so the heading moves to the next sheet. Going forward through the blocks, later headings
        // are measured after earlier ones have moved.
        if (int(heading.top() / sheet) != int(following.bottom() / sheet)) {
            QTextCursor cursor(block);
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(format);
            // The layout after a change is only partly redone and can leave later blocks
            // without lines; the whole document is laid out again.
            document.markContentsDirty(0, document.characterCount());
        }
    }
}

// The page's own title, or its first heading, or its file name.
QString pageTitle(const QTextDocument& document, const QString& page)
{
    const QString title = document.metaInformation(QTextDocument::DocumentTitle).simplified();
    if (!title.isEmpty())
        return title;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && !block.text().trimmed().isEmpty())
            return block.text().simplified();
    return QFileInfo(page).completeBaseName();
}

QString coverHtml(const QString& title)
{
    // Escaped, because a title is plain text by now and a "<" or "&" in it would otherwise be read
    // as markup.
    return QStringLiteral("<div style=\"margin-top: 200px; text-align: center;\">"
                          "<p style=\"font-size: 26pt; font-weight: bold;\">%1</p>"
                          "<p style=\"font-size: 14pt;\">Manual para imprimir</p></div>")
        .arg(title.toHtmlEscaped());
}

// One line per page: its title and the sheet it starts on.
QString contentsHtml(const QStringList& titles, const QList<int>& starts)
{
    QString html = QStringLiteral("<h1>Contenido</h1><table width=\"100%\" cellpadding=\"1\">");
    for (qsizetype i = 0; i < titles.size(); ++i)
        html += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td></tr>")
                    .arg(titles[i].toHtmlEscaped())
                    .arg(starts[i]);
    return html + QStringLiteral("</table>");
}

// Each line of the contents leads to the sheet of its page; `starts` holds the first sheet
// of every document of the book, the contents being the second.
QList<PdfLink> linksOfContents(const QTextDocument& contents, const QList<int>& starts, const QPdfWriter& writer,
                               double sheetHeight)
{
    // Layout positions are in the writer's pixels from the top of the body, while the link
    // rectangles are in points from the bottom of the whole sheet. The scale is points per pixel:
    // at 300 dpi about 72/300 = 0.24, so 1000 pixels become 240 points.
    const QRectF paint = writer.pageLayout().paintRect(QPageLayout::Point);
    const double full = writer.pageLayout().fullRect(QPageLayout::Point).height();
    const double scale = paint.width() / writer.width();
    QList<PdfLink> links;
    int line = 0;
    for (QTextBlock block = contents.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        const QTextTable* table = cursor.currentTable();
        // Only the title cell of each row counts; the heading outside the table and the number
        // column are passed over, which keeps `line` in step with the pages.
        if (!table || table->cellAt(cursor).column() != 0)
            continue;
        const QRectF r = contents.documentLayout()->blockBoundingRect(block);
        // The middle of the line decides its sheet, so an edge that touches a sheet boundary does
        // not matter.
        const int sheet = int(r.center().y() / sheetHeight);
        const double top = paint.top() + (r.top() - sheet * sheetHeight) * scale;
        const double bottom = top + r.height() * scale;
        links << PdfLink{starts[1] + sheet, QRectF(QPointF(paint.left(), full - bottom), QPointF(paint.right(), full - top)),
                         starts.value(2 + line)};
        ++line;
    }
    return links;
}

// Where the links between help pages lead in the book: the page's first sheet, or the
// sheet of the section a link names.
LinkTarget linkTargets(const QStringList& pages, const std::vector<std::unique_ptr<QTextDocument>>& documents,
                       const QList<int>& starts, double sheetHeight)
{
    struct Destino {
        int start = 0;
        QHash<QString, int> sections;
    };
    QHash<QString, Destino> byName;
    // One entry per sheet of the book, giving the page it belongs to; the sheets of the cover and
    // contents keep an empty name.
    QList<QString> pageOfSheet(starts.isEmpty() ? 0 : starts.back() + documents.back()->pageCount());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // The documents begin with the cover and the contents, so page i is document i + 2.
        const std::size_t d = std::size_t(i) + 2;
        const QString name = QFileInfo(pages[i]).fileName().toLower();
        Destino destino{starts[qsizetype(d)], {}};
        for (QTextBlock block = documents[d]->begin(); block.isValid(); block = block.next()) {
            // A block 2500 down a document with sheets 1000 high lies on its third sheet, that is
            // start + 2.
            const int sheet = destino.start + int(documents[d]->documentLayout()->blockBoundingRect(block).top() / sheetHeight);
            for (auto it = block.begin(); !it.atEnd(); ++it)
                for (const QString& anchor : it.fragment().charFormat().anchorNames())
                    destino.sections.insert(anchor, sheet);
        }
        for (int s = destino.start; s < destino.start + documents[d]->pageCount(); ++s)
            pageOfSheet[s] = name;
        byName.insert(name, destino);
    }
    // The maps are captured by value because the function is called after this one has returned
    // and the documents are gone.
    return [byName, pageOfSheet](int sheet, const QString& link) {
        const QUrl url(link);
        // Links with a scheme or a folder in their path lead out of the book and give -1, as do
        // names of pages that are not in it.
        if (!url.scheme().isEmpty() || url.path().contains(u'/'))
            return -1;
        // A link with only a fragment, such as "#uso", refers to the page printed on the sheet
        // where the link stands.
        const QString name = url.path().isEmpty() ? pageOfSheet.value(sheet) : url.path().toLower();
        const auto it = byName.constFind(name);
        if (it == byName.cend())
            return -1;
        // A section that the page does not have falls back to the page's first sheet.
        return it->sections.value(url.fragment(), it->start);
    };
}

}  // namespace

QStringList pagesInIndexOrder(const QString& folder, const QString& indexPage)
{
    const QDir dir(folder);
    QStringList rest = dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // From here on `rest` holds the pages not yet placed, and inFolder searches only those.
    rest.removeIf([](const QString& name) { return !isPage(name); });
    // The name as it is in the folder, whatever case a link writes it in.
    auto inFolder = [&](const QString& name) -> QString {
        for (const QString& page : rest)
            if (page.compare(name, Qt::CaseInsensitive) == 0)
                return page;
        return QString();
    };
    const QString index = inFolder(indexPage);
    // Without the index page there is no order to follow, and the list comes back empty even if
    // the folder has other pages.
    if (index.isEmpty())
        return {};
    QStringList order{index};
    rest.removeOne(index);

    static const QRegularExpression href(R"re(href\s*=\s*(?:"([^"]*)"|'([^']*)'))re",
                                         QRegularExpression::CaseInsensitiveOption);
    const QString html = readText(dir.filePath(index));
    for (auto it = href.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The address is in the first group when it stands in double quotes and in the second when
        // in single quotes.
        const QUrl link(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
        if (!link.scheme().isEmpty() || link.path().contains(QLatin1Char('/')))
            continue;  // web addresses and pages outside the folder are not part of the book
        const QString page = inFolder(link.path());
        if (!page.isEmpty()) {
            order << page;
            // Once removed, a page is no longer found by inFolder, so repeated links to it, or
            // links back to the index, add nothing: links to b, a, b give index, b, a.
            rest.removeOne(page);
        }
    }
    // Pages that the index does not link to go last, in the name order of the listing; then all
    // names become full paths.
    for (QString& page : order << rest)
        page = dir.filePath(page);
    return order;
}

void writeHtmlBook(const QStringList& pages, const QString& pdfPath)
{
    // These outlive the block below, which must finish the PDF before links can be added to it.
    QByteArray written;
    QList<PdfLink> contentsLinks;
    LinkTarget target;
    // QSaveFile replaces the target only on commit, so an exception on the way leaves an existing
    // PDF as it was. It is opened before the layout work, so that an unwritable path fails early.
    QSaveFile file(pdfPath);
    QDir().mkpath(QFileInfo(pdfPath).path());
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(code::OutputError,
                          QString("No se puede escribir el archivo PDF \"%1\": %2").arg(pdfPath, file.errorString()));
    {
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter));
        // Set before any measuring: the writer's width and height, the font metrics and the
        // layouts all depend on the resolution and the margins.
        writer.setResolution(300);
        writer.setCreator(QStringLiteral("Vantora"));

        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        QFont small = font;
        small.setPointSizeF(8);
        // Three lines of small type are kept free below the body. The footer is drawn at the
        // bottom of the lower two (footerHeight / 1.5), which leaves a gap under the text.
        const double footerHeight = 3 * QFontMetricsF(small, &writer).height();
        const QSizeF body(writer.width(), writer.height() - footerHeight);

        auto layOut = [&](const QString& html, const QUrl& base) {
            auto document = std::make_unique<QTextDocument>();
            // Measuring against the writer gives the layout the same units as the painting. The
            // base address lets relative references, such as images, be found beside the page.
            document->documentLayout()->setPaintDevice(&writer);
            document->setDefaultFont(font);
            document->setBaseUrl(base);
            document->setHtml(html);
            document->setPageSize(body);
            keepHeadingsWithText(*document);
            return document;
        };

        // Every page laid out first: the total number of sheets goes on each of them.
        std::vector<std::unique_ptr<QTextDocument>> documents;
        QStringList titles;
        for (const QString& page : pages) {
            documents.push_back(layOut(readText(page), QUrl::fromLocalFile(page)));
            titles << pageTitle(*documents.back(), page);
        }
        const QString bookTitle = titles.value(0);
        writer.setTitle(bookTitle);

        // The cover and the table of contents go first; the contents give the sheet each
        // page starts on, which depends on how many sheets the contents take.
        auto cover = layOut(coverHtml(bookTitle), {});
        std::unique_ptr<QTextDocument> contents;
        // Starts from a guess of one sheet and repeats until the contents take as many sheets as
        // their own numbers assumed. With a guess of 1 the first page is printed as sheet 3; if
        // the contents turn out to take 2, they are made again with 4.
        int contentsSheets = 1;
        for (;;) {
            QList<int> starts;
            int sheet = 1 + contentsSheets + 1;
            for (const auto& document : documents) {
                starts << sheet;
                sheet += document->pageCount();
            }
            contents = layOut(contentsHtml(titles, starts), {});
            if (contents->pageCount() == contentsSheets)
                break;
            contentsSheets = contents->pageCount();
        }
        // Inserted at the front in reverse, so the order becomes cover, contents, pages, as
        // linksOfContents and linkTargets expect.
        documents.insert(documents.begin(), std::move(contents));
        documents.insert(documents.begin(), std::move(cover));
        int sheets = 0;
        // Counted from 0 this time, for the links: after a cover and contents of one sheet each,
        // the first page starts at 2, though the contents print 3.
        QList<int> starts;
        for (const auto& document : documents) {
            starts << sheets;
            sheets += document->pageCount();
        }
        contentsLinks = linksOfContents(*documents[1], starts, writer, body.height());
        target = linkTargets(pages, documents, starts, body.height());

        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(code::OutputError, QString("No se puede escribir el archivo PDF \"%1\".").arg(pdfPath));
        int sheet = 0;
        for (const auto& document : documents)
            for (int i = 0; i < document->pageCount(); ++i) {
                // The writer begins with a sheet already open, so a new one is asked for only from
                // the second on.
                if (sheet > 0)
                    writer.newPage();
                ++sheet;
                painter.save();
                // A document is one tall column; moving it up by i body heights brings its sheet i
                // to the top, and the rectangle limits the drawing to that part.
                painter.translate(0, -i * body.height());
                document->drawContents(&painter, QRectF(QPointF(0, i * body.height()), body));
                // Back to sheet coordinates before the footer, which would otherwise move up with
                // the text.
                painter.restore();
                painter.setFont(small);
                painter.setPen(Qt::darkGray);
                painter.drawText(QRectF(0, writer.height() - footerHeight / 1.5, writer.width(), footerHeight / 1.5),
                                 Qt::AlignHCenter | Qt::AlignBottom, QString("Página %1 de %2").arg(sheet).arg(sheets));
            }
        // Ending the painter completes the PDF in `written`, which is read just below.
        painter.end();
    }
    file.write(withInternalLinks(written, contentsLinks, target));
    // An error in the write above also makes the commit fail, so this one test covers both.
    if (!file.commit())
        throw ReportError(code::OutputError,
                          QString("No se puede escribir el archivo PDF \"%1\": %2").arg(pdfPath, file.errorString()));
}

}  // namespace report
