/*
 * Provides the shapes that the faces are composed of: gradients, pills, labels, the emblem and the
 * glyphs. The glyph functions share one signature of painter, box and colour, so that drawLabel
 * can receive any of them as a value and call it twice, for shadow and glyph. Most of them map the
 * box to a common grid first, and from then on their coordinates and pen widths are grid units.
 * The drawing functions restore the painter before they return, so calls can follow each other in
 * any order.
 */
#include "SkinDrawing.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace SkinDrawing {

namespace {

// The width is scaled along with the grid: 3 units in a box of 12 pixels are 2.25 pixels. The
// round cap adds half the width beyond each end of a line.
QPen roundPen(const QColor& aColour, qreal aWidth)
{
    return QPen(aColour, aWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Glyphs are drawn on a 16-unit grid and scaled to their box, so one drawing serves every size.
void toGlyphGrid(QPainter& aPainter, const QRectF& aBox)
{
    // Translating first puts the grid's origin at the box's corner; after scaling, the offset
    // itself would be scaled. In a 12-pixel box one unit is 0.75 pixels and the centre 8,8 lands
    // at 6,6.
    aPainter.translate(aBox.topLeft());
    aPainter.scale(aBox.width() / 16.0, aBox.height() / 16.0);
}

} // namespace

QFont skinFont(int aPixelSize, bool aBold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Pixels instead of points keep the size independent of the screen's resolution. The value has
    // to be greater than 0.
    font.setPixelSize(aPixelSize);
    font.setBold(aBold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPainterPath roundedPath(const QRectF& aRect, qreal aRadius)
{
    QPainterPath path;
    path.addRoundedRect(aRect, aRadius, aRadius);
    return path;
}

// The gradient is tied to the coordinates of aRect, not to the shape filled with it, so pass the
// rectangle of that shape; beyond its ends the outer colours simply continue.
QLinearGradient verticalGradient(const QRectF& aRect, const QColor& aTop, const QColor& aBottom)
{
    QLinearGradient gradient(aRect.topLeft(), aRect.bottomLeft());
    gradient.setColorAt(0, aTop);
    gradient.setColorAt(1, aBottom);
    return gradient;
}

void drawPill(QPainter& aPainter, const QRectF& aRect, qreal aRadius, const PillLook& aLook,
              bool aGloss)
{
    aPainter.save();
    // Half a pixel of inset lets the one-pixel border cover whole pixels inside aRect.
    const QRectF face = aRect.adjusted(0.5, 0.5, -0.5, -0.5);
    aPainter.setPen(QPen(aLook.border, 1));
    aPainter.setBrush(verticalGradient(face, aLook.top, aLook.bottom));
    aPainter.drawRoundedRect(face, aRadius, aRadius);
    if (aGloss) {
        // The gloss stays one unit inside the border and ends at half the height. Its radius is
        // smaller by the same unit, so the two curves run parallel.
        const QRectF upper = face.adjusted(1, 1, -1, -face.height() / 2);
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(
            verticalGradient(upper, QColor(255, 255, 255, 70), QColor(255, 255, 255, 10)));
        aPainter.drawRoundedRect(upper, aRadius - 1, aRadius - 1);
    }
    aPainter.restore();
}

// Centres glyph and text as one group, with a gap of 6 when both are present; either may be
// missing. A 14-pixel glyph alone in a 30 by 21 button gets left = 15 - 7 = 8 and top = 10.5 - 7 =
// 3.5, rounded to 4. An empty text adds no width and draws nothing.
void drawLabel(QPainter& aPainter, const QRectF& aRect, const QString& aText, const QFont& aFont,
               const PillLook& aLook, const Glyph& aGlyph, qreal aGlyphSize)
{
    aPainter.save();
    const QFontMetricsF metrics(aFont);
    const qreal gap = aGlyph && !aText.isEmpty() ? 6 : 0;
    const qreal glyphWidth = aGlyph ? aGlyphSize : 0;
    const qreal width = glyphWidth + gap + metrics.horizontalAdvance(aText);
    // Rounding puts the group on whole units, which keeps straight edges sharp.
    const qreal left = std::round(aRect.center().x() - width / 2);
    if (aGlyph) {
        const QRectF box(left, std::round(aRect.center().y() - aGlyphSize / 2), aGlyphSize,
                         aGlyphSize);
        // The shadow is the same shape one unit lower and goes first, so the glyph covers all but
        // its lower rim.
        aGlyph(aPainter, box.translated(0, 1), aLook.textShadow);
        aGlyph(aPainter, box, aLook.text);
    }
    // Letters reach the ascent above the baseline and the descent below it, so half the difference
    // moves the baseline down until the two together are centred.
    const qreal baseline =
        std::round(aRect.center().y() + (metrics.ascent() - metrics.descent()) / 2);
    const QPointF origin(left + glyphWidth + gap, baseline);
    aPainter.setFont(aFont);
    aPainter.setPen(aLook.textShadow);
    aPainter.drawText(origin + QPointF(0, 1), aText);
    aPainter.setPen(aLook.text);
    aPainter.drawText(origin, aText);
    aPainter.restore();
}

void drawEmblem(QPainter& aPainter, const QRectF& aDisc, qreal aRingWidth)
{
    aPainter.save();
    aPainter.setPen(QPen(QColor(255, 255, 255, 210), aRingWidth));
    aPainter.setBrush(verticalGradient(aDisc, Colour::greenTop, Colour::greenBottom));
    aPainter.drawEllipse(aDisc);
    // The insets are meant for a disc of 46 and grow with it; the ring's width does not. At 46 the
    // triangle's box runs from 14 to 36, so its centre is 25 against the disc's 23, which offsets
    // the triangle's weight on its left side.
    const qreal unit = aDisc.width() / 46;
    glyphPlay(aPainter, aDisc.adjusted(14 * unit, 12 * unit, -10 * unit, -12 * unit),
              Colour::white);
    aPainter.restore();
}

void glyphPlus(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(roundPen(aColour, 3));
    // With the round caps of 1.5 the bar reaches from 1 to 15 and stays inside the grid.
    aPainter.drawLine(QPointF(8, 2.5), QPointF(8, 13.5));
    aPainter.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
    aPainter.restore();
}

void glyphMinus(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(roundPen(aColour, 3));
    // The same bar as in glyphPlus, so the two signs match in width and height.
    aPainter.drawLine(QPointF(2.5, 8), QPointF(13.5, 8));
    aPainter.restore();
}

void glyphCross(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(roundPen(aColour, 3));
    aPainter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    aPainter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    aPainter.restore();
}

void glyphCheck(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(roundPen(aColour, 3));
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    aPainter.restore();
}

void glyphFolder(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    QPainterPath back;
    back.moveTo(1, 3);
    back.lineTo(6, 3);
    back.lineTo(7.5, 5);
    back.lineTo(14, 5);
    back.lineTo(14, 13.5);
    back.lineTo(1, 13.5);
    back.closeSubpath();
    aPainter.setPen(Qt::NoPen);
    // The rear sheet is a darker shade of the given colour, so the folder shows two tones even
    // when it is drawn in white: 255 / 1.25 = 204.
    aPainter.setBrush(aColour.darker(125));
    aPainter.drawPath(back);
    QPainterPath front;
    // The front flap covers the lower part of the rear sheet and shares its bottom edge from 1 to
    // 14; its top leans out to 15.5.
    front.moveTo(3, 7);
    front.lineTo(15.5, 7);
    front.lineTo(14, 13.5);
    front.lineTo(1, 13.5);
    front.closeSubpath();
    aPainter.setBrush(aColour);
    aPainter.drawPath(front);
    aPainter.restore();
}

void glyphPlay(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    // The pen has the fill's colour and round joins, so it rounds the triangle's corners and
    // widens it by 0.75 units all round.
    aPainter.setPen(roundPen(aColour, 1.5));
    aPainter.setBrush(aColour);
    aPainter.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
    aPainter.restore();
}

void glyphStop(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aColour);
    aPainter.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
    aPainter.restore();
}

void glyphGear(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(QPen(aColour, 2.6, Qt::SolidLine, Qt::FlatCap));
    // Each line runs through the centre and makes two opposite teeth, so four lines at 45 degree
    // steps give eight. The inner save and restore keep the rotations from adding up.
    for (int tooth = 0; tooth < 4; ++tooth) {
        aPainter.save();
        aPainter.translate(8, 8);
        aPainter.rotate(45.0 * tooth);
        aPainter.drawLine(QPointF(-7, 0), QPointF(7, 0));
        aPainter.restore();
    }
    aPainter.setPen(QPen(aColour, 2.2));
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawEllipse(QPointF(8, 8), 4.2, 4.2);
    aPainter.restore();
}

namespace {

// Works in the box's own coordinates instead of the grid, because a font's pixel size is a whole
// number and hinted letters shouldn't be scaled. A box of 13 gets a pen of 1.3 and a letter of 9
// pixels, from 9.36; below 12 the pen stays at 1.2.
void circledLetter(QPainter& aPainter, const QRectF& aBox, const QColor& aColour,
                   const QString& aLetter)
{
    aPainter.save();
    aPainter.setPen(QPen(aColour, std::max(1.2, aBox.width() / 10)));
    aPainter.setBrush(Qt::NoBrush);
    const QRectF ring = aBox.adjusted(0.8, 0.8, -0.8, -0.8);
    aPainter.drawEllipse(ring);
    QFont font = skinFont(std::lround(aBox.height() * 0.72));
    aPainter.setFont(font);
    aPainter.drawText(ring.translated(0, 0.3), Qt::AlignCenter, aLetter);
    aPainter.restore();
}

} // namespace

void glyphQuestion(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    circledLetter(aPainter, aBox, aColour, QStringLiteral("?"));
}

void glyphInfo(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    circledLetter(aPainter, aBox, aColour, QStringLiteral("i"));
}

void glyphFilm(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    QPainterPath strip;
    strip.addRoundedRect(QRectF(1, 2, 14, 12), 1.5, 1.5);
    // The holes start at 2.5, 5.5, 8.5 and 11.5, and the last ends at 13.3, inside the strip.
    for (int hole = 0; hole < 4; ++hole) {
        strip.addRect(QRectF(2.5 + 3 * hole, 3.2, 1.8, 1.6));
        strip.addRect(QRectF(2.5 + 3 * hole, 11.2, 1.8, 1.6));
    }
    strip.addRect(QRectF(3, 6, 10, 4));
    // A point inside both the strip and a hole is enclosed twice, an even count, and stays empty.
    // The holes are therefore transparent and show whatever is behind the glyph.
    strip.setFillRule(Qt::OddEvenFill);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aColour);
    aPainter.drawPath(strip);
    aPainter.restore();
}

void glyphNote(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aColour);
    aPainter.drawEllipse(QRectF(1.5, 10, 5, 4));
    aPainter.drawEllipse(QRectF(9.5, 8.5, 5, 4));
    aPainter.setPen(QPen(aColour, 1.6, Qt::SolidLine, Qt::FlatCap));
    aPainter.drawLine(QPointF(5.8, 12), QPointF(5.8, 3));
    aPainter.drawLine(QPointF(13.8, 10.5), QPointF(13.8, 1.5));
    // The beam is wide enough to cover the flat ends of both stems, which differ in height by the
    // same 1.5 units as the beam's ends.
    aPainter.setPen(QPen(aColour, 2.6, Qt::SolidLine, Qt::FlatCap));
    aPainter.drawLine(QPointF(5.8, 3.6), QPointF(13.8, 2.1));
    aPainter.restore();
}

void glyphReset(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    aPainter.setPen(roundPen(aColour, 2.4));
    aPainter.setBrush(Qt::NoBrush);
    // An open ring turning back on itself, its arrow head at the upper left.
    aPainter.drawArc(QRectF(2.5, 2.5, 11, 11), 150 * 16, -280 * 16);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aColour);
    aPainter.drawPolygon(QPolygonF({QPointF(0.8, 2.2), QPointF(7.2, 3.6), QPointF(2.4, 8.4)}));
    aPainter.restore();
}

