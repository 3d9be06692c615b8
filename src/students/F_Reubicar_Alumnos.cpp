/*
 * Moves the chosen students of one section to another section on a date typed by the user. `abrir`
 * fixes the source section and fills the upper grid, the section picker fills the lower grid and
 * records the destination, and `reubicar` checks everything, asks for confirmation and writes
 * student by student. Both grids load through `cargarInscriptos` and are read again after a write
 * pass, so they follow the database. The handlers share the source ids and `idSeccionDestino_`,
 * which is 0 while there is no usable destination; `reubicar` refuses to go on in that case.
 */
#include "students/F_Reubicar_Alumnos.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/consultasInscripciones.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresSecciones.h"
#include "sections/ControlesSecciones.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/ControlesAlumno.h"
#include "students/TextosAlumno.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Reubicar);

QLabel* etiqueta(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QString::fromLatin1(nombre));
    return l;
}

void cargarInscriptos(ui::SqlQueryModel* modelo, qint32 idSeccion, qint32 idInscripcion)
{
    // An `idInscripcion` of -1 asks for the whole section. School and working year are read again
    // on each load instead of being kept in the dialog.
    const ConsultaSql consulta = sqlInscriptosSeccion(idSeccion, establecimientoActual().Clave(),
                                                      retornarAnioLectivo(), idInscripcion);
    modelo->setQuery(consulta.sql, consulta.params);
    // The count labels use `rowCount()` and "select all" acts on the rows present in the model, so
    // the rows are all brought in now instead of while scrolling.
    modelo->fetchAll();
}

}  // namespace

