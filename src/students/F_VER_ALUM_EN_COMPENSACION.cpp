/*
 * Shows the students in compensation in a modal list and opens two further windows from the chosen
 * row. mostrar loads the list and then blocks until the window closes; cargar is the one place
 * that fills Dt_egresados, through the shared cargarListaAlumnos. After either action button the
 * list is loaded again, since the window opened from it may have changed who belongs here. The
 * grid's current row links the parts: buscar moves it, and abrirCondicion and moverAlumno read it.
 */
#include "students/F_VER_ALUM_EN_COMPENSACION.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"
#include "students/ListasEgresados.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

F_VER_ALUM_EN_COMPENSACION::F_VER_ALUM_EN_COMPENSACION(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_VER_ALUM_EN_COMPENSACION"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("L_TITULO", QStringLiteral("ALUMNOS EN COMPENSACIÓN"), this), 0, 0, 1, 4);
    // mostrarDatosEscuela below writes into TX_NOM_ESC and TX_ANIO_LECTIVO, which are null until
    // this call, so the two must stay in this order.
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);
    TX_BUSCAR = crearTexto("TX_BUSCAR", 50, this);
    ajustarAncho(TX_BUSCAR, 30);
    auto* etiqueta = new QLabel(QStringLiteral("Escriba el apellido del alumno a &buscar:"), this);
    etiqueta->setBuddy(TX_BUSCAR);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(etiqueta);
    busqueda->addWidget(TX_BUSCAR);
    busqueda->addStretch();

    Dt_egresados = new ui::SqlQueryModel(baseDatos(), this);
    DBG_EGRESADOS = new ui::DataGrid(this);
    DBG_EGRESADOS->setObjectName(QStringLiteral("DBG_EGRESADOS"));
    DBG_EGRESADOS->setModel(Dt_egresados);

    BTN_ACEPTAR = crearBoton("BTN_ACEPTAR", QStringLiteral("C&ondición"), this);
    BTN_PROMOCIONAR = crearBoton("BTN_PROMOCIONAR", QStringLiteral("&Movimiento alumnos"), this);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cerrar"), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_ACEPTAR);
    botones->addWidget(BTN_PROMOCIONAR);
    botones->addStretch();
    botones->addWidget(BTN_CANCELAR);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addLayout(busqueda);
    capa->addWidget(DBG_EGRESADOS, 1);
    capa->addLayout(botones);
    resize(820, 520);
    ordenarTab({TX_BUSCAR, DBG_EGRESADOS, BTN_ACEPTAR, BTN_PROMOCIONAR, BTN_CANCELAR});

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    // textEdited fires for what the user types and not for a setText from code, so filling the box
    // from the program does not move the selection.
    connect(TX_BUSCAR, &QLineEdit::textEdited, this, [this](const QString& texto) { buscar(texto); });
    // What changed in the window opened from here shows when it closes.
    connect(BTN_ACEPTAR, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] { abrirCondicion(); });
        // The reload is an action of its own, so it also runs when abrirCondicion found no row and
        // opened nothing.
        ejecutarAccion([this] { cargar(); });
    });
    connect(BTN_PROMOCIONAR, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] { moverAlumno(); });
        ejecutarAccion([this] { cargar(); });
    });
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::accept);
}

void F_VER_ALUM_EN_COMPENSACION::mostrar()
{
    ejecutarAccion([this] { cargar(); });
    TX_BUSCAR->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_VER_ALUM_EN_COMPENSACION::cargar()
{
    // School and year are read at each load, not kept from the constructor. Both buttons go grey
    // when the query brings no student.
    cargarListaAlumnos(*Dt_egresados, *DBG_EGRESADOS,
                       sqlAlumnosEnCompensacion(establecimientoActual().Clave(), retornarAnioLectivo()),
                       {BTN_ACEPTAR, BTN_PROMOCIONAR});
}

void F_VER_ALUM_EN_COMPENSACION::buscar(const QString& texto)
{
    // An empty text or an empty list leaves the selection where it was.
    const int filas = Dt_egresados->rowCount();
    if (filas == 0 || texto.isEmpty())
        return;
    // Row 0 is the fallback when no surname matches. With Acosta, Bravo and Brizuela listed, "br"
    // stops at row 1, "bri" at row 2 and "x" stays at row 0.
    DBG_EGRESADOS->setCurrentRow(0);
    for (int fila = 0; fila < filas; ++fila) {
        if (Dt_egresados->value(fila, QStringLiteral("APELLIDOS")).toString().startsWith(texto, Qt::CaseInsensitive)) {
            DBG_EGRESADOS->setCurrentRow(fila);
            return;
        }
    }
}

void F_VER_ALUM_EN_COMPENSACION::abrirCondicion()
{
    const int fila = DBG_EGRESADOS->currentRow();
    if (fila >= 0)
        abrirCondicionFila(*Dt_egresados, fila);
}

void F_VER_ALUM_EN_COMPENSACION::moverAlumno()
{
    // Unlike abrirCondicion, which does nothing without a row, this one tells the user why nothing
    // opens.
    const int fila = DBG_EGRESADOS->currentRow();
    if (fila < 0) {
        mostrarInformacion(kSinAlumnosParaMover);
        return;
    }
    const qint32 idSeccion = Dt_egresados->value(fila, QStringLiteral("ID_SECCION")).toInt();
    const qint32 idInscripcion = Dt_egresados->value(fila, QStringLiteral("ID_INSCRIPCION")).toInt();
    establecimientoActual().abrirMovimientoAlumnosCompensacion(idSeccion, idInscripcion);
}
