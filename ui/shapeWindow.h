#pragma once

class QString;
class QRegion;
class QWidget;

// Cuts a not yet shown top-level window to the opaque outline of its background skin image. The
// outline comes from the image at its own size, whatever the screen's device pixel ratio: the
// mask is in device-independent pixels.
void shapeWindow(QWidget* apWindow, const QString& aBackgroundFile);
// The same with an outline the window computes itself, as one that changes its size does.
void shapeWindow(QWidget* apWindow, const QRegion& aOutline);
