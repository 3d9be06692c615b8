#include "data/AnioHistorico.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/RegistrosPofa.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "exchange/F_EXPORTAR_3Ciclo.h"
#include "abridores/AbridoresHistorico.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/HelpViewer.h"
#include "abridores/AbridoresSecciones.h"
#include "session/F_CLAVE.h"
#include "session/F_MENU_PPAL.h"
#include "session/RegistroVentanas.h"
#include "staff/EstablecimientoPofa.h"
#include "staff/F_CARRERAS_AREAS_ASIGNATURAS.h"
#include "staff/frm_Driver.h"
#include "students/F_CAMBIAR_DOCUMENTO.h"
#include "students/F_CAMBIAR_DOCUMENTO_FLIARES.h"
#include "students/F_SELECCIONAR_INSCRIPCIONES.h"
#include "support/EscuelasRamas.h"
#include "support/ImpresionQt.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// Every window of the program, opened as the program opens it (from the main window's menus and
// from the buttons of the windows these open), is checked for mnemonic letters shared by
// controls shown together, in each state its buttons, check boxes and tabs lead to. The windows
// to reach are read from the sources, so a new window is walked as soon as it exists.

namespace {

// Buttons that close their window, and the login itself: the walk does not press them.
bool noSePulsa(const QAbstractButton& boton)
{
    static const QStringList cierres = {"Cerrar", "Cancelar", "Salir", "Volver", "Terminar"};
    const QString texto = QString(boton.text()).remove('&').trimmed();
    for (const QString& c : cierres)
        if (texto.startsWith(c, Qt::CaseInsensitive))
            return true;
    return boton.objectName() == "BTN_INICIAR";
}

QString clase(const QObject& o)
{
    return QString::fromLatin1(o.metaObject()->className()).section("::", -1);
}


// Answers each box with the answer that does nothing, cancels each chooser, and walks each
// window run modally before it closes.
class Recorrido : public ui::DialogService {
public:
    explicit Recorrido(QSet<QString> propias) : propias_(std::move(propias)), anterior_(ui::DialogService::setInstance(this))
    {
        vigilante_.setInterval(200);
        QObject::connect(&vigilante_, &QTimer::timeout, [this] { cerrarAjenas(); });
        vigilante_.start();
    }
    ~Recorrido() override { ui::DialogService::setInstance(anterior_); }

    ui::MessageResult showMessage(ui::MessageIcon, const QString&, const QString&, ui::MessageButtons b) override
    {
        return ui::safeAnswer(b);
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }

    int runModal(QDialog& ventana) override
    {
        abiertas << nombre(ventana);
        ventana.show();
        ventana.activateWindow();
        if (!QTest::qWaitForWindowActive(&ventana) || QApplication::activeWindow() != &ventana)
            QApplication::setActiveWindow(&ventana);
        pila_ << &ventana;
        recorrer(ventana);
        pila_.removeLast();
        if (ventana.isVisible())
            ventana.hide();
        return QDialog::Rejected;
    }

    // Checks the window as it stands, then in each state its tabs and untried buttons lead to.
    void recorrer(QWidget& ventana)
    {
        revisar(ventana);
        // Qt's own dialogs (printing) and the platform's viewers are not walked inside.
        if (pila_.size() > kProfundidad || !propias_.contains(nombre(ventana)) || ventana.inherits("report::ReportPreview")
            || ventana.inherits("ui::HelpViewer"))
            return;
        const QString firma = firmaDe(ventana);
        if (recorridas_.contains(firma))
            return;
        recorridas_ << firma;
        for (QTabWidget* pestanas : ventana.findChildren<QTabWidget*>()) {
            for (int i = 0; i < pestanas->count(); ++i) {
                pestanas->setCurrentIndex(i);
                QCoreApplication::processEvents();
                revisar(ventana);
            }
            pestanas->setCurrentIndex(0);
        }
        // A list offers its first row, as a picker does once the user points at one.
        for (QAbstractItemView* lista : ventana.findChildren<QAbstractItemView*>())
            if (lista->model() && lista->model()->rowCount() > 0 && !lista->currentIndex().isValid())
                lista->setCurrentIndex(lista->model()->index(0, 0));
        QList<QPointer<QAbstractButton>> pulsados;
        while (ventana.isVisible()) {
            QAbstractButton* siguiente = nullptr;
            for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) {
                if (b->window() != &ventana || !b->isVisibleTo(&ventana) || !b->isEnabled() || noSePulsa(*b)
                    || pulsados.contains(b) || b->inherits("QTabBar") || qobject_cast<QToolButton*>(b))
                    continue;
                siguiente = b;
                break;
            }
            if (!siguiente)
                break;
            pulsados << siguiente;
            siguiente->click();
            QCoreApplication::processEvents();
            if (ventana.isVisible())
                revisar(ventana);
        }
    }

