#include "centerOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QPoint centeredPosition(const QRect& aScreen, const QRect& aWidget)
{
    const int x = ((aScreen.right() - aScreen.left()) - (aWidget.right() - aWidget.left())) / 2;
    const int y = ((aScreen.bottom() - aScreen.top()) - (aWidget.bottom() - aWidget.top())) / 2;
    return {x, y};
}

void centerOnScreen(QWidget* apWidget)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    apWidget->move(centeredPosition(screen->geometry(), apWidget->geometry()));
}
