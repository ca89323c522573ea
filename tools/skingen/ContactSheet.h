#pragma once

#include <QImage>
#include <QList>

struct SkinImage;

// One picture for reviewing the skin: both windows assembled from their images, then every image
// on a checkerboard with its name and size, the small ones also enlarged.
QImage composeContactSheet(const QList<SkinImage>& aCatalogue, const QList<QImage>& aImages);
