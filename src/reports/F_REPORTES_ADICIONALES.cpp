/*
 * Prints one of two listings, departures or new enrolments, for a span of dates. visualizar
 * validates the dates, rebuilds the table of the chosen listing, and prints if the table holds the
 * expected values or shows a message if not. The dates travel two ways, as strings into the query
 * and straight from the boxes into the report's formulas, so the boxes must keep them until
 * printing is over. After that elegirOpcion resets them for the next listing.
 */
#include "reports/F_REPORTES_ADICIONALES.h"

#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/CursorEspera.h"
#include "core/General.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MaskedDateEdit.h"
#include "reports/ControlesListados.h"
#include "reports/TablasListados.h"
#include "sections/ControlesSecciones.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kSinDatos = "No se encuentran datos coincidentes con las fechas ingresadas para imprimir.";

}  // namespace

F_REPORTES_ADICIONALES::F_REPORTES_ADICIONALES(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_REPORTES_ADICIONALES"));
    setWindowTitle(tituloPrograma());

    optBajas = new QRadioButton(QStringLiteral("Alumnos dados de &baja"), this);
    optBajas->setObjectName(QStringLiteral("optBajas"));
    optNuevas = new QRadioButton(QStringLiteral("&Nuevas inscripciones"), this);
    optNuevas->setObjectName(QStringLiteral("optNuevas"));
    // One option is chosen from the start and radio buttons under one parent exclude each other,
    // so visualizar can take an unchecked optBajas to mean optNuevas.
    optBajas->setChecked(true);

    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    MSKED_DESDE = new ui::MaskedDateEdit(periodo);
    MSKED_DESDE->setObjectName(QStringLiteral("MSKED_DESDE"));
    MSKED_HASTA = new ui::MaskedDateEdit(periodo);
    MSKED_HASTA->setObjectName(QStringLiteral("MSKED_HASTA"));
    auto* lDesde = new QLabel(QStringLiteral("&Desde"), periodo);
    lDesde->setBuddy(MSKED_DESDE);
    auto* lHasta = new QLabel(QStringLiteral("&Hasta"), periodo);
    lHasta->setBuddy(MSKED_HASTA);
    auto* fechas = new QHBoxLayout(periodo);
    fechas->addWidget(lDesde);
    fechas->addWidget(MSKED_DESDE);
    fechas->addSpacing(20);
    fechas->addWidget(lHasta);
    fechas->addWidget(MSKED_HASTA);
    fechas->addStretch();

    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    const PieListado pie = crearPieListado(paginaAyuda(PaginaAyuda::ListadosPredefinidos), this);
    BTN_VISUALIZAR = pie.visualizar;
    BTN_CERRAR = pie.cerrar;

    auto* opciones = new QVBoxLayout;
    opciones->addWidget(optBajas);
    opciones->addWidget(optNuevas);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("lblTitulo", QStringLiteral("LISTADOS PREDEFINIDOS"), this));
    capa->addLayout(opciones);
    capa->addWidget(periodo);
    capa->addWidget(lblEstado);
    capa->addLayout(pie.capa);

    ordenarTab({optBajas, optNuevas, MSKED_DESDE, MSKED_HASTA, BTN_VISUALIZAR, BTN_CERRAR, pie.ayuda});
    // Unlike toggled, clicked leaves out changes made in code and comes even when the option was
    // already chosen, so clicking the current option also resets the dates.
    connect(optBajas, &QRadioButton::clicked, this, &F_REPORTES_ADICIONALES::elegirOpcion);
    connect(optNuevas, &QRadioButton::clicked, this, &F_REPORTES_ADICIONALES::elegirOpcion);
    connect(BTN_VISUALIZAR, &QPushButton::clicked, this, &F_REPORTES_ADICIONALES::visualizar);
}

void F_REPORTES_ADICIONALES::abrir()
{
    MSKED_HASTA->setText(formatearFecha(hoy()));
    MSKED_DESDE->setFocus();
    ui::DialogService::instance().runModal(*this);
}

void F_REPORTES_ADICIONALES::elegirOpcion()
{
    MSKED_DESDE->clear();
    MSKED_HASTA->setText(formatearFecha(hoy()));
    MSKED_DESDE->setFocus();
}

