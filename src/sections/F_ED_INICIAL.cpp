/*
 * Adds or modifies a section of initial education, either a single one or an integrated one made
 * of several ages that share a group. The form supplies widgets, layouts, chosen values and
 * storage calls, while control_, built on this dialog and linked to its buttons and grid, keeps
 * the mode and the current group. Choices run downwards: the cycle decides the types, ages and
 * shifts offered, and the type decides the ages and the layout. Code that sets a list by itself
 * must therefore go in that order and call the matching handler.
 */
#include "sections/F_ED_INICIAL.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/FormularioSeccion.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr short kTipoEducacion = 1;
// Limit for the section's name, also used to work out the width of its box.
constexpr int kLargoNombre = 25;
const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
const QString kFinCarga = QStringLiteral("Finalizar carga de la sección múltiple");

// The group grid: caption, field and width in twips.
const QList<ColumnaGrupo> kColumnasGrupo = {
    {"id_seccion", "id_seccion", 1100}, {"Año", "Anio", 1500}, {"Turno", "Turno", 1500},
    {"Nombre", "Nombre", 1500},         {"Ciclo", "nivel", 2200},
};

// The texts are matched to the fields of TextosGrupo by position, so one added, dropped or moved
// here shifts those after it. The same text appears more than once because several positions need
// it.
const TextosGrupo kTextos{
    kSeccionYaExiste,
    kTipoDeVariosAnios,
    "Año de %1 integrada creado con éxito.",
    kAnioYaExiste,
    kAnioMultipleCreado,
    kAnioYaExiste,
    kAnioYaExiste,
    "¿Desea terminar con la carga de %2 integrada?",
    "¿Desea terminar la carga en %2 integrada?",
    kPreguntaUltimoAnio,
};
constexpr ReglasGrupo kReglas{false, false, false};

}  // namespace

F_ED_INICIAL::F_ED_INICIAL(QWidget* parent) : QDialog(parent), control_(*this, kReglas)
{
    setObjectName(QStringLiteral("F_ED_INICIAL"));
    setWindowTitle(tituloPrograma());

    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA LA SECCION - INICIAL"), this);
    titularConEncabezado(this, L_TITULO);

    auto* capa = new QVBoxLayout(this);
    // The three construir methods create the widgets that the tab chain and the connections below
    // use, so they have to run before them.
    capa->addWidget(L_TITULO);
    capa->addWidget(construirCampos());
    capa->addWidget(construirGrupo(), 1);
    capa->addWidget(construirBotones());
    resize(760, 560);

    // Links the controls in pairs, each to the one before, starting from the cycle. Hidden
    // controls stay in the chain and Qt skips them, so one order serves both modes.
    QWidget* anterior = DBCCiclo;
    for (QWidget* control : std::initializer_list<QWidget*>{
             DBCTipoSeccion, dbcAnio, dbcTurno, tx_nombre, DBG_SeccionMultiple, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO,
             BTN_Fin_multiple, btn_NuevoM, btn_guardarAnioM, btn_FinM, btn_nueva, btn_guardar, btn_guardarM,
             BTN_CERRAR, BTN_AYUDA}) {
        setTabOrder(anterior, control);
        anterior = control;
    }

    // activated is emitted for a choice made by the user, not for setCurrentIndex. That is why
    // prepararNuevo and cargarSeccion call the handlers themselves after selecting an entry.
    connect(DBCCiclo, &QComboBox::activated, this, [this] { ejecutarAccion([this] { DBCCiclo_Click(); }); });
    connect(DBCTipoSeccion, &QComboBox::activated, this,
            [this] { ejecutarAccion([this] { DBCTipoSeccion_Click(); }); });
    // Only the age is cleared, so the shift and the name already entered carry over to the next
    // age of the group.
    connect(BTN_NUEVO_ANIO, &QPushButton::clicked, this, [this] {
        dbcAnio->setCurrentIndex(-1);
        dbcAnio->setFocus();
    });
    control_.enlazar(this, {btn_guardar, btn_nueva, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_NuevoM, btn_guardarAnioM,
                            btn_FinM, btn_guardarM, BTN_CERRAR, DBG_SeccionMultiple, dt_seccionMultiple});
    connect(BTN_CERRAR, &QPushButton::clicked, this, &F_ED_INICIAL::reject);
}

