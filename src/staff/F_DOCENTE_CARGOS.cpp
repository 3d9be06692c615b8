/*
 * Lets the user enter a teacher's personal data with one post, or change a stored pair.
 * abrirAgregar and abrirModificar fill the combos, set the mode in agregando_, take a snapshot of
 * the controls and run the card modally. Each choice that affects other lists goes through
 * aplicarCascada, which hands the current selections to actualizarCombos and applies what comes
 * back. On saving, the controls are copied into plain structures, checked, and written inside a
 * transaction. idDocente_, docenteEnArchivo_ and the two Rrhh_ flags carry what was read from the
 * database on to the save, so loading must come first.
 */
#include "staff/F_DOCENTE_CARGOS.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "staff/EstablecimientoPofa.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kTituloCargo = QStringLiteral("CARGO BASE ( *  Datos obligatorios)");
// Asked from two places: when the document box is left, and again in guardarAlta if the document
// is on file but its teacher has not been taken over yet.
const QString kPreguntaCargo =
    QStringLiteral("El documento ingresado ya existe en la base de datos.\n¿Desea agregar un cargo?");

// The buddy makes the letter after & in the text a shortcut that moves the focus to the control,
// so the letters have to differ among the labels and buttons visible together.
QLabel* etiqueta(const QString& texto, QWidget* control, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setBuddy(control);
    return l;
}

// Here lista names the column shown to the user and ligado the column whose value codigo later
// reads back. Both must exist in the query, as desc_cargo and cargo do for the posts.
void enlazar(QComboBox* combo, const ConsultaSql& consulta, const char* lista, const char* ligado)
{
    ui::bindComboBox(combo, baseDatos(), consulta.sql, consulta.params, QString::fromLatin1(lista),
                     QString::fromLatin1(ligado));
}

// No selection gives an empty string, which the callers take as nothing chosen. Trimming lets a
// blank code count as empty too.
QString codigo(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : db::toText(ui::comboBoundValue(combo)).trimmed();
}

// A value that the list does not hold clears the selection; otherwise the combo would go on
// showing an earlier choice as if it belonged to the loaded record.
void elegirCodigo(QComboBox* combo, const QVariant& valor)
{
    if (!ui::setComboBoundValue(combo, valor))
        combo->setCurrentIndex(-1);
}

// The cast on a pointer yields null for other exception types instead of throwing, so these fall
// through to their what() text, read as UTF-8.
QString descripcionError(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const db::DbError*>(&e))
        return error->description();
    return QString::fromUtf8(e.what());
}

}  // namespace

// Both groups are built before ordenarTab and conectar, which use the controls created there. Two
// pairs of buttons are made, one for adding and one for modifying; the opening methods show one
// pair and hide the other, so the shared shortcut of the two Guardar buttons does not clash.
F_DOCENTE_CARGOS::F_DOCENTE_CARGOS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_DOCENTE_CARGOS"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("lblTitulo", QStringLiteral("FICHA DEL DOCENTE"), this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);

    auto* botones = new QHBoxLayout;
    cmdGuardarAlta = crearBoton("cmdGuardarAlta", QStringLiteral("&Guardar"), this);
    cmdCancelar = crearBoton("cmdCancelar", QStringLiteral("Cance&lar"), this);
    cmdGuardar = crearBoton("cmdGuardar", QStringLiteral("&Guardar"), this);
    cmdCerrar = crearBoton("cmdCerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::FichaDocente), this);
    botones->addStretch();
    for (QPushButton* b : {cmdGuardarAlta, cmdCancelar, cmdGuardar, cmdCerrar, BTN_AYUDA})
        botones->addWidget(b);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(construirPersonales());
    capa->addWidget(construirCargo());
    capa->addLayout(botones);

    ordenarTab({MSKED_DOCUMENTO, TX_Apellido, cb_sexo, MSKED_FECHA_NACIMIENTO, DBC_Cargo_Interino, TX_Secuencia,
                cbo_reg_estat, cbo_revista, DBC_rama, DBC_Cargo_Base, TXT_Categoria, mskHoras, DBC_Turnos, cbo_CHM,
                cbo_anio, DBC_Carrera, DBC_AreaAsignatura, cmdGuardarCargo, cmdGuardarAlta, cmdCancelar, cmdGuardar,
                cmdCerrar, BTN_AYUDA});
    ui::installEnterAsTab(this);
    conectar();
}

