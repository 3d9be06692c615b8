/*
 * Edits the grades, absences and working days of one student, with one grid row for each area.
 * Loading fills the working table RPT_CALIF_SECC, which the grid shows, and recordarCargado keeps
 * a copy of the loaded state. What is typed stays in the boxes until the row changes, or a save, a
 * print or a close writes it to the working table. Saving and the question on closing both compare
 * that table with the copy, so the boxes must be written to it first. filaActual_ tracks the row
 * shown in the boxes, and cargando_ keeps a reload from writing old boxes over new rows.
 */
#include "students/F_CALIFIC_EGB.h"

#include "core/AccionesVentana.h"
#include "core/CambiosVentana.h"
#include "core/Controles.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/ImpresionCalificaciones.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Calificaciones);
// The largest working days of a report the column takes.
constexpr double kMaximoDiasHabiles = 366;

// The hidden columns stay readable in the model: id_area is the key by which the handlers find the
// current row in the working table.
QList<ui::ColumnFormat> columnasAlumno()
{
    auto oculta = [](const char* campo) {
        ui::ColumnFormat c;
        c.field = QLatin1String(campo);
        c.visible = false;
        return c;
    };
    auto columna = [](const char* campo, const char* titulo) {
        ui::ColumnFormat c;
        c.field = QLatin1String(campo);
        c.caption = QString::fromUtf8(titulo);
        return c;
    };
    return {oculta("id_inscripcion"),
            oculta("id_area"),
            columna("area", "Área"),
            columna("CALIF_TRIM_1", "1° Inf. Calif."),
            columna("CALIF_TRIM_2", "2° Inf. Calif."),
            columna("CALIF_TRIM_3", "3° Inf. Calif."),
            columna("CALIF_FINAL", "Infor. Final"),
            columna("COMP_1ER_PERIODO", "Compensat. Diciembre"),
            columna("COMP_2DO_PERIODO", "Compensat. Febr. Mar."),
            columna("COMP_3ER_PERIODO", "Compensat. Septiembre"),
            columna("OBSERVACION", "Observación"),
            oculta("INAS_TRIM_1"),
            oculta("INAS_TRIM_2"),
            oculta("INAS_TRIM_3")};
}

}  // namespace

