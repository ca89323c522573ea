/*
 * Replaces QLabel's own painting with the skin's caption drawing: the setters store a size or a
 * surface and ask for a repaint, and paintEvent() picks the colours from the stored surface each
 * time.
 */
#include "CCaptionLabel.h"

#include "ui/skinCaption.h"

#include <QPainter>

CCaptionLabel::CCaptionLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CCaptionLabel::setCaptionPixelSize(int aPixelSize)
{
    mCaptionPixelSize = aPixelSize;
    update();
}

void CCaptionLabel::setSurface(Surface aSurface)
{
    mSurface = aSurface;
    update();
}

void CCaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The fourth number is the alpha: 170 of 255 is about two thirds opaque.
    const SkinCaptionLook look =
        mSurface == DarkSurface ? SkinCaptionLook{Qt::white, QColor(30, 6, 46, 170)}
                                : SkinCaptionLook{QColor(97, 46, 126), QColor(255, 255, 255, 200)};
    drawSkinCaption(painter, rect(), text(), mCaptionPixelSize, look, QPixmap(), Qt::AlignLeft);
}
