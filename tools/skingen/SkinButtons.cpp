/*
 * Turns a tone and a state into colours and paints button faces and title strip icons with them.
 * look() supplies the colour set and drawButton() passes it on to the pill and then to the
 * optional glyph, so both follow the same state. The title icons share one disc helper that
 * changes the painter's pen and brush, so each icon wraps its work in save and restore. Render
 * hints are left as the caller set them.
 */
#include "SkinButtons.h"

#include <algorithm>

namespace SkinButtons {

using SkinDrawing::PillLook;

namespace {

struct ToneColours
{
    QColor top;
    QColor bottom;
    QColor border;
};

// Purple leaves the switch and takes the final return, so a value is returned on every path and a
// tone without a case of its own comes out purple.
ToneColours toneColours(Tone aTone)
{
    switch (aTone) {
    case Tone::Green:
        // Deep enough that white words on it keep a contrast of 4.5:1.
        return {QColor(40, 128, 50), QColor(16, 100, 44), QColor(10, 72, 32)};
    case Tone::Red:
        return {QColor(200, 60, 56), QColor(150, 24, 34), QColor(100, 14, 24)};
    case Tone::Dusk:
        return {QColor(128, 110, 142), QColor(80, 62, 96), QColor(36, 20, 48)};
    case Tone::Purple:
        break;
    }
    return {QColor(146, 96, 176), QColor(92, 44, 122), SkinDrawing::Colour::darkOutline};
}

} // namespace

// The tone gives the normal face directly. Pressed swaps top and bottom and darkens all three
// colours: darker(135) divides the brightness by 1.35, so green's bottom, at 100, becomes a top of
// about 74.
PillLook look(Tone aTone, State aState)
{
    const ToneColours colours = toneColours(aTone);
    switch (aState) {
    case State::Pressed:
        return {colours.bottom.darker(135), colours.top.darker(115), colours.border.darker(120),
                QColor(236, 228, 242), QColor(0, 0, 0, 90)};
    // The tone is ignored here, so disabled buttons of any tone share one grey face.
    case State::Disabled:
        return {QColor(212, 208, 216), QColor(178, 173, 184), QColor(156, 150, 162),
                QColor(80, 74, 88), QColor(255, 255, 255, 110)};
    case State::Normal:
        break;
    }
    return {colours.top, colours.bottom, colours.border, SkinDrawing::Colour::white,
            QColor(0, 0, 0, 80)};
}

void drawButton(QPainter& aPainter, const QRect& aRect, Tone aTone, State aState,
                const SkinDrawing::Glyph& aGlyph, qreal aGlyphSize)
{
    const PillLook face = look(aTone, aState);
    // The cap decides for heights above 16: a button 30 high gets 7, not 14. One 14 high would get
    // 6.
    const qreal radius = std::min(aRect.height() / 2.0 - 1, 7.0);
    // Buttons that sit side by side with no spacing still read as separate faces.
    const QRect pill = aRect.adjusted(1, 0, -1, 0);
    // Only the normal face has the gloss; a highlight would contradict the pressed and disabled
    // looks.
    SkinDrawing::drawPill(aPainter, pill, radius, face, aState == State::Normal);
    if (!aGlyph)
        return;
    // The shift goes right as well as down. The full rectangle has the same centre as the narrowed
    // pill, so the glyph stays in the middle of the face.
    const QRectF glyphArea = aState == State::Pressed ? QRectF(aRect).translated(1, 1) : aRect;
    SkinDrawing::drawLabel(aPainter, glyphArea, QString(), QFont(), face, aGlyph, aGlyphSize);
}

void drawOptionsLink(QPainter& aPainter, const QRect& aRect)
{
    const PillLook face{QColor(246, 240, 250), QColor(226, 214, 236), QColor(168, 138, 190),
                        SkinDrawing::Colour::tableAlternate, QColor(255, 255, 255, 160)};
    // The radius has no cap here: a link 20 high gets 9, which makes its ends nearly half circles.
    SkinDrawing::drawPill(aPainter, aRect, aRect.height() / 2.0 - 1, face, false);
}

namespace {

// A disc of the title strip with its glyph; Close is red, the others the strip's own purple.
QRectF drawTitleDisc(QPainter& aPainter, const QRect& aRect, const QColor& aTop,
                     const QColor& aBottom)
{
    // The inset leaves room for the pen, which reaches 0.6 beyond the ring. A 20 pixel icon has a
    // ring 18 wide and a glyph area 10 wide, starting at 5.
    const QRectF ring = QRectF(aRect).adjusted(1, 1, -1, -1);
    aPainter.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    aPainter.setBrush(SkinDrawing::verticalGradient(ring, aTop, aBottom));
    aPainter.drawEllipse(ring);
    return ring.adjusted(4, 4, -4, -4);
}

const QColor kTitleDiscTop(170, 120, 204);
const QColor kTitleDiscBottom(96, 48, 130);

} // namespace

void drawCloseIcon(QPainter& aPainter, const QRect& aRect)
{
    aPainter.save();
    const QRectF glyph = drawTitleDisc(aPainter, aRect, QColor(236, 104, 96), QColor(170, 32, 44));
    SkinDrawing::glyphCross(aPainter, glyph, SkinDrawing::Colour::white);
    aPainter.restore();
}

void drawMinimizeIcon(QPainter& aPainter, const QRect& aRect)
{
    aPainter.save();
    const QRectF glyph = drawTitleDisc(aPainter, aRect, kTitleDiscTop, kTitleDiscBottom);
    SkinDrawing::glyphMinus(aPainter, glyph, SkinDrawing::Colour::white);
    aPainter.restore();
}

void drawMaximizeIcon(QPainter& aPainter, const QRect& aRect)
{
    aPainter.save();
    const QRectF glyph = drawTitleDisc(aPainter, aRect, kTitleDiscTop, kTitleDiscBottom);
    aPainter.setPen(QPen(SkinDrawing::Colour::white, 1.6));
    // The disc's gradient brush is still set, and drawRect would fill the frame with it.
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawRect(glyph.adjusted(0.5, 0.5, -0.5, -0.5));
    aPainter.restore();
}

// Two overlapping frames: the window goes back to the size it had.
void drawRestoreIcon(QPainter& aPainter, const QRect& aRect)
{
    aPainter.save();
    const QRectF glyph = drawTitleDisc(aPainter, aRect, kTitleDiscTop, kTitleDiscBottom);
    aPainter.setPen(QPen(SkinDrawing::Colour::white, 1.4));
    aPainter.setBrush(Qt::NoBrush);
    // With a glyph area 10 wide each frame measures 7.2, so the two are offset by 2.8 both ways.
    const qreal side = glyph.width() * 0.72;
    aPainter.drawRect(QRectF(glyph.right() - side, glyph.top(), side, side));
    // The front frame is drawn second and filled, to hide the lines of the back one where they
    // overlap.
    aPainter.setBrush(kTitleDiscBottom);
    aPainter.drawRect(QRectF(glyph.left(), glyph.bottom() - side, side, side));
    aPainter.restore();
}

void drawOpenFolderIcon(QPainter& aPainter, const QRect& aRect)
{
    aPainter.save();
    const QRectF field(aRect);
    aPainter.fillRect(
        field, SkinDrawing::verticalGradient(field, QColor(146, 146, 146), QColor(116, 116, 116)));
    aPainter.fillRect(QRectF(field.left(), field.top(), field.width(), 1), QColor(57, 57, 57));
    // QRectF::bottom() is top plus height, unlike QRect's, so one less gives the last row: 26 for
    // a height of 27.
    aPainter.fillRect(QRectF(field.left(), field.bottom() - 1, field.width(), 1),
                      QColor(191, 191, 191));
    aPainter.fillRect(QRectF(field.left(), field.top() + 1, 1, field.height() - 2),
                      QColor(106, 106, 106));
    aPainter.fillRect(QRectF(field.right() - 1, field.top() + 1, 1, field.height() - 2),
                      QColor(96, 96, 96));
    // The shadow goes first, one pixel lower. Both positions are fixed for the 32 by 27 image and
    // do not follow aRect.
    SkinDrawing::glyphFolder(aPainter, QRectF(7, 5, 18, 17), QColor(60, 60, 60, 120));
    SkinDrawing::glyphFolder(aPainter, QRectF(7, 4, 18, 17), QColor(250, 214, 112));
    aPainter.restore();
}

} // namespace SkinButtons
