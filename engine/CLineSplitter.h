#pragma once

#include <QString>
#include <QStringList>

// Cuts the encoder's output into lines however its reads happen to split it. ffmpeg ends a
// progress report with "\r" and every other line with "\n", so both end a line; a line whose end
// has not arrived yet waits for the next read.
class CLineSplitter
{
public:
    // Output without line ends must not grow without bound; a longer line keeps its start.
    static constexpr int kMaxLineLength = 4096;

    // The lines aOutput completes, in order.
    QStringList add(const QString& aOutput);
    // The output has ended: the line still waiting, if it holds anything.
    QStringList finish();

private:
    QString mPending;
};
