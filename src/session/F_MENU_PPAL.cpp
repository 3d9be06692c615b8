/*
 * Builds the main window of a session and runs its commands. Two tables joined by name drive the
 * menus: comandosMenu() gives the items and acciones() the functions they run, and the picture
 * buttons pop up those same menus. Commands pass through ejecutar(), which also marks the last
 * activation's work as out of date. Activation fills the header from the current establishment,
 * and the year box then leads to the working year, the offer to copy sections and the menu's
 * configuration. The establishment must be set before the window is activated, though not before
 * it is built. Closing asks first and then brings the login window back.
 */
#include "session/F_MENU_PPAL.h"

#include "abridores/AbridoresAlumnos.h"
#include "abridores/AbridoresAuditoria.h"
#include "abridores/AbridoresEstadisticas.h"
#include "abridores/AbridoresIntercambio.h"
#include "abridores/AbridoresPerfil.h"
#include "abridores/AbridoresReportes.h"
#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/EstadoMenu.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyHooks.h"
#include "sections/SeccionesNuevoAnio.h"
#include "session/ComandosAlumnos.h"
#include "session/ComandosListados.h"
#include "session/EnlacesWeb.h"
#include "session/FrmAcercade.h"
#include "session/VerificacionExportacion.h"
#include "session/mod_Vantora.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

const QString kManualImpreso = QStringLiteral("manual para imprimir.pdf");

// How far right of and below a picture button's corner its menu pops up.
constexpr int kDesplazamientoMenu = 33;

// The check gets the same type and the current school's key; the export window opens only when it
// answers true. Menu entries differ only in the type they pass, so a new kind of export needs just
// a table entry that calls this.
void exportar(int tipo)
{
    if (verificarExportacion(tipo, establecimientoActual().Clave()))
        abridoresIntercambio().F_EXPORTAR_NUEVO.abrir(tipo);
}

// The pictures of the twelve buttons, in the order of botonesMenu().
constexpr const char* kImagenes[] = {
    "establecimiento", "secciones",     "alumnos",       "inscripcion", "listados", "auditoria",
    "estadisticas",    "importaciones", "exportaciones", "anios",       "personal", "cerrar",
};
// Counts the pictures only. construirBotones() takes kImagenes[i] for each element of
// botonesMenu(), so a button added there needs its picture here, at the same position, or the
// index runs past the array.
static_assert(std::size(kImagenes) == 12, "one picture per button");
constexpr int kLadoImagen = 48;

// The twelve menus do not fit one row at 1024 pixels: they stand in two rows of six, as the
// buttons do, and the commands of the bar itself close the second row.
constexpr int kMenusPorFila = 6;

// True for exactly four ASCII digits: "202" and "20a4" are refused, "2024" passes. It guarantees
// that the later toInt() gives 0 to 9999, which fits the short that holds a year.
bool esAnioCompleto(const QString& texto)
{
    return texto.size() == 4 && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// School years run from the first one an inscription may be dated in to the one after the
// calendar year, whose inscriptions may begin before it does.
constexpr int kPrimerAnioLectivo = 2000;

// Worked out at each call, so a session left open over New Year gets the new limit: during 2024 it
// answers 2025, and from January 1st 2026.
int ultimoAnioLectivo()
{
    return hoy().year() + 1;
}

}  // namespace