void glyphSliders(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    // The knobs' horizontal positions, one per row; the rows lie at 3, 8 and 13.
    const qreal knobs[] = {10.5, 4.5, 8.5};
    for (int row = 0; row < 3; ++row) {
        const qreal y = 3 + 5 * row;
        aPainter.setPen(roundPen(aColour, 1.6));
        aPainter.drawLine(QPointF(1.5, y), QPointF(14.5, y));
        aPainter.setPen(Qt::NoPen);
        aPainter.setBrush(aColour);
        aPainter.drawEllipse(QPointF(knobs[row], y), 2.4, 2.4);
    }
    aPainter.restore();
}

void glyphConsole(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    toGlyphGrid(aPainter, aBox);
    QPainterPath screen;
    screen.addRoundedRect(QRectF(1, 2, 14, 12), 2, 2);
    screen.addRoundedRect(QRectF(2.4, 3.4, 11.2, 9.2), 1, 1);
    // The inner rectangle is enclosed twice and stays empty, leaving a frame 1.4 units thick, as
    // thick as the pen for the prompt inside.
    screen.setFillRule(Qt::OddEvenFill);
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aColour);
    aPainter.drawPath(screen);
    aPainter.setPen(roundPen(aColour, 1.4));
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawPolyline(QPolygonF({QPointF(4.5, 5.5), QPointF(7, 8), QPointF(4.5, 10.5)}));
    aPainter.drawLine(QPointF(8.5, 10.5), QPointF(11.5, 10.5));
    aPainter.restore();
}

// Fills the box from its top edge to the middle of its bottom, without the grid, so the box alone
// sets how flat or steep the arrow is.
void glyphArrowDown(QPainter& aPainter, const QRectF& aBox, const QColor& aColour)
{
    aPainter.save();
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aColour);
    aPainter.drawPolygon(
        QPolygonF({aBox.topLeft(), aBox.topRight(), QPointF(aBox.center().x(), aBox.bottom())}));
    aPainter.restore();
}

} // namespace SkinDrawing
