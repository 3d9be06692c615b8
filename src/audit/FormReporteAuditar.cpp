/*
 * Shows one audit report as read-only text and prints it. abrir() loads the file and blocks in the
 * modal loop, during which the buttons start the other actions. imprimir() lays the text out in a
 * document of its own, so that wrapping and rule lines fit the paper while the text on screen
 * stays as it was loaded.
 */
#include "audit/FormReporteAuditar.h"

#include "audit/EjecucionAuditoria.h"
#include "audit/ReporteAuditoria.h"
#include "audit/archivo.h"
#include "core/AccionesVentana.h"
#include "core/Controles.h"
#include "core/F_SEL_APLICACION.h"
#include "core/ModuleMensajes.h"
#include "core/PaginasAyuda.h"
#include "core/VersionPrograma.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/report/PrintFile.h"
#include "platform/ui/DialogService.h"
#include "sections/ControlesSecciones.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

FormReporteAuditar::FormReporteAuditar(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormReporteAuditar"));
    setWindowTitle(tituloPrograma());

    QHBoxLayout* filaAnio = crearFilaAnio(QStringLiteral("Año lectivo:"), TX_ANIO_LECTIVO, this);

    // The report is read, selected with the mouse and printed, never changed.
    RichTextBoxReporte = new QPlainTextEdit(this);
    RichTextBoxReporte->setObjectName(QStringLiteral("RichTextBoxReporte"));
    RichTextBoxReporte->setReadOnly(true);
    RichTextBoxReporte->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    RichTextBoxReporte->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    RichTextBoxReporte->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The mouse can still select text for printing, but Tab skips the report and moves among the
    // buttons alone.
    RichTextBoxReporte->setFocusPolicy(Qt::ClickFocus);
    // The text area takes the window's background colour, so it does not look like a field to type
    // in.
    QPalette gris = RichTextBoxReporte->palette();
    gris.setColor(QPalette::Base, gris.color(QPalette::Window));
    RichTextBoxReporte->setPalette(gris);

    btn_Enviar = crearBoton("btn_Enviar", QStringLiteral("&Enviar a...."), this);
    BTN_Imprimir = crearBoton("BTN_Imprimir", QStringLiteral("&Imprimir"), this);
    BTN_Cerrar = crearBoton("BTN_Cerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda(PaginaAyuda::Auditoria), this);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btn_Enviar);
    botones->addWidget(BTN_Imprimir);
    botones->addStretch();
    botones->addWidget(BTN_Cerrar);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("L_TITULO", QStringLiteral("REPORTE AUDITORIA DE DATOS CARGADOS"), this));
    capa->addLayout(filaAnio);
    capa->addWidget(RichTextBoxReporte, 1);
    capa->addLayout(botones);
    resize(900, 600);
    setFixedSize(size());
    ordenarTab({btn_Enviar, BTN_Imprimir, BTN_Cerrar, BTN_AYUDA});
    btn_Enviar->setFocus();

    connect(btn_Enviar, &QPushButton::clicked, this, [this] {
        ejecutarAccion([this] { F_SEL_APLICACION(this).abrir(establecimientoActual().Clave()); });
    });
    connect(BTN_Imprimir, &QPushButton::clicked, this, [this] { ejecutarAccion([this] { imprimir(); }); });
    connect(BTN_Cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

// The file is read at each call and before runModal() blocks, so a window used again shows the
// report just named.
void FormReporteAuditar::abrir(const QString& reporte)
{
    RichTextBoxReporte->setPlainText(leerArchivoAuditoria(carpetaReportes() + reporte));
    TX_ANIO_LECTIVO->setText(QString::number(retornarAnioLectivo()));
    ui::DialogService::instance().runModal(*this);
}

void FormReporteAuditar::imprimir()
{
    QPrinter impresora;
    QPrintDialog dialogo(&impresora, this);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // The choice to print the selection is offered only if some text is selected when the dialog
    // opens.
    dialogo.setOption(QAbstractPrintDialog::PrintSelection, RichTextBoxReporte->textCursor().hasSelection());
    if (ui::DialogService::instance().runModal(dialogo) != QDialog::Accepted)
        return;
    // The output file is prepared before any layout, so a failure is reported and nothing is
    // printed.
    if (!report::prepareOutputFile(impresora)) {
        mostrarError(QStringLiteral("No se pudo crear el archivo ") + impresora.outputFileName());
        return;
    }
    // The paper is narrower than the longest lines: the text is wrapped to the page, not cut.
    const QTextCursor cursor = RichTextBoxReporte->textCursor();
    // Both conditions must hold; otherwise the whole report is printed.
    const bool seleccion = dialogo.printRange() == QAbstractPrintDialog::Selection && cursor.hasSelection();
    QTextDocument documento;
    documento.setDefaultFont(RichTextBoxReporte->font());
    QTextOption opcion = documento.defaultTextOption();
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    documento.setDefaultTextOption(opcion);
    // The printed line: the page's width less the document's margins of 2 cm, in characters
    // of the fixed-pitch font.
    const double margenes = 2 * 2 / 2.54 * impresora.logicalDpiX();
    // The character is measured on the printer with the document's own font, since screen measures
    // would give another count. At 100 dpi the margins take about 157 dots; with a page 800 dots
    // wide and characters of 8 dots, 643 / 8 gives 80 columns.
    const double caracter = QFontMetricsF(documento.defaultFont(), &impresora).horizontalAdvance(QLatin1Char('-'));
    // One column is held back, 79 in that example, so that rounding does not push a full line over
    // the edge. A character width of zero gives 0 columns instead of a division by zero.
    const int columnas = caracter > 0 ? int((impresora.width() - margenes) / caracter) - 1 : 0;
    const QString texto = seleccion ? cursor.selection().toPlainText() : RichTextBoxReporte->toPlainText();
    documento.setPlainText(reglasAlAnchoDeLinea(texto, columnas));
    documento.print(&impresora);
}
