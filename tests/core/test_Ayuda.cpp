#include "core/Ayuda.h"
#include "platform/shell/DesktopOpener.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Records what the program asks the desktop to open, answering as told.
class AperturasRegistradas {
public:
    explicit AperturasRegistradas(bool acepta = true)
    {
        anterior_ = shell::setDocumentOpener([this, acepta](const QUrl& url) {
            urls << url;
            return acepta;
        });
    }
    ~AperturasRegistradas() { shell::setDocumentOpener(std::move(anterior_)); }
    QList<QUrl> urls;

private:
    shell::DocumentOpener anterior_;
};

void crearArchivo(const QString& ruta)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
}

}  // namespace

TEST(Ayuda, HelpPagesAndThePrintableManualOpenFromTheManualFolder)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    // Folder names are found without regard to case.
    crearArchivo(programa.carpeta() + "MANUAL/c5_ingresaralsistema.htm");
    crearArchivo(programa.carpeta() + "MANUAL/pdf/manual para imprimir.pdf");
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas;

    abrirAyuda("c5_ingresaralsistema.htm");
    abrirManualPdf("manual para imprimir.pdf");
    abrirDocumento("https://www.example.org/escuelas?id=1");

    ASSERT_EQ(aperturas.urls.size(), 3);
    EXPECT_EQ(aperturas.urls[0], QUrl::fromLocalFile(programa.carpeta() + "MANUAL/c5_ingresaralsistema.htm"));
    EXPECT_EQ(aperturas.urls[1], QUrl::fromLocalFile(programa.carpeta() + "MANUAL/pdf/manual para imprimir.pdf"));
    EXPECT_EQ(aperturas.urls[2], QUrl("https://www.example.org/escuelas?id=1"));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

TEST(Ayuda, OnlyARequestTheDesktopCouldNotTakeIsShown)
{
    ProgramaTemporal programa;
    programa.crearBase();
    programa.conectar();
    crearArchivo(programa.carpeta() + "Manual/c5_2.htm");
    ScriptedDialogService dialogos;
    AperturasRegistradas aperturas(false);

    // A missing page shows nothing.
    abrirAyuda("pagina que no existe.htm");
    EXPECT_TRUE(dialogos.boxes().isEmpty());

    dialogos.answer();
    abrirAyuda("c5_2.htm");
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, "ERROR!!!");
    EXPECT_TRUE(dialogos.boxes()[0].text.startsWith("5: ")) << dialogos.boxes()[0].text.toStdString();
    EXPECT_TRUE(dialogos.boxes()[0].text.contains("c5_2.htm"));
}
