/*
 * Runs the form that adds or modifies a division. The level chosen reloads the modality, year and
 * shift lists, and the modality together with the TTP box reloads the terminalities, so code that
 * fills the fields must follow that order. The single save button writes straight through the
 * establishment, while fused rows go through control_, which works with the form by way of the
 * FormularioGrupo overrides. control_ also knows the section and group being worked on, and
 * Dt_Fusionada holds the rows that mostrarFila copies into the fields. The mode is set by
 * abrirAgregar or abrirModificar before the window is shown.
 */
#include "sections/F_POLIMODAL.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlGrupo.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "sections/ListasModalidad.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
constexpr int kLargoNombre = 25;
constexpr int kLargoExtension = 50;

// At these two levels the terminality list is disabled, the terminality is stored as 0, and the
// study year takes its place as what may differ between the rows of a fused group.
bool esNivelSecundario(qint32 nivel)
{
    return nivel == 60 || nivel == 63;
}

// A fused group adds its rows from "&Guardar"; in modify mode it shows the row chosen in the grid
// and stays on it after a save.
constexpr ReglasGrupo kReglas{false, false, true};

const TextosGrupo kTextos{
    .yaExiste = kSeccionYaExiste,
    .filaCreada = kOperacionRealizada,
    .preguntaFin = "¿Desea finalizar la carga?",
    .filaModificada = kModificacionRealizada,
    .preguntaRenombre = "Se ha cambiado el nombre de %2. Este cambio afectará a las demás subdivisiones de la misma "
                        "%1. ¿Proceder?",
};

}  // namespace

