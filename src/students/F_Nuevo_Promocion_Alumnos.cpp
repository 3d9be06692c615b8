/*
 * Moves students out of a section: into another section, to another school, or to a closed
 * inscription. The chosen condition gives a kind, tipoCondicion_, which together with modoDestino_
 * decides which destination controls work and which branch agregar takes. Opening reads the
 * section first, because its level, year and cycle select the conditions on offer. A move then
 * goes through verificar, a confirmation and mover, which reloads the origin list; quitar undoes
 * moves from the destination list. Changing the target year or the condition forgets the chosen
 * destination.
 */
#include "students/F_Nuevo_Promocion_Alumnos.h"

#include "abridores/AbridoresSecciones.h"
#include "abridores/AbridoresSesion.h"
#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/General.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/SeccionesNuevoAnio.h"
#include "students/ControlesAlumno.h"
#include "students/TextosAlumno.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Promocion);
// Shared by elegirSeccionDestino and verificar, which both refuse to go on while condicion() is 0.
const QString kSinCondicion = QStringLiteral("Debe seleccionar una condición de inscripción para el movimiento del alumno");
constexpr short kEnCompensacion = 80;
// These values index optSeleccion and are what the toggled handlers pass to cambiarOpcion, so
// their order must stay that of textosOpcion in the constructor.
enum Opcion { kInscribirEnSeccion = 0, kPasarAEstablecimiento = 1, kSinSecundaria = 2 };

QLabel* etiqueta(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

// A loaded list stands on its first student, who is moved when nobody else is selected.
void ponerPrimeraFila(ui::DataGrid* grilla)
{
    // A current row that already exists is kept, and an empty list is left without one, so
    // alumnosElegidos then finds nobody.
    if (grilla->currentRow() < 0 && grilla->model()->rowCount() > 0)
        grilla->setCurrentRow(0);
}

// The condition kind of each condition id: 0 moves into a section, 1 closes, 2 section optional,
// 3 compensation; and the panel it shows.
enum class Panel { Ninguno, Areas, Comentario };
// The kind picks the case in agregar's switch, while the panel says which extra data the user has
// to give. The two are independent: ids 1 and 6 both ask for areas, but 1 closes the inscription
// and 6 needs a section.
struct Condicion {
    short tipo;
    Panel panel;
};

// Any id not listed falls to the default, a plain move that requires a section; id 5, for example,
// gives kind 0 and no panel. The ids with a panel (1, 2, 6 and 7) are tested again by number in
// verificar, so a change here has to be matched there.
Condicion tipoDeCondicion(short id)
{
    switch (id) {
    case 1: return {1, Panel::Areas};
    case 2: return {1, Panel::Comentario};
    case 4: return {1, Panel::Ninguno};
    case 6: return {0, Panel::Areas};
    case 7: return {0, Panel::Comentario};
    case 8: case 10: return {2, Panel::Ninguno};
    case kEnCompensacion: return {3, Panel::Ninguno};
    default: return {0, Panel::Ninguno};
    }
}

}  // namespace

