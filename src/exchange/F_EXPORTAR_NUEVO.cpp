/*
 * Runs one export from a single window that abrir adapts to the kind of file asked for. cargar
 * shows the controls of that kind, and the option handlers keep condicion_ in step with what is
 * ticked or picked. aceptar then turns the controls into a year, a period and a condition, and
 * passes them to a new Exportador, which does the work in three calls and reports back through
 * mostrarEstado. While it runs, pending events are processed, so exportando_ and the disabled
 * buttons keep the window from closing or starting a second export.
 */
#include "exchange/F_EXPORTAR_NUEVO.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "exchange/Exportador.h"
#include "exchange/F_EXPORTAR_3Ciclo.h"
#include "exchange/GrillaTareas.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These numbers are shared with pasosIntercambio and the file names of Exportador, and are written
// into the exported database as its TipoExportacion property, so they cannot be renumbered here
// alone.
constexpr int kSae = 2, kSalud = 3, kTercerCiclo = 5, kResguardo = 7, kPeriodica = 8, kPolimodal = 9;
// Each value is both the button's id in its group and its index in the array of radio buttons, so
// it must follow the order in which the constructor creates them. The same holds for the next
// pair.
constexpr int kOpcionTercerCiclo = 0, kOpcionAnios = 1, kOpcionSecciones = 2;
constexpr int kOpcionTodo = 0, kOpcionSeccionesBS = 1;
const QString kTodos = QStringLiteral("Todos");
const QString kSinAnio = QStringLiteral("Debe seleccionar alguna opción de año lectivo");
const QString kSinSecciones = QStringLiteral("Debe seleccionar la/s seccion/es a exportar.");

// Exportador numbers one task per table step, in the order of pasosIntercambio, and then one for
// compressing and one for copying. The names in these lists have to keep the order of the steps,
// or a row would show the progress of another task.
const char* const kTareasSae[] = {
    "Información Servicio Alimentario", "Información Alumno", "Información Tutor",
    "Información relación Alumnos y Tutores",
};
const char* const kTareasSalud[] = {
    "Información Listado A", "Información Total matrícula de Alumnos",
    "Información Total matrícula presentaron información de salud", "Información Maestro Establecimiento",
};
const char* const kTareasTraspaso[] = {
    "Información de Inscripción", "Información Servicio Alimentario", "Información Estado de la inscripción",
    "Información Alumno", "Información Documentación", "Información Salud", "Información relación Alumnos y Tutores",
    "Información Tutor", "Información Sección", "Información Ficha de Salud", "Información Estadística",
};
// Row 19 reads "...y Establecimientos" in the periodic file and "...y Establecimiento" in the backup.
const char* const kTareasCompletas[] = {
    "Información de Inscripción", "Información Calificaciones", "Información Servicio Alimentario",
    "Información Estado de la inscripción", "Información Estado de compensación", "Información Alumno",
    "Información Documentación", "Información Salud", "Información Alumno Especial",
    "Información relación Alumnos y Tutores", "Información Tutor", "Información Sección",
    "Información Sección y horarios CEF", "Información Terminalidades Agregadas",
    "Información Maestro Establecimiento", "Información Ficha de Salud", "Información Estadística",
    "Información Equipamiento informático", "Información relación Docentes y Establecimientos",
    "Información Docente", "Información Docente CEF", "Información Biblioteca", "Información Planes y programas",
    "Información Educación Ambiental", "Información Inscripciones Transitorias", "Información Alumnos Transitorios",
    "Información relación Alumnos Transitorios y Tutores", "Información Tutor Transitorio", "Información Usuarios",
};
// Zero-based position of the nineteenth name. tareas cuts the last letter of that row for the
// backup, so inserting a name above it means moving this index too.
constexpr int kFilaDocentesEstablecimiento = 18;

QString titulo(int tipo)
{
    switch (tipo) {
    case kSae:
        return QStringLiteral("EXPORTAR A SERVICIO ALIMENTARIO ESCOLAR");
    case kSalud:
        return QStringLiteral("EXPORTAR A SALUD");
    case kTercerCiclo:
        return QStringLiteral("EXPORTAR 3er CICLO A SECUNDARIA BASICA");
    case kResguardo:
        return QStringLiteral("EXPORTAR DATOS PARA RESGUARDO");
    case kPeriodica:
        return QStringLiteral("Generar archivo para enviar Base de Datos");
    case kPolimodal:
        return QStringLiteral("EXPORTAR SECUNDARIA BÁSICA A POLIMODAL");
    default:
        return {};
    }
}

