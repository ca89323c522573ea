/*
 * Drives one encoder process from its start to a single ended() signal. Each read of its standard
 * error feeds the watchdog, the no-space check, the log and the line reader, and progress times go
 * out as timeReported(). A stop request writes "q" and arms the grace timer, while a stall kills
 * at once. Both still end through the process's finished signal, where onFinished() drains the
 * remaining output before end() settles the outcome.
 */
#include "CEncoderRun.h"

#include "engine/childProcessPlatform.h"
#include "engine/engineLog.h"

#include <QFileInfo>

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kReapMs = 30000;
const QLatin1String kNoSpace("No space left on device");

} // namespace

CEncoderRun::CEncoderRun(int aStallLimitMs, int aGraceMs)
    : mWatchdog(aStallLimitMs, [this] { return outputSize(); })
    , mGraceMs(aGraceMs)
{
    mProcess.setReadChannel(QProcess::StandardError);
    mGraceTimer.setSingleShot(true);
    mGraceTimer.setInterval(aGraceMs);
    connect(&mProcess, &QProcess::started, this, [this] {
        mWatchdog.start();
        emit started();
    });
    connect(&mProcess, &QProcess::readyReadStandardError, this, &CEncoderRun::readOutput);
    connect(&mProcess, &QProcess::finished, this, &CEncoderRun::onFinished);
    connect(&mProcess, &QProcess::errorOccurred, this, &CEncoderRun::onErrorOccurred);
    connect(&mWatchdog, &CStallWatchdog::stalled, this, &CEncoderRun::onStalled);
    connect(&mGraceTimer, &QTimer::timeout, &mProcess, &QProcess::kill);
}

CEncoderRun::~CEncoderRun()
{
    // The waits below can make the process emit its signals, which must not reach the slots of a
    // run that is being destroyed.
    disconnect(&mProcess, nullptr, this, nullptr);
    if (mProcess.state() == QProcess::NotRunning)
        return;
    requestStop();
    if (mProcess.state() == QProcess::Starting)
        mProcess.waitForStarted(kStartTimeoutMs);
    // The grace timer needs an event loop to fire and none runs during this wait, so the wait and
    // the kill are done by hand.
    if (mProcess.waitForFinished(mGraceMs))
        return;
    mProcess.kill();
    mProcess.waitForFinished(kReapMs);
}

void CEncoderRun::start(const QString& aProgram, const QStringList& aArguments,
                        const QString& aOutputPath, int aInheritedFolder)
{
    setUpChildProcess(mProcess, ProcessPriority::Lower, aInheritedFolder);
    // Set before the process starts, because the watchdog that asks for the size of this file
    // begins with the started signal.
    mOutputPath = aOutputPath;
    qCDebug(lcEngine) << aProgram << aArguments;
    mProcess.start(aProgram, aArguments, QIODevice::ReadWrite);
}

void CEncoderRun::requestStop()
{
    if (mStopRequested || mOutcome != Running)
        return;
    mStopRequested = true;
    // A frozen encoder cannot read the request.
    resume();
    qCDebug(lcEngine) << "asking the encoder to finish";
    // Written while the encoder is still starting, the request waits in the write buffer.
    mProcess.write("q");
    mGraceTimer.start();
}

void CEncoderRun::killNow()
{
    if (mOutcome != Running)
        return;
    mStopRequested = true;
    mGraceTimer.stop();
    qCDebug(lcEngine) << "killing the encoder";
    mProcess.kill();
}

bool CEncoderRun::pause()
{
    // Once a stop is requested a freeze is refused: a frozen encoder could not read the "q" and
    // would only run into the kill.
    if (mPaused || mOutcome != Running || mStopRequested || mProcess.state() != QProcess::Running)
        return false;
    if (!suspendChildProcess(mProcess))
        return false;
    mPaused = true;
    mWatchdog.pause();
    qCDebug(lcEngine) << "encoder paused";
    return true;
}

bool CEncoderRun::resume()
{
    if (!mPaused)
        return false;
    if (!resumeChildProcess(mProcess))
        return false;
    mPaused = false;
    mWatchdog.resume();
    qCDebug(lcEngine) << "encoder resumed";
    return true;
}

// Every read goes to the output's reader, which keeps lines whole across reads.
void CEncoderRun::readOutput()
{
    // The decoder holds back a character whose bytes are cut by the end of a read, so a read can
    // give no text yet.
    const QString text = mDecoder.decode(mProcess.readAllStandardError());
    if (text.isEmpty())
        return;
    mWatchdog.signOfLife();
    watchForNoSpace(text);
    mLog.add(text);
    const QList<double> times = mOutput.examineChunk(text);
    for (const double seconds : times)
        emit timeReported(seconds);
}

void CEncoderRun::watchForNoSpace(const QString& aText)
{
    // The tail of the text before is as long as the phrase, so a phrase cut in two is joined
    // again: "No space left" at the end of one read and " on device" at the start of the next
    // still match.
    mRecentText = mRecentText.right(kNoSpace.size()) + aText;
    if (mRecentText.contains(kNoSpace))
        mReportedNoSpace = true;
}

void CEncoderRun::onFinished(int, QProcess::ExitStatus aStatus)
{
    const QString rest = mDecoder.decode(mProcess.readAllStandardError());
    watchForNoSpace(rest);
    mLog.add(rest);
    mOutput.examineTail(rest);
    // The kill after a stall shows as a crash exit too, so mStalled, set before that kill, is
    // asked first.
    if (mStalled)
        end(Stalled);
    else
        end(aStatus == QProcess::CrashExit ? Crashed : Exited);
}

void CEncoderRun::onErrorOccurred(QProcess::ProcessError aError)
{
    // Every other error is followed by finished().
    if (aError == QProcess::FailedToStart)
        end(NotStarted);
}

qint64 CEncoderRun::outputSize() const
{
    return QFileInfo(mOutputPath).size();
}

void CEncoderRun::onStalled()
{
    qCDebug(lcEngine) << "the encoder stopped responding";
    mStalled = true;
    mProcess.kill();
}

void CEncoderRun::end(Outcome aOutcome)
{
    // The first outcome stands. All state is settled before ended() goes out, so a receiver reads
    // the final values.
    if (mOutcome != Running)
        return;
    mOutcome = aOutcome;
    mWatchdog.stop();
    mGraceTimer.stop();
    mPaused = false;
    emit ended();
}
