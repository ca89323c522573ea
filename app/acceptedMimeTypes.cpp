/*
 * Looks up each extension in the MIME database and keeps the audio and video types found, in the
 * order they first turn up.
 */
#include "acceptedMimeTypes.h"

#include <QMimeDatabase>

namespace {

bool isMedia(const QMimeType& aType)
{
    const QString name = aType.name();
    return name.startsWith(QLatin1String("audio/")) || name.startsWith(QLatin1String("video/")) ||
           aType.inherits(QStringLiteral("audio/ogg")) ||
           aType.inherits(QStringLiteral("video/ogg"));
}

} // namespace

QStringList acceptedMimeTypes(const QStringList& aExtensions)
{
    const QMimeDatabase database;
    QStringList types;
    for (const QString& extension : aExtensions) {
        // "ts" is looked up as "x.ts"; only the name is matched, so no such file need exist.
        for (const QMimeType& type :
             database.mimeTypesForFileName(QStringLiteral("x.") + extension)) {
            if (isMedia(type) && !types.contains(type.name()))
                types << type.name();
        }
    }
    return types;
}
