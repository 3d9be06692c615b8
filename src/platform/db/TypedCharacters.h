#pragma once

#include <QString>

namespace db {

// The characters of a text a person types. No one types a control character other than tab and
// the line breaks (NUL, the escape of a terminal's sequences, the bell ...) nor a mark that turns
// the direction of the text around it (embeddings, overrides, isolates, the direction marks):
// such a character only hides, clears or reorders what a text shows. Boxes, stored texts and
// imported files all hold to this one rule.
constexpr bool isUntypeable(char32_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || (c >= 0x7F && c <= 0x9F) || c == 0x061C ||
           c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// A line break: line feed, carriage return, the line and paragraph separators.
constexpr bool isLineBreak(char32_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

// The first character of the text that no one types, or with `oneLine` that breaks its line too,
// as a text of its own ("" when there is none).
QString refusedCharacter(const QString& text, bool oneLine);

}  // namespace db
