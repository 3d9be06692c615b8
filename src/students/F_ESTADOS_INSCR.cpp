/*
 * Shows the history of states of one inscription and lets the user change the state, approve
 * pending areas or make the student a definitive graduate. Selecting a state in the upper grid
 * reloads its areas and decides which approval controls are visible. The three ways of changing
 * the history check their input first and then go through `cambiarHistoria`, which reports
 * database errors and loads the history again. `idInscripcion_` is set on opening and every query
 * and change uses it. The checks read the current state from the database, not from the row
 * selected in the grid.
 */
#include "students/F_ESTADOS_INSCR.h"

#include "core/AccionesVentana.h"
#include "core/CambiosVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/GrillaDatos.h"
#include "core/LimiteColumna.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/ControlesAlumno.h"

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

const QString kAyuda = paginaAyuda(PaginaAyuda::CondicionAlumno);
// A display format for the grid columns, where "mm" is the month. It is not a QDate format, in
// which the month is written "MM".
const QString kFormatoFecha = QStringLiteral("dd/mm/yyyy");
const QString kAprobado = QStringLiteral("Aprobo compensatorio");
const QString kFechaExamenVacia = QStringLiteral("Debe ingresar la fecha de examen");
const QString kFechaExamenIncorrecta = QStringLiteral("Debe ingresar una fecha de examen correcta");
const QString kFechaAnterior = QStringLiteral("La fecha del cambio debe ser mayor a la fecha del ultimo estado");
const QString kYaEgresado = QStringLiteral("El alumno ya es egresado definitivo");
const QString kNoCambiaEstado = QStringLiteral("No se puede cambiar el estado del alumno");
const QString kReemplazo = QStringLiteral("El último estado se cambiará por el seleccionado.¿Desea continuar?");

// These are compared with the ID_ESTADO values read from the database and are also written there,
// so they must match the stored ids and cannot be renumbered here alone.
constexpr short kEgresadoConAreas = 1;
constexpr short kEgresadoConEspacios = 2;
constexpr short kEgresadoDefinitivo = 4;
constexpr short kPromovido = 55;
constexpr short kPromovidoConAreas = 56;

// `campo` is read as Latin-1 and `titulo` as UTF-8, so accents are possible only in the title.
// `fecha` gives the column the date format.
struct Columna {
    const char* campo;
    const char* titulo;
    bool visible;
    bool fecha;
};

// The grids' columns, 1500 twips wide each; the ids travel hidden.
constexpr Columna kColumnasHistoria[] = {
    {"DESCR_ESTADO", "Estado", true, false},          {"FECHA_ESTADO_DESDE", "Fecha Comienzo", true, true},
    {"FECHA_ESTADO_HASTA", "Fecha Fin", true, true},  {"COMENT_ESTADO", "Comentario", true, false},
    {"ID_ESTADO", "ID_ESTADO", false, false},         {"ID_INSCRIPCION", "ID_INSCRIPCION", false, false},
};
// ID_AREA_EGB is hidden from the user but needed: `aprobarArea` reads it from the selected row to
// know which area to close.
constexpr Columna kColumnasAreas[] = {
    {"DESCRIPCION", "Area", true, false},          {"FECHA_DESDE", "Fecha Comienzo", true, true},
    {"FECHA_HASTA", "Fecha Examen", true, true},   {"ID_AREA_EGB", "ID_AREA_EGB", false, false},
    {"ID_INSCRIPCION", "ID_INSCRIPCION", false, false}, {"ID_ESTADO", "ID_ESTADO", false, false},
};

// The array's length is deduced as N, so a column added to either table is taken in without a
// count to update. Entry i sets up grid column i, which makes the order of the entries matter.
template <std::size_t N>
void configurarColumnas(ui::SqlQueryModel& modelo, const Columna (&columnas)[N])
{
    QList<ColumnaGrilla> grilla = columnasGrilla(modelo);
    for (std::size_t i = 0; i < N; ++i) {
        const Columna& c = columnas[i];
        configurarColumnaGrilla(grilla, int(i), c.visible, false, true, false, false, 0, 3, 1500,
                                QString::fromUtf8(c.titulo), QString::fromLatin1(c.campo), QVariant(),
                                c.fecha ? kFormatoFecha : QString());
    }
    aplicarColumnasGrilla(modelo, grilla);
}

