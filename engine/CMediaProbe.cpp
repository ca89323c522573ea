#include "CMediaProbe.h"

#include "engine/CEncoderLocator.h"
#include "engine/CEncoderProcess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kWaitStepMs = 500;
// With no output named, the encoder describes its input and exits with this code.
constexpr int kDescribedExitCode = 1;

bool waitWithinLimit(CEncoderProcess& aProcess, int aLimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (
        !aProcess.waitForFinished(std::clamp<qint64>(aLimitMs - timer.elapsed(), 0, kWaitStepMs))) {
        if (aProcess.state() != QProcess::Running)
            return true;
        if (timer.hasExpired(aLimitMs))
            return false;
        qDebug() << "waiting...";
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
        qDebug() << "can't start ffmpeg process!";
        return false;
    }
    if (!waitWithinLimit(process, mTimeLimitMs)) {
        qDebug() << "probe time limit reached, killing ffmpeg process" << mTimeLimitMs
                 << arguments(aFilePath);
        process.end();
        return false;
    }
    QString reason;
    return read(process, aFilePath, aInfo, reason) != NotDescribed;
}

CMediaProbe::Outcome CMediaProbe::read(QProcess& aProcess, const QString& aFilePath,
                                       CMediaInfo& aInfo, QString& aReason)
{
    if (aProcess.exitStatus() == QProcess::CrashExit) {
        qDebug() << "QProcess::CrashExit";
        qDebug() << arguments(aFilePath);
        return NotDescribed;
    }
    const QString errorOutput = QString::fromUtf8(aProcess.readAllStandardError());
    const int exitCode = aProcess.exitCode();
    const bool unreadable = CMediaInfo::isUnreadable(errorOutput, exitCode);
    if (unreadable)
        aReason = CMediaInfo::unreadableReason(errorOutput, exitCode);
    if (exitCode != kDescribedExitCode && !unreadable) {
        qDebug().nospace() << "Error(exitCode = " << exitCode << ")";
        qDebug() << arguments(aFilePath);
        qDebug() << errorOutput << QString::fromUtf8(aProcess.readAllStandardOutput());
        return NotDescribed;
    }
    aInfo = CMediaInfo::fromProbeOutput(errorOutput);
    aInfo.mSizeBytes = QFileInfo(aFilePath).size();
    aInfo.mSizeText = CMediaInfo::sizeText(aInfo.mSizeBytes);
    return unreadable ? Unreadable : Described;
}