// Every command of the menus and what it does.
std::span<const F_MENU_PPAL::AccionComando> F_MENU_PPAL::acciones()
{
    using W = F_MENU_PPAL;
    // Names are compared exactly, capitals included, with those of comandosMenu(); a misspelt one
    // leaves its item disabled. The table is static because construirMenus() keeps pointers to its
    // entries in the connections, which outlive this call. The functions capture nothing and get
    // the window as an argument, so one table serves any window.
    static const AccionComando kAcciones[] = {
        {"Est_Modificar", [](W&) { abridoresPerfil().F_ESTABLECIMIENTO_MODIFICAR.abrirModificar(); }},
        {"mnuEqInformatico", [](W&) { abridoresPerfil().F_OTROS_DATOS_ESTABLECIMIENTO.abrir(); }},
        {"mnuPersonal", [](W&) { abridoresPerfil().F_DATOS_DIRECTOR.abrir(); }},
        {"mnuEstBiblio", [](W&) { abridoresPerfil().F_ESTADO_BIBLIOTECA.abrir(); }},
        {"mnuProgramas", [](W&) { abridoresPerfil().F_PROGRAMAS.abrir(); }},
        {"medioAmbiente", [](W&) { abridoresPerfil().F_MEDIO_AMBIENTE.abrir(); }},
        {"CargaSecciones", [](W&) { establecimientoActual().abrirSecciones(); }},
        {"Modificar_Alumno", [](W&) { abridoresAlumnos().F_ALUMNO_FLIA.abrirBuscar(); }},
        {"CambiarDocumentoAlumno", [](W&) { abridoresAlumnos().F_CAMBIAR_DOCUMENTO.BuscarAlumno(); }},
        {"CambiarDocumentoFliar", [](W&) { abridoresAlumnos().F_CAMBIAR_DOCUMENTO_FLIARES.BuscarFliar(); }},
        {"DarAltaEnSeccion", [](W&) { darDeAltaEnSeccion(); }},
        {"Baja_Alumnos", [](W&) { abridoresAlumnos().F_Motivo_Baja.abrirBuscar(); }},
        {"Promocion_Alumnos", [](W&) { moverAlumnoElegido(); }},
        {"Reubicar_Alumnos", [](W&) { abridoresAlumnos().F_Reubicar_Alumnos.abrirBuscar(); }},
        {"mnuCondicion", [](W&) { abridoresAlumnos().F_ESTADOS_INSCR.abrirBuscar(); }},
        {"cargarSAE", [](W&) { abridoresAlumnos().F_ALUMNO_SAE.abrirBuscar(); }},
        {"mnuCalificaciones", [](W&) { abridoresAlumnos().F_CALIFIC_EGB.abrirBuscar(); }},
        {"mnuAlumnosEnCompensacion", [](W&) { abridoresAlumnos().F_VER_ALUM_EN_COMPENSACION.mostrar(); }},
        {"EgresadosPendientes", [](W&) { establecimientoActual().abrirEgresadosPendientes(); }},
        {"EgresadosDefinitivos", [](W&) { abridoresAlumnos().F_VER_EGRESADOS_DEFINITIVOS.mostrar(); }},
        {"MnuCertif_Alumno_Reg", [](W& w) { imprimirConstanciaAlumnoElegido(w); }},
        {"mnuImprimirFichaInscripcion", [](W& w) { imprimirFichaAlumnoElegido(w); }},
        {"VerOfertasEducativas", [](W&) { abridoresAlumnos().F_INSCRIPCION_TRANSITORIA.mostrar(); }},
        {"IrAEstadisticas", [](W&) { abridoresEstadisticas().FormReporte.abrir(); }},
        {"otrosListados", [](W&) { abridoresReportes().F_OTROS_REPORTES_ALUMNOS.abrir(); }},
        {"ListadosAdicionales", [](W&) { abridoresReportes().F_REPORTES_ADICIONALES.abrir(); }},
        {"asistencias", [](W&) { imprimirPlanillaAsistencia(); }},
        {"ListadosPersonalizados", [](W&) { abridoresAlumnos().F_PLANILLA.abrir(); }},
        {"ListadosRamaEducacionFisica", [](W&) { abridoresReportes().F_Reportes_CEF.abrir(); }},
        {"ListadosRamaEspecial", [](W&) { abridoresReportes().F_Reportes_Especial.abrir(); }},
        {"AuditarDatos",
         [](W& w) {
             const QString anio = w.TX_ANIO_LECTIVO->text();
             // The highest inscription id serves as an existence test: above zero means that the
             // school has at least one inscription with a section in that year. The two values
             // fill the question marks in order, key first and year second.
             if (retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES",
                                 "CLAVE = ? AND ANIO_LECTIVO = ? AND ID_SECCION <> 0",
                                 {establecimientoActual().Clave(), anio.toInt()}) > 0)
                 abridoresAuditoria().FormAuditar.abrir();
             else
                 mostrarError("No hay inscripciones cargadas para auditar en el año lectivo " + anio);
         }},
        {"mnuEstadisticas", [](W&) { abridoresEstadisticas().FormIndicadores.abrir(); }},
        {"ImportarVT", [](W&) { abridoresIntercambio().F_IMPORTAR_NUEVO.AbrirImportarVT(); }},
        {"ImportarVTanterior", [](W&) { abridoresIntercambio().F_IMPORTAR_NUEVO.AbrirImportarVTAnterior(); }},
        {"Importar3Ciclo", [](W&) { abridoresIntercambio().F_IMPORTAR_NUEVO.AbrirImportar3Ciclo(); }},
        {"ImportarSB", [](W&) { abridoresIntercambio().F_IMPORTAR_NUEVO.AbrirImportarBS(); }},
        {"Exportar_Korva", [](W&) { exportar(tipoExportacion::periodica); }},
        {"Exportar_SAE", [](W&) { exportar(tipoExportacion::sae); }},
        {"Exportar_Salud", [](W&) { exportar(tipoExportacion::salud); }},
        {"exportar3ciclo", [](W&) { exportar(tipoExportacion::tercerCiclo); }},
        {"exportarResguardo", [](W&) { exportar(tipoExportacion::resguardo); }},
        {"ExportarPolimodal", [](W&) { exportar(tipoExportacion::polimodal); }},
        {"VerdatosHistoricos", [](W&) { establecimientoActual().abrirSeccionesHistorico(); }},
        // The staff roster is not loaded through this program: the item is disabled by design.
        {"pofa", nullptr},
        {"mmuCerrar", [](W& w) { w.close(); }},
        {"ImprimirManualUsuario", [](W&) { abrirManualPdf(kManualImpreso); }},
        {"acercaDe", [](W& w) { mostrarAcercaDe(&w); }},
    };
    return kAcciones;
}

