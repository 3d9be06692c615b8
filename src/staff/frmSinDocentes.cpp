/*
 * Asks how to start a school that has no staff: import, manual entry or cancel. Every way out goes
 * through elegir, which emits the choice as a number and then closes the dialog, so a listener
 * gets the signal just once and before the dialog's result is set.
 */
#include "staff/frmSinDocentes.h"

#include "core/Controles.h"
#include "core/VersionPrograma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSinDocentes::frmSinDocentes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSinDocentes"));
    setWindowTitle(tituloPrograma());
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(new QLabel(QStringLiteral("No existen docentes cargados en el establecimiento."), this));
    capa->addWidget(new QLabel(
        QStringLiteral("Puede Cancelar el ingreso al sistema u optar por alguna de las siguientes acciones:"), this));
    optSinDocentes0 = new QRadioButton(QStringLiteral("&Importar Datos desde CD o Disquete"), this);
    optSinDocentes0->setObjectName(QStringLiteral("optSinDocentes0"));
    optSinDocentes1 = new QRadioButton(QStringLiteral("Carga &Manual"), this);
    optSinDocentes1->setObjectName(QStringLiteral("optSinDocentes1"));
    // One option is checked from the start, so Aceptar always has a choice to send; the button's
    // handler relies on this when it takes "not the first" to mean manual entry.
    optSinDocentes0->setChecked(true);
    capa->addWidget(optSinDocentes0);
    capa->addWidget(optSinDocentes1);

    auto* aceptar = crearBoton("cmdAceptar", QStringLiteral("&Aceptar"), this);
    auto* cancelar = crearBoton("cmdCancelar", QStringLiteral("&Cancelar"), this);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    capa->addLayout(botones);
    ordenarTab({optSinDocentes0, optSinDocentes1, aceptar, cancelar});
    optSinDocentes0->setFocus();

    connect(aceptar, &QPushButton::clicked, this, [this] { elegir(optSinDocentes0->isChecked() ? 0 : 1); });
    connect(cancelar, &QPushButton::clicked, this, [this] { elegir(-1); });
}

void frmSinDocentes::elegir(int opcion)
{
    emit OpcionSinDocentes(opcion);
    // Calls done directly and not reject(), which is overridden below to come back here and would
    // recurse without end.
    QDialog::done(opcion < 0 ? QDialog::Rejected : QDialog::Accepted);
}

// Esc is Cancel as well.
void frmSinDocentes::reject()
{
    // QDialog also sends the title bar's close button through reject(), so closing the window that
    // way emits -1 too.
    elegir(-1);
}
