/*
 * Builds the dialog that creates or edits one group of classes: its offer, category, shift, place,
 * timetable, hours and teachers. Each choice reloads or opens the fields that depend on it, from
 * the type of course down through the offer to the place, and encadenar enables the later ones
 * step by step. The teachers are held in the current EstablecimientoFC, not in the form, and are
 * emptied when the form opens for a new group and when it is destroyed. Saving runs
 * chequearCampos, then existeGrupo, and then hands a GrupoFC to the establishment. recordar must
 * run after each load, save or reset, because hayCambios compares the form with that snapshot
 * before it is closed or cleared.
 */
#include "sections/F_ED_FISICA.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoFC.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/F_ED_FISICA_DOCENTES.h"
#include "sections/TextosSeccion.h"
#include "abridores/AbridoresSesion.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The offer that needs a free text: dbc_oferta_Change shows TX_OTRA_OFERTA for this code and
// empties it for the others.
constexpr qint32 kOfertaVerano = 4050;
constexpr qint32 kOfertaOtroServicio = 4007;
// The offer whose second list is captioned Dificultad instead of Especialidad, and then only in
// Ciclo Lectivo.
constexpr qint32 kOfertaAdaptada = 4001;
// The entry of dbc_TERMINALIDAD that opens TX_OTRA_ESPECIALIDAD, where the speciality is then
// typed by hand.
constexpr qint32 kEspecialidadOtra = 60;
// Codes of dbc_lugar that decide which extension fields are shown. The section frame belongs to
// code 4 and is hidden for 1 and 3.
constexpr int kLugarSede = 1;
constexpr int kLugarExtension = 3;
constexpr int kLugarOtroServicio = 4;
// Upper limit of tx_hora, itself included: 50 is accepted and 51 is refused.
constexpr int kHorasVerano = 50;
const QString kAyuda = paginaAyuda(PaginaAyuda::FormularioSeccion);
const QString kFaltanHoras = QStringLiteral("Debe ingresar la cantidad de Horas Cátedra.");
const QString kHorasFueraDeRango = QStringLiteral(
    "La cantidad de Horas Cátedra debe estar comprendida entre '0' y '50' cuando el Tipo de Cursado es "
    "'Acción de Verano'.");

// Fills a combo from a query: campoLista is the column the user reads and campoValor the one
// codigo and elegir work with. Callers choose an entry themselves afterwards, with primero or
// elegir.
void enlazar(QComboBox* combo, const ConsultaSql& consulta, const char* campoLista, const char* campoValor)
{
    ui::bindComboBox(combo, baseDatos(), consulta.sql, consulta.params, QString::fromLatin1(campoLista),
                     QString::fromLatin1(campoValor));
}

// Chooses the first entry, or none when the list is empty. Setting the index from code does not
// emit activated, so the caller must run the matching _Change method itself when other fields
// depend on the list.
void primero(QComboBox* combo)
{
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

// A stored value chosen in its list, or no choice when the list lacks it.
void elegir(QComboBox* combo, const QVariant& valor)
{
    if (db::isEmpty(valor) || !ui::setComboBoundValue(combo, valor))
        combo->setCurrentIndex(-1);
}

void mostrar(std::initializer_list<QWidget*> controles, bool visible)
{
    for (QWidget* c : controles)
        c->setVisible(visible);
}

// "hh:mm" typed in a time box; an invalid time when empty or impossible.
QTime hora(const QLineEdit* caja)
{
    return QTime::fromString(caja->text().trimmed(), QStringLiteral("HH:mm"));
}

// The input mask leaves its colon in the text of an empty box, so ":" has to count as empty. This
// lets btnAgregar_Click tell a missing time from a wrong one.
bool horaVacia(const QLineEdit* caja)
{
    return caja->text().remove(':').trimmed().isEmpty();
}

// A timetable line as the list shows it: the day padded to 10 characters, the two times.
QString textoLinea(const HorarioDia& linea)
{
    // "Lunes" gets five spaces of padding and two more, so the line reads "Lunes       08:00 -
    // 12:00". The columns line up because list_dia uses a fixed-width font, and recordar compares
    // these same texts to find changes.
    return linea.dia.leftJustified(10) + "  " + linea.inicio.toString(QStringLiteral("HH:mm")) + " - " +
           linea.fin.toString(QStringLiteral("HH:mm"));
}

// An empty box or a text that is not a number gives 0, since toInt returns 0 when it fails. contar
// relies on this while a count is being retyped.
short numero(const QLineEdit* caja)
{
    return short(caja->text().trimmed().toInt());
}

}  // namespace

// The three construir methods create the controls, so they must run before ordenarTab and the
// connections use the pointers. No signal is connected while the controls are being built, so
// setting their first values runs no handler.
F_ED_FISICA::F_ED_FISICA(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ED_FISICA"));
    setWindowTitle(tituloPrograma());

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(construirCampos());
    capa->addWidget(construirHorario(), 1);
    capa->addWidget(construirBotones());

    ordenarTab({OPT_CICLO_LECTIVO, OPT_ACCION_VERANO, dbc_oferta, TX_OTRA_OFERTA, dbc_TERMINALIDAD,
                TX_OTRA_ESPECIALIDAD, dbc_categoria, dbc_subcategoria, dbc_nivel, dbc_turno, dbc_lugar,
                TX_ARTICULA_CON, BTN_BUSCAR_ESCUELA, TX_NRO_GRUPO, TX_NOM_SECCION, tx_mujeres, tx_varones, CB_HORAS,
                tx_hora, cb_dia, MSKEDInicio, MSKEDFin, btnAgregar, btnEliminar, list_dia, btn_docentes,
                BTN_GrabarSeccion, BTN_NUEVO_GRUPO, btn_GuardarM, BTN_CERRAR, BTN_AYUDA});
    pasarConEnter(this);

    // Turns a member function into a slot that runs through ejecutarAccion. The slot takes no
    // arguments, so the index, text or checked state sent by the signal is dropped, and so is the
    // bool that the save methods return.
    const auto accion = [this](auto manejador) {
        return [this, manejador] { ejecutarAccion([&] { (this->*manejador)(); }); };
    };
    // clicked comes from the user and not from setChecked, so valoresIniciales and cargarGrupo
    // call tipoCursado_Click themselves after setting the buttons.
    connect(OPT_CICLO_LECTIVO, &QRadioButton::clicked, this, accion(&F_ED_FISICA::tipoCursado_Click));
    connect(OPT_ACCION_VERANO, &QRadioButton::clicked, this, accion(&F_ED_FISICA::tipoCursado_Click));
    // activated is emitted for a choice made by the user, not for setCurrentIndex. Loading a group
    // can therefore set the lists one by one and decide itself when each dependent list is
    // refilled.
    connect(dbc_oferta, &QComboBox::activated, this, accion(&F_ED_FISICA::dbc_oferta_Change));
    connect(dbc_TERMINALIDAD, &QComboBox::activated, this, accion(&F_ED_FISICA::dbc_TERMINALIDAD_Change));
    connect(dbc_categoria, &QComboBox::activated, this, accion(&F_ED_FISICA::dbc_categoria_Change));
    connect(dbc_lugar, &QComboBox::activated, this, accion(&F_ED_FISICA::dbc_lugar_Change));
    for (QComboBox* combo : {dbc_subcategoria, dbc_nivel, dbc_turno})
        connect(combo, &QComboBox::activated, this, accion(&F_ED_FISICA::encadenar));
    // textChanged is also emitted by setText and clear, so filling these boxes from code runs
    // encadenar too.
    for (QLineEdit* caja : {TX_ARTICULA_CON, TX_NRO_GRUPO})
        connect(caja, &QLineEdit::textChanged, this, accion(&F_ED_FISICA::encadenar));
    for (QLineEdit* caja : {tx_mujeres, tx_varones}) {
        // The total follows each change of the two counts, including those made from code. Code
        // that wants to show a stored total must write it after the counts.
        connect(caja, &QLineEdit::textChanged, this, accion(&F_ED_FISICA::contar));
        // A count left empty becomes 0 when the user leaves the box, not while typing, so the old
        // number can be deleted to enter a new one.
        connect(caja, &QLineEdit::editingFinished, this, [caja] {
            if (caja->text().trimmed().isEmpty())
                caja->setText(QStringLiteral("0"));
        });
    }
    connect(tx_hora, &QLineEdit::editingFinished, this, accion(&F_ED_FISICA::tx_hora_LostFocus));
    connect(BTN_BUSCAR_ESCUELA, &QPushButton::clicked, this, accion(&F_ED_FISICA::BTN_BUSCAR_ESCUELA_Click));
    connect(btnAgregar, &QPushButton::clicked, this, accion(&F_ED_FISICA::btnAgregar_Click));
    connect(btnEliminar, &QPushButton::clicked, this, accion(&F_ED_FISICA::btnEliminar_Click));
    connect(btn_docentes, &QPushButton::clicked, this, accion(&F_ED_FISICA::btn_docentes_Click));
    connect(BTN_GrabarSeccion, &QPushButton::clicked, this, accion(&F_ED_FISICA::BTN_GrabarSeccion_Click));
    connect(btn_GuardarM, &QPushButton::clicked, this, accion(&F_ED_FISICA::btn_GuardarM_Click));
    connect(BTN_NUEVO_GRUPO, &QPushButton::clicked, this, accion(&F_ED_FISICA::BTN_NUEVO_GRUPO_Click));
    // Closing goes through reject, the same path as the Escape key, so the question about unsaved
    // changes is asked either way.
    connect(BTN_CERRAR, &QPushButton::clicked, this, &F_ED_FISICA::reject);
}

