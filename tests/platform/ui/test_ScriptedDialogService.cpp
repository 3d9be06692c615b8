#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using ui::MessageButtons;
using ui::MessageIcon;
using ui::MessageResult;

namespace {

// Asks for the instance again on every call and must not cache it: the object behind it changes
// whenever a ScriptedDialogService is created or destroyed.
ui::DialogService& servicio()
{
    return ui::DialogService::instance();
}

// A window with an Aceptar button that accepts and an Otra button that opens a second window.
class DosBotones : public QDialog {
public:
    DosBotones()
    {
        setObjectName("DOS_BOTONES");
        auto* aceptar = new QPushButton("Aceptar", this);
        aceptar->setObjectName("BTN_ACEPTAR");
        auto* otra = new QPushButton("Otra", this);
        otra->setObjectName("BTN_OTRA");
        auto* oculto = new QPushButton("Oculto", this);
        oculto->setObjectName("BTN_OCULTO");
        // Hidden explicitly, so it stays hidden even when the window that holds it is shown.
        oculto->hide();
        auto* capa = new QVBoxLayout(this);
        capa->addWidget(aceptar);
        capa->addWidget(otra);
        capa->addWidget(oculto);
        connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
        // The second window lives on the handler's stack, so runModal must finish with it before
        // the click returns. Its result is kept in a member because the clicked signal cannot hand
        // one back.
        connect(otra, &QPushButton::clicked, this, [this] {
            QDialog interna;
            interna.setObjectName("INTERNA");
            resultadoInterna = servicio().runModal(interna);
        });
    }
    // -1 is neither Rejected (0) nor Accepted (1), so it shows that the second window has not run.
    int resultadoInterna = -1;
};

}  // namespace

TEST(ScriptedDialogService, RecordsEveryBoxAndAnswersFromTheQueueInOrder)
{
    ScriptedDialogService dialogos;
    dialogos.answer(MessageResult::Yes);
    dialogos.answer(MessageResult::Ok);
    dialogos.answer(MessageResult::Cancel);

    EXPECT_EQ(servicio().showMessage(MessageIcon::Question, "ATENCIÓN!!!", "¿Seguro?", MessageButtons::YesNo),
              MessageResult::Yes);
    EXPECT_EQ(servicio().showMessage(MessageIcon::Information, "Base de datos", "Uno", MessageButtons::Ok),
              MessageResult::Ok);
    EXPECT_EQ(servicio().showMessage(MessageIcon::None, "", "Dos", MessageButtons::OkCancel), MessageResult::Cancel);

    // Fatal on purpose: the lines below index into the list and would read past its end if a box
    // were absent.
    ASSERT_EQ(dialogos.boxes().size(), 3);
    EXPECT_EQ(dialogos.boxes()[0].icon, MessageIcon::Question);
    EXPECT_EQ(dialogos.boxes()[0].title, "ATENCIÓN!!!");
    EXPECT_EQ(dialogos.boxes()[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(dialogos.boxes()[1].title, "Base de datos");
    EXPECT_EQ(dialogos.texts(), QStringList({"¿Seguro?", "Uno", "Dos"}));
    EXPECT_EQ(dialogos.pending(), 0);
}

// A box closed without choosing answers as the real one does on Esc or its close button.
TEST(ScriptedDialogService, ADismissedBoxAnswersWhatEscapeAnswers)
{
    ScriptedDialogService dialogos;
    const std::pair<MessageButtons, MessageResult> casos[] = {{MessageButtons::YesNo, MessageResult::No},
                                                             {MessageButtons::YesNoCancel, MessageResult::Cancel},
                                                             {MessageButtons::OkCancel, MessageResult::Cancel}};
    // One service serves all three rounds. Each dismissal is used up by the box that follows it,
    // which is why nothing is pending at the end.
    for (const auto& [botones, esperada] : casos) {
        dialogos.dismiss();
        EXPECT_EQ(servicio().showMessage(MessageIcon::Question, "", "¿Seguro?", botones), esperada);
    }
    EXPECT_EQ(dialogos.pending(), 0);
}

TEST(ScriptedDialogService, AnUnexpectedBoxFailsTheTestAndAnswersTheHarmlessButton)
{
    struct Caso {
        MessageButtons botones;
        MessageResult esperado;
    };
    const Caso casos[] = {
        {MessageButtons::Ok, MessageResult::Ok},
        {MessageButtons::YesNo, MessageResult::No},
        {MessageButtons::OkCancel, MessageResult::Cancel},
        {MessageButtons::YesNoCancel, MessageResult::Cancel},
        {MessageButtons::RetryCancel, MessageResult::Cancel},
        {MessageButtons::AbortRetryIgnore, MessageResult::Abort},
    };
    for (const Caso& c : casos) {
        // A new service for each case, so that texts() holds this case's box alone.
        ScriptedDialogService dialogos;
        // No case expects Ignore, so an answer that was never assigned shows up as a mismatch.
        MessageResult respuesta = MessageResult::Ignore;
        // The assignment is made inside the macro's statement so that both the failure and the
        // returned answer can be checked.
        EXPECT_NONFATAL_FAILURE(
            respuesta = servicio().showMessage(MessageIcon::Critical, "ERROR!!!", "Inesperado", c.botones),
            "unexpected message box");
        EXPECT_EQ(respuesta, c.esperado) << describe(c.botones).toStdString();
        EXPECT_EQ(dialogos.texts(), QStringList{"Inesperado"});
    }
}

TEST(ScriptedDialogService, AnAnswerThatIsNotAButtonOfTheBoxFails)
{
    ScriptedDialogService dialogos;
    // Yes is no button of an Ok box, so the call fails and answers Ok, as a box with nothing
    // queued does. The refused answer must also leave the queue, or the service would report it
    // again on destruction.
    dialogos.answer(MessageResult::Yes);
    MessageResult respuesta = MessageResult::Ignore;
    EXPECT_NONFATAL_FAILURE(
        respuesta = servicio().showMessage(MessageIcon::Information, "INFORMACIÓN!!!", "Listo", MessageButtons::Ok),
        "is not a button of the box");
    EXPECT_EQ(respuesta, MessageResult::Ok);
}

TEST(ScriptedDialogService, QueuedAnswersNeverUsedFailWhenItGoesAway)
{
    // The inner block makes the destructor run within the macro's statement, where its failure can
    // be caught.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService dialogos;
            dialogos.answer(MessageResult::Yes);
        },
        "never asked for");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogService dialogos;
            dialogos.driveModal([](QDialog&) { return 0; });
        },
        "never shown");
}

