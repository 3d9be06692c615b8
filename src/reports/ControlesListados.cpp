/*
 * Builds the button row at the foot of a listing window; the caller adds the returned layout to
 * its own and connects visualizar itself.
 */
#include "reports/ControlesListados.h"

#include "core/Controles.h"
#include "sections/ControlesSecciones.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

PieListado crearPieListado(const QString& paginaAyuda, QWidget* ventana)
{
    PieListado pie{new QHBoxLayout, crearBoton("BTN_VISUALIZAR", QStringLiteral("&Visualizar"), ventana),
                   crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), ventana), crearBotonAyuda(paginaAyuda, ventana)};
    pie.capa->addStretch();
    pie.capa->addWidget(pie.visualizar);
    pie.capa->addWidget(pie.cerrar);
    pie.capa->addWidget(pie.ayuda);
    // Since reject is virtual, a dialog's own override runs; a ventana that is not a QDialog gets
    // no connection here.
    if (auto* dialogo = qobject_cast<QDialog*>(ventana))
        QObject::connect(pie.cerrar, &QPushButton::clicked, dialogo, &QDialog::reject);
    return pie;
}
