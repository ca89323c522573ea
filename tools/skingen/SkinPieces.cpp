/*
 * Paints the small widget images in two ways. The check boxes, combo arrows and error mark go
 * through a QPainter that the caller has already opened, and each restores the painter's state
 * before returning. The progress tiles write straight into a QImage, so they have no antialiased
 * edges. Each group shares helpers that hold the geometry, and the public functions mostly choose
 * colours.
 */
#include "SkinPieces.h"

#include "SkinDrawing.h"

namespace SkinPieces {

using namespace SkinDrawing;

namespace {

// The half-unit offsets put a 1-wide pen exactly on whole pixels. For a 12 by 13 rectangle at the
// origin, bottom() is 12, so the box spans 0.5 to 11.5 across and 1.5 to 12.5 down, and its
// outline fills columns 0 to 11 and rows 1 to 12.
QRectF indicatorBox(const QRect& aRect)
{
    // 12 by 13: the box is square and sits on the bottom row, like a glyph on its baseline.
    return QRectF(aRect.left() + 0.5, aRect.bottom() - aRect.width() + 1.5, aRect.width() - 1,
                  aRect.width() - 1);
}

// Mixes each channel linearly: share 0 gives aFrom, share 1 gives aTo. Alpha is not carried over,
// so the result is opaque.
QColor blend(const QColor& aFrom, const QColor& aTo, qreal aShare)
{
    return QColor::fromRgbF(aFrom.redF() + (aTo.redF() - aFrom.redF()) * aShare,
                            aFrom.greenF() + (aTo.greenF() - aFrom.greenF()) * aShare,
                            aFrom.blueF() + (aTo.blueF() - aFrom.blueF()) * aShare);
}

void drawTile(QImage& aImage, const QColor& aTop, const QColor& aBottom, const QColor& aColumn)
{
    const int lastColumn = aImage.width() - 1;
    const int lastRow = aImage.height() - 1;
    for (int y = 0; y < lastRow; ++y) {
        // Dividing by lastRow - 1 lets the last body row reach aBottom exactly: at height 20, row
        // 18 gets 18/18. A tile 2 high has a single body row, and the test avoids dividing by zero
        // there.
        const QColor body = blend(aTop, aBottom, lastRow > 1 ? qreal(y) / (lastRow - 1) : 0);
        for (int x = 0; x < lastColumn; ++x) {
            aImage.setPixelColor(x, y, body);
        }
        aImage.setPixelColor(lastColumn, y, aColumn);
    }
    // This loop includes the last column, so the corner pixel belongs to the pale row and not to
    // the separator.
    for (int x = 0; x <= lastColumn; ++x) {
        aImage.setPixelColor(x, lastRow, Colour::paleRow);
    }
}

void drawArrowField(QPainter& aPainter, const QRect& aRect, const QColor& aTop,
                    const QColor& aBottom, const QColor& aShadowLine, const QColor& aLightLine,
                    const QColor& aArrow, qreal aArrowWidth)
{
    aPainter.save();
    const QRectF field(aRect);
    aPainter.fillRect(field, verticalGradient(field, aTop, aBottom));
    aPainter.fillRect(QRectF(field.left(), field.top(), 1, field.height()), aShadowLine);
    aPainter.fillRect(QRectF(field.left() + 1, field.top(), 1, field.height()), aLightLine);
    const qreal height = aArrowWidth * 0.55;
    // The two edge lines take the first 2 units on the left, so the middle of what remains lies 1
    // to the right of the field's centre.
    const QPointF centre = field.center() + QPointF(1, 0);
    const QRectF arrow(centre.x() - aArrowWidth / 2, centre.y() - height / 2, aArrowWidth, height);
    // The shadow goes first and 1 lower, so the arrow covers all but its bottom rim.
    glyphArrowDown(aPainter, arrow.translated(0, 1), QColor(0, 0, 0, 80));
    glyphArrowDown(aPainter, arrow, aArrow);
    aPainter.restore();
}

} // namespace

void drawWindowCheckBox(QPainter& aPainter, const QRect& aRect, bool aChecked)
{
    aPainter.save();
    const QRectF box = indicatorBox(aRect);
    aPainter.setPen(QPen(QColor(126, 104, 142), 1));
    aPainter.setBrush(verticalGradient(box, Colour::white, QColor(226, 220, 232)));
    aPainter.drawRoundedRect(box, 2, 2);
    if (aChecked) {
        glyphCheck(aPainter, box.adjusted(1.5, 1.5, -1.5, -1.5), Colour::tableAlternate);
    }
    aPainter.restore();
}

void drawTableCheckBox(QPainter& aPainter, const QRect& aRect, bool aChecked)
{
    aPainter.save();
    const QRectF box = indicatorBox(aRect);
    aPainter.setPen(QPen(QColor(222, 208, 234), 1));
    // The fill changes with the state as well as the tick, unlike the window check box, where only
    // the tick differs.
    aPainter.setBrush(aChecked ? verticalGradient(box, Colour::greenTop, Colour::greenBottom)
                               : verticalGradient(box, Colour::deepPurple, QColor(80, 38, 106)));
    aPainter.drawRoundedRect(box, 2, 2);
    if (aChecked) {
        glyphCheck(aPainter, box.adjusted(1.5, 1.5, -1.5, -1.5), Colour::white);
    }
    aPainter.restore();
}

void drawComboArrow(QPainter& aPainter, const QRect& aRect)
{
    drawArrowField(aPainter, aRect, QColor(148, 148, 148), QColor(116, 116, 116),
                   QColor(96, 96, 96), QColor(168, 168, 168), Colour::white, 10);
}

void drawOptionsComboArrow(QPainter& aPainter, const QRect& aRect)
{
    drawArrowField(aPainter, aRect, QColor(52, 26, 70), QColor(30, 12, 42), QColor(10, 10, 10),
                   QColor(74, 50, 92), QColor(224, 206, 238), 9);
}

void drawErrorMark(QPainter& aPainter, const QRect& aRect)
{
    const QRectF box(aRect);
    aPainter.save();
    // From here on the mark is drawn in a 16-unit square, which stretches if aRect is not square.
    aPainter.translate(box.topLeft());
    aPainter.scale(box.width() / 16.0, box.height() / 16.0);
    const QLineF strokes[] = {{QPointF(3.5, 3.5), QPointF(12.5, 12.5)},
                              {QPointF(12.5, 3.5), QPointF(3.5, 12.5)}};
    // The same strokes are drawn twice. The 5.2-wide white pass must come first, so that the
    // 3.0-wide red one leaves a 1.1-wide rim on each side.
    aPainter.setPen(QPen(QColor(255, 255, 255, 230), 5.2, Qt::SolidLine, Qt::RoundCap));
    aPainter.drawLines(strokes, 2);
    aPainter.setPen(QPen(QColor(214, 28, 38), 3.0, Qt::SolidLine, Qt::RoundCap));
    aPainter.drawLines(strokes, 2);
    aPainter.restore();
}

void drawProgressTrack(QImage& aImage)
{
    drawTile(aImage, QColor(48, 12, 70), QColor(70, 28, 96), QColor(82, 44, 106));
}

void drawEmptySegment(QImage& aImage)
{
    drawTile(aImage, Colour::deepPurple, Colour::deepPurple, QColor(76, 38, 100));
}

void drawFilledSegment(QImage& aImage)
{
    drawTile(aImage, Colour::greenTop, Colour::greenBottom, QColor(128, 108, 140));
}

void drawFailedSegment(QImage& aImage)
{
    // The separator column has the same colour as in the filled segment, so only the body tells
    // the two apart.
    drawTile(aImage, QColor(226, 88, 80), QColor(164, 28, 40), QColor(128, 108, 140));
}

} // namespace SkinPieces