F_Nuevo_Promocion_Alumnos::F_Nuevo_Promocion_Alumnos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Nuevo_Promocion_Alumnos"));
    setWindowTitle(tituloPrograma());

    // ---- Years, date and condition
    TX_anioLectivoActual = crearTexto("TX_anioLectivoActual", 0, this);
    bloquearCaja(TX_anioLectivoActual);
    ajustarAncho(TX_anioLectivoActual, 5);
    TX_anioLectivoDestino = crearTexto("TX_anioLectivoDestino", 4, this);
    ajustarAncho(TX_anioLectivoDestino, 5);
    ui::installKeyFilter(TX_anioLectivoDestino, filtrarNumeros);
    // Locked unless the branch lets the user choose the target year.
    TX_anioLectivoDestino->setEnabled(false);
    MSKED_fecha_promocion = crearCajaFecha("MSKED_fecha_promocion", this);
    DBCEstados = crearCombo("DBCEstados", this);
    ajustarAncho(DBCEstados, 40);
    auto* lDestino = new QLabel(QStringLiteral(" Inscripción Año &Lectivo"), this);
    lDestino->setBuddy(TX_anioLectivoDestino);
    auto* lFecha = new QLabel(QStringLiteral("&Fecha del movimiento"), this);
    lFecha->setBuddy(MSKED_fecha_promocion);
    auto* lCondicion = new QLabel(QStringLiteral("C&ondición de la inscripción"), this);
    lCondicion->setBuddy(DBCEstados);
    auto* encabezado = new QGridLayout;
    encabezado->addWidget(new QLabel(QStringLiteral("Año Lectivo"), this), 0, 0);
    encabezado->addWidget(TX_anioLectivoActual, 0, 1);
    encabezado->addWidget(lDestino, 0, 2);
    encabezado->addWidget(TX_anioLectivoDestino, 0, 3);
    encabezado->addWidget(lFecha, 0, 4);
    encabezado->addWidget(MSKED_fecha_promocion, 0, 5);
    encabezado->addWidget(lCondicion, 1, 0, 1, 2);
    encabezado->addWidget(DBCEstados, 1, 2, 1, 4);
    L_TituloSeccionOrigen = etiqueta("L_TituloSeccionOrigen", QStringLiteral("Sección de origen"), this);
    TX_seccionActual = crearTexto("TX_seccionActual", 0, this);
    bloquearCaja(TX_seccionActual);
    encabezado->addWidget(L_TituloSeccionOrigen, 2, 0, 1, 2);
    encabezado->addWidget(TX_seccionActual, 2, 2, 1, 5);
    encabezado->setColumnStretch(6, 1);

    // ---- Origin: the students and the condition's pending areas or spaces
    auto* origen = new QWidget(this);
    origen->setObjectName(QStringLiteral("marcoOrigen"));
    L_TituloAlumnosOrigen =
        etiqueta("L_TituloAlumnosOrigen", QStringLiteral("Alumnos de la sección de origen:"), origen);
    Dt_alumnosPromocionantes = new ui::SqlQueryModel(baseDatos(), this);
    DBG_alumnos_promocionantes = new ui::DataGrid(origen);
    DBG_alumnos_promocionantes->setObjectName(QStringLiteral("DBG_alumnos_promocionantes"));
    DBG_alumnos_promocionantes->setModel(Dt_alumnosPromocionantes);
    // Several students can be moved at once; alumnosElegidos turns the selection into the list
    // that is processed.
    DBG_alumnos_promocionantes->setSelectionMode(QAbstractItemView::ExtendedSelection);
    L_cant_promocionantes = etiqueta("L_cant_promocionantes", QString(), origen);
    chkTodos = new QCheckBox(QStringLiteral("&Todos los alumnos"), origen);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    BTN_agregar = crearBoton("BTN_agregar", QStringLiteral("&Realizar movimiento ►"), origen);
    L_COMENTARIO = etiqueta("L_COMENTARIO", QString(), origen);
    LST_AREAS = new QListWidget(origen);
    LST_AREAS->setObjectName(QStringLiteral("LST_AREAS"));
    LST_AREAS->setMaximumHeight(110);
    TX_COMENTARIO = new QPlainTextEdit(origen);
    limitarAColumna(TX_COMENTARIO, "ESTADO_INSCRIPCION", "COMENT_ESTADO");
    TX_COMENTARIO->setObjectName(QStringLiteral("TX_COMENTARIO"));
    // Tab would otherwise type a tab character into the text and the focus could not leave the box
    // by keyboard.
    TX_COMENTARIO->setTabChangesFocus(true);
    TX_COMENTARIO->setMaximumHeight(110);
    L_COMENTARIO->setBuddy(LST_AREAS);
    // Neither panel shows until cambiarCondicion finds a condition that needs one, and it never
    // shows both together.
    LST_AREAS->setVisible(false);
    TX_COMENTARIO->setVisible(false);
    auto* capaOrigen = new QGridLayout(origen);
    capaOrigen->setContentsMargins(0, 0, 0, 0);
    capaOrigen->addWidget(L_TituloAlumnosOrigen, 2, 0, 1, 3);
    capaOrigen->addWidget(DBG_alumnos_promocionantes, 3, 0, 1, 3);
    capaOrigen->addWidget(chkTodos, 4, 0);
    capaOrigen->addWidget(L_cant_promocionantes, 4, 1);
    capaOrigen->addWidget(BTN_agregar, 4, 2, Qt::AlignRight);
    capaOrigen->addWidget(L_COMENTARIO, 5, 0, 1, 3);
    capaOrigen->addWidget(LST_AREAS, 6, 0, 1, 3);
    capaOrigen->addWidget(TX_COMENTARIO, 7, 0, 1, 3);
    capaOrigen->setRowStretch(3, 1);

    // ---- Destination: a section of this school, or the EGB options
    auto* destino = new QWidget(this);
    destino->setObjectName(QStringLiteral("marcoDestino"));
    frmDestino = new QGroupBox(destino);
    frmDestino->setObjectName(QStringLiteral("frmDestino"));
    L_tituloSeccionesExistentes = etiqueta("L_tituloSeccionesExistentes",
                                           QStringLiteral("Seleccione la sección donde inscribirá a los alumnos"),
                                           frmDestino);
    L_tituloSeccionesExistentes->setWordWrap(true);
    BTN_seccionesDestino = crearBoton("BTN_seccionesDestino", QStringLiteral("&Secciones existentes"), frmDestino);
    BTN_seccionesDestino->setToolTip(QStringLiteral("Seleccione la sección a la que pasarán los alumnos movidos."));
    L_TituloSeccionDestino = etiqueta("L_TituloSeccionDestino", QStringLiteral("Sección de destino"), frmDestino);
    TX_seccionDestino = crearTexto("TX_seccionDestino", 0, frmDestino);
    bloquearCaja(TX_seccionDestino);
    L_TituloAlumnosDestino =
        etiqueta("L_TituloAlumnosDestino", QStringLiteral("Alumnos de la sección de destino:"), frmDestino);
    auto* capaDestino = new QGridLayout(frmDestino);
    capaDestino->addWidget(L_tituloSeccionesExistentes, 0, 0);
    capaDestino->addWidget(BTN_seccionesDestino, 0, 1);
    capaDestino->addWidget(L_TituloSeccionDestino, 1, 0, 1, 2);
    capaDestino->addWidget(TX_seccionDestino, 2, 0, 1, 2);
    capaDestino->addWidget(L_TituloAlumnosDestino, 3, 0, 1, 2);
    capaDestino->setColumnStretch(0, 1);

    frmDestinoEGB = new QGroupBox(destino);
    frmDestinoEGB->setObjectName(QStringLiteral("frmDestinoEGB"));
    const char* const textosOpcion[] = {"&Inscribir en una sección", "&Pasar a un Establecimiento",
                                        "Secu&ndaria no encontrada"};
    auto* opciones = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        optSeleccion[i] = new QRadioButton(QString::fromUtf8(textosOpcion[i]), frmDestinoEGB);
        optSeleccion[i]->setObjectName(QString("optSeleccion%1").arg(i));
        opciones->addWidget(optSeleccion[i]);
    }
    // Checked before the toggled signals are connected, so cambiarOpcion does not run for it. The
    // captions below are therefore written by hand to match what cambiarOpcion sets for the first
    // option.
    optSeleccion[kInscribirEnSeccion]->setChecked(true);
    lblTitulo = etiqueta("lblTitulo", QStringLiteral("Sección de destino"), frmDestinoEGB);
    txtDestinoEGB = crearTexto("txtDestinoEGB", 0, frmDestinoEGB);
    bloquearCaja(txtDestinoEGB);
    btnDestino = crearBoton("btnDestino", QStringLiteral("&Buscar"), frmDestinoEGB);
    lblAlumnos = etiqueta("lblAlumnos", QStringLiteral("Alumnos de la sección de destino:"), frmDestinoEGB);
    auto* capaEgb = new QGridLayout(frmDestinoEGB);
    capaEgb->addLayout(opciones, 0, 0, 1, 2);
    capaEgb->addWidget(lblTitulo, 1, 0, 1, 2);
    capaEgb->addWidget(txtDestinoEGB, 2, 0);
    capaEgb->addWidget(btnDestino, 2, 1);
    capaEgb->addWidget(lblAlumnos, 3, 0, 1, 2);
    // Both boxes start hidden and no method of the class shows them. They offer the same choice of
    // section in two forms, which is why seleccionarSeccion writes its text into both.
    frmDestino->setVisible(false);
    frmDestinoEGB->setVisible(false);

    FR_SECCIONDESTINO = new QGroupBox(destino);
    FR_SECCIONDESTINO->setObjectName(QStringLiteral("FR_SECCIONDESTINO"));
    // Separate from the origin model, so either list can be reloaded or emptied without disturbing
    // the other.
    Dt_alumnosPromocionados = new ui::SqlQueryModel(baseDatos(), this);
    DBG_alumnos_promocionados = new ui::DataGrid(FR_SECCIONDESTINO);
    DBG_alumnos_promocionados->setObjectName(QStringLiteral("DBG_alumnos_promocionados"));
    DBG_alumnos_promocionados->setModel(Dt_alumnosPromocionados);
    DBG_alumnos_promocionados->setSelectionMode(QAbstractItemView::ExtendedSelection);
    L_cant_promocionados = etiqueta("L_cant_promocionados", QString(), FR_SECCIONDESTINO);
    BTN_quitar = crearBoton("BTN_quitar", QStringLiteral("◄ &Deshacer movimiento"), FR_SECCIONDESTINO);
    auto* capaSeccionDestino = new QGridLayout(FR_SECCIONDESTINO);
    capaSeccionDestino->addWidget(DBG_alumnos_promocionados, 0, 0, 1, 2);
    capaSeccionDestino->addWidget(L_cant_promocionados, 1, 0);
    capaSeccionDestino->addWidget(BTN_quitar, 1, 1, Qt::AlignRight);

    auto* capaDerecha = new QVBoxLayout(destino);
    capaDerecha->setContentsMargins(0, 0, 0, 0);
    capaDerecha->addWidget(frmDestino);
    capaDerecha->addWidget(frmDestinoEGB);
    capaDerecha->addWidget(FR_SECCIONDESTINO, 1);

    BTN_salir = crearBoton("BTN_salir", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_salir);
    botones->addWidget(BTN_AYUDA);

    auto* columnas = new QHBoxLayout;
    columnas->addWidget(origen, 1);
    columnas->addWidget(destino, 1);
    auto* capa = new QVBoxLayout(this);
    QLabel* titulo = crearTitulo("L_TITULO", QStringLiteral("EVALUACIÓN FINAL Y MOVIMIENTO DE ALUMNOS"), this);
    titularConEncabezado(this, titulo);
    capa->addWidget(titulo);
    capa->addLayout(encabezado);
    capa->addLayout(columnas, 1);
    capa->addLayout(botones);
    resize(1000, 660);

    ordenarTab({TX_anioLectivoDestino, MSKED_fecha_promocion, DBCEstados, DBG_alumnos_promocionantes, chkTodos,
                BTN_agregar, LST_AREAS, TX_COMENTARIO, BTN_seccionesDestino, optSeleccion[0], optSeleccion[1],
                optSeleccion[2], btnDestino, DBG_alumnos_promocionados, BTN_quitar, BTN_salir, BTN_AYUDA});
    pasarConEnter(this);

    // Connected before the first year is set, so the setText below already passes through
    // cambiarAnioDestino and records the default year. That handler also clears the destination
    // boxes and updates the counters, so all those controls must exist by this point.
    connect(TX_anioLectivoDestino, &QLineEdit::textChanged, this, &F_Nuevo_Promocion_Alumnos::cambiarAnioDestino);
    TX_anioLectivoActual->setText(QString::number(retornarAnioLectivo()));
    // The default target is the year after the working one: with a working year of 2024 the box
    // starts at 2025.
    TX_anioLectivoDestino->setText(QString::number(retornarAnioLectivo() + 1));

    // Connected before abrirModo fills the combo, so a change of index made by the filling is
    // handled in the same way as a choice by the user.
    connect(DBCEstados, &QComboBox::currentIndexChanged, this, [this] { ejecutarAccion([this] { cambiarCondicion(); }); });
    for (int i = 0; i < 3; ++i)
        connect(optSeleccion[i], &QRadioButton::toggled, this, [this, i](bool elegida) {
            // Picking another option makes two buttons emit toggled, the one released and the one
            // pressed; only the pressed one counts.
            if (elegida)
                cambiarOpcion(i);
        });
    connect(BTN_seccionesDestino, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { elegirSeccionDestino(); }); });
    connect(btnDestino, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { buscarDestino(); }); });
    connect(BTN_agregar, &QPushButton::clicked, this, [this] {
        // A standard exception during the move ends in one fixed message instead of leaving the
        // slot. Failures of single students do not come this way: mover reports them from its
        // result.
        try {
            agregar();
        } catch (const std::exception&) {
            mostrarError(QStringLiteral("No se puede realizar el movimiento de alumnos"));
        }
    });
    connect(BTN_quitar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { quitar(); }); });
    connect(BTN_salir, &QPushButton::clicked, this, &QDialog::accept);
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool todos) {
        if (todos)
            DBG_alumnos_promocionantes->selectAll();
        else
            DBG_alumnos_promocionantes->clearSelection();
        // While every student is ticked the grid is disabled, so a click cannot reduce the
        // selection behind the check box. Unticking enables it again with nothing selected, though
        // the current row still counts as chosen in alumnosElegidos.
        DBG_alumnos_promocionantes->setEnabled(!todos);
    });
}

