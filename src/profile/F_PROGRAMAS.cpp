/*
 * Maintains the current school's list of plans and programmes in a modal window with two modes,
 * browsing and entering. modoLista switches between them, blanks the form and takes the snapshot
 * that reject compares with, so code that changes the list calls cargarProgramas first and
 * modoLista afterwards. The choice in CbDenominacion decides which fields apply, with special
 * codes for a programme typed by hand and for no participation. Accepting runs datosCorrectos and
 * then stores through ProgramasEstablecimiento, which also handles removal. The recipient total is
 * derived from its two counts.
 */
#include "profile/F_PROGRAMAS.h"

#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/ProgramasEstablecimiento.h"
#include "data/consultasEstablecimiento.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Two codes of the combo that need their own treatment: the first asks for a typed name and
// dependency, the second takes neither those nor any counts.
constexpr int kProgramaOtros = ProgramasEstablecimiento::kOtro;
constexpr int kNoParticipa = ProgramasEstablecimiento::kNoParticipa;

// Shared by the two editable counts and their total, so that all three have the same width and
// numeric key filter.
QLineEdit* crearDestinatarios(const char* nombre, QWidget* padre)
{
    QLineEdit* caja = crearTexto(nombre, 5, padre);
    ui::installKeyFilter(caja, filtrarNumeros);
    ajustarAncho(caja, 6);
    return caja;
}

}  // namespace

// The connections already exist once construir returns, so filling the controls afterwards can
// raise signals. modoLista comes last because it reads the number of loaded programmes and takes
// the first snapshot.
F_PROGRAMAS::F_PROGRAMAS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PROGRAMAS"));
    construir();
    setWindowTitle(tituloPrograma());
    pasarConEnter(this);

    llenarComboDependencia(CbDependencia);
    ejecutarAccion([this] {
        Establecimiento& actual = establecimientoActual();
        // Filling the combo can change its current index, which would run CbDenominacion_Click and
        // its query before the user has chosen anything. The blocker lasts until the end of the
        // lambda.
        const QSignalBlocker quieto(CbDenominacion);
        cargarLista(CbDenominacion, "DESCRIPCION", "ID_DATO", actual.Programas());
        cargarProgramas();
    });
    modoLista(false);
}

