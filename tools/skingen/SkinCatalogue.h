#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

// Every image of the skin with its file name and pixel size, and how to draw it.
struct SkinImage
{
    QString fileName;
    QSize size;
    std::function<void(QImage&)> draw;
};

QList<SkinImage> skinCatalogue();
// A transparent image of the entry's size with the entry drawn into it.
QImage renderSkinImage(const SkinImage& aImage);
