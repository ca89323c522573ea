#include "CMediaProbe.h"

#include "engine/CEncoderLocator.h"
#include "engine/CEncoderProcess.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>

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

// The encoder names the file it cannot open or read in its last words: "PATH: CAUSE".
QString unreadableReason(const QString& aOutput, const QString& aFilePath)
{
    const QStringList lines = aOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QString cause = lines.isEmpty() ? QString() : lines.last().trimmed();
    const QString prefix = aFilePath + QLatin1String(": ");
    if (cause.startsWith(prefix))
        cause = cause.mid(prefix.size());
    return QCoreApplication::translate("CMediaProbe", "This file cannot be read as media: %1")
        .arg(cause);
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
    if (aProcess.exitCode() != kDescribedExitCode) {
        qDebug().nospace() << "Error(exitCode = " << aProcess.exitCode() << ")";
        qDebug() << arguments(aFilePath);
        qDebug() << errorOutput << QString::fromUtf8(aProcess.readAllStandardOutput());
        return NotDescribed;
    }
    aInfo = CMediaInfo::fromProbeOutput(errorOutput);
    aInfo.mSizeText = CMediaInfo::sizeText(QFileInfo(aFilePath).size());
    // Every file the encoder opens as media gets an input section, however little it knows.
    static const QRegularExpression kInputSection(QStringLiteral("^\\s*Input #0"),
                                                  QRegularExpression::MultilineOption);
    if (kInputSection.match(errorOutput).hasMatch())
        return Described;
    aReason = unreadableReason(errorOutput, aFilePath);
    return Unreadable;
}
