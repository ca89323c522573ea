#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>

// Drawing primitives shared by every skin image: fonts, gradient pills, centred labels and the
// small line-art glyphs that button labels carry.
namespace SkinDrawing {

// The purple of the job table and its neighbours; every image picks its colours from here.
namespace Colour {
inline const QColor tableBase(103, 55, 131);
inline const QColor tableAlternate(97, 46, 126);
inline const QColor tableGrid(119, 75, 144);
inline const QColor deepPurple(59, 18, 83);
inline const QColor darkOutline(58, 20, 80);
inline const QColor labelGrey(80, 80, 80);
inline const QColor editGrey(96, 96, 96);
inline const QColor paleRow(214, 204, 222);
inline const QColor greenTop(142, 197, 73);
inline const QColor greenBottom(29, 163, 73);
inline const QColor white(255, 255, 255);
} // namespace Colour

struct PillLook
{
    QColor top;
    QColor bottom;
    QColor border;
    QColor text;
    QColor textShadow;
};

using Glyph = std::function<void(QPainter&, const QRectF&, const QColor&)>;

QFont skinFont(int aPixelSize, bool aBold = true);
QPainterPath roundedPath(const QRectF& aRect, qreal aRadius);
QLinearGradient verticalGradient(const QRectF& aRect, const QColor& aTop, const QColor& aBottom);

// A rounded, vertically shaded button face with a soft highlight along its upper edge.
void drawPill(QPainter& aPainter, const QRectF& aRect, qreal aRadius, const PillLook& aLook,
              bool aGloss = true);
// An optional glyph followed by a text, centred as one group in the rectangle.
void drawLabel(QPainter& aPainter, const QRectF& aRect, const QString& aText, const QFont& aFont,
               const PillLook& aLook, const Glyph& aGlyph = Glyph(), qreal aGlyphSize = 0);

// The product's mark: a green disc with a white play triangle, ringed in white. The title band
// and the program's icon carry it.
void drawEmblem(QPainter& aPainter, const QRectF& aDisc, qreal aRingWidth);

void glyphPlus(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphMinus(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphCross(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphCheck(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphFolder(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphPlay(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphStop(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphGear(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphQuestion(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphInfo(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphFilm(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphNote(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphReset(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphSliders(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
// A terminal window with a prompt: what a program printed.
void glyphConsole(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);
void glyphArrowDown(QPainter& aPainter, const QRectF& aBox, const QColor& aColour);

} // namespace SkinDrawing