// A linear search that has two kinds of "no action": nullptr when the name is not in the table,
// and an entry whose accion is null when the command is listed without a function. Callers must
// test both before calling it.
const F_MENU_PPAL::AccionComando* F_MENU_PPAL::accionDe(const QString& nombre)
{
    for (const AccionComando& a : acciones())
        if (nombre == QLatin1String(a.nombre))
            return &a;
    return nullptr;
}

// The login builds this window while the password is still being checked, before the session has
// its establishment. Nothing here may therefore ask for establecimientoActual(); what depends on
// the school waits for Form_Activate().
F_MENU_PPAL::F_MENU_PPAL(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F_MENU_PPAL"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tituloPrograma());

    // Comes before the buttons because a click on one looks its menu up in menus_.
    construirMenus();
    auto* centro = new QWidget(this);
    auto* capa = new QVBoxLayout(centro);
    capa->addWidget(construirEncabezado());
    auto* arriba = new QFrame(centro);
    arriba->setObjectName(QStringLiteral("PB_arriba"));
    arriba->setFrameShape(QFrame::HLine);
    capa->addWidget(arriba);
    capa->addWidget(construirBotones(), 1);
    auto* abajo = new QFrame(centro);
    abajo->setObjectName(QStringLiteral("PicAbajo"));
    abajo->setFrameShape(QFrame::HLine);
    capa->addWidget(abajo);
    capa->addWidget(construirEnlaces());
    setCentralWidget(centro);

    asignarControlReporte(std::make_shared<report::ReportControl>());
    // The working year starts as the calendar year. The box still says 2000 at this point; the
    // first activation copies the working year into it.
    asignarAnioLectivo(short(hoy().year()));
    // Applied after the widgets exist, since construirBotones() only gives the buttons the names
    // of their icons.
    ejecutar([this] { ui::applyIcons(this); });
    setWindowState(Qt::WindowMaximized);
}

