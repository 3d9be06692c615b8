#include "session/F_CLAVE.h"

#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/PaginasAyuda.h"
#include "session/EnlacesWeb.h"
#include "session/F_AGREGAR_USUARIO.h"
#include "session/F_MENU_PPAL.h"
#include "core/General.h"
#include "session/InicioSesion.h"
#include "core/ModuleMensajes.h"
#include "abridores/AbridoresSesion.h"
#include "core/VersionPrograma.h"
#include "session/mod_Vantora.h"
#include "data/CambioClave.h"
#include "data/Mdb.h"
#include "data/consultasUsuarios.h"
#include "platform/db/DbError.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <future>
#include <optional>
#include <utility>

namespace {

const QString kServicePack = QStringLiteral("SP08");
const QString kAyudaPantalla = paginaAyuda(PaginaAyuda::Ingreso);

QFrame* crearFranja(const char* nombre, QWidget* padre)
{
    auto* franja = new QFrame(padre);
    franja->setObjectName(QString::fromLatin1(nombre));
    franja->setFixedHeight(40);
    franja->setStyleSheet(QStringLiteral("background-color: #2e7d32;"));
    return franja;
}

// The controls of a row, centred across the window.
QHBoxLayout* centrar(QLayout* contenido)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    fila->addLayout(contenido);
    fila->addStretch();
    return fila;
}

}  // namespace

F_CLAVE::F_CLAVE(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("F_CLAVE"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblVerde = new QLabel(nombreProducto() + QStringLiteral(" - Versión ") + versionProducto(), this);
    lblVerde->setObjectName(QStringLiteral("lblVerde"));
    lblVerde->setAlignment(Qt::AlignCenter);
    QFont letraTitulo = lblVerde->font();
    letraTitulo.setPointSizeF(letraTitulo.pointSizeF() * 2);
    letraTitulo.setBold(true);
    lblVerde->setFont(letraTitulo);
    lblVerde->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    lblComentario = new QLabel(QStringLiteral("* Incluye Nómina de Personal"), this);
    lblComentario->setObjectName(QStringLiteral("lblComentario"));
    lblComentario->setAlignment(Qt::AlignCenter);
    lblComentario->hide();

    DBCUsuarios = crearCombo("DBCUsuarios", this);
    DBCUsuarios->setMinimumWidth(240);
    TX_PASSWORD = new QLineEdit(this);
    TX_PASSWORD->setObjectName(QStringLiteral("TX_PASSWORD"));
    TX_PASSWORD->setEchoMode(QLineEdit::Password);
    auto* campos = new QGridLayout;
    const struct {
        const char* titulo;
        QWidget* control;
    } filas[] = {{"Usuario:", DBCUsuarios}, {"Contraseña:", TX_PASSWORD}};
    for (int i = 0; i < 2; ++i) {
        auto* etiqueta = new QLabel(QString::fromUtf8(filas[i].titulo), this);
        etiqueta->setBuddy(filas[i].control);
        campos->addWidget(etiqueta, i, 0);
        campos->addWidget(filas[i].control, i, 1);
    }

    BTN_AGREGAR_USUARIO = crearBoton("BTN_AGREGAR_USUARIO", QStringLiteral("&Agregar usuario"), this);
    BTN_INICIAR = crearBoton("BTN_INICIAR", QStringLiteral("&Iniciar sesión"), this);
    BTN_SALIR = crearBoton("BTN_SALIR", QStringLiteral("&Salir"), this);
    BTN_AYUDA = crearBoton("BTN_AYUDA", QStringLiteral("Ay&uda"), this);
    BTN_AYUDA->setToolTip(QStringLiteral("Ayuda para esta pantalla"));
    // "&Iniciar sesión" comes first, right after the password: Enter there reaches it, and
    // Enter again logs in.
    auto* botones = new QHBoxLayout;
    botones->setSpacing(24);
    for (QPushButton* boton : {BTN_INICIAR, BTN_AGREGAR_USUARIO, BTN_SALIR, BTN_AYUDA})
        botones->addWidget(boton);

    auto* enlaces = new QHBoxLayout;
    enlaces->addStretch();
    agregarEnlaces(enlaces, this, [](const std::function<void()>& accion) { accion(); });
    enlaces->setContentsMargins(12, 4, 12, 8);
    ordenarTab({DBCUsuarios, TX_PASSWORD, BTN_INICIAR, BTN_AGREGAR_USUARIO, BTN_SALIR, BTN_AYUDA});

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(crearFranja("PicArriva", this));
    columna->addStretch(3);
    columna->addWidget(lblVerde);
    columna->addWidget(lblComentario);
    columna->addSpacing(24);
    columna->addLayout(centrar(campos));
    columna->addSpacing(24);
    columna->addLayout(centrar(botones));
    columna->addStretch(4);
    columna->addWidget(crearFranja("PicAbajo", this));
    columna->addLayout(enlaces);

    connect(BTN_INICIAR, &QPushButton::clicked, this, &F_CLAVE::BTN_INICIAR_Click);
    connect(BTN_AGREGAR_USUARIO, &QPushButton::clicked, this, &F_CLAVE::BTN_AGREGAR_USUARIO_Click);
    connect(BTN_SALIR, &QPushButton::clicked, this, &F_CLAVE::BTN_SALIR_Click);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(kAyudaPantalla); });

    pasarConEnter(this);
    ui::installEnterPresses(TX_PASSWORD, BTN_INICIAR);
    DBCUsuarios->setFocus();
    Form_Load();
    setWindowState(Qt::WindowMaximized);
}

