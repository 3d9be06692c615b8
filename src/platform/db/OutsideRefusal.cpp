/*
 * Builds the errors that refuse a database file or one of its values. Each factory pairs a kind of
 * refusal and an error code with a finished message in Spanish, and keeps no state between calls.
 * Text that may come from a file mostly passes through shownValue(), which escapes what would not
 * be seen and limits the length before the text enters a sentence. The last factory, for single
 * values, assembles its message from a phrase chosen by the kind of refusal plus the place of the
 * row.
 */
#include "platform/db/OutsideRefusal.h"

#include <QFileInfo>

namespace db {

namespace {

// Keeps the folder out of the message: "/a/b/c.db" gives "c.db".
QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Characters a box would break its lines at, draw as nothing or in another direction.
bool invisible(char32_t c)
{
    // Goes by Unicode category, so an unpaired surrogate counts as invisible too. Ordinary spaces
    // and private use characters are not listed and pass as visible.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// A row's key values, each as a message shows a value of a file.
QString shownKey(const QStringList& key)
{
    // Each part is escaped and cut on its own, so a long first part cannot push the later ones
    // out: the key 12 and "a", tab, "b" gives "12, a\tb".
    QStringList shown;
    for (const QString& k : key)
        shown << shownValue(k);
    return shown.join(", ");
}

QString escaped(char32_t c)
{
    switch (c) {
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    case '\t':
        return QStringLiteral("\\t");
    default:
        return invisible(c) ? QString("\\u{%1}").arg(QString::number(quint32(c), 16).toUpper())
                            : QString::fromUcs4(&c, 1);
    }
}

}  // namespace

// The limit counts UTF-16 units of the escaped text, cut mark included, not characters of the
// value: a line break takes two and a character above U+FFFF also two. A value that fits exactly
// comes back without the mark.
QString shownValue(const QString& value, qsizetype maxCharacters)
{
    static const QString kCut = QStringLiteral("…");
    QString shown;
    qsizetype whole = 0;  // the escapes that leave room for the cut mark
    for (auto it = value.begin(); it != value.end(); ++it) {
        char32_t c = it->unicode();
        // A valid pair is joined into one code point and its second half skipped, so the cut
        // cannot split it. A lone half goes on as it is and is escaped by its number.
        if (it->isHighSurrogate() && it + 1 != value.end() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        // Remembers the last boundary between escapes after which the mark still fits. With a
        // limit of 5, "ab", line break, "cd" grows to 2, 4, 5 and then 6 units; the boundary stays
        // at 4 and the result is "ab\n…", with the escape whole.
        if (shown.size() + kCut.size() <= maxCharacters)
            whole = shown.size();
        shown += escaped(c);
        // Stops at the first excess, so a very long value is not escaped to its end.
        if (shown.size() > maxCharacters)
            return shown.left(whole) + kCut;
    }
    return shown;
}

OutsideFileError OutsideFileError::notFound(const QString& file)
{
    return {Refusal::NotFound, err::FileNotFound, QString("No se encuentra el archivo «%1».").arg(fileName(file))};
}

OutsideFileError OutsideFileError::notADatabase(const QString& file)
{
    return {Refusal::NotADatabase, err::UnrecognizedFormat,
            QString("El archivo «%1» no es una base de datos.").arg(fileName(file))};
}

OutsideFileError OutsideFileError::damaged(const QString& file, const QString& detail)
{
    return {Refusal::Damaged, err::Damaged,
            QString("El archivo «%1» está dañado (%2).").arg(fileName(file), detail)};
}

OutsideFileError OutsideFileError::missingTable(const QString& table)
{
    return {Refusal::MissingTable, err::UnrecognizedFormat, QString("El archivo no tiene la tabla «%1».").arg(table)};
}

OutsideFileError OutsideFileError::notATable(const QString& table)
{
    return {Refusal::NotATable, err::UnrecognizedFormat,
            QString("«%1» es una vista en el archivo, no una tabla.").arg(table)};
}

OutsideFileError OutsideFileError::virtualTable(const QString& table)
{
    return {Refusal::VirtualTable, err::UnrecognizedFormat,
            QString("La tabla «%1» del archivo es una tabla virtual, no una tabla común.").arg(table)};
}

// Column and table swap places between signature and sentence in several of these factories; here
// the table is %1, while the conversion refusals put the column first.
OutsideFileError OutsideFileError::missingColumn(const QString& table, const QString& column)
{
    return {Refusal::MissingColumn, err::UnrecognizedFormat,
            QString("La tabla «%1» del archivo no tiene la columna «%2».").arg(table, column)};
}

OutsideFileError OutsideFileError::trigger(const QString& name)
{
    return {Refusal::Trigger, err::UnrecognizedFormat,
            QString("El archivo contiene el desencadenador «%1»; no se aceptan archivos con desencadenadores.")
                .arg(shownValue(name))};
}

OutsideFileError OutsideFileError::tooLarge(const QString& file, qint64 maxBytes)
{
    // Whole megabytes of 1024 × 1024 bytes, rounded down: a limit of 2000000 bytes is shown as 1
    // MB.
    return {Refusal::TooLarge, err::UnrecognizedFormat,
            QString("El archivo «%1» es más grande que lo que se puede leer (%2 MB).")
                .arg(fileName(file))
                .arg(maxBytes / (1024 * 1024))};
}

OutsideFileError OutsideFileError::unsupportedType(const QString& table, const QString& column)
{
    return {Refusal::Unconvertible, err::UnrecognizedFormat,
            QString("La columna «%1» de la tabla «%2» del archivo tiene un tipo que no se reconoce.")
                .arg(shownValue(column), shownValue(table))};
}

OutsideFileError OutsideFileError::calculatedColumn(const QString& table, const QString& column)
{
    // Shares its kind and code with an unrecognized type and a failed conversion, so a caller can
    // tell the three apart only by the message.
    return {Refusal::Unconvertible, err::UnrecognizedFormat,
            QString("La columna «%1» de la tabla «%2» del archivo es un campo calculado: el archivo guarda su fórmula y "
                    "no sus valores, que no se pueden leer.")
                .arg(shownValue(column), shownValue(table))};
}

OutsideFileError OutsideFileError::unconvertible(const QString& table, const QString& column, qint64 row,
                                                 const QString& why)
{
    return {Refusal::Unconvertible, err::UnrecognizedFormat,
            QString("La columna «%1» de la tabla «%2» del archivo tiene en la fila %3 un valor que no se puede "
                    "convertir (%4).")
                .arg(shownValue(column), shownValue(table), QString::number(row), why)};
}

OutsideFileError OutsideFileError::repeatedKey(const QString& table, const QStringList& key, const QString& place)
{
    // The place follows the closing quote of the table's name directly, so a non-empty one has to
    // bring its own leading space.
    return {Refusal::RepeatedKey, err::UnrecognizedFormat,
            QString("La tabla «%1»%2 tiene más de una fila de clave %3: las filas que la nombran no se pueden "
                    "ubicar.")
                .arg(shownValue(table), place, shownKey(key))};
}

// The key or row number is optional and only adds to the end of the sentence; the value is shown
// just for an untypeable character, a number or a date.
OutsideFileError OutsideFileError::badValue(Refusal why, const QString& table, const QString& column,
                                            const QStringList& key, const QString& value, const QString& place,
                                            qint64 row)
{
    QString what;
    switch (why) {
    case Refusal::Missing:
        what = "no tiene valor";
        break;
    case Refusal::BadText:
        what = "tiene un texto que no es válido";
        break;
    case Refusal::TooLong:
        what = "tiene un texto más largo que su tamaño";
        break;
    case Refusal::Untypeable:
        what = QString("tiene un carácter que no se puede escribir (%1)").arg(shownValue(value));
        break;
    case Refusal::LineBreak:
        what = "tiene un salto de línea en un texto de una sola línea";
        break;
    case Refusal::BadNumber:
        what = QString("tiene un número fuera del rango de su tipo (%1)").arg(shownValue(value));
        break;
    // Any kind not listed above is worded as a date that does not exist, so a new kind of refusal
    // needs its own case here.
    default:
        what = QString("tiene una fecha que no existe (%1)").arg(shownValue(value));
        break;
    }
    // One call with all four arguments fills the markers in a single pass, so a column named "%2"
    // stays as text instead of being replaced by the table's name.
    QString message =
        QString("La columna «%1» de la tabla «%2»%3 %4").arg(shownValue(column), shownValue(table), place, what);
    // The key wins over the row number, and a row of 0 or less counts as unknown and is left out.
    // Appending the key, rather than filling a marker, keeps percent signs in the earlier text
    // from being read as markers.
    if (!key.isEmpty())
        message += QString(" en la fila de clave %1").arg(shownKey(key));
    else if (row > 0)
        message += QString(" en la fila %1").arg(row);
    return {why, err::UnrecognizedFormat, message + "."};
}

}  // namespace db
