/*
 * Makes short clips by putting encoder arguments together as text, splitting them at spaces and
 * passing them to one function that runs the encoder and judges the result.
 */
#include "TestMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kGenerateTimeoutMs = 60000;

// The callers split the result at spaces, so aSource must not contain one.
QString lavfi(const QString& aSource)
{
    return QStringLiteral("-f lavfi -i %1").arg(aSource);
}

} // namespace

QString TestMedia::encoder()
{
    return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

QString TestMedia::generate(const QStringList& aArguments, const QString& aOutputPath)
{
    QProcess process;
    process.start(encoder(),
                  QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                              QStringLiteral("error"), QStringLiteral("-y")} +
                      aArguments + QStringList{aOutputPath});
    // Also false when the program could not be started. After a timeout, the second wait lets the
    // killed process end before its QProcess is destroyed.
    if (!process.waitForFinished(kGenerateTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A missing file has size 0, so the size check covers both an absent and an empty output.
    const bool written = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                         QFileInfo(aOutputPath).size() > 0;
    return written ? aOutputPath : QString();
}

QString TestMedia::videoClip(const QString& aDirectory, const QString& aFileName, int aSeconds,
                             const QString& aSize)
{
    // With the default size and 2 seconds this becomes testsrc2=size=160x120:rate=25:duration=2,
    // which is 50 frames.
    const QString video =
        lavfi(QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(aSize).arg(aSeconds));
    const QString audio = lavfi(QStringLiteral("sine=frequency=440:duration=%1").arg(aSeconds));
    const QString encoding = QStringLiteral(
        "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -color_primaries bt709 -color_trc bt709 "
        "-colorspace bt709 -c:a aac -shortest");
    const QStringList arguments =
        (video + QLatin1Char(' ') + audio + QLatin1Char(' ') + encoding).split(QLatin1Char(' '));
    return generate(arguments, QDir(aDirectory).filePath(aFileName));
}

QString TestMedia::audioClip(const QString& aDirectory, const QString& aFileName, int aSeconds)
{
    const QStringList arguments =
        lavfi(QStringLiteral("sine=frequency=440:duration=%1").arg(aSeconds))
            .split(QLatin1Char(' '));
    return generate(arguments, QDir(aDirectory).filePath(aFileName));
}
