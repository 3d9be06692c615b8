#include "core/Ayuda.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/Paths.h"

#include <QFileInfo>

namespace {

// The run-time error of a call the system could not carry out.
constexpr int errorSolicitudNoAceptada = 5;

// Each name of `partes` inside the previous folder, found without regard to case.
QString rutaEnCarpetaPrograma(std::initializer_list<QString> partes)
{
    QString ruta = retornarCarpetaBase();
    for (const QString& parte : partes)
        ruta = shell::resolveCaseInsensitive(ruta, parte);
    return ruta;
}

}  // namespace

void abrirDocumento(const QString& ruta)
{
    const QUrl url = shell::documentUrl(ruta);
    if (shell::openDocument(url))
        return;
    // What the desktop does with a page that is missing is its own business.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
        return;
    mostrarError(QStringLiteral("%1: No se pudo pedir al sistema que abra \"%2\".")
                     .arg(errorSolicitudNoAceptada)
                     .arg(ruta));
}

void abrirAyuda(const QString& pagina)
{
    abrirDocumento(rutaEnCarpetaPrograma({QStringLiteral("Manual"), pagina}));
}

void abrirManualPdf(const QString& archivo)
{
    abrirDocumento(rutaEnCarpetaPrograma({QStringLiteral("Manual"), QStringLiteral("Pdf"), archivo}));
}
