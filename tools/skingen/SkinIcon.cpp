/*
 * Paints the tile and the emblem in one fixed coordinate system, scales that to the requested
 * pixel size, and builds the path each size is saved under.
 */
#include "SkinIcon.h"

#include "SkinDrawing.h"

#include <QPainter>

namespace SkinIcon {

using namespace SkinDrawing;

QImage drawProgramIcon(int aSize)
{
    QImage icon(aSize, aSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-unit grid; the tile leaves the margin that icon themes expect.
    painter.scale(aSize / 64.0, aSize / 64.0);
    const QRectF tile(4, 4, 56, 56);
    painter.setPen(QPen(Colour::darkOutline, 1.5));
    painter.setBrush(verticalGradient(tile, QColor(128, 78, 160), QColor(76, 32, 104)));
    painter.drawRoundedRect(tile, 12, 12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(tile, QColor(255, 255, 255, 60), QColor(255, 255, 255, 0)));
    // The tile runs from 4 to 60, so this highlight covers 6 to 32. Its gradient spans the whole
    // tile, which leaves the alpha at about 30 where the highlight ends.
    painter.drawRoundedRect(tile.adjusted(2, 2, -2, -tile.height() / 2), 10, 10);
    drawEmblem(painter, QRectF(12, 12, 40, 40), 2.5);
    return icon;
}

QString iconPath(int aSize)
{
    return QStringLiteral("%1x%1/apps/org.orbanel.Kalvenor.png").arg(aSize);
}

} // namespace SkinIcon
