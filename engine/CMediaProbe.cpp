#include "CMediaProbe.h"

#include "engine/CEncoderLocator.h"
#include "engine/CEncoderProcess.h"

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

bool CMediaProbe::probe(const QString& aFilePath, CMediaInfo& aInfo) const
{
    const QStringList arguments{QStringLiteral("-i"), aFilePath};
    CEncoderProcess process;
    process.start(CEncoderLocator::locate(QStringLiteral("ffmpeg")), arguments,
                  QIODevice::ReadWrite);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        qDebug() << "can't start ffmpeg process!";
        return false;
    }
    if (!waitWithinLimit(process, mTimeLimitMs)) {
        qDebug() << "probe time limit reached, killing ffmpeg process" << mTimeLimitMs << arguments;
        process.end();
        return false;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        qDebug() << "QProcess::CrashExit";
        qDebug() << arguments;
        return false;
    }
    const QString errorOutput = QString::fromUtf8(process.readAllStandardError());
    if (process.exitCode() != kDescribedExitCode) {
        qDebug().nospace() << "Error(exitCode = " << process.exitCode() << ")";
        qDebug() << arguments;
        qDebug() << errorOutput << QString::fromUtf8(process.readAllStandardOutput());
        return false;
    }
    aInfo = CMediaInfo::fromProbeOutput(errorOutput);
    aInfo.mSizeText = CMediaInfo::sizeText(QFileInfo(aFilePath).size());
    return true;
}
