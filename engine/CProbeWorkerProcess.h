#pragma once

#include "engine/CMediaInfo.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class CEncoderProcess;

// One probe worker process, seen from the program: it is started when first asked, takes one
// file at a time, and is ended when a file takes longer than the time limit. A worker that goes
// away is started again by the next request.
class CProbeWorkerProcess : public QObject
{
    Q_OBJECT

public:
    enum Failure
    {
        Crashed, // the worker ended while it read the file
        Hung,    // the file took longer than the time limit
        Unusable // the worker never greeted: it is missing or not one
    };
    Q_ENUM(Failure)

    CProbeWorkerProcess(const QString& aProgram, const QStringList& aArguments, int aTimeLimitMs,
                        QObject* apParent = nullptr);
    // The process is ended and reaped.
    ~CProbeWorkerProcess() override;

    // The build's worker program for a program in aProgramFolder: beside it (Windows, a build
    // tree) or at its installed place relative to it; empty when the build has none or it is
    // missing.
    static QString installedProgram(const QString& aProgramFolder);

    // For each file, counted from the worker's greeting.
    void setTimeLimit(int aTimeLimitMs) { mTimeLimitMs = aTimeLimitMs; }
    bool isBusy() const { return !mFilePath.isNull(); }
    void probe(const QString& aFilePath);
    // The file being read, if any, is abandoned: the process is ended and reaped now.
    void abandon();

signals:
    // aDescribed false: the library cannot open the file; aError says why.
    void answered(bool aDescribed, const CMediaInfo& aInfo, const QString& aError);
    void failed(int aFailure);

private:
    void start();
    void onOutput();
    void onEnded();
    void onTimeLimit();
    void fail(Failure aFailure);
    void endProcess();

    QString mProgram;
    QStringList mArguments;
    CEncoderProcess* mpProcess = nullptr;
    int mTimeLimitMs;
    QTimer mTimeLimit;
    QByteArray mBuffer;
    bool mGreeted = false;
    QString mFilePath;
};