// Puts the list and its read-only details above the entry frame. BtnAceptar and BtnCancelar are
// children of the window and not of frmAgregar, so modoLista has to enable them separately.
void F_PROGRAMAS::construir()
{
    auto* titulo = new QLabel(QStringLiteral("PLANES Y PROGRAMAS"), this);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);

    // The school's programmes and the selected one.
    LbProgramas = new QListWidget(this);
    LbProgramas->setObjectName(QStringLiteral("LbProgramas"));
    TbDenominacion1 = crearTexto("TbDenominacion1", 0, this);
    TbDependencia1 = crearTexto("TbDependencia1", 0, this);
    TbDestinatarios = crearTexto("TbDestinatarios", 0, this);
    for (QLineEdit* caja : {TbDenominacion1, TbDependencia1, TbDestinatarios})
        bloquearCaja(caja);
    ajustarAncho(TbDenominacion1, 50);
    lblDenominacion1 = new QLabel(QStringLiteral("Denominación:"), this);
    lblDependencia1 = new QLabel(QStringLiteral("Dependencia:"), this);
    lblDestinatarios = new QLabel(QStringLiteral("Destinatarios:"), this);
    auto* seleccionado = new QFormLayout;
    seleccionado->addRow(lblDenominacion1, TbDenominacion1);
    seleccionado->addRow(lblDependencia1, TbDependencia1);
    seleccionado->addRow(lblDestinatarios, TbDestinatarios);
    BtnAgregar = crearBoton("BtnAgregar", QStringLiteral("A&gregar"), this);
    BtnEliminar = crearBoton("BtnEliminar", QStringLiteral("&Eliminar"), this);
    auto* botonesLista = new QHBoxLayout;
    botonesLista->addStretch(1);
    botonesLista->addWidget(BtnAgregar);
    botonesLista->addWidget(BtnEliminar);

    // A new entry.
    frmAgregar = new QGroupBox(QStringLiteral("Agregar Plan-Programa: "), this);
    frmAgregar->setObjectName(QStringLiteral("frmAgregar"));
    CbDenominacion = crearCombo("CbDenominacion", frmAgregar);
    CbDenominacion->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // There are two sets of dependency widgets: this label with the locked TbDependencia for
    // catalogue programmes, and lblDependencia with CbDependencia for one typed by hand.
    // CbDenominacion_Click shows at most one set at a time.
    lblDependenciaCatalogo = new QLabel(QStringLiteral("Dependencia:"), frmAgregar);
    TbDependencia = crearTexto("TbDependencia", 0, frmAgregar);
    bloquearCaja(TbDependencia);
    lblDenominacion = new QLabel(QStringLiteral("Denominación:"), frmAgregar);
    TbDenominacion = crearTexto("TbDenominacion", 0, frmAgregar);
    limitarAColumna(TbDenominacion, "OTROS_PROGRAMAS", "DESCRIPCION");
    ui::installKeyFilter(TbDenominacion, filtrarAlfanumerico);
    ajustarAncho(TbDenominacion, 50);
    lblDependencia = new QLabel(QStringLiteral("Dependencia:"), frmAgregar);
    CbDependencia = crearCombo("CbDependencia", frmAgregar);
    auto* entrada = new QFormLayout(frmAgregar);
    entrada->addRow(QStringLiteral("Plan-Programa:"), CbDenominacion);
    entrada->addRow(lblDependenciaCatalogo, TbDependencia);
    entrada->addRow(lblDenominacion, TbDenominacion);
    entrada->addRow(lblDependencia, CbDependencia);

    frmDestinatarios = new QGroupBox(QStringLiteral("Cantidad de Destinatarios: "), frmAgregar);
    frmDestinatarios->setObjectName(QStringLiteral("frmDestinatarios"));
    TbMatricula = crearDestinatarios("TbMatricula", frmDestinatarios);
    TbComunidad = crearDestinatarios("TbComunidad", frmDestinatarios);
    TbTotal = crearDestinatarios("TbTotal", frmDestinatarios);
    // calcularTotal is what fills this box, so the user cannot type in it.
    bloquearCaja(TbTotal);
    TbTotal->setEnabled(false);
    auto* destinatarios = new QFormLayout(frmDestinatarios);
    destinatarios->addRow(QStringLiteral("Matrícula del Establecimiento: "), TbMatricula);
    destinatarios->addRow(QStringLiteral("De la Comunidad Educativa: "), TbComunidad);
    destinatarios->addRow(QStringLiteral("Total: "), TbTotal);
    entrada->addRow(frmDestinatarios);

    BtnAceptar = crearBoton("BtnAceptar", QStringLiteral("&Aceptar"), this);
    BtnCancelar = crearBoton("BtnCancelar", QStringLiteral("&Cancelar"), this);
    BTN_AYUDA = crearBoton("BTN_AYUDA", QStringLiteral("Ay&uda"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("Ce&rrar"), this);
    auto* botonesEntrada = new QHBoxLayout;
    botonesEntrada->addStretch(1);
    botonesEntrada->addWidget(BtnAceptar);
    botonesEntrada->addWidget(BtnCancelar);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_AYUDA);
    botones->addStretch(1);
    botones->addWidget(BtnCerrar);

    auto* columna = new QVBoxLayout(this);
    columna->addWidget(titulo);
    columna->addWidget(LbProgramas, 1);
    columna->addLayout(seleccionado);
    columna->addLayout(botonesLista);
    columna->addWidget(frmAgregar);
    columna->addLayout(botonesEntrada);
    columna->addLayout(botones);
    resize(720, 620);

    connect(BtnAgregar, &QPushButton::clicked, this, [this] { modoLista(true); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { modoLista(false); });
    connect(BtnEliminar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnEliminar_Click(); }); });
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BtnAceptar_Click(); }); });
    // Index -1 means that nothing is chosen, so there is no code to look up.
    connect(CbDenominacion, &QComboBox::currentIndexChanged, this, [this](int indice) {
        if (indice >= 0)
            ejecutarAccion([this] { CbDenominacion_Click(); });
    });
    // Fires on each change of the text: typing 120 checks 1, 12 and 120 in turn, each with its own
    // enrolment count.
    connect(TbMatricula, &QLineEdit::textChanged, this, [this] { ejecutarAccion([this] { TbMatricula_Change(); }); });
    // This count has no upper limit to check, so it goes straight to the total.
    connect(TbComunidad, &QLineEdit::textChanged, this, [this] { calcularTotal(); });
    connect(LbProgramas, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0)
            ejecutarAccion([this] { LbProgramas_Click(); });
    });
    connect(BtnCerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTN_AYUDA, &QPushButton::clicked, this, [] { abrirAyuda(paginaAyuda(PaginaAyuda::Programas)); });
}

