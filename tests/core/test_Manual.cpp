/*
 * Checks the help manual in three forms: as files on disk, with their links, stylesheet and quoted
 * messages; as pages opened through abrirAyuda in the program's own window; and as a printable
 * PDF. The helpers load a file, reduce HTML to plain text and resolve a link against the manual's
 * folder. The window tests work on a temporary copy and replace the shared browser check, which
 * they put back before their final checks or end. The PDF test reads the same file twice, as text
 * through pdftotext and as raw objects, and compares both with the order of the index.
 */
#include "core/Ayuda.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "platform/report/HtmlBook.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/ui/HelpViewer.h"
#include "profile/OpcionesPerfil.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Joined to the folder as a bare file name further down, so the index's entry must carry no
// "#section".
const QString kIndice = paginaAyuda(PaginaAyuda::Indice);

QDir carpetaManual()
{
    return QDir(QStringLiteral(VANTORA_PROGRAMA_DIR) + "/Manual");
}

// A file that can't be opened records a failure but doesn't stop the test: the caller gets an
// empty string and goes on. ASSERT_TRUE is not possible here, because it needs a function
// returning void.
QString leer(const QString& ruta)
{
    QFile archivo(ruta);
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return QString::fromUtf8(archivo.readAll());
}

// The page's text as a reader sees it, without tags, spaces folded.
QString textoDe(const QString& html)
{
    QTextDocument documento;
    documento.setHtml(html);
    return documento.toPlainText().simplified();
}

// "page.htm#section" leads to a page of the folder that has that section; `desde` is the
// page a link without a file name stays on.
bool destinoExiste(const QString& destino, const QString& desde = {})
{
    // "c8_1.htm#x" splits at 8 into the file "c8_1.htm" and the section "x". "#x" splits at 0,
    // which leaves no file name, so the page falls back to `desde`.
    const qsizetype marca = destino.indexOf(u'#');
    // Links may write a space as %20, while the folder listing has the real characters.
    const QString archivo = QUrl::fromPercentEncoding((marca < 0 ? destino : destino.left(marca)).toUtf8());
    const QString pagina = archivo.isEmpty() ? desde : archivo;
    // Comparing with the listing is exact about case, so a link that differs from the file only in
    // case fails even on a file system that would open it.
    if (!carpetaManual().entryList(QDir::Files).contains(pagina))
        return false;
    if (marca < 0)
        return true;
    // Escaped so that a dot or bracket in a section name is matched literally.
    const QString ancla = QRegularExpression::escape(destino.mid(marca + 1));
    return leer(carpetaManual().filePath(pagina))
        .contains(QRegularExpression(QString(R"re(\b(id|name)\s*=\s*"%1")re").arg(ancla)));
}

// Needs pdftotext on the path; if it can't start, the wait fails and the text is empty. The
// -layout option keeps a title and its sheet number on one line, and "-" sends the text to
// standard output, with a form feed ending each sheet.
QString pdfATexto(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(p.waitForFinished(60000));
    // Ligatures ("ﬁ") read back as the letters they join.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

struct Salto {
    double arriba;  // from the sheet's top, in points
    int hoja;       // counted from 0
};

// The links of each sheet of a PDF: the sheet a jump leads to, or -1 for a web address.
QList<QList<Salto>> saltosPorHoja(const QString& ruta)
{
    // This searches the raw file with patterns instead of parsing it, so it depends on objects
    // stored uncompressed, with generation 0, as "N 0 obj" to "endobj" on their own lines.
    QFile archivo(ruta);
    EXPECT_TRUE(archivo.open(QIODevice::ReadOnly));
    // Latin-1 maps every byte to one character, so compressed streams can't upset the decoding of
    // the text around them.
    const QString pdf = QString::fromLatin1(archivo.readAll());
    static const QRegularExpression objeto(R"re(\n(\d+) 0 obj\n(.*?)\nendobj)re", QRegularExpression::DotMatchesEverythingOption);
    QHash<int, QString> objetos;  // the last version of each
    for (auto it = objeto.globalMatch(pdf); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        objetos.insert(m.captured(1).toInt(), m.captured(2));
    }
    static const QRegularExpression referencia(R"re((\d+) 0 R)re");
    // Lists the object numbers of a text in order: "12 0 R 15 0 R" gives 12 and 15.
    auto referencias = [](const QString& texto) {
        QList<int> n;
        for (auto it = referencia.globalMatch(texto); it.hasNext();)
            n << it.next().captured(1).toInt();
        return n;
    };
    // Takes the first page tree node found and treats its children as the sheets themselves, so
    // the tree must be flat. A position in `hojas` is then the sheet number counted from 0.
    static const QRegularExpression hijas(R"re(/Type /Pages\s*/Kids\s*\[([^\]]*)\])re");
    const QList<int> hojas = referencias(hijas.match(pdf).captured(1));
    static const QRegularExpression anotaciones(R"re(/Annots (\d+) 0 R)re");
    static const QRegularExpression area(R"re(/Rect \[\S+ \S+ \S+ (\S+)\])re");
    static const QRegularExpression destino(R"re(/Dest \[(\d+) 0 R)re");
    QList<QList<Salto>> saltos;
    for (int pagina : hojas) {
        QList<Salto> deLaHoja;
        // A sheet without links has no /Annots: the empty capture converts to 0, no object has
        // that number, and the inner loop gets an empty list.
        const int lista = anotaciones.match(objetos.value(pagina)).captured(1).toInt();
        for (int a : referencias(objetos.value(lista))) {
            const QString anotacion = objetos.value(a);
            const QRegularExpressionMatch d = destino.match(anotacion);
            // PDF heights run upwards from the bottom edge, so the link's upper edge is taken from
            // the 842 points of an A4 sheet: 800 becomes 42 from the top. A target that is not
            // among the sheets also gives -1, through indexOf.
            deLaHoja << Salto{842 - area.match(anotacion).captured(1).toDouble(),
                              d.hasMatch() ? int(hojas.indexOf(d.captured(1).toInt())) : -1};
        }
        // Sheets without links are added too, which keeps the list's index equal to the sheet
        // number.
        saltos << deLaHoja;
    }
    return saltos;
}

}  // namespace

