#include "EscuelaAuditada.h"

#include "audit/EjecucionAuditoria.h"
#include "audit/FormAuditar.h"
#include "audit/FormReporteAuditar.h"
#include "audit/archivo.h"
#include "abridores/AbridoresAuditoria.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "support/Permisos.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

using ui::MessageIcon;

namespace {

class VentanaAuditoria : public EscuelaAuditada {
protected:
    void SetUp() override
    {
        EscuelaAuditada::SetUp();
        seccion(1, "A", 1, 6, 1);
        alumno("30111222", "MUÑOZ", "JOSÉ", "M", "1850-01-01");
        inscribir(1, "30111222");
        abridoresAuditoria().FormReporteAuditar.abrir = [this](const QString& reporte) {
            reportesMostrados << reporte;
        };
    }

    QStringList progreso(FormAuditar& w) const
    {
        QStringList lineas;
        for (int i = 0; i < w.ListProgreso->count(); ++i)
            lineas << w.ListProgreso->item(i)->text();
        return lineas;
    }

    QStringList reportesMostrados;
};

}  // namespace

// Two runs in one window: the school's report is written again from its start, the general file
// keeps what it held and both runs after it. Both files and their folder are the user's only,
// the general file too though an older run left it readable by all.
TEST_F(VentanaAuditoria, DosEjecucionesEnUnaVentana)
{
    UmaskFija umask(022);
    QDir().mkpath(carpetaReportes());
    QFile::setPermissions(carpetaReportes(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
    {
        QFile viejo(carpetaReportes() + "ReporteGeneral.txt");
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("Establecimiento: ANTERIOR ");
    }
    FormAuditar w;
    w.show();
    comprobarTeclado(w, "CommandIniciar");
    EXPECT_EQ(w.TX_ANIO_LECTIVO->text(), "2024");

    dialogos.answer(2, ui::MessageResult::Ok);
    clickButton(w, "CommandIniciar");
    const QByteArray primero = leer("1001PP0002.txt");
    clickButton(w, "CommandIniciar");

    EXPECT_EQ(dialogos.texts(), (QStringList{"Fin del proceso....", "Fin del proceso...."}));
    EXPECT_EQ(dialogos.boxes().first().icon, MessageIcon::Information);
    EXPECT_EQ(reportesMostrados, (QStringList{"1001PP0002.txt", "1001PP0002.txt"}));
    EXPECT_EQ(progreso(w).last(), "Fin...");
    // The list is brought up to date on screen now and then, not at every line: it ends on its last.
    QCoreApplication::processEvents();
    const QRect ultima = w.ListProgreso->visualItemRect(w.ListProgreso->item(w.ListProgreso->count() - 1));
    EXPECT_TRUE(w.ListProgreso->viewport()->rect().contains(ultima.center())) << progreso(w).size();
    EXPECT_EQ(leer("1001PP0002.txt"), primero);
    EXPECT_TRUE(primero.contains("MU\xC3\x91OZ, JOS\xC3\x89 DNI: 30111222"));
    w.close();

    const QString general = QString::fromUtf8(leer("ReporteGeneral.txt"));
    EXPECT_TRUE(general.startsWith("Establecimiento: ANTERIOR Establecimiento: 1001PP0002Año auditado: 2024"));
    EXPECT_EQ(general.count("Inicio procesamiento: "), 2);
    EXPECT_EQ(general.count("Fin procesamiento: "), 2);
    EXPECT_TRUE(general.contains("Cantidad registros: 1" + QString(88, ' '))) << general.toStdString();
    EXPECT_TRUE(general.endsWith(' '));
    EXPECT_EQ(modo(carpetaReportes() + "1001PP0002.txt"), 0600);
    EXPECT_EQ(modo(carpetaReportes() + "ReporteGeneral.txt"), 0600);
    EXPECT_EQ(modo(carpetaReportes()), 0700);
}

// "Detener" pressed while the first check runs: the run stops before the second, the school's
// report is left empty and the general file has no closing time.
TEST_F(VentanaAuditoria, DetenerTrasElPrimerChequeo)
{
    FormAuditar w;
    w.show();
    QObject::connect(w.ListProgreso->model(), &QAbstractItemModel::rowsInserted, &w, [&] {
        if (w.ListProgreso->item(w.ListProgreso->count() - 1)->text() == "Validando secciones múltiples")
            w.CommandDetener->click();
    });
    dialogos.answer();
    clickButton(w, "CommandIniciar");

    EXPECT_EQ(dialogos.texts(), QStringList{"Proceso cancelado."});
    EXPECT_EQ(dialogos.boxes().first().icon, MessageIcon::Critical);
    EXPECT_TRUE(reportesMostrados.isEmpty());
    EXPECT_EQ(w.ListProgreso->count(), 0);
    EXPECT_TRUE(QFile::exists(carpetaReportes() + "1001PP0002.txt"));
    EXPECT_TRUE(leer("1001PP0002.txt").isEmpty());
    EXPECT_EQ(contarRegistros("errores_importacion_alumnos"), 0) << "the second check did not run";
    w.close();
    EXPECT_FALSE(leer("ReporteGeneral.txt").contains("Fin procesamiento"));
    EXPECT_TRUE(w.CommandIniciar->isEnabled());
}

// A database error ends the run with its number and description; the buttons work again and
// the result tables keep what they held.
TEST_F(VentanaAuditoria, UnErrorDeLaBaseTerminaLaEjecucion)
{
    baseDatos().execute("INSERT INTO errores_consolidacion (IDTITULO, NRODOC) VALUES (57, 'ANTERIOR')");
    baseDatos().execute("DROP TABLE sobreedad");
    FormAuditar w;
    w.show();
    dialogos.answer();
    clickButton(w, "CommandIniciar");

    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes().first().icon, MessageIcon::Critical);
    EXPECT_TRUE(dialogos.texts().first().contains(QRegularExpression("^\\d+: "))) << dialogos.texts().first().toStdString();
    EXPECT_TRUE(reportesMostrados.isEmpty());
    EXPECT_TRUE(w.CommandIniciar->isEnabled());
    EXPECT_TRUE(w.CommandCerrar->isEnabled());
    EXPECT_EQ(contarRegistros("errores_consolidacion"), 1);
}

// A school without a key: nothing is audited and no file is written.
TEST_F(VentanaAuditoria, SinClaveNoSeEscribeNada)
{
    auto sinClave = crearEstablecimiento(ClaseEstablecimiento::EGB);
    archivo general;
    ASSERT_TRUE(general.crear(::carpetaReportes() + "ReporteGeneral.txt", archivo::Apertura::Agregar));
    EXPECT_EQ(auditar(*sinClave, 2024, general), FinAuditoria::sinClave);
    general.Cerrar();
    EXPECT_TRUE(leer("ReporteGeneral.txt").isEmpty());
    EXPECT_EQ(QDir(carpetaReportes()).entryList(QDir::Files), QStringList{"ReporteGeneral.txt"});
}

// The viewer shows the report as written, the year, sends the report to another application
// and prints it whole.
TEST_F(VentanaAuditoria, VisorDelReporte)
{
    ASSERT_EQ(auditarDatos(kClave, 2024), FinAuditoria::completa);
    QStringList abiertas;
    const QString pdf = carpetaReportes() + "impreso.pdf";
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "btn_Enviar");
        auto& visor = static_cast<FormReporteAuditar&>(d);
        EXPECT_EQ(visor.TX_ANIO_LECTIVO->text(), "2024");
        EXPECT_TRUE(visor.RichTextBoxReporte->toPlainText().contains("MUÑOZ, JOSÉ DNI: 30111222"));
        dialogos.driveModal([&](QDialog& aplicacion) {
            abiertas << aplicacion.objectName();
            return int(QDialog::Rejected);
        });
        clickButton(d, "btn_Enviar");
        // Printed to a PDF: the long lines wrap to the page and keep their last words.
        dialogos.driveModal([&](QDialog& impresion) {
            QPrinter* impresora = static_cast<QPrintDialog&>(impresion).printer();
            impresora->setOutputFormat(QPrinter::PdfFormat);
            impresora->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        clickButton(d, "BTN_Imprimir");
        return int(QDialog::Accepted);
    });
    {
        UmaskFija umask;
        FormReporteAuditar().abrir("1001PP0002.txt");
    }
    EXPECT_EQ(abiertas, QStringList{"F_SEL_APLICACION"});
    // The printed file holds school data: owner-only, as every such file.
    EXPECT_EQ(modo(pdf), 0600);

    QProcess texto;
    texto.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(texto.waitForFinished(60000));
    const QString impreso = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(impreso.contains("0800-222-6588 O EN mesadeayuda@abc.gob.ar")) << impreso.toStdString();
    EXPECT_TRUE(impreso.simplified().contains("SOLO SI CORRESPONDE")) << impreso.toStdString();
    // A ruler longer than the printed line is cut to it, never continued on a line of its own.
    const auto reglas = [](const QString& texto) {
        qsizetype n = 0;
        for (const QString& linea : texto.split('\n'))
            n += QRegularExpression(QStringLiteral("^\\s*(-+|=+)\\s*$")).match(linea).hasMatch();
        return n;
    };
    EXPECT_EQ(reglas(impreso), reglas(QString::fromUtf8(leer("1001PP0002.txt")))) << impreso.toStdString();
}