QGroupBox* F_DOCENTE_CARGOS::construirPersonales()
{
    auto* marco = new QGroupBox(QStringLiteral("DATOS PERSONALES ( *  Datos obligatorios)"), this);
    MSKED_DOCUMENTO = crearTexto("MSKED_DOCUMENTO", 9, marco);
    ajustarAncho(MSKED_DOCUMENTO, 10);
    ui::installKeyFilter(MSKED_DOCUMENTO, filtrarAlfanumerico);
    TX_Apellido = crearTexto("TX_Apellido", 26, marco);
    ajustarAncho(TX_Apellido, 26);
    ui::installKeyFilter(TX_Apellido, filtrarLetras);
    cb_sexo = crearCombo("cb_sexo", marco);
    // The item order and the item data are both relied upon: elegirSexo selects by row, 0 or 1,
    // while docente turns data 1 into F and any other data into M.
    cb_sexo->addItem(QStringLiteral("Femenino"), 1);
    cb_sexo->addItem(QStringLiteral("Masculino"), 2);
    MSKED_FECHA_NACIMIENTO = new ui::MaskedDateEdit(marco);
    MSKED_FECHA_NACIMIENTO->setObjectName(QStringLiteral("MSKED_FECHA_NACIMIENTO"));
    ui::installKeyFilter(MSKED_FECHA_NACIMIENTO, filtrarNumeros);
    // Shown among the personal data but handled as part of the post: limpiarCargo empties it,
    // aplicarCascada refills it and datosCargo sends it as funcion.
    DBC_Cargo_Interino = crearCombo("DBC_Cargo_Interino", marco);
    ajustarAncho(DBC_Cargo_Interino, 40);

    auto* g = new QGridLayout(marco);
    g->addWidget(etiqueta(QStringLiteral("* Número de &Documento"), MSKED_DOCUMENTO, marco), 0, 0);
    g->addWidget(MSKED_DOCUMENTO, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("* A&pellidos y Nombres"), TX_Apellido, marco), 0, 2);
    g->addWidget(TX_Apellido, 0, 3);
    g->addWidget(etiqueta(QStringLiteral("* Se&xo"), cb_sexo, marco), 1, 0);
    g->addWidget(cb_sexo, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("* &Fecha Nacimiento"), MSKED_FECHA_NACIMIENTO, marco), 1, 2);
    g->addWidget(MSKED_FECHA_NACIMIENTO, 1, 3);
    g->addWidget(etiqueta(QStringLiteral("* FUNCION &QUE DESEMPEÑA"), DBC_Cargo_Interino, marco), 2, 0);
    g->addWidget(DBC_Cargo_Interino, 2, 1, 1, 3);
    g->setColumnStretch(3, 1);
    return marco;
}

QGroupBox* F_DOCENTE_CARGOS::construirCargo()
{
    fraCargo = new QGroupBox(kTituloCargo, this);
    QWidget* m = fraCargo;
    TX_Secuencia = crearTexto("TX_Secuencia", 3, m);
    ajustarAncho(TX_Secuencia, 4);
    ui::installKeyFilter(TX_Secuencia, filtrarNumeros);
    cbo_reg_estat = crearCombo("cbo_reg_estat", m);
    cbo_revista = crearCombo("cbo_revista", m);
    DBC_rama = crearCombo("DBC_rama", m);
    ajustarAncho(DBC_rama, 30);
    DBC_Cargo_Base = crearCombo("DBC_Cargo_Base", m);
    ajustarAncho(DBC_Cargo_Base, 30);
    TXT_Categoria = crearTexto("TXT_Categoria", 3, m);
    ajustarAncho(TXT_Categoria, 4);
    ui::installKeyFilter(TXT_Categoria, filtrarNumeros);
    mskHoras = crearTexto("mskHoras", 0, m);
    ajustarAncho(mskHoras, 6);
    DBC_Turnos = crearCombo("DBC_Turnos", m);
    cbo_CHM = crearCombo("cbo_CHM", m);
    cbo_anio = crearCombo("cbo_anio", m);
    // mostrarFallo finds controls by object name, so a failure about the year has to carry this
    // name and not that of the member.
    cbo_anio->setObjectName(QStringLiteral("cbo_año"));
    DBC_Carrera = crearCombo("DBC_Carrera", m);
    ajustarAncho(DBC_Carrera, 30);
    DBC_AreaAsignatura = crearCombo("DBC_AreaAsignatura", m);
    ajustarAncho(DBC_AreaAsignatura, 30);
    cmdGuardarCargo = crearBoton("cmdGuardarCargo", QStringLiteral("Gu&ardar"), m);

    lblCargoBase = etiqueta(QStringLiteral("* Ca&rgo"), DBC_Cargo_Base, m);
    lblCategoria = etiqueta(QStringLiteral("* Ca&tegoría"), TXT_Categoria, m);
    lblHoras = etiqueta(QStringLiteral("* &Hs./Mod."), mskHoras, m);
    // Post and category share one grid cell, as do their labels. aplicarCascada shows the category
    // for the administrative regime and the base post otherwise, so one of them is visible at a
    // time.
    auto* cargoOCategoria = new QHBoxLayout;
    cargoOCategoria->addWidget(DBC_Cargo_Base);
    cargoOCategoria->addWidget(TXT_Categoria);
    cargoOCategoria->addStretch();
    auto* rotulos = new QHBoxLayout;
    rotulos->addWidget(lblCargoBase);
    rotulos->addWidget(lblCategoria);

    auto* g = new QGridLayout(m);
    g->addWidget(etiqueta(QStringLiteral("* &Secuencia"), TX_Secuencia, m), 0, 0);
    g->addWidget(TX_Secuencia, 0, 1);
    g->addWidget(etiqueta(QStringLiteral("* Régimen &Estatutario"), cbo_reg_estat, m), 0, 2);
    g->addWidget(cbo_reg_estat, 0, 3);
    g->addWidget(etiqueta(QStringLiteral("* Re&vista"), cbo_revista, m), 1, 0);
    g->addWidget(cbo_revista, 1, 1);
    g->addWidget(etiqueta(QStringLiteral("* Ra&ma"), DBC_rama, m), 1, 2);
    g->addWidget(DBC_rama, 1, 3);
    g->addLayout(rotulos, 2, 0);
    g->addLayout(cargoOCategoria, 2, 1);
    g->addWidget(lblHoras, 2, 2);
    g->addWidget(mskHoras, 2, 3);
    g->addWidget(etiqueta(QStringLiteral("* Tur&no"), DBC_Turnos, m), 3, 0);
    g->addWidget(DBC_Turnos, 3, 1);
    g->addWidget(etiqueta(QStringLiteral("* T&ipo"), cbo_CHM, m), 3, 2);
    g->addWidget(cbo_CHM, 3, 3);
    g->addWidget(etiqueta(QStringLiteral("* Añ&o"), cbo_anio, m), 4, 0);
    g->addWidget(cbo_anio, 4, 1);
    g->addWidget(etiqueta(QStringLiteral("* Carrera"), DBC_Carrera, m), 4, 2);
    g->addWidget(DBC_Carrera, 4, 3);
    g->addWidget(etiqueta(QStringLiteral("* Area/Asignat&ura"), DBC_AreaAsignatura, m), 5, 2);
    g->addWidget(DBC_AreaAsignatura, 5, 3);
    g->addWidget(cmdGuardarCargo, 6, 3, Qt::AlignRight);
    g->setColumnStretch(3, 1);
    // Needs lblHoras and mskHoras to exist already, and gives the hours box its first mask.
    // Together with the two hidden category controls it starts the card in the teaching layout.
    mostrarHoras(false);
    lblCategoria->setVisible(false);
    TXT_Categoria->setVisible(false);
    return fraCargo;
}

