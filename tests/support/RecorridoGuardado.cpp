/*
 * Types into a window by keyboard, takes pictures of the database as sorted text rows and compares
 * them, so a test can tell which rows a step changed. The merge in compararFotos and the search in
 * filasQueFaltan both depend on the sorting done when the picture is taken. Filling a window
 * yields a key and a value per control, and the same key finds the control again in another
 * instance of that window. ServicioRecorrido stands in for the installed dialog service while it
 * lives: it answers boxes, counts them per step and hands modal windows to one-shot drivers.
 */
#include "support/RecorridoGuardado.h"

#include "data/Mdb.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/RecorridoTeclado.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <sqlite3.h>

FotoBase fotografiarBase()
{
    // Pictures are taken after every step; a database nothing wrote to since the last one
    // answers it again.
    static sqlite3* ultimaBase = nullptr;
    // No change count is negative, so the first call always misses the cache and reads the tables.
    static qint64 ultimosCambios = -1;
    static FotoBase ultima;
    sqlite3* base = baseDatos().handle();
    // SQLite keeps this count per connection: two databases may show the same number, which is why
    // the handle is compared as well.
    const qint64 cambios = sqlite3_total_changes64(base);
    if (base == ultimaBase && cambios == ultimosCambios)
        return ultima;
    FotoBase foto;
    for (const QString& tabla : baseDatos().tableNames()) {
        // MODIFICADO marks a row for the next export whenever a save touches it; it holds
        // nothing typed.
        QStringList columnas;
        // The brackets let a field name with spaces or a reserved word stand in the SELECT.
        for (const QString& c : baseDatos().fieldNames(tabla))
            if (c.compare(QLatin1String("MODIFICADO"), Qt::CaseInsensitive) != 0)
                columnas << "[" + c + "]";
        QStringList filas;
        baseDatos().forEachRow("SELECT " + columnas.join(',') + " FROM [" + tabla + "]", {},
                               [&filas](const QVector<QVariant>& fila) {
            QStringList celdas;
            // NULL gets a mark of its own, so a field that goes from NULL to an empty string shows
            // up as a changed row.
            for (const QVariant& v : fila)
                celdas << (v.isNull() ? QStringLiteral("∅") : v.toString());
            filas << celdas.join('|');
        });
        // The SELECT has no ORDER BY, so rows may come in any order. Sorting with QString's own
        // comparison gives the order that compararFotos and filasQueFaltan rely on.
        filas.sort();
        foto.insert(tabla, filas);
    }
    ultimaBase = base;
    ultimosCambios = cambios;
    ultima = foto;
    return foto;
}

QMap<QString, CambioTabla> compararFotos(const FotoBase& antes, const FotoBase& despues)
{
    QMap<QString, CambioTabla> cambios;
    // Tables of either picture are visited. One that is missing from a picture counts as empty
    // there, so all its rows appear as gained or lost.
    QStringList tablas = antes.keys() + despues.keys();
    tablas.removeDuplicates();
    for (const QString& tabla : tablas) {
        const QStringList& a = antes.value(tabla);
        const QStringList& d = despues.value(tabla);
        if (a == d)
            continue;
        CambioTabla cambio;
        // Both are sorted: one pass finds what each lacks.
        qsizetype i = 0, j = 0;
        // The smaller head is the row the other side lacks; equal heads cancel one against one, so
        // duplicates are counted. With before A,B,B and after B,C: A is lost, B pairs with B, the
        // second B is lost and C is gained. An edited row therefore appears twice, its old text in
        // quitadas and its new text in agregadas.
        while (i < a.size() || j < d.size()) {
            if (j >= d.size() || (i < a.size() && a.at(i) < d.at(j)))
                cambio.quitadas << a.at(i++);
            else if (i >= a.size() || d.at(j) < a.at(i))
                cambio.agregadas << d.at(j++);
            else
                ++i, ++j;
        }
        cambios.insert(tabla, cambio);
    }
    return cambios;
}

QStringList describir(const QMap<QString, CambioTabla>& cambios)
{
    // Tables come in the map's key order, and within a table the lost rows stand before the gained
    // ones.
    QStringList lineas;
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it) {
        for (const QString& f : it->quitadas)
            lineas << it.key() + " -" + f;
        for (const QString& f : it->agregadas)
            lineas << it.key() + " +" + f;
    }
    return lineas;
}