    // The menus' commands, each once, visible and enabled.
    void recorrerMenus(QMainWindow& ventana)
    {
        revisar(ventana);
        QList<QPointer<QAction>> acciones;
        std::function<void(QMenu*)> juntar = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu())
                    juntar(a->menu());
                else if (!a->isSeparator())
                    acciones << a;
            }
        };
        for (QMenuBar* barra : ventana.findChildren<QMenuBar*>())
            for (QAction* a : barra->actions()) {
                if (a->menu())
                    juntar(a->menu());
                else
                    acciones << a;
            }
        for (const QPointer<QAction>& a : acciones) {
            if (!a || !a->isVisible() || !a->isEnabled() || a->objectName() == "mmuCerrar" || a->text().isEmpty())
                continue;
            a->trigger();
            QCoreApplication::processEvents();
        }
    }

    // The window's class; a class without its own meta-object goes by its objectName.
    QString nombre(const QWidget& ventana) const
    {
        return propias_.contains(ventana.objectName()) ? ventana.objectName() : clase(ventana);
    }

    // Each school walks its windows again: the branch changes them.
    void olvidarRecorridas() { recorridas_.clear(); }

    QStringList abiertas;
    QSet<QString> choques;

private:
    static constexpr int kProfundidad = 4;

    void revisar(QWidget& ventana)
    {
        for (const QString& c : choquesDeMnemonicos(ventana))
            choques << nombre(ventana) + " " + c;
    }

    // A window in a state already walked has the same class and the same buttons shown.
    static QString firmaDe(QWidget& ventana)
    {
        QStringList botones;
        for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&ventana))
                botones << b->objectName() + b->text();
        return ventana.objectName() + clase(ventana) + ":" + botones.join(',');
    }

    // A window that bypasses the dialog service would wait for a user: the walk fails it and
    // closes it.
    void cerrarAjenas()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !pila_.contains(modal)) {
            ADD_FAILURE() << clase(*modal).toStdString() << " is shown without the dialog service";
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
        }
    }

    QSet<QString> propias_;
    ui::DialogService* anterior_;
    QTimer vigilante_;
    QList<QWidget*> pila_;
    QSet<QString> recorridas_;
};

class RecorridoVentanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepararPrograma(programa);
        abridorAnterior = shell::setDocumentOpener([](const QUrl&) { return true; });
        pathAnterior = qgetenv("PATH");
        qputenv("PATH", vacia.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("PATH", pathAnterior);
        shell::setDocumentOpener(abridorAnterior);
        asignarEstablecimientoActual(nullptr);
        registrarVentanas();
    }


    // The windows reached only with a choice made in a picker or with data of a kind that one
    // school holds, and the staff roster, whose command this version keeps disabled.
    void abrirLasDemas(const QString& clave, const QString& doc)
    {
        const int n = 2;
        const std::pair<const char*, std::function<void()>> entradas[] = {
            {"Form_AlumnosHistorico.abrir",
             [] { abridoresHistorico().Form_AlumnosHistorico.abrir(n * 10 + 3, false, {}); }},
            {"form_SaeHistorico.abrir",
             [] { abridoresHistorico().form_SaeHistorico.abrir(n * 10 + 3, "MÉNDEZ", "ANA"); }},
            {"form_estados_inscripcionHistorial.abrir",
             [] { abridoresHistorico().form_estados_inscripcionHistorial.abrir(n * 10 + 3, "MÉNDEZ, ANA"); }},
            {"F_SELECCIONAR_INSCRIPCIONES.abrir",
             [&doc] { F_SELECCIONAR_INSCRIPCIONES(QApplication::activeWindow()).abrir("DNI", doc); }}};
        for (const auto& [entrada, abrir] : entradas) {
            try {
                abrir();
            } catch (const std::exception& e) {
                ADD_FAILURE() << entrada << ": " << e.what();
            }
        }
        F_EXPORTAR_3Ciclo(QApplication::activeWindow()).abrir(2025, true);
        EstablecimientoPofa pofa;
        pofa.abrirDocentes();  // no posts yet: it asks how to load them
        frm_Driver(QApplication::activeWindow()).abrir(&pofa);
        CargoPofa cargo;
        cargo.Id_Docente = baseDatos().scalar("SELECT MAX(Id_Docente) FROM PersonalPofa").toInt();
        cargo.documento = QString("3%1").arg(n, 7, 10, QChar('0'));
        cargo.secuencia = "1";
        cargo.cb_clave = clave;
        cargo.cb_rama = "P";
        cargo.cb_cargo = "MG";
        cargo.CB_HORAS = "0350";
        cargo.agregarCargo();
        pofa.abrirDocentes();
        F_CARRERAS_AREAS_ASIGNATURAS(QApplication::activeWindow()).AltaCarrera("P", "1", &pofa);
        QFile pagina(vacia.filePath("ayuda.htm"));
        ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
        pagina.write("<html><body>Ayuda</body></html>");
        pagina.close();
        ui::HelpViewer ayuda(pagina.fileName());
        ui::DialogService::instance().runModal(ayuda);
    }

    ProgramaTemporal programa;
    QTemporaryDir vacia;
    QByteArray pathAnterior;
    shell::DocumentOpener abridorAnterior;
};

