/*
 * Checks the routes by which help pages, manuals and documents reach the user: the desktop, the
 * program's own help window or a message box. Requests to the desktop go to replaced hooks that
 * record the address and answer as the test tells them, while scripted dialogs stand in for the
 * user. Most tests write their pages into a temporary program folder. The last one instead reads
 * the manual produced by the build and compares it with the source pages.
 */
#include "core/Ayuda.h"
#include "core/ModuleMensajes.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/ui/HelpViewer.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

// Records what the program asks the desktop to open, answering as told; `navegador` says
// whether the desktop has a web browser.
class AperturasRegistradas {
public:
    // By default the desktop has a browser and accepts the request; tests switch off one or the
    // other to reach the fallback routes.
    explicit AperturasRegistradas(bool acepta = true, bool navegador = true)
    {
        // The setter returns the opener it replaces, which is kept for the destructor. The lambda
        // holds this, so the object must stay in place while its hook is installed.
        anterior_ = shell::setDocumentOpener([this, acepta](const QUrl& url) {
            // Recorded before answering, so a refused request is listed as well.
            urls << url;
            return acepta;
        });
        anteriorNavegador_ = shell::setWebBrowserCheck([navegador] { return navegador; });
    }
    ~AperturasRegistradas()
    {
        // Puts the earlier hooks back even when an ASSERT leaves the test early, so later tests do
        // not call into a destroyed object.
        shell::setDocumentOpener(std::move(anterior_));
        shell::setWebBrowserCheck(std::move(anteriorNavegador_));
    }
    QList<QUrl> urls;

private:
    shell::DocumentOpener anterior_;
    shell::BrowserCheck anteriorNavegador_;
};

// Creates missing parent folders too. ASSERT_TRUE returns only from this helper, so a failed open
// is reported but the calling test goes on.
void crearArchivo(const QString& ruta, const QString& texto = {})
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(texto.toUtf8());
}

QString paginaHtml(const QString& titulo, const QString& cuerpo)
{
    // The charset matches the UTF-8 that crearArchivo writes; accented titles such as "Índice"
    // depend on it.
    return "<html><head><meta charset=\"utf-8\"><title>" + titulo + "</title></head><body>" + cuerpo + "</body></html>";
}

