/*
 * Dialog that adds a user for a chosen school. The user types a name, picks the school through the
 * search window and enters the password twice; leaving a box checks or normalizes it at once, and
 * accepting validates everything again before saving. The chosen school is held in
 * establecimiento_, separate from the program's current one. abrir returns the stored name, or an
 * empty string when nobody was added. Database errors are shown in the slots and leave the dialog
 * open.
 */
#include "session/F_AGREGAR_USUARIO.h"

#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "abridores/AbridoresSesion.h"
#include "core/VersionPrograma.h"
#include "data/consultasUsuarios.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Sql.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The privilege given to every user added through this dialog.
constexpr short kPrivilegioUsuario = 1;
constexpr int kLargoUsuario = 35;
constexpr int kLargoContrasena = 25;

// Passwords are kept as typed but trimmed and in capitals, so the case never matters.
void normalizarContrasena(QLineEdit* caja)
{
    // For example, " clave1 " becomes "CLAVE1". Both password boxes go through here, so they can
    // be compared directly.
    caja->setText(convertirMayusculas(caja->text().trimmed()));
}

}  // namespace

// Builds the widgets in code, lays them out and then connects them. The object names match the
// member names, and the tab order, event filters and Enter handling are set once all the boxes and
// buttons exist.
F_AGREGAR_USUARIO::F_AGREGAR_USUARIO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_AGREGAR_USUARIO"));
    setWindowTitle(tituloPrograma());

    TX_USUARIO = crearTexto("TX_USUARIO", kLargoUsuario, this);
    limitarAColumna(TX_USUARIO, "USUARIOS", "USUARIO");
    TX_PASSWORD = crearTexto("TX_PASSWORD", kLargoContrasena, this);
    TX_PASSWORD->setEchoMode(QLineEdit::Password);
    TX_CONFIRMACION = crearTexto("TX_CONFIRMACION", kLargoContrasena, this);
    TX_CONFIRMACION->setEchoMode(QLineEdit::Password);
    BTN_Buscar = crearBoton("BTN_Buscar", QStringLiteral("&Buscar"), this);
    L_ESCUELA = new QLabel(this);
    L_ESCUELA->setObjectName(QStringLiteral("L_ESCUELA"));
    // The district and the school's whole name.
    ajustarAncho(L_ESCUELA, 60);
    ajustarAncho(TX_USUARIO, kLargoUsuario);
    L_ESCUELA->setFrameShape(QFrame::StyledPanel);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Ingrese el nombre del usuario"), this), 0, 0);
    campos->addWidget(TX_USUARIO, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Busque el establecimiento al cuál pertenece"), this), 1, 0);
    campos->addWidget(BTN_Buscar, 1, 1, Qt::AlignLeft);
    campos->addWidget(L_ESCUELA, 2, 0, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Ingrese la contraseña"), this), 3, 0);
    campos->addWidget(TX_PASSWORD, 3, 1);
    campos->addWidget(new QLabel(QStringLiteral("Confirme la contraseña"), this), 4, 0);
    campos->addWidget(TX_CONFIRMACION, 4, 1);

    BTN_ACEPTAR = crearBoton("BTN_ACEPTAR", QStringLiteral("&Aceptar"), this);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cancelar"), this);
    BTN_AYUDA = crearBoton("BTN_AYUDA", QStringLiteral("Ay&uda"), this);
    BTN_AYUDA->setToolTip(QStringLiteral("Ayuda para esta pantalla"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* boton : {BTN_ACEPTAR, BTN_CANCELAR, BTN_AYUDA})
        botones->addWidget(boton);

    auto* columna = new QVBoxLayout(this);
    // The window keeps to the size its layout asks for, so the user cannot resize it.
    columna->setSizeConstraint(QLayout::SetFixedSize);
    columna->addLayout(campos);
    columna->addLayout(botones);

    // Follows the order of work, name, school, password, confirmation, and not the order in which
    // the widgets were created.
    ordenarTab({TX_USUARIO, BTN_Buscar, TX_PASSWORD, TX_CONFIRMACION, BTN_ACEPTAR, BTN_CANCELAR, BTN_AYUDA});
    TX_USUARIO->setFocus();
    // Without the filter on each box, eventFilter would not see them lose the focus.
    for (QLineEdit* caja : {TX_USUARIO, TX_PASSWORD, TX_CONFIRMACION})
        caja->installEventFilter(this);
    connect(BTN_Buscar, &QPushButton::clicked, this, &F_AGREGAR_USUARIO::BTN_Buscar_Click);
    connect(BTN_ACEPTAR, &QPushButton::clicked, this, &F_AGREGAR_USUARIO::BTN_ACEPTAR_Click);
    // Cancelling skips BTN_ACEPTAR_Click, so usuarioAgregado_ stays empty and abrir reports that
    // nobody was added.
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(paginaAyuda(PaginaAyuda::AgregarUsuario)); });

    pasarConEnter(this);
    // The confirmation is the last field: Enter there accepts, as "Aceptar" does.
    ui::installEnterPresses(TX_CONFIRMACION, BTN_ACEPTAR);
}

F_AGREGAR_USUARIO::~F_AGREGAR_USUARIO() = default;

QString F_AGREGAR_USUARIO::abrir()
{
    // Cleared first, so that opening the same dialog again and cancelling does not return the
    // earlier user.
    usuarioAgregado_.clear();
    ui::DialogService::instance().runModal(*this);
    return usuarioAgregado_;
}