// Fills menus_ in the order of menusPrincipales(). The menu numbers in comandosMenu() and
// botonesMenu() are positions in that list, so reordering the menus means renumbering both tables.
void F_MENU_PPAL::construirMenus()
{
    auto* barras = new QWidget(this);
    auto* filas = new QVBoxLayout(barras);
    filas->setContentsMargins(0, 0, 0, 0);
    filas->setSpacing(0);
    QMenuBar* filasMenus[] = {new QMenuBar(barras), new QMenuBar(barras)};
    for (int i = 0; i < 2; ++i) {
        filasMenus[i]->setObjectName(QStringLiteral("barraMenus%1").arg(i + 1));
        filas->addWidget(filasMenus[i]);
    }
    setMenuWidget(barras);
    for (const MenuPrincipal& m : menusPrincipales()) {
        // The size before appending is the index of the menu being added: 0 to 5 go to the first
        // row, 6 onwards to the second.
        QMenuBar* fila = filasMenus[menus_.size() < kMenusPorFila ? 0 : 1];
        QMenu* menu = fila->addMenu(QString::fromUtf8(m.titulo));
        menu->setObjectName(QString::fromLatin1(m.nombre));
        menus_.append(menu);
    }
    for (const ComandoMenu& c : comandosMenu()) {
        const QString nombre = QString::fromLatin1(c.nombre);
        // The action belongs to the window and carries the command's name, which is how
        // deshabilitarPendientes() finds it again with findChild().
        auto* item = new QAction(QString::fromUtf8(c.texto), this);
        item->setObjectName(nombre);
        item->setVisible(c.visible);
        item->setEnabled(c.habilitado);
        if (c.menu >= 0) {
            menus_[c.menu]->addAction(item);
            if (c.separadorDespues)
                menus_[c.menu]->addSeparator();
        } else {
            filasMenus[1]->addAction(item);
        }
        // An entry with a null function is found but not connected, and deshabilitarPendientes()
        // leaves its item as the table of commands set it. Only names without an entry are
        // disabled there.
        const AccionComando* accion = accionDe(nombre);
        if (accion && accion->accion)
            connect(item, &QAction::triggered, this, [this, accion] { ejecutar([&] { accion->accion(*this); }); });
    }
    deshabilitarPendientes();
}

QWidget* F_MENU_PPAL::construirEncabezado()
{
    auto* encabezado = new QWidget(this);
    auto* capa = new QGridLayout(encabezado);
    L_ESCUELA = new QLabel(QStringLiteral("****************"), encabezado);
    L_ESCUELA->setObjectName(QStringLiteral("L_ESCUELA"));
    QFont negrita = L_ESCUELA->font();
    negrita.setBold(true);
    negrita.setPointSizeF(negrita.pointSizeF() * 1.3);
    L_ESCUELA->setFont(negrita);
    L_TIPO_EDUCACION = new QLabel(QStringLiteral("****************"), encabezado);
    L_TIPO_EDUCACION->setObjectName(QStringLiteral("L_TIPO_EDUCACION"));
    auto* rotulo = new QLabel(QStringLiteral("Año Lectivo:"), encabezado);
    rotulo->setObjectName(QStringLiteral("L_ANIO_LECTIVO"));
    // The initial text is set before textChanged is connected, so building the header does not run
    // the year's handler.
    TX_ANIO_LECTIVO = new QLineEdit(QStringLiteral("2000"), encabezado);
    TX_ANIO_LECTIVO->setObjectName(QStringLiteral("TX_ANIO_LECTIVO"));
    TX_ANIO_LECTIVO->setFixedWidth(TX_ANIO_LECTIVO->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    ui::installKeyFilter(TX_ANIO_LECTIVO, filtrarNumeros);
    connect(TX_ANIO_LECTIVO, &QLineEdit::textChanged, this, [this] { TX_ANIO_LECTIVO_Change(); });

    capa->addWidget(L_ESCUELA, 0, 0);
    capa->addWidget(L_TIPO_EDUCACION, 1, 0);
    capa->setColumnStretch(0, 1);
    capa->addWidget(rotulo, 0, 1, Qt::AlignRight);
    capa->addWidget(TX_ANIO_LECTIVO, 0, 2);
    return encabezado;
}

// Static, because the login window calls it before a main window exists. The pixmaps are
// discarded: the call is made for the reading itself, at the size the buttons use. Each picture
// has its own try, so one failure does not stop the rest.
void F_MENU_PPAL::leerImagenes()
{
    for (const char* nombre : kImagenes) {
        try {
            ui::loadIcon(QString::fromLatin1(nombre)).pixmap(QSize(kLadoImagen, kLadoImagen));
        } catch (const db::DbError&) {
            // A picture that cannot be read is the window's to report when it applies them.
        }
    }
}

QWidget* F_MENU_PPAL::construirBotones()
{
    auto* panel = new QWidget(this);
    auto* capa = new QGridLayout(panel);
    const auto botones = botonesMenu();
    for (int i = 0; i < int(botones.size()); ++i) {
        auto* celda = new QWidget(panel);
        auto* capaCelda = new QVBoxLayout(celda);
        auto* imagen = new QToolButton(celda);
        // Pairs of pictures, at rest and highlighted, were numbered 0/1, 2/3 ...: each button
        // keeps the number of its picture at rest and draws its highlight itself.
        imagen->setObjectName(QStringLiteral("PIC_Establecimientos_%1").arg(2 * i));
        imagen->setAutoRaise(true);
        ui::setIconName(imagen, QString::fromLatin1(kImagenes[i]));
        imagen->setIconSize(QSize(kLadoImagen, kLadoImagen));
        imagen->setToolTip(QString::fromUtf8(botones[i].texto));
        auto* rotulo = new QLabel(QString::fromUtf8(botones[i].texto), celda);
        if (botones[i].etiqueta)
            rotulo->setObjectName(QString::fromLatin1(botones[i].etiqueta));
        rotulo->setAlignment(Qt::AlignCenter);
        // The caption carries its button's index for eventFilter(), which uses it to find the
        // picture in botones_.
        rotulo->setProperty("boton", i);
        rotulo->installEventFilter(this);
        capaCelda->addStretch();  // picture and caption stay together, centred in the cell
        capaCelda->addWidget(imagen, 0, Qt::AlignHCenter);
        capaCelda->addWidget(rotulo);
        capaCelda->addStretch();
        connect(imagen, &QToolButton::clicked, this, [this, i] { PIC_Establecimientos_Click(i); });
        botones_.append(imagen);
        // Six to a row: button 7 goes to row 1, column 1.
        capa->addWidget(celda, i / 6, i % 6);
    }
    return panel;
}

QWidget* F_MENU_PPAL::construirEnlaces()
{
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    agregarEnlaces(capa, panel, [this](const std::function<void()>& accion) { ejecutar(accion); });
    capa->addStretch();
    return panel;
}

void F_MENU_PPAL::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    // The flag is tested last so that only a real activation uses it up; losing the focus leaves
    // it standing. When the work was already done by showEvent(), the first activation that
    // follows skips it once.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && !std::exchange(activacionAdelantada_, false))
        Form_Activate();
}