F_Reubicar_Alumnos::F_Reubicar_Alumnos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Reubicar_Alumnos"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("L_TITULO", QStringLiteral("REUBICAR ALUMNOS"), this), 0, 0, 1, 4);
    TX_anioLectivoActual = crearTexto("TX_anioLectivoActual", 0, this);
    bloquearCaja(TX_anioLectivoActual);
    ajustarAncho(TX_anioLectivoActual, 5);
    MSKED_fecha_reubica = crearCajaFecha("MSKED_fecha_reubica", this);
    encabezado->addWidget(new QLabel(QStringLiteral("Año Lectivo"), this), 1, 0);
    encabezado->addWidget(TX_anioLectivoActual, 1, 1);
    encabezado->addWidget(new QLabel(QStringLiteral("Fecha del movimiento"), this), 1, 2);
    encabezado->addWidget(MSKED_fecha_reubica, 1, 3);

    auto* origen = new QGridLayout;
    L_tituloSeccionOrigen = etiqueta("L_tituloSeccionOrigen", QString(), this);
    TX_seccion_oferta_origen = crearTexto("TX_seccion_oferta_origen", 0, this);
    bloquearCaja(TX_seccion_oferta_origen);
    // The models and widgets get a Qt parent, so the dialog deletes them and no destructor is
    // needed here.
    Dt_AlumnosAReubicar = new ui::SqlQueryModel(baseDatos(), this);
    DBG_alumnos_areubicar = new ui::DataGrid(this);
    DBG_alumnos_areubicar->setObjectName(QStringLiteral("DBG_alumnos_areubicar"));
    DBG_alumnos_areubicar->setModel(Dt_AlumnosAReubicar);
    // Several rows can be picked with Ctrl or Shift; `reubicar` handles them as one batch.
    DBG_alumnos_areubicar->setSelectionMode(QAbstractItemView::ExtendedSelection);
    L_cant_areubicar = etiqueta("L_cant_areubicar", QString(), this);
    chkTodos = new QCheckBox(QStringLiteral("&Todos los alumnos"), this);
    chkTodos->setObjectName(QStringLiteral("chkTodos"));
    BTN_agregar = crearBoton("BTN_agregar", QStringLiteral("&Reubicar ▼"), this);
    origen->addWidget(L_tituloSeccionOrigen, 0, 0, 1, 3);
    origen->addWidget(TX_seccion_oferta_origen, 1, 0, 1, 3);
    origen->addWidget(DBG_alumnos_areubicar, 2, 0, 1, 3);
    origen->addWidget(chkTodos, 3, 0);
    origen->addWidget(L_cant_areubicar, 3, 1);
    origen->addWidget(BTN_agregar, 3, 2, Qt::AlignRight);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* destino = new QGridLayout(Frame1);
    L_tituloSeccionesExistentes = etiqueta("L_tituloSeccionesExistentes", QString(), Frame1);
    BTN_secciones_destino = crearBoton("BTN_secciones_destino", QStringLiteral("&Secciones existentes"), Frame1);
    L_tituloSeccionDestino = etiqueta("L_tituloSeccionDestino", QString(), Frame1);
    TX_seccion_oferta_destino = crearTexto("TX_seccion_oferta_destino", 0, Frame1);
    bloquearCaja(TX_seccion_oferta_destino);
    Dt_alumnos = new ui::SqlQueryModel(baseDatos(), this);
    DBG_alumnos_reubicados = new ui::DataGrid(Frame1);
    DBG_alumnos_reubicados->setObjectName(QStringLiteral("DBG_alumnos_reubicados"));
    DBG_alumnos_reubicados->setModel(Dt_alumnos);
    L_cant_reubicados = etiqueta("L_cant_reubicados", QString(), Frame1);
    destino->addWidget(L_tituloSeccionesExistentes, 0, 0);
    destino->addWidget(BTN_secciones_destino, 0, 1);
    destino->addWidget(L_tituloSeccionDestino, 1, 0, 1, 2);
    destino->addWidget(TX_seccion_oferta_destino, 2, 0, 1, 2);
    destino->addWidget(DBG_alumnos_reubicados, 3, 0, 1, 2);
    destino->addWidget(L_cant_reubicados, 4, 0);

    BTN_salir = crearBoton("BTN_salir", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_salir);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addLayout(origen, 1);
    capa->addWidget(Frame1, 1);
    capa->addLayout(botones);
    resize(900, 680);

    ordenarTab({MSKED_fecha_reubica, DBG_alumnos_areubicar, chkTodos, BTN_agregar, BTN_secciones_destino,
                DBG_alumnos_reubicados, BTN_salir, BTN_AYUDA});
    pasarConEnter(this);

    TX_anioLectivoActual->setText(QString::number(retornarAnioLectivo()));
    // The school has its own word for a section, so these captions are built at run time. They
    // share one step: an exception in one call skips the captions after it.
    intentarPaso([this] {
        Establecimiento& e = establecimientoActual();
        L_tituloSeccionOrigen->setText(e.palabraSeccion(false, false) + " desde donde se remueve el alumno");
        // The ampersand turns the first letter of the school's word into the Alt shortcut, so that
        // letter is known only at run time.
        BTN_secciones_destino->setText("&" + e.palabraSeccion(true, false) + " existentes");
        liberarLetra(BTN_secciones_destino);
        L_tituloSeccionDestino->setText(e.palabraSeccion(false, false) + " donde se reubica el alumno");
        L_tituloSeccionesExistentes->setText("Seleccione " + e.palabraSeccion(false, true, false) +
                                             " donde quiere reubicar al alumno:");
    });

    connect(BTN_salir, &QPushButton::clicked, this, &QDialog::accept);
    connect(BTN_secciones_destino, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { elegirDestino(); }); });
    connect(BTN_agregar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { reubicar(); }); });
    // Disabling the grid once everything is selected keeps a stray click from shrinking the
    // selection. Unticking clears the selection but leaves the current row where it was, and
    // `reubicar` still counts that row as chosen.
    connect(chkTodos, &QCheckBox::toggled, this, [this](bool todos) {
        if (todos) {
            DBG_alumnos_areubicar->selectAll();
        } else {
            DBG_alumnos_areubicar->clearSelection();
        }
        DBG_alumnos_areubicar->setEnabled(!todos);
    });
}

