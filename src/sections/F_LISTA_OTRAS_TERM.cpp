/*
 * Shows a modal list of stored texts and hands the chosen one back by signal. Mostrar runs the
 * query for the modality set beforehand through modalidad(), so that value must be in place before
 * the call. Accepting reads the current row from the model, emits its text and ends the dialog as
 * accepted; cancelling ends it as rejected with no signal.
 */
#include "sections/F_LISTA_OTRAS_TERM.h"

#include "core/Controles.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/SqlModels.h"

#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

F_LISTA_OTRAS_TERM::F_LISTA_OTRAS_TERM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_LISTA_OTRAS_TERM"));
    setWindowTitle(QStringLiteral(" Listado de otras especialidades cargadas"));

    terminalidades_ = new ui::SqlQueryModel(baseDatos(), this);
    DBLTerminalidad = new QListView(this);
    DBLTerminalidad->setObjectName(QStringLiteral("DBLTerminalidad"));
    DBLTerminalidad->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBLTerminalidad->setModel(terminalidades_);
    BtnAceptar = crearBoton("BtnAceptar", QStringLiteral("&Aceptar"), this);
    BtnCancelar = crearBoton("BtnCancelar", QStringLiteral("&Cancelar"), this);
    // Enter on the chosen entry takes it, as a double click does.
    hacerBotonPredeterminado(BtnAceptar);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(DBLTerminalidad, 1);
    capa->addLayout(botones);
    setTabOrder(DBLTerminalidad, BtnAceptar);
    setTabOrder(BtnAceptar, BtnCancelar);
    resize(520, 360);

    // A double click presses the button instead of calling the handler, so both ways of accepting
    // share one path.
    connect(DBLTerminalidad, &QListView::doubleClicked, BtnAceptar, &QPushButton::click);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptar_Click(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { Cerrar(); });
}

void F_LISTA_OTRAS_TERM::Mostrar()
{
    const ConsultaSql consulta = establecimientoActual().OtrasTerminalidades(modalidad_);
    terminalidades_->setQuery(consulta.sql, consulta.params);
    // The column is looked up after setQuery because it belongs to the result just loaded. A
    // negative index, meaning not found, becomes 0, so the view is never given an invalid column.
    DBLTerminalidad->setModelColumn(qMax(0, terminalidades_->fieldIndex(QStringLiteral("OTRA_TERM"))));
    DBLTerminalidad->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_LISTA_OTRAS_TERM::Cerrar()
{
    reject();
}

void F_LISTA_OTRAS_TERM::BtnAceptar_Click()
{
    // The entry with the focus, as the list shows it, selected or not.
    const QModelIndex actual = DBLTerminalidad->currentIndex();
    // The text comes from the OTRA_TERM field of the row, not from the column the view displays.
    const QString texto =
        actual.isValid() ? db::toText(terminalidades_->value(actual.row(), QStringLiteral("OTRA_TERM"))) : QString();
    emit AceptarOtraTerminalidad(texto);
    accept();
}
