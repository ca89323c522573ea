#pragma once

#include "engine/CEncoderLog.h"
#include "engine/CEncoderOutput.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QTimer>

// One conversion's encoder, driven by its own signals on the thread that owns it: it follows the
// diagnostic output as it arrives, ends an encoder that stops responding, and stops one by
// asking it to finish its file ("q" on its standard input, which every platform delivers),
// killing it only when it does not finish within the grace time.
class CEncoderRun : public QObject
{
    Q_OBJECT

public:
    enum Outcome
    {
        Running,
        NotStarted,
        Crashed,
        Exited,
        Stalled
    };

    CEncoderRun(int aStallLimitMs, int aGraceMs);
    // Stops a running encoder and reaps it, waiting at most the grace time before the kill.
    ~CEncoderRun() override;

    void start(const QString& aProgram, const QStringList& aArguments, const QString& aOutputPath);
    // Asks once; later calls change nothing.
    void requestStop();
    // Kills the encoder without waiting for it to finish its file; the run still ends through
    // ended(), as a stopped one.
    void killNow();

    bool stopRequested() const { return mStopRequested; }
    Outcome outcome() const { return mOutcome; }
    int exitCode() const { return mProcess.exitCode(); }
    bool reportedNoSpace() const { return mReportedNoSpace; }
    const CEncoderOutput& output() const { return mOutput; }
    // Everything the encoder printed, within CEncoderLog's bound.
    const CEncoderLog& log() const { return mLog; }

signals:
    void started();
    void timeReported(double aSeconds);
    // Emitted once, for every run that was started, whether the encoder ran or not.
    void ended();

private:
    void readOutput();
    void watchForNoSpace(const QString& aText);
    void onFinished(int aExitCode, QProcess::ExitStatus aStatus);
    void onErrorOccurred(QProcess::ProcessError aError);
    void onStallTimeout();
    void end(Outcome aOutcome);

    QProcess mProcess;
    QTimer mStallTimer;
    QTimer mGraceTimer;
    CEncoderOutput mOutput;
    CEncoderLog mLog;
    QStringDecoder mDecoder{QStringDecoder::Utf8};
    QString mRecentText; // the end of the last read, so that no text is missed across two reads
    QString mOutputPath;
    qint64 mOutputSize = -1;
    bool mStopRequested = false;
    bool mStalled = false;
    bool mReportedNoSpace = false;
    int mGraceMs;
    Outcome mOutcome = Running;
};
