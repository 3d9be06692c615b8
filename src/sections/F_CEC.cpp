/*
 * Runs the window that adds or modifies a C.E.C. section, either single or integrated, with one
 * row per cycle or age. The form supplies field checks, duplicate lookups, writes and layout
 * changes, while control_ holds the group state and runs the buttons' steps through them. The
 * chosen group decides whether DBCCiclo lists cycles or ages, and the chosen type decides whether
 * the grid and its row buttons appear. Because the group's handler refills the other lists, code
 * that fills the form chooses the group first and the remaining values afterwards.
 */
#include "sections/F_CEC.h"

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
#include "platform/db/Database.h"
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

// Codes as DBCGrupo's list gives them. Under 35 the number chosen in DBCCiclo is a cycle, under 41
// an age; chequearFila refuses other groups.
constexpr qint32 kPorCiclo = 35;
constexpr qint32 kPorEdad = 41;
// A row recorded by cycle holds this in place of the year of study.
constexpr qint32 kAnioPorCiclo = 999;
constexpr int kLargoNombre = 25;
constexpr int kLargoLugar = 50;
const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
const QString kFinCarga = QStringLiteral("Finalizar carga de la sección integrada");

const QList<ColumnaGrupo> kColumnasGrupo = {{"id_seccion", "id_seccion", 1100},
                                            {"Año/Ciclo", "Anio", 1500},
                                            {"Turno", "Turno", 1500},
                                            {"Nombre", "Nombre", 1500},
                                            {"Grupo", "Nivel", 2200}};

// By cycle and by age the group's texts differ only in the first row's notice.
constexpr TextosGrupo textosCEC(const char* primeraFila)
{
    // The values fill TextosGrupo in the order its fields are declared, so a field inserted there
    // shifts them. The last two, filaModificada and preguntaRenombre, stay null because this form
    // has no single "Guardar" in the frame.
    return {kSeccionYaExiste,
            primeraFila,
            kAnioCreado,
            kAnioYaExiste,
            kAnioCreado,
            kAnioYaExiste,
            kAnioYaExiste,
            "¿Desea terminar con la carga ?",
            kPreguntaTerminarCarga,
            kPreguntaUltimoAnio};
}
constexpr TextosGrupo kTextosCiclo = textosCEC(kTipoDeVariosAnios);
constexpr TextosGrupo kTextosEdad = textosCEC("%3 que está por dar de Alta es integrada. Este tipo de %1 requiere más "
                                              "de un año de estudio. El nombre y el turno permanecen fijos.");
// In modify mode a new row first checks the fields and then reloads the section; after a member is
// modified the form goes to the group's first row.
constexpr ReglasGrupo kReglas{true, true, false};

}  // namespace

// control_ keeps a reference to this form and must exist before construir, which hands it the
// buttons.
F_CEC::F_CEC(QWidget* parent) : QDialog(parent), control_(*this, kReglas)
{
    setObjectName(QStringLiteral("F_CEC"));
    setWindowTitle(tituloPrograma());
    construir();
}

