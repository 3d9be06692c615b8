/*
 * Builds the fixed-size window that starts an audit run, shows its progress and can stop it. The
 * run executes synchronously inside iniciar(): auditar() receives callbacks that write to the
 * widgets, and agregarProgreso() pumps the event loop now and then so that a click on Detener can
 * set cancelar_, which the run reads back through its cancelado callback. procesando_ makes
 * reject() refuse to close the window meanwhile. The general report is opened in the constructor,
 * handed to each run and closed in the destructor.
 */
#include "audit/FormAuditar.h"

#include "abridores/AbridoresAuditoria.h"
#include "audit/EjecucionAuditoria.h"
#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kAyuda = paginaAyuda(PaginaAyuda::Auditoria);

}  // namespace

FormAuditar::FormAuditar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAuditar"));
    setWindowTitle(tituloPrograma());

    QHBoxLayout* filaAnio = crearFilaAnio(QStringLiteral("Año lectivo:"), TX_ANIO_LECTIVO, this);

    ListProgreso = new QListWidget(this);
    ListProgreso->setObjectName(QStringLiteral("ListProgreso"));
    ListProgreso->setFocusPolicy(Qt::NoFocus);
    // With uniform sizes the view measures one row and reuses the result, which keeps adding
    // thousands of lines cheap.
    ListProgreso->setUniformItemSizes(true);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    CommandIniciar = crearBoton("CommandIniciar", QStringLiteral("&Iniciar"), this);
    CommandDetener = crearBoton("CommandDetener", QStringLiteral("&Detener"), this);
    CommandCerrar = crearBoton("CommandCerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(kAyuda, this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(CommandIniciar);
    botones->addWidget(CommandDetener);
    botones->addStretch();
    botones->addWidget(CommandCerrar);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("L_TITULO", QStringLiteral("AUDITORIA DE DATOS CARGADOS"), this));
    capa->addLayout(filaAnio);
    capa->addWidget(ListProgreso, 1);
    capa->addWidget(ProgressBar);
    capa->addLayout(botones);
    resize(560, 400);
    setFixedSize(size());
    ordenarTab({CommandIniciar, CommandDetener, CommandCerrar, BTN_AYUDA});
    CommandIniciar->setFocus();

    connect(CommandIniciar, &QPushButton::clicked, this, [this] { iniciar(); });
    // The click only raises a flag: the run ends when it next asks progreso.cancelado.
    connect(CommandDetener, &QPushButton::clicked, this, [this] { cancelar_ = true; });
    connect(CommandCerrar, &QPushButton::clicked, this, &FormAuditar::reject);

    // The year is fixed when the window is built. A run uses this field, not the text of the box.
    anioAuditado_ = retornarAnioLectivo();
    TX_ANIO_LECTIVO->setText(QString::number(anioAuditado_));
    // A failure here only shows the message: construction goes on and the window still opens.
    ejecutarAccion([this] {
        if (!reporteGeneral_.crear(carpetaReportes() + "ReporteGeneral.txt", archivo::Apertura::Agregar))
            mostrarInformacion(QStringLiteral("El archivo 'ReporteGeneral' no se pudo abrir o crear."));
    });
}

FormAuditar::~FormAuditar()
{
    reporteGeneral_.Cerrar();
}

void FormAuditar::abrir()
{
    ui::DialogService::instance().runModal(*this);
}

void FormAuditar::reject()
{
    // Neither Esc nor the window's close button ends a run under way.
    if (!procesando_)
        QDialog::reject();
}

// The list follows the last line and the window answers (Detener) every 50 ms or so, not at
// every line: a run writes thousands of them.
void FormAuditar::agregarProgreso(const QString& linea)
{
    ListProgreso->addItem(linea);
    // The timer is invalid at the first line of a run, so that line is shown at once. After a
    // refresh, a line arriving 20 ms later is only added, and one arriving at 60 ms scrolls and
    // pumps events again.
    if (refresco_.isValid() && refresco_.elapsed() < 50)
        return;
    ListProgreso->scrollToBottom();
    QApplication::processEvents();
    refresco_.start();
}

void FormAuditar::iniciar()
{
    // Both buttons are disabled before the run because processEvents() delivers clicks during it:
    // a second click on Iniciar would start a run nested in the first.
    CommandIniciar->setEnabled(false);
    CommandCerrar->setEnabled(false);
    cancelar_ = false;
    procesando_ = true;
    ejecutarAccion([this] {
        ProgresoAuditoria progreso;
        progreso.limpiar = [this] {
            ListProgreso->clear();
            ProgressBar->setValue(0);
        };
        progreso.agregar = [this](const QString& linea) { agregarProgreso(linea); };
        progreso.avanzar = [this] {
            // With the range 0 to 100 the bar goes 0, 50, 100; a third call would give 150 and
            // leaves it unchanged.
            if (ProgressBar->value() + 50 <= ProgressBar->maximum())
                ProgressBar->setValue(ProgressBar->value() + 50);
        };
        progreso.cancelado = [this] { return cancelar_; };
        refresco_.invalidate();
        const FinAuditoria fin = auditar(establecimientoActual(), anioAuditado_, reporteGeneral_, progreso);
        // Lines added less than 50 ms after the last refresh have not been scrolled to yet.
        ListProgreso->scrollToBottom();
        if (fin == FinAuditoria::cancelada) {
            mostrarError(QStringLiteral("Proceso cancelado."));
            ListProgreso->clear();
            ProgressBar->setValue(ProgressBar->minimum());
        } else if (fin == FinAuditoria::completa) {
            ProgressBar->setValue(ProgressBar->maximum());
            mostrarInformacion(QStringLiteral("Fin del proceso...."));
            cancelar_ = false;
            abridoresAuditoria().FormReporteAuditar.abrir(establecimientoActual().Clave() + ".txt");
        }
    });
    procesando_ = false;
    CommandIniciar->setEnabled(true);
    CommandCerrar->setEnabled(true);
}
