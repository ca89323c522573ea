/*
 * Formats seconds as clock text, counting negative values as zero.
 */
#include "CBatchReport.h"

namespace {

QString twoDigits(qint64 aNumber)
{
    return QStringLiteral("%1").arg(aNumber, 2, 10, QLatin1Char('0'));
}

} // namespace

QString CBatchReport::clockText(qint64 aSeconds, Hours aHours)
{
    const qint64 seconds = qMax<qint64>(0, aSeconds);
    if (seconds < 3600 && aHours == Hours::WhenNeeded)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(twoDigits(seconds % 60));
    // 3725 seconds: 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5 give "1:02:05".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
}
