/*
 * A line edit with a fixed date mask, whose text is read with or without the prompts of unfilled
 * places.
 */
#include "platform/ui/MaskedDateEdit.h"

namespace ui {

MaskedDateEdit::MaskedDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QString MaskedDateEdit::maskedText() const
{
    const QString shown = displayText();
    if (promptInclude_)
        return shown;
    QString typed = shown;
    // "10/05/2_08" becomes "10/05/208": the gap's position is lost.
    typed.remove(QChar(promptChar));
    // Only the separators left: nothing was typed.
    if (QString(typed).remove(QLatin1Char('/')).isEmpty())
        return QString();
    return typed;
}

}  // namespace ui
