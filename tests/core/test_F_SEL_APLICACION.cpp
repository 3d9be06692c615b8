#include "core/F_SEL_APLICACION.h"
#include "core/ModuleMensajes.h"
#include "platform/shell/DesktopOpener.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <csignal>

namespace {

const QString kClave = "0123PP0045";

bool enEjecucion(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QString("/proc/%1/stat").arg(pid));
    return !stat.open(QIODevice::ReadOnly) || !stat.readAll().contains(") Z");
}

// A program folder with a database, optionally the school's audit report, and a stand-in
// editor that writes its process id and arguments to a file and then waits.
class SelAplicacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa_.crearBase();
        programa_.conectar();
        editor_ = herramientas_.filePath("editor");
        salida_ = herramientas_.filePath("salida.txt");
        QFile guion(editor_);
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        guion.write("#!/bin/sh\nprintf '%s\\n' \"$$\" \"$@\" > \"" + salida_.toUtf8() + ".tmp\"\nmv \""
                    + salida_.toUtf8() + ".tmp\" \"" + salida_.toUtf8() + "\"\nexec sleep 30\n");
        guion.close();
        guion.setPermissions(guion.permissions() | QFile::ExeOwner);
    }
    QString crearReporte()
    {
        QDir().mkpath(programa_.carpeta() + "Reportes");
        const QString ruta = programa_.carpeta() + "Reportes/" + kClave + ".txt";
        QFile reporte(ruta);
        EXPECT_TRUE(reporte.open(QIODevice::WriteOnly));
        reporte.write("Reporte de Auditoría\n");
        return ruta;
    }
    // Only `nombre` is installed, as the stand-in editor.
    F_SEL_APLICACION::BuscadorPrograma instalado(const QString& nombre) const
    {
        return [=, this](const QString& programa) { return programa == nombre ? editor_ : QString(); };
    }
    // Opens the window for the school without a word processor installed, the desktop's
    // opener replaced by `abridor` meanwhile.
    static void abrirSinProcesador(const shell::DocumentOpener& abridor)
    {
        const shell::DocumentOpener anterior = shell::setDocumentOpener(abridor);
        F_SEL_APLICACION ventana;
        ventana.asignarBuscadorPrograma([](const QString&) { return QString(); });
        ventana.abrir(kClave);
        shell::setDocumentOpener(anterior);
    }
    // The editor's process id and arguments, once it has written them.
    QStringList salidaEditor() const
    {
        QFile archivo(salida_);
        if (!QTest::qWaitFor([&] { return archivo.exists(); }, 5000) || !archivo.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(archivo.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    ProgramaTemporal programa_;
    QTemporaryDir herramientas_;
    QString editor_;
    QString salida_;
};

}  // namespace

// Without a word processor only the desktop's text editor is offered; it opens the report
// through the desktop, as a double click would.
TEST_F(SelAplicacion, TheDesktopsEditorIsOfferedAndAWordProcessorOnlyWhenInstalled)
{
    const QString reporte = crearReporte();
    QList<QUrl> pedidos;
    ScriptedDialogService dialogos;
    dialogos.driveModal([&](QDialog& ventana) {
        comprobarTeclado(ventana, "optEditor");
        EXPECT_EQ(ventana.windowTitle(), "Seleccionar aplicación para visualizar reporte de auditoría");
        EXPECT_TRUE(findByName<QRadioButton>(ventana, "optEditor").isChecked());
        EXPECT_FALSE(findByName<QRadioButton>(ventana, "optProcesador").isVisibleTo(&ventana));
        clickButton(ventana, "BTN_ABRIR");
        EXPECT_FALSE(findByName<QPushButton>(ventana, "BTN_ABRIR").isEnabled());
        clickButton(ventana, "BTN_CANCELAR");
        return ventana.result();
    });
    abrirSinProcesador([&](const QUrl& url) {
        pedidos << url;
        return true;
    });
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    EXPECT_EQ(pedidos, QList<QUrl>{QUrl::fromLocalFile(reporte)});

    // With AbiWord installed it is offered by its name.
    ScriptedDialogService conProcesador;
    conProcesador.driveModal([&](QDialog& v) {
        auto& opcion = findByName<QRadioButton>(v, "optProcesador");
        EXPECT_TRUE(opcion.isVisibleTo(&v));
        EXPECT_EQ(opcion.text(), "&Procesador de textos AbiWord");
        clickButton(v, "BTN_CANCELAR");
        return v.result();
    });
    F_SEL_APLICACION otra;
    otra.asignarBuscadorPrograma(instalado("abiword"));
    otra.abrir(kClave);
}

// When the desktop cannot open the report, the box says which file it is and in which folder,
// so that the secretary can open it another way; the window's title is shown whole.
TEST_F(SelAplicacion, ADesktopThatCannotOpenTheReportIsToldWhereTheReportIs)
{
    const QString reporte = crearReporte();
    ScriptedDialogService dialogos;
    dialogos.answer();
    dialogos.driveModal([&](QDialog& ventana) {
        const QFontMetrics letra = ventana.fontMetrics();
        EXPECT_GE(ventana.width(), letra.horizontalAdvance(ventana.windowTitle()) + 3 * letra.height());
        clickButton(ventana, "BTN_ABRIR");
        EXPECT_TRUE(findByName<QPushButton>(ventana, "BTN_ABRIR").isEnabled()) << "the user may try again";
        clickButton(ventana, "BTN_CANCELAR");
        return ventana.result();
    });
    abrirSinProcesador([](const QUrl&) { return false; });

    const QString carpeta = QFileInfo(reporte).absolutePath();
    EXPECT_EQ(dialogos.texts(), QStringList{"El escritorio no pudo abrir el reporte con su editor de texto.\n\n"
                                            "El reporte es el archivo \"0123PP0045.txt\" de la carpeta \"" +
                                            carpeta + "\"."});
    EXPECT_EQ(dialogos.boxes().value(0).title, kTituloError);
}

TEST_F(SelAplicacion, ASchoolWithoutReportFileIsTold)
{
    ScriptedDialogService dialogos;
    dialogos.answer();
    dialogos.driveModal([&](QDialog& ventana) {
        clickButton(ventana, "BTN_ABRIR");
        clickButton(ventana, "BTN_CANCELAR");
        return ventana.result();
    });
    F_SEL_APLICACION ventana;
    ventana.asignarBuscadorPrograma(instalado("abiword"));
    ventana.abrir(kClave);

    EXPECT_EQ(dialogos.texts(), QStringList{"El reporte de auditoría no se encuentra"});
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
    EXPECT_FALSE(QFile::exists(salida_));
}

TEST_F(SelAplicacion, TheReportOpensInTheChosenProgramAndStaysOpenWhenTheWindowCloses)
{
    const QString reporte = crearReporte();
    // Neither "Cancelar", Esc nor closing the window ends the editor: the user may be
    // working in it.
    enum class Cierre { Cancelar, Escape, Ventana };
    for (const Cierre cierre : {Cierre::Cancelar, Cierre::Escape, Cierre::Ventana}) {
        QFile::remove(salida_);
        ScriptedDialogService dialogos;
        qint64 pid = 0;
        dialogos.driveModal([&](QDialog& ventana) {
            clickButton(ventana, "optProcesador");
            clickButton(ventana, "BTN_ABRIR");
            const QStringList salida = salidaEditor();
            EXPECT_EQ(salida.mid(1), (QStringList{"--writer", reporte}));
            pid = salida.value(0).toLongLong();
            EXPECT_TRUE(enEjecucion(pid));
            for (const char* control : {"BTN_ABRIR", "optEditor", "optProcesador"})
                EXPECT_FALSE(findByName(ventana, control).isEnabled()) << control;
            if (cierre == Cierre::Cancelar)
                clickButton(ventana, "BTN_CANCELAR");
            else if (cierre == Cierre::Escape)
                QTest::keyClick(&ventana, Qt::Key_Escape);
            else
                ventana.close();
            return ventana.result();
        });
        F_SEL_APLICACION ventana;
        ventana.asignarBuscadorPrograma(instalado("libreoffice"));
        ventana.abrir(kClave);

        EXPECT_TRUE(dialogos.boxes().isEmpty());
        EXPECT_TRUE(ventana.isHidden()) << int(cierre);
        ASSERT_GT(pid, 0);
        EXPECT_FALSE(QTest::qWaitFor([&] { return !enEjecucion(pid); }, 500)) << int(cierre);
        ::kill(pid_t(pid), SIGKILL);  // the stand-in editor this test started
    }
}
