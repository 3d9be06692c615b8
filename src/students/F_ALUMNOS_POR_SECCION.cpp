/*
 * Lists the students of one section in a modal window and opens, for the selected one, the window
 * that each button stands for. abrir must first have Dt_Seccion filled, because idSeccion reads
 * the section from it and both the query and the commands depend on that value. Most buttons go
 * through conAlumno, which finds the row, and then abrirDesde, which runs the action and calls
 * Form_Activate to read the list again and set the buttons. Printing is apart: it changes nothing
 * in the list and does not reload it.
 */
#include "students/F_ALUMNOS_POR_SECCION.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/Mdb_TolkReportes.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/ColumnasAlumnos.h"
#include "students/TextosAlumno.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::AlumnosPorSeccion);

}  // namespace

F_ALUMNOS_POR_SECCION::F_ALUMNOS_POR_SECCION(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ALUMNOS_POR_SECCION"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    L_TITULO = crearTitulo("L_TITULO", QStringLiteral("ALUMNOS DE LA SECCIÓN"), this);
    encabezado->addWidget(L_TITULO, 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    // The two boxes exist only once agregarDatosEscuela has set both pointers, so they cannot be
    // locked earlier.
    bloquearCaja(TX_NOM_ESC);
    bloquearCaja(TX_ANIO_LECTIVO);
    L_DESC_SECCION = new QLabel(this);
    L_DESC_SECCION->setObjectName(QStringLiteral("L_DESC_SECCION"));
    L_DESC_SECCION->setWordWrap(true);
    encabezado->addWidget(L_DESC_SECCION, 2, 0, 1, 4);

    Dt_alumnos = new ui::SqlQueryModel(baseDatos(), this);
    DBG_ALUMNOS = new ui::DataGrid(this);
    DBG_ALUMNOS->setObjectName(QStringLiteral("DBG_ALUMNOS"));
    DBG_ALUMNOS->setModel(Dt_alumnos);

    L_CantidadAlumnos = new QLabel(QStringLiteral("Cantidad de alumnos"), this);
    L_CantidadAlumnos->setObjectName(QStringLiteral("L_CantidadAlumnos"));
    L_CANT_ALUM = new QLabel(this);
    L_CANT_ALUM->setObjectName(QStringLiteral("L_CANT_ALUM"));
    auto* cantidad = new QHBoxLayout;
    cantidad->addWidget(L_CantidadAlumnos);
    cantidad->addWidget(L_CANT_ALUM);
    cantidad->addStretch();

    auto* centro = new QHBoxLayout;
    centro->addWidget(DBG_ALUMNOS, 1);
    // construirBotones assigns the button members, so it has to run before the tab order and the
    // connections below use them.
    centro->addWidget(construirBotones());
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addLayout(centro, 1);
    capa->addLayout(cantidad);
    resize(980, 600);

    ordenarTab({DBG_ALUMNOS, BTN_MODIFICAR, BTN_agregar, BTN_DAR_BAJA, BTN_PROMOCIONAR, BTN_REUBICAR, BTN_IMPRIMIR,
                BTN_CONDICION, BTN_SAE, BTN_CALIF_ASIST, BTN_CERRAR, BTN_AYUDA});

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);

    // The double click presses the button, so it follows the same path as "Abrir ficha" and has no
    // effect while that button is disabled.
    connect(DBG_ALUMNOS, &QAbstractItemView::doubleClicked, BTN_MODIFICAR, &QPushButton::click);
    connect(BTN_agregar, &QPushButton::clicked, this,
            [this] {
                // Admission needs no selected student, so it skips conAlumno and goes straight to
                // abrirDesde. The section number is read at the moment of the click, since
                // Dt_Seccion is still empty when the connection is made.
                abrirDesde([this] {
                    if (!avisarSeccionOtroServicio(idSeccion()))
                        establecimientoActual().agregarAlumno(idSeccion());
                });
            });
    connect(BTN_MODIFICAR, &QPushButton::clicked, this, [this] {
        conAlumno(kSinAlumnosParaModificar,
                  [this](int fila) { establecimientoActual().modificarAlumno(idSeccion(), idInscripcion(fila)); });
    });
    connect(BTN_PROMOCIONAR, &QPushButton::clicked, this, [this] {
        conAlumno(kSinAlumnosParaMover, [this](int fila) {
            establecimientoActual().abrirMovimientoAlumnos(idSeccion(), idInscripcion(fila));
        });
    });
    connect(BTN_DAR_BAJA, &QPushButton::clicked, this, [this] {
        conAlumno(kSinAlumnosParaBaja, [this](int fila) {
            abridoresAlumnos().F_Motivo_Baja.abrir(idInscripcion(fila), nombreAlumno(fila));
        });
    });
    connect(BTN_REUBICAR, &QPushButton::clicked, this, [this] {
        conAlumno(kSinAlumnosParaMover, [this](int fila) {
            abridoresAlumnos().F_Reubicar_Alumnos.abrir(idSeccion(), idInscripcion(fila));
        });
    });
    connect(BTN_CONDICION, &QPushButton::clicked, this, [this] {
        conAlumno(QStringLiteral("No hay alumnos para ver su condición"), [this](int fila) {
            // The level and the year of study belong to the section, not to the student, so they
            // come from Dt_Seccion and not from the grid row.
            abridoresAlumnos().F_ESTADOS_INSCR.abrir(idInscripcion(fila),
                                                     Dt_Seccion.value(QStringLiteral("ct_nivel")).toInt(),
                                                     short(Dt_Seccion.value(QStringLiteral("ct_ano_es")).toInt()),
                                                     nombreAlumno(fila));
        });
    });
    connect(BTN_SAE, &QPushButton::clicked, this, [this] {
        conAlumno(QStringLiteral("No hay alumnos para asignarle servicios del SAE"),
                  [this](int fila) { abridoresAlumnos().F_ALUMNO_SAE.abrir(idInscripcion(fila)); });
    });
    connect(BTN_CALIF_ASIST, &QPushButton::clicked, this, [this] {
        // Without a section record the button does nothing: no message and no reload.
        if (Dt_Seccion.eof())
            return;
        conAlumno(QStringLiteral("No hay alumnos para ver sus calificaciones"),
                  [this](int fila) { abridoresAlumnos().F_CALIFIC_EGB.abrir(idSeccion(), idInscripcion(fila)); });
    });
    // Called directly, without conAlumno, because printing leaves the list as it was.
    connect(BTN_IMPRIMIR, &QPushButton::clicked, this, [this] { BTN_IMPRIMIR_Click(); });
    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* F_ALUMNOS_POR_SECCION::construirBotones()
{
    auto* panel = new QWidget(this);
    auto* capa = new QVBoxLayout(panel);
    capa->setContentsMargins(0, 0, 0, 0);
    BTN_MODIFICAR = crearBoton("BTN_MODIFICAR", QStringLiteral("&Abrir ficha"), panel);
    BTN_agregar = crearBoton("BTN_agregar", QStringLiteral("&Dar de Alta"), panel);
    BTN_DAR_BAJA = crearBoton("BTN_DAR_BAJA", QStringLiteral("Dar de &Baja"), panel);
    BTN_PROMOCIONAR = crearBoton("BTN_PROMOCIONAR", QStringLiteral("&Movimiento alumnos"), panel);
    BTN_REUBICAR = crearBoton("BTN_REUBICAR", QStringLiteral("&Reubicar alumnos"), panel);
    BTN_IMPRIMIR = crearBoton("BTN_IMPRIMIR", QStringLiteral("&Imprimir"), panel);
    BTN_CONDICION = crearBoton("BTN_CONDICION", QStringLiteral("&Condición"), panel);
    BTN_SAE = crearBoton("BTN_SAE", QStringLiteral("&SAE"), panel);
    BTN_CALIF_ASIST = crearBoton("BTN_CALIF_ASIST", QStringLiteral("Ca&lificac. y asist."), panel);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("C&errar"), panel);
    BTN_AYUDA = crearBotonAyuda(kAyuda, panel);
    // Nothing else in this class shows this button again; the opener's settings, applied in abrir,
    // are the place where a branch adjusts its buttons.
    BTN_CALIF_ASIST->setVisible(false);

    for (QPushButton* boton : {BTN_MODIFICAR, BTN_agregar, BTN_DAR_BAJA, BTN_PROMOCIONAR, BTN_REUBICAR, BTN_IMPRIMIR,
                               BTN_CONDICION, BTN_SAE, BTN_CALIF_ASIST, BTN_CERRAR, BTN_AYUDA})
        capa->addWidget(boton);
    capa->addStretch();
    return panel;
}

