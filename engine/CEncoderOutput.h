#pragma once

#include "engine/CLineSplitter.h"

#include <QList>
#include <QString>
#include <QStringList>

// Follows one run's diagnostic output line by line, read by read, and keeps what explains a
// failure: the encoder's warnings and fatal lines, as a user may read them, without what it only
// described, reported as progress or advised its own developers. The result does not depend on
// how the reads split the output.
class CEncoderOutput
{
public:
    struct Line
    {
        QString mText;
        bool mFatal = false;

        bool operator==(const Line& aOther) const
        {
            return mText == aOther.mText && mFatal == aOther.mFatal;
        }
    };

    // Enough for the first lines, where a cause usually is, and the last ones, which say how
    // the run ended, of any run.
    static constexpr int kMaxLines = 32;
    static constexpr int kMaxLineLength = 300;

    // The times, in seconds, of the progress reports aRead completes.
    QList<double> examineChunk(const QString& aRead);
    // The output has ended with aTail: the last line counts even without its line end. Returns
    // the messages the tail completed.
    QStringList examineTail(const QString& aTail);

    // What the run said about its end, in order: at most kMaxLines lines of at most
    // kMaxLineLength characters; empty when it said nothing.
    QList<Line> lines() const;
    QStringList failureLines() const;

private:
    QList<double> examine(const QStringList& aLines, QStringList* apMessages);
    void keep(const Line& aLine);
    void setAside();
    bool isKept(const Line& aLine) const;

    CLineSplitter mSplitter;
    // The first lines and a window over the latest ones.
    QList<Line> mFirst;
    QList<Line> mLatest;
    // Lines the encoder went on converting after, so they did not end it; shown only when
    // nothing else was said.
    QList<Line> mSetAside;
};