QStringList filasQueFaltan(const QMap<QString, QStringList>& filas, const FotoBase& ahora)
{
    QStringList faltan;
    for (auto it = filas.cbegin(); it != filas.cend(); ++it) {
        // Needs the sorted rows of a picture. Presence is tested, not number: two equal rows in
        // `filas` are both satisfied by a single one in `ahora`.
        const QStringList& presentes = ahora.value(it.key());
        for (const QString& fila : *it)
            if (!std::binary_search(presentes.cbegin(), presentes.cend(), fila))
                faltan << it.key() + " " + fila;
    }
    return faltan;
}

namespace {

// Letters a secretary types every day, Ñ and accents among them.
QString textoLetras(int largo, int variante)
{
    static const QString patron = QStringLiteral("ÑANDÚ ÁRBOL ÉXITO ÍNDIGO ÓPALO ÚTIL PINGÜINO CAÑADA ");
    // Starts inside the pattern at `variante`, wrapping at its length, and then repeats the whole
    // pattern until the text is long enough to cut.
    QString texto = patron.mid(variante % patron.size());
    while (texto.size() < largo)
        texto += patron;
    texto.truncate(largo);
    // valorDe trims what it reads, so a final space would make the text come back one letter
    // short. For length 5 and variante 1 the cut gives "ANDÚ " and the result is "ANDÚÑ".
    if (texto.endsWith(' '))
        texto[largo - 1] = QChar(u'Ñ');
    return texto;
}

// Digits run 1 to 9 and start over, without a zero: length 11 gives "12345678912".
QString textoDigitos(int largo)
{
    QString texto;
    for (int i = 0; i < largo; ++i)
        texto += QChar('1' + i % 9);
    return texto;
}

// A control of the window that a person can change with keys.
bool seLlena(QWidget* w, QWidget& ventana)
{
    // Of a row of options Tab reaches one; the arrows reach the others.
    if (w->window() != &ventana || !w->isVisibleTo(&ventana) || !w->isEnabled()
        || ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus && !qobject_cast<QRadioButton*>(w)))
        return false;
    // The line edit inside an editable combo box is left out because the combo box itself is the
    // control to fill.
    if (auto* caja = qobject_cast<QLineEdit*>(w))
        return !caja->isReadOnly() && !qobject_cast<QComboBox*>(caja->parentWidget());
    if (auto* caja = qobject_cast<QPlainTextEdit*>(w))
        return !caja->isReadOnly();
    if (auto* caja = qobject_cast<QTextEdit*>(w))
        return !caja->isReadOnly();
    if (auto* numero = qobject_cast<QAbstractSpinBox*>(w))
        return !numero->isReadOnly();
    return qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
}

// A name that finds the same control in another instance of the window.
QString claveControl(QWidget& ventana, QWidget* w)
{
    // The objectName when there is one, otherwise class and position, such as "QLineEdit#12". The
    // position counts all child widgets of the window, so it holds in another instance only if
    // that one creates the same children in the same order.
    if (!w->objectName().isEmpty())
        return w->objectName();
    const auto hermanos = ventana.findChildren<QWidget*>();
    return QString::fromLatin1(w->metaObject()->className()) + "#" + QString::number(hermanos.indexOf(w));
}

QWidget* controlDeClave(QWidget& ventana, const QString& clave)
{
    // Undoes claveControl: a '#' tells the positional form from an objectName, so an objectName
    // must not contain one.
    if (!clave.contains('#'))
        return ventana.findChild<QWidget*>(clave);
    const auto hermanos = ventana.findChildren<QWidget*>();
    // Of "QLineEdit#12" the part after '#' gives 12; the class part is not checked against the
    // widget found there.
    const int i = clave.section('#', 1).toInt();
    return i < hermanos.size() ? hermanos.at(i) : nullptr;
}