// control_ receives the form while no widget exists yet, so it gets the buttons, grid and model
// later through enlazar, once both builder methods have run.
F_POLIMODAL::F_POLIMODAL(QWidget* parent) : QDialog(parent), control_(*this, kReglas)
{
    setObjectName(QStringLiteral("F_POLIMODAL"));
    setWindowTitle(tituloPrograma());
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA LA DIVISIÓN"), this);
    titularConEncabezado(this, L_TITULO);

    QWidget* campos = construirCampos();
    QWidget* fusionadas = construirFusionadas();
    BtnGuardarSeccion = crearBoton("BtnGuardarSeccion", QStringLiteral("&Guardar"), this);
    BtnNuevaSeccion = crearBoton("BtnNuevaSeccion", QStringLiteral("&Nueva"), this);
    BtnCerrar = crearBoton("BtnCerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BtnGuardarSeccion);
    botones->addWidget(BtnNuevaSeccion);
    botones->addStretch();
    botones->addWidget(BtnCerrar);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(campos);
    capa->addWidget(fusionadas, 1);
    capa->addLayout(botones);

    ordenarTab({CbNivel, CbModalidad, CbTerminalidad, TxtOtro, BtnOtraTerminalidad, CbAnio, DBCTurno,
                TxtNombreSeccion, CbLugardeClases, TxtLugarExtension, chkTTP, ChkFusionada, DbgFusionada,
                BtnGuardarModificarFusionada, BtnNuevaFusionada, BtnFinalizarCargaFisionada, BtnGuardarSeccion,
                BtnNuevaSeccion, BtnCerrar, BTN_AYUDA});
    pasarConEnter(this);
    // Nothing is chosen at the start, so the fields that depend on a choice begin hidden;
    // actualizarVisibles brings them back when the terminality or the place calls for them.
    filaOtro_->hide();
    LblLugarExtension->hide();
    TxtLugarExtension->hide();
    mostrarPanelFusionadas(false);

    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex. Code that
    // selects an entry itself must call the handler when it needs the dependent lists, as
    // mostrarFila does for level and modality.
    const auto alElegir = [this](QComboBox* lista, void (F_POLIMODAL::*manejador)()) {
        connect(lista, &QComboBox::activated, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alElegir(CbNivel, &F_POLIMODAL::CbNivel_Click);
    alElegir(CbModalidad, &F_POLIMODAL::CbModalidad_Click);
    alElegir(CbTerminalidad, &F_POLIMODAL::CbTerminalidad_Click);
    alElegir(CbLugardeClases, &F_POLIMODAL::CbLugardeClases_Click);
    // The clicked signal is likewise not emitted by setChecked, so ticking a box from code neither
    // refills the terminalities nor switches the fused panel.
    const auto alPulsar = [this](QAbstractButton* boton, void (F_POLIMODAL::*manejador)()) {
        connect(boton, &QAbstractButton::clicked, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    alPulsar(chkTTP, &F_POLIMODAL::chkTTP_Click);
    alPulsar(ChkFusionada, &F_POLIMODAL::ChkFusionada_Click);
    alPulsar(BtnOtraTerminalidad, &F_POLIMODAL::BtnOtraTerminalidad_Click);
    // Closing goes through the overridden reject, the same path QDialog takes for Escape, so the
    // check for unsaved work and the group cleanup apply to both.
    connect(BtnCerrar, &QPushButton::clicked, this, &F_POLIMODAL::reject);
    control_.enlazar(this, ControlesGrupo::deMarco(BtnGuardarModificarFusionada, BtnNuevaFusionada,
                                                   BtnFinalizarCargaFisionada, BtnCerrar, DbgFusionada, Dt_Fusionada));
    control_.enlazarPaso(BtnGuardarSeccion, [this] { BtnGuardarSeccion_Click(); }, true);
    control_.enlazarPaso(BtnNuevaSeccion, [this] { BtnNuevaSeccion_Click(); }, false);
}

QWidget* F_POLIMODAL::construirCampos()
{
    auto* panel = new QWidget(this);
    auto* escuela = new QGridLayout;
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addLayout(escuela);
    agregarDatosEscuela(*escuela, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    CbNivel = crearListaCodigos("CbNivel", panel);
    CbModalidad = crearListaCodigos("CbModalidad", panel);
    CbTerminalidad = crearListaCodigos("CbTerminalidad", panel);
    // The call also supplies TxtOtro and BtnOtraTerminalidad, which are null until here and are
    // needed by the column limits, the tab order and the connections.
    filaOtro_ = crearFilaOtra("TxtOtro", "BtnOtraTerminalidad", QStringLiteral("Listar otras terminalidades cargadas"),
                              panel, TxtOtro, BtnOtraTerminalidad);
    CbAnio = crearListaCodigos("CbAnio", panel, 24);
    DBCTurno = crearListaCodigos("DBCTurno", panel, 20);
    TxtNombreSeccion = crearTextoAlfanumerico("TxtNombreSeccion", kLargoNombre, panel);
    CbLugardeClases = crearListaCodigos("CbLugardeClases", panel, 20);
    LblLugarExtension = new QLabel(QStringLiteral("Lugar de extensión"), panel);
    LblLugarExtension->setObjectName(QStringLiteral("LblLugarExtension"));
    TxtLugarExtension = crearTextoAlfanumerico("TxtLugarExtension", kLargoExtension, panel);
    // Each box is paired with the SECCIONES column that mostrarFila later reads into it, so a
    // change of column has to be made in both places.
    for (const auto& [caja, columna] : {std::pair{TxtOtro, "OTRA_TERM"}, {TxtNombreSeccion, "CT_SECCION"},
                                        {TxtLugarExtension, "ARTIC_EXTEN"}})
        limitarAColumna(caja, "SECCIONES", columna);
    chkTTP = new QCheckBox(QStringLiteral("Con &TTP"), panel);
    chkTTP->setObjectName(QStringLiteral("chkTTP"));
    ChkFusionada = new QCheckBox(QStringLiteral("F&usionada"), panel);
    ChkFusionada->setObjectName(QStringLiteral("ChkFusionada"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nivel"), CbNivel);
    form->addRow(QStringLiteral("Modalidad"), CbModalidad);
    form->addRow(QStringLiteral("TTP/Orientación/Especialidad"), CbTerminalidad);
    form->addRow(QString(), filaOtro_);
    form->addRow(QStringLiteral("Año"), CbAnio);
    form->addRow(QStringLiteral("Turno"), DBCTurno);
    form->addRow(QStringLiteral("Nombre División"), TxtNombreSeccion);
    form->addRow(QStringLiteral("Lugar Dictado Clases"), CbLugardeClases);
    form->addRow(LblLugarExtension, TxtLugarExtension);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkTTP);
    marcas->addWidget(ChkFusionada);
    marcas->addStretch();
    form->addRow(QString(), marcas);
    capa->addLayout(form);
    return panel;
}

QWidget* F_POLIMODAL::construirFusionadas()
{
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    // The model is owned by the dialog and the grid by the panel; the model must be set on the
    // grid before cargarDivision or llenarGrilla asks for its selection model.
    Dt_Fusionada = new ui::SqlQueryModel(baseDatos(), this);
    DbgFusionada = new ui::DataGrid(panel);
    DbgFusionada->setObjectName(QStringLiteral("DbgFusionada"));
    DbgFusionada->setModel(Dt_Fusionada);
    DbgFusionada->setMinimumHeight(120);
    FraFusionada = new QGroupBox(QStringLiteral("  Fusionadas"), panel);
    FraFusionada->setObjectName(QStringLiteral("FraFusionada"));
    BtnGuardarModificarFusionada = crearBoton("BtnGuardarModificarFusionada", QStringLiteral("&Guardar"), FraFusionada);
    BtnNuevaFusionada = crearBoton("BtnNuevaFusionada", QStringLiteral("&Nueva"), FraFusionada);
    BtnFinalizarCargaFisionada = crearBoton("BtnFinalizarCargaFisionada", QStringLiteral("&Finalizar"), FraFusionada);
    auto* botones = new QVBoxLayout(FraFusionada);
    for (QPushButton* b : {BtnGuardarModificarFusionada, BtnNuevaFusionada, BtnFinalizarCargaFisionada})
        botones->addWidget(b);
    botones->addStretch();
    capa->addWidget(DbgFusionada, 1);
    capa->addWidget(FraFusionada);
    return panel;
}

// ---- Opening

void F_POLIMODAL::abrirAgregar()
{
    control_.nueva();
    BtnNuevaFusionada->hide();
    ejecutarAccion([this] {
        cargarListas();
        // The TTP box stays hidden until CbNivel_Click sees a level that offers it.
        chkTTP->hide();
    });
    CbNivel->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// abiertoModificar_ is set before loading because mostrarPanelFusionadas reads it to keep the
// new-division button hidden. The focus goes to the modality when the group lock has disabled the
// level list, since a disabled widget cannot take it.
void F_POLIMODAL::abrirModificar(qint32 idSeccion)
{
    abiertoModificar_ = true;
    control_.abrirModificar();
    L_TITULO->setText(QStringLiteral("MODIFICAR LA DIVISIÓN"));
    BtnFinalizarCargaFisionada->hide();
    ejecutarAccion([&] {
        cargarListas();
        cargarDivision(idSeccion);
    });
    (CbNivel->isEnabled() ? CbNivel : CbModalidad)->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Loads the two lists that do not depend on another choice. Modalities, years and shifts wait for
// a level, and terminalities for a modality.
void F_POLIMODAL::cargarListas()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    Establecimiento& e = establecimientoActual();
    enlazar(CbNivel, e.niveles(), "DESCRIP", "CODIGO");
    enlazar(CbLugardeClases, e.LugarClases(), "DESC_LUGAR", "COD_LUGAR");
}

// The division opened for modifying and, for a fused one, the rows of its group; every step
// runs even when one before it fails.
void F_POLIMODAL::cargarDivision(qint32 idSeccion)
{
    Establecimiento& e = establecimientoActual();
    BtnNuevaSeccion->hide();
    ChkFusionada->setEnabled(false);
    chkTTP->setEnabled(false);
    // The section is first loaded alone, because its own row tells whether it belongs to a group
    // and which one.
    intentarPaso([&] {
        // Selection signals are held back during the load, so replacing the rows is not taken for
        // the user choosing one.
        const QSignalBlocker silencio(DbgFusionada->selectionModel());
        cargarGrillaSecciones(*Dt_Fusionada, e.sqlSeccion(idSeccion, retornarAnioLectivo()));
    });
    // With no row, because the section was not found or the load failed, the fields stay empty and
    // no section is marked as shown.
    if (Dt_Fusionada->rowCount() == 0)
        return;
    // A null or zero ID_MULTIPLE converts to 0 and means a single division: row 0 is shown and
    // registered, and the rest of this method, which is for groups, is skipped.
    const qint32 grupo = Dt_Fusionada->value(0, QStringLiteral("ID_MULTIPLE")).toInt();
    if (grupo == 0) {
        verFila(0, idSeccion);
        return;
    }
    const bool fusionada = db::toText(Dt_Fusionada->value(0, QStringLiteral("CT_TIPO_SE")))
                               .startsWith('F', Qt::CaseInsensitive);
    mostrarPanelFusionadas(fusionada);
    // The whole group replaces the single row loaded above, after which the controller is asked
    // for the section that was opened, not simply for the first row.
    intentarPaso([&] { llenarGrilla(grupo); });
    control_.mostrarSeccion(idSeccion);
    // Locked once the row shows its level: the study year stays open at levels 60 and 63.
    bloquearGrupo();
}

// Reloads the grid with the group's rows without announcing selection changes. The caller chooses
// the row to show afterwards.
void F_POLIMODAL::llenarGrilla(qint32 grupo)
{
    const QSignalBlocker silencio(DbgFusionada->selectionModel());
    cargarGrillaSecciones(*Dt_Fusionada, establecimientoActual().Seccionfusionada(grupo));
    // Brings in the rows still pending, so a row looked up by position is not missed because it
    // was not yet read.
    Dt_Fusionada->fetchAll();
}

// The row chosen is the one a save rewrites and the duplicate test leaves out.
void F_POLIMODAL::verFila(int fila, qint32 idSeccion)
{
    // A row of -1, as when the grid has no current row, is ignored and leaves both the fields and
    // the controller as they were.
    if (fila < 0 || fila >= Dt_Fusionada->rowCount())
        return;
    mostrarFila(fila);
    control_.cargadaDeGrilla(fila, idSeccion);
}

void F_POLIMODAL::cargarSeccion(qint32 idSeccion)
{
    control_.mostrarSeccion(idSeccion);
}

// The row's values in the boxes; a stored code missing from its list leaves it unchosen.
void F_POLIMODAL::mostrarFila(int fila)
{
    if (fila < 0 || fila >= Dt_Fusionada->rowCount())
        return;
    const auto valor = [&](const char* campo) { return Dt_Fusionada->value(fila, QString::fromLatin1(campo)); };
    // The first letter tells fused from single and a final T means TTP: "FT" ticks both boxes, "F"
    // the fused one, "IT" the TTP one, and "I" neither.
    const QString tipoFila = db::toText(valor("CT_TIPO_SE")).toUpper();
    intentarPaso([&] { ChkFusionada->setChecked(tipoFila.startsWith('F')); });
    // The TTP box is set before the modality because CbModalidad_Click reads it to decide which
    // terminalities to load. Ticked too late, the stored terminality could be missing from the
    // list.
    intentarPaso([&] {
        chkTTP->setChecked(tipoFila.endsWith('T'));
        if (tipoFila.endsWith('T'))
            chkTTP->show();
    });
    // The handler is called by hand to load the modalities, years and shifts of this level; the
    // stored codes can be selected only after that. It also unticks TTP when the level does not
    // offer it.
    intentarPaso([&] {
        elegirCodigo(CbNivel, valor("CT_NIVEL"));
        CbNivel_Click();
    });
    intentarPaso([&] {
        elegirCodigo(CbModalidad, valor("CT_MODAL"));
        CbModalidad_Click();
    });
    // CbTerminalidad_Click is not called here, nor CbLugardeClases_Click below, because they clear
    // the free texts that belong to the stored row.
    intentarPaso([&] { elegirCodigo(CbTerminalidad, valor("COD_TERMINALIDAD")); });
    intentarPaso([&] { TxtOtro->setText(db::toText(valor("OTRA_TERM"))); });
    intentarPaso([&] { elegirCodigo(CbAnio, valor("CT_ANO_ES")); });
    intentarPaso([&] { elegirCodigo(DBCTurno, valor("CT_TURNO")); });
    intentarPaso([&] { TxtNombreSeccion->setText(db::toText(valor("CT_SECCION"))); });
    intentarPaso([&] { elegirCodigo(CbLugardeClases, valor("COD_LUGAR")); });
    intentarPaso([&] { TxtLugarExtension->setText(db::toText(valor("ARTIC_EXTEN"))); });
    // Terminality and place were selected without their handlers, so the fields that depend on
    // them are shown or hidden here.
    actualizarVisibles();
}

// Level, fused mark and TTP are common to the group and stay locked while it has rows. The year is
// locked too, except where it tells the rows apart: at level 60 it stays open, at level 7 it does
// not.
void F_POLIMODAL::bloquearGrupo()
{
    for (QWidget* c : std::initializer_list<QWidget*>{CbNivel, ChkFusionada, chkTTP})
        c->setEnabled(false);
    CbAnio->setEnabled(nivelSinTerminalidad());
}

// The frame's buttons and the form's own save button exclude each other, so a fused row is not
// saved by the single-division path. The new-division button also needs the form to be in adding
// mode.
void F_POLIMODAL::mostrarPanelFusionadas(bool visible)
{
    FraFusionada->setVisible(visible);
    DbgFusionada->setVisible(visible);
    BtnGuardarSeccion->setVisible(!visible);
    BtnNuevaSeccion->setVisible(!visible && !abiertoModificar_);
}

void F_POLIMODAL::actualizarVisibles()
{
    filaOtro_->setVisible(muestraOtra(CbTerminalidad));
    const bool extension = muestraExtension(CbLugardeClases);
    LblLugarExtension->setVisible(extension);
    TxtLugarExtension->setVisible(extension);
}

// Level and place lose their choice but keep their entries; lists that hang from the level or
// modality are emptied, except the shifts, which stay until the next level refills them. The two
// check boxes are not touched, so a caller that wants them reset must do it.
void F_POLIMODAL::limpiar()
{
    for (QComboBox* lista : {CbNivel, CbLugardeClases, DBCTurno})
        lista->setCurrentIndex(-1);
    for (QComboBox* lista : {CbModalidad, CbTerminalidad, CbAnio})
        lista->clear();
    for (QLineEdit* caja : {TxtOtro, TxtNombreSeccion, TxtLugarExtension})
        caja->clear();
    actualizarVisibles();
}

// ---- Chosen values

qint32 F_POLIMODAL::nivel() const
{
    return numeroElegido(CbNivel);
}

bool F_POLIMODAL::nivelSinTerminalidad() const
{
    return esNivelSecundario(nivel());
}

// Builds the stored type from the two boxes: fused with TTP gives "FT", single without it gives
// "I". mostrarFila reads the same letters back, so both must change together.
QString F_POLIMODAL::tipo() const
{
    return QString(ChkFusionada->isChecked() ? "F" : "I") + (chkTTP->isChecked() ? "T" : "");
}

qint32 F_POLIMODAL::terminalidad() const
{
    return nivelSinTerminalidad() ? 0 : numeroElegido(CbTerminalidad);
}

QString F_POLIMODAL::nombre() const
{
    return TxtNombreSeccion->text().trimmed();
}

// Decides whether a group may be dropped. Both the loaded and the total row counts must be 1, so a
// partly read group does not pass for a one-row group, and a row with inscriptions gives false,
// which keeps it from being deleted.
bool F_POLIMODAL::FusionadaUnicaDivision() const
{
    if (Dt_Fusionada->rowCount() != 1 || Dt_Fusionada->totalRowCount() != 1)
        return false;
    const qint32 id = Dt_Fusionada->value(0, QStringLiteral("ID_SECCION")).toInt();
    return contarInscripcionesSeccionAnio(establecimientoActual().Clave(), id) == 0;
}

// ---- Lists

void F_POLIMODAL::CbNivel_Click()
{
    const qint32 codigo = nivel();
    // Enabled again first, since the level chosen before may have been 60 or 63.
    CbTerminalidad->setEnabled(true);
    if (codigo == 7 || codigo == 43) {
        chkTTP->show();
    } else {
        // A hidden TTP box is also unticked, so the type stored does not keep a "T".
        chkTTP->hide();
        chkTTP->setChecked(false);
        if (esNivelSecundario(codigo)) {
            CbTerminalidad->setEnabled(false);
            CbTerminalidad->setCurrentIndex(-1);
        }
    }
    Establecimiento& e = establecimientoActual();
    enlazar(CbModalidad, e.Modalidades(codigo), "NOM_MODALIDAD", "COD_MODALIDAD");
    enlazar(CbAnio, e.aniosEstudio(codigo), "ANIO_EST", "CT_ANO_ES");
    // The old terminalities belong to a modality of the previous level, so the list stays empty
    // until a modality is chosen.
    CbTerminalidad->clear();
    DBCTurno->setCurrentIndex(-1);
    llenarTurnos(DBCTurno, e.turnos(codigo), true);
    actualizarVisibles();
}

// Refills the terminalities from the modality and the TTP box together, which drops any
// terminality chosen before.
void F_POLIMODAL::CbModalidad_Click()
{
    actualizarVisibles();
    enlazar(CbTerminalidad,
                establecimientoActual().Terminalidades(numeroElegido(CbModalidad), chkTTP->isChecked()),
                "NOM_TERMNALIDAD", "COD_TERMINALIDAD");
}

// The typed text went with the previous terminality, so a new choice by the user discards it.
void F_POLIMODAL::CbTerminalidad_Click()
{
    TxtOtro->clear();
    actualizarVisibles();
}

// As with the terminality, the extension text belongs to the place chosen before and must not be
// saved with another one.
void F_POLIMODAL::CbLugardeClases_Click()
{
    TxtLugarExtension->clear();
    actualizarVisibles();
}

// The TTP box decides which terminalities the modality offers.
void F_POLIMODAL::chkTTP_Click()
{
    // Without a modality there is nothing to refill; the box will be read when one is chosen.
    if (CbModalidad->currentIndex() >= 0)
        CbModalidad_Click();
}

void F_POLIMODAL::ChkFusionada_Click()
{
    mostrarPanelFusionadas(ChkFusionada->isChecked());
}

void F_POLIMODAL::BtnOtraTerminalidad_Click()
{
    if (CbModalidad->currentIndex() < 0)
        return;
    elegirOtraTerminalidad(numeroElegido(CbModalidad), TxtOtro);
}

// ---- Saving

const TextosGrupo& F_POLIMODAL::textos() const
{
    return kTextos;
}

// When a stored row is rewritten, its own id is left out of the duplicate test, or it would be
// found as a duplicate of itself. For other steps 0 leaves nothing out.
bool F_POLIMODAL::chequearFila(Paso paso)
{
    return validar(paso == Paso::Modificar ? control_.seccion().id : 0);
}

// Divisions with TTP are not tested for duplicates.
bool F_POLIMODAL::existeFila(qint32 idExcluido) const
{
    Establecimiento& e = establecimientoActual();
    // A fused row is tested with its modality, terminality, year and place as well as its name,
    // since rows of one group share the name. A single division is tested by level, name, year and
    // shift alone.
    if (tipo() == "F")
        return existeSeccionPolimodal(e.Clave(), nivel(), numeroElegido(CbModalidad), terminalidad(), TxtOtro->text(),
                                      numeroElegido(CbAnio), codigoElegido(DBCTurno), nombre(),
                                      numeroElegido(CbLugardeClases), TxtLugarExtension->text(), idExcluido);
    if (tipo() == "I")
        return e.SeccionExiste(
            DuplicadoPolimodal{nivel(), "I", nombre(), numeroElegido(CbAnio), codigoElegido(DBCTurno), idExcluido});
    return false;
}

// Stops at the first field that fails. The duplicate test follows the checks on level, modality,
// year, shift and name because it reads them all.
bool F_POLIMODAL::validar(qint32 idExcluido)
{
    if (CbNivel->currentIndex() < 0)
        return fallarCampo(CbNivel, QStringLiteral("Falta seleccionar el nivel de educacion."));
    if (CbModalidad->currentIndex() < 0)
        return fallarCampo(CbModalidad, QStringLiteral("Falta seleccionar modalidad educativa."));
    // Levels 60 and 63 are exempt, as their terminality list is disabled and could never be filled
    // in.
    if (!nivelSinTerminalidad() && CbTerminalidad->currentIndex() < 0)
        return fallarCampo(CbTerminalidad, QStringLiteral("Falta seleccionar TTP/Orientación/Especialidad."));
    if (muestraOtra(CbTerminalidad) && TxtOtro->text().trimmed().isEmpty())
        return fallarCampo(TxtOtro, QStringLiteral("Falta ingresar TTP/Orientación/Especialidad."));
    if (CbAnio->currentIndex() < 0)
        return fallarCampo(CbAnio, kFaltaAnio);
    if (DBCTurno->currentIndex() < 0)
        return fallarCampo(DBCTurno, kFaltaTurno);
    if (nombre().isEmpty())
        return fallarCampo(TxtNombreSeccion, textoSeccion(kFaltaNombre));
    if (existeFila(idExcluido))
        return fallarCampo(TxtNombreSeccion, textoSeccion(kTextos.yaExiste));
    if (CbLugardeClases->currentIndex() < 0)
        return fallarCampo(CbLugardeClases, kFaltaLugarDictado);
    if (muestraExtension(CbLugardeClases) && TxtLugarExtension->text().trimmed().isEmpty())
        return fallarCampo(TxtLugarExtension, kFaltaLugarExtension);
    return true;
}

// Saves a single division, so the group passed is 0. After a modification the fields stay as they
// are; after an addition they are cleared and the focus returns to the level, ready for the next
// one.
void F_POLIMODAL::BtnGuardarSeccion_Click()
{
    const bool modificando = control_.modificando();
    const qint32 id = control_.seccion().id;
    if (!validar(modificando ? id : 0))
        return;
    Establecimiento& e = establecimientoActual();
    if (modificando) {
        e.ModificarDatosSeccion(id, seccionElegida(0));
        mostrarInformacion(kModificacionRealizada);
        return;
    }
    e.AgregarSeccion(seccionElegida(0));
    mostrarInformacion(kOperacionRealizada);
    limpiar();
    // limpiar leaves the check boxes alone, so TTP is unticked here to keep it from carrying over
    // to the next division.
    chkTTP->setChecked(false);
    CbNivel->setFocus();
}

void F_POLIMODAL::BtnNuevaSeccion_Click()
{
    actualizarVisibles();
    limpiar();
}

// ---- A fused group's rows

void F_POLIMODAL::guardarFila(qint32 grupo)
{
    // For a new row the group id travels as its own argument, and the one inside the section data
    // stays 0.
    establecimientoActual().AgregarSeccion(seccionElegida(0), grupo);
}

// The secondary levels carry the group id to the writer.
void F_POLIMODAL::modificarFila(qint32 idSeccion, qint32 grupo)
{
    // With group 12, a row at level 60 is written with idSeccionImp 12, while one at level 7 is
    // written with 0.
    establecimientoActual().ModificarDatosSeccion(idSeccion, seccionElegida(nivelSinTerminalidad() ? grupo : 0));
}

// The designated initializers must keep the order in which SeccionPolimodal declares its members.
// The place is narrowed to quint8, so its code has to lie between 0 and 255.
SeccionPolimodal F_POLIMODAL::seccionElegida(qint32 grupo) const
{
    return {.Nombre = nombre(), .nivel = nivel(), .anio = numeroElegido(CbAnio), .turno = codigoElegido(DBCTurno),
            .tseccion = tipo(), .lugar = static_cast<quint8>(numeroElegido(CbLugardeClases)),
            .modalidad = numeroElegido(CbModalidad), .terminalidad = terminalidad(),
            .articulacon = TxtLugarExtension->text(), .OtraTerminalidad = TxtOtro->text(), .idSeccionImp = grupo};
}

// When the row is stored under the new name already, only the group's name changes.
FormularioGrupo::Renombre F_POLIMODAL::antesDeRenombrar(const QString&, qint32)
{
    // The name is not among the values passed: the test looks within the group for the other
    // values in the fields. A match means they are already stored and SoloNombre is enough;
    // otherwise the row has to be written as well.
    const bool mismaFila = existeSeccionPolimodalGrupo(
        establecimientoActual().Clave(), control_.grupo(), nivel(), numeroElegido(CbModalidad), terminalidad(),
        TxtOtro->text(), numeroElegido(CbAnio), codigoElegido(DBCTurno),
        static_cast<quint8>(numeroElegido(CbLugardeClases)), TxtLugarExtension->text());
    return mismaFila ? Renombre::SoloNombre : Renombre::ConFila;
}

// Above every group of the school in any year.
qint32 F_POLIMODAL::proximoGrupo() const
{
    // If the school's highest ID_MULTIPLE is 41, the next group is 42. The search is limited to
    // one school, so the same number can occur in another, and a group must be addressed by school
    // key and id together.
    return retornarMayorId(QStringLiteral("ID_MULTIPLE"), QStringLiteral("SECCIONES"), QStringLiteral("CLAVE = ?"),
                           {establecimientoActual().Clave()}) +
           1;
}

// Locks the fields common to the group, or opens them again along with the year when no group
// holds them.
void F_POLIMODAL::fijarGrupo(bool fijo)
{
    if (fijo) {
        bloquearGrupo();
        return;
    }
    for (QWidget* c : std::initializer_list<QWidget*>{CbNivel, ChkFusionada, chkTTP, CbAnio})
        c->setEnabled(true);
}

// The next row of the group: its modality and terminality (or year) are chosen and saved.
void F_POLIMODAL::nuevaFila()
{
    if (CbModalidad->isVisible())
        CbModalidad->setFocus();
}

// The wording follows what tells the rows apart: the study year at levels 60 and 63, the modality
// or terminality at the others.
void F_POLIMODAL::avisarGrupoDeUnaFila()
{
    mostrarError(palabra(true, true) +
                 (nivelSinTerminalidad()
                      ? " fusionada no se puede crear con un único Año de Estudio para el Nivel seleccionado."
                      : " fusionada no se puede crear con una única Modalidad y/o TTP/Orientación/Especialidad."));
}

// The group was started by this adding opening (its id is new to the school); a row that has
// inscriptions meanwhile is kept all the same.
void F_POLIMODAL::borrarGrupoDeUnaFila()
{
    mostrarInformacion(palabra(true, true) + " fusionada no será guardada.");
    borrarSeccionesGrupo(establecimientoActual().Clave(), control_.grupo());
}

// Gives the warning without deleting; the removal is left to alTerminarCarga, which repeats the
// test on its own.
void F_POLIMODAL::antesDeTerminar()
{
    if (FusionadaUnicaDivision())
        avisarGrupoDeUnaFila();
}

void F_POLIMODAL::alTerminarCarga(bool)
{
    // Group 0 means none was started, so there is nothing to delete.
    if (control_.grupo() != 0 && FusionadaUnicaDivision())
        borrarGrupoDeUnaFila();
}

// Back to an empty single division.
void F_POLIMODAL::nuevaSeccion()
{
    mostrarPanelFusionadas(false);
    ChkFusionada->setChecked(false);
    chkTTP->setChecked(false);
    chkTTP->hide();
    Dt_Fusionada->clear();
    limpiar();
    BtnNuevaSeccion->show();
}

// Only a group this opening started is cleared away: closing a division opened for modifying
// deletes nothing.
void F_POLIMODAL::reject()
{
    // When the controller refuses, the window stays open and nothing is deleted.
    if (!control_.puedeCerrar())
        return;
    ejecutarAccion([this] {
        // The controller decides from the opening mode and the one-row test. The cleanup runs
        // before the base class closes the dialog, while the fields and grid it reads are still
        // those of the group.
        if (tipo().startsWith('F') && control_.dejarGrupoAlCerrar(abiertoModificar_, FusionadaUnicaDivision())) {
            avisarGrupoDeUnaFila();
            borrarGrupoDeUnaFila();
        }
    });
    QDialog::reject();
}
