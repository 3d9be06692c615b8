#include "core/F_SEL_APLICACION.h"

#include "core/MOD_REGISTRO_WIN.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/shell/Paths.h"
#include "platform/shell/Processes.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A word processor of this desktop: the program, the argument before the report's path and the
// name its users know it by.
struct Procesador {
    const char* programa;
    const char* argumento;  // nullptr: none
    const char* nombre;
};

constexpr Procesador kProcesadores[] = {
    {"libreoffice", "--writer", "LibreOffice Writer"},
    {"lowriter", nullptr, "LibreOffice Writer"},
    {"soffice", "--writer", "LibreOffice Writer"},
    {"abiword", nullptr, "AbiWord"},
    {"calligrawords", nullptr, "Calligra Words"},
};

enum { editorDeTexto, procesadorDeTextos };

}  // namespace

F_SEL_APLICACION::F_SEL_APLICACION(QWidget* parent)
    : QDialog(parent), buscador_(retornarRutaPrograma)
{
    setObjectName(QStringLiteral("F_SEL_APLICACION"));
    setWindowTitle(QStringLiteral("Seleccionar aplicación para visualizar reporte de auditoría"));

    auto* columna = new QVBoxLayout(this);
    columna->setSizeConstraint(QLayout::SetFixedSize);
    // The window is as wide as its long title needs, with room for the title bar's buttons,
    // so the window manager does not cut it.
    const QFontMetrics letra = fontMetrics();
    columna->addSpacerItem(new QSpacerItem(letra.horizontalAdvance(windowTitle()) + 6 * letra.height(), 0,
                                           QSizePolicy::Fixed, QSizePolicy::Minimum));
    // The desktop opens the report with the text editor it has for text files; a word
    // processor is offered only where one is installed.
    opciones_[editorDeTexto] = new QRadioButton(QStringLiteral("&Editor de texto del escritorio"), this);
    opciones_[editorDeTexto]->setObjectName(QStringLiteral("optEditor"));
    opciones_[procesadorDeTextos] = new QRadioButton(QStringLiteral("&Procesador de textos"), this);
    opciones_[procesadorDeTextos]->setObjectName(QStringLiteral("optProcesador"));
    for (int i = 0; i < 2; ++i) {
        columna->addWidget(opciones_[i]);
        connect(opciones_[i], &QRadioButton::toggled, this, [this, i](bool elegida) {
            if (elegida)
                elegirOpcion(i);
        });
    }

    BTN_ABRIR = new QPushButton(QStringLiteral("&Abrir"), this);
    BTN_ABRIR->setObjectName(QStringLiteral("BTN_ABRIR"));
    BTN_ABRIR->setDefault(true);  // Enter on an option opens the report
    BTN_CANCELAR = new QPushButton(QStringLiteral("&Cancelar"), this);
    BTN_CANCELAR->setObjectName(QStringLiteral("BTN_CANCELAR"));
    BTN_CANCELAR->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_ABRIR);
    botones->addWidget(BTN_CANCELAR);
    columna->addLayout(botones);

    connect(BTN_ABRIR, &QPushButton::clicked, this, &F_SEL_APLICACION::BTN_ABRIR_Click);
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &F_SEL_APLICACION::BTN_CANCELAR_Click);

    opciones_[editorDeTexto]->setChecked(true);
}

void F_SEL_APLICACION::abrir(const QString& clave)
{
    clave_ = clave;
    buscarProcesador();
    ui::DialogService::instance().runModal(*this);
}

void F_SEL_APLICACION::buscarProcesador()
{
    procesador_.clear();
    argumentosProcesador_.clear();
    for (const Procesador& candidato : kProcesadores) {
        procesador_ = buscador_(QString::fromLatin1(candidato.programa));
        if (procesador_.isEmpty())
            continue;
        if (candidato.argumento)
            argumentosProcesador_ << QString::fromLatin1(candidato.argumento);
        opciones_[procesadorDeTextos]->setText("&Procesador de textos " + QString::fromUtf8(candidato.nombre));
        break;
    }
    opciones_[procesadorDeTextos]->setVisible(!procesador_.isEmpty());
    if (procesador_.isEmpty())
        opciones_[editorDeTexto]->setChecked(true);
}

void F_SEL_APLICACION::asignarBuscadorPrograma(BuscadorPrograma buscador)
{
    buscador_ = std::move(buscador);
}

void F_SEL_APLICACION::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opciones_[editorDeTexto]->isEnabled())
        opciones_[editorDeTexto]->setFocus();
}

void F_SEL_APLICACION::keyPressEvent(QKeyEvent* event)
{
    // Esc acts as "Cancelar".
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BTN_CANCELAR_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void F_SEL_APLICACION::elegirOpcion(int opcion)
{
    opcion_ = opcion;
}

void F_SEL_APLICACION::BTN_ABRIR_Click()
{
    const QString carpetaReportes = shell::resolveCaseInsensitive(retornarCarpetaBase(), QStringLiteral("Reportes"));
    const QString reporte = shell::resolveCaseInsensitive(carpetaReportes, clave_ + QStringLiteral(".txt"));
    if (!QFileInfo(reporte).isFile()) {
        mostrarError(QStringLiteral("El reporte de auditoría no se encuentra"));
        return;
    }
    // Where the report is, so that the user can open it another way.
    const QFileInfo archivo(reporte);
    const QString donde = QStringLiteral("\n\nEl reporte es el archivo \"%1\" de la carpeta \"%2\".")
                              .arg(archivo.fileName(), QDir::toNativeSeparators(archivo.absolutePath()));
    if (opcion_ == editorDeTexto) {
        if (!shell::openDocument(QUrl::fromLocalFile(reporte))) {
            mostrarError(QStringLiteral("El escritorio no pudo abrir el reporte con su editor de texto.") + donde);
            return;
        }
    } else if (!shell::startProgram(procesador_, QStringList(argumentosProcesador_) << reporte)) {
        mostrarError(QStringLiteral("No se pudo iniciar el programa ") + procesador_ + '.' + donde);
        return;
    }
    BTN_ABRIR->setEnabled(false);
    for (QRadioButton* opcionBoton : opciones_)
        opcionBoton->setEnabled(false);
}

// Only this window closes: the editor started for the report belongs to the user, who may
// have changed the text in it, so it stays open.
void F_SEL_APLICACION::BTN_CANCELAR_Click()
{
    reject();
}