ui::MaskedDateEdit* crearFecha(const char* nombre, QWidget* padre)
{
    ui::MaskedDateEdit* caja = crearCajaFecha(nombre, padre);
    // Keeps the layouts from stretching the box beyond the width of a date.
    caja->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return caja;
}

QLabel* crearEtiqueta(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setObjectName(QString::fromLatin1(nombre));
    return etiqueta;
}

// A stored date (ISO text) as a date.
QDate fechaGuardada(const QVariant& valor)
{
    // Ten characters cover the date and drop a time after it: "2009-03-15 00:00:00" is read as
    // 2009-03-15. Empty text gives an invalid date.
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

// The last state recorded for the inscription, asked for each time. It can differ from
// `estadoElegido`, which is the row the user happens to have selected.
short estadoActual(qint32 idInscripcion)
{
    return retornarUltimoEstado(idInscripcion).toShort();
}

// A new state never starts before the current one.
bool fechaPosteriorAlEstadoActual(qint32 idInscripcion, const QDate& fecha)
{
    // The same day is accepted: with a current state from 10/05, a new one on 10/05 passes and one
    // on 09/05 is refused. The message is shown here, so callers just return.
    if (retornarFechaEstado(idInscripcion, estadoActual(idInscripcion)) > fecha) {
        mostrarError(kFechaAnterior);
        return false;
    }
    return true;
}

}  // namespace

F_ESTADOS_INSCR::F_ESTADOS_INSCR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ESTADOS_INSCR"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    QLabel* titulo = crearTitulo("L_TITULO", QStringLiteral("CONDICIÓN DEL ALUMNO"), this);
    titularConEncabezado(this, titulo);
    encabezado->addWidget(titulo, 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    TX_ALUMNO = crearTexto("TX_ALUMNO", 0, this);
    bloquearCaja(TX_ALUMNO);
    ajustarAncho(TX_ALUMNO, 40);
    encabezado->addWidget(new QLabel(QStringLiteral("ALUMNO:"), this), 2, 0);
    encabezado->addWidget(TX_ALUMNO, 2, 1, 1, 3);

    Dt_EstadosInscripcion = new ui::SqlQueryModel(baseDatos(), this);
    DBG_ESTADOS_ALUMNO = new ui::DataGrid(this);
    DBG_ESTADOS_ALUMNO->setObjectName(QStringLiteral("DBG_ESTADOS_ALUMNO"));
    DBG_ESTADOS_ALUMNO->setModel(Dt_EstadosInscripcion);
    BTN_AGREGAR_ESTADO = crearBoton("BTN_AGREGAR_ESTADO", QStringLiteral("Ca&mbiar"), this);
    auto* cambiar = new QHBoxLayout;
    cambiar->addWidget(BTN_AGREGAR_ESTADO);
    cambiar->addStretch();

    // Both must run before the main layout is filled and the Tab order set, because they create
    // widgets that those steps use.
    construirCambio();
    construirAreas();

    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("C&errar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_CERRAR);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(DBG_ESTADOS_ALUMNO, 2);
    capa->addLayout(cambiar);
    capa->addWidget(FRAME_ALTA_MOD_BAJA);
    capa->addWidget(lblAreaPendientes);
    capa->addWidget(DBGCompensacion, 1);
    auto* aprobacion = new QHBoxLayout;
    aprobacion->addWidget(LblFechaAprueba);
    aprobacion->addWidget(MSKED_FECHA_APRUEBA);
    aprobacion->addWidget(BTN_GUARDAR_APROBO_AREA_EGB);
    aprobacion->addWidget(BTN_GUARDAR_APROBO_AREAEGRESADO);
    aprobacion->addStretch();
    capa->addLayout(aprobacion);
    auto* polimodal = new QHBoxLayout;
    polimodal->addWidget(LblFechaPolimodal);
    polimodal->addWidget(MSKED_FECHA_POLIMODAL);
    polimodal->addWidget(BTN_AREAEGRESADO_POLIMODAL);
    polimodal->addStretch();
    capa->addLayout(polimodal);
    capa->addLayout(botones);
    resize(720, 560);

    ordenarTab({DBG_ESTADOS_ALUMNO, BTN_AGREGAR_ESTADO, DBCEstadosAnuales, MSKED_FECHA_DESDE, TX_COMENTARIO,
                BTN_GUARDAR, BTN_CANCELAR, DBGCompensacion, MSKED_FECHA_APRUEBA, BTN_GUARDAR_APROBO_AREA_EGB,
                BTN_GUARDAR_APROBO_AREAEGRESADO, MSKED_FECHA_POLIMODAL, BTN_AREAEGRESADO_POLIMODAL, BTN_CERRAR,
                BTN_AYUDA});
    pasarConEnter(this);
    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);

    // Connected after `setModel`, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(DBG_ESTADOS_ALUMNO->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ejecutarAccion([this] { mostrarEstadoElegido(); }); });
    connect(BTN_AGREGAR_ESTADO, &QPushButton::clicked, this, [this] { mostrarCambio(); });
    // Hiding is enough to cancel: a hidden frame does not count as unsaved work, and
    // `mostrarCambio` empties the boxes when it opens it again.
    connect(BTN_CANCELAR, &QPushButton::clicked, FRAME_ALTA_MOD_BAJA, &QWidget::hide);
    connect(BTN_GUARDAR, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { cambiarCondicion(); }); });
    // The two save buttons share `aprobarArea` and differ in the state the student reaches once no
    // area is left open: promoted here, definitive graduate in the next one.
    connect(BTN_GUARDAR_APROBO_AREA_EGB, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { aprobarArea(kPromovido); }); });
    connect(BTN_GUARDAR_APROBO_AREAEGRESADO, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { aprobarArea(kEgresadoDefinitivo); }); });
    connect(BTN_AREAEGRESADO_POLIMODAL, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { egresoDefinitivo(); }); });
    // Closes with `accept` because the question has already been asked; `reject` would ask it a
    // second time.
    connect(BTN_CERRAR, &QPushButton::clicked, this, [this] {
        if (puedeCerrarCambio())
            accept();
    });
}

