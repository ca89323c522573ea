#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

// The small pieces: check indicators, combo arrows, progress tiles and the error mark.
namespace SkinPieces {

// For the light window face.
void drawWindowCheckBox(QPainter& aPainter, const QRect& aRect, bool aChecked);
// For the purple table.
void drawTableCheckBox(QPainter& aPainter, const QRect& aRect, bool aChecked);
void drawComboArrow(QPainter& aPainter, const QRect& aRect);
void drawOptionsComboArrow(QPainter& aPainter, const QRect& aRect);
void drawErrorMark(QPainter& aPainter, const QRect& aRect);

// Tiles are laid side by side, so they are set pixel by pixel: a dark, a green or a red body, a
// lighter right column that separates neighbours and a pale bottom row.
void drawProgressTrack(QImage& aImage);
void drawEmptySegment(QImage& aImage);
void drawFilledSegment(QImage& aImage);
// A failed job's bar: nothing about it may read as success.
void drawFailedSegment(QImage& aImage);

} // namespace SkinPieces