// Builds the rows of the task grid: the names of the kind's table steps, followed by the two
// closing tasks that all kinds share. An unknown kind gets just those two.
QStringList tareas(int tipo)
{
    QStringList filas;
    // Taking the array by reference keeps its length, so one generic lambda can loop over lists of
    // different sizes.
    const auto agregar = [&filas](const auto& lista) {
        for (const char* t : lista)
            filas << QString::fromUtf8(t);
    };
    switch (tipo) {
    case kSae:
        agregar(kTareasSae);
        break;
    case kSalud:
        agregar(kTareasSalud);
        break;
    case kTercerCiclo:
    case kPolimodal:
        agregar(kTareasTraspaso);
        break;
    case kResguardo:
    case kPeriodica:
        agregar(kTareasCompletas);
        if (tipo == kResguardo)
            filas[kFilaDocentesEstablecimiento].chop(1);
        break;
    default:
        break;
    }
    filas << QStringLiteral("Comprimiendo Exportación") << QStringLiteral("Copiando Exportación a destino");
    return filas;
}

// Shows the pending-condition message and asks whether to go on.
bool seguirPese(const QString& mensaje)
{
    // The message only informs; the answer to the question that follows decides, and anything but
    // yes stops the export.
    mostrarInformacion(mensaje);
    return mostrarPregunta(QStringLiteral("¿Desea continuar con la exportación?")) == respuestaSi;
}

// Composes the warning for students without a final condition in a school year. `cierre` is the
// closing advice, which differs between the two checks that use it.
QString sinDefinir(int cantidad, short anio, const QString& cierre)
{
    return "Tiene " + QString::number(cantidad) + " alumno/s sin definir promoción, egreso, repitencia o baja \r" +
           "en el ciclo lectivo " + QString::number(anio) + ".\r" + cierre;
}

}  // namespace