bool F_ESTADOS_INSCR::puedeCerrarCambio()
{
    // There is something to lose only when the frame is open and at least one of its three fields
    // is filled. An open frame with nothing entered closes without a question.
    const bool escrito = !FRAME_ALTA_MOD_BAJA->isHidden() &&
                         (DBCEstadosAnuales->currentIndex() >= 0 || !estaFechaVacia(MSKED_FECHA_DESDE) ||
                          !TX_COMENTARIO->text().isEmpty());
    // The change saved hides its frame.
    return puedeCerrar(escrito, [this] {
        // `cambiarCondicion` returns nothing, so its outcome is read from the frame, which stays
        // open after a refused field, a declined question or a database error.
        cambiarCondicion();
        return FRAME_ALTA_MOD_BAJA->isHidden();
    });
}

void F_ESTADOS_INSCR::reject()
{
    if (puedeCerrarCambio())
        QDialog::reject();
}

void F_ESTADOS_INSCR::construirCambio()
{
    FRAME_ALTA_MOD_BAJA = new QGroupBox(QStringLiteral(" Cambiar condición"), this);
    FRAME_ALTA_MOD_BAJA->setObjectName(QStringLiteral("FRAME_ALTA_MOD_BAJA"));
    auto* capa = new QGridLayout(FRAME_ALTA_MOD_BAJA);
    DBCEstadosAnuales = crearCombo("DBCEstadosAnuales", FRAME_ALTA_MOD_BAJA);
    ajustarAncho(DBCEstadosAnuales, 34);
    MSKED_FECHA_DESDE = crearFecha("MSKED_FECHA_DESDE", FRAME_ALTA_MOD_BAJA);
    TX_COMENTARIO = crearTexto("TX_COMENTARIO", 255, FRAME_ALTA_MOD_BAJA);
    limitarAColumna(TX_COMENTARIO, "ESTADO_INSCRIPCION", "COMENT_ESTADO");
    ajustarAncho(TX_COMENTARIO, 34);
    BTN_GUARDAR = crearBoton("BTN_GUARDAR", QStringLiteral("&Guardar"), FRAME_ALTA_MOD_BAJA);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cancelar"), FRAME_ALTA_MOD_BAJA);
    capa->addWidget(new QLabel(QStringLiteral("Condición de la inscripción"), FRAME_ALTA_MOD_BAJA), 0, 0);
    capa->addWidget(DBCEstadosAnuales, 0, 1, 1, 2);
    capa->addWidget(new QLabel(QStringLiteral("Fecha"), FRAME_ALTA_MOD_BAJA), 1, 0);
    capa->addWidget(MSKED_FECHA_DESDE, 1, 1);
    capa->addWidget(new QLabel(QStringLiteral("Comentario"), FRAME_ALTA_MOD_BAJA), 2, 0);
    capa->addWidget(TX_COMENTARIO, 2, 1, 1, 2);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_GUARDAR);
    botones->addWidget(BTN_CANCELAR);
    capa->addLayout(botones, 3, 0, 1, 3);
    capa->setColumnStretch(2, 1);
    // Stays hidden until `mostrarCambio` opens it.
    FRAME_ALTA_MOD_BAJA->hide();
}

