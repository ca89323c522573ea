#pragma once

#include <QString>
#include <QtGlobal>

// What one batch did: how its jobs ended and how long it took. The window's bar, the desktop's
// notification and the command line all tell it in the words of summaryText().
class CBatchReport
{
public:
    enum class Hours
    {
        WhenNeeded, // "0:07", "3:42", "1:02:03"
        Always      // "0:00:07", "0:03:42", "1:02:03", as a position in a media file
    };
    static QString clockText(qint64 aSeconds, Hours aHours = Hours::WhenNeeded);

    // How many jobs ended, in whichever way.
    int ended() const;
    // Counts a job that ended with aStatus, a CJobModel::Status; aWarned: a Complete one has a
    // warning.
    void count(int aStatus, bool aWarned = false);
    // "12 converted, 1 failed, 3:42": every count that is not zero, in a fixed order, then the
    // time the batch took; "nothing converted, 0:00" when no job ended.
    QString summaryText() const;

    int mConverted = 0;
    int mConvertedWithWarnings = 0;
    // Rows that were checked for the batch but refused when added or probed count here too.
    int mFailed = 0;
    // By the policy for an output file that exists already.
    int mSkipped = 0;
    int mInterrupted = 0;
    // Sources of converted jobs that were moved to the trash afterwards.
    int mTrashed = 0;
    // Why the batch stopped before its end, to be said once; empty when nothing stopped it.
    QString mStopReason;
    qint64 mElapsedMs = 0;
};
