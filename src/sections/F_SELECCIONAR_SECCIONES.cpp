/*
 * Shows a modal list of sections and hands the caller the one chosen. The public openers differ
 * mainly in the query they ask of the current establishment and in the year used for counting;
 * they go through cargar, which fills the model and selects a row, and then mostrar, which runs
 * the dialog. Moving through the grid recounts the label, and the button, Enter or a double click
 * leads to BTN_VER_SECCION_Click, which emits the two signals and accepts. One instance can be
 * opened repeatedly, because cargar replaces the list and the counting year on each call.
 */
#include "sections/F_SELECCIONAR_SECCIONES.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/GrillaSeccionesVentana.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

F_SELECCIONAR_SECCIONES::F_SELECCIONAR_SECCIONES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_SELECCIONAR_SECCIONES"));
    setWindowTitle(" Lista de " + establecimientoActual().palabraSeccion(true, false));

    secciones_ = new ui::SqlQueryModel(baseDatos(), this);
    DBG_SECCIONES = new ui::DataGrid(this);
    DBG_SECCIONES->setObjectName(QStringLiteral("DBG_SECCIONES"));
    DBG_SECCIONES->setModel(secciones_);
    L_cantAlumnos = new QLabel(this);
    L_cantAlumnos->setObjectName(QStringLiteral("L_cantAlumnos"));
    BTN_VER_SECCION = crearBoton("BTN_VER_SECCION", QStringLiteral("&Seleccionar"), this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    // Enter on the chosen row chooses it, as a double click does.
    hacerBotonPredeterminado(BTN_VER_SECCION);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_VER_SECCION);
    botones->addWidget(BTN_CERRAR);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(DBG_SECCIONES, 1);
    capa->addWidget(L_cantAlumnos);
    capa->addLayout(botones);
    setTabOrder(DBG_SECCIONES, BTN_VER_SECCION);
    setTabOrder(BTN_VER_SECCION, BTN_CERRAR);
    resize(860, 460);

    // setModel gives the view its selection model, so this must stay after it; connected earlier,
    // it would have none to watch, or one that is then replaced.
    connect(DBG_SECCIONES->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { actualizarCantidad(); });
    // The double click goes through the button, so both share one path and a disabled button would
    // stop both.
    connect(DBG_SECCIONES, &QAbstractItemView::doubleClicked, BTN_VER_SECCION, &QPushButton::click);
    connect(BTN_VER_SECCION, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BTN_VER_SECCION_Click(); }); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

void F_SELECCIONAR_SECCIONES::abrir(bool cantAlumnos, short& anioLectivo)
{
    if (anioLectivo == -1)
        anioLectivo = retornarAnioLectivo();
    cargar(establecimientoActual().sqlSecciones(QString(), anioLectivo), anioLectivo);
    L_cantAlumnos->setVisible(cantAlumnos);
    mostrar();
}

void F_SELECCIONAR_SECCIONES::abrir3Ciclo(short anioLectivo, bool cantAlumnos)
{
    cargar(establecimientoActual().sqlSecciones(QStringLiteral(" S.ct_ano_es >= 7 "), anioLectivo), anioLectivo);
    L_cantAlumnos->setVisible(cantAlumnos);
    mostrar();
}

void F_SELECCIONAR_SECCIONES::abrirReubicar(qint32 idSeccion)
{
    cargar(establecimientoActual().sqlSeccionesReubicar(idSeccion), retornarAnioLectivo());
    mostrar();
}

void F_SELECCIONAR_SECCIONES::abrirPromocion(qint32 codigoNivel, short idEstado, short anioEstudioActual,
                                             short ciclo, short modalidad)
{
    cargar(establecimientoActual().sqlSeccionesPromocion(codigoNivel, idEstado, anioEstudioActual, ciclo, modalidad),
           retornarAnioDestino());
    mostrar();
}

void F_SELECCIONAR_SECCIONES::abrirInscripcionTransitoria(short anioLectivo, db::Recordset& oferta)
{
    cargar(establecimientoActual().sqlSeccionesInscripcionTransitoria(anioLectivo, oferta), anioLectivo);
    mostrar();
}

bool F_SELECCIONAR_SECCIONES::abrirTPP(short anioEstudio, short anioLectivo)
{
    cargar(establecimientoActual().sqlSecciones(
               " (SECCIONES.CT_NIVEL = 34) AND SECCIONES.CT_ANO_ES = " + QString::number(anioEstudio), anioLectivo),
           anioLectivo);
    // cargar has already run, so the row count settles the matter before the dialog is shown; the
    // caller must test the result.
    if (secciones_->rowCount() == 0) {
        mostrarInformacion(QStringLiteral("No hay secciones de TPP."));
        return false;
    }
    mostrar();
    return true;
}

// The label counts in the year listed (the target year for a promotion), not always in the
// working year: a list of another year then shows that year's students.
void F_SELECCIONAR_SECCIONES::cargar(const ConsultaSql& consulta, short anioCuenta)
{
    // Set before the grid is touched: setCurrentRow can fire currentRowChanged, and
    // actualizarCantidad then counts with this year.
    anioCuenta_ = anioCuenta;
    cargarGrillaSecciones(*secciones_, consulta);
    DBG_SECCIONES->setCurrentRow(secciones_->rowCount() > 0 ? 0 : -1);
    // Called directly as well, because an empty list may bring no row change and the label would
    // keep the count of the previous list.
    actualizarCantidad();
}

void F_SELECCIONAR_SECCIONES::mostrar()
{
    DBG_SECCIONES->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_SELECCIONAR_SECCIONES::actualizarCantidad()
{
    const qint32 id = idSeccionActual(*DBG_SECCIONES);
    // A negative id means there is no current row; a section without students still gets its text,
    // starting with 0.
    if (id < 0) {
        L_cantAlumnos->clear();
        return;
    }
    L_cantAlumnos->setText(QString::number(contarInscriptosSeccion(id, anioCuenta_)) + " alumnos en " +
                           establecimientoActual().palabraSeccion(false, true, false));
}

void F_SELECCIONAR_SECCIONES::BTN_VER_SECCION_Click()
{
    if (secciones_->query().isEmpty())
        return;
    const qint32 id = idSeccionActual(*DBG_SECCIONES);
    if (id < 0) {
        avisarSinSecciones();
        return;
    }
    // Slots connected directly run inside these two emits, so the caller already holds the id and
    // the text when mostrar returns.
    emit seleccionarSeccion(id);
    emit caracteristicaSeccion(describirSeccionGrilla(DBG_SECCIONES));
    accept();
}
