/*
 * Paints the button in two layers: the style draws the face without words, then the caption and
 * glyph go over it in colours chosen by surface and state. The setters only store a value and ask
 * for a repaint, so the next paint picks it up.
 */
#include "CSkinButton.h"

#include "app/skinPixmap.h"
#include "ui/skinCaption.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

SkinCaptionLook captionLook(CSkinButton::Surface aSurface, bool aEnabled, bool aDown)
{
    // On a light face, being down changes no colour. Otherwise disabled is tested before down, so
    // a disabled button that is checked still gets the greyed words.
    if (aSurface == CSkinButton::LightSurface) {
        return aEnabled ? SkinCaptionLook{QColor(97, 46, 126), QColor(255, 255, 255, 160)}
                        : SkinCaptionLook{QColor(100, 92, 110), QColor(255, 255, 255, 160)};
    }
    // Dark words on the pale face of a disabled button: greyed, yet still readable.
    if (!aEnabled)
        return {QColor(80, 74, 88), QColor(255, 255, 255, 110)};
    if (aDown)
        return {QColor(236, 228, 242), QColor(0, 0, 0, 90)};
    return {Qt::white, QColor(0, 0, 0, 80)};
}

} // namespace

CSkinButton::CSkinButton(QWidget* parent)
    : QPushButton(parent)
{
}

void CSkinButton::setGlyph(const QString& aGlyph)
{
    mGlyph = aGlyph;
    update();
}

void CSkinButton::setCaptionPixelSize(int aPixelSize)
{
    mCaptionPixelSize = aPixelSize;
    update();
}

void CSkinButton::setSurface(Surface aSurface)
{
    mSurface = aSurface;
    update();
}

void CSkinButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Left in, the words would be drawn by the style as well, under the caption.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const bool down = isDown() || isChecked();
    const QRectF area = down ? QRectF(rect()).translated(1, 1) : QRectF(rect());
    const QPixmap glyph = mGlyph.isEmpty() ? QPixmap() : skinPixmap(mGlyph, devicePixelRatioF());
    drawSkinCaption(painter, area, text(), mCaptionPixelSize,
                    captionLook(mSurface, isEnabled(), down), glyph);
}
