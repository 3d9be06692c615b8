/*
 * Builds and runs the dialog that adds or modifies a section, either a single one or a group with
 * one row per year that shares type, name, shift and place. The form fills and checks the boxes
 * and reads or writes through the current establishment, while control_ is handed the form and its
 * buttons and is told of each record loaded. The variant's texts and switches decide the captions,
 * the type selected first, whether articulation is offered and whether modifying uses a second
 * year list. Choosing a type or a year reruns the rules that show buttons and rebuild the place
 * list. Rebuilding that list clears the place text, so code that must keep the text saves it first
 * and puts it back last.
 */
#include "sections/F_EGB_ALTA_MOD.h"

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
#include "establishment/EstablecimientoGral.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/FormularioSeccion.h"
#include "abridores/AbridoresSesion.h"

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

constexpr int kLargoNombre = 25;
constexpr int kLargoLugar = 50;
const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
// Code 1 needs no further text, 2 is articulation with another school and 3 is an extension;
// reglaLugar and chequearCampos depend on these codes.
const QString kLugaresSede = QStringLiteral("select * from COD_LUGAR_CLASE where cod_lugar in (1,3)");
const QString kLugaresArticulacion = QStringLiteral("SELECT * FROM COD_LUGAR_CLASE WHERE COD_LUGAR in (1,2,3)");
// Years above this one (the third cycle) may be held in articulation with another school.
constexpr qint32 kUltimoAnioSinArticulacion = 7;

const QList<ColumnaGrupo> kColumnasGrupo = {
    {"id_seccion", "id_seccion", 1100}, {"Año", "Anio", 1500}, {"Turno", "Turno", 1500}, {"Nombre", "Nombre", 1500}};

constexpr ReglasGrupo kReglas{true, true, true};

TextosGrupo textosGrupo(const F_EGB_ALTA_MOD::Variante& v)
{
    // The values are matched to the fields of TextosGrupo by position, so their order matters. The
    // variant's anioCreado and the common kAnioYaExiste each serve two fields.
    return {v.yaExiste,
            kTipoDeVariosAnios,
            v.anioCreado,
            kAnioYaExiste,
            v.anioCreado,
            v.anioExisteGrupo,
            kAnioYaExiste,
            v.preguntaFin,
            v.preguntaFinModificar,
            v.preguntaUltimo};
}

// The highest year code of the group in this school and working year.
qint32 mayorAnioGrupo(qint32 grupo)
{
    // An aggregate without grouping gives one row even when nothing matches, with a null maximum.
    // That becomes -1, which lies below the articulation limit and so never opens articulation by
    // itself.
    const QVariant mayor = baseDatos().scalar(
        "SELECT max(CT_ANO_ES) AS anio FROM SECCIONES WHERE ID_MULTIPLE = ? AND CLAVE = ? AND ANIO_LECTIVO = ?",
        {grupo, establecimientoActual().Clave(), retornarAnioLectivo()});
    return mayor.isNull() ? -1 : mayor.toInt();
}

// The values follow the field order of Variante. The messages keep their %1 and %2 marks here;
// chequearCampos passes the field messages through textoSeccion before showing them.
const F_EGB_ALTA_MOD::Variante kVarianteEGB{
    "F_EGB_ALTA_MOD",
    "DAR DE ALTA LA SECCION - E.G.B.",
    "MODIFICAR LA SECCION - E.G.B.",
    "Tipo",
    "Año",
    "Sección Múltiple",
    true,
    true,
    F_EGB_ALTA_MOD::TipoInicial::Primero,
    "Debe seleccionar el tipo de %2",
    "Debe seleccionar el año de %2",
    "Debe seleccionar el turno de %2",
    kDebeIngresarNombre,
    "Ya existe %2 que está intentando agregar.",
    kAnioMultipleCreado,
    "El año que desea ingresar, ya existe en %2 múltiple.",
    "¿Desea terminar con la carga de ésta %1 múltiple?",
    "¿Desea terminar con la carga de %2 múltiple?",
    "El último año de %2 múltiple no ha sido creado. ¿Desea crearlo?",
};

}  // namespace

F_EGB_ALTA_MOD::F_EGB_ALTA_MOD(QWidget* parent) : F_EGB_ALTA_MOD(kVarianteEGB, parent) {}

const F_EGB_ALTA_MOD::Variante& F_EGB_ALTA_MOD::varianteEGB()
{
    // Gives other code the EGB variant, which is otherwise local to this source, for instance to
    // derive another variant from it.
    return kVarianteEGB;
}