void F_DOCENTE_CARGOS::conectar()
{
    // A user's choice runs the cascade; the card's own changes call it where they need it.
    const auto alElegir = [this](QComboBox* combo, const std::function<void()>& accion) {
        // The activated signal comes from the user's choice and not from setCurrentIndex, so the
        // changes aplicarCascada makes to the combos do not start further cascades. The action is
        // captured by value because the parameter is gone when the signal arrives.
        connect(combo, &QComboBox::activated, this, [accion] { ejecutarAccion(accion); });
    };
    alElegir(cbo_reg_estat, [this] { aplicarCascada(QStringLiteral("RE")); });
    alElegir(cbo_revista, [this] { aplicarCascada(QStringLiteral("R")); });
    alElegir(DBC_rama, [this] {
        if (!codigo(DBC_rama).isEmpty())
            aplicarCascada(QStringLiteral("RB"));
    });
    alElegir(DBC_Carrera, [this] {
        if (!codigo(DBC_Carrera).isEmpty())
            aplicarCascada(QStringLiteral("C"));
    });
    alElegir(cbo_anio, [this] {
        if (tipo() == QLatin1String("H") || tipo() == QLatin1String("M"))
            aplicarCascada(QStringLiteral("O"));
    });
    alElegir(cbo_CHM, [this] { tipoElegido(); });
    connect(MSKED_DOCUMENTO, &QLineEdit::editingFinished, this, [this] { ejecutarAccion([this] { documentoIngresado(); }); });
    // textEdited is not emitted by setText, so the handler does not call itself. setText sends the
    // cursor to the end, hence the restore: typing the a of 12a4 leaves the cursor at 3, not at 4.
    connect(MSKED_DOCUMENTO, &QLineEdit::textEdited, this, [this](const QString& texto) {
        const int cursor = MSKED_DOCUMENTO->cursorPosition();
        MSKED_DOCUMENTO->setText(texto.toUpper());
        MSKED_DOCUMENTO->setCursorPosition(cursor);
    });
    connect(cmdGuardarAlta, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardarAlta(); }); });
    connect(cmdGuardar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { guardarModificacion(true); }); });
    connect(cmdGuardarCargo, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { guardarModificacion(false); }); });
    // Cancel goes straight to cancelarAlta, without the question about unsaved changes. Close
    // calls reject, which is virtual and so reaches the override here that does ask.
    connect(cmdCancelar, &QPushButton::clicked, this, &F_DOCENTE_CARGOS::cancelarAlta);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);
}

// Depends on the row order set in llenarCombosDefault: DOCENTE is row 0 and ADMINISTRATIVO row 1.
// Without a selection the regime is empty, which is neither of the two.
QString F_DOCENTE_CARGOS::regimen() const
{
    switch (cbo_reg_estat->currentIndex()) {
    case 0:
        return QStringLiteral("D");
    case 1:
        return QStringLiteral("A");
    default:
        return QString();
    }
}

// The table follows the rows of cbo_CHM, so row 2, HORAS, gives H. The first row and no selection
// both give an empty string; a new row in the combo needs its entry here and a wider range check.
QString F_DOCENTE_CARGOS::tipo() const
{
    static const char* const codigos[] = {"", "C", "H", "M"};
    const int i = cbo_CHM->currentIndex();
    return i >= 0 && i < 4 ? QString::fromLatin1(codigos[i]) : QString();
}

