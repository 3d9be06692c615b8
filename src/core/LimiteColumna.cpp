#include "core/LimiteColumna.h"

#include "data/Mdb.h"
#include "platform/db/ColumnTypes.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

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
    if (const int tamanio = tamanioColumna(tabla, columna); tamanio > 0)
        caja->setMaxLength(tamanio);
}

void limitarAColumna(QPlainTextEdit* caja, const QString& tabla, const QString& columna)
{
    const int tamanio = tamanioColumna(tabla, columna);
    if (tamanio <= 0)
        return;
    QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, tamanio] {
        const QString texto = caja->toPlainText();
        const int sobra = int(texto.size()) - tamanio;
        if (sobra <= 0)
            return;
        // What was just typed or pasted (before the cursor) is what does not fit.
        const int cursor = caja->textCursor().position();
        const int desde = qMax(0, cursor - sobra);
        caja->setPlainText(texto.left(desde) + texto.mid(desde + sobra));
        QTextCursor c = caja->textCursor();
        c.setPosition(desde);
        caja->setTextCursor(c);
    });
}
