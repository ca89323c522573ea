#pragma once

#include <QPixmap>
#include <QString>

// A skin image from the compiled-in resource folder ":/quorvex/images/video/".
QPixmap skinPixmap(const QString& aFileName);
