#pragma once

#include <QString>

// An encoder's whole diagnostic output as a terminal shows it, for the user to read when a job
// fails: a progress report ended by a carriage return is replaced by what follows it. Past a
// bound it keeps the start, which names the encoder and describes the input, and the latest
// output, which says how the run ended; a line in between says how much was left out. Lines are
// kept whole unless a single line is longer than the bound. The result does not depend on how
// the reads split the output.
class CEncoderLog
{
public:
    static constexpr qsizetype kHeadLength = 16 * 1024;
    static constexpr qsizetype kTailLength = 256 * 1024;

    explicit CEncoderLog(qsizetype aHeadLength = kHeadLength, qsizetype aTailLength = kTailLength);

    void add(const QString& aOutput);
    QString text() const;

private:
    void bound();
    qsizetype tailStart() const;

    qsizetype mHeadLength;
    qsizetype mTailLength;
    QString mHead;            // fixed once the bound is first passed
    QString mTail;            // everything after the head that is still kept
    qsizetype mLineStart = 0; // where the line being written begins in mTail
    bool mReturned = false;   // the last character was a carriage return
    bool mHeadFixed = false;
    qsizetype mLeftOut = 0;
};