F_EXPORTAR_NUEVO::F_EXPORTAR_NUEVO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_EXPORTAR_NUEVO"));
    setWindowTitle(tituloPrograma());
    L_TITULO = crearTitulo("L_TITULO", QString(), this);
    lblResguardo = new QLabel(kAvisoResguardo, this);
    lblResguardo->setObjectName(QStringLiteral("lblResguardo"));
    lblResguardo->setWordWrap(true);

    frmAnio = new QGroupBox(QStringLiteral("Año Lectivo"), this);
    frmAnio->setObjectName(QStringLiteral("frmAnio"));
    CbAnioLectivo = crearCombo("CbAnioLectivo", frmAnio);
    ajustarAncho(CbAnioLectivo, 10);
    (new QHBoxLayout(frmAnio))->addWidget(CbAnioLectivo);

    frmPeriodo = new QGroupBox(QStringLiteral("Matrícula"), this);
    frmPeriodo->setObjectName(QStringLiteral("frmPeriodo"));
    cbMatricula = crearCombo("cbMatricula", frmPeriodo);
    ajustarAncho(cbMatricula, 14);
    (new QHBoxLayout(frmPeriodo))->addWidget(cbMatricula);

    frmOpciones = new QGroupBox(QStringLiteral("Opciones 3er. Ciclo"), this);
    frmOpciones->setObjectName(QStringLiteral("frmOpciones"));
    // The group makes the three options exclusive and gives each an id, which is what the click
    // handler below receives.
    grupoOpciones_ = new QButtonGroup(this);
    auto* capaOpciones = new QGridLayout(frmOpciones);
    const char* const opciones[] = {"3er. Ciclo", "Años de Estudio", "Secciones"};
    const char* const anios[] = {"7mo. Año", "8vo. Año", "9no. Año"};
    for (int i = 0; i < 3; ++i) {
        optExportar[i] = new QRadioButton(QString::fromUtf8(opciones[i]), frmOpciones);
        optExportar[i]->setObjectName(QStringLiteral("optExportar_%1").arg(i));
        grupoOpciones_->addButton(optExportar[i], i);
        capaOpciones->addWidget(optExportar[i], 0, i);
        chkanios[i] = new QCheckBox(QString::fromUtf8(anios[i]), frmOpciones);
        chkanios[i]->setObjectName(QStringLiteral("chkanios_%1").arg(i));
        capaOpciones->addWidget(chkanios[i], 1, i);
        // Each tick or untick rebuilds the whole list of years from the three boxes, so nothing
        // has to be added or removed one by one.
        connect(chkanios[i], &QCheckBox::toggled, this, [this] { elegirOpcion3Ciclo(kOpcionAnios); });
    }
    btnSecciones = crearBoton("btnSecciones", QStringLiteral("&Ver"), frmOpciones);
    capaOpciones->addWidget(btnSecciones, 0, 3, Qt::AlignLeft);
    // idClicked answers to the user's clicks and not to setChecked, so code that selects an option
    // must call elegirOpcion3Ciclo itself, as cargar does. Choosing the years option starts with
    // no box ticked, even when it was already selected.
    connect(grupoOpciones_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id == kOpcionAnios)
            for (QCheckBox* c : chkanios)
                c->setChecked(false);
        elegirOpcion3Ciclo(id);
    });

    frmOpcionesBS = new QGroupBox(QStringLiteral("Opciones"), this);
    frmOpcionesBS->setObjectName(QStringLiteral("frmOpcionesBS"));
    grupoOpcionesBS_ = new QButtonGroup(this);
    auto* capaBS = new QHBoxLayout(frmOpcionesBS);
    const char* const opcionesBS[] = {"Todo", "Secciones"};
    for (int i = 0; i < 2; ++i) {
        optExportarBS[i] = new QRadioButton(QString::fromUtf8(opcionesBS[i]), frmOpcionesBS);
        optExportarBS[i]->setObjectName(QStringLiteral("optExportarBS_%1").arg(i));
        grupoOpcionesBS_->addButton(optExportarBS[i], i);
        capaBS->addWidget(optExportarBS[i]);
    }
    btnSeccionesBS = crearBoton("btnSeccionesBS", QStringLiteral("&Ver"), frmOpcionesBS);
    capaBS->addWidget(btnSeccionesBS);
    capaBS->addStretch();
    connect(grupoOpcionesBS_, &QButtonGroup::idClicked, this, [this](int id) { elegirOpcionBS(id); });
    // Both buttons share one handler; verSecciones looks at the kind to decide which sections the
    // picker offers.
    connect(btnSecciones, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { verSecciones(); }); });
    connect(btnSeccionesBS, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { verSecciones(); }); });

    frmPendientes = new QGroupBox(this);
    frmPendientes->setObjectName(QStringLiteral("frmPendientes"));
    (new QHBoxLayout(frmPendientes))
        ->addWidget(new QLabel(QStringLiteral("Controlando condición de los alumnos..."), frmPendientes));

    Frame1 = new QGroupBox(QStringLiteral("Destino"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* etiquetaCarpeta = new QLabel(QStringLiteral("Carpeta"), Frame1);
    Dir = crearTexto("Dir", 0, Frame1);
    bloquearCaja(Dir);
    ajustarAncho(Dir, 30);
    // A destination is there from the start, and elegirCarpeta keeps the previous one when no
    // folder is chosen.
    Dir->setText(QDir::homePath());
    btnCarpeta = crearBoton("btnCarpeta", QStringLiteral("&Examinar..."), Frame1);
    auto* capaDestino = new QHBoxLayout(Frame1);
    capaDestino->addWidget(etiquetaCarpeta);
    capaDestino->addWidget(Dir, 1);
    capaDestino->addWidget(btnCarpeta);
    connect(btnCarpeta, &QPushButton::clicked, this, [this] { elegirCarpeta(); });

    MSFGListaTarea = crearGrillaTareas(QStringLiteral("Exportando..."), this);

    BtnAceptar = crearBoton("BtnAceptar", QStringLiteral("&Aceptar"), this);
    BtnCancelar = crearBoton("BtnCancelar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::Exportacion), this);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { aceptar(); }); });
    // Goes through the overridden reject, so the button and the Esc key obey the same guard.
    connect(BtnCancelar, &QPushButton::clicked, this, &F_EXPORTAR_NUEVO::reject);

    auto* eleccion = new QHBoxLayout;
    eleccion->addWidget(frmAnio);
    eleccion->addWidget(frmPeriodo);
    eleccion->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    botones->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(lblResguardo);
    capa->addLayout(eleccion);
    capa->addWidget(frmOpciones);
    capa->addWidget(frmOpcionesBS);
    capa->addWidget(frmPendientes);
    capa->addWidget(Frame1);
    capa->addWidget(MSFGListaTarea, 1);
    capa->addLayout(botones);
    ordenarTab({CbAnioLectivo, cbMatricula, optExportar[0], optExportar[1], optExportar[2], chkanios[0], chkanios[1],
                chkanios[2], btnSecciones, optExportarBS[0], optExportarBS[1], btnSeccionesBS, btnCarpeta, BtnAceptar,
                BtnCancelar, BTN_AYUDA});
}

F_EXPORTAR_NUEVO::~F_EXPORTAR_NUEVO() = default;

void F_EXPORTAR_NUEVO::abrir(int Tipo)
{
    // The kind must be set before cargar, which reads it to choose the controls. The size is
    // computed last because the hint depends on which groups ended up visible.
    tipo_ = Tipo;
    cargar();
    resize(sizeHint().expandedTo(QSize(640, 600)));
    ui::DialogService::instance().runModal(*this);
}

void F_EXPORTAR_NUEVO::reject()
{
    // Esc does not close the window while an export runs.
    if (!exportando_)
        QDialog::reject();
}

void F_EXPORTAR_NUEVO::cargar()
{
    // Everything optional is hidden first, so each case below only has to show what its kind
    // needs. The backup needs none of these groups: it takes all years and asks for no section.
    frmOpciones->hide();
    frmOpcionesBS->hide();
    frmPendientes->hide();
    frmAnio->hide();
    frmPeriodo->hide();
    L_TITULO->setText(titulo(tipo_));
    lblResguardo->setVisible(tipo_ == kResguardo);
    cargarTareas(MSFGListaTarea, tareas(tipo_));
    const QString clave = establecimientoActual().Clave();
    switch (tipo_) {
    case kSae:
        cargarLista(CbAnioLectivo, "ANIO_LECTIVO", "ANIO_LECTIVO", sqlAniosSae(clave));
        frmAnio->show();
        break;
    case kSalud:
        cargarLista(CbAnioLectivo, "ANIO_LECTIVO", "ANIO_LECTIVO", sqlAniosSalud(clave));
        // The health export is tied to the current school year: the combo shows it but cannot be
        // changed.
        CbAnioLectivo->setCurrentIndex(buscarItemData(CbAnioLectivo, retornarAnioLectivo()));
        CbAnioLectivo->setEnabled(false);
        frmAnio->show();
        break;
    case kTercerCiclo:
        // Checking the button from code does not fire idClicked, so the handler is called directly
        // to set the condition to years 7, 8 and 9 and to disable the boxes and the section
        // button.
        optExportar[kOpcionTercerCiclo]->setChecked(true);
        elegirOpcion3Ciclo(kOpcionTercerCiclo);
        frmOpciones->show();
        cargarLista(CbAnioLectivo, "ANIO_LECTIVO", "ANIO_LECTIVO", sqlAniosLectivosInscripciones(clave, false));
        frmAnio->show();
        break;
    case kPeriodica:
        cargarComboMatricula(cbMatricula);
        // Starts with nothing selected, so aceptar refuses to go on until the user picks a period
        // deliberately.
        cbMatricula->setCurrentIndex(-1);
        frmPeriodo->show();
        break;
    case kPolimodal:
        optExportarBS[kOpcionTodo]->setChecked(true);
        elegirOpcionBS(kOpcionTodo);
        frmOpcionesBS->show();
        cargarLista(CbAnioLectivo, "ANIO_LECTIVO", "ANIO_LECTIVO", sqlAniosLectivosInscripciones(clave, false));
        frmAnio->show();
        break;
    default:
        break;
    }
    // The extra entry carries 0, which the export's filter reads as every year. It is offered when
    // there are at least two years to join; the hand-over kinds always work on one.
    if (CbAnioLectivo->count() > 1 && (tipo_ == kSae || tipo_ == kSalud || tipo_ == kPeriodica))
        CbAnioLectivo->addItem(kTodos, 0);

    // Focus goes to the first control the user can act on, with the folder button as the fallback.
    // isVisibleTo is used because the dialog itself is not shown yet, and isVisible would answer
    // false for its children.
    QWidget* primero = btnCarpeta;
    if (frmPeriodo->isVisibleTo(this))
        primero = cbMatricula;
    else if (frmAnio->isVisibleTo(this) && CbAnioLectivo->isEnabled())
        primero = CbAnioLectivo;
    primero->setFocus();
}


void F_EXPORTAR_NUEVO::desmarcar(QButtonGroup* grupo)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared and restored afterwards.
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(false);
    grupo->setExclusive(true);
}

void F_EXPORTAR_NUEVO::quitarSelectorSecciones()
{
    // Destroys the picker with its list, so the next verSecciones starts from an empty one.
    selector_.reset();
}

// The condition follows the option: the third cycle's years, the years ticked (unticking one
// takes it out), or the sections picked with "Ver".
void F_EXPORTAR_NUEVO::elegirOpcion3Ciclo(int opcion)
{
    // The boxes follow the state of the radio button, not `opcion`, so they are usable only while
    // the years option is checked.
    const bool anios = optExportar[kOpcionAnios]->isChecked();
    for (QCheckBox* c : chkanios) {
        c->setEnabled(anios);
        if (!anios) {
            // Without the blocker, unticking a box would emit toggled and re-enter this method as
            // a choice of years while the loop is still running.
            const QSignalBlocker bloqueo(c);
            c->setChecked(false);
        }
    }
    btnSecciones->setEnabled(opcion == kOpcionSecciones);
    // The condition is rebuilt from scratch on each call. With the years option and the second and
    // third boxes ticked, the loop gives 7 + 1 and 7 + 2, so valores becomes {8, 9}; with none
    // ticked it stays empty and prepararCondicion refuses it.
    condicion_ = {CondicionSecciones::Por::aniosEstudio, {}};
    if (opcion == kOpcionTercerCiclo) {
        condicion_.valores = {7, 8, 9};
    } else if (opcion == kOpcionAnios) {
        for (int i = 0; i < 3; ++i)
            if (chkanios[i]->isChecked())
                condicion_.valores << 7 + i;
    } else if (opcion == kOpcionSecciones) {
        // The values stay empty here; verSecciones fills them when the picker closes.
        condicion_.por = CondicionSecciones::Por::secciones;
    }
    // Leaving the sections option discards what was picked, so old sections do not come back if
    // the user returns to it.
    if (opcion != kOpcionSecciones)
        quitarSelectorSecciones();
}

void F_EXPORTAR_NUEVO::elegirOpcionBS(int opcion)
{
    btnSeccionesBS->setEnabled(opcion == kOpcionSeccionesBS);
    // For the whole school an empty list is the complete condition. For sections it means that
    // nothing is picked yet, which is why prepararCondicion also looks at the buttons.
    condicion_ = {opcion == kOpcionTodo ? CondicionSecciones::Por::todas : CondicionSecciones::Por::secciones, {}};
    if (opcion == kOpcionTodo)
        quitarSelectorSecciones();
}

void F_EXPORTAR_NUEVO::verSecciones()
{
    // The picker lists the sections of one year, so a year must be selected before it opens.
    if (CbAnioLectivo->currentIndex() < 0) {
        mostrarError(kSinAnio);
        return;
    }
    // Created on first use and then reused, so opening it again shows the sections already picked.
    if (!selector_)
        selector_ = std::make_unique<F_EXPORTAR_3Ciclo>(this);
    selector_->abrir(short(CbAnioLectivo->currentData().toInt()), tipo_ == kTercerCiclo);
    // The ids are copied once the modal window returns, whichever button closed it. The copy lets
    // the condition outlive the picker, which may be destroyed later.
    condicion_ = {CondicionSecciones::Por::secciones, selector_->lstId()};
}

void F_EXPORTAR_NUEVO::elegirCarpeta()
{
    const QString carpeta =
        ui::DialogService::instance().chooseFolder(QStringLiteral("Carpeta de destino"), Dir->text());
    if (!carpeta.isEmpty())
        Dir->setText(carpeta);
}

bool F_EXPORTAR_NUEVO::controlarPendientes()
{
    // Checks the students' situation before a periodic file is built and answers whether to go on.
    // Each warning appears only if its count is above zero and the user accepted the one before.
    CursorEspera espera;
    // The controls are disabled because processEvents, needed here to paint the notice, would also
    // deliver clicks on them.
    Frame1->setEnabled(false);
    frmPeriodo->setEnabled(false);
    MSFGListaTarea->setEnabled(false);
    frmPendientes->show();
    QApplication::processEvents();

    const QString periodo = cbMatricula->currentText();
    // The school year is the last four characters of the period's text, and its first letter
    // selects the second check below. A text ending in 2026 gives the year 2026.
    const short anio = short(periodo.trimmed().right(4).toInt());
    bool seguir = true;
    const int pendientes = contarEgresadosPendientes(anio);
    if (pendientes > 0)
        seguir = seguirPese("Tiene " + QString::number(pendientes) +
                            " alumno/s egresados/promovidos con áreas pendientes al ciclo lectivo " +
                            QString::number(anio) + "\r.Verifique que continúan en esta condición.");
    if (seguir && periodo.startsWith('I')) {
        const short anterior = short(anio - 1);
        const int sinCondicion = contarInscriptosEstablecimiento(establecimientoActual().Clave(), anterior) +
                                 contarAlumnosEnCompensacion(anterior);
        if (sinCondicion > 0)
            seguir = seguirPese(sinDefinir(sinCondicion, anterior,
                                           "Asigne una condición de finalización al ciclo lectivo según corresponda."));
    } else if (seguir && periodo.startsWith('F')) {
        // A period starting with F looks at its own year, and counts the enrolled students alone.
        const int sinCondicion = contarInscriptosEstablecimiento(establecimientoActual().Clave(), anio);
        if (sinCondicion > 0)
            seguir = seguirPese(sinDefinir(
                sinCondicion, anio,
                "Asigne una condición de finalización al ciclo lectivo según corresponda (movimiento de alumnos)."));
    }

    frmPendientes->hide();
    frmPeriodo->setEnabled(true);
    Frame1->setEnabled(true);
    MSFGListaTarea->setEnabled(true);
    return seguir;
}

// The hand-over kinds need their sections chosen; after an export they are chosen again.
bool F_EXPORTAR_NUEVO::prepararCondicion()
{
    // The third-cycle option always carries three years, so an empty list means years without a
    // tick, sections without a pick, or no option at all, as after a finished export. The message
    // is chosen from the buttons, so this must run before reiniciarOpciones clears them.
    if (tipo_ == kTercerCiclo) {
        const bool vacia = condicion_.valores.isEmpty();
        if (vacia) {
            if (optExportar[kOpcionAnios]->isChecked())
                mostrarError(QStringLiteral("Debe seleccionar los años a exportar."));
            else if (optExportar[kOpcionSecciones]->isChecked())
                mostrarError(kSinSecciones);
            else
                mostrarError(QStringLiteral("No hay opción seleccionada."));
        }
        return !vacia;
    }
    if (tipo_ == kPolimodal) {
        // In this kind only the picker puts values in the list, so having some is enough. An empty
        // list is accepted just when the whole school is selected.
        if (!condicion_.valores.isEmpty())
            return true;
        if (optExportarBS[kOpcionTodo]->isChecked())
            return true;
        if (optExportarBS[kOpcionSeccionesBS]->isChecked())
            mostrarError(kSinSecciones);
        return false;
    }
    return true;
}

// Returns the hand-over controls to a state with no option chosen, unlike cargar, which preselects
// the first one. The condition is emptied last, along with the picker it came from.
void F_EXPORTAR_NUEVO::reiniciarOpciones()
{
    frmAnio->setEnabled(true);
    if (tipo_ == kTercerCiclo) {
        desmarcar(grupoOpciones_);
        for (QCheckBox* c : chkanios) {
            // Keeps the unticking from running elegirOpcion3Ciclo in the middle of the reset.
            const QSignalBlocker bloqueo(c);
            c->setChecked(false);
            c->setEnabled(false);
        }
        btnSecciones->setEnabled(false);
    } else if (tipo_ == kPolimodal) {
        desmarcar(grupoOpcionesBS_);
        btnSeccionesBS->setEnabled(false);
    }
    quitarSelectorSecciones();
    condicion_ = {};
}

void F_EXPORTAR_NUEVO::aceptar()
{
    // The backup skips both branches below and keeps 0, every year. The period stays empty except
    // in the periodic file.
    short anio = 0;
    QString periodo;
    if (tipo_ == kPeriodica) {
        if (cbMatricula->currentIndex() < 0) {
            mostrarError(QStringLiteral("Debe seleccionar alguna opción de matrícula"));
            return;
        }
        periodo = cbMatricula->currentText();
        anio = short(periodo.trimmed().right(4).toInt());
    } else if (tipo_ != kResguardo) {
        if (CbAnioLectivo->currentIndex() < 0) {
            mostrarError(kSinAnio);
            return;
        }
        anio = short(CbAnioLectivo->currentData().toInt());  // "Todos" carries 0
    }

    contador_ = 0;
    BtnAceptar->setEnabled(false);
    BtnCancelar->setEnabled(false);
    // Its destructor undoes the locking on every way out: the early returns, the normal end and an
    // exception. Without it, a refused condition would leave the window impossible to close.
    struct Habilitar {
        F_EXPORTAR_NUEVO* w;
        ~Habilitar()
        {
            w->exportando_ = false;
            w->BtnAceptar->setEnabled(true);
            w->BtnCancelar->setEnabled(true);
        }
    } habilitar{this};
    // From here reject ignores requests to close, which can arrive while the checks or the
    // exporter process events.
    exportando_ = true;

    if (tipo_ == kPeriodica && !controlarPendientes())
        return;
    // Copied before the options are reset, because reiniciarOpciones empties condicion_ and the
    // exporter still needs the values chosen.
    const CondicionSecciones condicion = condicion_;
    if (tipo_ == kTercerCiclo || tipo_ == kPolimodal) {
        const bool lista = prepararCondicion();
        // The third-cycle options are cleared even when the condition was refused; the other
        // hand-over kind keeps its selected option in that case, so the user can go on from it.
        if (lista || tipo_ == kTercerCiclo)
            reiniciarOpciones();
        if (!lista) {
            condicion_ = {};
            return;
        }
    }

    // Clears the states left by a previous run, so that the grid shows this export alone.
    limpiarEstados(MSFGListaTarea);
    {
        CursorEspera espera;
        // A new object for each run, since Exportador keeps its task number and its error for
        // life. It is held in a member because error() is read after the block below ends.
        Export = std::make_unique<Exportador>();
        // Connected before Iniciar, which already reports tasks. The slot runs inside each emit,
        // and Exportador processes events after announcing a task, so its row can be painted
        // before the work starts.
        connect(Export.get(), &Exportador::Estado, this, &F_EXPORTAR_NUEVO::mostrarEstado);
        QApplication::processEvents();
        Export->Iniciar(anio, establecimientoActual().Clave(), Dir->text(), tipo_, condicion, periodo);
        // The three calls need no checks between them: after a failure the later ones return at
        // once. Comprimir deletes the database once the archive is made, so Copiar must be asked
        // for the archive.
        Export->Comprimir(true);
        Export->Copiar(false);
    }
    // A failed task has already shown its own message, so only the success is told here, once
    // `espera` has ended with its block.
    if (Export->error() != -1)
        mostrarInformacion(kExportacionRealizada);
}

// Passes each report on to the grid together with contador_, which aceptar sets to 0 before each
// export.
void F_EXPORTAR_NUEVO::mostrarEstado(short NumTarea, const QString& DescrTarea, const QString& Registros)
{
    mostrarEstadoTarea(MSFGListaTarea, contador_, NumTarea, DescrTarea, Registros);
}
