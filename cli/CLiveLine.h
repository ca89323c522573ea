#pragma once

#include <QList>
#include <QString>

// The line a terminal shows while a batch runs, rewritten in place:
// "[2/5] 0:42 left: clip3.mp4 45%, clip4.mp4 12%", or "clip5.ts 0:01:02 converted" for a job of
// unknown length.
class CLiveLine
{
public:
    struct Running
    {
        QString mName;
        int mPercent;
        // How much a job of unknown length has converted, shown in place of its percentage;
        // negative for a job whose length is known.
        int mConvertedSeconds = -1;
    };

    // aEnded of aTotal jobs have ended; aSecondsLeft is negative while there is no estimate. The
    // text stays short of aColumns, since a line the terminal wraps can no longer be rewritten.
    static QString text(int aEnded, int aTotal, const QList<Running>& aRunning, int aSecondsLeft,
                        int aColumns);
};