// The pointer form of dynamic_cast gives null when the current establishment is of another type,
// and then there is no list to empty.
F_ED_FISICA::~F_ED_FISICA()
{
    // The teacher list lives while the form is open.
    if (auto* fc = dynamic_cast<EstablecimientoFC*>(&establecimientoActual()))
        fc->docentes.clear();
}

QWidget* F_ED_FISICA::construirCampos()
{
    auto* panel = new QWidget(this);
    auto* capa = new QGridLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    agregarDatosEscuela(*capa, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    bloquearCaja(TX_NOM_ESC);
    bloquearCaja(TX_ANIO_LECTIVO);

    // Both buttons have the same parent, which makes them exclude each other. cicloLectivo can
    // therefore look at just one of them.
    OPT_CICLO_LECTIVO = new QRadioButton(QStringLiteral("Ciclo Lectivo"), panel);
    OPT_CICLO_LECTIVO->setObjectName(QStringLiteral("OPT_CICLO_LECTIVO"));
    OPT_ACCION_VERANO = new QRadioButton(QStringLiteral("Acción de Verano"), panel);
    OPT_ACCION_VERANO->setObjectName(QStringLiteral("OPT_ACCION_VERANO"));
    OPT_CICLO_LECTIVO->setChecked(true);
    auto* cursado = new QHBoxLayout;
    cursado->addWidget(OPT_CICLO_LECTIVO);
    cursado->addWidget(OPT_ACCION_VERANO);
    cursado->addStretch();

    dbc_oferta = crearCombo("dbc_oferta", panel);
    TX_OTRA_OFERTA = crearTexto("TX_OTRA_OFERTA", 80, panel);
    L_ESPECIALIDAD = new QLabel(QStringLiteral("Especialidad"), panel);
    L_ESPECIALIDAD->setObjectName(QStringLiteral("L_ESPECIALIDAD"));
    l_dificultad = new QLabel(QStringLiteral("Dificultad"), panel);
    l_dificultad->setObjectName(QStringLiteral("l_dificultad"));
    dbc_TERMINALIDAD = crearCombo("dbc_TERMINALIDAD", panel);
    TX_OTRA_ESPECIALIDAD = crearTexto("TX_OTRA_ESPECIALIDAD", 50, panel);
    dbc_categoria = crearCombo("dbc_categoria", panel);
    dbc_subcategoria = crearCombo("dbc_subcategoria", panel);
    dbc_nivel = crearCombo("dbc_nivel", panel);
    dbc_turno = crearCombo("dbc_turno", panel);
    dbc_lugar = crearCombo("dbc_lugar", panel);
    L_LUGAR_EXTEN = new QLabel(QStringLiteral("Lugar de extensión"), panel);
    L_LUGAR_EXTEN->setObjectName(QStringLiteral("L_LUGAR_EXTEN"));
    l_est_extension = new QLabel(QStringLiteral("Est. de extensión"), panel);
    l_est_extension->setObjectName(QStringLiteral("l_est_extension"));
    TX_ARTICULA_CON = crearTexto("TX_ARTICULA_CON", 50, panel);
    BTN_BUSCAR_ESCUELA = crearBoton("BTN_BUSCAR_ESCUELA", QStringLiteral("..."), panel);
    BTN_BUSCAR_ESCUELA->setToolTip(QStringLiteral("Buscar el establecimiento de extensión"));
    TX_NRO_GRUPO = crearTexto("TX_NRO_GRUPO", 25, panel);
    for (QComboBox* combo : {dbc_oferta, dbc_TERMINALIDAD, dbc_categoria, dbc_subcategoria, dbc_nivel, dbc_turno,
                             dbc_lugar})
        ajustarAncho(combo, 28);
    for (QLineEdit* caja : {TX_OTRA_OFERTA, TX_OTRA_ESPECIALIDAD, TX_ARTICULA_CON})
        ajustarAncho(caja, 30);
    ajustarAncho(TX_NRO_GRUPO, 14);
    for (QLineEdit* caja : {TX_NRO_GRUPO, TX_OTRA_OFERTA, TX_OTRA_ESPECIALIDAD, TX_ARTICULA_CON})
        ui::installKeyFilter(caja, filtrarAlfanumerico);
    // Pairs each free text box with the column of SECCIONES it belongs to. cargarGrupo reads these
    // same columns back into the same boxes, so a renamed column must be changed in both places.
    for (const auto& [caja, columna] : {std::pair{TX_NRO_GRUPO, "CT_SECCION"}, {TX_OTRA_OFERTA, "OTRA_TERM"},
                                        {TX_OTRA_ESPECIALIDAD, "DESCTIPSEC"}, {TX_ARTICULA_CON, "ARTIC_EXTEN"}})
        limitarAColumna(caja, "SECCIONES", columna);

    const auto etiqueta = [panel](const QString& texto, QWidget* control) {
        auto* l = new QLabel(texto, panel);
        l->setBuddy(control);
        return l;
    };
    int fila = 1;
    capa->addWidget(new QLabel(QStringLiteral("Tipo de cursado"), panel), fila, 0);
    capa->addLayout(cursado, fila++, 1, 1, 3);
    capa->addWidget(etiqueta(QStringLiteral("&Oferta educativa"), dbc_oferta), fila, 0);
    capa->addWidget(dbc_oferta, fila, 1);
    capa->addWidget(TX_OTRA_OFERTA, fila++, 2, 1, 2);
    // Both captions share one cell of the grid, beside the same list. dbc_oferta_Change shows at
    // most one of them.
    auto* especialidad = new QHBoxLayout;
    especialidad->addWidget(L_ESPECIALIDAD);
    especialidad->addWidget(l_dificultad);
    capa->addLayout(especialidad, fila, 0);
    capa->addWidget(dbc_TERMINALIDAD, fila, 1);
    capa->addWidget(TX_OTRA_ESPECIALIDAD, fila++, 2, 1, 2);
    capa->addWidget(etiqueta(QStringLiteral("Cat&egoría"), dbc_categoria), fila, 0);
    capa->addWidget(dbc_categoria, fila, 1);
    capa->addWidget(etiqueta(QStringLiteral("S&ubcat."), dbc_subcategoria), fila, 2);
    capa->addWidget(dbc_subcategoria, fila++, 3);
    capa->addWidget(etiqueta(QStringLiteral("Nivel de aprendi&zaje"), dbc_nivel), fila, 0);
    capa->addWidget(dbc_nivel, fila, 1);
    capa->addWidget(etiqueta(QStringLiteral("&Turno"), dbc_turno), fila, 2);
    capa->addWidget(dbc_turno, fila++, 3);
    capa->addWidget(etiqueta(QStringLiteral("Desarrollo de acti&vidad"), dbc_lugar), fila, 0);
    capa->addWidget(dbc_lugar, fila++, 1);
    // The two captions for the extension also share a cell: dbc_lugar_Change shows L_LUGAR_EXTEN
    // for place 3, l_est_extension for place 4 and neither for place 1.
    auto* lugar = new QHBoxLayout;
    lugar->addWidget(L_LUGAR_EXTEN);
    lugar->addWidget(l_est_extension);
    capa->addLayout(lugar, fila, 0);
    auto* extension = new QHBoxLayout;
    extension->addWidget(TX_ARTICULA_CON, 1);
    extension->addWidget(BTN_BUSCAR_ESCUELA);
    capa->addLayout(extension, fila++, 1, 1, 3);
    capa->addWidget(etiqueta(QStringLiteral("Nom&bre Grupo"), TX_NRO_GRUPO), fila, 0);
    capa->addWidget(TX_NRO_GRUPO, fila++, 1);

    fr_seccion = new QGroupBox(QStringLiteral("Sección"), panel);
    fr_seccion->setObjectName(QStringLiteral("fr_seccion"));
    TX_NOM_SECCION = crearTexto("TX_NOM_SECCION", 25, fr_seccion);
    ui::installKeyFilter(TX_NOM_SECCION, filtrarAlfanumerico);
    tx_mujeres = crearTexto("tx_mujeres", 4, fr_seccion);
    tx_varones = crearTexto("tx_varones", 4, fr_seccion);
    tx_total = crearTexto("tx_total", 6, fr_seccion);
    // The total is locked because contar works it out from the two counts.
    bloquearCaja(tx_total);
    for (QLineEdit* caja : {tx_mujeres, tx_varones, tx_total}) {
        ui::installKeyFilter(caja, filtrarNumeros);
        ajustarAncho(caja, 6);
    }
    ajustarAncho(TX_NOM_SECCION, 16);
    auto* seccion = new QHBoxLayout(fr_seccion);
    seccion->addWidget(etiqueta(QStringLiteral("Nombre"), TX_NOM_SECCION));
    seccion->addWidget(TX_NOM_SECCION);
    seccion->addWidget(new QLabel(QStringLiteral("Matrícula:"), fr_seccion));
    seccion->addWidget(etiqueta(QStringLiteral("Mujeres"), tx_mujeres));
    seccion->addWidget(tx_mujeres);
    seccion->addWidget(etiqueta(QStringLiteral("Varones"), tx_varones));
    seccion->addWidget(tx_varones);
    seccion->addWidget(new QLabel(QStringLiteral("Total"), fr_seccion));
    seccion->addWidget(tx_total);
    seccion->addStretch();
    capa->addWidget(fr_seccion, fila++, 0, 1, 4);

    // These fields depend on the offer, the speciality or the place, so they start hidden until
    // the _Change methods show them.
    mostrar({TX_OTRA_OFERTA, TX_OTRA_ESPECIALIDAD, TX_ARTICULA_CON, L_LUGAR_EXTEN, l_est_extension,
             BTN_BUSCAR_ESCUELA, fr_seccion},
            false);
    // The group name opens when place 1 is chosen, or through encadenar once TX_ARTICULA_CON has
    // text.
    TX_NRO_GRUPO->setEnabled(false);
    return panel;
}

QWidget* F_ED_FISICA::construirHorario()
{
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);

    auto* duracion = new QVBoxLayout;
    CB_HORAS = crearCombo("CB_HORAS", panel);
    // cargarGrupo finds a stored duration by its text in this list. A value that is not here, such
    // as 50, leaves the combo without a choice, and chequearCampos then asks for one in Ciclo
    // Lectivo.
    CB_HORAS->addItems({QStringLiteral("0"), QStringLiteral("40"), QStringLiteral("60"), QStringLiteral("90"),
                        QStringLiteral("180")});
    CB_HORAS->setCurrentIndex(-1);
    tx_hora = crearTexto("tx_hora", 2, panel);
    ui::installKeyFilter(tx_hora, filtrarNumeros);
    ajustarAncho(tx_hora, 4);
    auto* l_duracion = new QLabel(QStringLiteral("Du&ración"), panel);
    l_duracion->setBuddy(CB_HORAS);
    duracion->addWidget(l_duracion);
    duracion->addWidget(CB_HORAS);
    duracion->addWidget(tx_hora);
    duracion->addStretch();
    // CB_HORAS and tx_hora are two inputs for the same value. tipoCursado_Click shows the one that
    // fits the type of course, and horas reads that one.
    tx_hora->setVisible(false);
    CB_HORAS->setEnabled(false);

    FrameHorario = new QGroupBox(QStringLiteral(" Horario "), panel);
    FrameHorario->setObjectName(QStringLiteral("FrameHorario"));
    cb_dia = crearCombo("cb_dia", FrameHorario);
    cb_dia->addItems({QStringLiteral("Lunes"), QStringLiteral("Martes"), QStringLiteral("Miércoles"),
                      QStringLiteral("Jueves"), QStringLiteral("Viernes"), QStringLiteral("Sábado"),
                      QStringLiteral("Domingo")});
    cb_dia->setCurrentIndex(-1);
    MSKEDInicio = crearTexto("MSKEDInicio", 0, FrameHorario);
    MSKEDFin = crearTexto("MSKEDFin", 0, FrameHorario);
    for (QLineEdit* caja : {MSKEDInicio, MSKEDFin}) {
        // The mask takes digits around a fixed colon but does not check the range, so "29:75" can
        // be typed. btnAgregar_Click refuses it because it does not parse as a time.
        caja->setInputMask(QStringLiteral("99:99;_"));
        caja->setMaximumWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
    }
    btnAgregar = crearBoton("btnAgregar", QStringLiteral("&>>"), FrameHorario);
    btnEliminar = crearBoton("btnEliminar", QStringLiteral("&<<"), FrameHorario);
    list_dia = new QListWidget(FrameHorario);
    list_dia->setObjectName(QStringLiteral("list_dia"));
    // Several lines can be selected at once, and btnEliminar_Click removes all of them.
    list_dia->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QFont fija = list_dia->font();
    fija.setFamily(QStringLiteral("DejaVu Sans Mono"));
    list_dia->setFont(fija);

    auto* campos = new QGridLayout;
    const auto etiqueta = [this](const QString& texto, QWidget* control) {
        auto* l = new QLabel(texto, FrameHorario);
        l->setBuddy(control);
        return l;
    };
    campos->addWidget(etiqueta(QStringLiteral("Dí&a"), cb_dia), 0, 0);
    campos->addWidget(cb_dia, 0, 1);
    campos->addWidget(etiqueta(QStringLiteral("&Inicio"), MSKEDInicio), 1, 0);
    campos->addWidget(MSKEDInicio, 1, 1);
    campos->addWidget(etiqueta(QStringLiteral("&Fin"), MSKEDFin), 2, 0);
    campos->addWidget(MSKEDFin, 2, 1);
    auto* botones = new QVBoxLayout;
    botones->addStretch();
    botones->addWidget(btnAgregar);
    botones->addWidget(btnEliminar);
    botones->addStretch();
    auto* horario = new QHBoxLayout(FrameHorario);
    horario->addLayout(campos);
    horario->addLayout(botones);
    horario->addWidget(list_dia, 1);
    // Disabling the frame disables the day, the times, the buttons and the list together.
    // encadenar opens it once the group has a name.
    FrameHorario->setEnabled(false);

    capa->addLayout(duracion);
    capa->addWidget(FrameHorario, 1);
    return panel;
}

