#include "students/F_VER_EGRESADOS_DEFINITIVOS.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "core/mod_Variables.h"
#include "data/Mdb.h"
#include "data/consultasInscripcionesEstados.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"
#include "sections/ControlesSecciones.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

F_VER_EGRESADOS_DEFINITIVOS::F_VER_EGRESADOS_DEFINITIVOS(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_VER_EGRESADOS_DEFINITIVOS"));
    setWindowTitle(tituloPrograma());

    auto* encabezado = new QGridLayout;
    encabezado->addWidget(crearTitulo("L_TITULO", QStringLiteral("EGRESADOS DEFINITIVOS"), this), 0, 0, 1, 4);
    agregarDatosEscuela(*encabezado, 1, TX_NOM_ESC, TX_ANIO_LECTIVO);

    Dt_egresados = new ui::SqlQueryModel(baseDatos(), this);
    DBG_EGRESADOS = new ui::DataGrid(this);
    DBG_EGRESADOS->setObjectName(QStringLiteral("DBG_EGRESADOS"));
    DBG_EGRESADOS->setModel(Dt_egresados);

    BTN_ELIMINAR_EGRESO = crearBoton("BTN_ELIMINAR_EGRESO", QStringLiteral("&Eliminar egreso"), this);
    BTN_CANCELAR = crearBoton("BTN_CANCELAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(QStringLiteral("c8_13.htm"), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BTN_ELIMINAR_EGRESO);
    botones->addStretch();
    botones->addWidget(BTN_CANCELAR);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(encabezado);
    capa->addWidget(DBG_EGRESADOS, 1);
    capa->addLayout(botones);
    resize(900, 520);
    ordenarTab({DBG_EGRESADOS, BTN_ELIMINAR_EGRESO, BTN_CANCELAR, BTN_AYUDA});

    mostrarDatosEscuela(TX_NOM_ESC, TX_ANIO_LECTIVO);
    connect(BTN_CANCELAR, &QPushButton::clicked, this, &QDialog::accept);
    connect(BTN_ELIMINAR_EGRESO, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { eliminarEgreso(); }); });
}

void F_VER_EGRESADOS_DEFINITIVOS::mostrar()
{
    ejecutarAccion([this] { cargar(); });
    ui::DialogService::instance().runModal(*this);
}

void F_VER_EGRESADOS_DEFINITIVOS::cargar()
{
    const ConsultaSql consulta = sqlAlumnosEgresados(establecimientoActual().Clave(), retornarAnioLectivo(), false);
    Dt_egresados->setQuery(consulta.sql, consulta.params);
    Dt_egresados->fetchAll();
    if (Dt_egresados->rowCount() > 0 && DBG_EGRESADOS->currentRow() < 0)
        DBG_EGRESADOS->setCurrentRow(0);
    BTN_ELIMINAR_EGRESO->setEnabled(Dt_egresados->rowCount() > 0);
}

void F_VER_EGRESADOS_DEFINITIVOS::eliminarEgreso()
{
    const int fila = DBG_EGRESADOS->currentRow();
    if (fila < 0) {
        mostrarError(QStringLiteral("No hay alumno seleccionado"));
        return;
    }
    if (mostrarPregunta("¿Desea eliminar la condición de egresado del alumno seleccionado y devolverlo a su " +
                        establecimientoActual().palabraSeccion(false, false) + " de origen?") != respuestaSi)
        return;
    iniciarTransaccion();
    deshacerEgreso(Dt_egresados->value(fila, QStringLiteral("ID_INSCRIPCION")).toInt());
    confirmarTransaccion();
    mostrarInformacion(QStringLiteral("Operación realizada con éxito"));
    cargar();
}
