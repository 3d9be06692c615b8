/*
 * Checks a shown window as a keyboard user meets it, comparing the order in which Tab visits its
 * controls with the order in which the eye reads them. The chain is collected from the focused
 * control once round. The reading order is worked out from the same controls' positions, container
 * by container, and turned to start at the same control, so the two lists can be compared
 * directly. A separate pass gathers the mnemonics shown and reports letters used more than once.
 * Because everything starts from the focus, the window must be shown and its focus set first.
 */
#include "support/RecorridoTeclado.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QTabBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The screen a window must fit. With kMarco taken off the height, 1024 by 736 is left for the
// window itself.
const QSize kPantalla(1024, 768);
// Room for the title bar and borders that the window manager adds.
constexpr int kMarco = 32;
// Controls whose tops differ by less than this stand on one row.
constexpr int kToleranciaFila = 12;

QString nombre(const QWidget* control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

QStringList nombres(const QList<QWidget*>& controles)
{
    QStringList lista;
    for (const QWidget* c : controles)
        lista << nombre(c);
    return lista;
}

// As Tab does: a control that takes Tab focus itself, shown and enabled, inside the window.
bool tomaTab(QWidget* control, QWidget* ventana)
{
    return (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !control->focusProxy()
        && control->isVisibleTo(ventana) && control->isEnabled() && control->window() == ventana;
}

// Follows the focus chain once round. Without a focused control there is no starting point, and
// the list is empty.
QList<QWidget*> controlesTab(QWidget& ventana)
{
    QList<QWidget*> cadena;
    QWidget* inicio = ventana.focusWidget();
    if (!inicio)
        return cadena;
    QWidget* control = inicio;
    // The test comes after the step, so the starting control is itself examined before the walk
    // can end on it.
    do {
        if (tomaTab(control, &ventana))
            cadena << control;
        control = control->nextInFocusChain();
    } while (control && control != inicio);
    return cadena;
}

// Kinds of control without a read-only state answer false, so comprobarTeclado passes over them.
bool esCajaDeSoloLectura(const QWidget* control)
{
    if (auto* linea = qobject_cast<const QLineEdit*>(control))
        return linea->isReadOnly();
    if (auto* texto = qobject_cast<const QTextEdit*>(control))
        return texto->isReadOnly();
    if (auto* texto = qobject_cast<const QPlainTextEdit*>(control))
        return texto->isReadOnly();
    if (auto* numero = qobject_cast<const QAbstractSpinBox*>(control))
        return numero->isReadOnly();
    return false;
}

// Position in the window's own coordinates, which makes controls from different containers
// comparable.
QRect enVentana(const QWidget* control, const QWidget* ventana)
{
    return QRect(control->mapTo(ventana, QPoint(0, 0)), control->size());
}

// The child of `contenedor` that holds `control` (or the control itself).
QWidget* bloqueDe(QWidget* control, QWidget* contenedor)
{
    // Climbs until the parent is `contenedor`: for an edit inside a group box of the window, the
    // block is the group box. `control` must lie inside `contenedor`, otherwise the climb ends at
    // the topmost parent.
    QWidget* bloque = control;
    while (bloque->parentWidget() && bloque->parentWidget() != contenedor)
        bloque = bloque->parentWidget();
    return bloque;
}

// Reading order of `controles` inside `contenedor`: its children that hold them, row by
// row, each read whole before the next.
void leer(QWidget* contenedor, const QList<QWidget*>& controles, QWidget* ventana, QList<QWidget*>& orden)
{
    QList<QWidget*> bloques;
    for (QWidget* c : controles) {
        QWidget* b = bloqueDe(c, contenedor);
        if (!bloques.contains(b))
            bloques << b;
    }
    // A stable sort, so blocks with equal tops keep the order in which the Tab chain reached them.
    std::stable_sort(bloques.begin(), bloques.end(), [&](QWidget* a, QWidget* b) {
        return enVentana(a, ventana).top() < enVentana(b, ventana).top();
    });
    // Rows: a block whose top is close to the row's first top stands on that row.
    QList<QList<QWidget*>> filas;
    int arriba = 0;
    for (QWidget* b : bloques) {
        const int top = enVentana(b, ventana).top();
        // Measured from the first block of the row, not from the previous one, so small steps
        // cannot add up. Tops 100, 108 and 115 give a row with 100 and 108, and 115 starts the
        // next because 15 is not below 12.
        if (filas.isEmpty() || top - arriba >= kToleranciaFila) {
            filas.append(QList<QWidget*>());
            arriba = top;
        }
        filas.last() << b;
    }
    for (QList<QWidget*>& fila : filas) {
        std::stable_sort(fila.begin(), fila.end(), [&](QWidget* a, QWidget* b) {
            return enVentana(a, ventana).left() < enVentana(b, ventana).left();
        });
        for (QWidget* b : fila) {
            // The block is one of the controls itself, so there is nothing to open up.
            if (controles.contains(b)) {
                orden << b;
                continue;
            }
            // A container is read whole before its neighbour on the right: the same procedure runs
            // inside it with just the controls it holds, one level deeper each time.
            QList<QWidget*> dentro;
            for (QWidget* c : controles)
                if (b->isAncestorOf(c))
                    dentro << c;
            leer(b, dentro, ventana, orden);
        }
    }
}

}  // namespace

QStringList cadenaTab(QWidget& ventana)
{
    return nombres(controlesTab(ventana));
}

QStringList ordenVisual(QWidget& ventana)
{
    // Built from the very controls of cadenaTab, so the two lists can differ in order but not in
    // content.
    const QList<QWidget*> cadena = controlesTab(ventana);
    QList<QWidget*> orden;
    leer(&ventana, cadena, &ventana, orden);
    // Round from the control with the focus, as the chain is read.
    if (!cadena.isEmpty()) {
        // Reading order A,B,C with the focus on C becomes C,A,B, which starts where the chain
        // starts.
        const auto primero = std::find(orden.begin(), orden.end(), cadena.first());
        std::rotate(orden.begin(), primero, orden.end());
    }
    return nombres(orden);
}

namespace {

// The letter after a single '&', upper-cased; null without one.
QChar letraMnemonica(const QString& texto)
{
    // Stops one character early, because an '&' at the very end has no letter after it.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != '&')
            continue;
        // "&&" shows a literal ampersand, so both characters are skipped: "A && &B" gives B.
        if (texto[i + 1] == '&') {
            ++i;
            continue;
        }
        return texto[i + 1].toUpper();
    }
    return {};
}

}  // namespace

