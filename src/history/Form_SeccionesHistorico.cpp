/*
 * Shows the sections of one past year in two frames, active and dropped, each a Marco with its own
 * model, grid and count boxes. The year is not kept in the form: cambiarAnio and abrir store it
 * with asignarAnioHistorico, and the queries read it back with retornarAnioHistorico.
 * Form_Activate is the central refresh: it reloads both frames, then the counts of the selected
 * sections, and finally lets elegirOpcion decide which frame is visible and which buttons work.
 * Choosing an option only switches frames, and changing rows only refreshes counts. Opening the
 * students and printing a section act on the frame that marcoElegido returns.
 */
#include "history/Form_SeccionesHistorico.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "core/VersionPrograma.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/consultasHistorico.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "history/ControlesHistorico.h"
#include "history/ImpresionHistorico.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::AniosAnteriores);

QLabel* crearEtiqueta(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(nombre);
    return etiqueta;
}

// Tests whether each count is present, not whether it is above zero: a present 0 is written as
// "0", while a missing count leaves the text of its box as it was.
void mostrarCantidades(const Form_SeccionesHistorico::Marco& m, const CantidadesSecciones& c)
{
    if (c.independientes)
        m.independientes->setText(QString::number(*c.independientes));
    if (c.multiples)
        m.multiples->setText(QString::number(*c.multiples));
    if (c.total)
        m.total->setText(QString::number(*c.total));
}

}  // namespace

