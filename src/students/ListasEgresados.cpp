/*
 * Holds what the student lists share: loading a grid, opening a student's condition and undoing a
 * graduation, plus the base dialog of the graduates lists. The free functions take model and grid
 * as arguments, so a dialog outside the ListaEgresados family can use them too. In the base dialog
 * mostrar loads and then blocks; conAreasPendientes_, fixed at construction, chooses which
 * graduates cargar asks for. conFilas_ keeps the buttons that need a row, and each load enables or
 * disables them together.
 */
#include "students/ListasEgresados.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasInscripcionesEstados.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void cargarListaAlumnos(ui::SqlQueryModel& modelo, ui::DataGrid& grilla, const ConsultaSql& consulta,
                        const QList<QPushButton*>& botones)
{
    // The row is noted before setQuery replaces the results.
    const int fila = grilla.currentRow();
    modelo.setQuery(consulta.sql, consulta.params);
    modelo.fetchAll();
    const int filas = modelo.rowCount();
    // Keeps the row number, not the student. If row 3 of 10 goes, row 3 now shows the one who
    // followed; if the last, row 9, goes, 9 is no longer below the 9 rows left and the selection
    // returns to 0. An empty list gets -1.
    grilla.setCurrentRow(filas == 0 ? -1 : fila >= 0 && fila < filas ? fila : 0);
    for (QPushButton* boton : botones)
        boton->setEnabled(filas > 0);
}

// The row must exist: it is not checked here, so callers test for a negative one first.
void abrirCondicionFila(const ui::SqlQueryModel& modelo, int fila)
{
    establecimientoActual().abrirCondicionEgresado(
        modelo.value(fila, QStringLiteral("ID_INSCRIPCION")).toInt(),
        modelo.value(fila, QStringLiteral("APELLIDOS")).toString() + ", " +
            modelo.value(fila, QStringLiteral("NOMBRES")).toString());
}

// True means the graduation was undone and the list is out of date; with no row or without a yes
// it answers false and nothing is written.
bool eliminarEgresoFila(const ui::SqlQueryModel& modelo, int fila)
{
    if (fila < 0) {
        mostrarError(QStringLiteral("No hay alumno seleccionado"));
        return false;
    }
    if (mostrarPregunta("¿Desea eliminar la condición de egresado del alumno seleccionado y devolverlo a su " +
                        establecimientoActual().palabraSeccion(false, false) + " de origen?") != respuestaSi)
        return false;
    // The transaction opens after the question, so none is held while the user decides, and
    // success is announced after the commit.
    db::Transaction t(baseDatos());
    deshacerEgreso(modelo.value(fila, QStringLiteral("ID_INSCRIPCION")).toInt());
    t.commit();
    mostrarInformacion(kOperacionRealizada);
    return true;
}

ListaEgresados::ListaEgresados(const char* nombre, const QString& titulo, const QString& ayuda,
                               bool conAreasPendientes, QWidget* parent)
    : QDialog(parent), conAreasPendientes_(conAreasPendientes)
{
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("L_TITULO", titulo, this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);

    Dt_egresados = new ui::SqlQueryModel(baseDatos(), this);
    DBG_EGRESADOS = new ui::DataGrid(this);
    DBG_EGRESADOS->setObjectName(QStringLiteral("DBG_EGRESADOS"));
    DBG_EGRESADOS->setModel(Dt_egresados);

    BTN_ELIMINAR_EGRESO = crearBoton("BTN_ELIMINAR_EGRESO", QStringLiteral("&Eliminar egreso"), this);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(ayuda, this);
    // BTN_ELIMINAR_EGRESO must stay last in conFilas_ and these buttons first in botones_:
    // agregarBoton uses one index for both.
    conFilas_ << BTN_ELIMINAR_EGRESO;
    botones_ = new QHBoxLayout;
    botones_->addWidget(BTN_ELIMINAR_EGRESO);
    botones_->addStretch();
    botones_->addWidget(BTN_CANCELAR);
    botones_->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(DBG_EGRESADOS, 1);
    capa->addLayout(botones_);
    resize(980, 520);
    ordenarTab({DBG_EGRESADOS, BTN_ELIMINAR_EGRESO, BTN_CANCELAR, BTN_AYUDA});

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::accept);
    connect(BTN_ELIMINAR_EGRESO, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] {
            if (eliminarEgresoFila(*Dt_egresados, DBG_EGRESADOS->currentRow()))
                cargar();
        });
    });
}

QPushButton* ListaEgresados::agregarBoton(const char* nombre, const QString& titulo)
{
    QPushButton* boton = crearBoton(nombre, titulo, this);
    // The new button goes just before BTN_ELIMINAR_EGRESO. The first one added gets index 0 and
    // follows the grid in tab order; a second gets index 1 and follows the first.
    const int antes = conFilas_.size() - 1;
    botones_->insertWidget(antes, boton);
    conFilas_.insert(antes, boton);
    setTabOrder(antes == 0 ? static_cast<QWidget*>(DBG_EGRESADOS) : conFilas_.at(antes - 1), boton);
    setTabOrder(boton, BTN_ELIMINAR_EGRESO);
    return boton;
}

void ListaEgresados::mostrar()
{
    // Loading here and not in the constructor lets a derived class add its buttons first, so they
    // are enabled or disabled with the rest.
    ejecutarAccion([this] { cargar(); });
    DBG_EGRESADOS->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void ListaEgresados::cargar()
{
    cargarListaAlumnos(*Dt_egresados, *DBG_EGRESADOS,
                       sqlAlumnosEgresados(establecimientoActual().Clave(), retornarAnioLectivo(), conAreasPendientes_),
                       conFilas_);
}
