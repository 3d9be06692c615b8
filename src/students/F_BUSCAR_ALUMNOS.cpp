/*
 * Finds students by name, document or sex and passes the chosen one's inscription on to whoever
 * listens to buscar. The public entry methods differ only in the caption they give to mostrar,
 * which runs the window modally. BTN_BUSCAR_Click turns the criteria into a FiltroAlumno, whose
 * query fills Dt_alumnos and the grid. BTN_SELECCIONAR_Click then takes the current row's document
 * to F_SELECCIONAR_INSCRIPCIONES and re-emits its answer with the student's name and document
 * added. Callers have to connect to buscar before they show the window, since the signal comes
 * while it is still open.
 */
#include "students/F_BUSCAR_ALUMNOS.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/PaginasAyuda.h"
#include "core/ValidacionesPersona.h"
#include "data/FiltrosBusqueda.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/CajaDocumento.h"
#include "students/ColumnasAlumnos.h"
#include "students/ControlesAlumno.h"
#include "students/F_SELECCIONAR_INSCRIPCIONES.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::BuscarAlumnos);

// The largest name the student's row holds; a longer paste is cut to it.
constexpr int kLargoNombre = 50;

QLabel* etiqueta(const QString& texto, QWidget* control, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    // The buddy makes the letter marked with & in the label move the focus to the control.
    l->setBuddy(control);
    return l;
}

}  // namespace

