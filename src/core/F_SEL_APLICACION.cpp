#include "core/F_SEL_APLICACION.h"

#include "core/MOD_REGISTRO_WIN.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/shell/Paths.h"
#include "platform/shell/Processes.h"
#include "platform/ui/DialogService.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

namespace {

struct Programa {
    const char* nombre;
    const char* argumento;  // nullptr: none before the report's path
};

// Each option keeps its old caption and runs the first of its programs installed here.
// The first program also names the application in the messages.
struct Opcion {
    const char* objeto;
    const char* titulo;
    std::vector<Programa> programas;
};

enum { blockDeNotas, wordPad, microsoftWord };

const std::vector<Opcion>& opciones()
{
    static const std::vector<Opcion> lista = {
        {"optBlockNotas", "Block de Notas",
         {{"gedit", nullptr}, {"gnome-text-editor", nullptr}, {"mousepad", nullptr}, {"xed", nullptr},
          {"pluma", nullptr}, {"kwrite", nullptr}, {"featherpad", nullptr}, {"leafpad", nullptr}}},
        {"optWordPad", "WordPad", {{"abiword", nullptr}, {"kate", nullptr}, {"geany", nullptr}}},
        {"optWord", "Microsoft Word",
         {{"libreoffice", "--writer"}, {"lowriter", nullptr}, {"soffice", "--writer"}, {"abiword", nullptr}}},
    };
    return lista;
}

}  // namespace

F_SEL_APLICACION::F_SEL_APLICACION(QWidget* parent)
    : QDialog(parent), buscador_(retornarRutaPrograma)
{
    setObjectName(QStringLiteral("F_SEL_APLICACION"));
    setWindowTitle(QStringLiteral("Seleccionar aplicación para visualizar reporte de auditoría"));

    auto* columna = new QVBoxLayout(this);
    columna->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < 3; ++i) {
        opciones_[i] = new QRadioButton(QString::fromUtf8(opciones()[i].titulo), this);
        opciones_[i]->setObjectName(QString::fromLatin1(opciones()[i].objeto));
        columna->addWidget(opciones_[i]);
        connect(opciones_[i], &QRadioButton::toggled, this, [this, i](bool elegida) {
            if (elegida)
                elegirOpcion(i);
        });
    }

    BTN_ABRIR = new QPushButton(QStringLiteral("Abrir con Block de Notas"), this);
    BTN_ABRIR->setObjectName(QStringLiteral("BTN_ABRIR"));
    BTN_ABRIR->setDefault(true);  // Enter on an option opens the report
    BTN_CANCELAR = new QPushButton(QStringLiteral("Cancelar"), this);
    BTN_CANCELAR->setObjectName(QStringLiteral("BTN_CANCELAR"));
    BTN_CANCELAR->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_ABRIR);
    botones->addWidget(BTN_CANCELAR);
    columna->addLayout(botones);

    connect(BTN_ABRIR, &QPushButton::clicked, this, &F_SEL_APLICACION::BTN_ABRIR_Click);
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &F_SEL_APLICACION::BTN_CANCELAR_Click);

    opciones_[blockDeNotas]->setChecked(true);
}

void F_SEL_APLICACION::abrir(const QString& clave)
{
    clave_ = clave;
    ui::DialogService::instance().runModal(*this);
}

void F_SEL_APLICACION::asignarBuscadorPrograma(BuscadorPrograma buscador)
{
    buscador_ = std::move(buscador);
}

void F_SEL_APLICACION::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (opciones_[blockDeNotas]->isEnabled())
        opciones_[blockDeNotas]->setFocus();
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
    BTN_ABRIR->setText(QStringLiteral("Abrir con ") + opciones_[opcion]->text());
}

void F_SEL_APLICACION::BTN_ABRIR_Click()
{
    const Opcion& opcion = opciones()[opcion_];
    QString programa;
    QStringList argumentos;
    for (const Programa& candidato : opcion.programas) {
        programa = buscador_(QString::fromLatin1(candidato.nombre));
        if (!programa.isEmpty()) {
            if (candidato.argumento)
                argumentos << QString::fromLatin1(candidato.argumento);
            break;
        }
    }
    if (programa.isEmpty() && opcion_ == wordPad) {
        mostrarMensaje(QStringLiteral("La aplicación WordPad no se encuentra"));
        return;
    }

    const QString carpetaReportes = shell::resolveCaseInsensitive(retornarCarpetaBase(), QStringLiteral("Reportes"));
    const QString reporte = shell::resolveCaseInsensitive(carpetaReportes, clave_ + QStringLiteral(".txt"));

    if (programa.isEmpty()) {
        mostrarError(QStringLiteral("El programa ") + QString::fromLatin1(opcion.programas.front().nombre)
                     + QStringLiteral(" no se encuentra"));
        return;
    }
    if (!QFileInfo(reporte).isFile()) {
        mostrarError(QStringLiteral("El reporte de auditoría no se encuentra"));
        return;
    }
    if (!shell::startProgram(programa, argumentos << reporte)) {
        mostrarError(QStringLiteral("No se pudo iniciar el programa ") + programa);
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
