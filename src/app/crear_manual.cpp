// Build step: prints the help pages of the folder "Manual" into the printable manual of the
// program folder, the manual's index page first. Usage: crear_manual <Manual folder> <PDF file>
#include "platform/report/HtmlBook.h"
#include "platform/report/ReportError.h"

#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "Uso: crear_manual <carpeta Manual> <archivo PDF>\n";
        return 2;
    }
    // The manual's index page sets the order of the chapters.
    const QStringList pages = report::pagesInIndexOrder(args[1], QStringLiteral("manual del usuario _ v50.htm"));
    if (pages.isEmpty()) {
        err << "No se encuentra la página índice del manual en " << args[1] << "\n";
        return 1;
    }
    try {
        report::writeHtmlBook(pages, args[2]);
    } catch (const report::ReportError& e) {
        err << e.text() << "\n";
        return 1;
    }
    return 0;
}
