/*
 * Fills the tables of students by age and repeaters from a modal window, then prints them. The
 * year is read once, in the constructor, so generation and printing work on the same one. A
 * successful generation enables printing and disables generating again while the window lasts.
 */
#include "statistics/FormReporte.h"

#include "core/AccionesVentana.h"
#include "core/CursorEspera.h"
#include "core/PaginasAyuda.h"
#include "core/Reporte.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/VazIzoz.h"
#include "platform/ui/DialogService.h"
#include "statistics/VentanaGenerar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::AlumnosPorEdad);

}  // namespace

FormReporte::FormReporte(QWidget* parent)
    : VentanaGenerar(parent, QStringLiteral("FormReporte"), QStringLiteral("LISTADO ALUMNOS POR EDAD (VAVEdo)"),
                     kAyuda, {640, 240}, 30)
{
    connect(btn_genarar, &QPushButton::clicked, this, [this] { generar(); });
    connect(btn_Imprimir, &QPushButton::clicked, this, [this] { visualizar(); });
    // The report control is shared, so formulas 0 to 2 are emptied when the dialog finishes,
    // whichever way it was closed.
    connect(this, &QDialog::finished, this, [] {
        for (int i = 0; i <= 2; ++i)
            controlReporte().setFormula(i, QString());
    });

    anio_ = retornarAnioLectivo();
    L_MENSAJE->setText("Pulse 'Generar' para iniciar el proceso de cálculo de alumnos por edad de cada " +
                       establecimientoActual().palabraSeccion(false, false) +
                       " y los repitientes.\r\nCuando el mismo finalice pulse 'Visualizar' para acceder al reporte");
}

void FormReporte::abrir()
{
    ui::DialogService::instance().runModal(*this);
}

void FormReporte::generar()
{
    ejecutarAccion([this] {
        TextProceso->setText(QStringLiteral("Procesando..."));
        TextProceso->setVisible(true);
        // Painted at once, since the generation below blocks the event loop.
        TextProceso->repaint();
        // A generation that fails leaves the box hidden and "Visualizar" as it was.
        struct Ocultar {
            QLineEdit* caja;
            ~Ocultar()
            {
                if (caja)
                    caja->setVisible(false);
            }
        } ocultar{TextProceso};
        {
            // The inner block ends the wait cursor as soon as the generation returns or throws.
            CursorEspera espera;
            generarVazIzoz(establecimientoActual(), anio_);
        }
        // Disarms the guard: from here the box stays visible to show the final text, and the timer
        // hides it.
        ocultar.caja = nullptr;
        TextProceso->setText(QStringLiteral("Fin Proceso..."));
        // The box is the timer's context object, so if the window is destroyed within the 500 ms
        // the lambda is not run on a deleted widget.
        QTimer::singleShot(500, TextProceso, [caja = TextProceso] { caja->setVisible(false); });
        btn_genarar->setEnabled(false);
        btn_Imprimir->setEnabled(true);
        // Focus comes after enabling, because a disabled button cannot take it.
        btn_Imprimir->setFocus();
    });
}

void FormReporte::visualizar()
{
    ejecutarAccion([this] { establecimientoActual().VazIzozImprimir(anio_); });
}
