#pragma once

#include <QPixmap>
#include <QString>

// A skin image from the compiled-in resource folder ":/quorvex/images/video/", sharp on the
// application's screens: where any of them has a device pixel ratio above 1, the "@2x" drawing
// of the image with a device pixel ratio of 2.
QPixmap skinPixmap(const QString& aFileName);

// The same image for a device pixel ratio of aDevicePixelRatio; 1 gives the image itself, pixel
// for pixel, as window masks need it.
QPixmap skinPixmap(const QString& aFileName, qreal aDevicePixelRatio);
