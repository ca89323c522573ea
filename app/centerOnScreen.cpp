/*
 * Works out a window position by plain arithmetic, then moves a widget there.
 */
#include "centerOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint windowPosition(const QRect& aScreen, const QSize& aWindow)
{
    const int spareWidth = aScreen.width() - aWindow.width();
    const int spareHeight = aScreen.height() - aWindow.height();
    // A window 1000 wide on a screen 800 wide has -200 to spare: x lies 200 left of the screen's
    // edge, so the right edges meet.
    const int x = aScreen.left() + (spareWidth >= 0 ? spareWidth / 2 : spareWidth);
    const int y = aScreen.top() + (spareHeight >= 0 ? spareHeight / 2 : 0);
    return {x, y};
}

void centerOnScreen(QWidget* apWidget)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    apWidget->move(windowPosition(screen->availableGeometry(), apWidget->size()));
}