QWidget* F_ED_INICIAL::construirCampos()
{
    auto* panel = new QWidget(this);
    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    DBCCiclo = crearLista("DBCCiclo", panel);
    DBCTipoSeccion = crearLista("DBCTipoSeccion", panel);
    dbcAnio = crearLista("dbcAnio", panel);
    dbcTurno = crearLista("dbcTurno", panel);
    tx_nombre = crearTexto("tx_nombre", kLargoNombre, panel);
    limitarAColumna(tx_nombre, "SECCIONES", "CT_SECCION");
    // Room for 25 of the wide letter W plus 16 pixels of margin, so a name of full length can be
    // seen whole.
    tx_nombre->setFixedWidth(tx_nombre->fontMetrics().horizontalAdvance(QString(kLargoNombre, 'W')) + 16);
    ui::installKeyFilter(tx_nombre, filtrarAlfanumerico);

    agregarDatosEscuela(*capa, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    auto* campos = new QFormLayout;
    const struct {
        const char* titulo;
        QWidget* control;
    } filas[] = {{"Ciclo", DBCCiclo}, {"Tipo", DBCTipoSeccion}, {"Edad", dbcAnio}, {"Turno", dbcTurno},
                 {"Nombre", tx_nombre}};
    // The captions are UTF-8 literals, hence fromUtf8 for any accented letter.
    for (const auto& f : filas)
        campos->addRow(QString::fromUtf8(f.titulo), f.control);
    capa->addLayout(campos, 1, 0, 1, 4);
    return panel;
}

QWidget* F_ED_INICIAL::construirGrupo()
{
    // The model is a child of the dialog and has to exist before the panel, whose grid is built on
    // it.
    dt_seccionMultiple = new ui::SqlQueryModel(baseDatos(), this);
    const PanelGrupo grupo =
        crearPanelGrupo(this, dt_seccionMultiple, "DBG_SeccionMultiple", QStringLiteral("Sección Integrada"));
    DBG_SeccionMultiple = grupo.grilla;
    FRAME_MULTIPLE = grupo.marco;
    // Two sets of the same three buttons share the frame: this one serves a new group, and the one
    // ending in M serves modify mode. disenoModificar hides the first set and shows the second.
    BTN_NUEVO_ANIO = crearBoton("BTN_NUEVO_ANIO", QStringLiteral("&Nuevo año"), FRAME_MULTIPLE);
    BTN_GUARDAR_ANIO = crearBoton("BTN_GUARDAR_ANIO", QStringLiteral("&Guardar año"), FRAME_MULTIPLE);
    BTN_Fin_multiple = crearBoton("BTN_Fin_multiple", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    btn_NuevoM = crearBoton("btn_NuevoM", QStringLiteral("&Nuevo año"), FRAME_MULTIPLE);
    btn_guardarAnioM = crearBoton("btn_guardarAnioM", QStringLiteral("&Guardar año"), FRAME_MULTIPLE);
    btn_FinM = crearBoton("btn_FinM", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    BTN_Fin_multiple->setToolTip(kFinCarga);
    btn_FinM->setToolTip(kFinCarga);
    agregarBotonesGrupo(FRAME_MULTIPLE, {BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple},
                        {btn_NuevoM, btn_guardarAnioM, btn_FinM});
    return grupo.panel;
}

QWidget* F_ED_INICIAL::construirBotones()
{
    btn_nueva = crearBoton("btn_nueva", QStringLiteral("&Nueva"), this);
    btn_guardar = crearBoton("btn_guardar", QStringLiteral("&Guardar"), this);
    btn_guardarM = crearBoton("btn_guardarM", QStringLiteral("&Guardar"), this);
    // Stays out of sight until disenoModificar shows it in place of btn_guardar.
    btn_guardarM->setVisible(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    return crearBotonera(this, {btn_nueva, btn_guardar, btn_guardarM}, BTN_CERRAR, BTN_AYUDA);
}

void F_ED_INICIAL::abrirNuevo()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    prepararNuevo();
    DBCCiclo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// The order matters. The mode is set before anything reads it, the cycles are listed before
// cargarSeccion selects one, and the grid is filled last because the group's number is only known
// to control_ once the section is loaded.
void F_ED_INICIAL::abrirModificar(qint32 idSeccion)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_TITULO->setText(QStringLiteral("MODIFICAR LA SECCION - INICIAL"));
    control_.abrirModificar();
    enlazar(DBCCiclo, establecimientoActual().ciclos(), "DESCRIP", "CODIGO");
    disenoModificar();
    cargarSeccion(idSeccion);
    llenarGrilla(control_.grupo());
    // The form opens on the chosen section, not on the group's first row.
    irASeccion(*DBG_SeccionMultiple, idSeccion);
    DBCCiclo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Esc and the title bar also end up here, so a disabled close button blocks those ways out too.
// control_ is asked only when the button is enabled.
void F_ED_INICIAL::reject()
{
    if (BTN_CERRAR->isEnabled() && control_.puedeCerrar())
        QDialog::reject();
}

// ---- Layouts

void F_ED_INICIAL::disenoSimple()
{
    habilitar({DBCCiclo, DBCTipoSeccion, dbcAnio, dbcTurno, tx_nombre}, true);
    mostrar({DBG_SeccionMultiple, FRAME_MULTIPLE}, false);
    // A new single section: no group is being built (the type is fixed once one has a row).
    if (!control_.modificando()) {
        mostrar({btn_nueva, btn_guardar}, true);
        BTN_CERRAR->setEnabled(true);
    }
    // The age is dropped because the list is about to depend on another type; DBCTipoSeccion_Click
    // reloads it after the layout is set.
    dbcAnio->setCurrentIndex(-1);
    enlazar(dbcTurno, establecimientoActual().turnos(nivel()), "DESCRIP", "CODIGO");
}

void F_ED_INICIAL::disenoIntegrado()
{
    habilitar({DBCCiclo, dbcAnio, dbcTurno, tx_nombre}, true);
    // Until the group's first age is saved another type may still be chosen.
    DBCTipoSeccion->setEnabled(!control_.modificando() && control_.primeraFila());
    mostrar({DBG_SeccionMultiple, FRAME_MULTIPLE}, true);
    dbcAnio->setCurrentIndex(-1);
    enlazar(dbcTurno, establecimientoActual().turnos(nivel()), "DESCRIP", "CODIGO");
    // The buttons for a single section give way to those inside the group's frame.
    mostrar({btn_nueva, btn_guardar}, false);
}

// Fixing locks shift, name and type. Releasing frees only shift and name, since disenoIntegrado
// decides by itself whether the type may be changed.
void F_ED_INICIAL::fijarGrupo(bool fijo)
{
    habilitar({dbcTurno, tx_nombre}, !fijo);
    if (fijo)
        DBCTipoSeccion->setEnabled(false);
}

void F_ED_INICIAL::disenoModificar()
{
    mostrar({btn_guardarM, btn_NuevoM, btn_guardarAnioM, btn_FinM}, true);
    habilitar({DBCCiclo, dbcAnio, dbcTurno, tx_nombre}, true);
    mostrar({btn_nueva, btn_guardar, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple}, false);
}

void F_ED_INICIAL::prepararNuevo()
{
    // control_ must start afresh first, because DBCCiclo_Click asks it whether this is the first
    // row before it loads the shifts.
    control_.nueva();
    enlazar(DBCCiclo, establecimientoActual().ciclos(), "DESCRIP", "CODIGO");
    if (DBCCiclo->count() > 0)
        DBCCiclo->setCurrentIndex(0);
    // Called directly, as selecting an entry from code does not trigger it. With no cycles to
    // choose from it returns at once.
    DBCCiclo_Click();
}

// The rows of the group; filling makes the first row current, which in modify mode loads it.
void F_ED_INICIAL::llenarGrilla(qint32 grupo)
{
    // Zero or less means there is no group, as when nuevaSeccion passes -1; the grid is emptied
    // without running the query.
    if (grupo <= 0) {
        vaciarGrillaGrupo(*dt_seccionMultiple);
        return;
    }
    llenarGrillaGrupo(*dt_seccionMultiple, *DBG_SeccionMultiple,
                      sqlSeccionesMultiple(establecimientoActual().Clave(), kTipoEducacion, grupo), kColumnasGrupo);
}

// Each step that fails is passed over, so a stored code missing from its list leaves that
// list empty and the rest is still shown.
void F_ED_INICIAL::cargarSeccion(qint32 idSeccion)
{
    Establecimiento& e = establecimientoActual();
    db::Recordset seccion;
    intentarPaso([&] {
        const ConsultaSql consulta = e.sqlSeccion(idSeccion, retornarAnioLectivo());
        seccion = baseDatos().openRecordset(consulta.sql, consulta.params);
    });
    // If the query failed or found no row, the form is left as it was.
    if (!seccion.isOpen() || seccion.eof())
        return;
    const ControlGrupo::Seccion cargada{idSeccion, db::toText(seccion.value("CT_TIPO_SE")),
                                        seccion.value("ID_MULTIPLE").toInt()};
    // The cycle comes first because nivel() reads it, and the lists of types, ages and shifts all
    // depend on that value.
    intentarPaso([&] { ui::setComboBoundValue(DBCCiclo, seccion.value("CT_NIVEL")); });
    intentarPaso([&] {
        cargarTipoGuardado(DBCTipoSeccion, cargada.tipo, cargada.grupo, nivel());
        if (cargada.tipo.startsWith('M', Qt::CaseInsensitive))
            mostrar({DBG_SeccionMultiple, FRAME_MULTIPLE}, true);
    });
    // This sets the layout and refills ages and shifts, clearing the chosen age on the way. Age
    // and shift can therefore only be selected after it.
    intentarPaso([&] { DBCTipoSeccion_Click(); });
    control_.cargada(cargada);
    intentarPaso([&] {
        // A stored age that is not in the list leaves no selection, so that another age is not
        // shown as if it were the stored one. The shift below follows the same rule.
        if (!ui::setComboBoundValue(dbcAnio, seccion.value("CT_ANO_ES")))
            dbcAnio->setCurrentIndex(-1);
    });
    intentarPaso([&] {
        if (!ui::setComboBoundValue(dbcTurno, seccion.value("CT_TURNO")))
            dbcTurno->setCurrentIndex(-1);
    });
    tx_nombre->setText(db::toText(seccion.value("CT_SECCION")));
}

// Looks at the fields from top to bottom and stops at the first one without a value, so the user
// gets one message at a time.
bool F_ED_INICIAL::chequearFila(Paso)
{
    if (!ui::comboBoundValue(DBCCiclo).isValid())
        return fallarCampo(DBCCiclo, kDebeSeleccionarCiclo);
    if (!ui::comboBoundValue(DBCTipoSeccion).isValid())
        return fallarCampo(DBCTipoSeccion, textoSeccion(kDebeSeleccionarTipo));
    // A hidden age list is not required. isHidden speaks of the list itself, where isVisible would
    // also be false whenever a parent is not on screen.
    if (!dbcAnio->isHidden() && !ui::comboBoundValue(dbcAnio).isValid())
        return fallarCampo(dbcAnio, QStringLiteral("Debe seleccionar el año "));
    if (!ui::comboBoundValue(dbcTurno).isValid())
        return fallarCampo(dbcTurno, kDebeSeleccionarTurno);
    if (nombre().isEmpty())
        return fallarCampo(tx_nombre, textoSeccion(kDebeIngresarNombre));
    return true;
}

// ---- Chosen values

qint32 F_ED_INICIAL::nivel() const
{
    return ui::comboBoundValue(DBCCiclo).toInt();
}

QString F_ED_INICIAL::tipo() const
{
    return db::toText(ui::comboBoundValue(DBCTipoSeccion));
}

// -1 stands for no age chosen, which keeps that case apart from a stored 0.
qint32 F_ED_INICIAL::anio() const
{
    const QVariant valor = ui::comboBoundValue(dbcAnio);
    return valor.isValid() ? valor.toInt() : -1;
}

QString F_ED_INICIAL::turno() const
{
    return db::toText(ui::comboBoundValue(dbcTurno));
}

QString F_ED_INICIAL::nombre() const
{
    return tx_nombre->text().trimmed();
}

// The age comes from the caller, while cycle, type, name and shift are read from the form as it
// stands.
bool F_ED_INICIAL::existeSeccion(qint32 anioEstudio, qint32 idSeccion, qint32 idMultiple) const
{
    return establecimientoActual().ExisteSeccion(
        DuplicadoInicial{nivel(), tipo(), nombre(), turno(), anioEstudio, idSeccion, idMultiple});
}

// ---- Handlers

void F_ED_INICIAL::DBCCiclo_Click()
{
    if (!ui::comboBoundValue(DBCCiclo).isValid())
        return;
    Establecimiento& e = establecimientoActual();
    // With the group's frame open the list of types is left alone, so changing the cycle for a
    // further age does not disturb the type of the group. isHidden also works before the dialog is
    // shown, when prepararNuevo gets here.
    if (FRAME_MULTIPLE->isHidden()) {
        enlazar(DBCTipoSeccion, e.tipoSeccion(0, nivel()), "DESCTIPSEC", "CT_TIPO_SE");
        dbcTurno->setCurrentIndex(-1);
    }
    // Read after the types are reloaded, so tipo() belongs to the new cycle.
    enlazar(dbcAnio, e.aniosEstudio(short(nivel()), tipo()), "ANIO_EST", "CT_ANO_ES");
    // Further ages of a group keep the shift chosen for the first.
    if (control_.primeraFila() || (control_.modificando() && !control_.agregandoFilas()))
        enlazar(dbcTurno, e.turnos(nivel()), "DESCRIP", "CODIGO");
}

void F_ED_INICIAL::DBCTipoSeccion_Click()
{
    dbcAnio->setCurrentIndex(-1);
    if (tipo().isEmpty() || !ui::comboBoundValue(DBCCiclo).isValid())
        return;
    if (tipo().startsWith('M', Qt::CaseInsensitive))
        disenoIntegrado();
    else if (tipo().startsWith('I', Qt::CaseInsensitive))
        disenoSimple();
    // Comes after the layout, which clears the age, and leaves the list matching both cycle and
    // type.
    enlazar(dbcAnio, establecimientoActual().aniosEstudio(short(nivel()), tipo()), "ANIO_EST", "CT_ANO_ES");
}

// ---- The group's steps

const TextosGrupo& F_ED_INICIAL::textos() const
{
    return kTextos;
}

// True when the chosen age is not yet in the group, so an integrated section holds an age once.
bool F_ED_INICIAL::filaLibreEnGrupo(qint32 grupo) const
{
    return !existeSeccionGrupoAnio(grupo, anio(), -1);
}

void F_ED_INICIAL::guardarFila(qint32 grupo)
{
    establecimientoActual().GuardarSeccion(SeccionInicial{nivel(), nombre(), anio(), turno(), tipo(), grupo});
}

void F_ED_INICIAL::modificarFila(qint32 idSeccion, qint32 grupo)
{
    establecimientoActual().ModificarDatosSeccion(idSeccion,
                                                  SeccionInicial{nivel(), nombre(), anio(), turno(), tipo(), grupo});
}

// The fields are cleared before prepararNuevo, which then selects the first cycle and fills the
// lists that follow from it. The grid is emptied last, as the old group's rows no longer apply.
void F_ED_INICIAL::nuevaSeccion()
{
    tx_nombre->clear();
    for (QComboBox* lista : {DBCTipoSeccion, dbcAnio, dbcTurno})
        lista->setCurrentIndex(-1);
    prepararNuevo();
    llenarGrilla(-1);
    DBCCiclo->setFocus();
}

// The group's frame closes with its load; in modify mode the type stays as stored.
void F_ED_INICIAL::alTerminarCarga(bool modificando)
{
    disenoSimple();
    // Has to follow disenoSimple, which enables the type along with the other fields.
    if (modificando)
        DBCTipoSeccion->setEnabled(false);
}
