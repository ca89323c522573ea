#pragma once

#include <QString>
#include <QtGlobal>

// What one batch did: how its jobs ended and how long it took.
class CBatchReport
{
public:
    // "0:07", "3:42", "1:02:03".
    static QString clockText(qint64 aSeconds);

    int mConverted = 0;
    int mFailed = 0;
    int mSkipped = 0;
    int mInterrupted = 0;
    qint64 mElapsedMs = 0;
};
