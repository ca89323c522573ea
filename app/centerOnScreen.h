#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// The top-left position that centres aWidget on aScreen, measured from the desktop origin (the
// screen's own left and top are not added). Negative when the widget is larger than the screen.
QPoint centeredPosition(const QRect& aScreen, const QRect& aWidget);

// Moves a top-level widget to the centre of the primary screen.
void centerOnScreen(QWidget* apWidget);
