/*
 * Builds small media files by running ffmpeg on its synthetic lavfi sources. The clip methods put
 * together an argument list and hand it to generate(), which runs the encoder and returns the path
 * only when a file with content came out. Where a clip needs subtitles, chapters, a cover or a
 * first version of itself, that file is written beside the output under a name derived from it,
 * and a failure there ends the method with an empty text. truncated() needs no encoder: it cuts a
 * file that already exists.
 */
#include "TestMedia.h"

#include <QDir>
#include <QFile>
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
    // With -y an existing file is overwritten without a question that nobody would answer. The
    // output path comes last because ffmpeg applies options to the file named after them.
    process.start(encoder(),
                  QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                              QStringLiteral("error"), QStringLiteral("-y")} +
                      aArguments + QStringList{aOutputPath});
    // This is false on a timeout and also when the encoder could not be started, for example
    // because encoder() found none.
    if (!process.waitForFinished(kGenerateTimeoutMs)) {
        process.kill();
        // Waits for the killed encoder to be gone before the QProcess object is destroyed.
        process.waitForFinished();
        return {};
    }
    // A clean exit is not enough: an output that is missing or has no bytes counts as a failure
    // too.
    const bool written = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                         QFileInfo(aOutputPath).size() > 0;
    return written ? aOutputPath : QString();
}

QString TestMedia::videoClip(const QString& aDirectory, const QString& aFileName, int aSeconds,
                             const QString& aSize)
{
    // With aSeconds 2 and the default size this reads testsrc2=size=160x120:rate=25:duration=2,
    // which makes 50 frames.
    const QString video =
        lavfi(QStringLiteral("testsrc2=size=%1:rate=25:duration=%2").arg(aSize).arg(aSeconds));
    const QString audio = lavfi(QStringLiteral("sine=frequency=440:duration=%1").arg(aSeconds));
    const QString encoding = QStringLiteral(
        "-c:v libx264 -preset ultrafast -pix_fmt yuv420p -color_primaries bt709 -color_trc bt709 "
        "-colorspace bt709 -c:a aac -shortest");
    // Only this fixed text is split at spaces. generate() adds the output path as one argument, so
    // the folder's name may contain spaces.
    const QStringList arguments =
        (video + QLatin1Char(' ') + audio + QLatin1Char(' ') + encoding).split(QLatin1Char(' '));
    return generate(arguments, QDir(aDirectory).filePath(aFileName));
}

QString TestMedia::audioClip(const QString& aDirectory, const QString& aFileName, int aSeconds)
{
    // No codec is named, so ffmpeg picks one by the suffix of aFileName.
    const QStringList arguments =
        lavfi(QStringLiteral("sine=frequency=440:duration=%1").arg(aSeconds))
            .split(QLatin1Char(' '));
    return generate(arguments, QDir(aDirectory).filePath(aFileName));
}

namespace {

// Replaces what the file held before. The folder must already exist, and a short write counts as a
// failure.
QString writeText(const QString& aPath, const QByteArray& aText)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aText) != aText.size())
        return {};
    return aPath;
}

