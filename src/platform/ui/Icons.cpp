/*
 * Pictures reach buttons in two steps: setIconName stores a name as a dynamic property, and
 * applyIcons later turns it into an icon through loadIcon. Loaded icons share a cache keyed by
 * full path, so after a folder change a name is looked up under its new path. Failures leave as
 * DbError.
 */
#include "platform/ui/Icons.h"

#include "platform/db/DbError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QStyle>

namespace ui {

namespace {

constexpr int kFileNotFound = 53;
const char* const kIconName = "ui_iconName";

QString& folder()
{
    static QString f = QStringLiteral(":/Iconos");
    return f;
}

}  // namespace

void setIconFolder(const QString& f)
{
    folder() = f;
}

QString iconFolder()
{
    return folder();
}

QIcon loadIcon(const QString& name)
{
    const QString path = folder() + '/' + name + QStringLiteral(".svg");
    // Checked before the cache, so a file that has since vanished raises even if its icon was
    // loaded.
    if (!QFile::exists(path))
        throw db::DbError(kFileNotFound, QStringLiteral("No se encontró el archivo de imagen \"%1\".").arg(path));
    // Each window shows the same few pictures: a picture read once keeps its drawings, and
    // opening a window does not read and draw its files again.
    static QHash<QString, QIcon> loaded;
    if (const auto found = loaded.constFind(path); found != loaded.constEnd())
        return *found;
    QIcon icon(path);
    // Building a QIcon reports no failure, so a trial drawing tells; a picture that fails is not
    // cached.
    if (icon.pixmap(QSize(32, 32)).isNull())
        throw db::DbError(kFileNotFound, QStringLiteral("No se puede dibujar la imagen \"%1\": falta el soporte de "
                                                        "imágenes SVG de Qt (paquete libqt6svg6).")
                                             .arg(path));
    loaded.insert(path, icon);
    return icon;
}

void setIconName(QAbstractButton* button, const QString& name)
{
    button->setProperty(kIconName, name);
}

void applyIcons(QWidget* window)
{
    // A raise midway leaves the earlier buttons with their pictures and the rest without.
    for (auto* button : window->findChildren<QAbstractButton*>()) {
        const QString name = button->property(kIconName).toString();
        if (!name.isEmpty())
            button->setIcon(loadIcon(name));
    }
}

void readIconTheme()
{
    QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
}

}  // namespace ui