void F_Reubicar_Alumnos::abrirBuscar()
{
    const std::optional<AlumnoElegido> elegido = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirReubicarAlumno();
    // An empty optional means no student was chosen, so the window is not opened.
    if (!elegido)
        return;
    abrir(elegido->idSeccion, elegido->idInscripcion);
}

void F_Reubicar_Alumnos::abrir(qint32 idSeccion, qint32 idInscripcion)
{
    // Both ids are stored before loading because `reubicar` needs them later to read the same list
    // again.
    idSeccion_ = idSeccion;
    idInscripcion_ = idInscripcion;
    ejecutarAccion([this] {
        TX_seccion_oferta_origen->setText(
            establecimientoActual().textoSeccion(idSeccion_, retornarAnioLectivo(), &Dt_secciones));
        cargarInscriptos(Dt_AlumnosAReubicar, idSeccion_, idInscripcion_);
    });
    actualizarCantidades();
    ui::DialogService::instance().runModal(*this);
}

void F_Reubicar_Alumnos::elegirDestino()
{
    // Leaving the picker without a choice keeps the earlier destination and its list. The source
    // section is handed to the picker.
    if (const auto eleccion = abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirReubicar(idSeccion_))
        seleccionarSeccion(eleccion->idSeccion);
}

void F_Reubicar_Alumnos::seleccionarSeccion(qint32 idSeccion)
{
    TX_seccion_oferta_destino->setText(
        establecimientoActual().textoSeccion(idSeccion, retornarAnioLectivo(), &Dt_seccionesReubicar));
    // The destination id comes from the row found, not from the argument. If section 37 is found,
    // 37 is stored; with a closed or empty recordset the id becomes 0 and `reubicar` asks for a
    // section again.
    idSeccionDestino_ = Dt_seccionesReubicar.isOpen() && !Dt_seccionesReubicar.eof()
                            ? Dt_seccionesReubicar.value(QStringLiteral("ID_SECCION")).toInt()
                            : 0;
    cargarInscriptos(Dt_alumnos, idSeccion, -1);
    actualizarCantidades();
}

// Returns true only for a complete, valid date in the working year. The tests run in that order so
// that the year is taken from a date already known to be valid, and the first one that fails
// decides the message. With working year 2024, 15/03/2023 passes the first two tests and fails the
// third. On false the user has already been told, so the caller just returns.
bool F_Reubicar_Alumnos::verificarFecha()
{
    QString mensaje;
    const QString texto = MSKED_fecha_reubica->text();
    if (!esFechaCompleta(texto))
        mensaje = kFaltaFechaMovimiento;
    else if (!esFechaValida(texto))
        mensaje = kFechaMovimientoInvalida;
    else if (QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).year() != retornarAnioLectivo())
        mensaje = QStringLiteral("El año de la fecha de movimiento debe coincidir con el año lectivo actual.");
    if (mensaje.isEmpty())
        return true;
    mostrarError(mensaje);
    // A disabled control cannot take the focus, hence the test.
    if (MSKED_fecha_reubica->isEnabled())
        MSKED_fecha_reubica->setFocus();
    return false;
}