bool F_AGREGAR_USUARIO::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // Leaving the box for another control counts; a box or window coming up over it does not.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // Switching to another program gives the first reason and the box's context menu the
        // second. Without this test either one would query the database or rewrite a password
        // still being typed.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == TX_USUARIO)
                TX_USUARIO_LostFocus();
            else if (objeto == TX_PASSWORD || objeto == TX_CONFIRMACION)
                normalizarContrasena(static_cast<QLineEdit*>(objeto));
        }
    }
    // The event is passed on in every case, so the box still does its own work on losing the
    // focus.
    return QDialog::eventFilter(objeto, evento);
}

// An early warning only: it neither moves the focus nor clears the box. datosCorrectos repeats the
// check and is what stops the saving. An empty name is left for that check too, so the user can
// move around freely.
void F_AGREGAR_USUARIO::TX_USUARIO_LostFocus()
{
    const QString nombre = TX_USUARIO->text().trimmed();
    if (nombre.isEmpty())
        return;
    // Caught here because this runs inside Qt's event delivery, which exceptions must not cross.
    try {
        if (existeUsuario(nombre))
            mostrarError(QStringLiteral("Ya existe un usuario con el nombre ") + db::storedText(nombre));
    } catch (const db::DbError& error) {
        mostrarError(error.text());
    }
}

void F_AGREGAR_USUARIO::BTN_Buscar_Click()
{
    try {
        const QString clave = abridoresSesion().frm_buscar.AbrirNuevoEst();
        // No school was picked, so the one chosen before, if any, stays as it was.
        if (clave.isEmpty())
            return;
        fBuscarEstablecimiento_ClaveSeleccionada(clave);
        // With the school chosen, the password comes next; the name is typed already.
        TX_PASSWORD->setFocus();
    } catch (const db::DbError& error) {
        mostrarError(error.text());
    }
}

void F_AGREGAR_USUARIO::fBuscarEstablecimiento_ClaveSeleccionada(const QString& clave)
{
    // A new object for each choice replaces the previous one. The key must be set before the
    // district and the name are read for the label.
    establecimiento_ = crearEstablecimiento(ClaseEstablecimiento::Gral);
    establecimiento_->Clave(clave);
    L_ESCUELA->setText(establecimiento_->distrito() + QStringLiteral(" - ") + establecimiento_->Nombre());
}

// Checks in a fixed order and stops at the first failure with one message, moving the focus to the
// control at fault in most cases. The existence checks query the database and may raise DbError,
// which the caller catches.
bool F_AGREGAR_USUARIO::datosCorrectos()
{
    // Comes first because the next check dereferences establecimiento_, which is null until a
    // school is chosen.
    if (!establecimiento_ || L_ESCUELA->text().trimmed().isEmpty()) {
        mostrarError(QStringLiteral("Selecione el establecimiento al cual pertenece"));
        BTN_Buscar->setFocus();
        return false;
    }
    // A school can have one user only, so a second one is refused whatever its name.
    if (existeUsuarioEstablecimiento(establecimiento_->Clave())) {
        mostrarError(QStringLiteral("Ya existe un usuario para este establecimiento"));
        return false;
    }
    const QString nombre = TX_USUARIO->text().trimmed();
    if (nombre.isEmpty()) {
        mostrarError(QStringLiteral("Ingrese un nombre de usuario"));
        TX_USUARIO->setFocus();
        return false;
    }
    // Asked again because the warning on leaving the box does not prevent going on.
    if (existeUsuario(nombre)) {
        mostrarError(QStringLiteral("Ya existe un usuario con el nombre ") + db::storedText(nombre));
        return false;
    }
    if (TX_PASSWORD->text().trimmed().isEmpty()) {
        mostrarMensaje(QStringLiteral("Ingrese una contraseña"));
        TX_PASSWORD->setFocus();
        return false;
    }
    const QString confirmacion = TX_CONFIRMACION->text().trimmed();
    // Both texts are already in capitals when BTN_ACEPTAR_Click calls this, so "Clave1" and
    // "CLAVE1" count as equal. One condition covers two cases, and the message tells a missing
    // confirmation from a different one.
    if (confirmacion.isEmpty() || confirmacion != TX_PASSWORD->text().trimmed()) {
        mostrarMensaje(confirmacion.isEmpty() ? QStringLiteral("Confirme la contraseña ingresada")
                                              : QStringLiteral("La confirmación ingresada no coincide con la contraseña"));
        TX_CONFIRMACION->setFocus();
        return false;
    }
    return true;
}

void F_AGREGAR_USUARIO::BTN_ACEPTAR_Click()
{
    // What leaving the boxes does, also when the button is pressed without leaving them.
    normalizarContrasena(TX_PASSWORD);
    // Both boxes are normalized before the checks, so the text compared is the same text that is
    // saved.
    normalizarContrasena(TX_CONFIRMACION);
    try {
        if (!datosCorrectos())
            return;
        agregarUsuario(TX_USUARIO->text(), kPrivilegioUsuario, TX_PASSWORD->text(), establecimiento_->Clave());
        // Set only once agregarUsuario has returned: if it raises, the name stays empty and the
        // dialog stays open for another try.
        usuarioAgregado_ = db::storedText(TX_USUARIO->text());
    } catch (const db::DbError& error) {
        mostrarError(error.text());
        return;
    }
    mostrarInformacion(QStringLiteral("El usuario se agregó con éxito"));
    // Closes the dialog after the message has been shown, which lets runModal return and abrir
    // answer with the name.
    accept();
}