TEST(ScriptedDialogService, InstallsItselfAndPutsBackThePreviousService)
{
    ui::DialogService* produccion = &servicio();
    {
        ScriptedDialogService externo;
        EXPECT_EQ(&servicio(), &externo);
        {
            ScriptedDialogService interno;
            EXPECT_EQ(&servicio(), &interno);
        }
        EXPECT_EQ(&servicio(), &externo);
    }
    EXPECT_EQ(&servicio(), produccion);
    // The service in place before either scripted one is the Qt one, so unscripted code would open
    // real dialogs.
    EXPECT_NE(dynamic_cast<ui::QtDialogService*>(produccion), nullptr);
}

TEST(ScriptedDialogService, ChoosersAnswerQueuedPathsAndAnUnexpectedOneIsCancelled)
{
    ScriptedDialogService dialogos;
    // Paths are handed out in the order queued, whatever kind of chooser asks. Two are queued for
    // three calls, so the last one finds none, fails and is still recorded.
    dialogos.answerPath("/tmp/V50_0123.ZIP");
    dialogos.answerPath("");
    EXPECT_EQ(servicio().chooseOpenFile("Importar", "/tmp", "Archivos ZIP (*.zip)"), "/tmp/V50_0123.ZIP");
    EXPECT_EQ(servicio().chooseFolder("Exportar", "/tmp"), "");

    QString elegido = "x";
    EXPECT_NONFATAL_FAILURE(elegido = servicio().chooseSaveFile("Guardar", "/tmp/a.pdf", ""), "unexpected chooser");
    EXPECT_EQ(elegido, "");

    ASSERT_EQ(dialogos.choosers().size(), 3);
    EXPECT_EQ(dialogos.choosers()[0].kind, ScriptedDialogService::ChooserKind::OpenFile);
    EXPECT_EQ(dialogos.choosers()[0].filter, "Archivos ZIP (*.zip)");
    EXPECT_EQ(dialogos.choosers()[1].kind, ScriptedDialogService::ChooserKind::Folder);
    EXPECT_EQ(dialogos.choosers()[2].title, "Guardar");
}

TEST(ScriptedDialogService, ModalWindowsAreShownToTheDriverAndWindowsTheyOpenTakeTheNextDriver)
{
    ScriptedDialogService dialogos;
    bool visibleAlConducir = false;
    // Clicking BTN_OTRA calls runModal again from inside this driver, so the second driver is
    // taken while the first is still running. BTN_ACEPTAR is clicked only after the inner window
    // has returned 42.
    dialogos.driveModal([&](QDialog& d) {
        // Noted while the driver runs, because the window is closed again by the time runModal
        // returns.
        visibleAlConducir = d.isVisible() && QApplication::activeWindow() == &d;
        clickButton(d, "BTN_OTRA");
        clickButton(d, "BTN_ACEPTAR");
        return d.result();
    });
    dialogos.driveModal([](QDialog& interna) {
        EXPECT_EQ(interna.objectName(), "INTERNA");
        return 42;
    });

    DosBotones ventana;
    EXPECT_EQ(servicio().runModal(ventana), QDialog::Accepted);
    EXPECT_TRUE(visibleAlConducir);
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(ventana.resultadoInterna, 42);
    EXPECT_EQ(dialogos.modals(), QStringList({"DOS_BOTONES", "INTERNA"}));
}

TEST(ScriptedDialogService, AnUnexpectedModalWindowFailsAndIsNotShown)
{
    ScriptedDialogService dialogos;
    DosBotones ventana;
    int resultado = -1;
    // The failure names the window by its objectName, which tells the reader which window lacked a
    // driver.
    EXPECT_NONFATAL_FAILURE(resultado = servicio().runModal(ventana), "unexpected modal window DOS_BOTONES");
    EXPECT_EQ(resultado, QDialog::Rejected);
    EXPECT_FALSE(ventana.isVisible());
}

TEST(WidgetDriver, ClickingAHiddenButtonOrAMissingOneFails)
{
    DosBotones ventana;
    EXPECT_NONFATAL_FAILURE(clickButton(ventana, "BTN_OCULTO"), "cannot be clicked: hidden");
    // A std::logic_error leaving clickButton is swallowed within the statement, so the macro can
    // still check the recorded failure instead of the exception ending the test.
    EXPECT_NONFATAL_FAILURE(
        {
            try {
                clickButton(ventana, "BTN_NO_EXISTE");
            } catch (const std::logic_error&) {
            }
        },
        "no QAbstractButton named BTN_NO_EXISTE");
}