// A window without its pictures or version texts was installed incompletely: the user is
// told so, and the login still works.
void F_CLAVE::Form_Load()
{
    try {
        setWindowTitle(tituloPrograma());
        lblVerde->setToolTip(tituloPrograma() + ' ' + kServicePack);
        ui::applyIcons(this);
    } catch (const db::DbError& error) {
        mostrarError(QStringLiteral("Ha ocurrido un error de instalación: ") + error.description());
    }
}

bool F_CLAVE::event(QEvent* evento)
{
    const bool resultado = QWidget::event(evento);
    // What the start left for later begins once the window is on screen: the start does not wait
    // for it, and a changed file is checked behind the window. A desktop that shows the window
    // without activating it gets the first activation's work here too.
    if (evento->type() == QEvent::Paint && !pintada_) {
        pintada_ = true;
        QTimer::singleShot(0, this, [this] {
            if (!activada_)
                primeraActivacion();
            else if (verificacionBasePendiente())
                empezarVerificacion();
            else
                verificarBase();
        });
        // The pictures the next windows show are read while the user types, not on their Enter.
        QTimer::singleShot(0, this, [] {
            ui::readIconTheme();
            F_MENU_PPAL::leerImagenes();
        });
    }
    // The first activation; later ones are the return from the windows opened here, which
    // call Form_Activate themselves. Message boxes closing over it do not count.
    if (evento->type() == QEvent::WindowActivate && !activada_)
        primeraActivacion();
    return resultado;
}

void F_CLAVE::primeraActivacion()
{
    activada_ = true;
    Form_Activate();
}

// The users are read first, so that one can be chosen while the check runs; what that reading
// meets in a damaged file is the check's to tell.
void F_CLAVE::empezarVerificacion()
{
    if (trasVerificacion_ || !verificacionBasePendiente())
        return;
    try {
        const ConsultaSql usuarios = sqlUsuarios();
        ui::bindComboBox(DBCUsuarios, baseDatos(), usuarios.sql, usuarios.params, QStringLiteral("USUARIO"),
                         QStringLiteral("USUARIO"));
        usuariosLeidos_ = true;
    } catch (const db::DbError&) {
        // Read again, and its error shown, once the file is known to be sound.
    }
    trasVerificacion_ = true;
    iniciarVerificacionBase(this, [this] { esperarVerificacion(); });
}

// Waits for the check running behind the window, then does what the activation left for after
// it. False when the window cannot go on.
bool F_CLAVE::esperarVerificacion()
{
    {
        std::optional<CursorEspera> espera;
        if (trasVerificacion_)
            espera.emplace();
        if (!verificarBase())
            return false;
    }
    if (trasVerificacion_) {
        trasVerificacion_ = false;
        Form_Activate();
    }
    return true;
}

// The check the start left for later, before anything here can write: a damaged file takes the
// window away, the box says why and the run ends on error.
bool F_CLAVE::verificarBase()
{
    const QString problema = completarVerificacionBase();
    if (problema.isEmpty())
        return true;
    // Out of the event that found it, which may come while the window is being shown.
    QTimer::singleShot(0, this, [this, problema] {
        hide();
        mostrarErrorBase(problema);
        cerrarAlSalir_ = false;
        close();
        QCoreApplication::exit(1);
    });
    return false;
}

void F_CLAVE::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        BTN_SALIR_Click();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void F_CLAVE::closeEvent(QCloseEvent* evento)
{
    QWidget::closeEvent(evento);
    if (!cerrarAlSalir_)
        return;
    // Closed by "&Salir", its close box or the desktop: the run ends with it.
    cerrarBase();
    QCoreApplication::exit(0);
}

void F_CLAVE::Form_Activate()
{
    // A changed file: the version and the users follow its check.
    if (verificacionBasePendiente()) {
        empezarVerificacion();
        return;
    }
    if (!verificarBase())
        return;
    if (estaBaseAbierta() && !versionRechazada_) {
        try {
            if (!verificarVersionBase()) {
                deshabilitarInicio();
                mostrarInformacion(QStringLiteral("La base de datos no ha sido actualizada para la versión ") +
                                   versionProducto() + QStringLiteral(" de ") + nombreProducto());
            }
        } catch (const db::DbError&) {
            // A database without the version property cannot be marked either.
            deshabilitarInicio();
            mostrarInformacion(QStringLiteral("No puede iniciar la sesión"));
        }
    }
    cargarUsuarios();
}

