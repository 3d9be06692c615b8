/*
 * Opens a window over and over, makes a change in it, takes a step that would lose the change, and
 * checks what is asked, what stays on screen and which rows end up in the database. Each case
 * hands a driver to the scripted dialogs before the window opens; the opening then runs it, and
 * the driver queues the answers just before the step. Rows are read before and after with the same
 * query. For a failed save, triggers make the table refuse writes while the step runs.
 */
#include "support/PreguntaCambios.h"

#include "data/Mdb.h"
#include "support/RecorridoGuardado.h"
#include "support/ScriptedDialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <optional>
#include <gtest/gtest.h>

namespace {

// A row of 5, a null and an empty text becomes "5|null|", so null and empty count as different.
QStringList leerFilas(const QString& sql)
{
    QStringList filas;
    baseDatos().forEachRow(sql, {}, [&filas](const QVector<QVariant>& fila) {
        QStringList celdas;
        for (const QVariant& v : fila)
            celdas << (v.isNull() ? QStringLiteral("null") : v.toString());
        filas << celdas.join('|');
    });
    return filas;
}

// Every write to the table fails while it lives.
class TablaQueFalla {
public:
    explicit TablaQueFalla(const QString& tabla)
    {
        // The triggers have fixed names, so two of these can't live at once on a database. They
        // fire for each row: a statement that touches no row still passes.
        for (const char* hecho : {"INSERT", "UPDATE", "DELETE"})
            baseDatos().execute(QStringLiteral("CREATE TRIGGER falla_%1 BEFORE %1 ON [%2] BEGIN SELECT "
                                               "RAISE(ABORT, 'disco lleno'); END")
                                    .arg(QString::fromLatin1(hecho), tabla));
    }
    ~TablaQueFalla()
    {
        for (const char* hecho : {"INSERT", "UPDATE", "DELETE"})
            baseDatos().execute(QStringLiteral("DROP TRIGGER falla_%1").arg(QString::fromLatin1(hecho)));
    }
    TablaQueFalla(const TablaQueFalla&) = delete;
    TablaQueFalla& operator=(const TablaQueFalla&) = delete;
};

// What the window's controls show: texts, lists' choices and ticks.
QString mostradoEnVentana(QDialog& d)
{
    QStringList valores;
    // Only checkable buttons are listed, since a plain one has no state to compare.
    for (const QWidget* w : d.findChildren<QWidget*>()) {
        if (const auto* caja = qobject_cast<const QLineEdit*>(w))
            valores << caja->objectName() + '=' + caja->text();
        else if (const auto* lista = qobject_cast<const QComboBox*>(w))
            valores << lista->objectName() + '=' + lista->currentText();
        else if (const auto* boton = qobject_cast<const QAbstractButton*>(w); boton && boton->isCheckable())
            valores << boton->objectName() + '=' + QString::number(boton->isChecked());
    }
    return valores.join('\n');
}

// The window's own closing button, as a person presses it; reject() where it has none.
void cerrarConSuBoton(QDialog& d)
{
    // Tried in this order, so a window showing both Salir and Cancelar is closed by Salir.
    for (const char* texto : {"Cerrar", "Salir", "Cancelar"})
        if (QAbstractButton* boton = botonVisible(d, {QString::fromLatin1(texto)})) {
            boton->click();
            return;
        }
    d.reject();
}

enum class Via { Paso, Escape, BarraDeTitulo };

// Closes the window by the way given; `dar` is the step of Via::Paso (empty: its closing button).
void cerrarPor(QDialog& d, Via via, const std::function<void(QDialog&)>& dar = {})
{
    switch (via) {
    case Via::Paso:
        if (dar)
            dar(d);
        else
            cerrarConSuBoton(d);
        break;
    case Via::Escape:
        // Sent to the control with the focus, where a real key press would arrive, or to the
        // window when nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &d, Qt::Key_Escape);
        break;
    case Via::BarraDeTitulo:
        d.close();
        break;
    }
    // Lets events still queued by the close run before the caller looks at the window.
    QCoreApplication::processEvents();
}

struct Camino {
    const char* nombre;
    Via via;
    std::optional<ui::MessageResult> respuesta;  // empty: the box closed without choosing
    bool falla = false;
};

}  // namespace

// The step is taken by value, so the caller's own stays as it was; `nombre` is only pointed to and
// must outlive the result.
PasoQuePregunta antesDe(PasoQuePregunta paso, const char* nombre, const QString& pregunta,
                        std::function<void(QDialog&)> dar, std::function<bool(QDialog&)> siguio)
{
    paso.nombre = nombre;
    paso.pregunta = pregunta;
    paso.dar = std::move(dar);
    paso.siguio = std::move(siguio);
    return paso;
}