// Gives every kind of control one text form, so that values recorded while filling can be compared
// with those read later. A kind not handled here reads as empty.
QString valorDe(QWidget* w)
{
    // A date's text is returned untrimmed, unlike that of the other boxes, so this test has to
    // come before the one for QLineEdit.
    if (auto* fecha = qobject_cast<ui::MaskedDateEdit*>(w))
        return fecha->text();
    if (auto* caja = qobject_cast<QLineEdit*>(w))
        return caja->text().trimmed();
    if (auto* caja = qobject_cast<QPlainTextEdit*>(w))
        return caja->toPlainText().trimmed();
    if (auto* caja = qobject_cast<QTextEdit*>(w))
        return caja->toPlainText().trimmed();
    if (auto* numero = qobject_cast<QAbstractSpinBox*>(w))
        return numero->text().trimmed();
    if (auto* lista = qobject_cast<QComboBox*>(w))
        return lista->currentText().trimmed();
    // The same "1" and "0" that `fijos` uses, which lets teclearEn compare the state with the one
    // wanted.
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        return static_cast<QAbstractButton*>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* etiqueta = qobject_cast<QLabel*>(w))
        return etiqueta->text().trimmed();
    if (auto* vista = qobject_cast<QAbstractItemView*>(w))
        return vista->currentIndex().data().toString().trimmed();
    return {};
}

void borrarYTeclear(QWidget* foco, const QString& texto)
{
    // The old content goes first; otherwise it would use up part of the maximum length and mix
    // with the new text.
    QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(foco, Qt::Key_Delete);
    QTest::keyClicks(foco, texto);
}

// Types into the focused control; answers what it holds then.
QString teclearEn(QWidget* w, const QString& fijo, int variante)
{
    if (auto* fecha = qobject_cast<ui::MaskedDateEdit*>(w)) {
        borrarYTeclear(fecha, fijo.isEmpty() ? QStringLiteral("05032025") : fijo);
    } else if (auto* caja = qobject_cast<QLineEdit*>(w)) {
        // 32767 is QLineEdit's default maximum, meaning that the window set no limit; 40 letters
        // are typed then instead of filling it.
        const int largo = caja->maxLength() >= 32767 ? 40 : caja->maxLength();
        borrarYTeclear(caja, fijo.isEmpty() ? textoLetras(largo, variante) : fijo);
        // Letters that a validator refuses leave the box empty, and digits are tried next. At most
        // nine are typed: 123456789 still fits a 32-bit integer.
        if (fijo.isEmpty() && caja->text().trimmed().isEmpty())  // a box of digits
            borrarYTeclear(caja, textoDigitos(qMin(largo, 9)));
    } else if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        // No Delete is needed here, since the first letter typed replaces the selection.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, fijo.isEmpty() ? textoLetras(40, variante) : fijo);
    } else if (qobject_cast<QAbstractSpinBox*>(w)) {
        borrarYTeclear(w, fijo.isEmpty() ? QStringLiteral("1") : fijo);
    } else if (auto* lista = qobject_cast<QComboBox*>(w)) {
        if (lista->count() == 0)
            return {};
        if (!fijo.isEmpty()) {  // the entry's first letters
            // If the search started afresh between keys, typing "SE" would end on an entry that
            // begins with E.
            const TecleoSeguido seguido;
            QTest::keyClicks(lista, fijo);
            return valorDe(w);
        }
        // Down does nothing on the last entry, so Up is tried: in a list of three at index 2, Down
        // stays at 2 and Up moves to 1. A list with a single entry already chosen stays as it is.
        const int antes = lista->currentIndex();
        QTest::keyClick(lista, Qt::Key_Down);
        if (lista->currentIndex() == antes)
            QTest::keyClick(lista, Qt::Key_Up);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        // A fixed "1" or "0" is the state wanted: one box of a pair of answers stays as it is.
        if (fijo.isEmpty() || valorDe(w) != fijo)
            QTest::keyClick(w, Qt::Key_Space);
    }
    return valorDe(w);
}

}  // namespace

