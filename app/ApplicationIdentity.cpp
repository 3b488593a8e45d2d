/*
 * Tells the desktop the program's name, version and desktop entry, and gives its windows an icon.
 */
#include "app/ApplicationIdentity.h"

#include <QGuiApplication>
#include <QIcon>
#include <QString>

namespace app {

void setApplicationIdentity() {
    QGuiApplication::setApplicationName(QStringLiteral("vexorin"));
    QGuiApplication::setApplicationVersion(QStringLiteral(VEXORIN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VEXORIN_DESKTOP_ID));
    QIcon builtIn;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QStringLiteral(":/vexorin/icons/vexorin-%1.png").arg(size), QSize(size, size));
    // The theme's icon is used when the theme holds one; the seven built-in sizes, 16 to 256
    // pixels, serve otherwise.
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vexorin"), builtIn));
}

} // namespace app
