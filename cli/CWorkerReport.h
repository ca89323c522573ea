#pragma once

#include "engine/CWorkerLine.h"

#include <QObject>
#include <QString>

class CConversionEngine;

// A node's side of a conversion on other machines: the one job it was sent, reported as
// CWorkerLine lines on standard output, its result renamed to the name it was given. The node
// answers for its file, not for the batch: a file that cannot be converted is a job done (exit 0,
// "failed" with its reason); only a node that cannot convert at all exits otherwise, so that GNU
// parallel hands its job to another machine.
class CWorkerReport : public QObject
{
    Q_OBJECT

public:
    // aSource, aResult: as the command line gave them. GNU parallel sends the source into the
    // job's own folder; where it sent nothing (this machine, or a folder every machine sees) the
    // source is read and the result written where the paths say.
    CWorkerReport(const QString& aSource, const QString& aResult);

    QString sourcePath() const { return mSource; }
    QString outputFolder() const { return mOutputFolder; }
    void follow(const CConversionEngine& aEngine, quint64 aId);
    int exitStatus(int aBatchStatus) const;

private:
    void onJobChanged(quint64 aId);
    void print(CWorkerLine::Status aStatus, const QString& aReason);
    bool rename(const QString& aOutputPath);

    const CConversionEngine* mpEngine = nullptr;
    quint64 mId = 0;
    QString mSource;
    QString mOutputFolder;
    QString mResultName;
    CWorkerLine mLine;
    bool mEnded = false;
};