Form_SeccionesHistorico::Form_SeccionesHistorico(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_SeccionesHistorico"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("lblSeccionesEstablecimiento",
                                      QStringLiteral("  LISTADO DE SECCIONES DEL ESTABLECIMIENTO"), this),
                          0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    // The year is the one box the user types in: it chooses the year shown.
    TX_ANIO_LECTIVO->setReadOnly(false);
    TX_ANIO_LECTIVO->setFocusPolicy(Qt::StrongFocus);
    // An empty palette removes colours set on this box alone, so it looks like any editable field
    // again.
    TX_ANIO_LECTIVO->setPalette(QPalette());
    // Four characters at most, typed or pasted, keep the number at or below 9999, well inside the
    // short that holds the year.
    TX_ANIO_LECTIVO->setMaxLength(4);
    ui::installKeyFilter(TX_ANIO_LECTIVO, filtrarNumeros);

    opt_activas = new QRadioButton(QStringLiteral("Ac&tivas"), this);
    opt_activas->setObjectName(QStringLiteral("opt_activas"));
    opt_bajas = new QRadioButton(QStringLiteral("Dadas de &baja"), this);
    opt_bajas->setObjectName(QStringLiteral("opt_bajas"));
    auto* opciones = new QHBoxLayout;
    opciones->addWidget(opt_activas);
    opciones->addWidget(opt_bajas);
    opciones->addStretch();

    // Both frames must be built before the layouts, the tab order and the connections below, which
    // use their widgets.
    construirMarco(activas_, false);
    construirMarco(bajas_, true);

    BTN_VER_ALUMN = crearBoton("BTN_VER_ALUMN", QStringLiteral("&Alumnos"), this);
    BTN_IMPR_SECC = crearBoton("BTN_IMPR_SECC", QStringLiteral("Imprimir &Sección"), this);
    BTN_IMPR_RESUM = crearBoton("BTN_IMPR_RESUM", QStringLiteral("&Imprimir Síntesis"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QVBoxLayout;
    for (QPushButton* boton : {BTN_VER_ALUMN, BTN_IMPR_SECC, BTN_IMPR_RESUM, BTN_CERRAR, BTN_AYUDA})
        botones->addWidget(boton);
    botones->addStretch();

    auto* marcos = new QVBoxLayout;
    marcos->addWidget(activas_.marco);
    marcos->addWidget(bajas_.marco);
    auto* centro = new QHBoxLayout;
    centro->addLayout(marcos, 1);
    centro->addLayout(botones);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addLayout(opciones);
    capa->addLayout(centro, 1);
    resize(960, 620);

    ordenarTab({TX_ANIO_LECTIVO, opt_activas, opt_bajas, activas_.grilla, bajas_.grilla, BTN_VER_ALUMN,
                BTN_IMPR_SECC, BTN_IMPR_RESUM, BTN_CERRAR, BTN_AYUDA});

    // textEdited is emitted for the user's edits but not for setText, so writing the year from
    // code does not start a reload.
    connect(TX_ANIO_LECTIVO, &QLineEdit::textEdited, this, [this](const QString& t) { cambiarAnio(t); });
    // clicked is not emitted by setChecked, so the choice abrir makes does not run this;
    // Form_Activate calls elegirOpcion itself.
    for (QRadioButton* opcion : {opt_activas, opt_bajas})
        connect(opcion, &QRadioButton::clicked, this, [this] { ejecutarAccion([this] { elegirOpcion(); }); });
    // The connection is to the selection model the grid has after construirMarco gave it its
    // model. A Qt view gets a new selection model with each setModel, so setting another model
    // later would leave this handler unconnected.
    connect(activas_.grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { mostrarSeccionActiva(); }); });
    connect(bajas_.grilla->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { mostrarSeccionBaja(); }); });
    connect(BTN_VER_ALUMN, &QPushButton::clicked, this, [this] { abrirAlumnos(); });
    connect(BTN_IMPR_SECC, &QPushButton::clicked, this, [this] { imprimirSeccion(); });
    connect(BTN_IMPR_RESUM, &QPushButton::clicked, this, [this] { imprimirSintesis(); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds one frame; both calls give the same layout and captions, and `bajas` decides only the
// object names. Marco keeps plain pointers: the widgets belong to their Qt parents and are deleted
// with the form.
void Form_SeccionesHistorico::construirMarco(Marco& m, bool bajas)
{
    // The dropped set's controls carry the names of the design ("B" and its odd capitals).
    const auto nombre = [bajas](const char* vivo, const char* baja) {
        return QString::fromLatin1(bajas ? baja : vivo);
    };
    m.marco = new QGroupBox(this);
    m.marco->setObjectName(nombre("frmActivas", "frmBajas"));
    m.marco->setFlat(true);
    m.fuente = new ui::SqlQueryModel(baseDatos(), this);
    m.grilla = new ui::DataGrid(m.marco);
    m.grilla->setObjectName(nombre("DBG_secciones", "DBG_seccionesBajas"));
    m.grilla->setModel(m.fuente);

    auto* secciones = new QGroupBox(QStringLiteral("Secciones"), m.marco);
    secciones->setObjectName(nombre("FrmSeccion", "FrmSeccionB"));
    m.independientes = crearCajaCuenta(nombre("TxtIndSec", "TxtIndSecB"), secciones);
    m.multiples = crearCajaCuenta(nombre("TxtMulSec", "TxtMulSecB"), secciones);
    m.total = crearCajaCuenta(nombre("TxtTotalSec", "TxtTotalSecB"), secciones);
    auto* capaSecciones = new QGridLayout(secciones);
    capaSecciones->addWidget(crearEtiqueta(nombre("LblSecInd", "lblSecIndB"), "Independientes ", secciones), 0, 0);
    capaSecciones->addWidget(m.independientes, 0, 1);
    capaSecciones->addWidget(crearEtiqueta(nombre("LblSecMul", "lblSecMulB"), "Múltiples ", secciones), 1, 0);
    capaSecciones->addWidget(m.multiples, 1, 1);
    capaSecciones->addWidget(crearEtiqueta(nombre("LblSecTotal", "lblSecTotalB"), "Total", secciones), 2, 0);
    capaSecciones->addWidget(m.total, 2, 1);

    auto* matricula = new QGroupBox(QStringLiteral("Matrícula"), m.marco);
    // Total, women, men is the order on screen here, while mostrarMatricula takes its boxes as
    // total, men, women. Calls must follow the parameter order, or the two counts end up swapped.
    m.totalSeccion = crearCajaCuenta(nombre("TX_CANT_TOT_SECC", "TX_CANT_TOT_SECCB"), matricula);
    m.mujeresSeccion = crearCajaCuenta(nombre("TX_CANT_MUJ_SECC", "TX_CANT_MUJ_seccB"), matricula);
    m.varonesSeccion = crearCajaCuenta(nombre("TX_CANT_VAR_SECC", "TX_CANT_VAR_seccB"), matricula);
    m.totalEscuela = crearCajaCuenta(nombre("TX_CANT_TOT_ESTAB", "TX_CANT_TOT_estabB"), matricula);
    m.mujeresEscuela = crearCajaCuenta(nombre("TX_CANT_MUJ_ESTAB", "TX_CANT_MUJ_EstabB"), matricula);
    m.varonesEscuela = crearCajaCuenta(nombre("TX_CANT_VAR_ESTAB", "TX_CANT_VAR_estabB"), matricula);
    auto* capaMatricula = new QGridLayout(matricula);
    // The same order as the current year's window: women before men, the section above the school.
    const char* columnas[] = {"Total", "Mujeres", "Varones"};
    for (int i = 0; i < 3; ++i)
        capaMatricula->addWidget(new QLabel(QString::fromUtf8(columnas[i]), matricula), 0, i + 1, Qt::AlignHCenter);
    capaMatricula->addWidget(crearEtiqueta(nombre("LblParticularSec", "lblParticularSecB"),
                                           QStringLiteral("Alumnos de la Sección"), matricula),
                             1, 0);
    capaMatricula->addWidget(m.totalSeccion, 1, 1);
    capaMatricula->addWidget(m.mujeresSeccion, 1, 2);
    capaMatricula->addWidget(m.varonesSeccion, 1, 3);
    capaMatricula->addWidget(new QLabel(QStringLiteral("Matrícula Total"), matricula), 2, 0);
    capaMatricula->addWidget(m.totalEscuela, 2, 1);
    capaMatricula->addWidget(m.mujeresEscuela, 2, 2);
    capaMatricula->addWidget(m.varonesEscuela, 2, 3);

    auto* cantidades = new QHBoxLayout;
    cantidades->addWidget(secciones);
    cantidades->addWidget(matricula);
    cantidades->addStretch();
    auto* capa = new QVBoxLayout(m.marco);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(m.grilla, 1);
    capa->addLayout(cantidades);
}

void Form_SeccionesHistorico::abrir(const AjustesVentana& ajustes)
{
    // Each opening starts from the current school year, whatever year was looked at before. It has
    // to be set before Form_Activate, which reads it for its queries.
    asignarAnioHistorico(retornarAnioLectivo());
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    aplicarAjustes(this, ajustes);
    liberarLetra(BTN_IMPR_SECC);  // "Imprimir &" and the branch's word
    // Gives the active frame's enrolment boxes a value to show if a query fails before they are
    // filled. The dropped frame is not listed here; mostrarSeccionBaja writes all six of its
    // boxes.
    for (QLineEdit* caja : {activas_.totalEscuela, activas_.varonesEscuela, activas_.mujeresEscuela,
                            activas_.totalSeccion, activas_.varonesSeccion, activas_.mujeresSeccion})
        caja->setText(QStringLiteral("0"));
    // Must be settled before Form_Activate, whose last step reads the options to choose the
    // visible frame.
    opt_activas->setChecked(true);
    Form_Activate();
    TX_ANIO_LECTIVO->setFocus();
    // With the year selected, the first digit typed replaces it; otherwise the four-character
    // limit would refuse the digit.
    TX_ANIO_LECTIVO->selectAll();
    ui::DialogService::instance().runModal(*this);
}

// Runs four separate actions, so that an error handled in one does not keep the later ones from
// running. Their order matters: the section counts need the current rows set by the first action,
// and elegirOpcion needs the loaded row counts.
void Form_SeccionesHistorico::Form_Activate()
{
    ejecutarAccion([this] {
        Establecimiento& e = establecimientoActual();
        const short anio = retornarAnioHistorico();
        for (Marco* m : {&activas_, &bajas_}) {
            // Holds back currentRowChanged while the grid is refilled and its row set, so that the
            // counts are not queried for passing selections. They are shown once, explicitly,
            // after this action.
            const QSignalBlocker silencio(m->grilla->selectionModel());
            const bool bajas = m == &bajas_;
            // The selected section stays selected when it is still listed; else the first row is.
            const qint32 elegida = idSeccionActual(*m->grilla);
            // Must come after the selected ID is read, because refilling the model can lose the
            // current row.
            cargarGrillaSecciones(*m->fuente, e.sqlSecciones(QString(), anio, bajas));
            // Starts from the fallback: row 0, or -1 for an empty list. If section 57 was selected
            // and now stands at row 3, the search changes it to 3; if the new year lacks it, row 0
            // stays. A negative `elegida` skips the search altogether.
            int fila = m->fuente->rowCount() > 0 ? 0 : -1;
            for (int i = 0; elegida >= 0 && i < m->fuente->totalRowCount(); ++i) {
                if (m->fuente->value(i, QStringLiteral("ID_SECCION")).toInt() == elegida) {
                    fila = i;
                    break;
                }
            }
            m->grilla->setCurrentRow(fila);
            mostrarCantidades(*m, bajas ? e.cantidadSeccionesBajas(anio) : e.cantidadSecciones(anio));
        }
        // Fills the school totals of the active frame only; those of the dropped frame are filled
        // by mostrarSeccionBaja.
        const ActivosPorSexo activos = contarActivosPorSexo(e.Clave(), anio);
        mostrarMatricula(activas_.totalEscuela, activas_.varonesEscuela, activas_.mujeresEscuela, activos.alumnos,
                         activos.mujeres);
    });
    ejecutarAccion([this] { mostrarSeccionActiva(); });
    ejecutarAccion([this] { mostrarSeccionBaja(); });
    ejecutarAccion([this] { elegirOpcion(); });
}

void Form_SeccionesHistorico::cambiarAnio(const QString& texto)
{
    // Runs on every edit, so typing 2010 into an empty box loads the years 2, 20, 201 and 2010 in
    // turn. An empty box or a 0 returns early, and the lists stay on the last accepted year.
    bool valido = false;
    const int anio = texto.toInt(&valido);
    // Only a year the program can hold changes the year shown.
    if (texto.isEmpty() || !valido || anio < 1 || anio > std::numeric_limits<short>::max())
        return;
    // The range check above makes this narrowing to short lossless.
    asignarAnioHistorico(short(anio));
    Form_Activate();
}

void Form_SeccionesHistorico::elegirOpcion()
{
    const bool activas = !opt_bajas->isChecked();
    activas_.marco->setVisible(activas);
    bajas_.marco->setVisible(!activas);
    const Marco& m = marcoElegido();
    // First the grids follow the option, which leaves the hidden one disabled; then the chosen one
    // is disabled as well if it has no sections. Reversing these steps would enable an empty grid
    // again.
    activas_.grilla->setEnabled(activas);
    bajas_.grilla->setEnabled(!activas);
    const bool conSecciones = m.fuente->rowCount() > 0;
    m.grilla->setEnabled(conSecciones);
    for (QPushButton* boton : {BTN_VER_ALUMN, BTN_IMPR_SECC, BTN_IMPR_RESUM})
        boton->setEnabled(conSecciones);
}

// Returns the member itself, not a copy: abrirAlumnos compares its address to learn which frame
// was chosen.
const Form_SeccionesHistorico::Marco& Form_SeccionesHistorico::marcoElegido() const
{
    return opt_bajas->isChecked() ? bajas_ : activas_;
}

void Form_SeccionesHistorico::mostrarSeccionActiva()
{
    const Marco& m = activas_;
    const qint32 id = idSeccionActual(*m.grilla);
    // A negative ID means that no section is selected, and only the section's boxes go to zero.
    // The school totals do not depend on the row and keep what Form_Activate wrote.
    if (id < 0) {
        mostrarMatricula(m.totalSeccion, m.varonesSeccion, m.mujeresSeccion, 0, 0);
        return;
    }
    const short anio = retornarAnioHistorico();
    mostrarMatricula(m.totalSeccion, m.varonesSeccion, m.mujeresSeccion, contarInscripcionesActivasSeccion(id, anio),
                     contarMujeresActivasSeccion(establecimientoActual().Clave(), id, anio));
}

// Counts all inscriptions of the dropped section, where the active frame counts only active ones.
// It also writes this frame's school totals, so they are queried again on each row change and
// become zero when no dropped section is selected.
void Form_SeccionesHistorico::mostrarSeccionBaja()
{
    const Marco& m = bajas_;
    const qint32 id = idSeccionActual(*m.grilla);
    const short anio = retornarAnioHistorico();
    if (id < 0) {
        mostrarMatricula(m.totalSeccion, m.varonesSeccion, m.mujeresSeccion, 0, 0);
        mostrarMatricula(m.totalEscuela, m.varonesEscuela, m.mujeresEscuela, 0, 0);
        return;
    }
    mostrarMatricula(m.totalSeccion, m.varonesSeccion, m.mujeresSeccion, contarInscripcionesSeccion(id, anio),
                     contarInscripcionesMujeresSeccion(id, anio));
    const QString clave = establecimientoActual().Clave();
    mostrarMatricula(m.totalEscuela, m.varonesEscuela, m.mujeresEscuela,
                     contarAlumnosCondicion(clave, anio, CondicionConteo::Ninguna),
                     contarMujeresInscriptas(clave, anio));
}

void Form_SeccionesHistorico::abrirAlumnos()
{
    const Marco& m = marcoElegido();
    const qint32 id = idSeccionActual(*m.grilla);
    if (id < 0)
        return;
    // Compares addresses, which tells the frames apart because marcoElegido returns a reference to
    // one of the two members.
    const bool bajas = &m == &bajas_;
    ejecutarAccion([id, bajas] { establecimientoActual().abrirAlumnosHistorico(id, bajas); });
    // Reloads once the call has returned, even after an error handled by ejecutarAccion; the
    // section that was open stays selected if it is still listed.
    Form_Activate();
}

// Both print buttons are disabled while `impresion` runs, so a second print cannot be started from
// them meanwhile. Their earlier states are saved and put back, rather than simply enabling them,
// so a button that was already disabled stays so. Unlike the students' window, a failed print
// leaves them usable.
void Form_SeccionesHistorico::imprimir(const std::function<void()>& impresion)
{
    const bool seccion = BTN_IMPR_SECC->isEnabled();
    const bool sintesis = BTN_IMPR_RESUM->isEnabled();
    BTN_IMPR_SECC->setEnabled(false);
    BTN_IMPR_RESUM->setEnabled(false);
    ejecutarAccion(impresion);
    BTN_IMPR_SECC->setEnabled(seccion);
    BTN_IMPR_RESUM->setEnabled(sintesis);
}

void Form_SeccionesHistorico::imprimirSeccion()
{
    const Marco& m = marcoElegido();
    const qint32 id = idSeccionActual(*m.grilla);
    ejecutarAccion([&] {
        if (id < 0) {
            avisarSinSecciones();
            return;
        }
        // Uses the same count that the dropped frame shows, not the active one, so a section whose
        // inscriptions are all inactive can still be printed.
        if (contarInscripcionesSeccion(id, retornarAnioHistorico()) == 0) {
            mostrarInformacion("No hay Alumnos en " + establecimientoActual().palabraSeccion(false, true));
            return;
        }
        const QString descripcion = describirSeccionGrilla(m.grilla);
        // Reached only after both checks, so a refusal never touches the buttons. The lambda
        // refers to local variables and therefore has to run before this method returns.
        imprimir([&] { imprimirSeccionHistorico(id, descripcion); });
    });
}

void Form_SeccionesHistorico::imprimirSintesis()
{
    // Looks at the active frame whichever option is chosen, unlike imprimirSeccion, and needs both
    // a listed section and a current row there.
    if (activas_.fuente->rowCount() < 1 || activas_.grilla->currentRow() < 0) {
        ejecutarAccion([] { avisarSinSecciones(); });
        return;
    }
    imprimir([] { imprimirSintesisHistorico(); });
}