void F_ESTADOS_INSCR::construirAreas()
{
    lblAreaPendientes = crearEtiqueta("lblAreaPendientes", QStringLiteral("Areas pendientes del alumno"), this);
    Dt_Compensacion = new ui::SqlQueryModel(baseDatos(), this);
    DBGCompensacion = new ui::DataGrid(this);
    DBGCompensacion->setObjectName(QStringLiteral("DBGCompensacion"));
    DBGCompensacion->setModel(Dt_Compensacion);
    LblFechaAprueba = crearEtiqueta("LblFechaAprueba", QStringLiteral("Fecha examen"), this);
    MSKED_FECHA_APRUEBA = crearFecha("MSKED_FECHA_APRUEBA", this);
    BTN_GUARDAR_APROBO_AREA_EGB = crearBoton("BTN_GUARDAR_APROBO_AREA_EGB", QStringLiteral("&Guardar"), this);
    BTN_GUARDAR_APROBO_AREAEGRESADO = crearBoton("BTN_GUARDAR_APROBO_AREAEGRESADO", QStringLiteral("&Guardar"), this);
    LblFechaPolimodal = crearEtiqueta("LblFechaPolimodal", QStringLiteral("Fecha examen"), this);
    MSKED_FECHA_POLIMODAL = crearFecha("MSKED_FECHA_POLIMODAL", this);
    BTN_AREAEGRESADO_POLIMODAL = crearBoton("BTN_AREAEGRESADO_POLIMODAL", QStringLiteral("Ca&mbiar"), this);
    // They start hidden because which of them apply depends on the selected state;
    // `mostrarEstadoElegido` shows them when a history row is chosen.
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblAreaPendientes, DBGCompensacion, LblFechaAprueba, MSKED_FECHA_APRUEBA, BTN_GUARDAR_APROBO_AREA_EGB,
             BTN_GUARDAR_APROBO_AREAEGRESADO, LblFechaPolimodal, MSKED_FECHA_POLIMODAL, BTN_AREAEGRESADO_POLIMODAL})
        control->hide();
}

void F_ESTADOS_INSCR::abrirBuscar()
{
    // No value comes back when the search ends without a student, and then the window is not
    // opened.
    const std::optional<AlumnoElegido> elegido = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCondicion();
    if (!elegido)
        return;
    abrir(elegido->idInscripcion, elegido->nivel, elegido->anioEstudio, elegido->apellido + ", " + elegido->nombre);
}