// Each call replaces the mask and resets the value, so hours already typed are lost. The
// administrative regime takes two digits, such as 06; the teaching one takes two digits on each
// side of a comma, such as 12,50.
void F_DOCENTE_CARGOS::mostrarHoras(bool administrativo)
{
    lblHoras->setText(administrativo ? QStringLiteral("* Reg.&Hor.") : QStringLiteral("* &Hs./Mod."));
    mskHoras->setInputMask(administrativo ? QStringLiteral("99;_") : QStringLiteral("99,99;_"));
    mskHoras->setText(administrativo ? QStringLiteral("00") : QStringLiteral("00,00"));
}

// Each member of the result is optional or a flag, and a control whose member is not set stays as
// it is. Lists are refilled first and selections cleared last, so that a selection left by a
// refill does not survive a request to clear it.
void F_DOCENTE_CARGOS::aplicarCascada(const QString& origen)
{
    EntradaCascada e;
    e.origen = origen;
    e.regimen = regimen();
    e.revista = cbo_revista->currentIndex();
    e.rama = codigo(DBC_rama);
    e.tipo = tipo();
    // Row 0 is year 1, so no selection, -1, becomes 0 and stands for no year.
    e.anio = cbo_anio->currentIndex() + 1;
    e.carrera = codigo(DBC_Carrera);
    // The first character of the school's key read as a number; toInt gives 0 when it is not a
    // digit.
    e.dependencia = short(establecimientoActual().Clave().left(1).toInt());
    const ResultadoCascada r = actualizarCombos(e, *EstabPofa);

    if (r.revistas) {
        cbo_revista->clear();
        cbo_revista->addItems(*r.revistas);
        // Adding items to an empty combo selects the first one, so the selection is removed to
        // make the user choose.
        cbo_revista->setCurrentIndex(-1);
    }
    if (r.administrativo) {
        const bool a = *r.administrativo;
        lblCargoBase->setVisible(!a);
        DBC_Cargo_Base->setVisible(!a);
        lblCategoria->setVisible(a);
        TXT_Categoria->setVisible(a);
        mostrarHoras(a);
        // Row 1 is CARGO, the type that tipoElegido enforces for the administrative regime.
        if (a)
            cbo_CHM->setCurrentIndex(1);
    }
    if (r.funciones)
        enlazar(DBC_Cargo_Interino, *r.funciones, "desc_cargo", "cargo");
    if (r.cargosBase)
        enlazar(DBC_Cargo_Base, *r.cargosBase, "desc_cargo", "cargo");
    if (r.carreras)
        enlazar(DBC_Carrera, *r.carreras, "descripcion", "carrera");
    if (r.areas)
        enlazar(DBC_AreaAsignatura, *r.areas, "desc_area", "area");
    if (r.anioHabilitado)
        cbo_anio->setEnabled(*r.anioHabilitado);
    if (r.carreraHabilitada)
        DBC_Carrera->setEnabled(*r.carreraHabilitada);
    if (r.areaHabilitada)
        DBC_AreaAsignatura->setEnabled(*r.areaHabilitada);
    if (r.limpiarFuncion)
        DBC_Cargo_Interino->setCurrentIndex(-1);
    if (r.limpiarCargoBase)
        DBC_Cargo_Base->setCurrentIndex(-1);
    if (r.limpiarAnio)
        cbo_anio->setCurrentIndex(-1);
    if (r.limpiarCarrera)
        DBC_Carrera->setCurrentIndex(-1);
    if (r.limpiarArea)
        DBC_AreaAsignatura->setCurrentIndex(-1);
}

// Hours and modules are refused under the administrative regime: the type goes back to CARGO and
// no cascade runs. In the other cases the choice is passed on to the dependent lists.
void F_DOCENTE_CARGOS::tipoElegido()
{
    if ((tipo() == QLatin1String("H") || tipo() == QLatin1String("M")) && regimen() == QLatin1String("A")) {
        mostrarMensaje(QStringLiteral("Para estatuto administrativo sólo puede indicar cargo"), ui::MessageIcon::Warning);
        cbo_CHM->setCurrentIndex(1);
        cbo_CHM->setFocus();
        return;
    }
    aplicarCascada(QStringLiteral("TB"));
}