F_BUSCAR_ALUMNOS::F_BUSCAR_ALUMNOS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_BUSCAR_ALUMNOS"));
    setWindowTitle(QStringLiteral("BUSCADOR DE ALUMNOS"));

    auto* encabezado = new QGridLayout;
    // Sets both box pointers, which are null until this call, so it has to come before the boxes
    // are locked or placed in use.
    agregarDatosEscuela(*encabezado, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    bloquearCaja(TX_NOM_ESC);
    bloquearCaja(TX_ANIO_LECTIVO);

    Dt_alumnos = new ui::SqlQueryModel(baseDatos(), this);
    // Kept before a search changes the page size, so that BTN_BUSCAR_Click can return to it.
    paginaComun_ = Dt_alumnos->pageSize();
    DBG_LISTADO_ALUMNOS = new ui::DataGrid(this);
    DBG_LISTADO_ALUMNOS->setObjectName(QStringLiteral("DBG_LISTADO_ALUMNOS"));
    DBG_LISTADO_ALUMNOS->setModel(Dt_alumnos);
    L_RESULTADO = new QLabel(this);
    L_RESULTADO->setObjectName(QStringLiteral("L_RESULTADO"));

    BTN_SELECCIONAR = crearBoton("BTN_SELECCIONAR", QStringLiteral("&Seleccionar"), this);
    BTN_SELECCIONAR->setToolTip(QStringLiteral("Seleccionar alumno"));
    // Nothing can be selected until a search has found a student; BTN_BUSCAR_Click sets this state
    // again after each query.
    BTN_SELECCIONAR->setEnabled(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(L_RESULTADO, 1);
    botones->addWidget(BTN_SELECCIONAR);
    botones->addWidget(BTN_CERRAR);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    // Creates the criteria controls, so it must run before the tab order and the connections
    // below, which use their pointers.
    capa->addWidget(construirCriterios());
    capa->addWidget(DBG_LISTADO_ALUMNOS, 1);
    capa->addLayout(botones);
    resize(760, 520);

    ordenarTab({TX_APELLIDO, TX_NOMBRE, CB_TIPODOC, MSKED_NRO_DOC, CB_SEXO, BTN_BUSCAR, BTN_REINICIAR,
                DBG_LISTADO_ALUMNOS, BTN_SELECCIONAR, BTN_CERRAR, BTN_AYUDA});
    // Enter in a criterion searches; on a focused button it presses that button.
    hacerBotonPredeterminado(BTN_BUSCAR);

    connect(CB_TIPODOC, &QComboBox::currentIndexChanged, this, [this] { CB_TIPODOC_Click(); });
    connect(BTN_BUSCAR, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_BUSCAR_Click(); }); });
    connect(BTN_REINICIAR, &QPushButton::clicked, this, [this] { BTN_REINICIAR_Click(); });
    // Going through the button's click keeps its enabled state in force: a double click does
    // nothing while the button is disabled.
    connect(DBG_LISTADO_ALUMNOS, &QAbstractItemView::doubleClicked, BTN_SELECCIONAR, &QPushButton::click);
    // In the result, Enter opens the chosen student.
    ui::installEnterPresses(DBG_LISTADO_ALUMNOS, BTN_SELECCIONAR);
    connect(BTN_SELECCIONAR, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BTN_SELECCIONAR_Click(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    cargarTiposDocumento(CB_TIPODOC, true);
    // Called by hand because loading the types may leave the index unchanged, and then no signal
    // would fit the number box to the current choice.
    CB_TIPODOC_Click();
}

QWidget* F_BUSCAR_ALUMNOS::construirCriterios()
{
    auto* panel = new QWidget(this);
    TX_APELLIDO = crearTexto("TX_APELLIDO", kLargoNombre, panel);
    TX_NOMBRE = crearTexto("TX_NOMBRE", kLargoNombre, panel);
    for (QLineEdit* caja : {TX_APELLIDO, TX_NOMBRE}) {
        ui::installKeyFilter(caja, filtrarNombre);
        ajustarAncho(caja, 24);
    }
    CB_TIPODOC = crearCombo("CB_TIPODOC", panel);
    // The length given here is provisional: CB_TIPODOC_Click fits the box to the document type,
    // for the first time at the end of the constructor.
    MSKED_NRO_DOC = crearTexto("MSKED_NRO_DOC", 0, panel);
    ajustarAncho(MSKED_NRO_DOC, 12);
    CB_SEXO = crearCombo("CB_SEXO", panel);
    // The item data, not the text, drives the search: 1 becomes "F", 2 becomes "M" and the blank
    // entry's 0 leaves the sex out of the filter's values.
    CB_SEXO->addItem(QString(), 0);
    CB_SEXO->addItem(QStringLiteral("Femenino"), 1);
    CB_SEXO->addItem(QStringLiteral("Masculino"), 2);
    BTN_BUSCAR = crearBoton("BTN_BUSCAR", QStringLiteral("&Buscar"), panel);
    BTN_REINICIAR = crearBoton("BTN_REINICIAR", QStringLiteral("&Limpiar"), panel);

    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(etiqueta(QStringLiteral("&Apellido"), TX_APELLIDO, panel), 0, 0);
    capa->addWidget(TX_APELLIDO, 0, 1);
    capa->addWidget(etiqueta(QStringLiteral("&Nombre"), TX_NOMBRE, panel), 0, 2);
    capa->addWidget(TX_NOMBRE, 0, 3);
    capa->addWidget(etiqueta(QStringLiteral("&Tipo Documento"), CB_TIPODOC, panel), 1, 0);
    capa->addWidget(CB_TIPODOC, 1, 1);
    capa->addWidget(etiqueta(QStringLiteral("Nú&mero"), MSKED_NRO_DOC, panel), 1, 2);
    capa->addWidget(MSKED_NRO_DOC, 1, 3, Qt::AlignLeft);
    capa->addWidget(etiqueta(QStringLiteral("Se&xo"), CB_SEXO, panel), 2, 0);
    capa->addWidget(CB_SEXO, 2, 1, Qt::AlignLeft);
    auto* acciones = new QHBoxLayout;
    acciones->addStretch();
    acciones->addWidget(BTN_BUSCAR);
    acciones->addWidget(BTN_REINICIAR);
    capa->addLayout(acciones, 2, 2, 1, 2);
    capa->setColumnStretch(4, 1);
    return panel;
}

void F_BUSCAR_ALUMNOS::abrirModificarAlumno()
{
    mostrar(QStringLiteral("Abrir ficha del alumno"));
}

void F_BUSCAR_ALUMNOS::abrirReubicarAlumno()
{
    mostrar(QStringLiteral("Reubicar alumnos"));
}

void F_BUSCAR_ALUMNOS::abrirBajaAlumno()
{
    mostrar(QStringLiteral("Dar de baja alumnos"));
}

void F_BUSCAR_ALUMNOS::abrirCambiarDocumentoAlumno()
{
    mostrar(QStringLiteral("Cambiar tipo y número de documento de los alumnos"));
}

void F_BUSCAR_ALUMNOS::abrirPromocionarAlumno()
{
    mostrar(QStringLiteral("Movimiento de alumnos"));
}

void F_BUSCAR_ALUMNOS::abrirCargarSAE()
{
    mostrar(QStringLiteral("Cargar datos del Servicio Alimentario Escolar"));
}

void F_BUSCAR_ALUMNOS::abrirCalificaciones()
{
    mostrar(QStringLiteral("Calificaciones y asistencias"));
}

void F_BUSCAR_ALUMNOS::abrirCondicion()
{
    mostrar(QStringLiteral("Condión del alumno"));
}

// Only the caption and the focus are set here. If the same window object is shown again, the
// earlier criteria and results are still there.
void F_BUSCAR_ALUMNOS::mostrar(const QString& titulo)
{
    setWindowTitle(titulo);
    TX_APELLIDO->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// The number box takes the length and pattern of the chosen type; without a document there is
// no number to type.
void F_BUSCAR_ALUMNOS::CB_TIPODOC_Click()
{
    // With no type selected the current text is empty, and the box is adjusted for that case as
    // well.
    ajustarCajaDocumento(MSKED_NRO_DOC, CB_TIPODOC->currentText());
}

void F_BUSCAR_ALUMNOS::BTN_REINICIAR_Click()
{
    TX_APELLIDO->clear();
    TX_NOMBRE->clear();
    MSKED_NRO_DOC->clear();
    CB_SEXO->setCurrentIndex(0);
    // Index -1 leaves no type selected. If one was selected, the change signal runs
    // CB_TIPODOC_Click and the number box is fitted again. The results of the last search stay in
    // the grid and can still be selected.
    CB_TIPODOC->setCurrentIndex(-1);
}

void F_BUSCAR_ALUMNOS::BTN_BUSCAR_Click()
{
    FiltroAlumno filtro;
    filtro.apellido = TX_APELLIDO->text().trimmed();
    filtro.Nombre = TX_NOMBRE->text().trimmed();
    filtro.nroDoc = MSKED_NRO_DOC->text().trimmed();
    // With no current entry the data is an invalid QVariant, which toInt() turns into 0, the same
    // as the blank entry.
    const int sexo = CB_SEXO->currentData().toInt();
    filtro.Sexo = sexo == 1 ? QStringLiteral("F") : sexo == 2 ? QStringLiteral("M") : QString();
    filtro.tipoDoc = CB_TIPODOC->currentText().trimmed();
    // The year is taken from the locked heading box, so the search uses the year the user sees.
    filtro.AnioLectivo = TX_ANIO_LECTIVO->text();
    filtro.Clave = establecimientoActual().Clave();
    const ConsultaSql busqueda = filtro.retornarBusqueda();

    // A search by name finds some hundreds of students at most: read whole in one run, its count
    // comes with it instead of a second run of the join. Other searches may list the whole
    // school and keep the grid's pages.
    const bool porNombre = !filtro.apellido.isEmpty() || !filtro.Nombre.isEmpty();
    // Set before setQuery so that the new query already runs with it. A surname with 300 matches
    // fits in one page of 4096, while a search by document number alone uses paginaComun_.
    Dt_alumnos->setPageSize(porNombre ? 4096 : paginaComun_);
    Dt_alumnos->setQuery(busqueda.sql, busqueda.params);
    titularColumnasAlumnos(*Dt_alumnos);
    const int cantidad = Dt_alumnos->totalRowCount();
    // The first match becomes current, so Enter in the grid can open it at once. Without matches
    // the row is -1 and the button below is disabled.
    DBG_LISTADO_ALUMNOS->setCurrentRow(cantidad > 0 ? 0 : -1);
    L_RESULTADO->setText("Total de alumnos: " + QString::number(cantidad));
    BTN_SELECCIONAR->setEnabled(cantidad > 0);
}

void F_BUSCAR_ALUMNOS::BTN_SELECCIONAR_Click()
{
    const int fila = DBG_LISTADO_ALUMNOS->currentRow();
    if (fila >= 0) {
        const auto texto = [&](const char* campo) { return Dt_alumnos->value(fila, QString::fromLatin1(campo)).toString(); };
        // The row's values are copied before the second dialog opens, and the lambda captures them
        // by reference. They are declared before the dialog and so are destroyed after it, which
        // keeps the references valid whenever its signal fires.
        const QString tipoDoc = texto("TIPO_DOC");
        const QString nroDoc = texto("NRO_DOC");
        const QString apellido = texto("APELLIDOS");
        const QString nombre = texto("NOMBRES");
        F_SELECCIONAR_INSCRIPCIONES fSeleccionarInscripcion(this);
        connect(&fSeleccionarInscripcion, &F_SELECCIONAR_INSCRIPCIONES::seleccionarInscripcion, this,
                [&](qint32 idInscripcion, qint32 idSeccion, qint32 nivel, short anioEstudio, short ciclo) {
                    emit buscar(idInscripcion, idSeccion, tipoDoc, nroDoc, apellido, nombre, nivel, anioEstudio,
                                ciclo);
                });
        // The search remains open behind this dialog, and buscar is emitted from inside this call
        // if an inscription is picked.
        fSeleccionarInscripcion.abrir(tipoDoc, nroDoc);
    }
    // The window closes as accepted even when no inscription was picked or no row was current. The
    // dialog's result therefore does not prove a choice; only buscar does.
    accept();
}