QWidget* F_ED_FISICA::construirBotones()
{
    auto* panel = new QWidget(this);
    auto* capa = new QHBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    btn_docentes = crearBoton("btn_docentes", QStringLiteral("&Docentes"), panel);
    BTN_GrabarSeccion = crearBoton("BTN_GrabarSeccion", QStringLiteral("&Guardar"), panel);
    BTN_NUEVO_GRUPO = crearBoton("BTN_NUEVO_GRUPO", QStringLiteral("&Nuevo"), panel);
    // Second save button with the same caption as BTN_GrabarSeccion. It starts hidden, and
    // abrirModificar swaps the two, so its visibility also tells reject which kind of save
    // applies.
    btn_GuardarM = crearBoton("btn_GuardarM", QStringLiteral("&Guardar"), panel);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), panel);
    BTN_AYUDA = crearBotonAyuda(kAyuda, panel);
    btn_docentes->setEnabled(false);
    btn_GuardarM->setVisible(false);
    capa->addWidget(btn_docentes);
    capa->addStretch();
    for (QPushButton* b : {BTN_GrabarSeccion, BTN_NUEVO_GRUPO, btn_GuardarM, BTN_CERRAR, BTN_AYUDA})
        capa->addWidget(b);
    return panel;
}

// ---- Opening

