/*
 * Drives and reads the controls of a form under test. The helpers find a control by name on each
 * call and keep no state between calls. List choices and texts set whole go straight to the
 * control, while typed keys and mouse clicks go through QTest as events. The two key helpers share
 * enfocado, which picks the receiver anew for each key, so a key that moves the focus changes
 * where the next one lands.
 */
#include "ControlesDePrueba.h"

#include "platform/ui/DataGrid.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

void elegir(QWidget& v, const char* lista, const QString& texto)
{
    auto& combo = findByName<QComboBox>(v, lista);
    const int i = combo.findText(texto);
    // A failed ASSERT leaves only this function; the calling test goes on with its next step.
    ASSERT_GE(i, 0) << lista << ": no entry " << texto.toStdString();
    combo.setCurrentIndex(i);
    // Qt sends activated only for a user's choice, not for setCurrentIndex, so it is emitted by
    // hand, even when the entry was already current.
    emit combo.activated(i);
}

QStringList entradas(QWidget& v, const char* lista)
{
    auto& combo = findByName<QComboBox>(v, lista);
    QStringList textos;
    for (int i = 0; i < combo.count(); ++i)
        textos << combo.itemText(i);
    return textos;
}

QString elegida(QWidget& v, const char* lista)
{
    return findByName<QComboBox>(v, lista).currentText();
}

void escribir(QWidget& v, const char* caja, const QString& texto)
{
    findByName<QLineEdit>(v, caja).setText(texto);
}

namespace {

QWidget& enfocado(QWidget& v)
{
    QWidget* foco = QApplication::focusWidget();
    // isAncestorOf is false for v itself, but the fallback is then v too.
    return foco && v.isAncestorOf(foco) ? *foco : v;
}

}  // namespace

void teclear(QWidget& v, const char* control, const QString& texto)
{
    auto& destino = findByName<QWidget>(v, control);
    // Qt gives focusWidget only within the active window, so the activation comes before the focus
    // check.
    v.activateWindow();
    destino.setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), &destino) << control << " does not take the focus";
    // Letters beyond ASCII (ó, ñ) travel as the text of their key, as a keyboard sends them.
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, &enfocado(v), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

void pulsar(QWidget& v, Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    QTest::keyClick(&enfocado(v), tecla, modificadores);
    // A button pressed by its letter clicks once its short press animation ends.
    if (modificadores & Qt::AltModifier)
        QTest::qWait(250);
}

QString texto(QWidget& v, const char* caja)
{
    return findByName<QLineEdit>(v, caja).text();
}

bool habilitado(QWidget& v, const char* control)
{
    return findByName<QWidget>(v, control).isEnabled();
}

bool visible(QWidget& v, const char* control)
{
    // Takes v as if it were shown: a hidden parent between v and the control counts, v itself
    // being hidden does not.
    return findByName<QWidget>(v, control).isVisibleTo(&v);
}

void clicarEnFila(QWidget& v, const char* nombre, int fila)
{
    auto& grilla = findByName<ui::DataGrid>(v, nombre);
    int columna = 0;
    while (columna < grilla.model()->columnCount() && grilla.isColumnHidden(columna))
        ++columna;
    // visualRect is in viewport coordinates, so the row is brought into view before its centre is
    // clicked.
    grilla.scrollTo(grilla.model()->index(fila, columna));
    const QRect celda = grilla.visualRect(grilla.model()->index(fila, columna));
    ASSERT_TRUE(celda.isValid()) << nombre << ": row " << fila << " not shown";
    QTest::mouseClick(grilla.viewport(), Qt::LeftButton, {}, celda.center());
}

void clicarFila(QWidget& v, const char* nombre, int fila)
{
    clicarEnFila(v, nombre, fila);
    ASSERT_EQ(findByName<ui::DataGrid>(v, nombre).currentIndex().row(), fila)
        << nombre << ": the click did not reach row " << fila;
}