namespace {

// Values of one grid row, copied before anything is written, so the checks and the write loop do
// not depend on the grid's rows any more.
struct AlumnoAReubicar {
    qint32 idInscripcion;
    QString tipoDoc, nroDoc, nombre, hnos;
    // When this date is not valid, the comparison with the start of the inscription is skipped.
    QDate desde;
    bool saludCompleta, saludActual;
};

QString fechaReubicacionVisible(const QDate& fecha)
{
    return fecha.toString(QStringLiteral("dd/MM/yyyy"));
}

// Only the first ten characters are parsed, so a stored "2024-03-11 00:00:00" is read as
// 2024-03-11 and the time is dropped.
QDate fechaGuardada(const QVariant& valor)
{
    return db::parseIsoDate(db::toText(valor).left(10));
}

// Why the movement date cannot close the student's inscription; empty when it can. The new
// inscription starts on that date, so it may not precede the one it closes nor fall inside
// another of the student's inscriptions at the school.
QString motivoFechaInvalida(const AlumnoAReubicar& a, const QDate& fecha, const QString& clave)
{
    // The start day itself is allowed: for an inscription that began on 11/03, a move on 11/03
    // passes and one on 10/03 is refused.
    if (a.desde.isValid() && fecha < a.desde)
        return QStringLiteral("La fecha de movimiento %1 es anterior al inicio de la inscripción de %2 (%3).")
            .arg(fechaReubicacionVisible(fecha), a.nombre, fechaReubicacionVisible(a.desde));
    // Looks for another inscription of the same student in this school that ends after the date,
    // including one that starts later. For a move on 10/05, one ending on 10/05 does not count,
    // while one from 01/08 to 30/11 does. The ordering makes the message name the earliest.
    db::Recordset otra = baseDatos().openRecordset(
        "SELECT FECHA_DESDE, FECHA_HASTA FROM INSCRIPCIONES WHERE TIPO_DOC = ? AND NRO_DOC = ? AND CLAVE = ? "
        "AND ID_INSCRIPCION <> ? AND date(FECHA_HASTA) > ? ORDER BY FECHA_DESDE LIMIT 1",
        {a.tipoDoc, a.nroDoc, clave, a.idInscripcion, db::isoDate(fecha)});
    if (otra.eof())
        return {};
    return QStringLiteral("La fecha de movimiento %1 se superpone con otra inscripción de %2 (del %3 al %4).")
        .arg(fechaReubicacionVisible(fecha), a.nombre, fechaReubicacionVisible(fechaGuardada(otra.value(0))),
             fechaReubicacionVisible(fechaGuardada(otra.value(1))));
}

}  // namespace

