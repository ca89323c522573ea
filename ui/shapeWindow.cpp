#include "shapeWindow.h"

#include "app/skinPixmap.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>

void shapeWindow(QWidget* apWindow, const QString& aBackgroundFile)
{
    shapeWindow(apWindow, QRegion(skinPixmap(aBackgroundFile, 1.0).createHeuristicMask(true)));
}

void shapeWindow(QWidget* apWindow, const QRegion& aOutline)
{
    apWindow->setMask(aOutline);
    // An X11 window manager draws its frame outside the shape, so the frame has to go as well;
    // once, since a shown window that changes its flags is hidden.
    if (QGuiApplication::platformName() == QLatin1String("xcb") &&
        !apWindow->windowFlags().testFlag(Qt::FramelessWindowHint))
        apWindow->setWindowFlag(Qt::FramelessWindowHint);
}