F_CALIFIC_EGB::F_CALIFIC_EGB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_CALIFIC_EGB"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    agregarDatosEscuela(*encabezado, 0, TX_NOM_ESC, TX_ANIO_LECTIVO);
    L_DESC_SECCION = new QLabel(this);
    L_DESC_SECCION->setObjectName(QStringLiteral("L_DESC_SECCION"));
    L_DESC_SECCION->setWordWrap(true);
    encabezado->addWidget(L_DESC_SECCION, 1, 0, 1, 4);
    auto* etiquetaAlumno = new QLabel(QStringLiteral("Alumno:"), this);
    lb_alumno = new QLabel(this);
    lb_alumno->setObjectName(QStringLiteral("lb_alumno"));
    encabezado->addWidget(etiquetaAlumno, 2, 0);
    encabezado->addWidget(lb_alumno, 2, 1, 1, 3);

    Dt_calificaciones = new ui::SqlQueryModel(baseDatos(), this);
    dbg_calificaciones = new ui::DataGrid(this);
    dbg_calificaciones->setObjectName(QStringLiteral("dbg_calificaciones"));
    dbg_calificaciones->setModel(Dt_calificaciones);

    // Comes before the layouts and the tab order below, which take their frames and controls from
    // cajas.
    cajas.construir(this);

    auto* marcoDias = new QGroupBox(QStringLiteral("DIAS HABILES"), this);
    marcoDias->setObjectName(QStringLiteral("FRAME_DIAS_HABILES"));
    auto* capaDias = new QGridLayout(marcoDias);
    for (int i = 0; i < 3; ++i) {
        // Index 0 gives the name tx_diasHabiles1. The array is held in a variable so that the
        // pointer from constData() stays valid during the call.
        const QByteArray nombre = "tx_diasHabiles" + QByteArray::number(i + 1);
        tx_diasHabiles[i] = crearTexto(nombre.constData(), 3, marcoDias);
        filtrarCantidad(tx_diasHabiles[i], false);
        auto* etiqueta = new QLabel(QStringLiteral("%1° Inf.").arg(i + 1), marcoDias);
        etiqueta->setBuddy(tx_diasHabiles[i]);
        capaDias->addWidget(etiqueta, 0, i);
        capaDias->addWidget(tx_diasHabiles[i], 1, i);
    }

    BTN_ACEPTAR = crearBoton("BTN_ACEPTAR", QStringLiteral("&Guardar"), this);
    BTN_REINICIAR = crearBoton("BTN_REINICIAR", QStringLiteral("&Borrar datos"), this);
    BTN_IMPRIMIR_BOLETIN = crearBoton("BTN_IMPRIMIR_BOLETIN", QStringLiteral("&Imprimir Boletín"), this);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);

    auto* cantidades = new QHBoxLayout;
    cantidades->addWidget(cajas.marcoInasistencias);
    cantidades->addWidget(marcoDias);
    cantidades->addStretch();
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* boton : {BTN_ACEPTAR, BTN_REINICIAR, BTN_IMPRIMIR_BOLETIN, BTN_CANCELAR, BTN_AYUDA})
        botones->addWidget(boton);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(dbg_calificaciones, 1);
    capa->addWidget(cajas.marcoNotas);
    capa->addLayout(cantidades);
    capa->addLayout(botones);
    resize(1000, 660);

    QList<QWidget*> orden{dbg_calificaciones};
    orden << cajas.ordenTab();
    orden << tx_diasHabiles[0] << tx_diasHabiles[1] << tx_diasHabiles[2] << BTN_ACEPTAR << BTN_REINICIAR
          << BTN_IMPRIMIR_BOLETIN << BTN_CANCELAR << BTN_AYUDA;
    // setTabOrder links one pair at a time, so the chain is right only if the pairs are set from
    // first to last.
    for (int i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
    pasarConEnter(this);

    connect(BTN_ACEPTAR, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { BTN_ACEPTAR_Click(); }); });
    connect(BTN_REINICIAR, &QPushButton::clicked, this, [this] { BTN_REINICIAR_Click(); });
    connect(BTN_IMPRIMIR_BOLETIN, &QPushButton::clicked, this,
            [this] { ejecutarAccion([this] { BTN_IMPRIMIR_BOLETIN_Click(); }); });
    // reject is virtual, so the button reaches the override below and its check for unsaved
    // changes, as the Escape key does.
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::reject);
}

void F_CALIFIC_EGB::abrir(qint32 idSeccion, qint32 idInscripcion)
{
    cargar(idSeccion, idInscripcion, retornarAnioLectivo());
    ui::DialogService::instance().runModal(*this);
}

void F_CALIFIC_EGB::abrirHistorico(qint32 idSeccion, qint32 idInscripcion)
{
    cargar(idSeccion, idInscripcion, retornarAnioHistorico());
    // The past year is loaded in the same way as the current one and then locked. The lock lasts
    // for the life of the object, since nothing in this class lifts it.
    bloquear();
    ui::DialogService::instance().runModal(*this);
}

void F_CALIFIC_EGB::cargar(qint32 idSeccion, qint32 idInscripcion, short anio)
{
    // The three members are set first because cargarAlumno takes its section, inscription and year
    // from them, and saving and printing use them later.
    idSeccion_ = idSeccion;
    idInscripcion_ = idInscripcion;
    anio_ = anio;
    ejecutarAccion([&] {
        Establecimiento& e = establecimientoActual();
        textoSeccion_ = e.textoSeccion(idSeccion, anio);
        L_DESC_SECCION->setText(textoSeccion_);
        TX_NOM_ESC->setText(e.Nombre());
        // Shows a long school name from its beginning instead of its end.
        TX_NOM_ESC->setCursorPosition(0);
        TX_ANIO_LECTIVO->setText(QString::number(anio));
        const DiasHabilesEscuela dias = leerDiasHabiles(e.Clave(), anio);
        // A year without registered days leaves the boxes empty, so it can be told from one
        // registered with 0 days.
        for (int i = 0; i < 3; ++i)
            tx_diasHabiles[i]->setText(dias.registrados ? QString::number(dias.dias[i]) : QString());
        cargarAlumno();
    });
    // The copy has to be taken after the boxes and the working table are filled, or the loaded
    // values themselves would count as edits.
    ejecutarAccion([this] { recordarCargado(); });
}

