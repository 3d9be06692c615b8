/*
 * Builds a small dialog that reads in order and checks that the keyboard checker accepts it, then
 * spoils one thing at a time and checks that the matching fault is reported. A case spoils its own
 * window first, shows it, and only then runs the checker. The checker's failures are intercepted
 * on the way and come back as text, so an expected failure does not fail the running test.
 */
#include "support/RecorridoTeclado.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Two groups side by side (a and b on the left, c on the right) over a row of two buttons;
// built in reading order, so Tab follows it until a case changes something.
struct Ventana {
    // Qt appends each new child to the Tab chain, so the order of the `crear` calls is the Tab
    // order; the layouts only place the controls.
    Ventana()
    {
        auto* izquierda = new QGroupBox("Izquierda", &dialogo);
        auto* derecha = new QGroupBox("Derecha", &dialogo);
        a = crear<QLineEdit>("a", izquierda);
        b = crear<QComboBox>("b", izquierda);
        c = crear<QLineEdit>("c", derecha);
        auto* filasIzquierda = new QFormLayout(izquierda);
        filasIzquierda->addRow("A", a);
        filasIzquierda->addRow("B", b);
        auto* filasDerecha = new QFormLayout(derecha);
        filasDerecha->addRow("C", c);
        aceptar = crear<QPushButton>("aceptar", &dialogo);
        aceptar->setText("&Aceptar");
        cancelar = crear<QPushButton>("cancelar", &dialogo);
        cancelar->setText("&Cancelar");
        auto* grupos = new QHBoxLayout;
        grupos->addWidget(izquierda);
        grupos->addWidget(derecha);
        auto* botones = new QHBoxLayout;
        botones->addWidget(aceptar);
        botones->addWidget(cancelar);
        auto* columna = new QVBoxLayout(&dialogo);
        columna->addLayout(grupos);
        columna->addLayout(botones);
    }
    template <class T>
    T* crear(const char* nombre, QWidget* padre)
    {
        auto* control = new T(padre);
        // `cadenaTab` answers these names, so the expected lists are written with them.
        control->setObjectName(nombre);
        return control;
    }
    // ASSERT_TRUE returns on failure, so it cannot stand in the constructor; it leaves only this
    // function and the test goes on.
    void mostrar()
    {
        // Asked for before the window is up, the focus is remembered and reaches `a` once the
        // window is active.
        a->setFocus();
        dialogo.show();
        QApplication::setActiveWindow(&dialogo);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    }

    // Owns the controls through Qt's parent tree: the pointers below are never deleted by hand and
    // die with it.
    QDialog dialogo;
    QLineEdit* a;
    QComboBox* b;
    QLineEdit* c;
    QPushButton* aceptar;
    QPushButton* cancelar;
};

// The messages of the failures that `comprobar` reports, kept from the running test.
QStringList fallas(const std::function<void()>& comprobar)
{
    ::testing::TestPartResultArray resultados;
    {
        ::testing::ScopedFakeTestPartResultReporter espia(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &resultados);
        // Failures raised in this thread are caught only until the block ends; then the former
        // reporter is back.
        comprobar();
    }
    QStringList mensajes;
    for (int i = 0; i < resultados.size(); ++i)
        mensajes << QString::fromStdString(resultados.GetTestPartResult(i).message());
    return mensajes;
}

}  // namespace

TEST(RecorridoTeclado, AWindowReadInOrderPasses)
{
    Ventana v;
    v.mostrar();
    EXPECT_EQ(cadenaTab(v.dialogo), (QStringList{"a", "b", "c", "aceptar", "cancelar"}));
    EXPECT_EQ(ordenVisual(v.dialogo), cadenaTab(v.dialogo));
    EXPECT_EQ(fallas([&] { comprobarTeclado(v.dialogo, "a"); }), QStringList());
    // Disabled and hidden controls are passed by, as Tab passes them.
    v.b->setEnabled(false);
    v.aceptar->hide();
    EXPECT_EQ(cadenaTab(v.dialogo), (QStringList{"a", "c", "cancelar"}));
}

TEST(RecorridoTeclado, EachFaultIsReportedNamingTheControl)
{
    struct Caso {
        const char* falla;
        std::function<void(Ventana&)> estropear;
        const char* primerFoco;
        // A piece of the message, looked for in all the failures joined: a case also passes when
        // others come with it.
        const char* mensaje;
    };
    // setTabOrder moves its second control to just after the first: with `a` and `c` the chain
    // begins a, c, b, while the eye reads a, b, c.
    const Caso casos[] = {
        {"order", [](Ventana& v) { QWidget::setTabOrder(v.a, v.c); }, "a", "the Tab chain"},
        {"a group read by halves", [](Ventana& v) { QWidget::setTabOrder(v.c, v.b); }, "a", "the Tab chain"},
        {"first focus", [](Ventana&) {}, "b", "the first focus"},
        {"read-only box in the chain", [](Ventana& v) { v.c->setReadOnly(true); }, "a", "Tab stops at the read-only c"},
        {"no mnemonic", [](Ventana& v) { v.cancelar->setText("Cancelar"); }, "a", "no mnemonic on Cancelar"},
        {"too big", [](Ventana& v) { v.dialogo.setMinimumSize(1100, 500); }, "a", "needs 1100x"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falla);
        Ventana v;
        c.estropear(v);
        v.mostrar();
        const QStringList mensajes = fallas([&] { comprobarTeclado(v.dialogo, c.primerFoco); });
        EXPECT_TRUE(mensajes.join('\n').contains(c.mensaje)) << mensajes.join('\n').toStdString();
    }
    // A read-only box out of the chain must still look read-only.
    Ventana v;
    v.c->setReadOnly(true);
    // Tab passes by a box with ClickFocus, so the fault left to report is its look.
    v.c->setFocusPolicy(Qt::ClickFocus);
    v.mostrar();
    EXPECT_TRUE(fallas([&] { comprobarTeclado(v.dialogo, "a"); }).join('\n').contains("does not look read-only"));
}
