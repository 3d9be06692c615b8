#include "support/Teclear.h"

#include "support/WidgetDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void teclear(QWidget& ventana, const QString& nombre, const QString& texto)
{
    auto& control = findByName<QWidget>(ventana, nombre);
    control.setFocus(Qt::TabFocusReason);
    QWidget* foco = QApplication::focusWidget();
    if (foco != &control) {
        ADD_FAILURE() << nombre.toStdString() << " does not take the focus";
        return;
    }
    if (qobject_cast<QLineEdit*>(foco))
        QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(foco, texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}
