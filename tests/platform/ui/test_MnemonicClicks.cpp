#include "platform/ui/MnemonicClicks.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A window with a button, a check box, a disabled button and two buttons that share a letter,
// shown and active so that shortcuts and focus work for real.
struct VentanaConAtajos {
    QWidget ventana;
    QPushButton* guardar = new QPushButton("&Guardar", &ventana);
    QCheckBox* todos = new QCheckBox("&Todos", &ventana);
    QPushButton* apagado = new QPushButton("&Borrar", &ventana);
    QPushButton* repetido1 = new QPushButton("&Repetir", &ventana);
    QPushButton* repetido2 = new QPushButton("&Reubicar", &ventana);
    QHash<QAbstractButton*, int> clics;

    VentanaConAtajos()
    {
        static const bool instalado = (ui::clickMnemonicsAtOnce(), true);
        (void)instalado;
        auto* capa = new QVBoxLayout(&ventana);
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(guardar), static_cast<QAbstractButton*>(todos),
                                   static_cast<QAbstractButton*>(apagado), static_cast<QAbstractButton*>(repetido1),
                                   static_cast<QAbstractButton*>(repetido2)}) {
            capa->addWidget(b);
            QObject::connect(b, &QAbstractButton::clicked, [this, b] { ++clics[b]; });
        }
        apagado->setEnabled(false);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
};

// The click comes with the key itself, before the event loop runs again.
TEST(MnemonicClicks, AButtonsMnemonicClicksItAtOnce)
{
    VentanaConAtajos v;
    QTest::keyClick(&v.ventana, Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(v.clics.value(v.guardar), 1);

    // A check box changes and takes the focus, as with Qt's own activation.
    QTest::keyClick(&v.ventana, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(v.clics.value(v.todos), 1);
    EXPECT_TRUE(v.todos->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), v.todos);
}

TEST(MnemonicClicks, ADisabledOrSharedMnemonicClicksNothing)
{
    VentanaConAtajos v;
    v.guardar->setFocus();
    QTest::keyClick(&v.ventana, Qt::Key_B, Qt::AltModifier);
    // Two buttons with one letter: the first press moves the focus to one of them, no click.
    QTest::keyClick(&v.ventana, Qt::Key_R, Qt::AltModifier);
    QTest::qWait(150);
    EXPECT_TRUE(v.clics.isEmpty());
    EXPECT_TRUE(QApplication::focusWidget() == v.repetido1 || QApplication::focusWidget() == v.repetido2);
}

}  // namespace
