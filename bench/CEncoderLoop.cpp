/*
 * Measures how long a plain shell loop takes to convert a set of clips. It writes one encoder
 * command line per clip to a file, lets xargs run them, up to aParallel at a time, and returns the
 * elapsed milliseconds, or -1 when the file cannot be written.
 */
#include "CEncoderLoop.h"

#include "TestMedia.h"
#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CEncoderLocator.h"
#include "engine/CSourceFacts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

// The engine starts its encoders this much below the desktop; the loop gets the same.
const char* const kNiceIncrement = "10";

} // namespace

qint64 CEncoderLoop::run(const QStringList& aClips, const CFormatInfo& aFormat,
                         const QString& aFolder, int aParallel)
{
    // Deletes everything in aFolder, so the clips must not lie inside it.
    emptyFolder(aFolder);
    const QString program =
        CEncoderLocator::locate(QDir::toNativeSeparators(QStringLiteral("ffmpeg.exe")));
    // Lies beside the output folder, not in it, so that the folder holds only what the encoders
    // write.
    const QString commands = QDir(aFolder).filePath(QStringLiteral("../commands.txt"));
    QFile file(commands);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    for (const QString& clip : aClips) {
        const QString output = CConvertCommand::outputPath(clip, aFolder, aFormat.extention);
        QStringList words{shellQuoted(program)};
        // The engine's own command line for a job without options, quality switches included.
        const QStringList arguments = CConvertCommand::arguments(
            clip, QString(), aFormat, CEncoderCapabilities(), CSourceFacts(), output);
        for (const QString& argument : arguments)
            words.append(shellQuoted(argument));
        file.write((words.join(QLatin1Char(' ')) + QStringLiteral(" 2>/dev/null\n")).toUtf8());
    }
    file.close();
    QProcess loop;
    loop.setStandardInputFile(commands);
    QElapsedTimer timer;
    timer.start();
    // With -d, xargs splits at newlines only and leaves quotes alone, so sh receives each line as
    // written in place of CMD. The encoders inherit the priority that nice sets.
    loop.start(QStringLiteral("nice"),
               {"-n", kNiceIncrement, "xargs", "-d", "\n", "-P", QString::number(aParallel), "-I",
                "CMD", "sh", "-c", "CMD"});
    loop.waitForFinished(-1);
    return timer.elapsed();
}

void CEncoderLoop::emptyFolder(const QString& aFolder)
{
    QDir(aFolder).removeRecursively();
    QDir().mkpath(aFolder);
}

QString CEncoderLoop::shellQuoted(const QString& aWord)
{
    QString quoted = aWord;
    // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList CEncoderLoop::makeClips(const QString& aFolder, int aCount, int aSeconds)
{
    QStringList clips;
    for (int i = 0; i < aCount; ++i) {
        const QString clip = TestMedia::videoClip(aFolder, QStringLiteral("clip%1.mp4").arg(i),
                                                  aSeconds, QStringLiteral("640x480"));
        // One clip that cannot be made discards the whole list, so a caller never measures fewer
        // clips than it asked for.
        if (clip.isEmpty())
            return {};
        clips.append(clip);
    }
    return clips;
}
