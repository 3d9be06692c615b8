#include "support/WidgetDriver.h"

#include <QAbstractButton>

void clickButton(QWidget& root, const QString& name)
{
    auto& button = findByName<QAbstractButton>(root, name);
    if (!button.isEnabled() || !button.isVisibleTo(button.window())) {
        ADD_FAILURE() << "button " << name.toStdString() << " cannot be clicked: "
                      << (button.isEnabled() ? "hidden" : "disabled");
        return;
    }
    button.click();
}
