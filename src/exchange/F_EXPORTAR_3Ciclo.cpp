/*
 * Gathers a list of section ids for an export, which the caller reads through lstId once abrir
 * returns. Two parallel lists hold the choice: row n of lstSecciones shows the section whose id is
 * at position n of ids_, so any change to one must be made to the other. Accepting and closing
 * leave both lists as they are, and a later abrir on the same object goes on from them.
 */
#include "exchange/F_EXPORTAR_3Ciclo.h"

#include "abridores/AbridoresSecciones.h"
#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

F_EXPORTAR_3Ciclo::F_EXPORTAR_3Ciclo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_EXPORTAR_3Ciclo"));
    setWindowTitle(tituloPrograma());

    lstSecciones = new QListWidget(this);
    lstSecciones->setObjectName(QStringLiteral("lstSecciones"));
    lstSecciones->setMinimumWidth(420);
    btnBuscar = crearBoton("btnBuscar", QStringLiteral("&Buscar"), this);
    btnEliminar = crearBoton("btnEliminar", QStringLiteral("&Eliminar"), this);
    btnLimpiar = crearBoton("btnLimpiar", QStringLiteral("&Limpiar"), this);
    BtnAceptar = crearBoton("BtnAceptar", QStringLiteral("&Aceptar"), this);
    BtnCancelar = crearBoton("BtnCancelar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::SeccionesAExportar), this);

    auto* lateral = new QVBoxLayout;
    lateral->addWidget(btnBuscar);
    lateral->addWidget(btnEliminar);
    lateral->addWidget(btnLimpiar);
    lateral->addStretch();
    auto* centro = new QHBoxLayout;
    centro->addWidget(lstSecciones, 1);
    centro->addLayout(lateral);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    botones->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("L_TITULO", QStringLiteral("SECCIONES A EXPORTAR"), this));
    capa->addLayout(centro, 1);
    capa->addLayout(botones);
    ordenarTab({lstSecciones, btnBuscar, btnEliminar, btnLimpiar, BtnAceptar, BtnCancelar, BTN_AYUDA});

    connect(btnBuscar, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { buscar(); }); });
    connect(btnEliminar, &QPushButton::clicked, this, [this] { eliminar(); });
    connect(btnLimpiar, &QPushButton::clicked, this, [this] { limpiar(); });
    connect(BtnAceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void F_EXPORTAR_3Ciclo::abrir(short anioL, bool b3Ciclo)
{
    anio_ = anioL;
    tercerCiclo_ = b3Ciclo;
    btnBuscar->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_EXPORTAR_3Ciclo::buscar()
{
    // The flag given to abrir decides which entry of the selector runs; both are limited by the
    // year given with it.
    auto& selector = abridoresSecciones().F_SELECCIONAR_SECCIONES;
    const std::optional<SeccionElegida> eleccion =
        tercerCiclo_ ? selector.abrir3Ciclo(anio_, true) : selector.abrir(true, anio_);
    // No value means that nothing was picked, and the lists stay as they were.
    if (!eleccion)
        return;
    const qint32 id = eleccion->idSeccion;
    // An id enters once, so the export's condition carries no duplicates.
    if (ids_.contains(id)) {
        mostrarError(QStringLiteral("La sección ya ha sido seleccionada."));
        return;
    }
    // The text is obtained before either list grows, so a failure there leaves both the same
    // length.
    lstSecciones->addItem(establecimientoActual().textoSeccion(id, anio_));
    ids_.append(id);
}

void F_EXPORTAR_3Ciclo::eliminar()
{
    const int fila = lstSecciones->currentRow();
    // In Qt a row can stay current after it is deselected, so having a current row is not enough
    // to delete it.
    if (fila < 0 || !lstSecciones->currentItem()->isSelected()) {
        mostrarError(QStringLiteral("Debe seleccionar la sección a eliminar."));
        return;
    }
    // takeItem hands the item over to the caller, hence the delete. With ids 10, 20, 30 and row 1
    // selected, both lists lose the entry of 20.
    delete lstSecciones->takeItem(fila);
    ids_.removeAt(fila);
}

void F_EXPORTAR_3Ciclo::limpiar()
{
    lstSecciones->clear();
    ids_.clear();
}
