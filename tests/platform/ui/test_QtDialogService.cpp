#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `accion` on the message box once it is up; a box nobody handles is closed after a
// few seconds so the test fails instead of hanging.
void alAparecer(std::function<void(QMessageBox&)> accion)
{
    auto* intento = new QTimer;
    int restantes = 500;
    QObject::connect(intento, &QTimer::timeout, [intento, accion, restantes]() mutable {
        if (auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            intento->deleteLater();
            accion(*caja);
        } else if (--restantes == 0) {
            intento->deleteLater();
            ADD_FAILURE() << "no message box appeared";
        }
    });
    intento->start(10);
}

}  // namespace

TEST(QtDialogService, ShowsTheBoxAndAnswersTheButtonPressed)
{
    ui::QtDialogService servicio;
    struct Caso {
        ui::MessageButtons botones;
        QMessageBox::StandardButton pulsado;
        ui::MessageResult esperado;
    };
    const Caso casos[] = {
        {ui::MessageButtons::YesNo, QMessageBox::Yes, ui::MessageResult::Yes},
        {ui::MessageButtons::YesNo, QMessageBox::No, ui::MessageResult::No},
        {ui::MessageButtons::OkCancel, QMessageBox::Cancel, ui::MessageResult::Cancel},
        {ui::MessageButtons::AbortRetryIgnore, QMessageBox::Retry, ui::MessageResult::Retry},
    };
    for (const Caso& c : casos) {
        QString titulo, texto;
        alAparecer([&](QMessageBox& caja) {
            titulo = caja.windowTitle();
            texto = caja.text();
            EXPECT_EQ(caja.textFormat(), Qt::PlainText);
            caja.button(c.pulsado)->click();
        });
        EXPECT_EQ(servicio.showMessage(ui::MessageIcon::Question, "ATENCIÓN!!!", "<b>Uno</b>\rDos", c.botones),
                  c.esperado);
        EXPECT_EQ(titulo, "ATENCIÓN!!!");
        EXPECT_EQ(texto, "<b>Uno</b>\nDos");
    }
}

// Esc and the box's close button choose nothing: a question with Cancelar answers Cancelar.
TEST(QtDialogService, EscapeOrTheCloseButtonAnswerTheHarmlessButton)
{
    ui::QtDialogService servicio;
    struct Caso {
        ui::MessageButtons botones;
        bool conEscape;
        ui::MessageResult esperado;
    };
    const Caso casos[] = {
        {ui::MessageButtons::YesNo, true, ui::MessageResult::No},
        {ui::MessageButtons::YesNoCancel, true, ui::MessageResult::Cancel},
        {ui::MessageButtons::YesNoCancel, false, ui::MessageResult::Cancel},
    };
    for (const Caso& c : casos) {
        alAparecer([&](QMessageBox& caja) {
            if (c.conEscape)
                QTest::keyClick(&caja, Qt::Key_Escape);
            else
                caja.close();
        });
        EXPECT_EQ(servicio.showMessage(ui::MessageIcon::Question, "", "¿Seguro?", c.botones), c.esperado);
    }
}

// With Qt's Spanish words, as the program loads them, each answer of the save question has an
// Alt letter of its own, and Alt with Cancelar's answers Cancelar.
TEST(QtDialogService, EachAnswerOfAQuestionHasItsOwnAltLetter)
{
    QTranslator traductor;
    ASSERT_TRUE(traductor.load(QLocale(QLocale::Spanish, QLocale::Argentina), "qtbase", "_",
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&traductor);
    ui::QtDialogService servicio;
    QStringList textos;
    alAparecer([&](QMessageBox& caja) {
        for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            textos << caja.button(b)->text();
        caja.activateWindow();
        QTest::keyClick(&caja, Qt::Key_C, Qt::AltModifier);
        // A box the letter left open answers Sí, so that the test fails instead of waiting.
        QTimer::singleShot(2000, &caja, [&caja] { caja.button(QMessageBox::Yes)->click(); });
    });
    const ui::MessageResult respuesta = servicio.showMessage(
        ui::MessageIcon::Question, "ATENCIÓN!!!", "¿Desea guardar los cambios antes de cerrar?",
        ui::MessageButtons::YesNoCancel);
    QCoreApplication::removeTranslator(&traductor);
    EXPECT_EQ(textos, (QStringList{"&Sí", "&No", "&Cancelar"}));
    EXPECT_EQ(respuesta, ui::MessageResult::Cancel);
}

// A title bar shows its title whole only in a box wide enough for it and the bar's buttons.
TEST(QtDialogService, AShortMessageLeavesRoomForItsTitle)
{
    ui::QtDialogService servicio;
    int ancho = 0;
    int necesario = 0;
    alAparecer([&](QMessageBox& caja) {
        ancho = caja.width();
        necesario = QFontMetrics(caja.font()).horizontalAdvance(caja.windowTitle());
        caja.button(QMessageBox::Ok)->click();
    });
    servicio.showMessage(ui::MessageIcon::Information, "INFORMACIÓN!!!", "Hecho", ui::MessageButtons::Ok);
    EXPECT_GE(ancho, necesario + 150);
}
