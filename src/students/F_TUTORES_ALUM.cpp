/*
 * Hosts the family and tutor panel in a modal window for one student. The dialog adds the school
 * name and the close and help buttons, while the editing itself is left to `PanelTutores`. Closing
 * depends on the panel's consent, asked in `reject`.
 */
#include "students/F_TUTORES_ALUM.h"

#include "core/Controles.h"
#include "core/General.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"
#include "students/PanelTutores.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

F_TUTORES_ALUM::F_TUTORES_ALUM(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_TUTORES_ALUM"));
    setWindowTitle(tituloPrograma());

    QLabel* titulo = crearTitulo("L_TITULO", QStringLiteral("FICHA DE FAMILIARES/TUTORES"), this);
    TX_NOM_ESC = crearTexto("TX_NOM_ESC", 0, this);
    bloquearCaja(TX_NOM_ESC);
    panel = new PanelTutores(UsoPanelTutores::FichaAlumno, this);
    BTN_CERRAR = crearBoton("BTN_CERRAR", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::Tutores), this);

    auto* escuela = new QHBoxLayout;
    escuela->addWidget(new QLabel(QStringLiteral("Establecimiento:"), this));
    escuela->addWidget(TX_NOM_ESC, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BTN_CERRAR);
    botones->addWidget(BTN_AYUDA);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(titulo);
    capa->addLayout(escuela);
    capa->addWidget(panel, 1);
    capa->addLayout(botones);
    setTabOrder(panel, BTN_CERRAR);
    setTabOrder(BTN_CERRAR, BTN_AYUDA);
    pasarConEnter(this);

    connect(BTN_CERRAR, &QPushButton::clicked, this, &QDialog::reject);
    TX_NOM_ESC->setText(establecimientoActual().Nombre());
}

void F_TUTORES_ALUM::abrir(const QString& tipoDoc, const QString& nroDoc, const QString& alumno)
{
    // The student is assigned first, so the panel already knows whose relatives it handles when it
    // is prepared for a new one.
    panel->asignarAlumno(tipoDoc, nroDoc, alumno);
    panel->prepararNuevoFamiliar(true);
    panel->primerControl()->setFocus();
    ui::DialogService::instance().runModal(*this);
}

// The close button is connected here, and Qt also sends Escape and the window's own close button
// through `reject`. Overriding it puts one check on all three: if the panel answers false, the
// window stays open.
void F_TUTORES_ALUM::reject()
{
    if (panel->puedeCerrar())
        QDialog::reject();
}
