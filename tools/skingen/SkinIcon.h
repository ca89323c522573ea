#pragma once

#include <QImage>
#include <QList>

// The program's icon for desktop menus and launchers: the title band's emblem on a purple tile.
namespace SkinIcon {

// The pixel sizes written into the hicolor icon theme.
inline constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

QImage drawProgramIcon(int aSize);
// "16x16/apps/org.orbanel.Kalvenor.png" inside the theme's folder.
QString iconPath(int aSize);

} // namespace SkinIcon
