/*
 * Caps the text a box accepts at the declared size of the database column behind it.
 * tamanioColumna reads that size, the limitarAColumna overloads apply it to one widget, and
 * limitarAColumnas picks the overload for each box of a list. Single-line boxes use Qt's own
 * maximum length; multi-line boxes have none, so a handler trims them after each change.
 */
#include "core/LimiteColumna.h"

#include "data/Mdb.h"
#include "platform/db/ColumnTypes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// The limit a multi-line box already holds, so that a second column only narrows it.
constexpr const char* kPropiedadLimite = "limiteColumna";

// The handler is connected once per box and reads the limit from the property each time it runs.
// Limits of 50 and then 30 leave 30; a later 40 changes nothing.
template <typename Caja>
void limitarMultilinea(Caja* caja, int tamanio)
{
    const QVariant actual = caja->property(kPropiedadLimite);
    if (actual.isValid()) {
        if (actual.toInt() > tamanio)
            caja->setProperty(kPropiedadLimite, tamanio);
        return;
    }
    caja->setProperty(kPropiedadLimite, tamanio);
    QObject::connect(caja, &Caja::textChanged, caja, [caja] {
        const int limite = caja->property(kPropiedadLimite).toInt();
        const QString texto = caja->toPlainText();
        const int sobra = int(texto.size()) - limite;
        if (sobra <= 0)
            return;
        // What was just typed or pasted (before the cursor) is what does not fit.
        const int cursor = caja->textCursor().position();
        // With limit 10, a text of 13 and the cursor at 8, sobra is 3 and characters 5 to 7 go.
        // qMax covers a cursor closer to the start than the excess is long.
        const int desde = qMax(0, cursor - sobra);
        // setPlainText emits textChanged again, but the nested call finds the text within the
        // limit and returns. It also moves the cursor, which is put back below.
        caja->setPlainText(texto.left(desde) + texto.mid(desde + sobra));
        QTextCursor c = caja->textCursor();
        c.setPosition(desde);
        caja->setTextCursor(c);
    });
}

}  // namespace

int tamanioColumna(const QString& tabla, const QString& columna)
{
    if (!estaBaseAbierta())
        return 0;
    const QVariant tipo = baseDatos().scalar(
        "SELECT type FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {tabla, columna});
    const auto tamanio = db::textSize(tipo.toString());
    return tamanio ? *tamanio : 0;
}

void limitarAColumna(QLineEdit* caja, const QString& tabla, const QString& columna)
{
    if (const int tamanio = tamanioColumna(tabla, columna); tamanio > 0 && tamanio < caja->maxLength())
        caja->setMaxLength(tamanio);
}

void limitarAColumna(QPlainTextEdit* caja, const QString& tabla, const QString& columna)
{
    if (const int tamanio = tamanioColumna(tabla, columna); tamanio > 0)
        limitarMultilinea(caja, tamanio);
}

void limitarAColumna(QTextEdit* caja, const QString& tabla, const QString& columna)
{
    if (const int tamanio = tamanioColumna(tabla, columna); tamanio > 0)
        limitarMultilinea(caja, tamanio);
}

void limitarAColumna(QComboBox* lista, const QString& tabla, const QString& columna)
{
    if (QLineEdit* texto = lista->lineEdit())
        limitarAColumna(texto, tabla, columna);
}

void limitarAColumnas(std::initializer_list<CajaColumna> cajas)
{
    for (const CajaColumna& c : cajas) {
        const QString tabla = QString::fromLatin1(c.tabla);
        const QString columna = QString::fromLatin1(c.columna);
        // A null pointer or a widget of another class matches no branch and is skipped.
        if (auto* linea = qobject_cast<QLineEdit*>(c.caja))
            limitarAColumna(linea, tabla, columna);
        else if (auto* plano = qobject_cast<QPlainTextEdit*>(c.caja))
            limitarAColumna(plano, tabla, columna);
        else if (auto* rico = qobject_cast<QTextEdit*>(c.caja))
            limitarAColumna(rico, tabla, columna);
        else if (auto* lista = qobject_cast<QComboBox*>(c.caja))
            limitarAColumna(lista, tabla, columna);
    }
}