QList<Valor> llenarVentana(QWidget& ventana, const QMap<QString, QString>& fijos, const QStringList& noElegir,
                          int variante)
{
    QList<Valor> valores;
    // Controls already dealt with, including those left alone on purpose, so that a later round
    // collects only what has newly become available.
    QSet<QWidget*> llenos;
    // Taken before any key is sent, because filling moves the focus.
    QWidget* const primerFoco = ventana.focusWidget();
    // What one control enables or shows is filled in a later round.
    for (int ronda = 0; ronda < 4; ++ronda) {
        // In the order Tab takes from the control that has the focus on opening, as a person goes.
        QList<QWidget*> cadena;
        // The focus chain is a ring through the window, so reaching the window again ends the
        // walk.
        for (QWidget* w = ventana.nextInFocusChain(); w && w != &ventana; w = w->nextInFocusChain())
            if (!llenos.contains(w) && seLlena(w, ventana))
                cadena << w;
        // Turns the chain to start at the first focus: A,B,C,D with the focus on C becomes
        // C,D,A,B. When that control is not in the chain, as in a round after it was filled, the
        // order stays as found.
        if (const qsizetype primero = cadena.indexOf(primerFoco); primero > 0)
            cadena = cadena.mid(primero) + cadena.first(primero);
        if (cadena.isEmpty())
            break;
        for (QWidget* w : cadena) {
            // Typing into an earlier control may have hidden or disabled this one, or closed the
            // window. It is skipped without being marked, so a later round can still take it.
            if (!ventana.isVisible() || !seLlena(w, ventana))
                continue;
            llenos << w;
            const QString clave = claveControl(ventana, w);
            // `noElegir` is matched against the whole key, not a part of it. A radio button is
            // pressed only when `fijos` gives "1" for it, since pressing one clears its neighbours
            // in the group.
            if ((qobject_cast<QComboBox*>(w) && noElegir.contains(clave))
                || (qobject_cast<QRadioButton*>(w) && fijos.value(clave) != QLatin1String("1")))
                continue;
            w->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() != w)
                continue;  // a box the window hands the focus on from
            // Read before Tab leaves the control, so a change the window makes on leaving is not
            // in the recorded value.
            const QString texto = teclearEn(w, fijos.value(clave), variante);
            const bool esTexto = qobject_cast<QLineEdit*>(w) && !qobject_cast<ui::MaskedDateEdit*>(w);
            valores.append({clave, texto, esTexto || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)});
            // Tab makes the window run what it does when a control is left. The focus is asked for
            // again because typing may have moved it. Multi-line boxes are excepted because they
            // would take Tab as a character of their text.
            if (QWidget* foco = QApplication::focusWidget(); foco && !qobject_cast<QPlainTextEdit*>(foco)
                                                             && !qobject_cast<QTextEdit*>(foco))
                QTest::keyClick(foco, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
    }
    return valores;
}

QString valorMostrado(QWidget* control)
{
    return valorDe(control);
}

QStringList valoresDistintos(QWidget& ventana, const QList<Valor>& valores)
{
    QStringList distintos;
    for (const Valor& v : valores) {
        QWidget* w = controlDeClave(ventana, v.control);
        // A control that cannot be found gets a text of its own and so is normally reported as a
        // difference.
        const QString ahora = w ? valorDe(w) : QStringLiteral("(no está)");
        // Case is ignored, so a window that turns "Ñandú" into "ÑANDÚ" shows no difference.
        if (ahora.compare(v.texto, Qt::CaseInsensitive) != 0)
            distintos << v.control + ": " + ahora + " / " + v.texto;
    }
    return distintos;
}

QAbstractButton* botonVisible(QWidget& ventana, const QStringList& textos)
{
    // The first matching button among the window's children wins, whatever the order of `textos`.
    // Buttons of a dialog that is a child of this window are passed over by the window() test.
    for (QAbstractButton* b : ventana.findChildren<QAbstractButton*>()) {
        if (b->window() != &ventana || !b->isVisibleTo(&ventana) || !b->isEnabled())
            continue;
        // "&Guardar" is compared as "Guardar", and a longer caption such as "Guardar y salir"
        // matches too.
        const QString texto = QString(b->text()).remove('&').trimmed();
        for (const QString& t : textos)
            if (texto.startsWith(t, Qt::CaseInsensitive))
                return b;
    }
    return nullptr;
}

QAbstractButton* botonGuardar(QWidget& ventana)
{
    return botonVisible(ventana, {QStringLiteral("Guardar"), QStringLiteral("Grabar"), QStringLiteral("Aceptar")});
}

// Installs itself and keeps the service it displaced. The destructor puts that one back, so
// services that overlap must be destroyed in reverse order of creation.
ServicioRecorrido::ServicioRecorrido() : anterior_(ui::DialogService::setInstance(this)) {}

ServicioRecorrido::~ServicioRecorrido()
{
    ui::DialogService::setInstance(anterior_);
}

