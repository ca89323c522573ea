#pragma once

#include <QPainter>
#include <QRect>

// The window faces. Both windows take their outline from the face by a heuristic mask, which
// cuts the corner colour away from the edges: the outside is fully transparent and every edge
// pixel of the face itself is drawn in an opaque, non-black outline colour.
namespace SkinBackgrounds {

void drawMainWindow(QPainter& aPainter, const QRect& aRect);
void drawOptionsDialog(QPainter& aPainter, const QRect& aRect);
void drawBatchSettingsDialog(QPainter& aPainter, const QRect& aRect);
// The encoder's output of a failed job: the dialog face, taller, with room for a text field.
void drawEncoderOutputDialog(QPainter& aPainter, const QRect& aRect);
// The About box: the dialog face with the product's emblem beside the text the box writes.
void drawAboutBox(QPainter& aPainter, const QRect& aRect);
// The questions and notices of the program: a question mark before the heading.
void drawMessageDialog(QPainter& aPainter, const QRect& aRect);

} // namespace SkinBackgrounds
