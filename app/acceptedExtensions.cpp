/*
 * Scans the list built so far for each format and ignores case, so with "avi" before "AVI" only
 * "avi" stays.
 */
#include "acceptedExtensions.h"

#include "CFormatInfo.h"

QStringList acceptedExtensions(const QList<CFormatInfo*>& aFormats)
{
    QStringList extensions;
    for (const CFormatInfo* format : aFormats) {
        if (!extensions.contains(format->extention, Qt::CaseInsensitive))
            extensions << format->extention;
    }
    return extensions;
}
