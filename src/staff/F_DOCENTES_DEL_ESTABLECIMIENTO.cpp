/*
 * Shows the school's posts in one grid and, for the selected post, its linked sections in a second
 * grid with detail boxes below. A change of row in the first grid reads the post's ids, reloads
 * its links and then refreshes details, heading and buttons; a change in the second refreshes only
 * the link's boxes. Child windows are opened through one helper that refreshes this window
 * afterwards, with a full reload when the shared DocenteNuevo flag is set. A school without staff
 * gets a window of choices instead of the list. EstabPofa must be set before the window is opened.
 */
#include "staff/F_DOCENTES_DEL_ESTABLECIMIENTO.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/GrillaDatos.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/RegistrosPofa.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "abridores/AbridoresPofa.h"
#include "staff/EstablecimientoPofa.h"
#include "staff/FichaCargo.h"
#include "staff/frmSinDocentes.h"
#include "staff/frm_Driver.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Docentes);

QLineEdit* crearCaja(const char* nombre, QWidget* padre, int caracteres)
{
    QLineEdit* caja = crearTexto(nombre, 0, padre);
    bloquearCaja(caja);
    ajustarAncho(caja, caracteres);
    return caja;
}

// A link's labour situation with the schools it passes to or comes from.
QString situacionLaboral(const QVariant& descripcion, const QVariant& pasoA, const QVariant& provieneDe)
{
    QString texto = db::toText(descripcion);
    // Blank school keys add nothing. A description "X" with "0123" to pass to and none to come
    // from gives "X (0123) ".
    if (!db::toText(pasoA).trimmed().isEmpty())
        texto += " (" + db::toText(pasoA) + ") ";
    if (!db::toText(provieneDe).trimmed().isEmpty())
        texto += " (" + db::toText(provieneDe) + ") ";
    return texto;
}

QString fechaVisible(const QVariant& fecha)
{
    // Only the first ten characters are read as a date, so "2024-03-05 00:00:00" shows as
    // "05/03/2024". Text that is no valid ISO date is shown unchanged.
    const QDate d = QDate::fromString(db::toText(fecha).left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : db::toText(fecha);
}

}  // namespace

