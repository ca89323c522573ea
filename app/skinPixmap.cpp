/*
 * Turns a file name into a resource path and loads it, trying the double-size drawing first on
 * dense screens.
 */
#include "skinPixmap.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

QString skinPath(const QString& aFileName)
{
    return QStringLiteral(":/quorvex/images/video/%1").arg(aFileName);
}

QString doubleSizeName(const QString& aFileName)
{
    const QFileInfo name(aFileName);
    return QStringLiteral("%1@2x.%2").arg(name.completeBaseName(), name.suffix());
}

} // namespace

QPixmap skinPixmap(const QString& aFileName)
{
    return skinPixmap(aFileName, qGuiApp->devicePixelRatio());
}

QPixmap skinPixmap(const QString& aFileName, qreal aDevicePixelRatio)
{
    if (aDevicePixelRatio > 1.0) {
        QPixmap sharp(skinPath(doubleSizeName(aFileName)));
        if (!sharp.isNull()) {
            // Describes the drawing, not the screen: at 1.5 a drawing 200 pixels wide still counts
            // as 100 wide.
            sharp.setDevicePixelRatio(2.0);
            return sharp;
        }
    }
    // Also reached on a dense screen when the image has no double-size drawing.
    return QPixmap(skinPath(aFileName));
}