// The refusals for section, selection and dates come first, then the confirmation, and only then
// the writes, so leaving at any earlier point changes nothing in the database.
void F_Reubicar_Alumnos::reubicar()
{
    if (idSeccionDestino_ == 0) {
        mostrarError("Seleccione " + establecimientoActual().palabraSeccion(false, true, false) +
                     " para reubicar a los alumnos");
        return;
    }

    // The current row counts as selected; each student once, in selection order.
    QList<int> filas;
    const int actual = DBG_alumnos_areubicar->currentRow();
    // `selectedRows` gives one index per fully selected row; a row with only some of its cells
    // selected is not reported.
    for (const QModelIndex& indice : DBG_alumnos_areubicar->selectionModel()->selectedRows())
        if (!filas.contains(indice.row()))
            filas << indice.row();
    // A current row outside the selection goes first: with rows 4 and 6 selected and row 2
    // current, row 2 heads the list.
    if (actual >= 0 && !filas.contains(actual))
        filas.prepend(actual);
    if (filas.isEmpty()) {
        mostrarError(QStringLiteral("Seleccione los alumnos que desea reubicar"));
        if (DBG_alumnos_areubicar->isEnabled())
            DBG_alumnos_areubicar->setFocus();
        return;
    }
    if (!verificarFecha())
        return;

    QList<AlumnoAReubicar> alumnos;
    for (int fila : filas) {
        const auto v = [&](const char* campo) { return Dt_AlumnosAReubicar->value(fila, QString::fromLatin1(campo)); };
        // The values fill the struct by position and must follow the order of its fields. Four
        // neighbouring fields are strings, so swapping two of them would still compile. The health
        // columns are numbers: 0 is false, anything else true.
        alumnos.append({v("ID_INSCRIPCION").toInt(), db::toText(v("TIPO_DOC")), db::toText(v("NRO_DOC")),
                        db::toText(v("APELLIDOS")) + ", " + db::toText(v("NOMBRES")), db::toText(v("HNOS_EN_ESC")),
                        fechaGuardada(v("FECHA_DESDE")), v("INF_SALU_COMPL").toInt() != 0,
                        v("INF_SALU_ACTU").toInt() != 0});
    }

    const QString clave = establecimientoActual().Clave();
    const short anio = retornarAnioLectivo();
    const QString fecha = MSKED_fecha_reubica->text();
    const QDate dia = QDate::fromString(fecha, QStringLiteral("dd/MM/yyyy"));
    // The whole batch is checked before the question is asked. One student whose dates do not fit
    // stops the move for everybody, and the message names the first one found.
    for (const AlumnoAReubicar& a : alumnos) {
        const QString motivo = motivoFechaInvalida(a, dia, clave);
        if (!motivo.isEmpty()) {
            mostrarError(motivo);
            MSKED_fecha_reubica->setFocus();
            return;
        }
    }
    if (mostrarPregunta(QStringLiteral("¿Esta seguro de reubicar a los alumnos?")) != respuestaSi)
        return;

    int reubicados = 0;
    bool rechazados = false;
    QString error;
    {
        // The inner braces end the life of the wait cursor object before the closing messages are
        // shown.
        CursorEspera espera;
        try {
            for (const AlumnoAReubicar& a : alumnos) {
                // A student already in the destination is skipped before a transaction is opened,
                // and the loop goes on with the next one.
                if (existeAlumnoEnSeccion(a.tipoDoc, a.nroDoc, anio, clave, idSeccionDestino_)) {
                    mostrarError("El alumno que desea reubicar ya existe en " +
                                 establecimientoActual().palabraSeccion(false, true, false));
                    rechazados = true;
                    continue;
                }
                // Each student in his own transaction: those handled before a failure stay relocated.
                db::Transaction transaccion(baseDatos());
                // Read before the move, because the old inscription closes with another state and
                // the new one has to carry on with this one.
                const short estado = short(retornarUltimoEstado(a.idInscripcion).toInt());
                const QString errorAlimentario =
                    reubicarAlumno(a.idInscripcion, idSeccionDestino_, clave, a.tipoDoc, a.nroDoc, anio, fecha,
                                   estado, a.hnos, a.saludCompleta, a.saludActual);
                // A text returned here is shown but does not undo the move: the commit follows and
                // the student counts as relocated.
                if (!errorAlimentario.isEmpty())
                    mostrarError(errorAlimentario);
                transaccion.commit();
                // Counted after the commit, so the totals in the messages include only stored
                // moves.
                ++reubicados;
            }
        } catch (const std::exception& falla) {
            // An exception ends the loop, so the students after the failing one are not attempted.
            error = textoDeError(falla);
        }
        // Both lists are read again after a failure too, since earlier students may already have
        // moved.
        cargarInscriptos(Dt_AlumnosAReubicar, idSeccion_, idInscripcion_);
        cargarInscriptos(Dt_alumnos, idSeccionDestino_, -1);
        actualizarCantidades();
    }
    if (!error.isEmpty()) {
        // If the third of five students fails and the first two were moved, the error is followed
        // by "2 de los 5". If nobody was moved, the error stands alone.
        mostrarError(reubicados == 0 ? error
                                     : QStringLiteral("%1\nSe reubicaron %2 de los %3 alumnos elegidos.")
                                           .arg(error)
                                           .arg(reubicados)
                                           .arg(alumnos.size()));
        return;
    }
    // With four chosen and one refused, the message says 3 of 4. If all were refused nothing more
    // is shown, because each refusal had its own message.
    if (!rechazados)
        mostrarInformacion(kOperacionRealizada);
    else if (reubicados > 0)
        mostrarInformacion(
            QStringLiteral("Se reubicaron %1 de los %2 alumnos elegidos.").arg(reubicados).arg(alumnos.size()));
}

// Has to be called after each load of either grid; the labels do not follow the models by
// themselves.
void F_Reubicar_Alumnos::actualizarCantidades()
{
    L_cant_areubicar->setText(QString::number(Dt_AlumnosAReubicar->rowCount()));
    L_cant_reubicados->setText(QString::number(Dt_alumnos->rowCount()));
}
