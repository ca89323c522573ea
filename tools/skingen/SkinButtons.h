#pragma once

#include "SkinDrawing.h"

#include <QRect>

// Button faces: the push buttons carry no text of their own, so every face holds its label.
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

// A full-size button face with a label; a pressed face is shaded the other way round and its
// label sinks by one pixel.
void drawButton(QPainter& aPainter, const QRect& aRect, Tone aTone, State aState,
                const QString& aText, int aFontPixels, const SkinDrawing::Glyph& aGlyph,
                qreal aGlyphSize);

// The light text link that opens the options dialog.
void drawOptionsLink(QPainter& aPainter, const QRect& aRect);
// The round close button that sits on the title band.
void drawCloseIcon(QPainter& aPainter, const QRect& aRect);
// The folder button that continues the grey output-directory field.
void drawOpenFolderIcon(QPainter& aPainter, const QRect& aRect);

} // namespace SkinButtons