void comprobarRespuestas(ScriptedDialogService& dialogos, const PasoQuePregunta& paso)
{
    using ui::MessageResult;
    const bool cierra = !paso.dar;
    // Sí comes last because it alone may change the rows; the six cases before it must leave them
    // as they were.
    const Camino caminos[] = {
        {"Cancelar", Via::Paso, MessageResult::Cancel},
        {"the box closed", Via::Paso, std::nullopt},
        {"Esc, then Cancelar", Via::Escape, MessageResult::Cancel},
        {"the title bar, then the box closed", Via::BarraDeTitulo, std::nullopt},
        {"No", Via::Paso, MessageResult::No},
        {"Sí with a save that fails", Via::Paso, MessageResult::Yes, true},
        {"Sí", Via::Paso, MessageResult::Yes},
    };
    for (const Camino& c : caminos) {
        // Esc and the title bar only make sense for closing, so a step with its own `dar` runs
        // five of the seven cases.
        if (c.via != Via::Paso && !cierra)
            continue;
        SCOPED_TRACE(std::string(paso.nombre) + ": " + c.nombre);
        if (paso.preparar)
            paso.preparar();
        const QStringList antes = leerFilas(paso.guardado);
        // An empty answer equals neither No nor Yes, so a box closed without choosing counts as
        // staying.
        const bool sigue = c.respuesta == MessageResult::No || (c.respuesta == MessageResult::Yes && !c.falla);
        bool abierta = false;
        dialogos.driveModal([&](QDialog& d) {
            abierta = true;
            paso.cambiar(d);
            // Counted after the change, so the text at this index is the first one the step adds;
            // if no box appears, value() gives an empty text and the check fails instead of
            // reading past the end.
            const qsizetype cajas = dialogos.texts().size();
            const auto mostrado = [&paso](QDialog& v) {
                return paso.mostrado ? paso.mostrado(v) : mostradoEnVentana(v);
            };
            const QString cambiado = mostrado(d);
            if (c.respuesta)
                dialogos.answer(*c.respuesta);
            else
                dialogos.dismiss();
            // These come after the Yes in the queue, one for each box the save shows.
            if (c.respuesta == MessageResult::Yes)
                for (MessageResult r : c.falla ? paso.alFallar : paso.alGuardar)
                    dialogos.answer(r);
            {
                // The triggers are dropped at the end of this block, before the rows are read
                // again and the window is left.
                std::optional<TablaQueFalla> falla;
                if (c.falla)
                    falla.emplace(paso.tablaQueFalla);
                cerrarPor(d, c.via, paso.dar);
            }
            EXPECT_EQ(dialogos.texts().value(cajas), paso.pregunta);
            EXPECT_EQ(paso.siguio ? paso.siguio(d) : !d.isVisible(), sigue);
            if (sigue)
                return 0;
            EXPECT_EQ(mostrado(d), cambiado) << "what was typed is kept";
            EXPECT_EQ(leerFilas(paso.guardado), antes) << "nothing is written";
            // Left without saving, so that the next answer starts from the same rows.
            dialogos.answer(MessageResult::No);
            // The change is still unsaved, so leaving is expected to ask again and use up the No
            // just queued.
            d.reject();
            EXPECT_FALSE(d.isVisible());
            return 0;
        });
        paso.abrir();
        EXPECT_TRUE(abierta);
        // An answer left over means that an expected box never appeared.
        EXPECT_EQ(dialogos.pending(), 0);
        if (c.respuesta == MessageResult::Yes && !c.falla)
            EXPECT_NE(leerFilas(paso.guardado), antes) << "Sí saves the change";
        else
            EXPECT_EQ(leerFilas(paso.guardado), antes) << "nothing is written";
    }
}

void comprobarCierreSinPregunta(ScriptedDialogService& dialogos, const char* nombre, const std::function<void()>& abrir,
                                const std::function<void(QDialog&)>& llevar, const std::function<void()>& preparar)
{
    const struct {
        const char* nombre;
        Via via;
    } caminos[] = {{"its closing button", Via::Paso}, {"Esc", Via::Escape}, {"the title bar", Via::BarraDeTitulo}};
    for (const auto& c : caminos) {
        SCOPED_TRACE(std::string(nombre) + ", closed by " + c.nombre);
        if (preparar)
            preparar();
        bool abierta = false;
        dialogos.driveModal([&](QDialog& d) {
            abierta = true;
            llevar(d);
            // Taken after `llevar`, whose own saves may show boxes that don't count here.
            const QStringList antes = dialogos.texts();
            cerrarPor(d, c.via);
            EXPECT_EQ(dialogos.texts(), antes) << "nothing is asked";
            EXPECT_FALSE(d.isVisible());
            // The check above has already failed; the window is shut anyway so that the opening
            // can return and the other ways are tried.
            if (d.isVisible()) {
                dialogos.answer(ui::MessageResult::No);
                d.reject();
            }
            return 0;
        });
        abrir();
        EXPECT_TRUE(abierta);
        EXPECT_EQ(dialogos.pending(), 0);
    }
}