// With an empty list there is nothing to select, so the focus starts on BtnAgregar.
void F_PROGRAMAS::abrir()
{
    (LbProgramas->count() > 0 ? static_cast<QWidget*>(LbProgramas) : BtnAgregar)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_PROGRAMAS::reject()
{
    // modoLista enables BtnAceptar just while entering, so its state doubles as the mode flag.
    // While browsing, no pending change is reported.
    const bool entrando = BtnAceptar->isEnabled();
    if (puedeCerrar(entrando && cambios_.hayCambios(*this), [this] { return BtnAceptar_Click(); }))
        QDialog::reject();
}

// The chosen text itself is handed to ProgramasEstablecimiento::agregar, so rewording an option
// changes what is passed for storage. Nothing starts selected, which lets datosCorrectos notice a
// missing choice.
void F_PROGRAMAS::llenarComboDependencia(QComboBox* combo)
{
    combo->clear();
    combo->addItems({QStringLiteral("Nacional"), QStringLiteral("Provincial"), QStringLiteral("Local-Municipal")});
    combo->setCurrentIndex(-1);
}

// Refills the list from two sources, retornarProgramas and retornarProgramasOtros. Signals stay
// blocked so that the refill does not run LbProgramas_Click for a row the user never picked.
void F_PROGRAMAS::cargarProgramas()
{
    Establecimiento& actual = establecimientoActual();
    const QSignalBlocker quieta(LbProgramas);
    cargarListaProgramas(LbProgramas, actual.retornarProgramas(), actual.retornarProgramasOtros());
    LbProgramas->setCurrentRow(-1);
}

// True opens the entry form and false returns to the list; both start with blank fields. The focus
// moves after the enabling, since a disabled widget does not accept it.
void F_PROGRAMAS::modoLista(bool agregando)
{
    for (QWidget* control : std::initializer_list<QWidget*>{LbProgramas, BtnEliminar, BtnAgregar, lblDenominacion1,
                                                            lblDependencia1, lblDestinatarios})
        control->setEnabled(!agregando);
    for (QWidget* control : std::initializer_list<QWidget*>{frmAgregar, BtnAceptar, BtnCancelar})
        control->setEnabled(agregando);
    {
        // The inner block releases the blocker at once, so the combo reacts normally from then on.
        const QSignalBlocker quieto(CbDenominacion);
        CbDenominacion->setCurrentIndex(-1);
    }
    // Emptying the counts runs their change handlers, which end in a blank total and make no query
    // for empty text.
    for (QLineEdit* caja : {TbMatricula, TbComunidad, TbTotal, TbDenominacion1, TbDependencia1, TbDestinatarios,
                            TbDependencia, TbDenominacion})
        caja->clear();
    // Both dependency sets stay hidden until CbDenominacion_Click knows which one applies.
    for (QWidget* control :
         std::initializer_list<QWidget*>{lblDenominacion, TbDenominacion, lblDependencia, CbDependencia,
                                         lblDependenciaCatalogo, TbDependencia})
        control->hide();
    // The first loop has just enabled BtnEliminar for browsing, so this correction has to come
    // after it.
    if (!agregando && LbProgramas->count() == 0)
        BtnEliminar->setEnabled(false);
    (agregando ? static_cast<QWidget*>(CbDenominacion) : BtnAgregar)->setFocus();
    // Taken once the fields are blank, so an untouched entry form counts as unchanged.
    cambios_.recordar(*this);
}

// Returns -1 for no selection. datosCorrectos refuses negative codes, so usable codes are 0 or
// more.
int F_PROGRAMAS::codigoElegido() const
{
    const QVariant codigo = retornarItemData(CbDenominacion);
    return codigo.isValid() ? codigo.toInt() : -1;
}

// Sorts the choice into three cases: kProgramaOtros shows the typed name and its dependency combo,
// kNoParticipa hides both sets and closes the counts, and another code shows the catalogue
// dependency.
void F_PROGRAMAS::CbDenominacion_Click()
{
    const int codigo = codigoElegido();
    const bool otro = codigo == kProgramaOtros;
    const bool ninguno = codigo == kNoParticipa;
    for (QWidget* control : std::initializer_list<QWidget*>{lblDenominacion, TbDenominacion, lblDependencia,
                                                            CbDependencia})
        control->setVisible(otro);
    lblDependenciaCatalogo->setVisible(!otro && !ninguno);
    TbDependencia->setVisible(!otro && !ninguno);
    if (otro) {
        TbDenominacion->clear();
        CbDependencia->setCurrentIndex(-1);
    }
    // Clearing both counts also blanks the total through their change handlers.
    if (ninguno) {
        TbMatricula->clear();
        TbComunidad->clear();
    }
    frmDestinatarios->setEnabled(!ninguno);
    // Starts empty, so a failed query does not leave the previous programme's dependency on show.
    // datosCorrectos relies on this box: when it is empty, it asks for the typed name and
    // dependency.
    QString dependencia;
    try {
        dependencia = retornarValorCampo(2, "DATO_PROGRAMA", "ID_DATO = ?", {codigo});
    } catch (const db::DbError& error) {
        mostrarError(error.description());
    }
    TbDependencia->setText(dependencia);
}

// Holds the count to the number of pupils enrolled in the school for the current school year. With
// 250 enrolled, 250 passes, while 251 brings the message and empties the box.
void F_PROGRAMAS::TbMatricula_Change()
{
    if (TbMatricula->text().isEmpty()) {
        calcularTotal();
        return;
    }
    const int inscriptos = contarInscriptosEstablecimiento(establecimientoActual().Clave(), retornarAnioLectivo());
    if (TbMatricula->text().toInt() > inscriptos) {
        mostrarInformacion(QStringLiteral(
            "La cantidad de alumnos expresada, no puede ser mayor a la cantidad de alumnos del establecimiento."));
        // clear() re-enters this method with empty text, and that call updates the total, so
        // returning here loses nothing.
        TbMatricula->clear();
        return;
    }
    calcularTotal();
}

// Two blank boxes give a blank total and not 0, which lets datosCorrectos see that nothing was
// entered. 12 and a blank give 12; 0 and a blank give 0.
void F_PROGRAMAS::calcularTotal()
{
    if (TbMatricula->text().isEmpty() && TbComunidad->text().isEmpty())
        TbTotal->clear();
    else
        TbTotal->setText(QString::number(TbMatricula->text().toInt() + TbComunidad->text().toInt()));
}

// The name is taken from the list item, while dependency and recipients are looked up by the id
// the item carries in UserRole.
void F_PROGRAMAS::LbProgramas_Click()
{
    QListWidgetItem* item = LbProgramas->currentItem();
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    TbDenominacion1->setText(item->text());
    TbDependencia1->setText(buscarDependencia(id));
    TbDestinatarios->setText(buscarDestinatarios(id));
}

QString F_PROGRAMAS::buscarDependencia(int idPrograma) const
{
    return ProgramasEstablecimiento(establecimientoActual().Clave()).dependencia(idPrograma);
}

QString F_PROGRAMAS::buscarDestinatarios(int idPrograma) const
{
    return ProgramasEstablecimiento(establecimientoActual().Clave()).destinatarios(idPrograma);
}

// A missing choice or a refusal by validarProgramas ends the check at once. The two field checks
// at the end both run, so the user hears of both gaps in one attempt.
bool F_PROGRAMAS::datosCorrectos()
{
    const int codigo = codigoElegido();
    if (codigo < 0) {
        mostrarInformacion(QStringLiteral("Debe elegir una plan o programa..."));
        return false;
    }
    Establecimiento& actual = establecimientoActual();
    // An empty result means accepted. The name passes through storedText here as in
    // BtnAceptar_Click, so the check sees the same form that is handed over for storage.
    const QString rechazo = validarProgramas(codigo, db::storedText(TbDenominacion->text()),
                                             actual.retornarProgramas(), actual.retornarProgramasOtros());
    if (!rechazo.isEmpty()) {
        mostrarInformacion(rechazo);
        return false;
    }
    // No participation fits only an empty list. It is decided before the field checks because it
    // has no dependency or counts to fill in.
    if (codigo == kNoParticipa) {
        if (LbProgramas->count() == 0)
            return true;
        mostrarInformacion(QStringLiteral("No puede seleccionar no posee, si tiene planes cargados."));
        return false;
    }
    bool correcto = true;
    // A filled TbDependencia marks a catalogue programme, which needs no name. Without it, both a
    // typed name and an option of CbDependencia are required.
    if (TbDependencia->text().isEmpty() &&
        (CbDependencia->currentIndex() < 0 || TbDenominacion->text().trimmed().isEmpty())) {
        mostrarInformacion(QStringLiteral("Debe completar la denominacion y la dependencia. "));
        correcto = false;
    }
    // One count is enough to fill the total, so the other may stay blank.
    if (TbTotal->text().isEmpty()) {
        mostrarInformacion(QStringLiteral("Debe ingresar la cantidad de destinatarios. "));
        correcto = false;
    }
    return correcto;
}

// Returns true once the entry is stored, so that reject can use it as its save action.
bool F_PROGRAMAS::BtnAceptar_Click()
{
    if (!datosCorrectos())
        return false;
    // A count left blank was not given: it is stored as nothing, not as 0.
    const auto cantidad = [](const QLineEdit* caja) {
        return caja->text().trimmed().isEmpty() ? QVariant() : QVariant(caja->text().toInt());
    };
    const ProgramasEstablecimiento programas(establecimientoActual().Clave());
    const int codigo = codigoElegido();
    if (codigo == kNoParticipa)
        programas.agregarNoParticipa();
    else
        programas.agregar(codigo, cantidad(TbMatricula), cantidad(TbComunidad),
                          db::storedText(TbDenominacion->text()), CbDependencia->currentText());
    mostrarInformacion(QStringLiteral("El Programa - Plan se agregó con éxito"));
    // The list is reloaded before modoLista, which looks at its row count to decide whether
    // BtnEliminar stays enabled.
    cargarProgramas();
    modoLista(false);
    return true;
}

// Works on the current row. The reload afterwards leaves no row current, so another removal needs
// a new selection.
void F_PROGRAMAS::BtnEliminar_Click()
{
    QListWidgetItem* item = LbProgramas->currentItem();
    if (!item || LbProgramas->currentRow() < 0) {
        mostrarInformacion(QStringLiteral("Debe seleccionar un elemento de la lista... "));
        return;
    }
    EliminarPrograma(item->data(Qt::UserRole).toInt());
    cargarProgramas();
    modoLista(false);
}

// The message comes after the removal, so it does not appear if eliminar throws.
void F_PROGRAMAS::EliminarPrograma(int idPrograma)
{
    ProgramasEstablecimiento(establecimientoActual().Clave()).eliminar(idPrograma);
    mostrarInformacion(QStringLiteral("El Programa - Plan se eliminó con éxito"));
}