void F_DOCENTE_CARGOS::llenarCombosDefault()
{
    cbo_reg_estat->clear();
    cbo_reg_estat->addItems({QStringLiteral("DOCENTE"), QStringLiteral("ADMINISTRATIVO")});
    cbo_reg_estat->setCurrentIndex(-1);
    enlazar(DBC_rama, EstabPofa->retornarRamas(QString()), "desc_rama", "rama");
    // The branch starts as the fifth character of the school's key, which for ABCDEF would be E.
    // It has to be set before the cascade below, which reads it from the combo.
    elegirCodigo(DBC_rama, establecimientoActual().Clave().mid(4, 1));
    aplicarCascada(QStringLiteral("RB"));
    cbo_CHM->clear();
    cbo_CHM->addItems({QStringLiteral("<NINGUNO>"), QStringLiteral("CARGO"), QStringLiteral("HORAS"),
                       QStringLiteral("MODULOS")});
    cbo_CHM->setCurrentIndex(-1);
    enlazar(DBC_Turnos, EstabPofa->retornarTurnos(), "descrip", "codigo");
    DBC_Turnos->setCurrentIndex(-1);
    cbo_anio->clear();
    // Years run from 1 to 9 in row order, which is what lets the rest of the card convert between
    // row and year by adding or subtracting one.
    for (int i = 1; i <= 9; ++i)
        cbo_anio->addItem(QString::number(i));
    cbo_anio->setCurrentIndex(-1);
}

void F_DOCENTE_CARGOS::abrirAgregar()
{
    llenarCombosDefault();
    agregando_ = true;
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    for (QPushButton* b : {cmdGuardarAlta, cmdCancelar})
        b->setVisible(true);
    for (QPushButton* b : {cmdGuardar, cmdCerrar, cmdGuardarCargo})
        b->setVisible(false);
    MSKED_DOCUMENTO->setEnabled(true);
    TX_Secuencia->setEnabled(true);
    fraCargo->setTitle(kTituloCargo);
    MSKED_DOCUMENTO->setFocus();
    // The snapshot is taken after the defaults are in place, so that the preset branch does not
    // count as a change when the card is closed.
    cambios_.recordar(*this);
    ui::DialogService::instance().runModal(*this);
}

// The document and the sequence are locked because the teacher and the post are already stored;
// datosCargo reports the locked sequence through secuenciaEditable.
void F_DOCENTE_CARGOS::abrirModificar(qint32 idDocente, qint32 idCargo)
{
    llenarCombosDefault();
    agregando_ = false;
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    for (QPushButton* b : {cmdGuardar, cmdCerrar, cmdGuardarCargo})
        b->setVisible(true);
    for (QPushButton* b : {cmdGuardarAlta, cmdCancelar})
        b->setVisible(false);
    MSKED_DOCUMENTO->setEnabled(false);
    TX_Secuencia->setEnabled(false);
    ejecutarAccion([&] { cargarModificacion(idDocente, idCargo); });
    // Taken once the stored values are loaded; earlier, closing an untouched card would look like
    // leaving with unsaved changes.
    cambios_.recordar(*this);
    focusNextChild();
    ui::DialogService::instance().runModal(*this);
}

// Wipes the defaults, such as the preset branch, before a stored post is loaded. A field whose own
// loading step fails then shows as empty instead of with a value the record does not have.
void F_DOCENTE_CARGOS::limpiarCargo()
{
    TX_Secuencia->setText(QStringLiteral(" "));
    cbo_reg_estat->setCurrentIndex(-1);
    cbo_revista->setCurrentIndex(-1);
    DBC_rama->setCurrentIndex(-1);
    cbo_CHM->setCurrentIndex(-1);
    DBC_Cargo_Base->setCurrentIndex(-1);
    TXT_Categoria->setText(QStringLiteral(" "));
    mskHoras->setText(QStringLiteral("00,00"));
    DBC_Turnos->setCurrentIndex(-1);
    cbo_anio->setCurrentIndex(-1);
    for (QComboBox* c : {DBC_Carrera, DBC_AreaAsignatura, DBC_Cargo_Interino})
        c->setCurrentIndex(-1);
}

