#pragma once

#include <QList>
#include <QString>

// Reading the encoder's diagnostic output while it converts: progress reports.
class CProgressReport
{
public:
    // The text holds "time=" and, somewhere after it, "bitrate=".
    static bool isProgressReport(const QString& aText);
    // The non-zero times, in seconds, of every "time=" word of a progress report, in order.
    static QList<double> reportedTimes(const QString& aReport);
    // Longer than any media; a time past it is a broken time stamp.
    static constexpr double kMaxSeconds = 100.0 * 24 * 3600;

    // "62.50" and "00:01:02.50" both read as 62.5; text that is not a time, or one past
    // kMaxSeconds, reads as 0.
    static double readSeconds(const QString& aText);
    // Whole percent of aDuration seconds, truncated toward zero and never past 100; 0 when the
    // duration is unknown.
    static int percentage(double aSeconds, double aDuration);
};
