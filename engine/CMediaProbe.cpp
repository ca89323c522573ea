/*
 * Starts ffmpeg on a source file, waits for it within a time limit and turns its error output into
 * a CMediaInfo. probe does all of this on the calling thread. program, arguments and read are
 * separate so that a caller can run the process itself and pass it to read once it has ended.
 */
#include "CMediaProbe.h"

#include "engine/CEncoderLocator.h"
#include "engine/CEncoderProcess.h"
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

// True when the process has ended, false when the limit passed first. It waits in steps of at most
// 500 ms; the clamp keeps the remainder from going negative, which QProcess would take as waiting
// without end.
bool waitWithinLimit(CEncoderProcess& aProcess, int aLimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (
        !aProcess.waitForFinished(std::clamp<qint64>(aLimitMs - timer.elapsed(), 0, kWaitStepMs))) {
        // waitForFinished also returns false for a process that has already ended, so the state
        // tells that from a step that merely ran out.
        if (aProcess.state() != QProcess::Running)
            return true;
        if (timer.hasExpired(aLimitMs))
            return false;
        qCDebug(lcEngine) << "waiting...";
    }
    return true;
}

} // namespace

CMediaProbe::CMediaProbe(int aTimeLimitMs)
    : mTimeLimitMs(aTimeLimitMs)
{
}

QString CMediaProbe::program()
{
    return CEncoderLocator::locate(QStringLiteral("ffmpeg"));
}

QStringList CMediaProbe::arguments(const QString& aFilePath)
{
    return {QStringLiteral("-i"), aFilePath};
}

bool CMediaProbe::probe(const QString& aFilePath, CMediaInfo& aInfo) const
{
    CEncoderProcess process;
    process.start(program(), arguments(aFilePath), QIODevice::ReadWrite);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        qCDebug(lcEngine) << "can't start ffmpeg process!";
        return false;
    }
    if (!waitWithinLimit(process, mTimeLimitMs)) {
        qCDebug(lcEngine) << "probe time limit reached, killing ffmpeg process" << mTimeLimitMs
                          << arguments(aFilePath);
        process.end();
        return false;
    }
    QString reason;
    // An unreadable file counts as a successful probe here, and its reason is dropped.
    return read(process, aFilePath, aInfo, reason) != NotDescribed;
}

CMediaProbe::Outcome CMediaProbe::read(QProcess& aProcess, const QString& aFilePath,
                                       CMediaInfo& aInfo, QString& aReason)
{
    // Checked first, because the exit code means something only after a normal exit.
    if (aProcess.exitStatus() == QProcess::CrashExit) {
        qCDebug(lcEngine) << "QProcess::CrashExit";
        qCDebug(lcEngine) << arguments(aFilePath);
        return NotDescribed;
    }
    const QString errorOutput = QString::fromUtf8(aProcess.readAllStandardError());
    const int exitCode = aProcess.exitCode();
    const bool unreadable = CMediaInfo::isUnreadable(errorOutput, exitCode);
    if (unreadable)
        aReason = CMediaInfo::unreadableReason(errorOutput, exitCode);
    // Exit code 0 lands here too: without an output, a proper run does not end with success.
    if (exitCode != kDescribedExitCode && !unreadable) {
        qCDebug(lcEngine).nospace() << "Error(exitCode = " << exitCode << ")";
        qCDebug(lcEngine) << arguments(aFilePath);
        qCDebug(lcEngine) << errorOutput << QString::fromUtf8(aProcess.readAllStandardOutput());
        return NotDescribed;
    }
    aInfo = CMediaInfo::fromProbeOutput(errorOutput);
    // Must follow the assignment above, which replaces the whole record. An unreadable file gets
    // its size this way as well.
    aInfo.mSizeBytes = QFileInfo(aFilePath).size();
    aInfo.mSizeText = CMediaInfo::sizeText(aInfo.mSizeBytes);
    return unreadable ? Unreadable : Described;
}