// Drops empty pieces, so texts may be joined with a space too many without an empty argument
// reaching the encoder. Anything that contains a space itself has to be added as its own list
// entry.
QStringList words(const QString& aText)
{
    return aText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

QString TestMedia::twoLanguageMkv(const QString& aDirectory, const QString& aFileName)
{
    const QDir directory(aDirectory);
    const QString english = writeText(directory.filePath(aFileName + QStringLiteral(".en.srt")),
                                      "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
    const QString german = writeText(directory.filePath(aFileName + QStringLiteral(".de.srt")),
                                     "1\n00:00:00,500 --> 00:00:01,500\nHallo\n");
    if (english.isEmpty() || german.isEmpty())
        return {};
    // Inputs are numbered as they appear: 0 is the picture, 1 and 2 are the tones, 3 and 4 the
    // subtitle files. The maps keep that order, while s:a:1 counts within one kind and so means
    // the second audio track. Paths and titles stay out of words(), which would break "title=Two
    // languages" into two arguments.
    const QStringList arguments =
        words(lavfi(QStringLiteral("testsrc2=size=160x120:rate=25:duration=2")) + QLatin1Char(' ') +
              lavfi(QStringLiteral("sine=frequency=440:duration=2")) + QLatin1Char(' ') +
              lavfi(QStringLiteral("sine=frequency=660:duration=2"))) +
        QStringList{QStringLiteral("-i"), english, QStringLiteral("-i"), german} +
        words(QStringLiteral(
            "-map 0:v -map 1:a -map 2:a -map 3:s -map 4:s -c:v libx264 -preset ultrafast "
            "-pix_fmt yuv420p -c:a aac -c:s srt -metadata:s:a:0 language=eng -metadata:s:a:1 "
            "language=ger -metadata:s:s:0 language=eng -metadata:s:s:1 language=ger "
            "-disposition:a:0 default -disposition:a:1 0 -disposition:s:0 default "
            "-disposition:s:1 0 -shortest")) +
        QStringList{QStringLiteral("-metadata:s:a:0"),
                    QStringLiteral("title=English"),
                    QStringLiteral("-metadata:s:a:1"),
                    QStringLiteral("title=Deutsch"),
                    QStringLiteral("-metadata:s:s:1"),
                    QStringLiteral("title=German subtitles"),
                    QStringLiteral("-metadata"),
                    QStringLiteral("title=Two languages"),
                    QStringLiteral("-metadata"),
                    QStringLiteral("creation_time=2020-05-01T10:00:00Z")};
    return generate(arguments, directory.filePath(aFileName));
}

QString TestMedia::phoneClip(const QString& aDirectory, const QString& aFileName)
{
    const QDir directory(aDirectory);
    // The clip is encoded upright first and then copied with the tag, so the stored pictures stay
    // 180x320 and just the container says that they are turned.
    const QString upright = videoClip(aDirectory, aFileName + QStringLiteral(".upright.mp4"), 1,
                                      QStringLiteral("180x320"));
    if (upright.isEmpty())
        return {};
    // The muxer writes the tag as the track's display matrix.
    return generate({QStringLiteral("-i"), upright, QStringLiteral("-c"), QStringLiteral("copy"),
                     QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90")},
                    directory.filePath(aFileName));
}

QString TestMedia::interlacedPal(const QString& aDirectory, const QString& aFileName)
{
    // setfield only marks the frames as top field first; the ilme and ildct flags make the encoder
    // use its interlaced coding. The format is given by name, so the suffix of aFileName does not
    // decide it.
    const QStringList arguments =
        words(lavfi(QStringLiteral("testsrc2=size=720x576:rate=25:duration=1")) + QLatin1Char(' ') +
              lavfi(QStringLiteral("sine=frequency=440:duration=1:sample_rate=48000")) +
              QStringLiteral(" -vf setfield=tff -flags +ilme+ildct -top 1 -c:v mpeg2video "
                             "-b:v 2M -c:a ac3 -ac 2 -shortest -f mpeg"));
    return generate(arguments, QDir(aDirectory).filePath(aFileName));
}

QString TestMedia::coverArtMp3(const QString& aDirectory, const QString& aFileName)
{
    const QDir directory(aDirectory);
    // The color source runs for a second, but a cover is one picture, so the output stops after
    // the first frame.
    const QString cover =
        generate(words(lavfi(QStringLiteral("color=c=red:size=64x64:duration=1")) +
                       QStringLiteral(" -frames:v 1")),
                 directory.filePath(aFileName + QStringLiteral(".cover.png")));
    if (cover.isEmpty())
        return {};
    // Input 0 is the tone and input 1 the picture. The attached_pic disposition makes the picture
    // a cover instead of an ordinary video track.
    const QStringList arguments =
        words(lavfi(QStringLiteral("sine=frequency=440:duration=3"))) +
        QStringList{QStringLiteral("-i"), cover} +
        words(QStringLiteral("-map 0 -map 1 -c:a libmp3lame -c:v png -disposition:v "
                             "attached_pic -id3v2_version 3 -metadata title=Song "
                             "-metadata artist=Artist"));
    return generate(arguments, directory.filePath(aFileName));
}

QString TestMedia::highResFlac(const QString& aDirectory, const QString& aFileName)
{
    // The pan filter copies the single channel of the tone into all six channels of 5.1.
    const QStringList arguments =
        words(lavfi(QStringLiteral("sine=frequency=440:duration=2:sample_rate=96000")) +
              QStringLiteral(" -af pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0 -c:a flac "
                             "-sample_fmt s32 -ar 96000"));
    return generate(arguments, QDir(aDirectory).filePath(aFileName));
}

QString TestMedia::chapteredM4a(const QString& aDirectory, const QString& aFileName)
{
    const QDir directory(aDirectory);
    // The time base is a thousandth of a second, so START=1000 and END=2000 span the second from 1
    // to 2.
    const QString chapters =
        writeText(directory.filePath(aFileName + QStringLiteral(".chapters.txt")),
                  ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=1000\ntitle=One\n"
                  "[CHAPTER]\nTIMEBASE=1/1000\nSTART=1000\nEND=2000\ntitle=Two\n");
    if (chapters.isEmpty())
        return {};
    // Input 1 brings no sound: the audio is mapped from input 0, and input 1 is used for its
    // chapters.
    const QStringList arguments = words(lavfi(QStringLiteral("sine=frequency=440:duration=2"))) +
                                  QStringList{QStringLiteral("-i"), chapters} +
                                  words(QStringLiteral("-map 0 -map_chapters 1 -c:a aac"));
    return generate(arguments, directory.filePath(aFileName));
}

QString TestMedia::truncated(const QString& aSource, const QString& aFileName, int aPercent)
{
    QFile source(aSource);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray whole = source.readAll();
    const QString path = QFileInfo(aSource).dir().filePath(aFileName);
    // The size is multiplied before it is divided, and the division rounds down: 50 percent of
    // 1001 bytes is 50050 / 100, so 500 bytes. At 0 percent the file is empty and its path is
    // still returned.
    return writeText(path, whole.left(whole.size() * aPercent / 100));
}
