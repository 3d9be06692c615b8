/*
 * Builds the windows' common controls and adjusts their width, Tab order, Enter key and mnemonic
 * letters. The creation functions set the objectName by which other code finds a control. The
 * sizing functions measure with the current font and set minimum widths, so they belong after the
 * font and text are set. Freeing a mnemonic letter gathers the window's other captions and leaves
 * the choice to conLetraLibre.
 */
#include "core/Controles.h"

#include "platform/ui/KeyHooks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>

QPushButton* crearBoton(const char* nombre, const QString& titulo, QWidget* padre)
{
    auto* boton = new QPushButton(titulo, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    // Inside a dialog a push button is auto-default from the start, and Enter would press it.
    boton->setAutoDefault(false);
    return boton;
}

void hacerBotonPredeterminado(QPushButton* boton)
{
    boton->setDefault(true);
    // Auto-default lets a focused button take Enter over; without it, Enter would press the
    // default button even with the focus on another.
    for (QPushButton* otro : boton->window()->findChildren<QPushButton*>())
        if (otro != boton)
            otro->setAutoDefault(true);
}

QLineEdit* crearTexto(const char* nombre, int largo, QWidget* padre)
{
    auto* texto = new QLineEdit(padre);
    texto->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        texto->setMaxLength(largo);
    return texto;
}

QComboBox* crearCombo(const char* nombre, QWidget* padre)
{
    auto* combo = new QComboBox(padre);
    combo->setObjectName(QString::fromLatin1(nombre));
    ui::installTypeAhead(combo);
    return combo;
}

namespace {

void mostrarSoloLectura(QWidget* caja)
{
    // ClickFocus takes the box out of the Tab chain but still lets the mouse select its text.
    caja->setFocusPolicy(Qt::ClickFocus);
    QPalette gris = caja->palette();
    gris.setColor(QPalette::Base, gris.color(QPalette::Window));
    caja->setPalette(gris);
}

}  // namespace

void bloquearCaja(QLineEdit* caja)
{
    caja->setReadOnly(true);
    mostrarSoloLectura(caja);
}

void bloquearCaja(QPlainTextEdit* caja)
{
    caja->setReadOnly(true);
    mostrarSoloLectura(caja);
}

QHBoxLayout* crearFilaAnio(const QString& titulo, QLineEdit*& caja, QWidget* padre)
{
    // The caller gets the box through the reference and must place the returned row in a layout.
    caja = crearTexto("TX_ANIO_LECTIVO", 4, padre);
    bloquearCaja(caja);
    caja->setMaximumWidth(60);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(titulo, padre));
    fila->addWidget(caja);
    fila->addStretch();
    return fila;
}

void ajustarAncho(QWidget* control, int caracteres)
{
    // Names are kept in capitals, wider than the average letter.
    static const QString mayusculas = QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZ ");
    // Average width of the 28 sample characters times the count, multiplied first so that little
    // is lost in the integer division. If the sample measures 280 pixels, 20 characters need 280 *
    // 20 / 28 = 200, and 216 with the margin.
    const int ancho = control->fontMetrics().horizontalAdvance(mayusculas) * caracteres / int(mayusculas.size());
    control->setMinimumWidth(ancho + 16);
}

void ajustarAlTexto(QLineEdit* caja)
{
    caja->setMinimumWidth(caja->fontMetrics().horizontalAdvance(caja->text()) + 16);
}

void ajustarAlTitulo(QWidget* ventana)
{
    // The title bar's icon and its close, maximise and minimise buttons.
    constexpr int kBotonesTitulo = 160;
    // Title bars draw the caption in bold.
    QFont titulo = ventana->font();
    titulo.setBold(true);
    ventana->setMinimumWidth(QFontMetrics(titulo).horizontalAdvance(ventana->windowTitle()) + kBotonesTitulo);
}

void ajustarAlContenido(QWidget* ventana)
{
    const QSize pantalla = ventana->screen()->availableGeometry().size();
    // The hint is cut to the screen first, and the window never shrinks. At 800x600 with a hint of
    // 1500x500 on a 1366x728 screen, it becomes 1366x600.
    ventana->resize(ventana->size().expandedTo(ventana->sizeHint().boundedTo(pantalla)));
}

void ordenarTab(std::initializer_list<QWidget*> controles)
{
    QWidget* anterior = nullptr;
    for (QWidget* control : controles) {
        // setTabOrder links two widgets at a time, so the chain is built pair by pair, and the
        // first control has no predecessor.
        if (anterior)
            QWidget::setTabOrder(anterior, control);
        anterior = control;
    }
}

QString conLetraLibre(const QString& texto, const QStringList& otros)
{
    QString tomadas;
    for (const QString& otro : otros) {
        const qsizetype marca = otro.indexOf(u'&');
        if (marca >= 0 && marca + 1 < otro.size())
            tomadas += otro.at(marca + 1).toUpper();
    }
    const qsizetype marca = texto.indexOf(u'&');
    const QString limpio = QString(texto).remove(u'&');
    // The search starts at the old mark, or at the first letter when there was none.
    const qsizetype desde = marca < 0 ? 0 : marca;
    // Goes once round the caption, wrapping at the end. "Imprimir &Alumnos" with A and L taken
    // starts at position 9, passes over "A" and "l" and gives "Imprimir Al&umnos". A mark at the
    // very end, as in "Imprimir &", wraps to the first letter. Accented letters and Ñ are passed
    // over.
    for (qsizetype k = 0; k < limpio.size(); ++k) {
        const qsizetype i = (desde + k) % limpio.size();
        const QChar letra = limpio.at(i).toUpper();
        if (letra >= u'A' && letra <= u'Z' && !tomadas.contains(letra))
            return limpio.left(i) + u'&' + limpio.mid(i);
    }
    return limpio;
}

void liberarLetra(QAbstractButton* boton)
{
    QWidget* ventana = boton->window();
    QStringList otros;
    // The button's own caption is left out, or its present letter would count as taken.
    for (const QAbstractButton* b : ventana->findChildren<QAbstractButton*>())
        if (b != boton)
            otros << b->text();
    // A label's mnemonic works only through its buddy, so other labels claim no letter.
    for (const QLabel* etiqueta : ventana->findChildren<QLabel*>())
        if (etiqueta->buddy())
            otros << etiqueta->text();
    for (const QGroupBox* grupo : ventana->findChildren<QGroupBox*>())
        otros << grupo->title();
    boton->setText(conLetraLibre(boton->text(), otros));
}
