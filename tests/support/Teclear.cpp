/*
 * Puts text into a named control through real key events, so the focus changes and key handling of
 * the window run as they do for a user. Both entry points first focus the control, and stop with a
 * failure already recorded when that does not work.
 */
#include "support/Teclear.h"

#include "support/WidgetDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

// The control takes the focus, and a text box has what it holds selected; none when it does not.
QWidget* enfocar(QWidget& ventana, const QString& nombre)
{
    auto& control = findByName<QWidget>(ventana, nombre);
    control.setFocus(Qt::TabFocusReason);
    QWidget* foco = QApplication::focusWidget();
    if (foco != &control) {
        ADD_FAILURE() << nombre.toStdString() << " does not take the focus";
        return nullptr;
    }
    if (qobject_cast<QLineEdit*>(foco))
        QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
    return foco;
}

}  // namespace

void teclear(QWidget& ventana, const QString& nombre, const QString& texto)
{
    QWidget* foco = enfocar(ventana, nombre);
    if (!foco)
        return;
    QTest::keyClicks(foco, texto);
    // The focus widget is asked for again because the keys just sent may have moved the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void pegar(QWidget& ventana, const QString& nombre, const QString& texto)
{
    QApplication::clipboard()->setText(texto);
    QWidget* foco = enfocar(ventana, nombre);
    if (!foco)
        return;
    QTest::keyClick(foco, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}