void ServicioRecorrido::conducir(std::function<void(QDialog&)> conductor)
{
    // Serves for one window: runModal takes it out when used. A second call before that replaces
    // the first.
    conductor_ = std::move(conductor);
}

void ServicioRecorrido::paso()
{
    // Only the counts of the step start over. The public lists keep growing, and the chosen answer
    // and any waiting drivers stay in force.
    cajas_.clear();
    preguntas_ = 0;
    errores_ = 0;
    cancelables_ = 0;
}

QString nombreRespuesta(Respuesta r)
{
    switch (r) {
    case Respuesta::Si: return QStringLiteral("Sí");
    case Respuesta::No: return QStringLiteral("No");
    case Respuesta::Cancelar: return QStringLiteral("Cancelar");
    case Respuesta::Escape: return QStringLiteral("Esc");
    }
    return {};
}

ui::MessageResult ServicioRecorrido::showMessage(ui::MessageIcon icon, const QString&, const QString& text,
                                                 ui::MessageButtons buttons)
{
    // Indexed by the icon's numeric value, so the entries must follow the order of ui::MessageIcon
    // and cover all of it.
    static const char* iconos[] = {"", "i", "!", "x", "?"};
    cajas_ << QString("[%1] %2").arg(QString::fromLatin1(iconos[int(icon)]), text);
    if (icon == ui::MessageIcon::Critical)
        ++errores_;
    // Keeps the texts of all the step's boxes so far, joined, so the error can be read next to the
    // success that followed it.
    if (icon == ui::MessageIcon::Information && errores_ > 0)
        exitoTrasError << cajas_.join(" ; ");
    const bool pregunta = buttons == ui::MessageButtons::YesNo || buttons == ui::MessageButtons::YesNoCancel;
    if (pregunta) {
        ++preguntas_;
        // Counted from the buttons offered, whatever the answer given.
        if (ui::offers(buttons, ui::MessageResult::Cancel))
            ++cancelables_;
        switch (respuesta_) {
        case Respuesta::Si: return ui::MessageResult::Yes;
        case Respuesta::No: return ui::MessageResult::No;
        case Respuesta::Cancelar:
            // Without a Cancel button this falls through to safeAnswer, the same result as Escape.
            if (ui::offers(buttons, ui::MessageResult::Cancel))
                return ui::MessageResult::Cancel;
            break;
        case Respuesta::Escape: break;
        }
        return ui::safeAnswer(buttons);
    }
    // Boxes that are not yes/no questions ignore `respuesta_`.
    return buttons == ui::MessageButtons::OkCancel ? ui::MessageResult::Ok : ui::safeAnswer(buttons);
}

int ServicioRecorrido::runModal(QDialog& ventana)
{
    const QString nombre = ventana.objectName().isEmpty() ? QString::fromLatin1(ventana.metaObject()->className())
                                                          : ventana.objectName();
    // A depth above zero means that a conductor is still running, so this window was opened from
    // the one it drives.
    const bool anidada = profundidad_ > 0;
    if (anidada)
        anidadas << nombre;
    // A reference to the member itself, so that clearing it below uses up the driver that was
    // waiting.
    std::function<void(QDialog&)>& siguiente = anidada ? anidada_ : conductor_;
    if (!siguiente)
        return QDialog::Rejected;
    // Adds two entries per window, the class without its namespace ("a::B" gives "B") and then the
    // objectName, which may be empty.
    if (!anidada)
        conducidas << QString::fromLatin1(ventana.metaObject()->className()).section("::", -1) << ventana.objectName();
    // Emptied before the call, because the conductor may set a new driver or open another window
    // while it runs. A moved-from std::function has no guaranteed state, hence the explicit null.
    auto conductor = std::move(siguiente);
    siguiente = nullptr;
    ++profundidad_;
    ventana.show();
    ventana.activateWindow();
    if (!QTest::qWaitForWindowActive(&ventana) || QApplication::activeWindow() != &ventana)
        QApplication::setActiveWindow(&ventana);
    // There is no exec() loop: the conductor does all its work in this call, and a window it
    // leaves open is hidden afterwards.
    conductor(ventana);
    if (ventana.isVisible())
        ventana.hide();
    --profundidad_;
    // The result the dialog itself holds, as set by its accept(), reject() or done().
    return ventana.result();
}