void F_ED_FISICA::abrirNuevo()
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    Establecimiento& e = establecimientoActual();
    // These three lists do not depend on the offer, so they are bound once here. valoresIniciales
    // only picks entries from them, and must therefore run after them, also when limpiarGrupo
    // calls it later.
    enlazar(dbc_turno, e.turnos(), "DESCRIP", "CODIGO");
    enlazar(dbc_categoria, e.Categorias(), "ANIO_EST", "CT_ANO_ES");
    enlazar(dbc_nivel, e.nivelAprendizaje(), "DESCRIP", "CODIGO");
    valoresIniciales();
    // The snapshot is taken after the default values are in place, so closing an untouched form
    // finds no changes.
    recordar();
    OPT_CICLO_LECTIVO->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ED_FISICA::abrirModificar(qint32 idSeccion)
{
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // Hiding the buttons for a new group leaves btn_GuardarM as the one way to save, which updates
    // the group instead of adding another.
    mostrar({BTN_NUEVO_GRUPO, BTN_GrabarSeccion}, false);
    btn_GuardarM->setVisible(true);
    cargarGrupo(idSeccion);
    recordar();
    OPT_CICLO_LECTIVO->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// A new group: school year, the first entry of each list, no timetable and no teachers.
void F_ED_FISICA::valoresIniciales()
{
    OPT_CICLO_LECTIVO->setChecked(true);
    // Loads the offers and, through dbc_oferta_Change, the places and specialities that go with
    // the first of them.
    tipoCursado_Click();
    for (QLineEdit* caja : {tx_mujeres, tx_total, tx_varones})
        caja->setText(QStringLiteral("0"));
    for (QComboBox* combo : {dbc_categoria, dbc_nivel, dbc_turno})
        primero(combo);
    // The subcategories depend on the category just chosen, so they are loaded after the loop.
    dbc_categoria_Change();
    CB_HORAS->setCurrentIndex(-1);
    cb_dia->setCurrentIndex(-1);
    // The list belongs to the establishment and outlives this form's fields, so teachers from an
    // earlier group would otherwise be saved with the new one.
    establecimientoFC().docentes.clear();
    // Runs last, when every first entry is chosen, so that the fields that follow a filled list
    // are open from the start.
    encadenar();
}

// Fills the form from the database. The order matters throughout: each _Change method picks
// defaults or clears the fields below it, so it has to run before the stored values of those
// fields are written.
void F_ED_FISICA::cargarGrupo(qint32 idSeccion)
{
    EstablecimientoFC& e = establecimientoFC();
    const short anio = retornarAnioLectivo();
    const ConsultaSql sqlGrupo = e.sqlSeccion(idSeccion, anio);
    db::Recordset grupo = baseDatos().openRecordset(sqlGrupo.sql, sqlGrupo.params);
    if (grupo.eof())
        return;
    idSeccion_ = idSeccion;

    // One row per day and teacher: the first row of each day makes its line.
    const ConsultaSql sqlHorario = e.sqlSeccionHorario(idSeccion, anio);
    // Only the first row is read here, for the type of course and the section's name and counts.
    // The day lines come from the separate query further down.
    db::Recordset horario = baseDatos().openRecordset(sqlHorario.sql, sqlHorario.params);
    QVariant primeraFila[4];
    if (!horario.eof()) {
        // 1 means Ciclo Lectivo and another value Acción de Verano. The save methods write 1 or 2
        // to match.
        const bool ciclo = horario.value("CICLOLECT_ACCIONVER").toInt() == 1;
        OPT_CICLO_LECTIVO->setChecked(ciclo);
        OPT_ACCION_VERANO->setChecked(!ciclo);
        // Held aside until the end, because dbc_lugar_Change, which runs several times below,
        // empties the section name and sets the counts to 0.
        primeraFila[0] = horario.value("NOMSECCEXTENS");
        primeraFila[1] = horario.value("CANTMUJERES");
        primeraFila[2] = horario.value("CANTVARONES");
        primeraFila[3] = horario.value("CANTTOTAL");
    }
    QList<HorarioDia> lineas;
    QList<int> dias;
    // The timetable comes ordered by teacher; the lines keep the order of the days.
    for (db::Recordset dia = baseDatos().openRecordset(
             "SELECT SECCION_HORARIO.IDDIA, TS_DIAS.DESCRIPCION, SECCION_HORARIO.HORAINICIO, SECCION_HORARIO.HORAFIN "
             "FROM SECCION_HORARIO LEFT JOIN TS_DIAS ON TS_DIAS.IDDIA = SECCION_HORARIO.IDDIA "
             "WHERE SECCION_HORARIO.ID_SECCION = ? AND SECCION_HORARIO.CLAVE = ? AND SECCION_HORARIO.ANIO_LECTIVO = ? "
             "ORDER BY SECCION_HORARIO.rowid",
             {idSeccion, e.Clave(), anio});
         !dia.eof(); dia.moveNext()) {
        // The LEFT JOIN keeps a timetable row whose day is not in TS_DIAS, with an empty
        // description. Such a row is reported and gets no line, and the loop goes on with the next
        // one.
        if (db::isEmpty(dia.value(1))) {
            mostrarError(QStringLiteral("No se pudo encontrar la descripción del día en la tabla TS_DIAS."));
            continue;
        }
        // The times are stored as a date and time, and the form uses just the time part.
        lineas << HorarioDia{db::toText(dia.value(1)), dia.value(2).toDateTime().time(),
                             dia.value(3).toDateTime().time()};
    }

    // setChecked above did not emit clicked, so the offers for this type of course are loaded
    // here. This has to come before elegir, which can only find the stored offer in the right
    // list.
    tipoCursado_Click();
    elegir(dbc_oferta, grupo.value("CT_MODAL"));
    dbc_oferta_Change();
    // Written after dbc_oferta_Change, which empties this box when the offer is not 4050.
    TX_OTRA_OFERTA->setText(db::toText(grupo.value("OTRA_TERM")));
    // Without a stored speciality, or with an empty list, the state left by dbc_oferta_Change
    // stays as it is.
    if (!db::isEmpty(grupo.value("COD_terminalidad")) && dbc_TERMINALIDAD->count() > 0) {
        elegir(dbc_TERMINALIDAD, grupo.value("COD_terminalidad"));
        dbc_TERMINALIDAD_Change();
    }
    // Both dbc_oferta_Change and dbc_TERMINALIDAD_Change can empty this box, so its text comes
    // after them.
    TX_OTRA_ESPECIALIDAD->setText(db::toText(grupo.value("DESCTIPSEC")));
    enlazar(dbc_turno, e.turnos(), "DESCRIP", "CODIGO");
    elegir(dbc_turno, grupo.value("CT_TURNO"));
    enlazar(dbc_categoria, e.Categorias(), "ANIO_EST", "CT_ANO_ES");
    elegir(dbc_categoria, grupo.value("CT_ANO_ES"));
    dbc_categoria_Change();
    // dbc_categoria_Change has just refilled this list and chosen its first entry, and the stored
    // subcategory now replaces that choice.
    elegir(dbc_subcategoria, grupo.value("CODCICLO"));
    enlazar(dbc_nivel, e.nivelAprendizaje(), "DESCRIP", "CODIGO");
    elegir(dbc_nivel, grupo.value("CODDISC"));
    elegir(dbc_lugar, grupo.value("COD_LUGAR"));
    dbc_lugar_Change();
    // dbc_lugar_Change empties this box for places 3 and 4, so the stored text must come after it.
    TX_ARTICULA_CON->setText(db::toText(grupo.value("ARTIC_EXTEN")));
    // Writing a name here emits textChanged, and encadenar then opens the timetable, the hours and
    // the teachers button.
    TX_NRO_GRUPO->setText(db::toText(grupo.value("CT_SECCION")));
    const QString duracion = db::toText(grupo.value("DURACION"));
    // The duration goes to the control that is in use for this type of course, the same one horas
    // reads when saving.
    if (OPT_CICLO_LECTIVO->isChecked())
        CB_HORAS->setCurrentIndex(CB_HORAS->findText(duracion));
    else
        tx_hora->setText(duracion);

    // The teachers are copied into the establishment's own list, which chequearCampos checks and
    // the save methods send whole. It is emptied first so that the rows are not added to those of
    // another group.
    e.docentes.clear();
    const ConsultaSql sqlDocentes = e.sqlDocentesACargo(idSeccion);
    for (db::Recordset d = baseDatos().openRecordset(sqlDocentes.sql, sqlDocentes.params); !d.eof(); d.moveNext()) {
        docente nuevo;
        nuevo.Apellidos = db::toText(d.value("APELLIDO"));
        nuevo.Nombre = db::toText(d.value("NOMBRE"));
        nuevo.Nro_doc = db::toText(d.value("NRO_DOC"));
        nuevo.Tipo_doc = db::toText(d.value("TIPO_DOC"));
        nuevo.Sexo = db::toText(d.value("SEXO"));
        nuevo.Telefono = db::toText(d.value("TELEFONO"));
        nuevo.SitRevista = db::toText(d.value("COD_SIT_REV"));
        e.docentes << nuevo;
    }

    TX_NOM_SECCION->setText(db::toText(primeraFila[0]));
    tx_mujeres->setText(db::toText(primeraFila[1]));
    tx_varones->setText(db::toText(primeraFila[2]));
    // Must follow the two counts: each change to them makes contar write their sum here, and the
    // stored total is the one to show.
    tx_total->setText(db::toText(primeraFila[3]));
    list_dia->clear();
    // horario_ and list_dia are emptied together and refilled through agregarLinea, so that a row
    // has the same index in both.
    horario_.clear();
    for (const HorarioDia& linea : lineas)
        agregarLinea(linea);
    encadenar();
}

// ---- Rules of the fields

void F_ED_FISICA::tipoCursado_Click()
{
    const bool ciclo = cicloLectivo();
    enlazar(dbc_oferta, establecimientoActual().ofertas(ciclo), "NOM_MODALIDAD", "COD_MODALIDAD");
    primero(dbc_oferta);
    dbc_oferta_Change();
    CB_HORAS->setVisible(ciclo);
    tx_hora->setVisible(!ciclo);
}

// Reloads what depends on the offer: the places first, then the specialities. Each list starts at
// its first entry and runs its own _Change method, so texts typed for the earlier offer are
// cleared.
void F_ED_FISICA::dbc_oferta_Change()
{
    const qint32 oferta = codigo(dbc_oferta);
    Establecimiento& e = establecimientoActual();
    enlazar(dbc_lugar, e.lugarClase(short(oferta)), "DESC_LUGAR", "COD_LUGAR");
    TX_ARTICULA_CON->clear();
    TX_OTRA_OFERTA->setVisible(oferta == kOfertaVerano);
    if (oferta != kOfertaVerano)
        TX_OTRA_OFERTA->clear();
    primero(dbc_lugar);
    dbc_lugar_Change();

    enlazar(dbc_TERMINALIDAD, e.terminalidad(short(oferta)), "NOM_TERMNALIDAD", "COD_TERMINALIDAD");
    const bool hay = dbc_TERMINALIDAD->count() > 0;
    // Uses isVisibleTo in the lines below because isVisible is false for every control until the
    // dialog is on screen, and this method also runs while the form is being filled.
    L_ESPECIALIDAD->setVisible(hay && oferta != kOfertaAdaptada);
    // One caption at a time: the list is a speciality wherever it is one.
    l_dificultad->setVisible(!L_ESPECIALIDAD->isVisibleTo(this) && hay && oferta != 4005 && oferta != 4006 &&
                             oferta != kOfertaVerano && cicloLectivo());
    // The list is shown when it has one of the two captions. For example, offer 4001 with entries
    // shows Dificultad in Ciclo Lectivo, while in Acción de Verano both captions and the list stay
    // hidden.
    dbc_TERMINALIDAD->setVisible(L_ESPECIALIDAD->isVisibleTo(this) || l_dificultad->isVisibleTo(this));
    TX_OTRA_ESPECIALIDAD->clear();
    TX_OTRA_ESPECIALIDAD->setVisible(false);
    if (hay) {
        primero(dbc_TERMINALIDAD);
        dbc_TERMINALIDAD_Change();
    } else {
        dbc_TERMINALIDAD->setCurrentIndex(-1);
        dbc_categoria->setEnabled(true);
    }
    encadenar();
}

// Shows the free text for code 60 and empties it for the others, so that a text typed earlier is
// not saved with a speciality from the list.
void F_ED_FISICA::dbc_TERMINALIDAD_Change()
{
    const bool otra = codigo(dbc_TERMINALIDAD) == kEspecialidadOtra;
    TX_OTRA_ESPECIALIDAD->setVisible(otra);
    if (!otra)
        TX_OTRA_ESPECIALIDAD->clear();
    dbc_categoria->setEnabled(true);
}

// Changing the place starts the section again: its name is emptied and its counts go back to 0
// before the fields for the new place are shown.
void F_ED_FISICA::dbc_lugar_Change()
{
    TX_NOM_SECCION->clear();
    for (QLineEdit* caja : {tx_total, tx_varones, tx_mujeres})
        caja->setText(QStringLiteral("0"));
    switch (codigo(dbc_lugar)) {
    case kLugarSede:
        mostrar({TX_ARTICULA_CON, L_LUGAR_EXTEN, l_est_extension, BTN_BUSCAR_ESCUELA, fr_seccion}, false);
        // This place needs no extension, so the group name opens at once instead of waiting for a
        // text in TX_ARTICULA_CON.
        TX_NRO_GRUPO->setEnabled(true);
        break;
    // Here the place of extension is typed by hand, so the box is made writable and the search
    // button is hidden.
    case kLugarExtension:
        mostrar({TX_ARTICULA_CON, L_LUGAR_EXTEN}, true);
        mostrar({l_est_extension, BTN_BUSCAR_ESCUELA, fr_seccion}, false);
        TX_ARTICULA_CON->setReadOnly(false);
        TX_ARTICULA_CON->clear();
        break;
    // The extension is another school, picked with the search button. This is the case that shows
    // the section frame, and so the one where chequearCampos asks for the number of pupils.
    case kLugarOtroServicio:
        mostrar({TX_ARTICULA_CON, l_est_extension, BTN_BUSCAR_ESCUELA, fr_seccion}, true);
        L_LUGAR_EXTEN->setVisible(false);
        TX_ARTICULA_CON->clear();
        break;
    // Other codes, and -1 for no choice, leave the fields as the previous place had them.
    default:
        break;
    }
    encadenar();
}

// Without a category the subcategory is disabled and its list is left untouched. Otherwise the
// list is refilled for the category and starts at its first entry.
void F_ED_FISICA::dbc_categoria_Change()
{
    const qint32 categoria = codigo(dbc_categoria);
    dbc_subcategoria->setEnabled(categoria != -1);
    if (categoria == -1)
        return;
    enlazar(dbc_subcategoria, establecimientoActual().subCategorias(short(categoria)), "descripcion",
            "codigoSubcategoria");
    primero(dbc_subcategoria);
    encadenar();
}

// Each chosen field opens the next one; nothing closes them again.
void F_ED_FISICA::encadenar()
{
    // The level is the one field here that also closes, when no subcategory is chosen. The ones
    // below are only opened, and stay open if an earlier field is emptied later.
    if (codigo(dbc_subcategoria) != -1)
        dbc_nivel->setEnabled(true);
    else
        dbc_nivel->setEnabled(false);
    if (codigo(dbc_nivel) != -1)
        dbc_turno->setEnabled(true);
    // The shift is sent as text when saving, so its bound value is tested directly here instead of
    // being turned into a number by codigo.
    if (!ui::comboBoundValue(dbc_turno).isNull() && dbc_turno->currentIndex() >= 0)
        dbc_lugar->setEnabled(true);
    if (!TX_ARTICULA_CON->text().isEmpty())
        TX_NRO_GRUPO->setEnabled(true);
    // The group name is the last step of the chain: it opens the timetable, the hours and the
    // teachers together.
    if (!TX_NRO_GRUPO->text().isEmpty()) {
        FrameHorario->setEnabled(true);
        CB_HORAS->setEnabled(true);
        btn_docentes->setEnabled(true);
    }
}

void F_ED_FISICA::BTN_BUSCAR_ESCUELA_Click()
{
    // An empty key means that no school was chosen, and the text already in the box stays.
    const QString clave = abridoresSesion().frm_buscar.abrir();
    if (clave.isEmpty())
        return;
    EstablecimientoGral escuela;
    escuela.Clave(clave);
    // The form keeps this readable text and not the key of the school. Setting it emits
    // textChanged, which lets encadenar open the group name.
    TX_ARTICULA_CON->setText(escuela.Nombre() + " - " + escuela.distrito());
}

void F_ED_FISICA::contar()
{
    // 12 and 9 give 21, and an empty box counts as 0, so the total is "0" when both are empty.
    // chequearCampos compares with exactly that text.
    tx_total->setText(QString::number(numero(tx_mujeres) + numero(tx_varones)));
}

// Checks the hours of Acción de Verano when the box loses the focus. In Ciclo Lectivo the box is
// hidden and there is nothing to check. chequearCampos repeats both checks on saving.
void F_ED_FISICA::tx_hora_LostFocus()
{
    if (!tx_hora->isVisible())
        return;
    if (tx_hora->text().trimmed().isEmpty()) {
        mostrarError(kFaltanHoras);
        tx_hora->setFocus();
    } else if (tx_hora->text().trimmed().toInt() > kHorasVerano) {
        mostrarError(kHorasFueraDeRango);
        tx_hora->setFocus();
    } else {
        btn_docentes->setEnabled(true);
    }
}

// ---- Timetable

void F_ED_FISICA::btnAgregar_Click()
{
    const auto fallar = [](QLineEdit* caja, const char* mensaje) {
        mostrarError(QString::fromUtf8(mensaje));
        caja->setFocus();
    };
    if (horaVacia(MSKEDInicio))
        return fallar(MSKEDInicio, "Debe ingresar una hora de inicio.");
    if (!hora(MSKEDInicio).isValid())
        return fallar(MSKEDInicio, "La hora inicio ingresada no es válida.");
    if (horaVacia(MSKEDFin))
        return fallar(MSKEDFin, "Debe ingresar una hora de fin.");
    if (!hora(MSKEDFin).isValid())
        return fallar(MSKEDFin, "La hora fin ingresada no es válida.");
    // Equal times are refused too, and so is a class that passes midnight: 22:00 to 01:00 compares
    // as ending before it starts.
    if (hora(MSKEDInicio) >= hora(MSKEDFin))
        return fallar(MSKEDFin, "La fecha inicio es mayor que la fecha fin.");
    const HorarioDia linea{cb_dia->currentText(), hora(MSKEDInicio), hora(MSKEDFin)};
    // Tested before adding, so two lines are allowed and the third is refused. Acción de Verano
    // has no such limit, just the rule of one line per day.
    if (cicloLectivo() && horario_.size() >= 2) {
        mostrarError(QStringLiteral("Para un grupo en 'Ciclo Lectivo' no puede haber más de dos horarios."));
        return;
    }
    // Case is ignored because the day names come from two places: cb_dia for lines added here and
    // TS_DIAS for lines loaded from the database.
    for (const HorarioDia& h : horario_)
        if (h.dia.compare(linea.dia, Qt::CaseInsensitive) == 0) {
            mostrarError(QStringLiteral("No puede ingresar dos horarios para el mismo dia de la semana."));
            return;
        }
    agregarLinea(linea);
}

// The one place where lines are added to horario_ and to list_dia, which keeps their rows equal.
// btnEliminar_Click depends on that to remove the same index from both.
void F_ED_FISICA::agregarLinea(const HorarioDia& linea)
{
    horario_ << linea;
    list_dia->addItem(textoLinea(linea));
}

// Going backwards keeps the rows still to be visited in place: removing row 3 moves row 4, but not
// rows 0 to 2. takeItem hands the item over to the caller, so it has to be deleted here.
void F_ED_FISICA::btnEliminar_Click()
{
    // Every selected line goes, from the last.
    for (int fila = list_dia->count() - 1; fila >= 0; --fila)
        if (list_dia->item(fila)->isSelected()) {
            delete list_dia->takeItem(fila);
            horario_.removeAt(fila);
        }
}

// The form is disabled until the teachers dialog returns. Saving afterwards needs at least one
// entry in the establishment's docentes.
void F_ED_FISICA::btn_docentes_Click()
{
    setEnabled(false);
    F_ED_FISICA_DOCENTES dialogo(this);
    dialogo.abrir();
    setEnabled(true);
}

// ---- Saving

bool F_ED_FISICA::chequearCampos()
{
    const auto fallar = [](QWidget* campo, const QString& mensaje) {
        mostrarError(mensaje);
        // The field at fault may be disabled or hidden, for example when an earlier step has not
        // opened it yet, and then the focus stays where it was.
        if (campo->isVisible() && campo->isEnabled())
            campo->setFocus();
        return false;
    };
    if (codigo(dbc_oferta) == -1)
        return fallar(dbc_oferta, QStringLiteral("Debe seleccionar la oferta educativa."));
    if (dbc_TERMINALIDAD->isVisibleTo(this) && codigo(dbc_TERMINALIDAD) == -1)
        return fallar(dbc_TERMINALIDAD, QStringLiteral("Debe seleccionar la especialidad/dificultad."));
    if (TX_OTRA_ESPECIALIDAD->isVisibleTo(this) && TX_OTRA_ESPECIALIDAD->text().trimmed().isEmpty())
        return fallar(TX_OTRA_ESPECIALIDAD, QStringLiteral("Debe ingresar la especialidad."));
    if (TX_OTRA_OFERTA->isVisibleTo(this) && TX_OTRA_OFERTA->text().trimmed().isEmpty())
        return fallar(TX_OTRA_OFERTA, QStringLiteral("Debe ingresar la oferta educativa."));
    // These lists share one rule, so each is paired with its message and they are checked in this
    // order.
    const struct {
        QComboBox* combo;
        const char* mensaje;
    } listas[] = {{dbc_categoria, "Debe seleccionar la categoría."},
                  {dbc_subcategoria, "Debe seleccionar la subcategoría."},
                  {dbc_nivel, "Debe seleccionar el nivel de aprendizaje."},
                  {dbc_turno, "Debe seleccionar el turno."},
                  {dbc_lugar, "Debe seleccionar el lugar de Desarrollo de Actividad del grupo."}};
    for (const auto& l : listas)
        if (l.combo->currentIndex() < 0)
            return fallar(l.combo, QString::fromUtf8(l.mensaje));
    const int lugar = codigo(dbc_lugar);
    // A missing extension is the same test for places 3 and 4. The code of the place decides the
    // message and whether the focus goes to the text box or to the search button.
    const bool sinExtension = TX_ARTICULA_CON->isVisibleTo(this) && TX_ARTICULA_CON->text().trimmed().isEmpty();
    if (lugar == kLugarExtension && sinExtension)
        return fallar(TX_ARTICULA_CON, kDebeIngresarExtension);
    if (lugar == kLugarOtroServicio && sinExtension)
        return fallar(BTN_BUSCAR_ESCUELA, QStringLiteral("Debe ingresar el establecimiento de extensión."));
    if (TX_NRO_GRUPO->text().trimmed().isEmpty())
        return fallar(TX_NRO_GRUPO, QStringLiteral("Debe ingresar el número del grupo."));
    // Compares with the text that contar writes for an empty section. The frame is hidden for
    // places 1 and 3, where the count is not required.
    if (fr_seccion->isVisibleTo(this) && tx_total->text().trimmed() == u"0")
        return fallar(tx_varones, QStringLiteral("Debe ingresar la cantidad de alumnos de la sección."));
    if (horario_.isEmpty())
        return fallar(cb_dia, QStringLiteral("Debe ingresar los días y horarios de las clases."));
    // From here each type of course checks its own input for the hours: a choice in CB_HORAS, or a
    // number up to 50 in tx_hora.
    if (cicloLectivo() && CB_HORAS->currentIndex() < 0)
        return fallar(CB_HORAS, kFaltanHoras);
    if (!cicloLectivo() && tx_hora->text().trimmed().isEmpty())
        return fallar(tx_hora, kFaltanHoras);
    if (!cicloLectivo() && tx_hora->text().trimmed().toInt() > kHorasVerano)
        return fallar(tx_hora, kHorasFueraDeRango);
    if (establecimientoFC().docentes.isEmpty())
        return fallar(btn_docentes, QStringLiteral("Debe ingresar los docentes a cargo del grupo."));
    return true;
}

// Asks the establishment whether a group with these same data exists, and shows the message
// itself, so callers just stop on true. A new group passes -1 as its id and an edited one passes
// its own.
bool F_ED_FISICA::existeGrupo(qint32 idSeccion) const
{
    const bool existe = establecimientoActual().ExisteSeccion(DuplicadoFC{
        codigo(dbc_oferta), codigo(dbc_categoria), codigo(dbc_subcategoria), codigo(dbc_nivel),
        db::toText(ui::comboBoundValue(dbc_turno)), TX_NRO_GRUPO->text().trimmed(), codigo(dbc_TERMINALIDAD),
        TX_OTRA_OFERTA->text().trimmed(), TX_OTRA_ESPECIALIDAD->text().trimmed(), idSeccion});
    if (existe)
        mostrarError(textoSeccion(kSeccionYaExiste));
    return existe;
}

// Returns false when nothing was saved, so that reject and BTN_NUEVO_GRUPO_Click, which pass it on
// as their save step, can tell whether the user's data was kept.
bool F_ED_FISICA::BTN_GrabarSeccion_Click()
{
    if (!chequearCampos() || existeGrupo(-1))
        return false;
    EstablecimientoFC& e = establecimientoFC();
    // codigo gives -1 when no speciality is chosen, and the group is saved with 0 in that case.
    const qint32 especialidad = codigo(dbc_TERMINALIDAD);
    e.GuardarSeccion(GrupoFC{quint8(cicloLectivo() ? 1 : 2), codigo(dbc_oferta), codigo(dbc_categoria),
                             codigo(dbc_subcategoria), codigo(dbc_nivel), db::toText(ui::comboBoundValue(dbc_turno)),
                             TX_NRO_GRUPO->text().trimmed(), quint8(codigo(dbc_lugar)), horas(), horario_, e.docentes,
                             TX_NOM_SECCION->text(), numero(tx_total), numero(tx_varones), numero(tx_mujeres),
                             especialidad == -1 ? 0 : especialidad, TX_OTRA_OFERTA->text().trimmed(),
                             TX_OTRA_ESPECIALIDAD->text().trimmed(), TX_ARTICULA_CON->text().trimmed()});
    mostrarInformacion(kOperacionRealizadaPunto);
    // Runs after the save because it empties horario_ and the teachers that were just sent. It
    // also takes a new snapshot, so the form is ready for another group without pending changes.
    limpiarGrupo();
    return true;
}

// Saves over the group that cargarGrupo loaded, whose id is in idSeccion_. The fields stay filled,
// unlike after saving a new group.
bool F_ED_FISICA::btn_GuardarM_Click()
{
    if (!chequearCampos() || existeGrupo(idSeccion_))
        return false;
    EstablecimientoFC& e = establecimientoFC();
    const qint32 especialidad = codigo(dbc_TERMINALIDAD);
    e.ModificarDatosSeccion(
        idSeccion_, GrupoFC{quint8(cicloLectivo() ? 1 : 2), codigo(dbc_oferta), codigo(dbc_categoria),
                            codigo(dbc_subcategoria), codigo(dbc_nivel), db::toText(ui::comboBoundValue(dbc_turno)),
                            TX_NRO_GRUPO->text().trimmed(), quint8(codigo(dbc_lugar)), horas(), horario_, e.docentes,
                            TX_NOM_SECCION->text(), numero(tx_total), numero(tx_varones), numero(tx_mujeres),
                            especialidad == -1 ? 0 : especialidad, TX_OTRA_OFERTA->text().trimmed(),
                            TX_OTRA_ESPECIALIDAD->text().trimmed(), TX_ARTICULA_CON->text().trimmed()});
    // What was just saved becomes the new point of comparison, so closing now does not ask to save
    // it again.
    recordar();
    mostrarInformacion(kOperacionRealizadaPunto);
    return true;
}

void F_ED_FISICA::BTN_NUEVO_GRUPO_Click()
{
    // When the user chooses to save first, BTN_GrabarSeccion_Click has already cleared the form
    // itself, and limpiarGrupo then just repeats it.
    if (puedeDejarCambios(hayCambios(), [this] { return BTN_GrabarSeccion_Click(); },
                          QStringLiteral("¿Desea guardar los cambios antes de cargar un nuevo grupo?")))
        limpiarGrupo();
}

// Empties the texts and the timetable, then lets valoresIniciales put back the default choices and
// clear the teachers. The snapshot comes last, so the empty form counts as unchanged.
void F_ED_FISICA::limpiarGrupo()
{
    for (QLineEdit* caja : {TX_NRO_GRUPO, TX_ARTICULA_CON, TX_NOM_SECCION, TX_OTRA_ESPECIALIDAD, TX_OTRA_OFERTA})
        caja->clear();
    for (QLineEdit* caja : {tx_hora, tx_mujeres, tx_total, tx_varones})
        caja->setText(QStringLiteral("0"));
    MSKEDInicio->clear();
    MSKEDFin->clear();
    list_dia->clear();
    horario_.clear();
    valoresIniciales();
    recordar();
}

// The timetable lines are kept apart from cambios_ as the texts shown in the list. Adding or
// removing a line changes this list, so hayCambios notices it.
void F_ED_FISICA::recordar()
{
    cambios_.recordar(*this);
    lineasRecordadas_.clear();
    for (int i = 0; i < list_dia->count(); ++i)
        lineasRecordadas_ << list_dia->item(i)->text();
}

bool F_ED_FISICA::hayCambios() const
{
    QStringList lineas;
    for (int i = 0; i < list_dia->count(); ++i)
        lineas << list_dia->item(i)->text();
    // Lines are compared in order, so removing a day and adding it again at the end counts as a
    // change.
    return lineas != lineasRecordadas_ || cambios_.hayCambios(*this);
}

// Replaces the dialog's own reject, so the form closes only when puedeCerrar agrees. The visible
// save button tells whether the group is being edited or is new.
void F_ED_FISICA::reject()
{
    const auto guardar = [this] {
        return btn_GuardarM->isVisible() ? btn_GuardarM_Click() : BTN_GrabarSeccion_Click();
    };
    if (puedeCerrar(hayCambios(), guardar))
        QDialog::reject();
}

// ---- Values

qint32 F_ED_FISICA::codigo(const QComboBox* combo) const
{
    const QVariant valor = ui::comboBoundValue(combo);
    return combo->currentIndex() < 0 || db::isEmpty(valor) ? -1 : valor.toInt();
}

bool F_ED_FISICA::cicloLectivo() const
{
    return OPT_CICLO_LECTIVO->isChecked();
}

// Reads the control that belongs to the type of course: "90" chosen in CB_HORAS gives 90, and an
// empty text gives 0.
short F_ED_FISICA::horas() const
{
    return short((cicloLectivo() ? CB_HORAS->currentText() : tx_hora->text()).trimmed().toInt());
}