void F_ALUMNOS_POR_SECCION::abrir(const AjustesVentana& ajustes, qint32 idSeccion)
{
    aplicarAjustes(this, ajustes);
    ejecutarAccion([&] {
        // One call does two things: it returns the description and receives Dt_Seccion to fill.
        // Form_Activate must come after it, because its query takes the section from that record
        // set. Inside this method idSeccion is the parameter, which hides the member function of
        // the same name.
        L_DESC_SECCION->setText(
            establecimientoActual().textoSeccion(idSeccion, retornarAnioLectivo(), &Dt_Seccion, false));
    });
    Form_Activate();
    // Adjusted only now, when the settings, the description and the list are in place.
    ajustarAlContenido(this);
    DBG_ALUMNOS->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// Reads the list again and sets the count and the buttons to match. It runs on opening and after
// each child window, so it must give a correct state whatever that window changed, including a
// list that has become empty.
void F_ALUMNOS_POR_SECCION::Form_Activate()
{
    // Declared outside the action so that the lines after it always have a value: if the query
    // fails before the count is read, the label shows 0 and the student commands go off.
    int cantidad = 0;
    ejecutarAccion([&] {
        const ConsultaSql consulta = sqlAlumnosSeccion(idSeccion(), retornarAnioLectivo());
        Dt_alumnos->setQuery(consulta.sql, consulta.params);
        titularColumnasAlumnos(*Dt_alumnos);
        cantidad = Dt_alumnos->totalRowCount();
        // The cursor returns to the first row after every reload; -1 leaves no row current, the
        // case that conAlumno tests for.
        DBG_ALUMNOS->setCurrentRow(cantidad > 0 ? 0 : -1);
    });
    L_CANT_ALUM->setText(QString::number(cantidad));
    for (QPushButton* boton : {BTN_IMPRIMIR, BTN_MODIFICAR, BTN_PROMOCIONAR, BTN_SAE, BTN_DAR_BAJA, BTN_CONDICION,
                               BTN_CALIF_ASIST, BTN_REUBICAR})
        boton->setEnabled(cantidad > 0);
    // An empty section must still be able to receive its first student.
    BTN_agregar->setEnabled(true);
}

qint32 F_ALUMNOS_POR_SECCION::idSeccion() const
{
    // Gives -1 when there is no section record, so no field is read from an absent row.
    return Dt_Seccion.eof() ? -1 : Dt_Seccion.value(QStringLiteral("ID_SECCION")).toInt();
}

qint32 F_ALUMNOS_POR_SECCION::idInscripcion(int fila) const
{
    // The row is a position in the list as now loaded. It means nothing after a reload, so callers
    // turn it into the inscription's number before that.
    return Dt_alumnos->value(fila, QStringLiteral("ID_INSCRIPCION")).toInt();
}

QString F_ALUMNOS_POR_SECCION::nombreAlumno(int fila) const
{
    return Dt_alumnos->value(fila, QStringLiteral("APELLIDOS")).toString() + ", " +
           Dt_alumnos->value(fila, QStringLiteral("NOMBRES")).toString();
}

void F_ALUMNOS_POR_SECCION::conAlumno(const QString& sinAlumnos, const std::function<void(int fila)>& accion)
{
    // The row is taken once, before the action. abrirDesde reloads only after the action has
    // returned, so the number still points to the same student while the action uses it.
    const int fila = DBG_ALUMNOS->currentRow();
    if (fila < 0) {
        ejecutarAccion([&] { mostrarInformacion(sinAlumnos); });
        return;
    }
    abrirDesde([&] { accion(fila); });
}

void F_ALUMNOS_POR_SECCION::abrirDesde(const std::function<void()>& abrirVentanaHija)
{
    // Relies on the action returning only when the child window has closed; otherwise the list
    // would be read before the changes were made.
    ejecutarAccion(abrirVentanaHija);
    Form_Activate();
}

void F_ALUMNOS_POR_SECCION::BTN_IMPRIMIR_Click()
{
    const int fila = DBG_ALUMNOS->currentRow();
    // No message here: Form_Activate disables printing when the list is empty.
    if (fila < 0)
        return;
    // Disabled while the form is produced, so a second click cannot start another one.
    BTN_IMPRIMIR->setEnabled(false);
    ejecutarAccion([&] {
        // Lives until the end of this block, so the wait also ends if producing the form throws.
        CursorEspera espera;
        Establecimiento& e = establecimientoActual();
        emitirFichaInscripcion(idInscripcion(fila), e.alumnoSalud(), e.alumnoSae());
    });
    // Can be enabled without counting again, since a student was selected and printing removes
    // none.
    BTN_IMPRIMIR->setEnabled(true);
}
