/*
 * Draws a caption of glyph and text as one group. drawSkinCaption() first settles the font size
 * and, if needed, the shortened text, then places the group from its final width, and last paints
 * each part twice: the shadow one pixel lower, then the look's text colour over it. tinted()
 * colours the glyph for both passes.
 */
#include "skinCaption.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Shrinking stops here. A caption asked for at this size or less is tried once, at the size given.
constexpr int kSmallestPixelSize = 8;
constexpr qreal kGlyphGap = 6;
// Room kept free at each end of a centred caption, inside the button's rounded ends.
constexpr qreal kEndMargin = 4;

// The glyph in aColour: each pixel's colour and opacity multiplied by it, so that the glyph's
// own shades stay.
QPixmap tinted(const QPixmap& aGlyph, const QColor& aColour)
{
    // Premultiplied pixels hold colours already multiplied by opacity, so scaled() has to apply
    // the colour's alpha to them as well. An opaque white pixel tinted with white at alpha 160
    // becomes 160 in all four channels.
    QImage image = aGlyph.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const auto scaled = [&aColour](int aValue, int aChannel) {
                return aValue * aChannel * aColour.alpha() / (255 * 255);
            };
            line[x] =
                qRgba(scaled(qRed(pixel), aColour.red()), scaled(qGreen(pixel), aColour.green()),
                      scaled(qBlue(pixel), aColour.blue()), qAlpha(pixel) * aColour.alpha() / 255);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // The new pixmap starts with ratio 1; without this a glyph made for a high-density screen
    // would be drawn too large.
    result.setDevicePixelRatio(aGlyph.devicePixelRatio());
    return result;
}

} // namespace

QFont skinCaptionFont(int aPixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(aPixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void drawSkinCaption(QPainter& aPainter, const QRectF& aArea, const QString& aText, int aPixelSize,
                     const SkinCaptionLook& aLook, const QPixmap& aGlyph, Qt::Alignment aAlignment)
{
    const bool centred = !aAlignment.testFlag(Qt::AlignLeft);
    const qreal glyphWidth = aGlyph.isNull() ? 0 : aGlyph.deviceIndependentSize().width();
    const qreal glyphHeight = aGlyph.isNull() ? 0 : aGlyph.deviceIndependentSize().height();
    // The gap counts only between a glyph and a text, so either one alone is centred exactly.
    const qreal gap = !aGlyph.isNull() && !aText.isEmpty() ? kGlyphGap : 0;
    const qreal room = centred ? aArea.width() - 2 * kEndMargin : aArea.width();
    QFont font = skinCaptionFont(aPixelSize);
    QString text = aText;
    qreal width = 0;
    // Goes down one pixel at a time: a size of 12 tries 12, 11, 10, 9 and 8, and stops at the
    // first that fits.
    for (int size = aPixelSize;; --size) {
        font = skinCaptionFont(size);
        width = glyphWidth + gap + QFontMetricsF(font).horizontalAdvance(text);
        if (width <= room || size <= kSmallestPixelSize)
            break;
    }
    if (width > room) {
        const QFontMetricsF smallest(font);
        // Only the text gives way, the glyph keeps its width. In a centred area 100 wide the room
        // is 92, so a 16 wide glyph and the gap of 6 leave 70 for the text.
        text = smallest.elidedText(text, Qt::ElideRight, room - glyphWidth - gap);
        // Measured again, so that the group is centred by the text really drawn.
        width = glyphWidth + gap + smallest.horizontalAdvance(text);
    }
    const QFontMetricsF metrics(font);
    const qreal left = centred ? std::round(aArea.center().x() - width / 2) : aArea.left();

    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.setRenderHint(QPainter::TextAntialiasing);
    if (!aGlyph.isNull()) {
        const QPointF glyphAt(left, std::round(aArea.center().y() - glyphHeight / 2));
        aPainter.drawPixmap(glyphAt + QPointF(0, 1), tinted(aGlyph, aLook.shadow));
        aPainter.drawPixmap(glyphAt, tinted(aGlyph, aLook.text));
    }
    // Centres the span from ascent to descent: with ascent 12, descent 4 and the centre at 15 the
    // baseline is 19.
    const qreal baseline =
        std::round(aArea.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    const QPointF origin(left + glyphWidth + gap, baseline);
    aPainter.setFont(font);
    aPainter.setPen(aLook.shadow);
    aPainter.drawText(origin + QPointF(0, 1), text);
    aPainter.setPen(aLook.text);
    aPainter.drawText(origin, text);
    aPainter.restore();
}