QString ejecutar(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    // Waits up to 60 seconds. If the program cannot start or does not finish in time, the failure
    // is reported and the caller still gets whatever output there is.
    EXPECT_TRUE(p.waitForFinished(60000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(Ayuda, HelpPagesAndThePrintableManualOpenFromTheManualFolder)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    // Folder names are found without regard to case.
    crearArchivo(programa.carpeta() + "MANUAL/c5_ingresaralsistema.htm");
    crearArchivo(programa.carpeta() + "MANUAL/pdf/manual para imprimir.pdf");
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;

    abrirAyuda("c5_ingresaralsistema.htm");
    abrirManualPdf("manual para imprimir.pdf");
    abrirDocumento("https://www.example.org/escuelas?id=1");
    // A section of a page opens the page at that section.
    abrirAyuda("c5_ingresaralsistema.htm#813");

    // Stops here on a wrong count, because the lines below index the list.
    ASSERT_EQ(aperturas.urls.size(), 4);
    // The expected path has the spelling on disk, MANUAL in capitals, not the one the program
    // might use for the folder.
    EXPECT_EQ(aperturas.urls[0], QUrl::fromLocalFile(programa.carpeta() + "MANUAL/c5_ingresaralsistema.htm"));
    EXPECT_EQ(aperturas.urls[1], QUrl::fromLocalFile(programa.carpeta() + "MANUAL/pdf/manual para imprimir.pdf"));
    EXPECT_EQ(aperturas.urls[2], QUrl("https://www.example.org/escuelas?id=1"));
    QUrl seccion = QUrl::fromLocalFile(programa.carpeta() + "MANUAL/c5_ingresaralsistema.htm");
    // The fragment is set separately because fromLocalFile would take a '#' as part of the file
    // name.
    seccion.setFragment("813");
    EXPECT_EQ(aperturas.urls[3], seccion);
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

TEST(Ayuda, APageNoProgramCanOpenShowsInTheOwnHelpWindow)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    crearArchivo(programa.carpeta() + "Manual/c5_2.htm", paginaHtml("Agregar usuario", "<p>Cada establecimiento.</p>"));
    struct Caso {
        const char* nombre;
        bool navegador;
        bool acepta;
        int pedidos;  // requests that reach the desktop
    };
    const Caso casos[] = {
        {"sin navegador: ni se le pide al escritorio", false, true, 0},
        {"el escritorio no toma el pedido", true, false, 1},
    };
    for (const Caso& c : casos) {
        ScriptedDialogService dialogos;
        // The constructor takes acepta first, while the cases list navegador first.
        AperturasRegistradas aperturas(c.acepta, c.navegador);
        QString titulo, texto;
        dialogos.driveModal([&](QDialog& d) {
            // A cast to a reference throws if any other dialog appears, so the wrong window cannot
            // pass as the help viewer.
            auto& visor = dynamic_cast<ui::HelpViewer&>(d);
            titulo = visor.windowTitle();
            texto = visor.browser().toPlainText();
            clickButton(visor, "BTN_CERRAR");
            return visor.result();
        });
        abrirAyuda("c5_2.htm");
        // A missing page still shows nothing.
        abrirAyuda("pagina que no existe.htm");

        // Two pages were asked for, but only the existing one opens a window.
        EXPECT_EQ(dialogos.modals(), QStringList{"HelpViewer"}) << c.nombre;
        EXPECT_EQ(titulo, "Agregar usuario") << c.nombre;
        EXPECT_TRUE(texto.contains("Cada establecimiento.")) << c.nombre;
        EXPECT_TRUE(dialogos.boxes().isEmpty()) << c.nombre;
        // Doubled because abrirAyuda runs twice. With a browser that refuses, 1 * 2 = 2, so even
        // the missing page is tried on the desktop first; without a browser, 0 * 2 = 0.
        EXPECT_EQ(aperturas.urls.size(), c.pedidos * 2) << c.nombre;
    }
}

TEST(Ayuda, TheHelpWindowFollowsLinksBetweenPagesAndClosesWithEsc)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    crearArchivo(programa.carpeta() + "Manual/indice.htm",
                 paginaHtml("Índice", "<p><a href=\"otra%20pagina.htm#datos\">Otra</a> "
                                      "<a href=\"https://www.example.org/\">Portal</a></p>"));
    crearArchivo(programa.carpeta() + "Manual/otra pagina.htm",
                 paginaHtml("Otra página", "<h1>Otra página</h1><p><a name=\"datos\">Los datos</a></p>"));
    ScriptedDialogService dialogos;
    // No browser, so the page opens in the program's own window, but the desktop accepts
    // addresses, so the portal link has somewhere to go.
    AperturasRegistradas aperturas(true, false);
    QStringList titulos;
    bool entraEnLaPantalla = false;
    dialogos.driveModal([&](QDialog& d) {
        auto& visor = dynamic_cast<ui::HelpViewer&>(d);
        titulos << visor.windowTitle();
        // The window, frame included, has to fit a 1024 by 768 screen.
        entraEnLaPantalla = visor.frameGeometry().width() <= 1024 && visor.frameGeometry().height() <= 768;
        // A web address goes to the desktop; a help page opens in the window.
        emit visor.browser().anchorClicked(QUrl("https://www.example.org/"));
        // The link is percent-encoded and carries a fragment; the viewer has to turn
        // "otra%20pagina.htm#datos" into the file "otra pagina.htm" to find it.
        emit visor.browser().anchorClicked(QUrl("otra%20pagina.htm#datos"));
        titulos << visor.windowTitle();
        // Sent to the text browser inside the window, so Esc has to close the dialog from there as
        // well.
        QTest::keyClick(&visor.browser(), Qt::Key_Escape);
        return visor.result();
    });
    abrirAyuda("indice.htm");

    EXPECT_EQ(titulos, (QStringList{"Índice", "Otra página"}));
    EXPECT_TRUE(entraEnLaPantalla);
    // Only the web address is listed, so neither help page was passed to the desktop.
    EXPECT_EQ(aperturas.urls, QList<QUrl>{QUrl("https://www.example.org/")});
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// When no program opens what was asked for, the box says so in words and names the file,
// which stays where it was saved, or the address.
TEST(Ayuda, WhatNoProgramCanOpenIsSaidByNameInWords)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    const QString planilla = programa.carpeta() + "Reportes/alumnos de 1º A.xlsx";
    crearArchivo(planilla, "PK");
    struct Caso {
        QString pedido;
        QString texto;
    };
    const Caso casos[] = {
        {"https://www.example.org/escuelas",
         "No se encontró ningún programa para abrir la dirección \"https://www.example.org/escuelas\"."},
        {planilla, "No se encontró ningún programa para abrir el archivo. El archivo está guardado en \"" + planilla +
                       "\"."},
    };
    for (const Caso& c : casos) {
        ScriptedDialogService dialogos;
        AperturasRegistradas aperturas(false);
        // Queued beforehand, because the box appears inside abrirDocumento and needs its answer by
        // then.
        dialogos.answer();
        abrirDocumento(c.pedido);
        // One request shows that the desktop was tried once before the box appeared.
        EXPECT_EQ(aperturas.urls, QList<QUrl>{shell::documentUrl(c.pedido)});
        ASSERT_EQ(dialogos.boxes().size(), 1) << c.pedido.toStdString();
        EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
        EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Critical);
        EXPECT_EQ(dialogos.boxes()[0].text, c.texto);
        EXPECT_TRUE(QFile::exists(planilla));
    }
}

