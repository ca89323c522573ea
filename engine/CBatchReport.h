#pragma once

#include <QString>
#include <QtGlobal>

// What one batch did: how its jobs ended and how long it took.
class CBatchReport
{
public:
    enum class Hours
    {
        WhenNeeded, // "0:07", "3:42", "1:02:03"
        Always      // "0:00:07", "0:03:42", "1:02:03", as a position in a media file
    };
    static QString clockText(qint64 aSeconds, Hours aHours = Hours::WhenNeeded);

    int mConverted = 0;
    int mFailed = 0;
    int mSkipped = 0;
    int mInterrupted = 0;
    qint64 mElapsedMs = 0;
};