// The steps follow the dependencies between the lists: regime, revista, branch, type, year, career
// and area. A cascade may refill or clear the lists below it, so each dependent value is selected
// after the cascade that prepares its list. Moving a step up can lose its selection.
void F_DOCENTE_CARGOS::cargarModificacion(qint32 idDocente, qint32 idCargo)
{
    const ConsultaSql consulta =
        EstabPofa->retornarDocentesCargosPorId(establecimientoActual().Clave(), idDocente, idCargo);
    db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params);
    r.moveLast();
    // No row and several rows both end the load, before the stored ids are touched.
    if (r.recordCount() != 1) {
        mostrarError(kFilaNoEncontrada);
        return;
    }
    r.moveFirst();
    idDocente_ = r.value("Id_Docente").toInt();
    idCargo_ = r.value("Id_Cargo").toInt();
    // The teacher and the post have separate flags. The first locks name, birth date and sex; the
    // second locks the post's frame and its save button.
    docenteRrhh_ = r.value("rrhhP").toBool();
    cargoRrhh_ = r.value("RRHH").toBool();

    MSKED_DOCUMENTO->setText(db::toText(r.value("documento")));
    TX_Apellido->setText(db::toText(r.value("apellido")));
    // The stored text is ISO, so 1980-05-09 is shown as 09/05/1980. Text that does not parse
    // leaves the box empty.
    const QDate nacimiento = QDate::fromString(db::toText(r.value("FechaNac")), Qt::ISODate);
    MSKED_FECHA_NACIMIENTO->setText(nacimiento.isValid() ? nacimiento.toString(QStringLiteral("dd/MM/yyyy"))
                                                         : QString());
    sexoCargado_ = db::toText(r.value("sexo")).trimmed();
    elegirSexo(sexoCargado_);
    for (QWidget* w : {static_cast<QWidget*>(TX_Apellido), static_cast<QWidget*>(MSKED_FECHA_NACIMIENTO),
                       static_cast<QWidget*>(cb_sexo)})
        w->setEnabled(!docenteRrhh_);

    // Each field loads by itself: a value the lists do not hold leaves that field alone.
    intentarPaso([&] { fraCargo->setEnabled(!cargoRrhh_); });
    intentarPaso([&] { limpiarCargo(); });
    intentarPaso([&] { TX_Secuencia->setText(db::toText(r.value("SECUENCIA"))); });
    QString reg;
    intentarPaso([&] {
        const QVariant v = r.value("REG_ESTAT");
        // Null means no regime, D is the teaching one, and any other value is taken as
        // administrative.
        reg = db::isNull(v) ? QString() : db::toText(v) == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("A");
        cbo_reg_estat->setCurrentIndex(reg.isEmpty() ? -1 : reg == QLatin1String("D") ? 0 : 1);
        if (!reg.isEmpty())
            aplicarCascada(QStringLiteral("RE"));
    });
    intentarPaso([&] {
        cbo_revista->clear();
        cbo_revista->addItems(revistasDe(reg));
        cbo_revista->setCurrentIndex(posicionRevista(reg, r.value("REVISTA")));
    });
    intentarPaso([&] { elegirCodigo(DBC_rama, r.value("CB_RAMA")); });
    intentarPaso([&] {
        const QVariant v = r.value("CB_CHM");
        const QString t = db::toText(v);
        // Null selects nothing, C and H their own rows, and any other value falls to row 3,
        // MODULOS. The type is set before the year because the year's cascade depends on it.
        cbo_CHM->setCurrentIndex(db::isNull(v) ? -1 : t == QLatin1String("C") ? 1 : t == QLatin1String("H") ? 2 : 3);
    });
    intentarPaso([&] {
        if (!codigo(DBC_rama).isEmpty())
            aplicarCascada(QStringLiteral("RB"));
        // Selected a second time because a cascade that returns a new revista list leaves that
        // combo without a selection.
        cbo_revista->setCurrentIndex(posicionRevista(reg, r.value("REVISTA")));
    });
    intentarPaso([&] { elegirCodigo(DBC_Cargo_Base, r.value("CB_CARGO")); });
    intentarPaso([&] {
        if (reg == QLatin1String("D")) {
            mskHoras->setText(horasEnCaja(r.value("CB_HORASM").toDouble()));
        } else {
            // Padded to two digits to fit the administrative mask, so 6 becomes 06. In this regime
            // CB_CARGO holds the category; zero or text that is not a number is shown as a blank.
            // A post with no regime also takes this branch.
            mskHoras->setText(QStringLiteral("%1").arg(r.value("CB_HORASA").toInt(), 2, 10, QChar('0')));
            const QString categoria = db::toText(r.value("CB_CARGO")).trimmed();
            TXT_Categoria->setText(categoria.toInt() == 0 ? QStringLiteral(" ") : categoria);
        }
    });
    intentarPaso([&] { elegirCodigo(DBC_Turnos, r.value("CB_TURNO")); });
    // The year, then the career, refill the lists below them as the user's choice would.
    intentarPaso([&] {
        const QVariant v = r.value("Año");
        const int anio = db::isNull(v) ? 0 : v.toInt();
        cbo_anio->setCurrentIndex(anio - 1);
        if (anio > 0 && (tipo() == QLatin1String("H") || tipo() == QLatin1String("M")))
            aplicarCascada(QStringLiteral("O"));
        // The careers are listed again for the branch and year whatever the type, so that the next
        // step can find the stored career.
        if (anio > 0)
            enlazar(DBC_Carrera, EstabPofa->retornarCarrerasPorRamaAnio(codigo(DBC_rama), short(anio)), "descripcion",
                    "carrera");
    });
    intentarPaso([&] {
        elegirCodigo(DBC_Carrera, r.value("CARRERA"));
        if (!codigo(DBC_Carrera).isEmpty())
            aplicarCascada(QStringLiteral("C"));
    });
    // Comes after the career's cascade, which may replace the list of areas and with it any
    // selection made earlier.
    intentarPaso([&] { elegirCodigo(DBC_AreaAsignatura, r.value("AREA")); });
    intentarPaso([&] { elegirCodigo(DBC_Cargo_Interino, r.value("CI_CARGO")); });
    cmdGuardarCargo->setEnabled(!cargoRrhh_);
}

// Acts only while adding, before a successful save and before a teacher has been taken over.
// editingFinished also fires when the box loses the focus to the question itself, so the document
// is remembered before asking; this also avoids asking twice in a row about the same one after a
// No.
void F_DOCENTE_CARGOS::documentoIngresado()
{
    const QString documento = MSKED_DOCUMENTO->text().trimmed();
    if (!agregando_ || !cmdGuardarAlta->isEnabled() || docenteEnArchivo_ || documento.isEmpty() ||
        documento == documentoPreguntado_)
        return;
    if (!EstabPofa->siExisteDocente(documento))
        return;
    documentoPreguntado_ = documento;
    if (mostrarPregunta(kPreguntaCargo) == respuestaSi) {
        agregarCargo(documento);
    } else {
        MSKED_DOCUMENTO->setFocus();
    }
}

