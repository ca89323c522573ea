/*
 * Tallies how the jobs of a batch ended and words the result. count() sorts each ended job into
 * one counter, and summaryText() joins the counters above zero with the elapsed time from
 * clockText(). The counters are public, so callers can also set them directly.
 */
#include "CBatchReport.h"

#include "engine/CJobModel.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString twoDigits(qint64 aNumber)
{
    return QStringLiteral("%1").arg(aNumber, 2, 10, QLatin1Char('0'));
}

} // namespace

QString CBatchReport::clockText(qint64 aSeconds, Hours aHours)
{
    // Negative times read as zero. 222 s gives "3:42"; 3723 s gives 1 hour, 62 % 60 = 2 minutes
    // and 3 seconds, "1:02:03".
    const qint64 seconds = qMax<qint64>(0, aSeconds);
    if (seconds < 3600 && aHours == Hours::WhenNeeded)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(twoDigits(seconds % 60));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(twoDigits(seconds / 60 % 60), twoDigits(seconds % 60));
}

int CBatchReport::ended() const
{
    // mTrashed is left out, since those sources belong to jobs already counted as converted.
    return mConverted + mConvertedWithWarnings + mFailed + mSkipped + mInterrupted;
}

QString CBatchReport::summaryText() const
{
    const auto tr = [](const char* aText) {
        return QCoreApplication::translate("CBatchReport", aText);
    };
    QStringList parts;
    const auto add = [&parts](int aCount, const QString& aText) {
        if (aCount > 0)
            parts.append(aText.arg(aCount));
    };
    add(mConverted, tr("%1 converted"));
    add(mConvertedWithWarnings, tr("%1 converted with warnings"));
    add(mFailed, tr("%1 failed"));
    add(mSkipped, tr("%1 skipped"));
    add(mInterrupted, tr("%1 interrupted"));
    add(mTrashed,
        mTrashed == 1 ? tr("%1 source moved to the trash") : tr("%1 sources moved to the trash"));
    // Has to come before the time is appended, as the list is never empty after that.
    if (parts.isEmpty())
        parts.append(tr("nothing converted"));
    // Whole seconds only: 7999 ms reads "0:07".
    parts.append(clockText(mElapsedMs / 1000));
    return parts.join(QStringLiteral(", "));
}

void CBatchReport::count(int aStatus, bool aWarned)
{
    switch (aStatus) {
    case CJobModel::Complete:
        ++(aWarned ? mConvertedWithWarnings : mConverted);
        break;
    case CJobModel::Skipped:
        ++mSkipped;
        break;
    case CJobModel::Interrupted:
        ++mInterrupted;
        break;
    // Any status not named above counts as failed, so count() is meant for jobs that have ended.
    default:
        ++mFailed;
    }
}
