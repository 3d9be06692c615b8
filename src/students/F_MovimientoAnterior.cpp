/*
 * Runs a two-button modal choice in which both buttons end in elegir, the one place that lifts the
 * cancelled flag.
 */
#include "students/F_MovimientoAnterior.h"

#include "core/Controles.h"
#include "platform/ui/DialogService.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

F_MovimientoAnterior::F_MovimientoAnterior(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_MovimientoAnterior"));
    setWindowTitle(QStringLiteral("Movimiento de alumnos"));
    auto* etiqueta = new QLabel(QStringLiteral("Defina la situación de los alumnos:"), this);
    BTN_Final = crearBoton("BTN_Final", QStringLiteral("Que no tienen condición &final"), this);
    BTN_COMPENSA = crearBoton("BTN_COMPENSA", QStringLiteral("Que están en &compensación"), this);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(etiqueta);
    capa->addWidget(BTN_Final);
    capa->addWidget(BTN_COMPENSA);
    ordenarTab({BTN_Final, BTN_COMPENSA});
    ajustarAlTitulo(this);
    connect(BTN_Final, &QPushButton::clicked, this, [this] { elegir(false); });
    connect(BTN_COMPENSA, &QPushButton::clicked, this, [this] { elegir(true); });
}

void F_MovimientoAnterior::abrir()
{
    // Set on every opening, so an answer from an earlier use of the same dialog does not count for
    // this one.
    cancelar_ = true;
    BTN_Final->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_MovimientoAnterior::elegir(bool compensa)
{
    // Lowered before miclick goes out, so a directly connected slot already reads Cancelar as
    // false while the dialog is still open.
    cancelar_ = false;
    emit miclick(compensa);
    accept();
}
