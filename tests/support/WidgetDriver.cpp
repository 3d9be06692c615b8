/*
 * Acts on and reads widgets by object name; findByName throws on a missing one, so no result needs
 * a null check.
 */
#include "support/WidgetDriver.h"

#include <QAbstractButton>
#include <QLabel>

void clickButton(QWidget& root, const QString& name)
{
    auto& button = findByName<QAbstractButton>(root, name);
    // Visibility is judged relative to the window, so a window not yet shown does not make its
    // buttons count as hidden.
    if (!button.isEnabled() || !button.isVisibleTo(button.window())) {
        ADD_FAILURE() << "button " << name.toStdString() << " cannot be clicked: "
                      << (button.isEnabled() ? "hidden" : "disabled");
        return;
    }
    button.click();
}

QString rotuloDe(QWidget& root, const QString& name)
{
    const QWidget* control = &findByName<QWidget>(root, name);
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->buddy() == control)
            return label->text();
    return QString();
}
