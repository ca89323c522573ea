/*
 * Paints the faces of the main window and of the dialogs, on which the program later lays its
 * widgets and texts. Both kinds follow one order: clip to a rounded outline, fill the bands from
 * top to bottom, lift the clip, then stroke the outline over everything. The dialogs share
 * drawDialogFace and differ in their heading glyphs and in what they add to the body. Positions
 * are fixed pixels in the two geometry namespaces, while widths and the lower edges follow the
 * rectangle passed in.
 */
#include "SkinBackgrounds.h"

#include "SkinDrawing.h"

#include <QList>

namespace SkinBackgrounds {

using namespace SkinDrawing;

namespace {

// Where the main window's layout puts its widgets; the face leaves room for each of them.
namespace MainGeometry {
constexpr qreal cornerRadius = 12;
constexpr int titleBandBottom = 70;
const QRectF emblem(22, 12, 46, 46);
const QPointF productName(80, 45);
// Only the left edge and the height place the glyph; drawToolbarGlyph replaces the width.
const QRectF toolbarCaption(18, 76, 260, 30);
// The panels sit on half pixels so that a pen one pixel wide, centred on the edge, covers whole
// pixels instead of blurring over two.
const QRectF tablePanel(1.5, 111.5, 699, 333);
const QRectF controlsPanel(7.5, 448.5, 687, 88);
const qreal controlsDividers[] = {250.5, 510.5};
constexpr int footerLine = 542;
constexpr int footerAccentTop = 583;
} // namespace MainGeometry

namespace DialogGeometry {
constexpr qreal cornerRadius = 12;
constexpr int headingBandBottom = 36;
constexpr qreal halfDivider = 247.5;
// The button band is as high in every dialog, at its bottom.
constexpr int buttonBandHeight = 41;
// Used for the divider of the options dialog alone. drawDialogFace works out its band from the
// height, and the two agree for a dialog 255 pixels high: 255 - 41 = 214. Change them together.
constexpr int buttonBandTop = 214;
const QRectF videoHeading(26, 0, 200, 36);
const QRectF audioHeading(273, 0, 200, 36);
} // namespace DialogGeometry

void fillBand(QPainter& aPainter, const QRectF& aBand, const QColor& aTop, const QColor& aBottom)
{
    aPainter.fillRect(aBand, verticalGradient(aBand, aTop, aBottom));
}

// Two lines of one pixel, the shadow at aY and the light right below it, look like a groove.
// aRight is the edge just past the last pixel.
void drawHorizontalRule(QPainter& aPainter, qreal aLeft, qreal aRight, int aY,
                        const QColor& aShadow, const QColor& aLight)
{
    aPainter.fillRect(QRectF(aLeft, aY, aRight - aLeft, 1), aShadow);
    aPainter.fillRect(QRectF(aLeft, aY + 1, aRight - aLeft, 1), aLight);
}

void drawVerticalRule(QPainter& aPainter, qreal aX, qreal aTop, qreal aBottom,
                      const QColor& aShadow, const QColor& aLight)
{
    // Callers pass a half pixel, which the 0.5 evens out: 250.5 puts the shadow in column 250 and
    // the light in column 251.
    aPainter.fillRect(QRectF(aX - 0.5, aTop, 1, aBottom - aTop), aShadow);
    aPainter.fillRect(QRectF(aX + 0.5, aTop, 1, aBottom - aTop), aLight);
}

void drawTitleBand(QPainter& aPainter, const QRect& aRect)
{
    using namespace MainGeometry;
    const QRectF band(aRect.left(), aRect.top(), aRect.width(), titleBandBottom);
    fillBand(aPainter, band, QColor(128, 78, 160), QColor(76, 32, 104));
    // A thin white veil over the upper half, 35 of the 70 pixels, gives the band its gloss. It has
    // to come after the band's own colour.
    fillBand(aPainter, band.adjusted(0, 0, 0, -band.height() / 2), QColor(255, 255, 255, 46),
             QColor(255, 255, 255, 8));
    drawHorizontalRule(aPainter, band.left(), band.right(), titleBandBottom, QColor(52, 16, 74),
                       QColor(255, 255, 255, 150));

    drawEmblem(aPainter, emblem, 2);

    aPainter.setFont(skinFont(30));
    aPainter.setPen(QColor(40, 8, 60, 150));
    // The name is painted twice: first a dark translucent copy, 1 pixel right and 2 down, then the
    // white one over it as its shadow's source.
    aPainter.drawText(productName + QPointF(1, 2), QStringLiteral("Kalvenor"));
    aPainter.setPen(Colour::white);
    aPainter.drawText(productName, QStringLiteral("Kalvenor"));
}

// The film glyph before the toolbar's caption, which the window draws as text.
void drawToolbarGlyph(QPainter& aPainter)
{
    const PillLook caption{{}, {}, {}, Colour::tableAlternate, QColor(255, 255, 255, 200)};
    constexpr qreal glyphSize = 18;
    QRectF area = MainGeometry::toolbarCaption;
    // The area shrinks to the glyph's own 18 pixels, so the glyph stands at the caption's left
    // edge, from 18 to 36, and is centred on nothing wider.
    area.setWidth(glyphSize);
    drawLabel(aPainter, area, QString(), QFont(), caption, glyphFilm, glyphSize);
}

void drawMainPanels(QPainter& aPainter)
{
    using namespace MainGeometry;
    aPainter.setPen(QPen(QColor(66, 26, 90), 1));
    aPainter.setBrush(Colour::tableBase);
    aPainter.drawRoundedRect(tablePanel, 5, 5);

    aPainter.setPen(QPen(QColor(200, 190, 212), 1));
    aPainter.setBrush(verticalGradient(controlsPanel, Colour::white, QColor(238, 234, 242)));
    aPainter.drawRoundedRect(controlsPanel, 8, 8);
    for (const qreal x : controlsDividers) {
        // The dividers stop 10 pixels short of the panel at both ends, running from 458.5 to
        // 526.5.
        drawVerticalRule(aPainter, x, controlsPanel.top() + 10, controlsPanel.bottom() - 10,
                         QColor(214, 206, 222), Colour::white);
    }
}

void drawFooter(QPainter& aPainter, const QRect& aRect)
{
    using namespace MainGeometry;
    // QRect::right() is one less than the true edge, so 8 on the left and 7 on the right leave
    // equal gaps of 8 pixels.
    drawHorizontalRule(aPainter, aRect.left() + 8, aRect.right() - 7, footerLine,
                       QColor(206, 196, 216), Colour::white);
    // Reaches from 583 to the lower edge, with the 1 added because bottom() is the last row
    // inside. The window must be higher than 583 pixels for the strip to show.
    const QRectF accent(aRect.left(), footerAccentTop, aRect.width(),
                        aRect.bottom() + 1 - footerAccentTop);
    fillBand(aPainter, accent, QColor(112, 64, 144), QColor(76, 32, 104));
}

struct Heading
{
    // Gives the glyph's left edge and the height it stands in; the width is cut to the glyph's
    // size when drawn.
    QRectF area;
    Glyph glyph;
};

// The dark dialog face shared by the dialogs: a heading band, a body and a button band. A heading
// is its glyph; the dialog draws the words after it as text.
void drawDialogFace(QPainter& aPainter, const QRect& aRect, const QList<Heading>& aHeadings)
{
    using namespace DialogGeometry;
    aPainter.save();
    // Drawn half a pixel inside the rectangle, so that the pen's outer half is not lost at the
    // image's edge.
    const QPainterPath outline =
        roundedPath(QRectF(aRect).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    aPainter.setClipPath(outline);
    fillBand(aPainter, aRect, QColor(56, 24, 78), QColor(34, 12, 50));

    const QRectF headingBand(aRect.left(), aRect.top(), aRect.width(), headingBandBottom);
    fillBand(aPainter, headingBand, QColor(118, 70, 150), QColor(74, 32, 102));
    // The same gloss as on the main window's title, here over the upper 18 of 36 pixels.
    fillBand(aPainter, headingBand.adjusted(0, 0, 0, -headingBand.height() / 2),
             QColor(255, 255, 255, 40), QColor(255, 255, 255, 6));
    drawHorizontalRule(aPainter, aRect.left(), aRect.right() + 1, headingBandBottom,
                       QColor(24, 6, 36), QColor(140, 100, 170));

    const PillLook look{{}, {}, {}, Colour::white, QColor(30, 6, 46, 170)};
    constexpr qreal glyphSize = 16;
    for (const Heading& heading : aHeadings) {
        QRectF area = heading.area;
        area.setWidth(glyphSize);
        drawLabel(aPainter, area, QString(), QFont(), look, heading.glyph, glyphSize);
    }

    // Measured from the bottom, so the band keeps its 41 pixels in a dialog of any height.
    const int bandTop = aRect.bottom() + 1 - buttonBandHeight;
    const QRectF buttonBand(aRect.left(), bandTop, aRect.width(), buttonBandHeight);
    fillBand(aPainter, buttonBand, QColor(30, 10, 44), QColor(22, 6, 32));
    drawHorizontalRule(aPainter, aRect.left(), aRect.right() + 1, bandTop, QColor(12, 2, 20),
                       QColor(96, 62, 122));

    // The clip is the outline itself and would cut away the outer half of the stroke, so it is
    // lifted first.
    aPainter.setClipping(false);
    aPainter.setPen(QPen(QColor(96, 60, 124), 1.4));
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawPath(outline);
    aPainter.restore();
}

} // namespace

void drawMainWindow(QPainter& aPainter, const QRect& aRect)
{
    using namespace MainGeometry;
    aPainter.save();
    const QPainterPath outline =
        roundedPath(QRectF(aRect).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    // From here until the clip is lifted, the bands can be painted as plain rectangles and still
    // end in round corners.
    aPainter.setClipPath(outline);
    aPainter.fillRect(aRect, verticalGradient(aRect, QColor(246, 243, 249), QColor(222, 216, 229)));
    drawTitleBand(aPainter, aRect);
    drawToolbarGlyph(aPainter);
    drawMainPanels(aPainter);
    drawFooter(aPainter, aRect);
    // The outline comes last and without the clip, so it covers the ends of the bands at full
    // width.
    aPainter.setClipping(false);
    aPainter.setPen(QPen(Colour::darkOutline, 1.4));
    aPainter.setBrush(Qt::NoBrush);
    aPainter.drawPath(outline);
    aPainter.restore();
}

void drawOptionsDialog(QPainter& aPainter, const QRect& aRect)
{
    using namespace DialogGeometry;
    drawDialogFace(aPainter, aRect, {{videoHeading, glyphFilm}, {audioHeading, glyphNote}});
    // Parts the video half from the audio half, between the two bands: from 36 + 10 = 46 down to
    // 214 - 10 = 204. It is painted after the face, whose fill would hide it.
    drawVerticalRule(aPainter, halfDivider, headingBandBottom + 10, buttonBandTop - 10,
                     QColor(20, 6, 30), QColor(104, 68, 130));
}

void drawBatchSettingsDialog(QPainter& aPainter, const QRect& aRect)
{
    // A dialog with a single heading puts its glyph where the options dialog has the video one, so
    // the glyphs line up across the dialogs.
    drawDialogFace(aPainter, aRect, {{DialogGeometry::videoHeading, glyphSliders}});
}

void drawEncoderOutputDialog(QPainter& aPainter, const QRect& aRect)
{
    drawDialogFace(aPainter, aRect, {{DialogGeometry::videoHeading, glyphConsole}});
}

void drawAboutBox(QPainter& aPainter, const QRect& aRect)
{
    drawDialogFace(aPainter, aRect, {{DialogGeometry::videoHeading, glyphInfo}});
    // The emblem stands in the body, from 56 to 108, clear of the heading band that ends at 36.
    drawEmblem(aPainter, QRectF(24, 56, 52, 52), 2);
}

void drawMessageDialog(QPainter& aPainter, const QRect& aRect)
{
    drawDialogFace(aPainter, aRect, {{DialogGeometry::videoHeading, glyphQuestion}});
}

} // namespace SkinBackgrounds