void F_CALIFIC_EGB::recordarCargado()
{
    cargadas_ = leerTablaTrabajo("id_area");
    cantidadesCargadas_ = cantidades();
}

// Puts the absences first and then the days, as texts. Both sides of the comparison come from
// here, so the order only has to stay the same. Comparing texts means that an empty box changed to
// "0" counts as a change.
QStringList F_CALIFIC_EGB::cantidades() const
{
    QStringList textos;
    for (const QLineEdit* caja : cajas.inasistencias)
        textos << caja->text();
    for (const QLineEdit* caja : tx_diasHabiles)
        textos << caja->text();
    return textos;
}

// Tells whether closing would lose something typed. It is not a pure query: it first writes the
// boxes of the current row to the working table, because the comparison reads the grades from
// there.
bool F_CALIFIC_EGB::hayCambios()
{
    if (soloLectura_)
        return false;
    const int fila = dbg_calificaciones->currentRow();
    if (fila >= 0)
        cajas.volcarEnTablaTrabajo("id_area", Dt_calificaciones->value(fila, QStringLiteral("id_area")), false);
    // The -1 stands where BTN_ACEPTAR_Click passes the current area, so here an area counts only
    // if it was edited and not merely because it is selected.
    return cantidades() != cantidadesCargadas_ ||
           !filasEditadas(cargadas_, leerTablaTrabajo("id_area"), -1, false).isEmpty();
}

void F_CALIFIC_EGB::reject()
{
    bool cambios = false;
    ejecutarAccion([&] { cambios = hayCambios(); });
    // The save is handed over as a callback whose false result says that a count was not valid and
    // nothing was saved.
    if (puedeCerrar(cambios, [this] { return BTN_ACEPTAR_Click(); }))
        QDialog::reject();
}

bool F_CALIFIC_EGB::cargarAlumno()
{
    const AlumnoCalificado alumno =
        cargarCalificacionesAlumno(establecimientoActual().Clave(), idSeccion_, idInscripcion_, anio_);
    if (!alumno.encontrado) {
        mostrarError(QStringLiteral("No se encuentra el alumno con id_inscripcion ") + QString::number(idInscripcion_));
        return false;
    }
    lb_alumno->setText(alumno.nombre);
    // Taken before filaActual_ is reset below, so a reload after saving returns to the same row;
    // -1 becomes the first row.
    const int fila = std::max(filaActual_, 0);
    // The new query and the change of row can fire currentRowChanged. While this flag is set,
    // mostrarFilaActual does not write the absences still in the boxes to the freshly loaded
    // table.
    cargando_ = true;
    Dt_calificaciones->setQuery(QStringLiteral("SELECT * FROM RPT_CALIF_SECC"));
    Dt_calificaciones->setColumnFormats(columnasAlumno());
    // The rows must be complete here, because rowCount() limits the row chosen below.
    Dt_calificaciones->fetchAll();
    // The grid may take a new selection model with the new query.
    connect(dbg_calificaciones->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &F_CALIFIC_EGB::mostrarFilaActual, Qt::UniqueConnection);
    // With 3 rows, a remembered row 4 becomes 2. With no rows the result is -1, which means no
    // current row.
    dbg_calificaciones->setCurrentRow(std::min(fila, Dt_calificaciones->rowCount() - 1));
    cargando_ = false;
    // Tells mostrarFilaActual that no row is being left, so the call below only shows the new one
    // and writes nothing back from the boxes.
    filaActual_ = -1;
    mostrarFilaActual();
    return true;
}

// Runs on each change of the grid's row and once by hand after a load. It has to stay a member
// function, because Qt::UniqueConnection, used when connecting it, does not work with lambdas.
void F_CALIFIC_EGB::mostrarFilaActual()
{
    // The absences are the student's: every area's row carries what was typed.
    if (!cargando_ && filaActual_ >= 0)
        ejecutarAccion([this] { cajas.volcarInasistencias("id_inscripcion", idInscripcion_); });
    // Comes after the absences are written, since up to here filaActual_ still names the row being
    // left.
    cajas.cambiarFila(*dbg_calificaciones, *Dt_calificaciones, "id_area", false, filaActual_, cargando_);
}

