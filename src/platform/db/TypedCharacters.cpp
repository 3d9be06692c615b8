/*
 * Walks UTF-16 text by code point and returns the first one that isUntypeable or, for one-line
 * text, isLineBreak rejects.
 */
#include "platform/db/TypedCharacters.h"

#include <QStringView>

namespace db {

QString refusedCharacter(const QString& text, bool oneLine)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        qsizetype length = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            length = 2;
        }
        if (isUntypeable(c) || (oneLine && isLineBreak(c)))
            return text.mid(i, length);
        // Skips the low half of a surrogate pair already judged.
        i += length - 1;
    }
    return {};
}

}  // namespace db
