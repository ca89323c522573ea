#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The words on the skin's buttons and bands, drawn as the skin's images drew them before they
// became translatable: bold DejaVu Sans with a one-pixel shadow below, and a glyph before them.
struct SkinCaptionLook
{
    QColor text;
    QColor shadow;
};

QFont skinCaptionFont(int aPixelSize);

// The glyph (a white image from the skin, tinted with the look's colours; may be null) and the
// text as one group, vertically centred in aArea: horizontally centred, or from aArea's left edge
// for Qt::AlignLeft. A text too wide for the area is drawn smaller until it fits, and shortened
// with an ellipsis where even the smallest size does not.
void drawSkinCaption(QPainter& aPainter, const QRectF& aArea, const QString& aText, int aPixelSize,
                     const SkinCaptionLook& aLook, const QPixmap& aGlyph,
                     Qt::Alignment aAlignment = Qt::AlignHCenter);
