#include "shapeWindow.h"

#include "app/skinPixmap.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QWidget>

void shapeWindow(QWidget* apWindow, const QString& aBackgroundFile)
{
    apWindow->setMask(skinPixmap(aBackgroundFile, 1.0).createHeuristicMask(true));
    // An X11 window manager draws its frame outside the shape, so the frame has to go as well.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        apWindow->setWindowFlag(Qt::FramelessWindowHint);
}
