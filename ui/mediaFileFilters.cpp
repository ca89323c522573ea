/*
 * Builds the filter string in one pass over the formats, keeping their order.
 */
#include "mediaFileFilters.h"

#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"

#include <QCoreApplication>

QString openFileFilter(const QList<CFormatInfo*>& aFormats)
{
    QString filters;
    QString patterns;
    for (const CFormatInfo* format : aFormats) {
        // Each entry brings its own leading ";;", so the list can directly follow the "All
        // supported formats" entry.
        filters += QStringLiteral(";;") + CCatalogue::translated(format->details) +
                   QStringLiteral(" (*.") + format->extention + QLatin1Char(')');
        patterns += QStringLiteral(" *.") + format->extention;
    }
    return QCoreApplication::translate("CMainWindow", "All supported formats (%1)").arg(patterns) +
           filters;
}
