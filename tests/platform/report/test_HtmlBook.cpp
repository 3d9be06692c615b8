/*
 * Checks page ordering and PDF output of the report book code against real files in a temporary
 * directory that each test creates and discards. The first test builds a folder of pages around an
 * index and compares the returned file names with an exact list. The second writes a two-page
 * book, turns the PDF back into text with pdftotext, and inspects it sheet by sheet.
 */
#include "platform/report/HtmlBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed ASSERT here leaves only this helper, so the calling test carries on without the file.
// The QFile destructor closes and flushes the text before the caller reads it.
void escribir(const QString& ruta, const QString& texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto.toUtf8());
}

}  // namespace

TEST(HtmlBook, TheIndexComesFirstThenItsLinksInOrderThenTheRestByName)
{
    QTemporaryDir dir;
    // The links cover an external URL, both quote styles, a fragment, different letter case, a
    // repeat, a missing file and a path outside the folder. Only segunda and primera should count,
    // once each and in that order.
    escribir(dir.filePath("Indice.htm"),
             "<a href=\"https://www.example.org/b.htm\">portal</a> <a href='segunda.htm'>2</a>"
             " <a HREF=\"PRIMERA.HTM#datos\">1</a> <a href=\"segunda.htm\">otra vez</a>"
             " <a href=\"no esta.htm\">falta</a> <a href=\"../afuera.htm\">afuera</a>");
    for (const char* nombre : {"primera.htm", "segunda.htm", "b suelta.html", "a suelta.htm"})
        escribir(dir.filePath(nombre), "<h1>pagina</h1>");
    escribir(dir.filePath("notas.txt"), "no es una página");

    QStringList orden;
    for (const QString& ruta : report::pagesInIndexOrder(dir.path(), "indice.htm"))
        orden << QFileInfo(ruta).fileName();
    EXPECT_EQ(orden, (QStringList{"Indice.htm", "segunda.htm", "primera.htm", "a suelta.htm", "b suelta.html"}));
    EXPECT_TRUE(report::pagesInIndexOrder(dir.path(), "otro indice.htm").isEmpty());
}

TEST(HtmlBook, EachPageStartsASheetAndEverySheetIsNumbered)
{
    QTemporaryDir dir;
    QString larga;
    for (int i = 0; i < 120; ++i)
        larga += QString("<p>Párrafo %1 de la página larga.</p>").arg(i);
    escribir(dir.filePath("uno.htm"), "<html><head><title>Manual</title></head><body><h1>Uno</h1>" + larga + "</body></html>");
    escribir(dir.filePath("dos.htm"), "<h1>Dos</h1><p>Corta.</p>");
    // Nothing here creates "sub", so the test also needs writeHtmlBook to make the folder.
    const QString pdf = dir.filePath("sub/manual.pdf");
    report::writeHtmlBook({dir.filePath("uno.htm"), dir.filePath("dos.htm")}, pdf);

    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // pdftotext ends each page with a form feed; skipping empty parts drops the piece after the
    // last one.
    const QStringList hojas = QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    // Fatal, because the fixed indexes below need three sheets.
    ASSERT_GE(hojas.size(), 3);
    for (int i = 0; i < hojas.size(); ++i)
        EXPECT_TRUE(hojas[i].contains(QString("Página %1 de %2").arg(i + 1).arg(hojas.size()))) << i;
    EXPECT_TRUE(hojas.last().contains("Dos")) << hojas.last().toStdString();
    EXPECT_FALSE(hojas.last().contains("Párrafo"));
    EXPECT_TRUE(hojas[hojas.size() - 2].contains("Párrafo 119"));
    // A cover with the first page's title, then the contents: each page's title (or first
    // heading) and the sheet it starts on.
    EXPECT_TRUE(hojas[0].contains("Manual")) << hojas[0].toStdString();
    EXPECT_FALSE(hojas[0].contains("Párrafo"));
    EXPECT_TRUE(hojas[1].contains("Contenido")) << hojas[1].toStdString();
    // Cover and contents take sheets 1 and 2, so the first page starts on 3. The trailing \s stops
    // 3 from matching 30.
    EXPECT_TRUE(hojas[1].contains(QRegularExpression("Manual\\s+3\\s"))) << hojas[1].toStdString();
    // Dos fits on one sheet, so its starting number equals the sheet total.
    EXPECT_TRUE(hojas[1].contains(QRegularExpression(QString("Dos\\s+%1\\s").arg(hojas.size()))))
        << hojas[1].toStdString();
    EXPECT_TRUE(hojas[2].contains("Uno"));
}