// textos_ is built from the constructor's parameter, so it does not depend on the order in which
// the members are initialised. The widgets exist only after construir, so control_ must not use
// them while it is being constructed.
F_EGB_ALTA_MOD::F_EGB_ALTA_MOD(const Variante& variante, QWidget* parent)
    : QDialog(parent), variante_(variante), textos_(textosGrupo(variante)), control_(*this, kReglas)
{
    setObjectName(QString::fromLatin1(variante_.nombre));
    setWindowTitle(tituloPrograma());
    construir();
}

void F_EGB_ALTA_MOD::construir()
{
    L_TITULO_EGB = crearTitulo("L_TITULO_EGB", QString::fromUtf8(variante_.titulo), this);
    titularConEncabezado(this, L_TITULO_EGB);

    auto* datos = new QWidget(this);
    auto* capaDatos = new QGridLayout(datos);
    capaDatos->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*capaDatos, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);

    DBCTipoSeccion = crearLista("DBCTipoSeccion", this);
    DBCAnio = crearLista("DBCAnio", this);
    dbcAnioM = crearLista("dbcAnioM", this);
    // Both year lists share one field of the form and only one is shown at a time. disenoModificar
    // swaps them when the variant has two.
    dbcAnioM->setVisible(false);
    auto* anios = new QWidget(this);
    auto* capaAnios = new QHBoxLayout(anios);
    capaAnios->setContentsMargins(0, 0, 0, 0);
    capaAnios->addWidget(DBCAnio);
    capaAnios->addWidget(dbcAnioM);
    capaAnios->addStretch();
    DBCTurnos = crearLista("DBCTurnos", this);
    tx_nombre = crearTexto("tx_nombre", kLargoNombre, this);
    limitarAColumna(tx_nombre, "SECCIONES", "CT_SECCION");
    ajustarAncho(tx_nombre, kLargoNombre);
    tx_nombre->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ui::installKeyFilter(tx_nombre, filtrarAlfanumerico);
    DBCLugarClase = crearLista("DBCLugarClase", this);
    L_LugarExtension = new QLabel(QStringLiteral("Lugar de extensión"), this);
    L_LugarExtension->setObjectName(QStringLiteral("L_LugarExtension"));
    TX_ArticulaCon = crearTexto("TX_ArticulaCon", kLargoLugar, this);
    limitarAColumna(TX_ArticulaCon, "SECCIONES", "ARTIC_EXTEN");
    ajustarAncho(TX_ArticulaCon, 40);
    ui::installKeyFilter(TX_ArticulaCon, filtrarAlfanumerico);
    BTN_ArticulaCon = crearBoton("BTN_ArticulaCon", QStringLiteral(" &Articula con..."), this);
    auto* lugar = new QWidget(this);
    auto* capaLugar = new QHBoxLayout(lugar);
    capaLugar->setContentsMargins(0, 0, 0, 0);
    capaLugar->addWidget(TX_ArticulaCon);
    capaLugar->addWidget(BTN_ArticulaCon);
    capaLugar->addStretch();
    // The row's field is the container with the text box and the button, so the label is tied to
    // the text box by hand.
    L_LugarExtension->setBuddy(TX_ArticulaCon);
    // These stay hidden until reglaLugar finds a place that needs them.
    mostrar({L_LugarExtension, TX_ArticulaCon, BTN_ArticulaCon}, false);

    campos_ = new QFormLayout;
    campos_->addRow(QString::fromUtf8(variante_.rotuloTipo), DBCTipoSeccion);
    campos_->addRow(QString::fromUtf8(variante_.rotuloAnio), anios);
    campos_->addRow(QStringLiteral("Turno"), DBCTurnos);
    campos_->addRow(QStringLiteral("Nombre"), tx_nombre);
    campos_->addRow(QStringLiteral("Lugar Dictado Clases"), DBCLugarClase);
    campos_->addRow(L_LugarExtension, lugar);
    capaDatos->addLayout(campos_, 1, 0, 1, 4);

    // The group: its rows beside the frame with the year buttons.
    dt_seccionMultiple = new ui::SqlQueryModel(baseDatos(), this);
    const PanelGrupo grupo =
        crearPanelGrupo(this, dt_seccionMultiple, "DBG_SeccionMultiple", QString::fromUtf8(variante_.marco));
    DBG_SeccionMultiple = grupo.grilla;
    FRAME_MULTIPLE = grupo.marco;
    // The adding and the modifying buttons carry the same captions and shortcut letters, so the
    // two sets must not be visible together; disenoModificar shows one and hides the other.
    const QString nuevoAnio = QStringLiteral("&Nuevo año");
    const QString guardarAnio = QStringLiteral("&Guardar año");
    const QString finCarga = QStringLiteral("&Fin carga");
    BTN_NUEVO_ANIO = crearBoton("BTN_NUEVO_ANIO", nuevoAnio, FRAME_MULTIPLE);
    BTN_GUARDAR_ANIO = crearBoton("BTN_GUARDAR_ANIO", guardarAnio, FRAME_MULTIPLE);
    BTN_Fin_multiple = crearBoton("BTN_Fin_multiple", finCarga, FRAME_MULTIPLE);
    btn_NuevoM = crearBoton("btn_NuevoM", nuevoAnio, FRAME_MULTIPLE);
    btn_guardarAnioM = crearBoton("btn_guardarAnioM", guardarAnio, FRAME_MULTIPLE);
    btn_FinM = crearBoton("btn_FinM", finCarga, FRAME_MULTIPLE);
    const QString ayudaFin = variante_.articulacion ? QStringLiteral("Finalizar carga de la sección múltiple")
                                                    : QStringLiteral("Finalizar carga de la sección agrupada");
    BTN_Fin_multiple->setToolTip(ayudaFin);
    btn_FinM->setToolTip(ayudaFin);
    agregarBotonesGrupo(FRAME_MULTIPLE, {BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple},
                        {btn_NuevoM, btn_guardarAnioM, btn_FinM});

    BTN_Nueva = crearBoton("BTN_Nueva", QStringLiteral("&Nueva"), this);
    BTN_Guardar = crearBoton("BTN_Guardar", QStringLiteral("&Guardar"), this);
    btn_guardarM = crearBoton("btn_guardarM", QStringLiteral("&Guardar"), this);
    btn_guardarM->setVisible(false);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    QWidget* botones = crearBotonera(this, {BTN_Nueva, BTN_Guardar, btn_guardarM}, BTN_CERRAR, BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(L_TITULO_EGB);
    capa->addWidget(datos);
    capa->addWidget(grupo.panel, 1);
    capa->addWidget(botones);
    resize(820, 600);

    // Lists the widgets of both modes; Qt passes over the hidden ones when the user tabs, so one
    // order serves every layout.
    ordenarTab({DBCTipoSeccion, DBCAnio, dbcAnioM, DBCTurnos, tx_nombre, DBCLugarClase, TX_ArticulaCon, BTN_ArticulaCon,
                DBG_SeccionMultiple, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_NuevoM, btn_guardarAnioM,
                btn_FinM, BTN_Nueva, BTN_Guardar, btn_guardarM, BTN_CERRAR, BTN_AYUDA});

    const auto enlazarBoton = [this](QPushButton* boton, void (F_EGB_ALTA_MOD::*manejador)()) {
        connect(boton, &QPushButton::clicked, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    // The activated signal comes only from a choice by the user. Code that selects an entry while
    // loading or clearing does not run these handlers and must apply the rules itself.
    const auto enlazarLista = [this](QComboBox* lista, void (F_EGB_ALTA_MOD::*manejador)()) {
        connect(lista, &QComboBox::activated, this, [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); });
    };
    enlazarLista(DBCTipoSeccion, &F_EGB_ALTA_MOD::DBCTipoSeccion_Click);
    enlazarLista(DBCAnio, &F_EGB_ALTA_MOD::DBCAnio_Click);
    enlazarLista(dbcAnioM, &F_EGB_ALTA_MOD::dbcAnioM_Click);
    // Unlike the other lists, this one reacts to changes made by code as well, so every change of
    // place, loading included, clears the place text.
    connect(DBCLugarClase, &QComboBox::currentIndexChanged, this, [this] { reglaLugar(); });
    enlazarBoton(BTN_ArticulaCon, &F_EGB_ALTA_MOD::BTN_ArticulaCon_Click);
    connect(BTN_NUEVO_ANIO, &QPushButton::clicked, this, [this] {
        // Clearing the year from code does not run DBCAnio_Click, so the place list and the place
        // already chosen for the group are left alone.
        DBCAnio->setCurrentIndex(-1);
        DBCAnio->setFocus();
    });
    control_.enlazar(this, {BTN_Guardar, BTN_Nueva, BTN_GUARDAR_ANIO, BTN_Fin_multiple, btn_NuevoM, btn_guardarAnioM,
                            btn_FinM, btn_guardarM, BTN_CERRAR, DBG_SeccionMultiple, dt_seccionMultiple});
    // The button takes the same path as Esc and the window's close, so the checks in reject cover
    // all three.
    connect(BTN_CERRAR, &QPushButton::clicked, this, &F_EGB_ALTA_MOD::reject);
}

// ---- Opening

void F_EGB_ALTA_MOD::abrirAgregar()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    prepararNivel();
    enlazar(DBCAnio, listaAnios(), "ANIO_EST", "CT_ANO_ES");
    enlazar(DBCTurnos, listaTurnos(), "DESCRIP", "CODIGO");
    enlazarLugares(false);
    // The form starts in the single layout whatever type is offered first.
    enlazar(DBCTipoSeccion, listaTipos(0), "DESCTIPSEC", "CT_TIPO_SE");
    // Binds the types again for a variant that preselects one; for TipoInicial::Ninguno the
    // binding just above is the one that stays, with nothing selected.
    elegirTipoInicial();
    control_.nueva();
    (campos_->itemAt(0, QFormLayout::FieldRole)->widget())->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_EGB_ALTA_MOD::abrirModificar(qint32 idSeccion)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_TITULO_EGB->setText(QString::fromUtf8(variante_.tituloModificar));
    // Must come before the loading steps: listaAnio and aplicarReglaTipo ask control_ whether the
    // form is modifying, and would otherwise choose the adding list and buttons.
    control_.abrirModificar();
    prepararNivel();
    enlazar(DBCAnio, listaAnios(), "ANIO_EST", "CT_ANO_ES");
    // Bound even when the variant has a single year list, in which case it stays hidden.
    enlazar(dbcAnioM, listaAnios(), "ANIO_EST", "CT_ANO_ES");
    enlazar(DBCTurnos, listaTurnos(), "DESCRIP", "CODIGO");
    enlazarLugares(false);
    disenoModificar();
    cargarSeccion(idSeccion);
    // The group id is known only after cargarSeccion has handed the record to control_, so the
    // grid is filled after it. A section without a group gives an empty grid.
    llenarGrilla(control_.grupo());
    irASeccion(*DBG_SeccionMultiple, idSeccion);
    // Filling the grid and moving its selection may report other rows, so the requested section is
    // reported to control_ again as the last step.
    abrirRegistro(idSeccion);
    (campos_->itemAt(0, QFormLayout::FieldRole)->widget())->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_EGB_ALTA_MOD::reject()
{
    // A disabled button blocks Esc and the window's close too, and in that case puedeCerrar is not
    // even asked. The dialog closes only when both conditions hold.
    if (BTN_CERRAR->isEnabled() && control_.puedeCerrar())
        QDialog::reject();
}

// ---- Branch rules

qint32 F_EGB_ALTA_MOD::nivel() const
{
    return establecimientoActual().nivel().toInt();
}

bool F_EGB_ALTA_MOD::esGrupo(const QString& tipo) const
{
    if (variante_.articulacion)
        return tipo == QLatin1String("M") || tipo == QLatin1String("MR");
    return !tipo.isEmpty() && !tipo.startsWith('I', Qt::CaseInsensitive);
}

ConsultaSql F_EGB_ALTA_MOD::listaTipos(quint8 filtro) const
{
    return establecimientoActual().tipoSeccion(filtro);
}

ConsultaSql F_EGB_ALTA_MOD::listaAnios() const
{
    return establecimientoActual().aniosEstudio();
}

ConsultaSql F_EGB_ALTA_MOD::listaTurnos() const
{
    return establecimientoActual().turnos();
}

ConsultaSql F_EGB_ALTA_MOD::filasGrupo(qint32 grupo) const
{
    Establecimiento& e = establecimientoActual();
    return sqlSeccionesGrupo(e.Clave(), e.tipoEducacion().toShort(), grupo, nivel());
}

bool F_EGB_ALTA_MOD::existeSeccion(qint32 anioEstudio, qint32 idSeccion, qint32 idMultiple) const
{
    // The type, name and shift come from the boxes at the moment of the call, so the answer
    // concerns what is on screen and not the stored record.
    return establecimientoActual().ExisteSeccion(
        DuplicadoEGB{tipo(), nombre(), turno(), anioEstudio, idSeccion, idMultiple});
}

void F_EGB_ALTA_MOD::guardarSeccion(qint32 anioEstudio, qint32 grupo)
{
    // The year comes from the caller, whereas modificarDatos reads it from the visible year list.
    // The cast to quint8 relies on a place having been chosen, which chequearCampos requires, so
    // the check must come before saving.
    establecimientoActual().GuardarSeccion(SeccionEGB{nombre(), anioEstudio, turno(), tipo(),
                                                      quint8(numeroElegido(DBCLugarClase)),
                                                      TX_ArticulaCon->text().trimmed(), grupo});
}

void F_EGB_ALTA_MOD::modificarDatos(qint32 idSeccion, qint32 grupo)
{
    establecimientoActual().ModificarDatosSeccion(
        idSeccion, SeccionEGB{nombre(), anio(), turno(), tipo(), quint8(numeroElegido(DBCLugarClase)),
                              TX_ArticulaCon->text().trimmed(), grupo});
}

bool F_EGB_ALTA_MOD::anioLibreEnGrupo(qint32 grupo) const
{
    // Without articulation the year is looked for among the rows of the given group. With it the
    // group id is not used: the search is for a section with the same type, name, shift and year.
    if (!variante_.articulacion)
        return !existeSeccionGrupoAnio(grupo, anio(), -1);
    return !existeSeccion(anio());
}

void F_EGB_ALTA_MOD::moverGrilla(int fila)
{
    // With a single year list, moving through the grid changes the current record but leaves the
    // year box alone.
    if (!variante_.dosListasAnio) {
        abrirRegistro(dt_seccionMultiple->value(fila, QStringLiteral("id_seccion")).toInt());
        return;
    }
    const QVariant anioFila = dt_seccionMultiple->value(fila, QStringLiteral("Anio"));
    // The grid holds the year's text and not its code, so the entry is found by text; a text not
    // in the list leaves nothing selected. Setting the index from code does not run
    // dbcAnioM_Click, so the places are not rebuilt.
    if (!anioFila.isNull() && anioFila.isValid())
        dbcAnioM->setCurrentIndex(dbcAnioM->findText(db::toText(anioFila)));
    abrirRegistro(dt_seccionMultiple->value(fila, QStringLiteral("id_seccion")).toInt());
}

// ---- Chosen values

QComboBox* F_EGB_ALTA_MOD::listaAnio() const
{
    // The second list counts only when both conditions hold; a variant with one list uses DBCAnio
    // in either mode. anio and chequearCampos go through here, so the value read and the box
    // reported as wrong are the same.
    return control_.modificando() && variante_.dosListasAnio ? dbcAnioM : DBCAnio;
}

qint32 F_EGB_ALTA_MOD::anio() const
{
    return numeroElegido(listaAnio());
}

QString F_EGB_ALTA_MOD::tipo() const
{
    return codigoElegido(DBCTipoSeccion);
}

QString F_EGB_ALTA_MOD::turno() const
{
    return codigoElegido(DBCTurnos);
}

QString F_EGB_ALTA_MOD::nombre() const
{
    return tx_nombre->text().trimmed();
}

// ---- Layouts

void F_EGB_ALTA_MOD::disenoModificar()
{
    mostrar({btn_guardarM, btn_NuevoM, btn_guardarAnioM, btn_FinM}, true);
    mostrar({BTN_Nueva, BTN_Guardar, BTN_NUEVO_ANIO, BTN_GUARDAR_ANIO, BTN_Fin_multiple}, false);
    if (variante_.dosListasAnio) {
        DBCAnio->setVisible(false);
        dbcAnioM->setVisible(true);
    }
}

// Type, name, shift and place are common to the group: fixed after its first year.
void F_EGB_ALTA_MOD::fijarGrupo(bool fijo)
{
    // The year list is left enabled because the year is what differs from one row of the group to
    // the next.
    habilitar({DBCTipoSeccion, DBCTurnos, DBCLugarClase, tx_nombre, TX_ArticulaCon, BTN_ArticulaCon}, !fijo);
}

void F_EGB_ALTA_MOD::aplicarReglaTipo()
{
    const bool grupo = esGrupo(tipo());
    mostrar({FRAME_MULTIPLE, DBG_SeccionMultiple}, grupo);
    // A group is saved with the buttons inside its frame, so the general ones are hidden. A single
    // type brings them back only when adding; when modifying they stay hidden, as disenoModificar
    // left them.
    if (grupo)
        mostrar({BTN_Nueva, BTN_Guardar}, false);
    else if (!control_.modificando())
        mostrar({BTN_Nueva, BTN_Guardar}, true);
    alElegirTipo();
}

void F_EGB_ALTA_MOD::enlazarLugares(bool conArticulacion)
{
    // Place 2 is offered only when both the caller and the variant allow it: year 8 gives places
    // 1, 2 and 3 in the EGB form, but only 1 and 3 in the adult form.
    enlazar(DBCLugarClase, {conArticulacion && variante_.articulacion ? kLugaresArticulacion : kLugaresSede, {}},
            "DESC_LUGAR", "COD_LUGAR");
    // Called explicitly because binding may leave the index unchanged, and then no signal would
    // update the text box and its label.
    reglaLugar();
}

// Articulation only from the third cycle on; year codes are compared as numbers.
void F_EGB_ALTA_MOD::reglaAnio(QComboBox* lista)
{
    // Year 7 gives places 1 and 3, year 8 adds 2. The previous place and its text are not restored
    // here; a caller that needs them must save them first.
    enlazarLugares(numeroElegido(lista) > kUltimoAnioSinArticulacion);
}

void F_EGB_ALTA_MOD::reglaGrupo(qint32 r)
{
    // Place and text are read before the list is rebuilt, since rebuilding clears the text.
    // Without a chosen place the text is dropped.
    const QVariant lugar = ui::comboBoundValue(DBCLugarClase);
    const QString textoLugar = lugar.isValid() ? TX_ArticulaCon->text() : QString();
    const qint32 y = numeroElegido(dbcAnioM);
    bool articulacion = false;
    // r is the year taken as the group's highest and y the one chosen in the modify list; either
    // above 7 is enough to consider articulation.
    if (r > kUltimoAnioSinArticulacion || y > kUltimoAnioSinArticulacion) {
        const QString anioFila = db::toText(
            dt_seccionMultiple->value(qMax(0, DBG_SeccionMultiple->currentRow()), QStringLiteral("Anio")));
        // The exception is the row that holds r being moved down to 7 or below. With r = 8, the
        // current row at "8" and y = 7, place 2 is withdrawn; with the current row at "7", the 8
        // belongs to another row and place 2 stays.
        articulacion = !(anioFila == QString::number(r) && r > kUltimoAnioSinArticulacion &&
                         y <= kUltimoAnioSinArticulacion);
    }
    enlazarLugares(articulacion);
    // Selecting the place can fire reglaLugar, which empties the text box, so the text has to be
    // restored after it.
    elegirCodigo(DBCLugarClase, lugar);
    TX_ArticulaCon->setText(textoLugar);
}

void F_EGB_ALTA_MOD::reglaLugar()
{
    // Clears the text on every run, even when the place has not changed, because a text typed for
    // one place does not suit another. Callers that want to keep it set it afterwards.
    TX_ArticulaCon->clear();
    const QString lugar = codigoElegido(DBCLugarClase);
    const bool articula = lugar == QLatin1String("2");
    const bool extension = lugar == QLatin1String("3");
    TX_ArticulaCon->setVisible(articula || extension);
    BTN_ArticulaCon->setVisible(articula);
    L_LugarExtension->setVisible(extension);
}

bool F_EGB_ALTA_MOD::chequearCampos()
{
    // The checks follow the order of the form and stop at the first failure, so the user gets one
    // message at a time and the later checks can count on the earlier values.
    if (!chequearNivel())
        return false;
    if (tipo().isEmpty())
        return fallarCampo(DBCTipoSeccion, textoSeccion(variante_.campoTipo));
    // A negative year means that nothing is chosen in the list now in use.
    if (anio() < 0)
        return fallarCampo(listaAnio(), textoSeccion(variante_.campoAnio));
    if (turno().isEmpty())
        return fallarCampo(DBCTurnos, textoSeccion(variante_.campoTurno));
    if (nombre().isEmpty())
        return fallarCampo(tx_nombre, textoSeccion(variante_.campoNombre));
    const QString lugar = codigoElegido(DBCLugarClase);
    if (lugar.isEmpty())
        return fallarCampo(DBCLugarClase, QStringLiteral("Debe seleccionar el lugar de dictado de clases"));
    // Only place 1 goes without a text. The label is visible just for an extension, so its
    // visibility decides which of the two messages fits.
    if (lugar != QLatin1String("1") && TX_ArticulaCon->text().trimmed().isEmpty())
        return fallarCampo(TX_ArticulaCon, L_LugarExtension->isVisible()
                                               ? QString(kDebeIngresarExtension)
                                               : QStringLiteral("Debe ingresar el establecimiento con el que articula."));
    return true;
}

// ---- Loading

void F_EGB_ALTA_MOD::abrirRegistro(qint32 idSeccion)
{
    // Reports the record to control_ without touching the boxes. If the section is not found,
    // control_ keeps the record it had.
    const ConsultaSql consulta = establecimientoActual().sqlSeccion(idSeccion, retornarAnioLectivo());
    db::Recordset seccion = baseDatos().openRecordset(consulta.sql, consulta.params);
    if (seccion.eof())
        return;
    control_.cargada({seccion.value("ID_SECCION").toInt(), db::toText(seccion.value("CT_TIPO_SE")),
                      seccion.value("ID_MULTIPLE").toInt()});
}

// Each step that fails is passed over, and the box it fills stays as it was.
void F_EGB_ALTA_MOD::cargarSeccion(qint32 idSeccion)
{
    db::Recordset seccion;
    intentarPaso([&] {
        const ConsultaSql consulta = establecimientoActual().sqlSeccion(idSeccion, retornarAnioLectivo());
        seccion = baseDatos().openRecordset(consulta.sql, consulta.params);
    });
    // A failed query leaves the recordset unopened, so isOpen has to be tested before eof. In
    // either case control_ and the boxes keep their values.
    if (!seccion.isOpen() || seccion.eof())
        return;
    const ControlGrupo::Seccion registro{idSeccion, db::toText(seccion.value("CT_TIPO_SE")),
                                         seccion.value("ID_MULTIPLE").toInt()};
    // control_ gets the record before the boxes are filled, so it knows the section and its group
    // even if a later step fails. A null ID_MULTIPLE reads as 0, meaning no group.
    control_.cargada(registro);
    intentarPaso([&] { cargarNivel(seccion.value("CT_NIVEL")); });
    intentarPaso([&] {
        const QString guardado = registro.tipo.toUpper();
        // The first letter, in either case, picks the list: "MR" binds the types of filter 2 and
        // "I" those of filter 1, and then the stored code is selected.
        if (guardado.startsWith('I') || guardado.startsWith('M')) {
            enlazar(DBCTipoSeccion, listaTipos(guardado.startsWith('M') ? 2 : 1), "DESCTIPSEC", "CT_TIPO_SE");
            elegirCodigo(DBCTipoSeccion, registro.tipo);
        } else if (guardado.isEmpty()) {
            // With no stored type the group id decides: any id other than 0 binds filter 2, and 0
            // binds filter 1. The first entry is taken, or none if the list is empty.
            enlazar(DBCTipoSeccion, listaTipos(registro.grupo != 0 ? 2 : 1), "DESCTIPSEC", "CT_TIPO_SE");
            DBCTipoSeccion->setCurrentIndex(DBCTipoSeccion->count() > 0 ? 0 : -1);
        }
    });
    // Reads the type just selected, so it has to follow the binding of the types.
    intentarPaso([&] { aplicarReglaTipo(); });
    // The year goes into the modify-mode list; in new mode that list is hidden and the year box
    // stays empty for the next year of the group.
    intentarPaso([&] { elegirCodigo(variante_.dosListasAnio ? dbcAnioM : DBCAnio, seccion.value("CT_ANO_ES")); });
    intentarPaso([&] { elegirCodigo(DBCTurnos, seccion.value("CT_TURNO")); });
    intentarPaso([&] {
        // The list offers the place stored, whatever the year rule would offer now.
        const QVariant lugar = seccion.value("COD_LUGAR");
        // Place 2 is missing from the list bound when the form opens, so it is added before the
        // stored place is selected.
        if (!lugar.isNull() && lugar.toInt() == 2)
            enlazarLugares(true);
        elegirCodigo(DBCLugarClase, lugar);
        // Needed when the stored place was already selected, since no change signal is sent then.
        reglaLugar();
    });
    intentarPaso([&] {
        // Comes after the place step because reglaLugar clears this box. Place 1 has no text, so
        // whatever is stored is not shown.
        if (codigoElegido(DBCLugarClase) != QLatin1String("1"))
            TX_ArticulaCon->setText(db::toText(seccion.value("ARTIC_EXTEN")));
    });
    tx_nombre->setText(db::toText(seccion.value("CT_SECCION")));
}

void F_EGB_ALTA_MOD::llenarGrilla(qint32 grupo)
{
    // Zero stands for a section without a group and -1 is what nuevaSeccion passes; both empty the
    // grid without a query.
    if (grupo <= 0) {
        vaciarGrillaGrupo(*dt_seccionMultiple);
        return;
    }
    QList<ColumnaGrupo> columnas = kColumnasGrupo;
    const ConsultaSql consulta = filasGrupo(grupo);
    // The level column is added only when the query text contains " AS Nivel", matched with its
    // exact case. A query giving that column another alias would be shown without it.
    if (consulta.sql.contains(QLatin1String(" AS Nivel")))
        columnas << ColumnaGrupo{"Nivel", "Nivel", 2200};
    llenarGrillaGrupo(*dt_seccionMultiple, *DBG_SeccionMultiple, consulta, columnas);
}

void F_EGB_ALTA_MOD::elegirTipoInicial()
{
    switch (variante_.tipoInicial) {
    case TipoInicial::Primero:
    case TipoInicial::Ultimo:
        enlazar(DBCTipoSeccion, listaTipos(0), "DESCTIPSEC", "CT_TIPO_SE");
        // For the last type the index is the count minus one, so an empty list gives -1 and no
        // selection.
        DBCTipoSeccion->setCurrentIndex(variante_.tipoInicial == TipoInicial::Ultimo ? DBCTipoSeccion->count() - 1 : 0);
        break;
    case TipoInicial::Ninguno:
        DBCTipoSeccion->setCurrentIndex(-1);
        break;
    }
}

void F_EGB_ALTA_MOD::nuevaSeccion()
{
    prepararNivel();
    elegirTipoInicial();
    // The type has to be selected first, since it decides between the group's frame and the
    // general buttons.
    aplicarReglaTipo();
    tx_nombre->clear();
    for (QComboBox* lista : {DBCAnio, dbcAnioM, DBCTurnos, DBCLugarClase})
        lista->setCurrentIndex(-1);
    // If the place was already empty, setting -1 sends no signal and the old text would remain, so
    // the rule is applied by hand.
    reglaLugar();
    llenarGrilla(-1);
    // The focus goes to the first field row, whichever widget it holds, so a row inserted above
    // the type would receive it.
    campos_->itemAt(0, QFormLayout::FieldRole)->widget()->setFocus();
}

// ---- Handlers

void F_EGB_ALTA_MOD::DBCTipoSeccion_Click()
{
    aplicarReglaTipo();
}

void F_EGB_ALTA_MOD::DBCAnio_Click()
{
    // Only the first year of a group, or a single section, may rebuild the place list; for further
    // years the place is already fixed and rebuilding could lose it.
    if (control_.primeraFila() && variante_.articulacion)
        reglaAnio(DBCAnio);
}

void F_EGB_ALTA_MOD::dbcAnioM_Click()
{
    if (control_.agregandoFilas() || !variante_.articulacion)
        return;
    const QVariant lugar = ui::comboBoundValue(DBCLugarClase);
    const QString textoLugar = TX_ArticulaCon->text();
    // A single section is judged by its own chosen year. Otherwise the highest year stored for the
    // group counts as well, because all its rows share the place.
    if (tipo().startsWith('I', Qt::CaseInsensitive))
        reglaAnio(dbcAnioM);
    else
        reglaGrupo(mayorAnioGrupo(control_.grupo()));
    // reglaAnio does not keep the place or its text, so both are put back here, the text last
    // because selecting the place can clear it.
    elegirCodigo(DBCLugarClase, lugar);
    TX_ArticulaCon->setText(textoLugar);
}

void F_EGB_ALTA_MOD::BTN_ArticulaCon_Click()
{
    const QString clave = abridoresSesion().frm_buscar.abrir();
    // An empty key means that no school was chosen, and the text already in the box is kept.
    if (clave.isEmpty())
        return;
    EstablecimientoGral socia;
    // The key must be set before the name and district are read. They are joined as "name -
    // district", and only that text is kept, not the key.
    socia.Clave(clave);
    TX_ArticulaCon->setText(socia.Nombre() + " - " + socia.distrito());
}

void F_EGB_ALTA_MOD::alGuardarFilaEnModificar(qint32 anioGuardado)
{
    // The year just saved stands in for the group's highest, without querying it: after saving
    // year 8, reglaGrupo can offer place 2 while keeping the place and text chosen.
    if (variante_.articulacion)
        reglaGrupo(anioGuardado);
}