void F_MENU_PPAL::showEvent(QShowEvent* evento)
{
    QMainWindow::showEvent(evento);
    // A desktop that shows the window without activating it gets the first activation's work
    // once the window is up.
    if (!activada_)
        QTimer::singleShot(0, this, [this] {
            // The activation may have arrived between the show and this timer; its work is then
            // done.
            if (activada_)
                return;
            Form_Activate();
            // Set after Form_Activate(), not before: that call goes through ejecutar(), which
            // clears the flag.
            activacionAdelantada_ = true;
        });
}

void F_MENU_PPAL::Form_Activate()
{
    // A box shown from here activates the window again when it closes.
    if (activando_)
        return;
    activando_ = true;
    activada_ = true;
    // The header puts the working year in its box: a new one configures the menu there, after
    // the offer to keep last year's sections. Otherwise it is configured here: once either way.
    const int configurados = menusConfigurados_;
    ejecutar([this] { mostrarDatosEstablecimiento(); });
    if (menusConfigurados_ == configurados)
        ejecutar([this] { configurarMenu(); });
    activando_ = false;
}

void F_MENU_PPAL::configurarMenu()
{
    ++menusConfigurados_;
    establecimientoActual().ConfigurarMenu(this);
    // Repeated after each configuration, because the establishment may enable items by its own
    // rules, including some that have no action here.
    deshabilitarPendientes();
}

void F_MENU_PPAL::deshabilitarPendientes()
{
    // A command missing from the table does nothing: it stays disabled.
    for (const ComandoMenu& c : comandosMenu()) {
        const QString nombre = QString::fromLatin1(c.nombre);
        if (!accionDe(nombre))
            if (auto* item = findChild<QAction*>(nombre))
                item->setEnabled(false);
    }
}

void F_MENU_PPAL::mostrarDatosEstablecimiento()
{
    Establecimiento& e = establecimientoActual();
    L_TIPO_EDUCACION->setText(e.distrito() + " - " + e.tipoOrganizacion());
    L_ESCUELA->setText(e.Clave() + " - " + e.Nombre());
    const QString anio = QString::number(retornarAnioLectivo());
    // Setting the text runs TX_ANIO_LECTIVO_Change(), with its offer to copy sections, so it is
    // done only when the year differs.
    if (TX_ANIO_LECTIVO->text() != anio)
        TX_ANIO_LECTIVO->setText(anio);
}