void F_CALIFIC_EGB::volcarFila(int fila)
{
    cajas.volcarFila(*dbg_calificaciones, *Dt_calificaciones, fila, "id_area", false, cargando_);
}

// Checks the counts before it writes anything, so a bad one returns false with the database and
// the working table untouched. The result also serves reject, which offers this method as its way
// to save.
bool F_CALIFIC_EGB::BTN_ACEPTAR_Click()
{
    const int fila = dbg_calificaciones->currentRow();
    DiasHabiles dias{};
    for (int i = 0; i < 3; ++i) {
        const auto valor = leerCantidad(tx_diasHabiles[i], QStringLiteral("días hábiles del %1° informe").arg(i + 1),
                                        kMaximoDiasHabiles, false);
        // Tests whether a number was read, not its value, so 0 is accepted.
        if (!valor)
            return false;
        dias[i] = int(*valor);
    }
    const auto inasistencias = cajas.leerInasistencias();
    if (!inasistencias)
        return false;
    // Every area whose grades the grid shows typed is saved, and the current one always.
    // Without areas there are no grades to save, but the days and the absences are.
    QList<FilaCalificaciones> areas;
    if (fila >= 0) {
        const QVariant idArea = Dt_calificaciones->value(fila, QStringLiteral("id_area"));
        // The current row's typing is still only in the boxes, and the comparison below would miss
        // it without this step.
        cajas.volcarEnTablaTrabajo("id_area", idArea, false);
        // If areas 3 and 7 were edited and area 5 is current, the result holds 3, 5 and 7.
        areas = filasEditadas(cargadas_, leerTablaTrabajo("id_area"), idArea.toInt(), false);
    }
    guardarCalificacionesAlumno(establecimientoActual().Clave(), anio_, idInscripcion_, areas, *inasistencias, dias);
    mostrarInformacion(kDatosGuardados);
    // Hands the saved row to cargarAlumno, which reads it to place the grid there again.
    filaActual_ = std::max(fila, 0);
    cargarAlumno();
    // Makes the saved state the new base for comparison; otherwise closing would still report the
    // saved edits as pending.
    recordarCargado();
    return true;
}

void F_CALIFIC_EGB::BTN_REINICIAR_Click()
{
    if (!confirmarBorrarDatos())
        return;
    // Only the boxes are emptied here. The stored data changes when the user saves, and until then
    // the cleared values count as edits like typed ones.
    cajas.limpiar();
    for (QLineEdit* caja : tx_diasHabiles)
        caja->setText(QStringLiteral("0"));
}

void F_CALIFIC_EGB::BTN_IMPRIMIR_BOLETIN_Click()
{
    // The grades are not passed to the printing call, so what was typed in the current row is
    // first put into the working table. Nothing is saved by printing.
    if (filaActual_ >= 0)
        volcarFila(filaActual_);
    // The working days come from leerDiasHabiles and not from the boxes, so the report carries the
    // registered figures.
    imprimirBoletinEgb(lb_alumno->text(), textoSeccion_, leerDiasHabiles(establecimientoActual().Clave(), anio_),
                       anio_);
}

void F_CALIFIC_EGB::bloquear()
{
    // Makes hayCambios answer false at once, so closing a past year neither writes the boxes to
    // the working table nor asks about saving.
    soloLectura_ = true;
    cajas.bloquear();
    for (QLineEdit* caja : tx_diasHabiles)
        bloquearCaja(caja);
    // Hidden rather than disabled; printing and closing remain available for a past year.
    BTN_ACEPTAR->setVisible(false);
    BTN_REINICIAR->setVisible(false);
    setStyleSheet(QStringLiteral("QDialog, QGroupBox, QPushButton, QLabel, QLineEdit#TX_NOM_ESC "
                                 "{ background-color: rgb(224, 224, 224); }"));
}
