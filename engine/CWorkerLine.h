#pragma once

#include <QString>

// One line a node prints on its standard output about the job it converts, for the machine that
// handed the job out. Seven fields, separated by tabs, on one line:
//
//   kalvenor-job <job> <host> <seconds done> <duration> <status> <reason>
//
// <job> is the result's name the node was given (--result), <host> the node as GNU parallel
// logged into it (empty when not run by parallel), <seconds done> how much of the source is
// converted and <duration> the source's length (seconds, with a dot; 0 when unknown), <status>
// one of "running", "converted", "failed", "interrupted", and <reason> why it failed, its lines
// joined by " / ", where "{source}" stands for the node's copy of the source. Tabs and line
// breaks in a field become spaces. Lines that do not start with "kalvenor-job" are not this
// format's and are left to whoever reads them.
class CWorkerLine
{
public:
    enum Status
    {
        Running,
        Converted,
        Failed,
        Interrupted
    };

    static const QString kSourceMark;

    QString text() const;
    // False when aLine is not such a line.
    static bool parse(const QString& aLine, CWorkerLine* apLine);

    QString mJob;
    QString mHost;
    double mSecondsDone = 0;
    double mDuration = 0;
    Status mStatus = Running;
    QString mReason;
};