// Runs at each keystroke and also when the header sets the text. While a year is being typed, "2",
// "20" and "202" are ignored and the working year stays.
void F_MENU_PPAL::TX_ANIO_LECTIVO_Change()
{
    const QString texto = TX_ANIO_LECTIVO->text();
    if (!esAnioCompleto(texto))
        return;
    const short anio = short(texto.toInt());
    // The year already in force passes whatever the range, so the header can always put it in the
    // box. During 2024 a new year must lie between 2000 and 2025: 1999 and 2026 are refused.
    if (anio != retornarAnioLectivo() && (anio < kPrimerAnioLectivo || anio > ultimoAnioLectivo())) {
        const QString actual = QString::number(retornarAnioLectivo());
        mostrarError(QStringLiteral("El año lectivo %1 no es válido: debe estar entre %2 y %3.\n"
                                    "Se mantiene el año lectivo %4.")
                         .arg(texto)
                         .arg(kPrimerAnioLectivo)
                         .arg(ultimoAnioLectivo())
                         .arg(actual));
        // The box shows the working year again; that text changes nothing.
        const QSignalBlocker bloqueo(TX_ANIO_LECTIVO);
        TX_ANIO_LECTIVO->setText(actual);
        return;
    }
    // Assigned before the copy is offered and the menu configured, so both work with the new year
    // in force.
    asignarAnioLectivo(anio);
    ejecutar([anio] { ofrecerCopiarSecciones(establecimientoActual().Clave(), anio); });
    // The menu follows the new year even when the copy failed.
    ejecutar([this] { configurarMenu(); });
}

void F_MENU_PPAL::PIC_Establecimientos_Click(int boton)
{
    // The argument is a position in botonesMenu(), while b.menu is a position in menus_; the two
    // need not match. A negative menu marks a button that has none and only shows a notice.
    const BotonMenu& b = botonesMenu()[std::size_t(boton)];
    if (b.menu < 0) {
        mostrarMensaje(QStringLiteral("La carga de Personal NO se debe realizar"), ui::MessageIcon::None,
                       QStringLiteral("Módulo Deshabilitado"));
        return;
    }
    QToolButton* imagen = botones_[boton];
    menus_[b.menu]->popup(imagen->mapToGlobal(QPoint(kDesplazamientoMenu, kDesplazamientoMenu)));
}

bool F_MENU_PPAL::eventFilter(QObject* objeto, QEvent* evento)
{
    // A button's caption answers a click as its picture does.
    if (evento->type() == QEvent::MouseButtonRelease) {
        const QVariant boton = objeto->property("boton");
        if (boton.isValid() && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
            // Clicking the picture by code follows the same path as the mouse. Returning true ends
            // the handling of the release there.
            botones_[boton.toInt()]->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void F_MENU_PPAL::closeEvent(QCloseEvent* evento)
{
    // The menu's close command and the window's close box both end up here, so the question is
    // asked in one place. Ignoring the event keeps the window and its session; accepting it lets
    // Qt delete the window, as WA_DeleteOnClose asks.
    if (mostrarPregunta(QStringLiteral("¿Desea terminar la sesión?")) != respuestaSi) {
        evento->ignore();
        return;
    }
    evento->accept();
    // The login window opens before this one goes, so the program never runs without a window.
    ejecutar([] { mostrarInicioSesion(); });
}

// Clears the flag because the action may change what the header and menu show: the next activation
// must then refresh them instead of being skipped as already done.
void F_MENU_PPAL::ejecutar(const std::function<void()>& accion)
{
    activacionAdelantada_ = false;
    ejecutarAccion(accion);
}

// Splits a section's description between two report formulas. Up to 150 characters, that length
// included, go whole into the first and the second stays empty.
QStringList formulasSeccionPlanilla(const QString& descripcion)
{
    constexpr int kLargo = 150;
    if (descripcion.size() <= kLargo)
        return {"seccion = '" + descripcion + "'", QString()};
    // At character 151 when it is a blank, else after the next blank; with none, at 150.
    int corte = kLargo;
    // Index 150 is character 151. With 170 characters and a blank at index 157, the cut is 158:
    // the first part gets 158 characters, blank included, and the second 12. With the blank at
    // index 150 the cut stays there and the second part begins with it. Without blanks from there
    // on, the parts have 150 and 20.
    if (descripcion.at(kLargo) != ' ') {
        const int blanco = descripcion.indexOf(' ', kLargo);
        if (blanco >= 0)
            corte = blanco + 1;
    }
    return {"seccion='" + descripcion.left(corte) + "'", "seccion2='" + descripcion.mid(corte) + "'"};
}