void F_CEC::construir()
{
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("DAR DE ALTA LA SECCION - C.E.C."), this);
    titularConEncabezado(this, L_TITULO);
    auto* datos = new QWidget(this);
    auto* capaDatos = new QGridLayout(datos);
    capaDatos->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*capaDatos, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    DBCGrupo = crearLista("DBCGrupo", this);
    DBCCiclo = crearLista("DBCCiclo", this);
    lCiclo = new QLabel(QStringLiteral("Ciclo"), this);
    lCiclo->setObjectName(QStringLiteral("lCiclo"));
    DBCTipoSeccion = crearLista("DBCTipoSeccion", this);
    dbcTurno = crearLista("dbcTurno", this);
    DBCLugar = crearLista("DBCLugar", this);
    L_LUGAR_EXTEN = new QLabel(QStringLiteral("Lugar de extensión"), this);
    TX_ARTICULA_CON = crearTexto("TX_ARTICULA_CON", kLargoLugar, this);
    limitarAColumna(TX_ARTICULA_CON, "SECCIONES", "ARTIC_EXTEN");
    ajustarAncho(TX_ARTICULA_CON, 40);
    ui::installKeyFilter(TX_ARTICULA_CON, filtrarAlfanumerico);
    // Hidden until DBCLugar_Change finds place 3 chosen.
    mostrar({L_LUGAR_EXTEN, TX_ARTICULA_CON}, false);
    tx_nombre = crearTexto("tx_nombre", kLargoNombre, this);
    limitarAColumna(tx_nombre, "SECCIONES", "CT_SECCION");
    ajustarAncho(tx_nombre, kLargoNombre);
    tx_nombre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui::installKeyFilter(tx_nombre, filtrarAlfanumerico);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Grupo"), DBCGrupo);
    campos->addRow(lCiclo, DBCCiclo);
    campos->addRow(QStringLiteral("Tipo"), DBCTipoSeccion);
    campos->addRow(QStringLiteral("Turno"), dbcTurno);
    campos->addRow(QStringLiteral("Lugar Dictado Clases"), DBCLugar);
    campos->addRow(L_LUGAR_EXTEN, TX_ARTICULA_CON);
    campos->addRow(QStringLiteral("Nombre"), tx_nombre);
    capaDatos->addLayout(campos, 1, 0, 1, 4);

    dt_seccionMultiple = new ui::SqlQueryModel(baseDatos(), this);
    const PanelGrupo grupo = crearPanelGrupo(this, dt_seccionMultiple, "DBG_ANIOS_MULT", QStringLiteral("Sección Integrada"));
    DBG_ANIOS_MULT = grupo.grilla;
    FRAME_MULTIPLE = grupo.marco;
    // Two sets of row buttons share the frame: these three serve a new group, the three ending in
    // M serve modify mode. As children of FRAME_MULTIPLE they disappear with it when the type is
    // not an integrated one.
    BTN_NUEVO_ANIO = crearBoton("BTN_NUEVO_ANIO", QStringLiteral("&Nuevo año"), FRAME_MULTIPLE);
    BTN_GUARDAR_ANIO = crearBoton("BTN_GUARDAR_ANIO", QStringLiteral("&Guardar año"), FRAME_MULTIPLE);
    BTN_Fin_multiple = crearBoton("BTN_Fin_multiple", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    btn_NuevoM = crearBoton("btn_NuevoM", QStringLiteral("&Nuevo año"), FRAME_MULTIPLE);
    btn_GuardarAnioM = crearBoton("btn_GuardarAnioM", QStringLiteral("&Guardar año"), FRAME_MULTIPLE);
    btn_FinM = crearBoton("btn_FinM", QStringLiteral("&Fin carga"), FRAME_MULTIPLE);
    BTN_Fin_multiple->setToolTip(kFinCarga);
    btn_FinM->setToolTip(kFinCarga);
    agregarBotonesGrupo(FRAME_MULTIPLE, {BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple},
                        {btn_NuevoM, btn_GuardarAnioM, btn_FinM});

    btn_Nueva = crearBoton("btn_Nueva", QStringLiteral("&Nuevo"), this);
    BTN_guardar = crearBoton("BTN_guardar", QStringLiteral("&Guardar"), this);
    btn_GuardarM = crearBoton("btn_GuardarM", QStringLiteral("&Guardar"), this);
    BTN_guardar->setToolTip(QStringLiteral("Guarda la sección editada"));
    btn_GuardarM->setToolTip(QStringLiteral("Guarda la sección editada"));
    btn_GuardarM->setVisible(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    QWidget* botones = crearBotonera(this, {btn_Nueva, BTN_guardar, btn_GuardarM}, BTN_CERRAR, BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO);
    capa->addWidget(datos);
    capa->addWidget(grupo.panel, 1);
    capa->addWidget(botones);
    resize(820, 600);

    ordenarTab({DBCGrupo, DBCCiclo, DBCTipoSeccion, dbcTurno, DBCLugar, TX_ARTICULA_CON, tx_nombre, DBG_ANIOS_MULT,
                BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_NuevoM, btn_GuardarAnioM, btn_FinM, btn_Nueva,
                BTN_guardar, btn_GuardarM, BTN_CERRAR, BTN_AYUDA});

    // activated fires on the user's choice and not on setCurrentIndex, so code that sets the group
    // or the type has to call the handler itself.
    connect(DBCGrupo, &QComboBox::activated, this, [this] { ejecutarAccion([this] { DBCGrupo_Change(); }); });
    connect(DBCTipoSeccion, &QComboBox::activated, this,
            [this] { ejecutarAccion([this] { DBCTipoSeccion_Click(); }); });
    // currentIndexChanged also fires when code changes the place, but not when the index stays the
    // same; that is why the loading code calls the handler as well.
    connect(DBCLugar, &QComboBox::currentIndexChanged, this, [this] { DBCLugar_Change(); });
    // ControlesGrupo has no member for this button, so its whole step is here: the previous row's
    // cycle or age is cleared while the group's common fields stay.
    connect(BTN_NUEVO_ANIO, &QPushButton::clicked, this, [this] { DBCCiclo->setCurrentIndex(-1); });
    // Filled by position in the order of ControlesGrupo. The buttons share one type, so two
    // swapped here would still compile and run each other's steps. The two members left out stay
    // null.
    control_.enlazar(this, {BTN_guardar, btn_Nueva, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_NuevoM, btn_GuardarAnioM,
                            btn_FinM, btn_GuardarM, BTN_CERRAR, DBG_ANIOS_MULT, dt_seccionMultiple});
    connect(BTN_CERRAR, &QPushButton::clicked, this, &F_CEC::reject);
}

// The group is chosen before its handler runs, since the other lists are loaded from it. runModal
// comes last, when the lists and the controller's state are ready.
void F_CEC::abrirAgregar()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    enlazar(DBCGrupo, establecimientoActual().grupos(), "DESCRIP", "CODIGO");
    // With no groups the index is -1, and DBCGrupo_Change then has nothing to load from.
    DBCGrupo->setCurrentIndex(DBCGrupo->count() > 0 ? 0 : -1);
    DBCGrupo_Change();
    control_.nueva();
    DBCGrupo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// The order matters. The heading is set before showing because the caption is taken from it then;
// the controller enters modify mode before loading, as DBCTipoSeccion_Click asks modificando();
// disenoModificar disables the type list, which makes DBCGrupo_Change keep its type; and the grid
// is filled after cargarSeccion has told the controller the group.
void F_CEC::abrirModificar(qint32 idSeccion)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_TITULO->setText(QStringLiteral("MODIFICAR LA SECCION - C.E.C."));
    control_.abrirModificar();
    disenoModificar();
    cargarSeccion(idSeccion);
    llenarGrilla(control_.grupo());
    // The form opens on the chosen section, not on the group's first row.
    irASeccion(*DBG_ANIOS_MULT, idSeccion);
    DBCGrupo->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_CEC::reject()
{
    // QDialog sends Escape and the window's close button here too, so a disabled BTN_CERRAR blocks
    // those ways out as well, without asking the question of puedeCerrar.
    if (BTN_CERRAR->isEnabled() && control_.puedeCerrar())
        QDialog::reject();
}

// ---- Chosen values

qint32 F_CEC::grupo() const
{
    return numeroElegido(DBCGrupo);
}

// Under group 41 this number is an age, although the name says cycle; callers pick its meaning
// with porCiclo.
qint32 F_CEC::ciclo() const
{
    return numeroElegido(DBCCiclo);
}

QString F_CEC::tipo() const
{
    return codigoElegido(DBCTipoSeccion);
}

QString F_CEC::turno() const
{
    return codigoElegido(dbcTurno);
}

QString F_CEC::nombre() const
{
    return tx_nombre->text().trimmed();
}

// Every group but 35 counts as not by cycle, so the two-way choices below treat it like group 41.
bool F_CEC::porCiclo() const
{
    return grupo() == kPorCiclo;
}

// Group 35 compares the cycle, group 41 the age.
bool F_CEC::existeSeccion(qint32 edad, qint32 cicloSeccion, qint32 idSeccion, qint32 idMultiple) const
{
    // The caller passes -1 for whichever of age and cycle is not compared. idSeccion is the
    // section left out of the search, so that a row being rewritten does not collide with itself.
    return establecimientoActual().ExisteSeccion(
        DuplicadoCEC{grupo(), tipo(), nombre(), turno(), edad, cicloSeccion, idSeccion, idMultiple});
}

bool F_CEC::existeConNombre(const QString& nombreTal, qint32 edad, qint32 cicloSeccion) const
{
    return establecimientoActual().ExisteSeccion(DuplicadoCEC{grupo(), tipo(), nombreTal, turno(), edad, cicloSeccion});
}

bool F_CEC::existeFila(qint32 idExcluido) const
{
    // With 3 chosen in DBCCiclo, group 35 asks for age -1 and cycle 3, while group 41 asks for age
    // 3 and cycle -1.
    return porCiclo() ? existeSeccion(-1, ciclo(), idExcluido) : existeSeccion(ciclo(), -1, idExcluido);
}

// Looks by group id and cycle or age alone; name, type and shift are not passed, as the group id
// already stands for them.
bool F_CEC::existeFilaEnGrupo(qint32 grupoSeccion) const
{
    return porCiclo() ? existeSeccionGrupoAnio(grupoSeccion, -1, ciclo())
                      : existeSeccionGrupoAnio(grupoSeccion, ciclo(), -1);
}

bool F_CEC::existeUltima() const
{
    const QString tal = tx_nombre->text();
    return porCiclo() ? existeConNombre(tal, -1, ciclo()) : existeConNombre(tal, ciclo(), -1);
}

// By cycle the year field takes 999 and the cycle goes in the last member: cycle 3 is saved as
// year 999, cycle 3. By age the chosen number goes in the year field itself and the last member
// keeps its default.
void F_CEC::guardarFila(qint32 idMultiple)
{
    // Narrowed to 8 bits, so place codes must lie between 0 and 255; chequearCampos turns away an
    // empty place.
    const quint8 lugar = quint8(numeroElegido(DBCLugar));
    const QString extension = TX_ARTICULA_CON->text().trimmed();
    if (porCiclo())
        establecimientoActual().GuardarSeccion(
            SeccionCEC{grupo(), nombre(), turno(), tipo(), kAnioPorCiclo, lugar, extension, idMultiple, ciclo()});
    else
        establecimientoActual().GuardarSeccion(
            SeccionCEC{grupo(), nombre(), turno(), tipo(), ciclo(), lugar, extension, idMultiple});
}

// Builds the same two records as guardarFila, so a change in how a row is stored has to be made in
// both.
void F_CEC::modificarFila(qint32 idSeccion, qint32 idMultiple)
{
    const quint8 lugar = quint8(numeroElegido(DBCLugar));
    const QString extension = TX_ARTICULA_CON->text().trimmed();
    if (porCiclo())
        establecimientoActual().ModificarDatosSeccion(
            idSeccion,
            SeccionCEC{grupo(), nombre(), turno(), tipo(), kAnioPorCiclo, lugar, extension, idMultiple, ciclo()});
    else
        establecimientoActual().ModificarDatosSeccion(
            idSeccion, SeccionCEC{grupo(), nombre(), turno(), tipo(), ciclo(), lugar, extension, idMultiple});
}

// Chosen anew on each call because the group can change while the form is open; both results are
// constants, so the reference stays valid.
const TextosGrupo& F_CEC::textos() const
{
    return porCiclo() ? kTextosCiclo : kTextosEdad;
}

// Only groups 35 and 41 take sections.
bool F_CEC::chequearFila(Paso paso)
{
    // The fields go first, so a missing group gets its own message before the group's code is
    // tested.
    if (!chequearCampos())
        return false;
    if (grupo() == kPorCiclo || grupo() == kPorEdad)
        return true;
    if (paso == Paso::Modificar)
        mostrarError(QStringLiteral("No se modifico"));
    else if (paso != Paso::Fila)
        mostrarError(QStringLiteral("No tiene grupo"));
    return false;
}

// ---- Layouts

void F_CEC::rotularAnios()
{
    // Both sets of buttons are relabelled, whichever is showing, so the words are right in either
    // mode.
    const bool ciclos = porCiclo();
    for (QPushButton* b : {BTN_NUEVO_ANIO, btn_NuevoM})
        b->setText(ciclos ? QStringLiteral("&Nuevo ciclo") : QStringLiteral("&Nuevo año"));
    for (QPushButton* b : {BTN_GUARDAR_ANIO, btn_GuardarAnioM})
        b->setText(ciclos ? QStringLiteral("&Guardar ciclo") : QStringLiteral("&Guardar año"));
}

// Of the modify set's row buttons only btn_NuevoM starts enabled, since there is no added row to
// save or finish yet. The row buttons still appear only if FRAME_MULTIPLE is shown.
void F_CEC::disenoModificar()
{
    mostrar({btn_GuardarM, btn_NuevoM, btn_GuardarAnioM, btn_FinM}, true);
    btn_NuevoM->setEnabled(true);
    habilitar({btn_GuardarAnioM, btn_FinM, DBCTipoSeccion}, false);
    mostrar({btn_Nueva, BTN_guardar, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple}, false);
}

// DBCCiclo is left out because the cycle or age is what differs from row to row.
void F_CEC::fijarGrupo(bool fijo)
{
    habilitar({DBCTipoSeccion, tx_nombre, dbcTurno, DBCLugar, TX_ARTICULA_CON}, !fijo);
}

void F_CEC::llenarGrilla(qint32 idMultiple)
{
    // No group: 0 is a section without one and -1 comes from nuevaSeccion. The grid is emptied
    // without a query.
    if (idMultiple <= 0) {
        vaciarGrillaGrupo(*dt_seccionMultiple);
        return;
    }
    Establecimiento& e = establecimientoActual();
    llenarGrillaGrupo(*dt_seccionMultiple, *DBG_ANIOS_MULT,
                      sqlSeccionesGrupo(e.Clave(), e.tipoEducacion().toShort(), idMultiple, -1), kColumnasGrupo);
}

// Each step that fails is passed over, and the box it fills stays as it was.
void F_CEC::cargarSeccion(qint32 idSeccion)
{
    // The steps follow the dependencies between the lists: group, type, then cycle, shift and
    // place. Choosing a value before its list is refilled would lose it.
    Establecimiento& e = establecimientoActual();
    db::Recordset seccion;
    // If opening fails, the recordset stays closed and the test below leaves the form as it was.
    intentarPaso([&] {
        const ConsultaSql consulta = e.sqlSeccion(idSeccion, retornarAnioLectivo());
        seccion = baseDatos().openRecordset(consulta.sql, consulta.params);
    });
    if (!seccion.isOpen() || seccion.eof())
        return;
    const ControlGrupo::Seccion cargada{idSeccion, db::toText(seccion.value("CT_TIPO_SE")),
                                        seccion.value("ID_MULTIPLE").toInt()};
    // Goes first because DBCGrupo_Change reloads the cycle list and, while the frame is hidden,
    // the type, shift and place lists too.
    intentarPaso([&] {
        enlazar(DBCGrupo, e.grupos(), "DESCRIP", "CODIGO");
        elegirCodigo(DBCGrupo, seccion.value("CT_NIVEL"));
        DBCGrupo_Change();
    });
    intentarPaso([&] {
        cargarTipoGuardado(DBCTipoSeccion, cargada.tipo, cargada.grupo, grupo());
    });
    // Choosing the type from code sends no activated signal, so the frame and buttons are adjusted
    // by this call.
    intentarPaso([&] { DBCTipoSeccion_Click(); });
    // Outside intentarPaso, so the controller learns the stored id, type and group even when a
    // list failed to load.
    control_.cargada(cargada);
    // Read after the group is chosen, as porCiclo depends on it. A row by cycle holds 999 in place
    // of its year, so its choice has to come from CODCICLO.
    intentarPaso([&] { elegirCodigo(DBCCiclo, seccion.value(porCiclo() ? "CODCICLO" : "CT_ANO_ES")); });
    intentarPaso([&] { elegirCodigo(dbcTurno, seccion.value("CT_TURNO")); });
    // The extension text is written after DBCLugar_Change because that handler empties the box.
    intentarPaso([&] {
        elegirCodigo(DBCLugar, seccion.value("COD_LUGAR"));
        DBCLugar_Change();
        if (codigoElegido(DBCLugar) != QLatin1String("1"))
            TX_ARTICULA_CON->setText(db::toText(seccion.value("ARTIC_EXTEN")));
    });
    tx_nombre->setText(db::toText(seccion.value("CT_SECCION")));
}

// Stops at the first missing field, in the order the form shows them, so one message appears at a
// time.
bool F_CEC::chequearCampos()
{
    if (grupo() < 0)
        return fallarCampo(DBCGrupo, QStringLiteral("Debe seleccionar el grupo"));
    if (tipo().isEmpty())
        return fallarCampo(DBCTipoSeccion, textoSeccion(kDebeSeleccionarTipo));
    // These two tests cover groups 35 and 41; another group passes here without a cycle and is
    // refused by chequearFila.
    if (ciclo() < 0 && grupo() == kPorCiclo)
        return fallarCampo(DBCCiclo, kDebeSeleccionarCiclo);
    if (ciclo() < 0 && grupo() == kPorEdad)
        return fallarCampo(DBCCiclo, QStringLiteral("Debe seleccionar la edad"));
    if (turno().isEmpty())
        return fallarCampo(dbcTurno, kDebeSeleccionarTurno);
    if (nombre().isEmpty())
        return fallarCampo(tx_nombre, textoSeccion(kDebeIngresarNombre));
    const QString lugar = codigoElegido(DBCLugar);
    if (lugar.isEmpty())
        return fallarCampo(DBCLugar, "Debe seleccionar el lugar donde se encuentra " + palabra(true));
    // Place 3 is the one that shows the extension box, so its text is required for that place
    // alone.
    if (lugar == QLatin1String("3") && TX_ARTICULA_CON->text().trimmed().isEmpty())
        return fallarCampo(TX_ARTICULA_CON, QStringLiteral("Debe ingresar el lugar de extensión"));
    return true;
}

// ---- Handlers

void F_CEC::DBCGrupo_Change()
{
    if (grupo() < 0)
        return;
    Establecimiento& e = establecimientoActual();
    rotularAnios();
    // With the frame showing, the type, shift and place of an integrated section are left as they
    // are, and only the cycle or age list is reloaded. isHidden looks at the frame's own state;
    // isVisible would also be false before the window is shown, when the opening methods call
    // this.
    if (FRAME_MULTIPLE->isHidden()) {
        // A type list the user cannot change (modifying) keeps its type.
        const QString fijo = DBCTipoSeccion->isEnabled() ? QString() : tipo();
        // Refilling the list drops its choice, hence the copy taken above and chosen again below.
        enlazar(DBCTipoSeccion, e.tipoSeccion(0, grupo()), "DESCTIPSEC", "CT_TIPO_SE");
        if (!fijo.isEmpty())
            elegirCodigo(DBCTipoSeccion, fijo);
        DBCTipoSeccion_Click();
        enlazar(dbcTurno, e.turnos(grupo()), "DESCRIP", "CODIGO");
        enlazar(DBCLugar, e.lugarClase(), "DESC_LUGAR", "COD_LUGAR");
        DBCLugar_Change();
    }
    lCiclo->setText(grupo() == kPorEdad ? QStringLiteral("Edad") : QStringLiteral("Ciclo"));
    // Ages come from aniosEstudio and cycles from ciclos. The same two column names serve both, so
    // ciclo() reads either list alike.
    enlazar(DBCCiclo, grupo() == kPorEdad ? e.aniosEstudio() : e.ciclos(), "ANIO_EST", "CT_ANO_ES");
}

void F_CEC::DBCTipoSeccion_Click()
{
    // A type starting with M or m is integrated: "M1" shows the frame and hides btn_Nueva and
    // BTN_guardar, whose work passes to the row buttons. An empty type counts as single.
    const bool integrada = tipo().startsWith('M', Qt::CaseInsensitive);
    if (integrada)
        rotularAnios();
    mostrar({FRAME_MULTIPLE, DBG_ANIOS_MULT}, integrada);
    // In modify mode a single section leaves both hidden, as disenoModificar set them, because
    // btn_GuardarM does the saving.
    if (integrada)
        mostrar({btn_Nueva, BTN_guardar}, false);
    else if (!control_.modificando())
        mostrar({btn_Nueva, BTN_guardar}, true);
}

void F_CEC::DBCLugar_Change()
{
    // Cleared on every call, even when the place stays the same, so a text to be kept must be
    // written afterwards.
    TX_ARTICULA_CON->clear();
    const bool extension = codigoElegido(DBCLugar) == QLatin1String("3");
    mostrar({TX_ARTICULA_CON, L_LUGAR_EXTEN}, extension);
}

void F_CEC::nuevaSeccion()
{
    enlazar(DBCGrupo, establecimientoActual().grupos(), "DESCRIP", "CODIGO");
    DBCGrupo->setCurrentIndex(DBCGrupo->count() > 0 ? 0 : -1);
    // Hidden before DBCGrupo_Change, which reloads the type, shift and place lists only while the
    // frame is hidden.
    mostrar({DBG_ANIOS_MULT, FRAME_MULTIPLE}, false);
    DBCGrupo_Change();
    // Done after the handler, since the reload could bring back a choice; the group alone stays
    // chosen.
    for (QComboBox* lista : {DBCTipoSeccion, DBCCiclo, dbcTurno, DBCLugar})
        lista->setCurrentIndex(-1);
    tx_nombre->clear();
    TX_ARTICULA_CON->clear();
    llenarGrilla(-1);
    // DBCTipoSeccion_Click hides these two for an integrated type, and emptying the list from code
    // does not run it again.
    mostrar({btn_Nueva, BTN_guardar}, true);
    // reject refuses to close while this button is disabled.
    BTN_CERRAR->setEnabled(true);
}

// The group and its type stay as stored.
void F_CEC::alTerminarCarga(bool modificando)
{
    // fijarGrupo(false) enables the type list again, so it is disabled here along with the group;
    // after adding, nothing is fixed.
    if (modificando)
        habilitar({DBCGrupo, DBCTipoSeccion}, false);
}