void F_Nuevo_Promocion_Alumnos::abrir(const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion)
{
    abrirModo(ajustes, idSeccion, idInscripcion, false);
}

// Differs from abrir in the flag alone, which changes two things: the list of conditions offered
// and the query for the origin students. Whether a move is recorded as compensation depends on the
// chosen condition's kind, not on this flag.
void F_Nuevo_Promocion_Alumnos::abrirCompensacion(const AjustesVentana& ajustes, qint32 idSeccion,
                                                  qint32 idInscripcion)
{
    abrirModo(ajustes, idSeccion, idInscripcion, true);
}

// Common path of both openings. The caller's settings are applied first, because the focus at the
// end goes to the target year if they left it enabled and to the date otherwise. The section ids
// and the mode are stored before the action that loads the lists, since its queries read them.
void F_Nuevo_Promocion_Alumnos::abrirModo(const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion,
                                          bool compensacion)
{
    aplicarAjustes(this, ajustes);
    liberarLetra(BTN_seccionesDestino);  // "&" and the branch's word
    idSeccion_ = idSeccion;
    idInscripcion_ = idInscripcion;
    compensacion_ = compensacion;
    ejecutarAccion([this] {
        Establecimiento& e = establecimientoActual();
        // The call gives back the section's text and also fills Dt_seccion, from which the study
        // data below are taken.
        TX_seccionActual->setText(e.textoSeccion(idSeccion_, retornarAnioLectivo(), &Dt_seccion));
        TX_seccionActual->setCursorPosition(0);
        // These values must be in place before the conditions are asked for, and they are used
        // again for the areas list and the section chooser. Without a row they keep what they
        // held.
        if (Dt_seccion.isOpen() && !Dt_seccion.eof()) {
            nivel_ = Dt_seccion.value(QStringLiteral("ct_nivel")).toInt();
            tipoEducacion_ = Dt_seccion.value(QStringLiteral("ct_tipo_ed")).toInt();
            anioEstudio_ = short(Dt_seccion.value(QStringLiteral("ct_ano_es")).toInt());
            ciclo_ = short(Dt_seccion.value(QStringLiteral("codciclo")).toInt());
            modalidad_ = short(Dt_seccion.value(QStringLiteral("ct_modal")).toInt());
        }
        // The bound value of the combo is ID_ESTADO, the same id that condicion() returns and
        // tipoDeCondicion classifies.
        const ConsultaSql estados = compensacion_ ? e.estadosPromocionFinal(nivel_, anioEstudio_, ciclo_)
                                                  : e.estadosPromocion(nivel_, anioEstudio_, ciclo_);
        ui::bindComboBox(DBCEstados, baseDatos(), estados.sql, estados.params, QStringLiteral("DESCR_ESTADO"),
                         QStringLiteral("ID_ESTADO"));
        cargarOrigen();
    });
    actualizarCantidades();
    (TX_anioLectivoDestino->isEnabled() ? static_cast<QWidget*>(TX_anioLectivoDestino) : MSKED_fecha_promocion)
        ->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// ---- Lists

void F_Nuevo_Promocion_Alumnos::cargarOrigen()
{
    // Takes the working year, whereas cargarDestino takes the target year from its box; the same
    // query serves both lists. The inscription and the compensation mode narrow the origin only,
    // as the destination passes -1 and false.
    const ConsultaSql consulta = sqlAlumnosPromocion(idSeccion_, establecimientoActual().Clave(),
                                                     retornarAnioLectivo(), idInscripcion_, compensacion_);
    Dt_alumnosPromocionantes->setQuery(consulta.sql, consulta.params);
    // The counter and the choice of a first row both rely on rowCount, so the rows are brought in
    // before either is used.
    Dt_alumnosPromocionantes->fetchAll();
    ponerPrimeraFila(DBG_alumnos_promocionantes);
    // New rows carry no selection of their own, so a ticked check box has to be applied again
    // after every load.
    if (chkTodos->isChecked())
        DBG_alumnos_promocionantes->selectAll();
    actualizarCantidades();
}

void F_Nuevo_Promocion_Alumnos::cargarDestino()
{
    // Uses seccionElegida_, the id picked by the user, and not idSeccionDestino_, which may be 0
    // when the section has no row for the target year.
    const ConsultaSql consulta = sqlAlumnosPromocion(seccionElegida_, establecimientoActual().Clave(),
                                                     short(TX_anioLectivoDestino->text().toInt()), -1, false);
    Dt_alumnosPromocionados->setQuery(consulta.sql, consulta.params);
    Dt_alumnosPromocionados->fetchAll();
    ponerPrimeraFila(DBG_alumnos_promocionados);
    actualizarCantidades();
}

void F_Nuevo_Promocion_Alumnos::vaciarDestino()
{
    // Empties only what is shown; the chosen section stays stored. olvidarDestino is the one that
    // resets the choice as well.
    Dt_alumnosPromocionados->clear();
    actualizarCantidades();
}

void F_Nuevo_Promocion_Alumnos::actualizarCantidades()
{
    // Counts the students loaded in each list, not those selected, so it has to be refreshed after
    // each load or clearing.
    L_cant_promocionantes->setText(QString::number(Dt_alumnosPromocionantes->rowCount()));
    L_cant_promocionados->setText(QString::number(Dt_alumnosPromocionados->rowCount()));
}

// The selected rows with the current one, each student once.
QList<AlumnoPromocion> F_Nuevo_Promocion_Alumnos::alumnosElegidos(ui::DataGrid* grilla,
                                                                 ui::SqlQueryModel* modelo) const
{
    // The current row goes first and counts even if it is not selected; the selected rows follow
    // without repeats. With row 2 current and rows 2 and 4 selected the result is 2, 4. With no
    // current row and no selection the list is empty.
    QList<int> filas;
    const int actual = grilla->currentRow();
    if (actual >= 0)
        filas << actual;
    for (const QModelIndex& indice : grilla->selectionModel()->selectedRows())
        if (!filas.contains(indice.row()))
            filas << indice.row();
    QList<AlumnoPromocion> alumnos;
    for (int fila : filas) {
        const auto v = [&](const char* campo) { return modelo->value(fila, QString::fromLatin1(campo)); };
        // The values are passed by position, so their order has to follow that of AlumnoPromocion.
        // The last one is the name to display, surname first.
        alumnos.append({v("ID_INSCRIPCION").toInt(), db::toText(v("TIPO_DOC")), db::toText(v("NRO_DOC")),
                        db::toText(v("HNOS_EN_ESC")), db::toText(v("APELLIDOS")) + ", " + db::toText(v("NOMBRES"))});
    }
    return alumnos;
}

// ---- Target year, condition and destination

void F_Nuevo_Promocion_Alumnos::cambiarAnioDestino(const QString& texto)
{
    // Half-typed years are ignored: while the box holds "202" the recorded year and the
    // destination stay as they were, and at "2025" the year is recorded and the destination
    // dropped.
    if (texto.size() != 4)
        return;
    asignarAnioDestino(short(texto.toInt()));
    // A section is chosen for one particular year, so a new target year makes the earlier choice
    // meaningless.
    olvidarDestino();
}

void F_Nuevo_Promocion_Alumnos::olvidarDestino()
{
    // The two ids have different empty values: -1 means that no section was picked, and 0 that
    // there is no section row to move into. agregar tests both, so neither can be swapped for the
    // other.
    seccionElegida_ = -1;
    idSeccionDestino_ = 0;
    TX_seccionDestino->clear();
    txtDestinoEGB->clear();
    claveDestino_.clear();
    vaciarDestino();
}

short F_Nuevo_Promocion_Alumnos::condicion() const
{
    const QVariant valor = ui::comboBoundValue(DBCEstados);
    // An empty choice becomes 0, which callers treat as "no condition chosen"; no real condition
    // may therefore have the id 0.
    return db::isNullOrEmpty(valor) ? short(0) : short(valor.toInt());
}

// Brings the window into line with the chosen condition. The old destination is dropped first,
// then the kind is stored for agregar, then the panel and the destination controls are set from
// it.
void F_Nuevo_Promocion_Alumnos::cambiarCondicion()
{
    olvidarDestino();
    const short id = condicion();
    // No choice is given kind 0, so the EGB options stay usable, yet the section button below is
    // disabled because it tests the id too.
    const Condicion c = id == 0 ? Condicion{0, Panel::Ninguno} : tipoDeCondicion(id);
    tipoCondicion_ = c.tipo;
    // Only kinds 0 and 2 can end in a section of this school; kinds 1 and 3 move without one.
    BTN_seccionesDestino->setEnabled(id != 0 && (c.tipo == 0 || c.tipo == 2));
    // With no condition chosen the panel on screen is left as it is.
    if (id != 0) {
        LST_AREAS->setVisible(c.panel == Panel::Areas);
        TX_COMENTARIO->setVisible(c.panel == Panel::Comentario);
        L_COMENTARIO->setText(c.panel == Panel::Areas        ? QStringLiteral("Tildar las areas pendientes")
                              : c.panel == Panel::Comentario ? QStringLiteral("Ingresar los espacios curriculares pendientes")
                                                             : QString());
        L_COMENTARIO->setBuddy(c.panel == Panel::Comentario ? static_cast<QWidget*>(TX_COMENTARIO) : LST_AREAS);
        if (c.panel == Panel::Areas) {
            // The list is rebuilt each time a condition with areas is chosen, so going from
            // condition 1 to 6 loses the ticks already made.
            LST_AREAS->clear();
            // Only the areas for the origin section's type of education, level and year of study
            // are offered, taken from the fields that abrirModo filled.
            db::Recordset rs = baseDatos().openRecordset(
                "SELECT AREAS.Descripcion as area, AREAS_NIVEL.ID_AREA, AREAS_NIVEL.CT_TIPO_ED, AREAS_NIVEL.CT_NIVEL,"
                " AREAS_NIVEL.CT_ANO_ES FROM AREAS INNER JOIN AREAS_NIVEL ON AREAS.Id_area = AREAS_NIVEL.ID_AREA"
                " WHERE AREAS_NIVEL.CT_TIPO_ED = ? AND AREAS_NIVEL.CT_NIVEL = ? AND AREAS_NIVEL.CT_ANO_ES = ?",
                {tipoEducacion_, nivel_, anioEstudio_});
            for (; !rs.eof(); rs.moveNext()) {
                auto* item = new QListWidgetItem(db::toText(rs.value(QStringLiteral("area"))), LST_AREAS);
                // The area's id travels with the item, and agregar reads it back from this same
                // role for each ticked area.
                item->setData(Qt::UserRole, rs.value(QStringLiteral("ID_AREA")));
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            LST_AREAS->setCurrentRow(0);
        }
    }
    // The EGB destination follows the kind; a section optional leaves it as it is.
    if (c.tipo == 1 || c.tipo == 3) {
        // The checked option is not touched, only disabled. Setting modoDestino_ to 0 is what
        // keeps agregar out of the transfer branch even if a school option is still checked.
        for (QRadioButton* opcion : optSeleccion)
            opcion->setEnabled(false);
        btnDestino->setEnabled(false);
        modoDestino_ = 0;
    } else if (c.tipo == 0) {
        for (QRadioButton* opcion : optSeleccion)
            opcion->setEnabled(true);
        // Option and mode are worked out again from the button that is still checked, because a
        // condition of kind 1 or 3 may have disabled the controls and forced the mode to 0 in
        // between.
        btnDestino->setEnabled(!optSeleccion[kSinSecundaria]->isChecked());
        modoDestino_ = optSeleccion[kInscribirEnSeccion]->isChecked() ? 0 : 1;
    }
}

void F_Nuevo_Promocion_Alumnos::cambiarOpcion(int opcion)
{
    // A section's text and a school's name share this box, so what one option wrote must not
    // remain under the other's caption.
    txtDestinoEGB->clear();
    claveDestino_.clear();
    btnDestino->setEnabled(opcion != kSinSecundaria);
    lblTitulo->setText(opcion == kInscribirEnSeccion      ? QStringLiteral("Sección de destino")
                       : opcion == kPasarAEstablecimiento ? QStringLiteral("Establecimiento de destino")
                                                          : QString());
    lblAlumnos->setText(opcion == kInscribirEnSeccion ? QStringLiteral("Alumnos de la sección de destino:")
                                                      : QString());
    // Mode 0 looks for a section and mode 1 covers both remaining options; agregar tells those two
    // apart by the checked button.
    modoDestino_ = opcion == kInscribirEnSeccion ? 0 : 1;
}

void F_Nuevo_Promocion_Alumnos::elegirSeccionDestino()
{
    // The condition is required first because the chooser receives it along with the level, year,
    // cycle and modality of the origin section.
    const short id = condicion();
    if (id == 0) {
        mostrarError(kSinCondicion);
        return;
    }
    ofrecerCopiarSecciones(establecimientoActual().Clave(), retornarAnioDestino());
    // Closing the chooser without a pick returns an empty optional, and the destination chosen
    // earlier then stays in force.
    const std::optional<SeccionElegida> eleccion =
        abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirPromocion(nivel_, id, anioEstudio_, ciclo_, modalidad_);
    if (eleccion)
        seleccionarSeccion(eleccion->idSeccion);
}

void F_Nuevo_Promocion_Alumnos::buscarDestino()
{
    // In section mode this button does the same as BTN_seccionesDestino; otherwise it looks for a
    // school.
    if (modoDestino_ == 0) {
        elegirSeccionDestino();
        return;
    }
    const QString clave = abridoresSesion().frm_buscar.abrirPaseABS();
    // No key means no school was picked, so the previous name and key are kept together.
    if (clave.isEmpty())
        return;
    txtDestinoEGB->setText(db::toText(retornarNombreEstablecimiento(clave)));
    claveDestino_ = clave;
}

// Records the section in both of its forms and then lists its students. cargarDestino comes last
// because it reads seccionElegida_.
void F_Nuevo_Promocion_Alumnos::seleccionarSeccion(qint32 idSeccion)
{
    const QString texto = establecimientoActual().textoSeccion(idSeccion, retornarAnioDestino(), &Dt_seccionDestino);
    TX_seccionDestino->setText(texto);
    txtDestinoEGB->setText(texto);
    // Puts the cursor at the start, so that a text longer than the box shows its beginning.
    TX_seccionDestino->setCursorPosition(0);
    txtDestinoEGB->setCursorPosition(0);
    seccionElegida_ = idSeccion;
    // The id to move into comes from the row for the target year. If there is none it is 0, and
    // agregar then refuses a move of kind 0 and asks before closing under kind 2.
    idSeccionDestino_ = Dt_seccionDestino.isOpen() && !Dt_seccionDestino.eof()
                            ? Dt_seccionDestino.value(QStringLiteral("ID_SECCION")).toInt()
                            : 0;
    cargarDestino();
}

// ---- Movement

bool F_Nuevo_Promocion_Alumnos::verificar()
{
    const short id = condicion();
    const QString anioTexto = TX_anioLectivoDestino->text().trimmed();
    // Text that is not a number gives 0, which the comparison with the working year then refuses.
    const int anio = anioTexto.toInt();
    const int actual = retornarAnioLectivo();
    const QString fecha = MSKED_fecha_promocion->text();
    const int anioFecha = QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy")).year();
    QString mensaje;
    QWidget* campo = nullptr;
    if (id == 0) {
        mensaje = kSinCondicion;
        campo = DBCEstados;
    } else if (anioTexto.isEmpty()) {
        mensaje = QStringLiteral("Debe ingresar el año lectivo al cual realizará el movimiento de alumnos");
        campo = TX_anioLectivoDestino;
    } else if (anio != actual && anio != actual + 1) {
        // With a working year of 2024 the targets 2024 and 2025 pass, while 2023 and 2026 end
        // here.
        mensaje = QStringLiteral("El movimiento de alumnos se debe hacer al mismo año lectivo o a uno superior");
        campo = TX_anioLectivoDestino;
    } else if (!esFechaCompleta(fecha)) {
        mensaje = kFaltaFechaMovimiento;
        campo = MSKED_fecha_promocion;
    } else if (!esFechaValida(fecha)) {
        mensaje = kFechaMovimientoInvalida;
        campo = MSKED_fecha_promocion;
    } else if (anioFecha != actual && anioFecha != anio) {
        // The date may fall in the working year or in the target year. Moving from 2024 to 2025,
        // 15/03/2025 passes and 15/03/2026 does not; when both years are 2024, only dates of 2024
        // pass.
        mensaje = QStringLiteral(
            "El año de movimiento debe corresponder con el año lectivo actual o con el año lectivo siguiente");
        campo = MSKED_fecha_promocion;
    } else if ((id == 2 || id == 7) && TX_COMENTARIO->toPlainText().trimmed().isEmpty()) {
        mensaje = QStringLiteral("Debe ingresar los espacios curriculares pendientes.");
        campo = TX_COMENTARIO;
    } else if (id == 1 || id == 6) {
        // One ticked area is enough, and an empty list counts as none ticked.
        bool alguna = false;
        for (int i = 0; i < LST_AREAS->count(); ++i)
            alguna = alguna || LST_AREAS->item(i)->checkState() == Qt::Checked;
        if (!alguna) {
            mensaje = QStringLiteral("Debe ingresar las areas pendientes.");
            campo = LST_AREAS;
        }
    }
    if (mensaje.isEmpty())
        return true;
    mostrarError(mensaje);
    // The target year may be disabled and a panel hidden, and focus is not sent to a field the
    // user cannot use.
    if (campo->isEnabled() && campo->isVisible())
        campo->setFocus();
    return false;
}

// Nothing is moved until the list has students, the fields pass verificar and the user confirms.
// The missing-destination checks come after the confirmation, because they depend on the mode and
// the kind; each of them returns before mover is called.
void F_Nuevo_Promocion_Alumnos::agregar()
{
    if (Dt_alumnosPromocionantes->rowCount() == 0) {
        mostrarError(kSinAlumnosParaMover);
        return;
    }
    if (!verificar())
        return;
    if (mostrarPregunta(QStringLiteral("¿Esta seguro que desea realizar el movimiento de alumnos?")) != respuestaSi)
        return;

    Establecimiento& e = establecimientoActual();
    DatosMovimiento datos;
    datos.condicion = condicion();
    datos.fecha = MSKED_fecha_promocion->text();
    datos.clave = e.Clave();
    datos.anioDestino = retornarAnioDestino();
    datos.comentario = TX_COMENTARIO->toPlainText();
    // Ticks left in a hidden list belong to an earlier condition and must not be recorded with
    // this one. Each ticked area is stored with the date of the movement.
    if (LST_AREAS->isVisible())
        for (int i = 0; i < LST_AREAS->count(); ++i)
            if (LST_AREAS->item(i)->checkState() == Qt::Checked)
                datos.areas.append({datos.fecha, LST_AREAS->item(i)->data(Qt::UserRole).toInt()});

    // A transfer out of the school returns here before the switch on the kind, so datos.idSeccion
    // is not set for it.
    if (modoDestino_ == 1) {
        const bool sinSecundaria = optSeleccion[kSinSecundaria]->isChecked();
        // The option "Secundaria no encontrada" is the only one that goes on without a school; the
        // transfer option needs a key from buscarDestino.
        if (!sinSecundaria && !(optSeleccion[kPasarAEstablecimiento]->isChecked() && !claveDestino_.isEmpty())) {
            mostrarError(QStringLiteral("Debe seleccionar un Establecimiento de destino para los alumnos"));
            return;
        }
        datos.pase = true;
        datos.claveDestino = sinSecundaria ? QString() : claveDestino_;
        mover(datos);
        // The students left for no section of this school, so there is no destination list to
        // show.
        vaciarDestino();
        return;
    }
    const QString palabra = e.palabraSeccion(false, false);
    switch (tipoCondicion_) {
    case 0:
        // Kind 0 cannot do without a section. Testing idSeccionDestino_ also stops a section that
        // was picked but has no row for the target year.
        if (idSeccionDestino_ == 0) {
            mostrarError("Debe seleccionar " + e.palabraSeccion(false, true, false) + " de destino para los alumnos");
            return;
        }
        datos.idSeccion = idSeccionDestino_;
        mover(datos);
        cargarDestino();
        break;
    case 2:
        if (idSeccionDestino_ != 0) {
            datos.idSeccion = idSeccionDestino_;
            mover(datos);
            cargarDestino();
            break;
        }
        // For kind 2 a missing section means closing the inscription, so the user has to agree to
        // it explicitly. A negative seccionElegida_ means nothing was picked at all, and it
        // changes only the break in the message.
        if (mostrarPregunta("No ha seleccionado " + palabra + " de destino." +
                            (seccionElegida_ < 0 ? QStringLiteral("\n") : QStringLiteral("  ")) +
                            "¿Desea cerrar la inscripción de los alumnos seleccionados?") != respuestaSi)
            return;
        mover(datos);
        break;
    case 3:
        // The flag is what marks the move as compensation for moverAlumnos; no section is given.
        datos.compensacion = true;
        mover(datos);
        break;
    default:
        // Kind 1 arrives here: the inscription is closed under the chosen condition, with no
        // destination.
        mover(datos);
        break;
    }
}

// Each student in his own transaction; at the end who was moved and who was not, with why.
void F_Nuevo_Promocion_Alumnos::mover(const DatosMovimiento& datos)
{
    ResultadoMovimiento resultado;
    {
        // The inner block ends the life of espera before any message is shown.
        CursorEspera espera;
        // The students are read from the grid before cargarOrigen replaces its rows; after the
        // reload the row numbers could point to other students.
        resultado = moverAlumnos(alumnosElegidos(DBG_alumnos_promocionantes, Dt_alumnosPromocionantes), datos);
        cargarOrigen();
    }
    // These errors are shown one by one before the report and do not affect it: with no entry in
    // fallas the summary still appears as information.
    for (const QString& error : resultado.erroresAlimentarios)
        mostrarError(error);
    if (resultado.fallas.isEmpty())
        mostrarInformacion(resultado.informe(QStringLiteral("movieron")));
    else
        mostrarError(resultado.informe(QStringLiteral("movieron")));
}

// Undoes the moves of the students chosen in the destination list, with the same rule of current
// row plus selection as agregar. The condition and date fields play no part, so verificar is not
// called.
void F_Nuevo_Promocion_Alumnos::quitar()
{
    if (Dt_alumnosPromocionados->rowCount() == 0) {
        mostrarError(QStringLiteral("No hay alumnos para deshacer el movimiento"));
        return;
    }
    if (mostrarPregunta(QStringLiteral("¿Esta seguro que desea deshacer el movimiento de los alumnos seleccionados?")) !=
        respuestaSi)
        return;
    ResultadoMovimiento resultado;
    {
        CursorEspera espera;
        // The working year is passed here, not the target year in which the listed students now
        // appear.
        resultado = deshacerMovimientos(alumnosElegidos(DBG_alumnos_promocionados, Dt_alumnosPromocionados),
                                        establecimientoActual().Clave(), retornarAnioLectivo());
        // Both lists are reloaded, since an undone move can change the two of them; the chosen
        // section is kept, so more moves can follow.
        cargarDestino();
        cargarOrigen();
    }
    // A single failure turns the whole report into an error message, even when other students were
    // undone.
    if (resultado.fallas.isEmpty())
        mostrarInformacion(resultado.informe(QStringLiteral("deshizo el movimiento de")));
    else
        mostrarError(resultado.informe(QStringLiteral("deshizo el movimiento de")));
}
