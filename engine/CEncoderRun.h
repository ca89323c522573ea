#pragma once

#include "engine/CEncoderLog.h"
#include "engine/CEncoderOutput.h"
#include "engine/CStallWatchdog.h"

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

    // aOutputPath: where the encoder writes, looked at for growth; aInheritedFolder: a folder
    // handle the encoder alone inherits (fileSystemPlatform).
    void start(const QString& aProgram, const QStringList& aArguments, const QString& aOutputPath,
               int aInheritedFolder = -1);
    // Asks once; later calls change nothing.
    void requestStop();
    // Kills the encoder without waiting for it to finish its file; the run still ends through
    // ended(), as a stopped one.
    void killNow();
    // Freezes the encoder where it is, and lets it go on; the time frozen does not count as
    // silence. False when there is no running encoder to freeze or the platform refused.
    bool pause();
    bool resume();
    bool isPaused() const { return mPaused; }
    // For tests: the watchdog that ends a silent encoder.
    CStallWatchdog& watchdog() { return mWatchdog; }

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
    void onStalled();
    qint64 outputSize() const;
    void end(Outcome aOutcome);

    QProcess mProcess;
    CStallWatchdog mWatchdog;
    QTimer mGraceTimer;
    CEncoderOutput mOutput;
    CEncoderLog mLog;
    QStringDecoder mDecoder{QStringDecoder::Utf8};
    QString mRecentText; // the end of the last read, so that no text is missed across two reads
    QString mOutputPath;
    bool mStopRequested = false;
    bool mStalled = false;
    bool mPaused = false;
    bool mReportedNoSpace = false;
    int mGraceMs;
    Outcome mOutcome = Running;
};
