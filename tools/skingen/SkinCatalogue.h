#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

// Every image of the skin with its file name and size in device-independent pixels, and how to
// draw it. Painted images are drawn anew at every scale; tiles set pixel by pixel are drawn once
// and each pixel is repeated, so that a tile keeps its one-pixel seams at any scale.
struct SkinImage
{
    QString fileName;
    QSize size;
    std::function<void(QImage&)> draw;
    bool pixelTile = false;
};

// The scales written beside each other: "Add.png" and "Add@2x.png".
inline constexpr int skinScales[] = {1, 2};

QList<SkinImage> skinCatalogue();
// A transparent image of the entry drawn at aScale device pixels per pixel, with that device
// pixel ratio.
QImage renderSkinImage(const SkinImage& aImage, int aScale = 1);
// "Add.png" at scale 1, "Add@2x.png" at scale 2.
QString scaledFileName(const QString& aFileName, int aScale);
