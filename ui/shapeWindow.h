#pragma once

class QPixmap;
class QWidget;

// Cuts a not yet shown top-level window to the opaque outline of its background image.
void shapeWindow(QWidget* apWindow, const QPixmap& aBackground);
