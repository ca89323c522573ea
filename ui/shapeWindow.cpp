#include "shapeWindow.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPixmap>
#include <QWidget>

void shapeWindow(QWidget* apWindow, const QPixmap& aBackground)
{
    apWindow->setMask(aBackground.createHeuristicMask(true));
    // An X11 window manager draws its frame outside the shape, so the frame has to go as well.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        apWindow->setWindowFlag(Qt::FramelessWindowHint);
}