TEST(Manual, EveryPageOfTheTableAndEveryLinkOfEveryPageLeadToAPageAndSection)
{
    // No `desde` is passed, so each entry of the table must name a file; a lone "#section" would
    // fail.
    for (PaginaAyuda p : todasLasPaginasAyuda())
        EXPECT_TRUE(destinoExiste(paginaAyuda(p))) << paginaAyuda(p).toStdString();

    static const QRegularExpression enlace(R"re(href\s*=\s*"([^"]*)")re", QRegularExpression::CaseInsensitiveOption);
    const QStringList paginas = carpetaManual().entryList({"*.htm"}, QDir::Files);
    // The minimum counts here and at the end stop the test from passing on an empty folder or a
    // pattern that finds nothing.
    ASSERT_GE(paginas.size(), 40);
    int enlaces = 0;
    for (const QString& pagina : paginas) {
        const QString html = leer(carpetaManual().filePath(pagina));
        for (auto it = enlace.globalMatch(html); it.hasNext();) {
            const QString destino = it.next().captured(1);
            // Web and mail addresses have a scheme and are left out, as are stylesheets; the rest
            // must resolve inside the folder.
            if (!QUrl(destino).scheme().isEmpty() || destino.endsWith(".css"))
                continue;
            ++enlaces;
            EXPECT_TRUE(destinoExiste(destino, pagina)) << pagina.toStdString() << " -> " << destino.toStdString();
        }
    }
    EXPECT_GT(enlaces, 100);
}

// The stylesheet styles the body: a page without one shows without the manual's margins.
TEST(Manual, EveryPageHasItsStylesheetAndABody)
{
    for (const QString& pagina : carpetaManual().entryList({"*.htm"}, QDir::Files)) {
        const QString html = leer(carpetaManual().filePath(pagina));
        // The tags are compared letter by letter: another attribute order, or a body tag with
        // attributes, fails.
        EXPECT_TRUE(html.contains(R"(<link rel="stylesheet" type="text/css" href="estilo.css">)")) << pagina.toStdString();
        EXPECT_TRUE(html.contains("<body>") && html.contains("</body>")) << pagina.toStdString();
    }
}

TEST(Manual, PagesQuoteTheWindowsOwnCaptionsAndMessages)
{
    // Where the program has a constant or function for the message, it is used here, so rewording
    // it fails this test until the page follows. The literal texts have to be kept in step by
    // hand.
    const struct {
        const char* pagina;
        QString texto;
    } casos[] = {
        {"c11_0.htm", "Detener"},
        {"c11_0.htm", "Proceso cancelado."},
        {"c6_2.htm", preguntaSinContestar(1)},
        {"c10_3.htm", "No se encuentran datos coincidentes con las fechas ingresadas para imprimir."},
        {"c13_0.htm", kInscripcionFueraDelAnio},
        {"c13_0.htm", "Importación realizada con éxito."},
        {"manual del usuario _ v50.htm", "La carga de Personal NO se debe realizar"},
        {"c5_2.htm", "Ya existe un usuario para este establecimiento"},
        {"c8_6.htm", "¿Esta seguro que desea realizar el movimiento de alumnos?"},
        {"c11_0.htm", "No hay inscripciones cargadas para auditar en el año lectivo"},
        {"c15_0.htm", "El alumno no tiene datos sobre el servicio alimentario escolar"},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(textoDe(leer(carpetaManual().filePath(c.pagina))).contains(c.texto))
            << c.pagina << ": " << c.texto.toStdString();
}

// Without a browser the tutors' help opens in the program's window at the tutors' part,
// accents and "ñ" intact.
TEST(Manual, TheTutorsHelpOpensInTheProgramsWindowAtItsSection)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    QDir().mkpath(programa.carpeta() + "Manual");
    for (const QString& archivo : {QStringLiteral("c8_1.htm"), QStringLiteral("estilo.css")})
        ASSERT_TRUE(QFile::copy(carpetaManual().filePath(archivo), programa.carpeta() + "Manual/" + archivo));
    // The replaced check belongs to the whole process, so the earlier one is kept and restored
    // after the help closes; otherwise later tests would also run as if no browser existed.
    auto anteriorNavegador = shell::setWebBrowserCheck([] { return false; });
    ScriptedDialogService dialogos;
    QString primeraLinea, texto;
    // Starts invalid, which keeps the search below going. The first table ends it, because even a
    // cell without shading yields a valid colour, black.
    QColor fondoEncabezado;
    // The callback has to be registered before abrirAyuda, which opens the window. It reads the
    // widgets while the window is open and copies what it finds into the locals checked
    // afterwards.
    dialogos.driveModal([&](QDialog& d) {
        auto& visor = dynamic_cast<ui::HelpViewer&>(d);
        QTextBrowser& b = visor.browser();
        texto = b.toPlainText();
        // The block at the top left corner of the visible area shows where the window scrolled to;
        // the whole text would look the same without the jump to the section.
        primeraLinea = b.cursorForPosition(QPoint(2, 2)).block().text();
        // The shared stylesheet reaches the window: table headings are shaded.
        for (QTextBlock bloque = b.document()->begin(); bloque.isValid() && !fondoEncabezado.isValid(); bloque = bloque.next())
            if (const QTextTable* tabla = QTextCursor(bloque).currentTable())
                fondoEncabezado = tabla->cellAt(0, 0).format().background().color();
        clickButton(visor, "BTN_CERRAR");
        return visor.result();
    });
    abrirAyuda(paginaAyuda(PaginaAyuda::Tutores));
    shell::setWebBrowserCheck(std::move(anteriorNavegador));

    EXPECT_EQ(dialogos.modals(), QStringList{"HelpViewer"});
    EXPECT_EQ(primeraLinea, "Familiares y tutores");
    EXPECT_EQ(fondoEncabezado, QColor("#e8efe0"));
    EXPECT_TRUE(texto.contains("Ficha del alumno"));
    EXPECT_TRUE(texto.contains(QRegularExpression("\\w*ñ\\w*"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("asignado con éxito")) << texto.toStdString();
}

// Every page of the table opens in the program's window with its title, accents intact.
TEST(Manual, WithoutABrowserEveryPageOfTheTableOpensInTheProgramsWindow)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    QDir().mkpath(programa.carpeta() + "Manual");
    // Any page of the table may be opened, so all files are copied; the listing leaves out
    // subfolders such as Pdf.
    for (const QString& archivo : carpetaManual().entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(carpetaManual().filePath(archivo), programa.carpeta() + "Manual/" + archivo));
    auto anteriorNavegador = shell::setWebBrowserCheck([] { return false; });
    static const QRegularExpression titulo("<title>(.*?)</title>");
    for (PaginaAyuda p : todasLasPaginasAyuda()) {
        const QString pagina = paginaAyuda(p);
        // The section is cut off before reading the file: "page.htm#part" becomes "page.htm".
        const QString esperado =
            titulo.match(leer(carpetaManual().filePath(pagina.section(u'#', 0, 0)))).captured(1).simplified();
        // A new service for each page, so that modals() lists only the window this page opened.
        ScriptedDialogService dialogos;
        QString visto;
        dialogos.driveModal([&](QDialog& d) {
            visto = d.windowTitle();
            clickButton(d, "BTN_CERRAR");
            return d.result();
        });
        abrirAyuda(pagina);
        EXPECT_EQ(dialogos.modals(), QStringList{"HelpViewer"}) << pagina.toStdString();
        EXPECT_EQ(visto, esperado) << pagina.toStdString();
    }
    shell::setWebBrowserCheck(std::move(anteriorNavegador));
}

// The build's printable manual: a cover, the contents with the sheet each page starts on,
// then the pages in the index's order, the chapters in theirs.
TEST(Manual, ThePrintableManualHoldsTheChaptersInOrderAndItsContents)
{
    const QString pdf = carpetaManual().filePath("Pdf/manual para imprimir.pdf");
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    // The part after the last form feed is empty and dropped. A wholly empty sheet would be
    // dropped as well and shift the numbers after it, which the later comparison with the PDF's
    // own sheet count would show.
    const QStringList hojas = pdfATexto(pdf).split('\f', Qt::SkipEmptyParts);
    const QString todo = hojas.join(' ').simplified();

    static const QRegularExpression capitulo("<h3>(Capítulo \\d+\\..*?)</h3>");
    const QString indice = leer(carpetaManual().filePath(kIndice));
    // Each title is looked for from the previous hit onwards, so a chapter out of order is not
    // found. A missing one gives -1 and fails, while max keeps the old position for the titles
    // that follow.
    qsizetype desde = 0;
    int capitulos = 0;
    for (auto it = capitulo.globalMatch(indice); it.hasNext(); ++capitulos) {
        const QString titulo = it.next().captured(1).simplified();
        const qsizetype donde = todo.indexOf(titulo, desde);
        EXPECT_GT(donde, desde) << titulo.toStdString();
        desde = std::max(desde, donde);
    }
    EXPECT_EQ(capitulos, 12);

    // Contents: one line per page, "title ... sheet", sheets rising, each sheet opening with
    // the page's first heading.
    ASSERT_GE(hojas.size(), 3);
    ASSERT_TRUE(hojas[1].simplified().startsWith("Contenido"));
    // Two or more spaces must separate title and number: "Familiares y tutores     23" gives the
    // title and 23, while a heading ending in a number after one space is no entry.
    static const QRegularExpression linea(R"re(^\s*(\S.*?)\s{2,}(\d+)\s*$)re", QRegularExpression::MultilineOption);
    QList<int> comienzos;
    for (int h = 1; h < hojas.size() && !hojas[h].contains("Qué es Vantora"); ++h)
        for (auto it = linea.globalMatch(hojas[h]); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // Lines starting with "Página" can have the same shape as an entry and would add a
            // false start.
            if (!m.captured(1).startsWith("Página"))
                comienzos << m.captured(2).toInt();
        }
    const QStringList paginas = report::pagesInIndexOrder(carpetaManual().path(), kIndice);
    // The two lists are paired by position from here on, so a different length has to stop the
    // test.
    ASSERT_EQ(comienzos.size(), paginas.size());
    static const QRegularExpression encabezado("<h1>(.*?)</h1>", QRegularExpression::DotMatchesEverythingOption);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        ASSERT_LE(comienzos[i], hojas.size());
        if (i > 0) {
            EXPECT_GT(comienzos[i], comienzos[i - 1]);
        }
        const QString h1 = textoDe(encabezado.match(leer(paginas[i])).captured(1));
        // Starts are counted from 1 and `hojas` from 0, hence the minus one.
        EXPECT_TRUE(hojas[comienzos[i] - 1].simplified().startsWith(h1))
            << paginas[i].toStdString() << " en la hoja " << comienzos[i];
    }

    // Links inside the PDF: each line of the contents jumps to its page, and the index's
    // links to the help pages jump to them, none left pointing at a file.
    const QList<QList<Salto>> saltos = saltosPorHoja(pdf);
    ASSERT_EQ(saltos.size(), hojas.size());
    QList<Salto> contenido = saltos[1];
    // The order of links in a PDF need not be the reading order, so they are sorted from the top
    // of the sheet down. Only the second sheet's links are taken, so the contents must fit on it.
    std::sort(contenido.begin(), contenido.end(), [](const Salto& a, const Salto& b) { return a.arriba < b.arriba; });
    QList<int> destinos;
    for (const Salto& s : contenido)
        destinos << s.hoja + 1;
    EXPECT_EQ(destinos, comienzos);
    // The index is the first page of the order, and its sheets run up to the start of the second
    // page: starts 3 and 5 give positions 2 and 3.
    const int hojaIndice = comienzos[0] - 1;
    // The lookup compares whole paths, so this entry of the table must be a plain file name
    // without a section.
    const int importar = comienzos[paginas.indexOf(carpetaManual().filePath(paginaAyuda(PaginaAyuda::Importacion)))] - 1;
    QList<int> desdeElIndice;
    for (int h = hojaIndice; h < comienzos[1] - 1; ++h)
        for (const Salto& s : saltos[h])
            desdeElIndice << s.hoja;
    EXPECT_FALSE(desdeElIndice.contains(-1));
    EXPECT_TRUE(desdeElIndice.contains(importar)) << importar;
}