void F_ESTADOS_INSCR::abrir(qint32 idInscripcion, qint32 nivel, short anioEstudio, const QString& apellidoNombre)
{
    idInscripcion_ = idInscripcion;
    TX_ALUMNO->setText(apellidoNombre);
    ejecutarAccion([&] {
        // The states on offer depend on the student's level and year of study, so the combo is
        // bound on opening and not in the constructor.
        const ConsultaSql estados = establecimientoActual().estadosAnuales(nivel, anioEstudio);
        ui::bindComboBox(DBCEstadosAnuales, baseDatos(), estados.sql, estados.params, QStringLiteral("DESCR_ESTADO"),
                         QStringLiteral("ID_ESTADO"));
    });
    ejecutarAccion([this] { cargarHistoria(); });
    DBG_ESTADOS_ALUMNO->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Takes neither level nor year of study and, unlike `abrir`, does not fill the combo of states.
// The settings are applied before the history is loaded.
void F_ESTADOS_INSCR::abrirEgresadosPendiente(qint32 idInscripcion, const QString& apellidoNombre,
                                              const AjustesVentana& ajustes)
{
    aplicarAjustes(this, ajustes);
    idInscripcion_ = idInscripcion;
    TX_ALUMNO->setText(apellidoNombre);
    ejecutarAccion([this] { cargarHistoria(); });
    DBG_ESTADOS_ALUMNO->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_ESTADOS_INSCR::cargarHistoria(int fila)
{
    const ConsultaSql consulta = sqlEstadosInscripcion(idInscripcion_);
    Dt_EstadosInscripcion->setQuery(consulta.sql, consulta.params);
    Dt_EstadosInscripcion->fetchAll();
    configurarColumnas(*Dt_EstadosInscripcion, kColumnasHistoria);
    // The latest state is where the user acts, unless he was on another that is still there.
    const int filas = Dt_EstadosInscripcion->rowCount();
    // With four rows, `fila` 1 selects row 1, while -1 or 7 selects row 3, the last. With no rows
    // the result is -1, which means no selection.
    DBG_ESTADOS_ALUMNO->setCurrentRow(fila >= 0 && fila < filas ? fila : filas - 1);
    // Called directly because setting the row that is already current emits no signal, and the
    // areas have to be refreshed even then.
    mostrarEstadoElegido();
}

short F_ESTADOS_INSCR::estadoElegido() const
{
    const int fila = DBG_ESTADOS_ALUMNO->currentRow();
    // 0 stands for no selection. It matches none of the state constants, so no approval button
    // appears for it.
    return fila < 0 ? short(0) : Dt_EstadosInscripcion->value(fila, QStringLiteral("ID_ESTADO")).toInt();
}

// Pending areas bring up the list and the exam date, and the state picks the button. State 56 with
// two areas shows BTN_GUARDAR_APROBO_AREA_EGB, state 1 with areas shows
// BTN_GUARDAR_APROBO_AREAEGRESADO, and state 56 with no areas shows none of this.
void F_ESTADOS_INSCR::mostrarEstadoElegido()
{
    const short estado = estadoElegido();
    const ConsultaSql areas = sqlAreasCompensacion(idInscripcion_, estado);
    Dt_Compensacion->setQuery(areas.sql, areas.params);
    Dt_Compensacion->fetchAll();
    configurarColumnas(*Dt_Compensacion, kColumnasAreas);
    const bool hayAreas = Dt_Compensacion->rowCount() > 0;
    DBGCompensacion->setCurrentRow(hayAreas ? 0 : -1);
    // The casts give the list a single element type; a braced list of different pointer types
    // cannot be deduced in a range `for`.
    for (QWidget* control : {static_cast<QWidget*>(lblAreaPendientes), static_cast<QWidget*>(DBGCompensacion),
                             static_cast<QWidget*>(LblFechaAprueba), static_cast<QWidget*>(MSKED_FECHA_APRUEBA)})
        control->setVisible(hayAreas);
    // Cleared on each selection, so a date typed for one state is not applied to another.
    MSKED_FECHA_APRUEBA->clear();
    BTN_GUARDAR_APROBO_AREA_EGB->setVisible(hayAreas && estado == kPromovidoConAreas);
    BTN_GUARDAR_APROBO_AREA_EGB->setEnabled(hayAreas && estado == kPromovidoConAreas);
    BTN_GUARDAR_APROBO_AREAEGRESADO->setVisible(hayAreas && estado == kEgresadoConAreas);
    BTN_GUARDAR_APROBO_AREAEGRESADO->setEnabled(hayAreas && estado == kEgresadoConAreas);
    // Does not depend on the list of areas: state 2 shows its own date and button even when the
    // list is empty.
    const bool conEspacios = estado == kEgresadoConEspacios;
    for (QWidget* control : {static_cast<QWidget*>(LblFechaPolimodal), static_cast<QWidget*>(MSKED_FECHA_POLIMODAL),
                             static_cast<QWidget*>(BTN_AREAEGRESADO_POLIMODAL)})
        control->setVisible(conEspacios);
    MSKED_FECHA_POLIMODAL->clear();
}

void F_ESTADOS_INSCR::mostrarCambio()
{
    // No state is preselected, so the user has to choose one, and the untouched frame does not
    // count as unsaved in `puedeCerrarCambio`.
    DBCEstadosAnuales->setCurrentIndex(-1);
    MSKED_FECHA_DESDE->clear();
    TX_COMENTARIO->clear();
    FRAME_ALTA_MOD_BAJA->show();
    DBCEstadosAnuales->setFocus();
}

bool F_ESTADOS_INSCR::verificarFecha(ui::MaskedDateEdit* caja, const QString& vacia, const QString& incorrecta)
{
    // Emptiness is tested first, so a blank box gets its own message and not the one for a wrong
    // date. No message means that the date is good.
    const QString mensaje = estaFechaVacia(caja) ? vacia : !esFechaValida(caja->text()) ? incorrecta : QString();
    if (mensaje.isEmpty())
        return true;
    mostrarError(mensaje);
    caja->setFocus();
    return false;
}

// Runs `cambio` and reloads the history whether it worked or not. Database errors stop here, so a
// caller that needs to know the outcome has to set a flag at the end of its own `cambio`. Other
// exceptions pass through and skip the reload.
void F_ESTADOS_INSCR::cambiarHistoria(const QString& fallo, const std::function<void()>& cambio)
{
    // Taken before the change, since the reload replaces the rows they describe.
    const int fila = DBG_ESTADOS_ALUMNO->currentRow();
    const int filas = Dt_EstadosInscripcion->rowCount();
    try {
        cambio();
    } catch (const db::DbError& error) {
        // Two messages on purpose: the database's own description, then what it meant for the
        // user's action.
        mostrarError(error.description());
        mostrarError(fallo);
    }
    // Goes to the latest state, which is the new one if a row was added: three rows become four
    // and row 3 is selected. If the count is still three, as when one of several areas is
    // approved, the second load returns to the former row.
    cargarHistoria();
    // Nothing added: the user stays on the state he was on.
    if (Dt_EstadosInscripcion->rowCount() == filas && fila >= 0)
        cargarHistoria(fila);
}

void F_ESTADOS_INSCR::cambiarCondicion()
{
    const QVariant nuevo = ui::comboBoundValue(DBCEstadosAnuales);
    if (nuevo.isNull() || nuevo.toString().isEmpty()) {
        mostrarError(QStringLiteral("Debe seleccionar la condición a la cual cambia el alumno"));
        DBCEstadosAnuales->setFocus();
        return;
    }
    if (!verificarFecha(MSKED_FECHA_DESDE, QStringLiteral("Debe ingresar la fecha de comienzo de la condición"),
                        QStringLiteral("Debe ingresar una fecha de comienzo de la condición correcta")))
        return;
    const QDate fecha = leerFecha(MSKED_FECHA_DESDE->text());
    // A change of state belongs to the working year: if that is 2010, a date in 2009 or 2011 is
    // refused before any question is asked.
    if (fecha.year() != retornarAnioLectivo()) {
        mostrarError(QStringLiteral(
            "El año de la fecha de comienzo de la condición debe coincidir con el año lectivo actual."));
        MSKED_FECHA_DESDE->setFocus();
        return;
    }

    const short estado = nuevo.toInt();
    const short actual = estadoActual(idInscripcion_);
    // Going from 56 to 55 with a yes only adds the new state, and 56 stays in the history.
    // Answering no there does not cancel: it leads to the second question, where a yes replaces 56
    // and a no leaves everything as it was. Any other change goes straight to the second question.
    bool reemplazar = true;
    if (actual == kPromovidoConAreas && estado == kPromovido &&
        mostrarPregunta(QStringLiteral("El alumno pasará a tener estado PROMOVIDO.¿Desea continuar?")) == respuestaSi)
        reemplazar = false;
    else if (mostrarPregunta(kReemplazo) != respuestaSi)
        return;
    // Checked against the current state even when that state is about to be replaced.
    if (!fechaPosteriorAlEstadoActual(idInscripcion_, fecha))
        return;

    const QString desde = MSKED_FECHA_DESDE->text();
    const QString comentario = TX_COMENTARIO->text();
    cambiarHistoria(QStringLiteral("No se puede cambiar la condición del alumno"), [&] {
        // The old state goes and the new one comes together: the inscription is never left
        // without an open state.
        db::Transaction t(baseDatos());
        // Removes the state read before the questions. When it is kept, the new one is simply
        // added after it.
        if (reemplazar)
            eliminarEstadoInscripcion(idInscripcion_, actual);
        agregarEstadoInscripcion(idInscripcion_, estado, desde, comentario);
        t.commit();
        // Must stay after the commit, because a hidden frame is what `puedeCerrarCambio` takes as
        // saved. A database error jumps over it and leaves the typed data on screen for another
        // try.
        FRAME_ALTA_MOD_BAJA->hide();
    });
}

// Closes the selected pending area with the exam date; `estadoNuevo` is recorded only when that
// leaves no area open. The user stays in his present state until then.
void F_ESTADOS_INSCR::aprobarArea(short estadoNuevo)
{
    const int fila = DBGCompensacion->currentRow();
    if (fila < 0)
        return;
    if (!verificarFecha(MSKED_FECHA_APRUEBA, kFechaExamenVacia, kFechaExamenIncorrecta))
        return;
    const QString examen = MSKED_FECHA_APRUEBA->text();
    // The exam must be later than the area's start: for one begun on 10/03, 10/03 is refused and
    // 11/03 accepted. The box's text and the stored ISO date are in different formats, hence the
    // two ways of reading them.
    if (leerFecha(examen) <= fechaGuardada(Dt_Compensacion->value(fila, QStringLiteral("FECHA_DESDE")))) {
        mostrarError(QStringLiteral("La fecha de examen debe ser posterior a la del último estado"));
        MSKED_FECHA_APRUEBA->setFocus();
        return;
    }
    // Only the graduate's path needs this: a definitive graduate must not be given that state
    // again.
    if (estadoNuevo == kEgresadoDefinitivo && estadoActual(idInscripcion_) == kEgresadoDefinitivo) {
        mostrarInformacion(kYaEgresado);
        return;
    }

    const qint32 idArea = Dt_Compensacion->value(fila, QStringLiteral("ID_AREA_EGB")).toInt();
    bool aproboTodas = false;
    cambiarHistoria(kNoCambiaEstado, [&] {
        // The last area approved and the new state go in together.
        db::Transaction t(baseDatos());
        cerrarCompensacionArea(idInscripcion_, idArea, examen);
        // Asked after closing the area and inside the same transaction, so the area just approved
        // is no longer counted. With two open, the first approval finds one left and adds no
        // state; the second finds none and adds `estadoNuevo`.
        const bool quedanAreas = existeCompensacionAbierta(idInscripcion_);
        if (!quedanAreas)
            agregarEstadoInscripcion(idInscripcion_, estadoNuevo, examen, kAprobado);
        t.commit();
        // Set after the commit, so the congratulation below appears only when both the area and
        // the new state are stored.
        aproboTodas = !quedanAreas;
    });
    if (aproboTodas)
        mostrarInformacion(estadoNuevo == kPromovido
                               ? QStringLiteral("El alumno aprobo todos los compensatorios. Ahora es promovido")
                               : QStringLiteral("El alumno aprobo todos los compensatorios. Ahora es egresado definitivo"));
}

// Serves state 2, which has no areas to close here: the exam date itself becomes the start of the
// definitive state.
void F_ESTADOS_INSCR::egresoDefinitivo()
{
    if (mostrarPregunta(QStringLiteral("El alumno pasará a egresado definitivo.¿Desea continuar?")) != respuestaSi)
        return;
    if (!verificarFecha(MSKED_FECHA_POLIMODAL, kFechaExamenVacia, kFechaExamenIncorrecta))
        return;
    // Looks at the state now recorded, since the row selected in the grid may be an older one.
    if (estadoActual(idInscripcion_) == kEgresadoDefinitivo) {
        mostrarError(kYaEgresado);
        return;
    }
    const QString examen = MSKED_FECHA_POLIMODAL->text();
    // Unlike the exam for an area, a date equal to the start of the current state is accepted
    // here.
    if (!fechaPosteriorAlEstadoActual(idInscripcion_, leerFecha(examen)))
        return;
    bool hecho = false;
    cambiarHistoria(kNoCambiaEstado, [&] {
        agregarEstadoInscripcion(idInscripcion_, kEgresadoDefinitivo, examen, QString());
        // Skipped when adding the state fails; `cambiarHistoria` has then shown the error, and no
        // success message follows.
        hecho = true;
    });
    if (hecho)
        mostrarInformacion(QStringLiteral("El alumno aprobo todos los compensatorios. Ahora es agresado definitivo"));
}