void F_DOCENTE_CARGOS::agregarCargo(const QString& documento)
{
    // From here on guardarAlta skips inserting a teacher and attaches the post to the idDocente_
    // read below.
    docenteEnArchivo_ = true;
    const ConsultaSql consulta = EstabPofa->retornarDocentePorDocumento(documento);
    db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params);
    intentarPaso([&] { TX_Apellido->setText(db::toText(r.value("APELLIDO"))); });
    intentarPaso([&] {
        sexoCargado_ = db::toText(r.value("SEXO")).trimmed();
        elegirSexo(sexoCargado_);
    });
    intentarPaso([&] {
        const QDate d = QDate::fromString(db::toText(r.value("FechaNac")), Qt::ISODate);
        MSKED_FECHA_NACIMIENTO->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    });
    intentarPaso([&] { idDocente_ = r.value("Id_Docente").toInt(); });
    intentarPaso([&] { docenteRrhh_ = r.value("RRHH").toBool(); });
    // The personal data now belong to a stored teacher and are not written by the add, so they are
    // locked and the user goes on with the post.
    for (QWidget* w : {static_cast<QWidget*>(MSKED_DOCUMENTO), static_cast<QWidget*>(TX_Apellido),
                       static_cast<QWidget*>(cb_sexo), static_cast<QWidget*>(MSKED_FECHA_NACIMIENTO)})
        w->setEnabled(false);
    TX_Secuencia->setFocus();
}

// Values as the user sees them, for the check rather than for storage. Sex is 0 when nothing is
// chosen, and a date mask with nothing typed becomes an empty string so that it can be told from a
// wrong date.
DatosDocenteFicha F_DOCENTE_CARGOS::datosDocente() const
{
    DatosDocenteFicha d;
    d.documento = MSKED_DOCUMENTO->text();
    d.apellido = TX_Apellido->text();
    d.sexo = cb_sexo->currentIndex() < 0 ? 0 : cb_sexo->currentData().toInt();
    d.fechaNac = MSKED_FECHA_NACIMIENTO->maskedText() == QLatin1String("__/__/____")
                     ? QString()
                     : MSKED_FECHA_NACIMIENTO->maskedText();
    d.rrhh = docenteRrhh_;
    return d;
}

// Used for the check and again to build the record that is saved, so both see the same values.
DatosCargoFicha F_DOCENTE_CARGOS::datosCargo() const
{
    DatosCargoFicha d;
    d.documento = MSKED_DOCUMENTO->text();
    d.secuencia = TX_Secuencia->text();
    d.secuenciaEditable = TX_Secuencia->isEnabled();
    d.regimen = regimen();
    d.revista = cbo_revista->currentIndex();
    d.rama = codigo(DBC_rama);
    d.cargoBase = codigo(DBC_Cargo_Base);
    d.categoria = TXT_Categoria->text();
    // displayText keeps the mask's comma and the underscores of unfilled places, so a half typed
    // value such as 1_,50 can still be recognized, which text would hide.
    d.horas = mskHoras->displayText();
    d.turno = codigo(DBC_Turnos);
    d.tipo = tipo();
    d.anio = cbo_anio->currentIndex() + 1;
    d.carrera = codigo(DBC_Carrera);
    d.area = codigo(DBC_AreaAsignatura);
    d.funcion = codigo(DBC_Cargo_Interino);
    d.rrhh = cargoRrhh_;
    return d;
}

// Builds the record to be stored, with trimmed texts and the sex as a letter. A date that is not
// complete gives an invalid QDate, so docenteCorrecto is run first.
DocentePofa F_DOCENTE_CARGOS::docente() const
{
    DocentePofa d;
    d.Id_Docente = idDocente_;
    d.documento = MSKED_DOCUMENTO->text().trimmed();
    d.apellido = TX_Apellido->text().trimmed();
    // A teacher whose sex the card may not change keeps the code he has.
    if (cb_sexo->currentIndex() < 0)
        d.Sexo = sexoCargado_;
    else
        d.Sexo = cb_sexo->currentData().toInt() == 1 ? QStringLiteral("F") : QStringLiteral("M");
    d.fechaNac = QDate::fromString(MSKED_FECHA_NACIMIENTO->maskedText(), QStringLiteral("dd/MM/yyyy"));
    d.RRHH = docenteRrhh_;
    return d;
}

// Returns true when there is no failure, so that callers can chain checks. A disabled control,
// such as the document while modifying, gets the message but not the focus.
bool F_DOCENTE_CARGOS::mostrarFallo(const std::optional<FalloFicha>& fallo)
{
    if (!fallo)
        return true;
    mostrarError(fallo->mensaje);
    if (auto* control = findChild<QWidget*>(fallo->control); control && control->isEnabled())
        control->setFocus();
    return false;
}

