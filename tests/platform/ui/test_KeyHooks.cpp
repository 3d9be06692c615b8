#include "platform/ui/KeyHooks.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/ScriptedDialogService.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with three boxes and a button, shown and active so that focus moves for real.
struct Ventana {
    QWidget ventana;
    QLineEdit* primero = new QLineEdit(&ventana);
    QLineEdit* segundo = new QLineEdit(&ventana);
    QPushButton* boton = new QPushButton("Aceptar", &ventana);
    QLineEdit* tercero = new QLineEdit(&ventana);
    int clics = 0;

    Ventana()
    {
        auto* capa = new QVBoxLayout(&ventana);
        for (QWidget* w : {static_cast<QWidget*>(primero), static_cast<QWidget*>(segundo),
                           static_cast<QWidget*>(boton), static_cast<QWidget*>(tercero)})
            capa->addWidget(w);
        boton->setFocusPolicy(Qt::StrongFocus);
        QObject::connect(boton, &QPushButton::clicked, [this] { ++clics; });
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
};

}  // namespace

TEST(EnterAsTab, EnterAndTheKeypadEnterMoveToTheNextControl)
{
    Ventana v;
    ui::installEnterAsTab(&v.ventana);
    v.primero->setFocus();
    QTest::keyClick(v.primero, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.segundo);
    QTest::keyClick(v.segundo, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), v.boton);
    EXPECT_EQ(v.primero->text(), "");
}

TEST(EnterAsTab, AMultiLineBoxMovesOnInsteadOfTakingATab)
{
    Ventana v;
    auto* notas = new QPlainTextEdit(&v.ventana);
    v.ventana.layout()->addWidget(notas);
    ui::installEnterAsTab(&v.ventana);
    notas->setFocus();
    QTest::keyClick(notas, Qt::Key_Return);
    EXPECT_EQ(notas->toPlainText(), "");
    EXPECT_NE(QApplication::focusWidget(), notas);
}

TEST(EnterAsTab, AFocusedButtonIsStillPressedByEnter)
{
    Ventana v;
    ui::installEnterAsTab(&v.ventana);
    v.boton->setFocus();
    QTest::keyClick(v.boton, Qt::Key_Return);
    EXPECT_EQ(v.clics, 1);
    EXPECT_EQ(QApplication::focusWidget(), v.boton);
}

TEST(EnterAsTab, WidgetsOutsideTheScopeKeepEnter)
{
    Ventana v;
    ui::installEnterAsTab(v.segundo);
    v.primero->setFocus();
    QTest::keyClick(v.primero, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.primero);
    v.segundo->setFocus();
    QTest::keyClick(v.segundo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v.boton);
}

TEST(KeyFilterHook, TypedCharactersAreKeptReplacedOrDiscarded)
{
    QLineEdit caja;
    ui::installKeyFilter(&caja, [](int c) {
        if (c >= 'a' && c <= 'z')
            return c - 32;
        return c == 'x' || (c >= '0' && c <= '9') ? 0 : c;
    });
    QTest::keyClicks(&caja, "ab1C-2z");
    EXPECT_EQ(caja.text(), "ABC-Z");
}

TEST(KeyFilterHook, BackspaceAndEnterGoThroughTheFilterButTabEscapeAndShortcutsDoNot)
{
    Ventana v;
    QList<int> vistos;
    ui::installKeyFilter(v.primero, [&vistos](int c) {
        vistos << c;
        return c == 'a' ? c : 0;  // keeps only "a": Backspace and Enter are discarded
    });
    v.primero->setFocus();
    QTest::keyClicks(v.primero, "aa");
    QTest::keyClick(v.primero, Qt::Key_Backspace);
    QTest::keyClick(v.primero, Qt::Key_Return);
    QTest::keyClick(v.primero, Qt::Key_A, Qt::ControlModifier);  // select all, untouched by the filter
    EXPECT_EQ(v.primero->text(), "aa");
    EXPECT_EQ(v.primero->selectedText(), "aa");
    EXPECT_EQ(vistos, QList<int>({'a', 'a', 8, 13}));

    QTest::keyClick(v.primero, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), v.segundo);
}

TEST(KeyFilterHook, AReplacementRespectsTheMaskOfTheBox)
{
    ui::MaskedDateEdit caja;
    ui::installKeyFilter(&caja, [](int c) { return c == 'o' ? int('0') : c; });
    QTest::keyClicks(&caja, "1o");
    EXPECT_EQ(caja.maskedText(), "10/__/____");
}

