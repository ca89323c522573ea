#include "mediaFileFilters.h"

#include "app/CFormatInfo.h"

#include <QCoreApplication>

QString openFileFilter(const QList<CFormatInfo*>& aFormats)
{
    QString filters;
    QString patterns;
    for (const CFormatInfo* format : aFormats) {
        filters += QStringLiteral(";;") + format->details + QStringLiteral(" (*.") +
                   format->extention + QLatin1Char(')');
        patterns += QStringLiteral(" *.") + format->extention;
    }
    return QCoreApplication::translate("CMainWindow", "All supported formats (%1)").arg(patterns) +
           filters;
}

QStringList folderNameFilters(const QList<CFormatInfo*>& aFormats)
{
    QStringList filters;
    for (const CFormatInfo* format : aFormats) {
        QString pattern;
        for (const QChar letter : format->extention)
            pattern += QLatin1Char('[') + letter + QLatin1Char(']');
        filters << QStringLiteral("*.") + pattern;
    }
    return filters;
}