F_DOCENTES_DEL_ESTABLECIMIENTO::F_DOCENTES_DEL_ESTABLECIMIENTO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_DOCENTES_DEL_ESTABLECIMIENTO"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(
        crearTitulo("lblTitulo", QStringLiteral("DOCENTES Y CARGOS DEL ESTABLECIMIENTO"), this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);

    Dt_DOCENTES = new ui::SqlQueryModel(baseDatos(), this);
    DBG_Docentes = new ui::DataGrid(this);
    DBG_Docentes->setObjectName(QStringLiteral("DBG_Docentes"));
    DBG_Docentes->setModel(Dt_DOCENTES);
    Dt_SECCIONES = new ui::SqlQueryModel(baseDatos(), this);
    DBG_SECCIONES = new ui::DataGrid(this);
    DBG_SECCIONES->setObjectName(QStringLiteral("DBG_SECCIONES"));
    DBG_SECCIONES->setModel(Dt_SECCIONES);

    lblDocente = new QLabel(this);
    lblDocente->setObjectName(QStringLiteral("lblDocente"));
    lblDocente->setWordWrap(true);

    auto* centro = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(DBG_Docentes, 3);
    izquierda->addWidget(lblDocente);
    // The panel places DBG_SECCIONES in its layout, so both grids must exist before this call. The
    // tab order and the connections below in turn need the controls that the three builders
    // create.
    izquierda->addWidget(construirDetalles(), 2);
    izquierda->addWidget(construirBusqueda());
    centro->addLayout(izquierda, 1);
    centro->addWidget(construirBotones());

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addLayout(centro, 1);
    resize(1000, 700);

    ordenarTab({DBG_Docentes, BTN_agregar, BTN_MODIFICAR, BTN_Vincular_Seccion, BTN_DAR_BAJA, BTN_Buscar, BTN_DDJJ,
                BTN_CERRAR, BTN_AYUDA, DBG_SECCIONES, chkNoExiste, msk_documento, cmdAceptarBusqueda,
                cmdCancelarBusqueda});

    // Connected after setModel, because a Qt view gets a new selection model with each model and a
    // connection to the earlier one would not follow.
    connect(DBG_Docentes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { seleccionarFila(); }); });
    connect(DBG_SECCIONES->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { mostrarVinculo(); }); });
    // Listens to clicked, which setChecked does not emit. refrescarButtons can therefore put the
    // box back to the stored value without calling itself again.
    connect(chkNoExiste, &QCheckBox::clicked, this, [this] { ejecutarAccion([this] { refrescarButtons(true); }); });
    connect(BTN_agregar, &QPushButton::clicked, this, [this] {
        abrirDesde([this] {
            // Set before the card opens, so that Form_Activate reloads the list on return instead
            // of only refreshing the details.
            EstabPofa->DocenteNuevo = true;
            EstabPofa->agregarDocente(false);
        });
    });
    connect(BTN_MODIFICAR, &QPushButton::clicked, this, [this] {
        abrirDesde([this] {
            EstabPofa->DocenteNuevo = true;
            EstabPofa->modificarDocente(idDocente_, idCargo_);
        });
    });
    connect(BTN_Vincular_Seccion, &QPushButton::clicked, this, [this] {
        abrirDesde([this] {
            // The heading text built by mostrarEncabezados goes along as the teacher's
            // description, so it must match the selected row by now.
            EstabPofa->VincularCargo(idDocente_, idCargo_, db::toText(campo("cb_chm")), db::toText(campo("CB_HORASM")),
                                     rama_, lblDocente->text());
        });
    });
    connect(BTN_DAR_BAJA, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_DAR_BAJA_Click(); }); });
    connect(BTN_Buscar, &QPushButton::clicked, this, [this] {
        fmeBuscar->setVisible(true);
        msk_documento->clear();
        msk_documento->setFocus();
    });
    connect(cmdAceptarBusqueda, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { cmdAceptarBusqueda_Click(); }); });
    // Enter in the document box works as a click on the accept button.
    connect(msk_documento, &QLineEdit::returnPressed, cmdAceptarBusqueda, &QPushButton::click);
    connect(cmdCancelarBusqueda, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { cmdCancelarBusqueda_Click(); }); });
    // Not wrapped in ejecutarAccion like the other actions: the handler catches its own exceptions
    // and shows one message for them.
    connect(BTN_DDJJ, &QPushButton::clicked, this, [this] { BTN_DDJJ_Click(); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* F_DOCENTES_DEL_ESTABLECIMIENTO::construirDetalles()
{
    auto* panel = new QWidget(this);
    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    txtFecha_Novedad = crearCaja("txtFecha_Novedad", panel, 10);
    txtSituacionLaboral = crearCaja("txtSituacionLaboral", panel, 24);
    txtHorasModulos = crearCaja("txtHorasModulos", panel, 6);
    txtCarrera = crearCaja("txtCarrera", panel, 24);
    txtAreaAsignatura = crearCaja("txtAreaAsignatura", panel, 24);
    txtSituacionFrenteAlumnado = crearCaja("txtSituacionFrenteAlumnado", panel, 16);
    txtObservacionesSecciones = crearCaja("txtObservacionesSecciones", panel, 30);

    auto* datos = new QFormLayout;
    datos->addRow(QStringLiteral("Fecha de la Información"), txtFecha_Novedad);
    datos->addRow(QStringLiteral("Sit. Laboral"), txtSituacionLaboral);
    datos->addRow(QStringLiteral("Hs./Mód."), txtHorasModulos);
    datos->addRow(QStringLiteral("Carrera"), txtCarrera);
    datos->addRow(QStringLiteral("Area/Asignatura"), txtAreaAsignatura);

    auto* frente = new QGroupBox(QStringLiteral(" Situación Frente a Alumnos "), panel);
    (new QVBoxLayout(frente))->addWidget(txtSituacionFrenteAlumnado);
    auto* observaciones = new QGroupBox(QStringLiteral(" Observaciones "), panel);
    (new QVBoxLayout(observaciones))->addWidget(txtObservacionesSecciones);
    chkNoExiste = new QCheckBox(QStringLiteral("&NO EXISTE el cargo en el establecimiento"), panel);
    chkNoExiste->setObjectName(QStringLiteral("chkNoExiste"));

    auto* derecha = new QVBoxLayout;
    derecha->addLayout(datos);
    derecha->addWidget(frente);
    derecha->addWidget(observaciones);
    derecha->addWidget(chkNoExiste);
    derecha->addStretch();
    capa->addWidget(DBG_SECCIONES, 0, 0);
    capa->addLayout(derecha, 0, 1);
    capa->setColumnStretch(0, 1);
    return panel;
}

QWidget* F_DOCENTES_DEL_ESTABLECIMIENTO::construirBusqueda()
{
    fmeBuscar = new QGroupBox(QStringLiteral(" Búsqueda por Documento "), this);
    fmeBuscar->setObjectName(QStringLiteral("fmeBuscar"));
    msk_documento = crearTexto("msk_documento", 10, fmeBuscar);
    // Letters, digits and blanks only. The pattern also accepts an empty text, so the user can
    // delete everything and start again.
    msk_documento->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9 ]*")), msk_documento));
    // Turns each edit into capitals. setText does not emit textEdited, so there is no loop, but it
    // moves the cursor to the end; without putting it back, typing in the middle of the number
    // would jump.
    connect(msk_documento, &QLineEdit::textEdited, msk_documento, [this](const QString& texto) {
        const int cursor = msk_documento->cursorPosition();
        msk_documento->setText(texto.toUpper());
        msk_documento->setCursorPosition(cursor);
    });
    ajustarAncho(msk_documento, 10);
    cmdAceptarBusqueda = crearBoton("cmdAceptarBusqueda", QStringLiteral("&Aceptar"), fmeBuscar);
    cmdCancelarBusqueda = crearBoton("cmdCancelarBusqueda", QStringLiteral("&Cancelar"), fmeBuscar);
    auto* capa = new QHBoxLayout(fmeBuscar);
    capa->addWidget(msk_documento);
    capa->addWidget(cmdAceptarBusqueda);
    capa->addWidget(cmdCancelarBusqueda);
    capa->addStretch();
    // Hidden until BTN_Buscar shows it; a successful search or Cancelar hides it again.
    fmeBuscar->setVisible(false);
    return fmeBuscar;
}

QWidget* F_DOCENTES_DEL_ESTABLECIMIENTO::construirBotones()
{
    auto* panel = new QWidget(this);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    BTN_agregar = crearBoton("BTN_agregar", QStringLiteral("&Dar de Alta"), panel);
    BTN_MODIFICAR = crearBoton("BTN_MODIFICAR", QStringLiteral("Abrir &ficha"), panel);
    BTN_Vincular_Seccion = crearBoton("BTN_Vincular_Seccion", QStringLiteral("&Vincular Cargo"), panel);
    BTN_DAR_BAJA = crearBoton("BTN_DAR_BAJA", QStringLiteral("Dar de &Baja"), panel);
    BTN_Buscar = crearBoton("BTN_Buscar", QStringLiteral("B&uscar"), panel);
    BTN_DDJJ = crearBoton("BTN_DDJJ", QStringLiteral("Declaración &Jurada"), panel);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("C&errar"), panel);
    BTN_AYUDA = crearBotonAyuda(kAyuda, panel);
    for (QPushButton* boton : {BTN_agregar, BTN_MODIFICAR, BTN_Vincular_Seccion, BTN_DAR_BAJA, BTN_Buscar, BTN_DDJJ,
                               BTN_CERRAR, BTN_AYUDA})
        capa->addWidget(boton);
    capa->addStretch();
    return panel;
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::abrir()
{
    // With no teacher holding a post, the list is not shown at all: the user chooses how to load
    // the staff.
    if (EstabPofa->ExistePersonalPofa(establecimientoActual().Clave()) <= 0) {
        frmSinDocentes sinDocentes(this);
        // Stays -1 when the window is closed without a choice, and OpcionSinDocentes then does
        // nothing. The signal only records the choice; it is acted on after the window has
        // finished.
        int opcion = -1;
        connect(&sinDocentes, &frmSinDocentes::OpcionSinDocentes, this, [&opcion](int o) { opcion = o; });
        ui::DialogService::instance().runModal(sinDocentes);
        OpcionSinDocentes(opcion);
        return;
    }
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // Fills the grids before the window appears, since runModal comes back only when the user is
    // done.
    cargarLista();
    DBG_Docentes->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// After the manual load the list opens again, and offers the choice again while still empty.
void F_DOCENTES_DEL_ESTABLECIMIENTO::abrirCargaManual()
{
    ejecutarAccion([this] { abridoresPofa().F_DOCENTE_CARGOS.abrirAgregar(EstabPofa); });
    abrir();
}

// 0 opens the window that asks for a unit, 1 the manual load; other values do nothing. The manual
// load calls abrir again, so the calls nest for as long as the school stays empty and the user
// keeps choosing it.
void F_DOCENTES_DEL_ESTABLECIMIENTO::OpcionSinDocentes(int intOpcion)
{
    if (intOpcion == 0) {
        frm_Driver unidad(this);
        unidad.abrir(EstabPofa);
    } else if (intOpcion == 1) {
        abrirCargaManual();
    }
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::Form_Activate()
{
    ejecutarAccion([this] {
        if (EstabPofa->DocenteNuevo) {
            cargarLista();
            buscarCargo(idCargo_);
            DBG_Docentes->setFocus();
            // Cleared only after the reload. If the reload throws, the flag stays set and the next
            // return from a child window tries again.
            EstabPofa->DocenteNuevo = false;
        } else {
            mostrarDetalles();
            mostrarEncabezados();
        }
    });
}

// Calls Form_Activate directly once the opener is done, so the refresh does not depend on the
// window system's activation events.
void F_DOCENTES_DEL_ESTABLECIMIENTO::abrirDesde(const std::function<void()>& abrirVentanaHija)
{
    ejecutarAccion(abrirVentanaHija);
    Form_Activate();
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::cargarLista()
{
    const ConsultaSql consulta = EstabPofa->retornarDocentesCargos(establecimientoActual().Clave());
    {
        // Keeps currentRowChanged quiet while rows, columns and selection are being replaced;
        // otherwise seleccionarFila could run on a half-built list.
        const QSignalBlocker silencio(DBG_Docentes->selectionModel());
        Dt_DOCENTES->setQuery(consulta.sql, consulta.params);
        // The columns are taken from the model after the query has run, then given their captions
        // and layout, then applied; the order cannot change.
        QList<ColumnaGrilla> columnas = columnasGrilla(*Dt_DOCENTES);
        EstabPofa->encabezamientoDocentes(columnas);
        aplicarColumnasGrilla(*Dt_DOCENTES, columnas);
        DBG_Docentes->setCurrentRow(Dt_DOCENTES->rowCount() > 0 ? 0 : -1);
    }
    // Stands in for the blocked signal. It also covers the empty list, where no row is current and
    // the dependent controls have to be cleared.
    seleccionarFila();
}

QVariant F_DOCENTES_DEL_ESTABLECIMIENTO::campo(const QString& nombre) const
{
    const int fila = DBG_Docentes->currentRow();
    // Without a current row the invalid QVariant reads as 0, false or empty text, so callers can
    // convert it without a test of their own.
    return fila < 0 ? QVariant() : Dt_DOCENTES->value(fila, nombre);
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::seleccionarFila()
{
    const bool hayFila = DBG_Docentes->currentRow() >= 0;
    // Copies the selection into fields that the other methods use. With no row both ids become 0,
    // and the link query runs with them so that the second grid is refreshed as well.
    idDocente_ = hayFila ? campo("Id_Docente").toInt() : 0;
    idCargo_ = hayFila ? campo("Id_Cargo").toInt() : 0;
    rama_ = db::toText(campo("cb_rama"));
    const ConsultaSql vinculos = EstabPofa->retornarSeccionesVinculadas(idDocente_, idCargo_, rama_);
    {
        // Blocked for the same reason as in cargarLista; mostrarDetalles ends in mostrarVinculo,
        // which does what the signal would have done.
        const QSignalBlocker silencio(DBG_SECCIONES->selectionModel());
        Dt_SECCIONES->setQuery(vinculos.sql, vinculos.params);
        QList<ColumnaGrilla> columnas = columnasGrilla(*Dt_SECCIONES);
        EstabPofa->encabezamientoSeccionesVinculadas(columnas);
        aplicarColumnasGrilla(*Dt_SECCIONES, columnas);
        DBG_SECCIONES->setCurrentRow(Dt_SECCIONES->rowCount() > 0 ? 0 : -1);
    }
    mostrarDetalles();
    mostrarEncabezados();
    refrescarButtons(false);
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::buscarCargo(qint32 idCargo)
{
    for (int i = 0; i < Dt_DOCENTES->totalRowCount(); ++i) {
        if (Dt_DOCENTES->value(i, QStringLiteral("Id_Cargo")).toInt() == idCargo) {
            // Moving to another row fires the selection signal, so seleccionarFila refreshes the
            // rest. An id that is not found leaves the selection where it was.
            DBG_Docentes->setCurrentRow(i);
            return;
        }
    }
}

// The first link's date and observations, or the post's other situation.
void F_DOCENTES_DEL_ESTABLECIMIENTO::mostrarDetalles()
{
    const bool hayVinculos = Dt_SECCIONES->rowCount() > 0;
    txtFecha_Novedad->setText(hayVinculos ? fechaVisible(Dt_SECCIONES->value(0, QStringLiteral("fecha")))
                                          : QStringLiteral("__/__/____"));
    txtObservacionesSecciones->setText(hayVinculos ? db::toText(Dt_SECCIONES->value(0, QStringLiteral("observaciones")))
                                                   : QString());
    const ConsultaSql consulta = EstabPofa->retornarSituacionFrenteAlumnado(idDocente_, idCargo_);
    db::Recordset situacion = baseDatos().openRecordset(consulta.sql, consulta.params);
    // Kept as a field because mostrarVinculo uses it to decide what to clear, and refrescarButtons
    // to refuse a change to the post.
    haySituacion_ = !situacion.eof();
    if (!haySituacion_) {
        txtSituacionFrenteAlumnado->clear();
    } else {
        // The other situation takes precedence over the date and observations of the first link
        // written above.
        txtFecha_Novedad->setText(fechaVisible(situacion.value("Fecha")));
        txtObservacionesSecciones->setText(db::toText(situacion.value("Observaciones")));
        txtSituacionFrenteAlumnado->setText(db::toText(situacion.value("descripcionFrenteAlumnado")));
        txtSituacionLaboral->setText(situacionLaboral(situacion.value("descripcionLaboral"),
                                                      situacion.value("ClavePasoA"),
                                                      situacion.value("ClaveProvieneDe")));
    }
    // Runs last, so a selected link has the final word on date, observations and labour situation.
    // Of a situation shown at the same time, only txtSituacionFrenteAlumnado then remains.
    mostrarVinculo();
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::mostrarVinculo()
{
    const int fila = DBG_SECCIONES->currentRow();
    if (fila < 0) {
        for (QLineEdit* caja : {txtHorasModulos, txtCarrera, txtAreaAsignatura})
            caja->clear();
        // With no link selected, these two boxes may hold the values of the other situation that
        // mostrarDetalles has just written, so they are emptied only when there is none.
        if (!haySituacion_) {
            txtObservacionesSecciones->clear();
            txtSituacionLaboral->clear();
        }
        return;
    }
    const auto valor = [&](const char* nombre) { return Dt_SECCIONES->value(fila, QString::fromLatin1(nombre)); };
    txtHorasModulos->setText(db::toText(valor("horasModulos")));
    txtCarrera->setText(db::toText(valor("desc_carrera")));
    txtAreaAsignatura->setText(db::toText(valor("desc_area")));
    txtObservacionesSecciones->setText(db::toText(valor("observaciones")));
    txtFecha_Novedad->setText(fechaVisible(valor("fecha")));
    txtSituacionLaboral->setText(situacionLaboral(valor("descripcion"), valor("clavePasoA"), valor("claveProvieneDe")));
}

// The selected row as the visible columns' captions and values.
void F_DOCENTES_DEL_ESTABLECIMIENTO::mostrarEncabezados()
{
    const int fila = DBG_Docentes->currentRow();
    if (fila < 0) {
        lblDocente->clear();
        return;
    }
    QStringList partes;
    // Hidden columns are skipped. Two visible ones captioned A and B with values 1 and 2 give "A:
    // 1 - B: 2".
    for (int c = 0; c < Dt_DOCENTES->columnFormatCount(); ++c) {
        const ui::ColumnFormat& formato = Dt_DOCENTES->columnFormat(c);
        if (formato.visible)
            partes << formato.caption + ": " +
                          Dt_DOCENTES->data(Dt_DOCENTES->index(fila, c), Qt::DisplayRole).toString();
    }
    lblDocente->setText(partes.join(QStringLiteral(" - ")));
}

// With true, which only the click on chkNoExiste passes, it first tries to change the post's mark;
// with false it only brings the box and the buttons in line with the selected row.
void F_DOCENTES_DEL_ESTABLECIMIENTO::refrescarButtons(bool cambiar)
{
    const bool hayFila = DBG_Docentes->currentRow() >= 0;
    if (cambiar && hayFila) {
        if (Dt_SECCIONES->rowCount() > 0 || haySituacion_) {
            mostrarInformacion(QStringLiteral("El cargo tiene datos vinculados.\nNo puede ser modificado"));
            // The click has already flipped the box, so it is set back to the stored value.
            chkNoExiste->setChecked(campo("NoExiste").toBool());
            DBG_Docentes->setFocus();
        } else if (campo("RRHH").toBool()) {
            // Copied before the reload, because cargarLista selects the first row and
            // seleccionarFila then overwrites idCargo_ with that row's post.
            const qint32 id = idCargo_;
            CargoPofa cargo;
            cargo.Id_Cargo = id;
            cargo.cb_clave = establecimientoActual().Clave();
            cargo.alternarNoExiste();
            // The reload calls this method again with false. Once buscarCargo has returned to the
            // post, the lines below the branch set the box and buttons from its new mark.
            cargarLista();
            buscarCargo(id);
            DBG_Docentes->setFocus();
        } else {
            // A post without the RRHH mark can be deleted through BTN_DAR_BAJA, so it is not
            // marked as missing. Nothing was changed, so the buttons stay as they are.
            mostrarInformacion(QStringLiteral("Datos personales y cargo agregado por el usuario.\nPuede ser eliminado"));
            chkNoExiste->setChecked(campo("NoExiste").toBool());
            return;
        }
    }
    chkNoExiste->setChecked(hayFila && campo("NoExiste").toBool());
    chkNoExiste->setEnabled(hayFila);
    const bool activo = hayFila && !campo("NoExiste").toBool();
    // An empty list still allows adding. A selected post marked as not existing disables this
    // button and the three below.
    BTN_agregar->setEnabled(!hayFila || activo);
    BTN_MODIFICAR->setEnabled(activo);
    BTN_Vincular_Seccion->setEnabled(activo);
    BTN_DAR_BAJA->setEnabled(activo);
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::BTN_DAR_BAJA_Click()
{
    // The reverse of the rule for chkNoExiste: a post with the RRHH mark can be marked as not
    // existing but not deleted.
    if (DBG_Docentes->currentRow() < 0 || campo("RRHH").toBool()) {
        mostrarInformacion(QStringLiteral("El cargo no puede ser dado de baja"));
        return;
    }
    const QString clave = establecimientoActual().Clave();
    VincularSecciones secciones;
    secciones.Id_Docente = idDocente_;
    secciones.Id_Cargo = idCargo_;
    secciones.AnioLectivo = retornarAnioLectivo();
    secciones.Clave = clave;
    VincularOtros otros;
    otros.Id_Docente = idDocente_;
    otros.Id_Cargo = idCargo_;
    otros.AnioLectivo = retornarAnioLectivo();
    otros.Clave = clave;
    // Links to sections and links of the other kind are separate records, and one of either in the
    // working year is enough to keep the post.
    if (secciones.CargoVinculado() || otros.CargoVinculado()) {
        mostrarInformacion(QStringLiteral("Cargo vinculado\nNo puede ser eliminado"));
        return;
    }
    CargoPofa cargo;
    cargo.Id_Docente = idDocente_;
    cargo.Id_Cargo = idCargo_;
    // A link of another year is the teacher's history: the post stays with him.
    const QVariant anioVinculado = cargo.anioVinculado();
    if (!db::isNullOrEmpty(anioVinculado)) {
        mostrarInformacion(QStringLiteral("Cargo vinculado en el año lectivo %1\nNo puede ser eliminado")
                               .arg(anioVinculado.toInt()));
        return;
    }
    // Asked only after all the refusals. Any answer but Yes leaves post and teacher untouched.
    if (mostrarMensaje(QStringLiteral("Si es el único cargo que tiene el docente, se darán de baja los datos personales "
                                      "del mismo. \nProcede a la baja del cargo..?"),
                       ui::MessageIcon::Critical, QString(), ui::MessageButtons::YesNo) != ui::MessageResult::Yes)
        return;

    // The post and, when it was his last, the teacher go together or not at all.
    bool sinCargos = false;
    {
        // The inner block ends the transaction before any message is shown, so the database is not
        // held while the user reads.
        db::Transaction transaccion(baseDatos());
        cargo.eliminarCargo();
        DocentePofa docente;
        docente.Id_Docente = idDocente_;
        // Asked after the post has been deleted; before that, the post itself would still count
        // and the teacher would never be found without posts.
        sinCargos = !docente.tieneCargos();
        if (sinCargos)
            docente.eliminarDocente();
        transaccion.commit();
    }
    mostrarInformacion(sinCargos ? QStringLiteral("Han sido borrados el cargo y los datos personales del docente")
                                 : QStringLiteral("El cargo ha sido borrado con éxito"));
    cargarLista();
    // Deleting the last post leaves nothing to show, so the window closes.
    if (Dt_DOCENTES->rowCount() == 0) {
        mostrarInformacion(QStringLiteral("No hay docentes cargados en el establecimiento.\nSe procederá a cerrar el "
                                          "formulario"));
        reject();
    }
}

bool F_DOCENTES_DEL_ESTABLECIMIENTO::datosDocumentoCorrectos(QLineEdit* documento)
{
    // Only the length is tested, without outer blanks: "1234567" is refused and "12345678"
    // accepted. Letters count like digits.
    if (documento->text().trimmed().size() >= 8)
        return true;
    mostrarError(kVerifiqueDocDocente);
    documento->setFocus();
    return false;
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::cmdAceptarBusqueda_Click()
{
    if (!datosDocumentoCorrectos(msk_documento))
        return;
    const QString buscado = msk_documento->text().trimmed();
    for (int i = 0; i < Dt_DOCENTES->totalRowCount(); ++i) {
        // The whole number must match, whatever the case of its letters. When several rows carry
        // the same document, the first one is selected.
        if (db::toText(Dt_DOCENTES->value(i, QStringLiteral("documento"))).compare(buscado, Qt::CaseInsensitive) == 0) {
            fmeBuscar->setVisible(false);
            DBG_Docentes->setCurrentRow(i);
            DBG_Docentes->setFocus();
            return;
        }
    }
    // The search panel stays open with the number in it, so that it can be corrected and tried
    // again.
    mostrarInformacion(QStringLiteral("Número de documento inexistente"));
    msk_documento->setFocus();
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::cmdCancelarBusqueda_Click()
{
    fmeBuscar->setVisible(false);
    // Returns to the post last read by seleccionarFila if the grid stands on another. In an empty
    // list both sides are 0 and no search is made.
    if (campo("Id_Cargo").toInt() != idCargo_)
        buscarCargo(idCargo_);
    DBG_Docentes->setFocus();
}

void F_DOCENTES_DEL_ESTABLECIMIENTO::BTN_DDJJ_Click()
{
    // A failure in the check, in the rebuilding or in the printing ends in the same message.
    try {
        if (!EstabPofa->verificarDeclaracionJurada()) {
            mostrarInformacion(QStringLiteral("Faltan completar datos de la función y/o vincular cargos.\nLa "
                                              "declaración jurada no puede ser emitida."));
            return;
        }
        // The statement's rows are rebuilt on each request, after the check has passed and before
        // printing, so that they follow the current links.
        EstabPofa->generarDeclaracionJurada();
        const Establecimiento& e = establecimientoActual();
        limpiarReporte();
        // A school named "Escuela 1" with key "0001" gives FEstablecimiento='Escuela 1 (0001),' as
        // the text of the formula.
        controlReporte().setFormula(0, "FEstablecimiento='" + e.Nombre().trimmed() + " (" + e.Clave().trimmed() +
                                           ")" + ",'");
        controlReporte().setReportFileName(QStringLiteral("DeclaracionJuradaPofa.rpt"));
        imprimirReporte(QString());
    } catch (const std::exception&) {
        mostrarError(QStringLiteral("No puede abrir el reporte"));
    }
}
