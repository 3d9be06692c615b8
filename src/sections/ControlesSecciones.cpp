/*
 * Builds the heading, school boxes and help button that section windows share, and gives a window
 * its heading as caption. agregarDatosEscuela creates the two boxes through its reference
 * parameters and mostrarDatosEscuela fills them later, so a form calls the first while building
 * its layout and the second before opening. The caption is set by an event filter when the window
 * is shown.
 */
#include "sections/ControlesSecciones.h"

#include "core/AccionesVentana.h"
#include "core/Ayuda.h"
#include "core/Controles.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"

#include <QGridLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

QLabel* crearTitulo(const char* nombre, const QString& texto, QWidget* padre)
{
    auto* titulo = new QLabel(texto, padre);
    titulo->setObjectName(QString::fromLatin1(nombre));
    QFont letra = titulo->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 1.3);
    titulo->setFont(letra);
    titulo->setAlignment(Qt::AlignCenter);
    return titulo;
}

namespace {

// Being a child of the window, the filter is deleted with it; the QPointer turns null if the label
// goes first.
class TituloDeEncabezado : public QObject {
public:
    TituloDeEncabezado(QWidget* ventana, QLabel* titulo) : QObject(ventana), ventana_(ventana), titulo_(titulo)
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // The heading is read at showing time, so a text set after construction still reaches the
        // caption; a blank one leaves the caption alone.
        if (objeto == ventana_ && evento->type() == QEvent::Show && titulo_ && !titulo_->text().trimmed().isEmpty())
            ventana_->setWindowTitle(titulo_->text().trimmed());
        return false;
    }

private:
    QWidget* ventana_;
    QPointer<QLabel> titulo_;
};

}  // namespace

void titularConEncabezado(QWidget* ventana, QLabel* titulo)
{
    new TituloDeEncabezado(ventana, titulo);
}

void agregarDatosEscuela(QGridLayout& capa, int fila, QLineEdit*& TX_NOM_ESC, QLineEdit*& TX_ANIO_LECTIVO)
{
    QWidget* padre = capa.parentWidget();
    TX_NOM_ESC = crearTexto("TX_NOM_ESC", 0, padre);
    TX_ANIO_LECTIVO = crearTexto("TX_ANIO_LECTIVO", 0, padre);
    TX_ANIO_LECTIVO->setText(QStringLiteral("2000"));
    // Room for six digits plus 16 pixels; the 2000 set above stands until mostrarDatosEscuela
    // writes the working year.
    TX_ANIO_LECTIVO->setFixedWidth(TX_ANIO_LECTIVO->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 16);
    bloquearCaja(TX_NOM_ESC);
    bloquearCaja(TX_ANIO_LECTIVO);
    capa.addWidget(new QLabel(QStringLiteral("Establecimiento:"), padre), fila, 0);
    capa.addWidget(TX_NOM_ESC, fila, 1);
    capa.addWidget(new QLabel(QStringLiteral("Año Lectivo:"), padre), fila, 2);
    capa.addWidget(TX_ANIO_LECTIVO, fila, 3);
    capa.setColumnStretch(1, 1);
}

void mostrarDatosEscuela(QLineEdit* TX_NOM_ESC, QLineEdit* TX_ANIO_LECTIVO)
{
    TX_NOM_ESC->setText(establecimientoActual().Nombre());
    // setText leaves the cursor at the end, which would show the tail of a long name.
    TX_NOM_ESC->setCursorPosition(0);
    ajustarAlTexto(TX_NOM_ESC);
    TX_ANIO_LECTIVO->setText(QString::number(retornarAnioLectivo()));
}

QPushButton* crearBotonAyuda(const QString& pagina, QWidget* padre)
{
    QPushButton* ayuda = crearBoton("BTN_AYUDA", QString(), padre);
    ayuda->setIcon(padre->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ayuda->setToolTip(QStringLiteral("Ayuda para esta pantalla"));
    ayuda->setShortcut(QKeySequence::HelpContents);
    // The page is captured by copy because the lambda outlives this call.
    QObject::connect(ayuda, &QPushButton::clicked, ayuda, [pagina] { ejecutarAccion([&] { abrirAyuda(pagina); }); });
    return ayuda;
}