namespace {

// Capitals only, as the name boxes of the program: small letters, Spanish ones too, become
// capitals; anything but letters and blanks is refused.
int soloMayusculas(int c)
{
    const QChar letra(c);
    if (!letra.isLetter() && c != ' ')
        return 0;
    return letra.toUpper().unicode();
}

int soloDigitos(int c)
{
    return c >= '0' && c <= '9' ? c : 0;
}

// The Paste entry of the box's own context menu, as a right click shows it.
void pegarConMenu(QLineEdit& caja)
{
    std::unique_ptr<QMenu> menu(caja.createStandardContextMenu());
    for (QAction* accion : menu->actions()) {
        const QString texto = accion->text().remove('&');
        if (texto.startsWith("Paste") || texto.startsWith("Pegar")) {
            accion->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no Paste in the context menu";
}

// A letter composed through an input method: the dead key shows as preedit, then the
// composed letter is committed.
void componer(QWidget& caja, const QString& muerta, const QString& letra)
{
    QInputMethodEvent previa(muerta, {});
    QCoreApplication::sendEvent(&caja, &previa);
    QInputMethodEvent final_;
    final_.setCommitString(letra);
    QCoreApplication::sendEvent(&caja, &final_);
}

}  // namespace

// Text that does not come as a plain key press passes the same filter: a paste with the keys or
// the context menu, and a letter composed through an input method.
TEST(KeyFilterHook, PastedAndComposedTextIsFilteredAsTyped)
{
    Ventana v;
    ui::installKeyFilter(v.primero, soloMayusculas);
    ui::installKeyFilter(v.segundo, soloDigitos);

    v.primero->setFocus();
    QApplication::clipboard()->setText("martín 2");
    QTest::keyClick(v.primero, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(v.primero->text(), "MARTÍN ");
    componer(*v.primero, "´", "í");
    EXPECT_EQ(v.primero->text(), "MARTÍN Í");
    EXPECT_EQ(v.primero->cursorPosition(), 8);

    v.segundo->setFocus();
    QApplication::clipboard()->setText("12ab\n3");
    pegarConMenu(*v.segundo);
    EXPECT_EQ(v.segundo->text(), "123");
    // Pasted in the middle: only what is pasted is filtered, and the caret follows it.
    v.segundo->setCursorPosition(1);
    QApplication::clipboard()->setText("x4y5");
    QTest::keyClick(v.segundo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(v.segundo->text(), "14523");
    EXPECT_EQ(v.segundo->cursorPosition(), 3);

    // The middle button pastes the selection where the desktop has one.
    if (QApplication::clipboard()->supportsSelection()) {
        v.primero->clear();
        QApplication::clipboard()->setText("josé", QClipboard::Selection);
        QTest::mouseClick(v.primero, Qt::MiddleButton);
        EXPECT_EQ(v.primero->text(), "JOSÉ");
    }
}

// What the box held already is not the edit's: a loaded text keeps what the filter would
// refuse, and a mask keeps its separators.
TEST(KeyFilterHook, OnlyTheArrivingTextIsFiltered)
{
    Ventana v;
    ui::installKeyFilter(v.primero, soloMayusculas);
    v.primero->setText("AV. SAN MARTÍN");
    v.primero->setFocus();
    v.primero->end(false);
    QApplication::clipboard()->setText(" y belgrano");
    QTest::keyClick(v.primero, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(v.primero->text(), "AV. SAN MARTÍN Y BELGRANO");

    // A document number: the mask keeps its places, the pasted letter comes out a capital.
    v.segundo->setInputMask("x0000000; ");
    ui::installKeyFilter(v.segundo, [](int c) { return soloDigitos(c) != 0 ? c : soloMayusculas(c); });
    v.segundo->setFocus();
    v.segundo->setCursorPosition(0);
    QApplication::clipboard()->setText("f1234567");
    QTest::keyClick(v.segundo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(v.segundo->text(), "F1234567");

    ui::MaskedDateEdit fecha;
    ui::installKeyFilter(&fecha, soloDigitos);
    fecha.setFocus();
    fecha.setCursorPosition(0);
    QApplication::clipboard()->setText("12/05/2020");
    QTest::keyClick(&fecha, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(fecha.maskedText(), "12/05/2020");
}

// Every line edit holds one line of what a person types, filtered or not, whatever way the text
// comes: a line break or a tab becomes a blank (which the filter may still refuse), and a text
// holding a character no one types is refused whole, in words, leaving the box as it was.
TEST(OneLineBox, ALineBreakBecomesABlankAndACharacterNoOneTypesIsRefused)
{
    const QChar rlo(0x202E);
    const struct {
        const char* caso;
        ui::KeyFilter filtro;
        QString pegado;
        QString queda;      // the box's text after the paste, from "PEREZ"
        QString rechazado;  // the character refused; none: taken
    } casos[] = {
        {"no filter", {}, "ana\nde la\tcruz\r\nx", "PEREZana de la cruz x", {}},
        {"letters", soloMayusculas, " gómez\nde", "PEREZ GÓMEZ DE", {}},
        {"digits: the blank is refused by the filter", soloDigitos, "12\n34", "PEREZ1234", {}},
        {"right-to-left override", {}, QString("GOMEZ") + rlo + "ZEL", "PEREZ", rlo},
        {"isolate, filtered", soloMayusculas, QString("ana") + QChar(0x2067), "PEREZ", QChar(0x2067)},
        {"escape sequence", {}, QString(QChar(27)) + "[2J", "PEREZ", QChar(27)},
        {"bell", soloMayusculas, QString("ana") + QChar(7), "PEREZ", QChar(7)},
        {"NUL inside a name", {}, QString("ANA") + QChar(0) + "MARIA", "PEREZ", QChar(0)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ScriptedDialogService dialogos;
        Ventana v;
        if (c.filtro)
            ui::installKeyFilter(v.primero, c.filtro);
        v.primero->setText("PEREZ");
        v.primero->setFocus();
        v.primero->end(false);
        QApplication::clipboard()->setText(c.pegado);
        if (c.rechazado.isEmpty()) {
            QTest::keyClick(v.primero, Qt::Key_V, Qt::ControlModifier);
        } else {
            dialogos.answer();
            pegarConMenu(*v.primero);
        }
        EXPECT_EQ(v.primero->text(), c.queda);
        if (c.rechazado.isEmpty()) {
            EXPECT_TRUE(dialogos.boxes().isEmpty());
            continue;
        }
        EXPECT_EQ(v.primero->cursorPosition(), 5);
        ASSERT_EQ(dialogos.boxes().size(), 1);
        EXPECT_EQ(dialogos.boxes()[0].title, ui::untypeableTitle());
        EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Critical);
        EXPECT_EQ(dialogos.boxes()[0].text, ui::untypeableRefusal(c.rechazado));
    }
    // The character is named by its escape, whatever it shows or hides.
    EXPECT_EQ(ui::untypeableRefusal(rlo),
              "El texto que se quiso agregar tiene un carácter que no se puede escribir (\\u{202E}): no se agregó.");

    // An editable list's box, and a letter composed through an input method, hold to the same rule.
    ScriptedDialogService dialogos;
    Ventana v;
    QComboBox lista(&v.ventana);
    lista.setEditable(true);
    lista.show();
    lista.setFocus();
    QApplication::clipboard()->setText("SAN\nJUAN");
    QTest::keyClick(&lista, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(lista.currentText(), "SAN JUAN");
    v.segundo->setFocus();
    dialogos.answer();
    componer(*v.segundo, "´", QString("A") + QChar(0x202D));
    EXPECT_EQ(v.segundo->text(), "");
    EXPECT_EQ(dialogos.texts(), QStringList({ui::untypeableRefusal(QString(QChar(0x202D)))}));
}

TEST(CaretAtStart, AClickOrTheFocusInAnEmptyMaskedBoxTypesFromItsFirstPlace)
{
    Ventana v;
    for (QLineEdit* caja : {v.segundo, v.tercero}) {
        caja->setInputMask("x0000000; ");
        caja->setMinimumWidth(300);
        ui::installCaretAtStartWhenEmpty(caja);
    }
    v.primero->setFocus();

    // A click near the right end of the empty box, then the number typed.
    QTest::mouseClick(v.segundo, Qt::LeftButton, {}, QPoint(v.segundo->width() - 10, v.segundo->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), v.segundo);
    QTest::keyClicks(QApplication::focusWidget(), "30111222");
    EXPECT_EQ(v.segundo->text(), "30111222");

    // A box with a number keeps the caret where the click puts it.
    QTest::mouseClick(v.segundo, Qt::LeftButton, {}, QPoint(v.segundo->width() - 10, v.segundo->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_GT(v.segundo->cursorPosition(), 0);

    // Reached with Tab.
    v.boton->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), v.tercero);
    QTest::keyClicks(QApplication::focusWidget(), "M1234567");
    EXPECT_EQ(v.tercero->text(), "M1234567");
}

TEST(TypeAhead, WithNothingChosenTheFirstDownInTheOpenListChoosesTheFirstEntry)
{
    Ventana v;
    auto* lista = new QComboBox(&v.ventana);
    lista->addItems({"ALBERTI", "CARHUÉ", "PEÑA"});
    lista->setCurrentIndex(-1);
    ui::installTypeAhead(lista);
    v.ventana.layout()->addWidget(lista);
    lista->show();
    lista->setFocus();
    const auto abrirYBajar = [&](int bajadas) {
        QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
        QCoreApplication::processEvents();
        ASSERT_TRUE(lista->view()->isVisible());
        for (int i = 0; i < bajadas; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    abrirYBajar(1);
    EXPECT_EQ(lista->currentText(), "ALBERTI");
    // Once an entry is chosen, Down goes on from it.
    abrirYBajar(1);
    EXPECT_EQ(lista->currentText(), "CARHUÉ");
    lista->setCurrentIndex(-1);
    abrirYBajar(2);
    EXPECT_EQ(lista->currentText(), "CARHUÉ");
}