QStringList choquesDeMnemonicos(QWidget& ventana)
{
    QMap<QChar, QStringList> porLetra;
    auto anotar = [&](const QString& texto) {
        const QChar letra = letraMnemonica(texto);
        if (!letra.isNull())
            porLetra[letra] << QString(texto).remove('&');
    };
    // Visibility is judged relative to the window, so controls on a tab page not being shown do
    // not count, and two pages may use the same letter. Disabled controls do count.
    auto activo = [&](const QWidget* w) { return w == &ventana || w->isVisibleTo(&ventana); };
    for (auto* boton : ventana.findChildren<QAbstractButton*>())
        if (activo(boton))
            anotar(boton->text());
    // A label's mnemonic moves the focus to its buddy; without a buddy the letter leads nowhere
    // and is not noted.
    for (auto* etiqueta : ventana.findChildren<QLabel*>())
        if (activo(etiqueta) && etiqueta->buddy())
            anotar(etiqueta->text());
    for (auto* grupo : ventana.findChildren<QGroupBox*>())
        if (activo(grupo))
            anotar(grupo->title());
    for (auto* pestanas : ventana.findChildren<QTabBar*>())
        if (activo(pestanas))
            for (int i = 0; i < pestanas->count(); ++i)
                if (pestanas->isTabVisible(i))
                    anotar(pestanas->tabText(i));
    // Takes the titles on the bar, not the entries inside each menu.
    for (auto* menu : ventana.findChildren<QMenuBar*>())
        if (activo(menu))
            for (const QAction* accion : menu->actions())
                if (accion->isVisible())
                    anotar(accion->text());
    QStringList choques;
    for (auto it = porLetra.cbegin(); it != porLetra.cend(); ++it)
        if (it.value().size() > 1)
            choques << QString("Alt+%1: %2").arg(it.key(), it.value().join(" / "));
    return choques;
}

void comprobarTeclado(QWidget& ventana, const QString& primerFoco, const QStringList& orden)
{
    const std::string cual = nombre(&ventana).toStdString();
    // An ASSERT leaves this function but not the test that called it. The checks below are
    // EXPECTs, so one run reports all that fail.
    ASSERT_TRUE(ventana.isVisible()) << cual << " is not shown";

    QWidget* foco = ventana.focusWidget();
    EXPECT_EQ(foco ? nombre(foco) : QString("(none)"), primerFoco) << cual << ": the first focus";

    const QStringList cadena = cadenaTab(ventana);
    // An order given by the caller replaces the visual one altogether and must list the whole
    // chain.
    EXPECT_EQ(cadena, orden.isEmpty() ? ordenVisual(ventana) : orden) << cual << ": the Tab chain";

    for (QWidget* control : ventana.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&ventana) || !esCajaDeSoloLectura(control))
            continue;
        EXPECT_FALSE(tomaTab(control, &ventana)) << cual << ": Tab stops at the read-only " << nombre(control).toStdString();
        const QPalette& p = control->palette();
        // Looking read-only means that the box's background colour is the same as the window's.
        EXPECT_EQ(p.color(QPalette::Base), p.color(QPalette::Window))
            << cual << ": the read-only " << nombre(control).toStdString() << " does not look read-only";
    }
    for (auto* boton : ventana.findChildren<QPushButton*>()) {
        // A button without text, such as one with just an icon, has no place for a mnemonic and is
        // exempt.
        if (boton->isVisibleTo(&ventana) && !boton->text().isEmpty()) {
            EXPECT_TRUE(boton->text().contains('&')) << cual << ": no mnemonic on " << boton->text().toStdString();
        }
    }

    // The larger of the layout's hint and the minimum set by hand, taken for each dimension:
    // 800x700 and 900x500 give 900x700.
    const QSize minimo = ventana.minimumSizeHint().expandedTo(ventana.minimumSize());
    EXPECT_TRUE(minimo.width() <= kPantalla.width() && minimo.height() <= kPantalla.height() - kMarco)
        << cual << " needs " << minimo.width() << "x" << minimo.height();
    // A maximized window takes its size from the screen, so for it the minimum above is the check
    // that counts.
    if (!ventana.isMaximized()) {
        EXPECT_TRUE(ventana.width() <= kPantalla.width() && ventana.height() <= kPantalla.height() - kMarco)
            << cual << " opens at " << ventana.width() << "x" << ventana.height();
    }
}
