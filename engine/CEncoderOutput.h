#pragma once

#include "engine/CRecentLines.h"

#include <QList>
#include <QString>
#include <QStringList>

// Follows one conversion's diagnostic output: finds the progress reports and collects the error
// lines, chunk by chunk while the encoder runs and from the tail once it has ended.
class CEncoderOutput
{
public:
    // The reported times, in order. A chunk without a progress report is not examined at all;
    // its error lines are not collected.
    QList<double> examineChunk(const QString& aChunk);
    // The error lines the tail added. The tail is examined only when it holds the collected
    // text, which is always so while nothing has been collected.
    QStringList examineTail(const QString& aTail);

    // Starts with a line break when not empty; null while nothing has been collected.
    QString errorText() const { return mErrorText; }
    // What a failed job shows: the collected error lines, or when there are none, the last lines
    // the encoder printed that are not progress reports.
    QString failureText() const;

private:
    void append(const QString& aLine);
    static QString joined(const QString& aText, const QString& aLine);

    QString mErrorText;
    CRecentLines mRecentLines;
};
