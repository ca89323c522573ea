#pragma once

#include "SkinDrawing.h"

#include <QRect>

// Button faces. They hold no words: the buttons draw their captions over them, in the user's
// language, each after its glyph, which is an image of its own ("glyph_plus.png"). Only a button
// without a caption carries its glyph on its face.
namespace SkinButtons {

enum class State
{
    Normal,
    Pressed,
    Disabled
};

enum class Tone
{
    Purple,
    Green,
    Red,
    Dusk
};

SkinDrawing::PillLook look(Tone aTone, State aState);

// A full-size button face, with a glyph when given; a pressed face is shaded the other way round
// and its glyph sinks by one pixel.
void drawButton(QPainter& aPainter, const QRect& aRect, Tone aTone, State aState,
                const SkinDrawing::Glyph& aGlyph = {}, qreal aGlyphSize = 0);

// The light pill of the link that opens the options dialog.
void drawOptionsLink(QPainter& aPainter, const QRect& aRect);
// The round close button that sits on the title band.
void drawCloseIcon(QPainter& aPainter, const QRect& aRect);
// Beside Close in the title strip.
void drawMinimizeIcon(QPainter& aPainter, const QRect& aRect);
void drawMaximizeIcon(QPainter& aPainter, const QRect& aRect);
void drawRestoreIcon(QPainter& aPainter, const QRect& aRect);
// The folder button that continues the grey output-directory field.
void drawOpenFolderIcon(QPainter& aPainter, const QRect& aRect);

} // namespace SkinButtons
