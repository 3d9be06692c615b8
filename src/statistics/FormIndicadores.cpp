/*
 * Runs the yearly indicator calculation from a modal window and then prints its report. The
 * calculation goes ahead when the working year has at least one enrolled student; the comment it
 * returns is kept in comentario_, which is the link between the two steps. Printing is enabled
 * after a successful run, and it passes the establishment's data and that comment to the shared
 * report control as formulas. Both steps run inside ejecutarAccion.
 */
#include "statistics/FormIndicadores.h"

#include "core/AccionesVentana.h"
#include "core/CursorEspera.h"
#include "core/Mdb_TolkReportes.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/Reporte.h"
#include "data/Mod_Indicadores.h"
#include "data/consultasHistorico.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DialogService.h"
#include "statistics/VentanaGenerar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Indicadores);
const QString kSaltoLinea = QStringLiteral("\r\n");
// The longest comment that fits one formula.
constexpr int kLargoComentario = 138;

// Builds the opening instructions, one sentence per CRLF-separated line. The year before the given
// one must be closed: for 2024 the text asks for enrolments in 2024 and for 2023 to be finished.
QString mensajeInicial(short anio)
{
    const QString y = QString::number(anio);
    return QStringList{
        "   Recuerde que para generar los indicadores para el año lectivo " + y + " debe:",
        "     _ haber alumnos inscriptos en el año lectivo " + y,
        "     _ haber finalizado el año lectivo " + QString::number(anio - 1) +
            " (todos los alumnos deben tener su condición de finalización en el año lectivo)",
        QString(39, ' '),
        QStringLiteral("   Pulse 'Generar' para iniciar el proceso de cálculo de indicadores."),
        QStringLiteral("   Cuando el mismo finalice pulse 'Visualizar' para acceder al reporte"),
    }
        .join(kSaltoLinea);
}

}  // namespace

FormIndicadores::FormIndicadores(QWidget* parent)
    : VentanaGenerar(parent, QStringLiteral("FormIndicadores"), QStringLiteral("GENERAR INDICADORES"), kAyuda,
                     {720, 300}, 60)
{
    connect(btn_genarar, &QPushButton::clicked, this, [this] { generar(); });
    connect(btn_Imprimir, &QPushButton::clicked, this, [this] { visualizar(); });

    L_MENSAJE->setText(mensajeInicial(retornarAnioLectivo()));
}

void FormIndicadores::abrir()
{
    ui::DialogService::instance().runModal(*this);
}

void FormIndicadores::generar()
{
    ejecutarAccion([this] {
        // Held in an optional so that it can be ended early, before the message for a year without
        // students opens; otherwise it lasts until the action ends.
        std::optional<CursorEspera> espera(std::in_place);
        Establecimiento& establecimiento = establecimientoActual();
        const QString clave = establecimiento.Clave();
        const short anio = retornarAnioLectivo();
        if (contarAlumnosCondicion(clave, anio, CondicionConteo::Ninguna) <= 0) {
            espera.reset();
            mostrarInformacion(QStringLiteral("En el año lectivo actual no hay alumnos inscriptos."));
            return;
        }
        TextProceso->setText(QStringLiteral("Iniciando cálculo de indicadores..."));
        TextProceso->setVisible(true);
        btn_genarar->setEnabled(false);
        btn_cerrar->setEnabled(false);
        // The calculation below runs in this same thread and keeps the event loop busy, so the
        // progress text has to be painted now or it would not appear until the end.
        TextProceso->repaint();
        // The buttons come back however the computation ends; the progress box goes when it fails.
        struct Restaurar {
            FormIndicadores* f;
            bool terminado = false;
            ~Restaurar()
            {
                f->btn_genarar->setEnabled(true);
                f->btn_cerrar->setEnabled(true);
                f->TextProceso->setVisible(terminado);
            }
        } restaurar{this};
        // The lambda holds the establishment by reference, which is enough because it is used
        // during this call.
        comentario_ = generarIndicadores(clave, anio, [&establecimiento](const QString& c, short a) {
            return establecimiento.indicadores(c, a);
        });
        // Set once the calculation has returned. If it throws, this line is skipped and the
        // destructor hides the progress box while still enabling the buttons.
        restaurar.terminado = true;
        TextProceso->setText(QStringLiteral("Fin del Proceso."));
        L_MENSAJE->setText(kSaltoLinea + "   Presione 'Visualizar' para acceder al reporte");
        btn_Imprimir->setEnabled(true);
    });
}

void FormIndicadores::visualizar()
{
    ejecutarAccion([this] {
        Establecimiento& e = establecimientoActual();
        asignarFormulasEstablecimiento({e.Clave(), e.Nombre(), e.distrito(), e.localidad(), e.numero(), e.Rama()});
        report::ReportControl& control = controlReporte();
        // A comment of up to 138 characters goes whole into formula 7. One of 200 is split: the
        // first 138 in formula 7 and the other 62 in formula 8.
        if (comentario_.size() <= kLargoComentario) {
            control.setFormula(7, "FComentario='" + comentario_ + "'");
        } else {
            control.setFormula(7, "FComentario='" + comentario_.left(kLargoComentario) + "'");
            control.setFormula(8, "FComentario2='" + comentario_.mid(kLargoComentario) + "'");
        }
        control.setReportFileName(QStringLiteral("indicadores.rpt"));
        imprimirReporte(QString());
    });
}
