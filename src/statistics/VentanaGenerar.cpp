/*
 * Builds the layout and initial state shared by the windows that generate data and then print it.
 * Derived classes connect the generate and print buttons, write the message and enable printing
 * when there is something to print; closing is already wired here.
 */
#include "statistics/VentanaGenerar.h"

#include "core/Controles.h"
#include "core/VersionPrograma.h"
#include "data/mod_Variables.h"
#include "sections/ControlesSecciones.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VentanaGenerar::VentanaGenerar(QWidget* parent, const QString& nombre, const QString& titulo,
                               const QString& paginaAyuda, QSize tamanio, int anchoProceso)
    : QDialog(parent)
{
    setObjectName(nombre);
    setWindowTitle(tituloPrograma());
    // Also fills TX_ANIO_LECTIVO, which the last line of the constructor writes to.
    QHBoxLayout* filaAnio = crearFilaAnio(QStringLiteral("Año Lectivo:"), TX_ANIO_LECTIVO, this);

    L_MENSAJE = new QLabel(this);
    L_MENSAJE->setObjectName(QStringLiteral("L_MENSAJE"));
    L_MENSAJE->setWordWrap(true);
    L_MENSAJE->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TextProceso = crearTexto("TextProceso", anchoProceso, this);
    bloquearCaja(TextProceso);
    // While hidden, the box takes no room in the layout; when it is shown, the message label, the
    // one widget with stretch, gives up the height.
    TextProceso->setVisible(false);

    btn_genarar = crearBoton("btn_genarar", QStringLiteral("&Generar"), this);
    btn_Imprimir = crearBoton("btn_Imprimir", QStringLiteral("&Visualizar"), this);
    btn_cerrar = crearBoton("btn_cerrar", QStringLiteral("&Cerrar"), this);
    BTN_AYUDA = crearBotonAyuda(paginaAyuda, this);
    btn_Imprimir->setEnabled(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btn_genarar);
    botones->addWidget(btn_Imprimir);
    botones->addStretch();
    botones->addWidget(btn_cerrar);
    botones->addWidget(BTN_AYUDA);

    auto* capa = new QVBoxLayout(this);
    capa->addWidget(crearTitulo("L_TITULO", titulo, this));
    capa->addLayout(filaAnio);
    capa->addWidget(L_MENSAJE, 1);
    capa->addWidget(TextProceso);
    capa->addLayout(botones);
    resize(tamanio);
    // Fixes the size that resize has just set, so the order of these two calls matters.
    setFixedSize(size());
    ordenarTab({btn_genarar, btn_Imprimir, btn_cerrar, BTN_AYUDA});
    btn_genarar->setFocus();
    // Rejecting makes QDialog emit finished, so a derived window can do its cleanup on that
    // signal.
    connect(btn_cerrar, &QPushButton::clicked, this, &QDialog::reject);
    TX_ANIO_LECTIVO->setText(QString::number(retornarAnioLectivo()));
}