bool F_REPORTES_ADICIONALES::fechasValidas(QString& desde, QString& hasta)
{
    desde = MSKED_DESDE->maskedText();
    // An empty 'Hasta' becomes an empty string and skips its check below, so it may be left out;
    // 'Desde' has no such exemption.
    hasta = estaFechaVacia(MSKED_HASTA) ? QString() : MSKED_HASTA->maskedText();
    if (!esFechaValida(desde)) {
        mostrarError(QStringLiteral("La fecha 'Desde' ingresada no es válida."));
        MSKED_DESDE->setFocus();
        return false;
    }
    if (!hasta.isEmpty() && !esFechaValida(hasta)) {
        mostrarError(QStringLiteral("La fecha 'Hasta' ingresada no es válida."));
        MSKED_HASTA->setFocus();
        return false;
    }
    return true;
}

void F_REPORTES_ADICIONALES::visualizar()
{
    ejecutarAccion([&] {
        QString desde;
        QString hasta;
        if (!fechasValidas(desde, hasta))
            return;
        {
            CursorEspera espera;
            lblEstado->setText(QStringLiteral("PROCESANDO LOS DATOS................"));
            // Paints the message now; setText alone schedules a paint, which would wait until this
            // work gives control back to the event loop.
            lblEstado->repaint();
            if (optBajas->isChecked())
                listarBajas(desde, hasta);
            else
                listarNuevasInscripciones(desde, hasta);
            lblEstado->clear();
        }
        // Comes after the listing because it clears the boxes that imprimir reads. Refused dates
        // return earlier and stay as typed, ready to be corrected.
        elegirOpcion();
    });
    // Covers an action that ends before the clear inside it, so that the processing message does
    // not stay on screen.
    lblEstado->clear();
}

void F_REPORTES_ADICIONALES::listarBajas(const QString& desde, const QString& hasta)
{
    Establecimiento& e = establecimientoActual();
    rehacerTablaListado(QStringLiteral("VER_BAJAS"), [&] { return e.bajasAlumnos(desde, hasta); });
    if (contarValores(QStringLiteral("VER_BAJAS"), QStringLiteral("FECHA_BAJA")) > 0)
        imprimir(e.reporteBajasAlumnos(), false);
    else
        mostrarInformacion(QString::fromUtf8(kSinDatos));
}

void F_REPORTES_ADICIONALES::listarNuevasInscripciones(const QString& desde, const QString& hasta)
{
    Establecimiento& e = establecimientoActual();
    // Its plain columns are the school's checked values: only the computed ones are checked.
    rehacerTablaListado(QStringLiteral("RPT_INSCRIPCIONES"), [&] { return e.nuevasInscripciones(desde, hasta); },
                        db::Database::CheckValues::computed);
    // The FECHA_NAC values decide whether there is something to print, as FECHA_BAJA does for
    // departures; true adds the two formulas that this report takes besides the common six.
    if (contarValores(QStringLiteral("RPT_INSCRIPCIONES"), QStringLiteral("FECHA_NAC")) > 0)
        imprimir(e.reporteNuevasInscripciones(), true);
    else
        mostrarInformacion(QString::fromUtf8(kSinDatos));
}

void F_REPORTES_ADICIONALES::imprimir(const QString& plantilla, bool conRama)
{
    Establecimiento& e = establecimientoActual();
    report::ReportControl& control = controlReporte();
    // The control is shared, so its eight slots are emptied first: without this, slots 6 and 7 set
    // by a listing of new enrolments could still be there when departures are printed next.
    for (int i = 0; i <= 7; ++i)
        control.setFormula(i, QString());
    control.setFormula(0, "clave = '" + e.Clave() + "'");
    control.setFormula(1, "nombre = '" + e.Nombre() + "'");
    control.setFormula(2, "localidad = '" + e.localidad().trimmed() + "'");
    control.setFormula(3, "distrito = '" + e.distrito() + "'");
    control.setFormula(4, "fecha_Ini = '" + MSKED_DESDE->maskedText() + "'");
    // Read from the box, not from the string given to the query: with 'Hasta' empty the query gets
    // an empty string, while this formula takes what maskedText gives for an empty box.
    control.setFormula(5, "fecha_Fin = '" + MSKED_HASTA->maskedText() + "'");
    if (conRama) {
        control.setFormula(6, "rama = '" + e.Rama() + "'");
        control.setFormula(7, "nro_est = '" + e.numero() + "'");
    }
    control.setReportFileName(plantilla);
    imprimirReporte(QString());
}