TEST_F(RecorridoVentanas, NingunaVentanaRepiteUnaLetraDeAcceso)
{
    const QMap<QString, QString> ventanas = ventanasDeLasFuentes();
    QSet<QString> propias;
    for (auto it = ventanas.cbegin(); it != ventanas.cend(); ++it)
        propias << it.key();
    Recorrido recorrido(propias);
    {
        auto* login = new F_CLAVE;
        login->setAttribute(Qt::WA_DeleteOnClose, false);
        login->show();
        QCoreApplication::processEvents();
        recorrido.abiertas << clase(*login);
        recorrido.recorrer(*login);
        delete login;
    }
    int n = 0;
    for (const Rama& r : kRamas) {
        SCOPED_TRACE(r.organizacion);
        const QString clave = agregarEscuela(r, ++n);
        auto e = crearEstablecimiento(QString::fromLatin1(r.organizacion));
        ASSERT_TRUE(e);
        e->Clave(clave);
        asignarEstablecimientoActual(std::move(e));
        asignarAnioHistorico(2024);
        recorrido.olvidarRecorridas();
        {
            F_MENU_PPAL principal;
            principal.Form_Activate();
            principal.show();
            QCoreApplication::processEvents();
            recorrido.abiertas << clase(principal);
            recorrido.recorrerMenus(principal);
        }
        // Opened by a choice in a picker, which the walk does not make, or by a command
        // this version keeps disabled (the staff roster).
        const QString doc = QString("4%1%2").arg(n, 3, 10, QChar('0')).arg(1, 4, 10, QChar('0'));
        F_CAMBIAR_DOCUMENTO(QApplication::activeWindow()).abrir("DNI", doc, "PÉREZ", "ANA");
        F_CAMBIAR_DOCUMENTO_FLIARES(QApplication::activeWindow()).abrir("DNI", "20000001", "PÉREZ", "JUAN");
        if (QByteArray(r.organizacion) == "PP")
            abrirLasDemas(clave, doc);
        if (QByteArray(r.organizacion) == "MM")  // the other specialities of a modality
            abridoresSecciones().F_LISTA_OTRAS_TERM.Mostrar(1);
        asignarEstablecimientoActual(nullptr);
    }

    QStringList choques(recorrido.choques.cbegin(), recorrido.choques.cend());
    choques.sort();
    EXPECT_EQ(choques, QStringList());

    // Each window of the sources was opened, itself or as a window derived from it.
    QStringList sinAbrir;
    for (auto it = ventanas.cbegin(); it != ventanas.cend(); ++it) {
        bool vista = false;
        for (const QString& abierta : recorrido.abiertas) {
            for (QString c = abierta; !c.isEmpty() && !vista; c = ventanas.value(c))
                vista = c == it.key();
        }
        if (!vista)
            sinAbrir << it.key();
    }
    EXPECT_EQ(sinAbrir, QStringList());
}

}  // namespace