bool F_DOCENTE_CARGOS::docenteCorrecto()
{
    return mostrarFallo(comprobarDocente(datosDocente(), retornarAnioLectivo()));
}

bool F_DOCENTE_CARGOS::cargoCorrecto()
{
    return mostrarFallo(comprobarCargo(datosCargo(), *EstabPofa));
}

// Checks the teacher first and does not check the post if that fails. Returns true only after the
// commit, which reject relies on when it offers to save.
bool F_DOCENTE_CARGOS::guardarAlta()
{
    if (!docenteCorrecto() || !cargoCorrecto())
        return false;
    // One teacher per document: a document on file takes the post to that teacher or nowhere.
    const QString documento = MSKED_DOCUMENTO->text().trimmed();
    if (!docenteEnArchivo_ && EstabPofa->siExisteDocente(documento)) {
        if (mostrarPregunta(kPreguntaCargo) != respuestaSi) {
            MSKED_DOCUMENTO->setFocus();
            return false;
        }
        agregarCargo(documento);
    }
    try {
        // Teacher and post go in together: an exception from either write skips the commit, so a
        // teacher is not committed without the post.
        db::Transaction transaccion(baseDatos());
        if (!docenteEnArchivo_) {
            docente().agregarDocente();
            const ConsultaSql consulta = EstabPofa->retornarDocentePorDocumento(MSKED_DOCUMENTO->text().trimmed());
            // The id of the new teacher is read back by document inside the same transaction,
            // because the post needs it as its owner.
            idDocente_ = baseDatos().scalar("SELECT Id_Docente FROM (" + consulta.sql + ")", consulta.params).toInt();
        }
        valoresCargo(datosCargo(), idDocente_, establecimientoActual().Clave()).agregarCargo();
        transaccion.commit();
    } catch (const std::exception& e) {
        mostrarInformacion(QStringLiteral("No se pudieron agregar los datos personales y cargo"));
        mostrarInformacion(descripcionError(e));
        return false;
    }
    mostrarInformacion(QStringLiteral("Datos personales y cargo agregados con éxito"));
    // Disabling Cancel keeps cancelarAlta from announcing false after the true sent below, and a
    // disabled Save makes documentoIngresado ignore a late loss of focus while the card closes.
    cmdGuardarAlta->setEnabled(false);
    cmdCancelar->setEnabled(false);
    docenteRrhh_ = false;
    cargoRrhh_ = false;
    bool nuevo = true;
    emit DocenteNuevo(nuevo);
    accept();
    return true;
}

// With conDocente false just the post is checked and written. Returns false when a check or the
// write fails, and the card stays open in either case.
bool F_DOCENTE_CARGOS::guardarModificacion(bool conDocente)
{
    if (conDocente) {
        const bool docenteBien = docenteCorrecto();
        // The post is checked even if the teacher failed, so both messages appear in one attempt,
        // unlike when adding.
        if (!cargoCorrecto() || !docenteBien)
            return false;
    } else if (!cargoCorrecto()) {
        return false;
    }
    CargoPofa cargo = valoresCargo(datosCargo(), idDocente_, establecimientoActual().Clave());
    // valoresCargo is not given the post's id, so it is set here to tell modificarCargo which post
    // to change.
    cargo.Id_Cargo = idCargo_;
    try {
        db::Transaction transaccion(baseDatos());
        if (conDocente)
            docente().modificarDocente();
        cargo.modificarCargo();
        transaccion.commit();
    } catch (const std::exception& e) {
        mostrarInformacion(descripcionError(e));
        return false;
    }
    // The card stays open with its saves available: a later change is saved again. After the
    // post alone, the teacher's boxes may still hold changes of their own.
    if (conDocente)
        cambios_.recordar(*this);
    mostrarInformacion(conDocente ? QStringLiteral("Datos personales y cargo modificados con éxito")
                                  : QStringLiteral("Datos del cargo modificados con éxito"));
    return true;
}

// Reached from the Close button, the Escape key and the window's own close button. puedeCerrar
// receives the save that fits the mode, and when it returns false the card stays open.
void F_DOCENTE_CARGOS::reject()
{
    const bool hayCambios = cambios_.hayCambios(*this);
    if (!puedeCerrar(hayCambios, [this] { return agregando_ ? guardarAlta() : guardarModificacion(true); }))
        return;
    // A successful add has closed the card already.
    if (isVisible())
        cancelarAlta();
}

void F_DOCENTE_CARGOS::cancelarAlta()
{
    // Cancel is enabled until an add succeeds, so its state tells whether an add is being given up
    // and the receiver must hear false.
    if (agregando_ && cmdCancelar->isEnabled()) {
        bool nuevo = false;
        emit DocenteNuevo(nuevo);
    }
    // Called with the class name because a plain reject would enter the override again and repeat
    // its question.
    QDialog::reject();
}

// A code other than F or M leaves the combo without a selection, and docente then stores the
// loaded code again instead of a guess.
void F_DOCENTE_CARGOS::elegirSexo(const QString& codigo)
{
    cb_sexo->setCurrentIndex(codigo == QLatin1String("F") ? 0 : codigo == QLatin1String("M") ? 1 : -1);
}
