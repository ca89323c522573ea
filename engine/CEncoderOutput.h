#pragma once

#include "engine/CLineSplitter.h"

#include <QList>
#include <QString>
#include <QStringList>

// Follows one run's diagnostic output line by line, read by read, and keeps what explains a
// failure: the encoder's own messages, without what it only described or reported as progress.
// The result does not depend on how the reads split the output.
class CEncoderOutput
{
public:
    static constexpr int kMaxLines = 8;
    static constexpr int kMaxLineLength = 300;

    // The times, in seconds, of the progress reports aRead completes.
    QList<double> examineChunk(const QString& aRead);
    // The output has ended with aTail: the last line counts even without its line end. Returns
    // the messages the tail completed.
    QStringList examineTail(const QString& aTail);

    // Why a failed run failed: its messages in order, at most kMaxLines of at most
    // kMaxLineLength characters, joined by line breaks; empty when it said nothing.
    QString failureText() const;
    QStringList failureLines() const;

private:
    QList<double> examine(const QStringList& aLines, QStringList* apMessages);
    void keep(const QString& aMessage);
    void setAside();
    bool isKept(const QString& aMessage) const;

    CLineSplitter mSplitter;
    // The first messages and a window over the latest ones: a cause usually comes first, and the
    // lines that end the run come last.
    QStringList mFirst;
    QStringList mLatest;
    // Messages the encoder went on converting after, so they were not fatal; shown only when
    // nothing else was said.
    QStringList mSetAside;
};
