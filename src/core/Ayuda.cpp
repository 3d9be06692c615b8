#include "core/Ayuda.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/Paths.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/HelpViewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Each name of `partes` inside the previous folder, found without regard to case.
QString rutaEnCarpetaPrograma(std::initializer_list<QString> partes)
{
    QString ruta = retornarCarpetaBase();
    for (const QString& parte : partes)
        ruta = shell::resolveCaseInsensitive(ruta, parte);
    return ruta;
}

void mostrarEnVisorPropio(const QString& ruta, const QString& ancla)
{
    ui::HelpViewer visor(ruta, QApplication::activeWindow());
    if (!ancla.isEmpty())
        visor.browser().scrollToAnchor(ancla);
    ui::DialogService::instance().runModal(visor);
}

}  // namespace

void abrirDocumento(const QString& ruta)
{
    const QUrl url = shell::documentUrl(ruta);
    if (shell::openDocument(url))
        return;
    if (!url.isLocalFile()) {
        mostrarError(QStringLiteral("No se encontró ningún programa para abrir la dirección \"%1\".").arg(ruta));
        return;
    }
    // What the desktop does with a page that is missing is its own business.
    if (!QFileInfo::exists(url.toLocalFile()))
        return;
    mostrarError(QStringLiteral("No se encontró ningún programa para abrir el archivo. El archivo está guardado en \"%1\".")
                     .arg(url.toLocalFile()));
}

void abrirAyuda(const QString& pagina)
{
    // "page.htm#section": the file is the page; the section is where it opens.
    const qsizetype marca = pagina.indexOf(u'#');
    const QString ancla = marca < 0 ? QString() : pagina.mid(marca + 1);
    const QString ruta = rutaEnCarpetaPrograma({QStringLiteral("Manual"), marca < 0 ? pagina : pagina.left(marca)});
    QUrl url = shell::documentUrl(ruta);
    if (!ancla.isEmpty())
        url.setFragment(ancla);
    // Without a browser the desktop would take the request and fail out of sight, so the
    // page goes straight to the program's own window; so does one the desktop refuses.
    if (shell::hasWebBrowser() && shell::openDocument(url))
        return;
    // A page that is not there is not reported.
    if (QFileInfo(ruta).isFile())
        mostrarEnVisorPropio(ruta, ancla);
}

void abrirManualPdf(const QString& archivo)
{
    const QString ruta = rutaEnCarpetaPrograma({QStringLiteral("Manual"), QStringLiteral("Pdf"), archivo});
    if (!QFileInfo(ruta).isFile()) {
        mostrarError(QStringLiteral("No se encuentra el archivo \"%1\" en la carpeta \"Manual/Pdf\" del programa.")
                         .arg(archivo));
        return;
    }
    abrirDocumento(ruta);
}
