/*
 * Runs ffmpeg with an input and no output, and turns the description it prints on standard error
 * into a CMediaInfo. probe() does the whole run on the calling thread: it starts the process,
 * feeds the reader while waiting, and lets read() judge the result. A caller that waits in its own
 * way can use the static steps instead, in the same order: start(), addData() on the reader as
 * output comes, and read() once the process has ended.
 */
#include "CMediaProbe.h"

#include "engine/CEncoderLocator.h"
#include "engine/CEncoderProcess.h"
#include "engine/CProbeTextReader.h"
#include "engine/engineLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kWaitStepMs = 500;
// With no output named, the encoder describes its input and exits with this code.
constexpr int kDescribedExitCode = 1;

// The output is read as it comes, so that however much the encoder prints, memory stays bounded.
bool waitWithinLimit(CEncoderProcess& aProcess, CProbeTextReader& aReader, int aLimitMs)
{
    // One timer holds the overall limit, the other only spaces out the log lines. False means the
    // limit passed with the process still running, so the caller has to end it.
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer step;
    step.start();
    while (aProcess.state() == QProcess::Running) {
        if (timer.hasExpired(aLimitMs))
            return false;
        // The wait is cut to the time left: with a limit of 20000 ms and 19800 gone, it is at most
        // 200 ms, not 500. The lower bound matters because the limit may pass after the check
        // above, and a timeout of -1 would mean waiting without end.
        aProcess.waitForReadyRead(std::clamp<qint64>(aLimitMs - timer.elapsed(), 0, kWaitStepMs));
        aReader.addData(aProcess.readAllStandardError());
        if (step.hasExpired(kWaitStepMs)) {
            qCDebug(lcEngine) << "waiting...";
            step.restart();
        }
    }
    return true;
}

} // namespace

CMediaProbe::CMediaProbe(int aTimeLimitMs)
    : mTimeLimitMs(aTimeLimitMs)
{
}

void CMediaProbe::measureSize(CMediaInfo& aInfo, const QString& aFilePath)
{
    aInfo.mSizeBytes = QFileInfo(aFilePath).size();
    aInfo.mSizeText = CMediaInfo::sizeText(aInfo.mSizeBytes);
}

QString CMediaProbe::program(const QString& aChosen)
{
    return CEncoderLocator::locate(QStringLiteral("ffmpeg"), aChosen);
}

QStringList CMediaProbe::arguments(const QString& aFilePath)
{
    // An absolute name is never taken for a protocol ("http:x.mp4", "concat:a|b").
    return {QStringLiteral("-i"), QFileInfo(aFilePath).absoluteFilePath()};
}

void CMediaProbe::start(QProcess& aProcess, const QString& aProgram, const QString& aFilePath)
{
    // Only standard error is read, so standard output is dropped rather than left to pile up in
    // QProcess's buffer.
    aProcess.setStandardOutputFile(QProcess::nullDevice());
    aProcess.start(aProgram, arguments(aFilePath), QIODevice::ReadOnly);
}

bool CMediaProbe::probe(const QString& aFilePath, CMediaInfo& aInfo) const
{
    CEncoderProcess process;
    start(process, program(), aFilePath);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        qCDebug(lcEngine) << "can't start ffmpeg process!";
        return false;
    }
    CProbeTextReader reader(aFilePath);
    if (!waitWithinLimit(process, reader, mTimeLimitMs)) {
        qCDebug(lcEngine) << "probe time limit reached, killing ffmpeg process" << mTimeLimitMs
                          << arguments(aFilePath);
        process.end();
        return false;
    }
    QString reason;
    // An unreadable file gives true as well, and its reason is lost here; a caller who needs
    // either has to use read().
    return read(process, reader, aFilePath, aInfo, reason) != NotDescribed;
}

CMediaProbe::Outcome CMediaProbe::read(QProcess& aProcess, CProbeTextReader& aReader,
                                       const QString& aFilePath, CMediaInfo& aInfo,
                                       QString& aReason)
{
    // This comes first because QProcess's exit code means nothing after a crash.
    if (aProcess.exitStatus() == QProcess::CrashExit) {
        qCDebug(lcEngine) << "QProcess::CrashExit";
        qCDebug(lcEngine) << arguments(aFilePath);
        return NotDescribed;
    }
    // What was printed between the last read and the end of the process is still buffered, and has
    // to reach the reader before finish().
    aReader.addData(aProcess.readAllStandardError());
    aReader.finish();
    const QString tail = aReader.tail();
    const int exitCode = aProcess.exitCode();
    const bool unreadable = CMediaInfo::isUnreadable(aReader.describesInput(), tail, exitCode);
    if (unreadable)
        aReason = CMediaInfo::unreadableReason(aReader.describesInput(), tail, exitCode);
    // Exit code 1 passes whether or not the file is readable; another code passes only when it
    // marks the file as unreadable. An exit code of 0 thus ends here, with aInfo untouched.
    if (exitCode != kDescribedExitCode && !unreadable) {
        qCDebug(lcEngine).nospace() << "Error(exitCode = " << exitCode << ")";
        qCDebug(lcEngine) << arguments(aFilePath);
        qCDebug(lcEngine) << tail;
        return NotDescribed;
    }
    aInfo = aReader.info();
    // The assignment above replaces the whole of aInfo, so a size measured earlier would be lost.
    measureSize(aInfo, aFilePath);
    return unreadable ? Unreadable : Described;
}
