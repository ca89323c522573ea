/*
 * Writes the text files that the fake encoder answers from, one per query. The writes are chained,
 * so the first failure skips the rest and gives false.
 */
#include "FakeQueries.h"

#include <QDir>
#include <QFile>

bool FakeQueries::writeScript(const QString& aPath, const QStringList& aDirectives)
{
    QFile script(aPath);
    if (!script.open(QIODevice::WriteOnly))
        return false;
    // Opening for writing alone empties an existing file, so old directives do not linger. The
    // last directive gets its line end too.
    script.write(aDirectives.join(QLatin1Char('\n')).toUtf8() + '\n');
    return true;
}

bool FakeQueries::writeQueries(const QString& aFolder, const QString& aGate)
{
    const QDir folder(aFolder);
    // The path "." stands for the folder itself, created with its missing parents; an existing
    // folder counts as success.
    return folder.mkpath(QStringLiteral(".")) &&
           writeScript(folder.filePath(QStringLiteral("version")),
                       {QStringLiteral("stdout ffmpeg version 9.9-fake")}) &&
           writeScript(folder.filePath(QStringLiteral("muxers")),
                       {"wait " + aGate, "stdout Muxers:", "stdout  .E = Muxing supported",
                        "stdout  --", "stdout   E matroska        Matroska",
                        "stdout   E mp4             MP4 (MPEG-4 Part 14)"}) &&
           writeScript(folder.filePath(QStringLiteral("encoders")),
                       {"stdout Encoders:", "stdout  ------",
                        "stdout  V..... mpeg4                MPEG-4 part 2",
                        "stdout  A..... aac                  AAC (Advanced Audio Coding)"});
}