void F_CLAVE::cargarUsuarios()
{
    if (!estaBaseAbierta())
        return;
    // The list read before the check stands, with what the user chose in it meanwhile.
    if (std::exchange(usuariosLeidos_, false))
        return;
    // The user chosen stays chosen: a refusal keeps it for the next attempt.
    const QString elegido = DBCUsuarios->currentIndex() >= 0 ? DBCUsuarios->currentText() : QString();
    try {
        const ConsultaSql usuarios = sqlUsuarios();
        ui::bindComboBox(DBCUsuarios, baseDatos(), usuarios.sql, usuarios.params, QStringLiteral("USUARIO"),
                         QStringLiteral("USUARIO"));
        if (!elegido.isEmpty())
            ui::setComboBoundValue(DBCUsuarios, elegido);
    } catch (const db::DbError& error) {
        mostrarError(error.text());
    }
}

void F_CLAVE::deshabilitarInicio()
{
    versionRechazada_ = true;
    for (QWidget* control : std::initializer_list<QWidget*>{DBCUsuarios, TX_PASSWORD, BTN_INICIAR, BTN_AGREGAR_USUARIO})
        control->setEnabled(false);
}

void F_CLAVE::BTN_INICIAR_Click()
{
    if (!esperarVerificacion() || versionRechazada_)
        return;
    const QString usuario = DBCUsuarios->currentIndex() >= 0 ? DBCUsuarios->currentText() : QString();
    if (usuario.isEmpty()) {
        mostrarError(QStringLiteral("Debe seleccionar un usuario"));
        return;
    }
    try {
        const QString contrasena = TX_PASSWORD->text();
        const ContrasenaGuardada guardada = leerContrasenaUsuario(usuario);
        // The hash takes tens of milliseconds on another thread; the main window is built
        // meanwhile, and shown only once the password is proved and the session has begun.
        std::future<bool> coincide =
            std::async(std::launch::async, [&guardada, contrasena] { return guardada.coincide(contrasena); });
        std::unique_ptr<F_MENU_PPAL> principal = construirMenuPrincipal();
        if (!coincide.get()) {
            TX_PASSWORD->clear();
            mostrarError(QStringLiteral("La contraseña es incorrecta"));
            TX_PASSWORD->setFocus();
            return;
        }
        renovarContrasenaUsuario(guardada, contrasena);
        const SesionEstablecimiento sesion = crearEstablecimientoSesion(usuario);
        switch (sesion.resultado) {
        case ResultadoSesion::Iniciada:
            // The main window comes up first, so the program never finds itself without a window.
            mostrarMenuPrincipal(std::move(principal));
            cerrarAlSalir_ = false;
            close();
            return;
        case ResultadoSesion::TipoSinRama:
            TX_PASSWORD->clear();
            mostrarError(textoTipoSinRama(sesion.clave));
            return;
        case ResultadoSesion::FueraDelMaestro:
            TX_PASSWORD->clear();
            buscarEstablecimiento(sesion.clave);
            return;
        }
    } catch (const db::DbError& error) {
        TX_PASSWORD->clear();
        mostrarError(error.text());
    }
}

// The user's school is missing: the user picks (or creates) it and the school's data move to
// that key. The user then logs in again.
void F_CLAVE::buscarEstablecimiento(const QString& claveAnterior)
{
    claveAnterior_ = claveAnterior;
    mostrarInformacion(QStringLiteral("Su establecimiento no existe en la base de datos. A continuación seleccione el "
                                      "establecimiento que corresponda, de lo contrario cree uno nuevo."));
    const QString clave = abridoresSesion().frm_buscar.AbrirNuevoEst();
    if (!clave.isEmpty())
        f_ClaveSeleccionada(clave);
    Form_Activate();
}

void F_CLAVE::f_ClaveSeleccionada(const QString& clave)
{
    if (mostrarPregunta(QStringLiteral("A continuación se va a realizar el proceso de cambio de clave. ¿Desea "
                                       "realizarlo?")) != respuestaSi)
        return;
    try {
        CursorEspera espera;
        cambiarClaveEstablecimiento(claveAnterior_, clave);
    } catch (const db::DbError& error) {
        // The pointer is back before the box shows.
        mostrarMensaje(error.text() + QStringLiteral("\rLa modificación de la clave no se ha realizado."),
                       ui::MessageIcon::Critical, nombreProducto());
        return;
    }
    mostrarInformacion(QStringLiteral("Proceso realizado con éxito."));
}

void F_CLAVE::BTN_AGREGAR_USUARIO_Click()
{
    if (!esperarVerificacion() || versionRechazada_)
        return;
    QString agregado;
    try {
        F_AGREGAR_USUARIO dialogo(this);
        agregado = dialogo.abrir();
    } catch (const db::DbError& error) {
        mostrarError(error.text());
    }
    Form_Activate();
    // The user just added is the one who logs in next.
    // The login window takes the keyboard back from the closed dialog.
    activateWindow();
    if (!agregado.isEmpty() && ui::setComboBoundValue(DBCUsuarios, agregado)) {
        TX_PASSWORD->clear();
        TX_PASSWORD->setFocus();
    } else {
        DBCUsuarios->setFocus();
    }
}

void F_CLAVE::BTN_SALIR_Click()
{
    close();
}
