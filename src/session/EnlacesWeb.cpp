/*
 * Builds the picture links of a window from one constant table and looks up their addresses by
 * name. Clicks go through the `ejecutar` the window supplies, so errors are handled in that
 * window's way. The manual's link is kept apart from the table because it opens a help page and
 * not an address.
 */
#include "session/EnlacesWeb.h"

#include "core/Ayuda.h"
#include "core/PaginasAyuda.h"
#include "platform/ui/Icons.h"

#include <QBoxLayout>
#include <QToolButton>

namespace {

// The order here is the order on screen. The names serve as object names and as search keys, so
// they must be unique.
constexpr EnlaceWeb kEnlaces[] = {
    {"PicNexel", "Portal educativo", "portal", "https://abc.gob.ar/"},
    {"PicSorn", "Planeamiento", "planeamiento", "https://abc.gob.ar/planeamiento"},
    {"PicVT", "Vantora en el portal", "vantora", "https://abc.gob.ar/planeamiento/vantora"},
    {"PicTrel", "Mapa escolar", "mapa", "https://mapaescolar.abc.gob.ar/"},
};
// Its null address is not read: the lookup and the loop over addresses go through kEnlaces only.
const EnlaceWeb kManual = {"PicManual", "Manual de Ayuda", "manual", nullptr};
const QString kPaginaManual = paginaAyuda(PaginaAyuda::Indice);

QToolButton* crearEnlace(const EnlaceWeb& e, QWidget* padre)
{
    auto* enlace = new QToolButton(padre);
    enlace->setObjectName(QString::fromLatin1(e.nombre));
    enlace->setText(QString::fromUtf8(e.texto));
    enlace->setToolTip(enlace->text());
    // Only names the picture; the icon is drawn later by ui::applyIcons.
    ui::setIconName(enlace, QString::fromLatin1(e.imagen));
    enlace->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    enlace->setIconSize(QSize(24, 24));
    enlace->setAutoRaise(true);
    enlace->setCursor(Qt::PointingHandCursor);
    return enlace;
}

}  // namespace

std::span<const EnlaceWeb> enlacesWeb()
{
    return kEnlaces;
}

QString direccionEnlace(const QString& nombre)
{
    // The match is exact and case-sensitive.
    for (const EnlaceWeb& e : kEnlaces)
        if (nombre == QLatin1String(e.nombre))
            return QString::fromLatin1(e.direccion);
    return {};
}

QString comentariosPrograma()
{
    return QStringLiteral("Relevamiento de datos del establecimiento educativo: secciones, alumnos, "
                          "inscripciones y su envío a la Dirección de Planeamiento.");
}

void agregarEnlaces(QBoxLayout* capa, QWidget* padre, const EjecutarAccion& ejecutar)
{
    for (const EnlaceWeb& e : kEnlaces) {
        QToolButton* enlace = crearEnlace(e, padre);
        const QString direccion = QString::fromLatin1(e.direccion);
        // `ejecutar` and `direccion` are copied into the slot, because a click comes after this
        // function has ended. With `padre` as context, the connection goes when the window does.
        QObject::connect(enlace, &QToolButton::clicked, padre,
                         [ejecutar, direccion] { ejecutar([&] { abrirDocumento(direccion); }); });
        capa->addWidget(enlace);
    }
    // Must follow the loop: it finds the button just created under `padre` and replaces the
    // tooltip that crearEnlace copied from the caption.
    if (auto* sorn = padre->findChild<QToolButton*>(QStringLiteral("PicSorn")))
        sorn->setToolTip(comentariosPrograma());
    QToolButton* manual = crearEnlace(kManual, padre);
    QObject::connect(manual, &QToolButton::clicked, padre, [ejecutar] { ejecutar([] { abrirAyuda(kPaginaManual); }); });
    capa->addWidget(manual);
}