TEST(Ayuda, AMissingPrintableManualIsSaidByName)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;

    dialogos.answer();
    abrirManualPdf("manual para imprimir.pdf");
    // The opener here would accept anything, so an empty list shows that the missing file is
    // noticed before the desktop is asked.
    EXPECT_TRUE(aperturas.urls.isEmpty());
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(dialogos.boxes()[0].text,
              "No se encuentra el archivo \"manual para imprimir.pdf\" en la carpeta \"Manual/Pdf\" del programa.");
}

// The build makes the printable manual from the help pages: the index first, every page in it.
TEST(Ayuda, TheProgramFolderHoldsThePrintableManualMadeFromEveryHelpPage)
{
    const QString pdf = QStringLiteral(VANTORA_PROGRAMA_DIR) + "/Manual/Pdf/manual para imprimir.pdf";
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << pdf.toStdString();
    // Ligatures ("ﬁ") read back as the letters they join.
    const QString texto = ejecutar("pdftotext", {pdf, "-"}).normalized(QString::NormalizationForm_KC).simplified();
    const QDir fuentes(QStringLiteral(VANTORA_FUENTES_DIR) + "/resources/Manual");
    const QStringList paginas = fuentes.entryList({"*.htm", "*.html"}, QDir::Files);
    // Guards the loop below, which would pass without checking anything if the folder were empty
    // or misplaced.
    ASSERT_GE(paginas.size(), 4);
    // The lazy group stops at the first closing tag, and the option lets the dot cross line
    // breaks, so a heading split over source lines is captured whole.
    static const QRegularExpression titulo("<h1>(.*?)</h1>", QRegularExpression::DotMatchesEverythingOption);
    for (const QString& pagina : paginas) {
        QFile archivo(fuentes.filePath(pagina));
        ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
        const QString h1 = titulo.match(QString::fromUtf8(archivo.readAll())).captured(1).simplified();
        // Any text contains the empty string, so a page without a plain h1 would otherwise pass
        // the next check.
        ASSERT_FALSE(h1.isEmpty()) << pagina.toStdString();
        EXPECT_TRUE(texto.contains(h1)) << pagina.toStdString();
    }
    EXPECT_TRUE(texto.startsWith("Vantora 5.0 - Manual del usuario")) << texto.left(200).toStdString();
    EXPECT_TRUE(texto.contains("Página 1 de ")) << texto.toStdString();
}
