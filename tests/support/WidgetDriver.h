#pragma once

#include <QString>
#include <QWidget>
#include <stdexcept>
#include <gtest/gtest.h>

// Finds the widget named `name` (its objectName) inside `root`. A missing or differently
// typed widget fails the test and throws, so the test stops instead of crashing.
template <class T = QWidget>
T& findByName(QWidget& root, const QString& name)
{
    if (T* found = root.findChild<T*>(name))
        return *found;
    const std::string what = "no " + std::string(T::staticMetaObject.className()) + " named "
                             + name.toStdString() + " in " + root.objectName().toStdString();
    ADD_FAILURE() << what;
    throw std::logic_error(what);
}

// Clicks the button `name` of `root` as a user could: a hidden or disabled button fails the test.
void clickButton(QWidget& root, const QString& name);

// The text of the label that names the control `name` (its buddy), empty when none does.
QString rotuloDe(QWidget& root, const QString& name);
