#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left position for a top-level window of aWindow's size on a screen whose usable area is
// aScreen: centred on it, except that the window's top edge never rises above the screen's, and a
// window wider than the screen has its right edge on the screen's right edge. The title band
// along the top and the close cross at its right end thus always stay within reach.
QPoint windowPosition(const QRect& aScreen, const QSize& aWindow);

// Moves a top-level widget to the centre of the primary screen's usable area, within reach as
// windowPosition says.
void centerOnScreen(QWidget* apWidget);
