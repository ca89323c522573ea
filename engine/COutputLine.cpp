#include "COutputLine.h"

#include "engine/CProgressReport.h"

#include <QRegularExpression>

namespace {

// Several tags may lead a line: "[vist#0:0/mpeg2video @ 0x1] [dec:mpeg2video @ 0x2] ...".
const QRegularExpression kTags(QStringLiteral("^(\\[[^\\]]* @ [^\\]]*\\] )+"));
const QRegularExpression kAddress(QStringLiteral("(\\[[^\\] @]*) @ 0x[0-9a-fA-F]+\\]"));
const QRegularExpression kStatistics(QStringLiteral("^video:\\S* audio:\\S* subtitle:"));
const QRegularExpression kThreadEnd(
    QStringLiteral("^(Task finished with error code|Terminating thread with return code)"));

// Lines that are neither descriptions nor reports but still say nothing about a failure.
const QRegularExpression kNoise(
    QStringLiteral("^(Conversion failed!|Qavg: |deprecated pixel format used|Guessed Channel "
                   "Layout|\\d+ frames left in the queue|too many threads/slices|Please consider "
                   "specifying|Frame rate very high for a muxer|Last message repeated|"
                   "Exiting normally|Received > 3 system signals|.*\\bmuxing overhead\\b)"));
// A video encoder library's own account of its settings and statistics: every line it prints,
// unless it is a failure.
const QRegularExpression kLibraryTag(QStringLiteral("^\\[(libx264|libx265|libvpx[^ @]*|libaom[^ "
                                                    "@]*|libsvtav1|libtheora|libxvid) @ "));

// The sentences of ffmpeg's that advise its own developers or ask for the encoder's options,
// which the user does not set. Each runs to the end of its sentence.
const QRegularExpression kAdvice(
    QStringLiteral("\\s*(Update your FFmpeg version to the newest one from Git\\.|If the problem "
                   "still occurs, it means that your file has a feature which has not been "
                   "implemented\\.|If you want to help, upload a sample of this file[^.]*\\.|"
                   "[^.]*patches welcome\\.?|[^.]*add '-strict [^']*'[^.]*\\.?|Try H\\.263\\+\\.|"
                   "Consider increasing the value for the '[^']*' option\\.?)"),
    QRegularExpression::CaseInsensitiveOption);

// What ffmpeg says when it cannot go on, in every version's words.
const QRegularExpression kFatal(
    QStringLiteral(
        "(\\berror\\b|could not|cannot|can't|not supported|does not support|unsupported|not "
        "allowed|not valid|invalid|not divisible|must be|too high|too low|too many|too large|"
        "unknown encoder|not found|no such file|permission denied|no space left|not implemented|"
        "nothing was (written|encoded)|output file is empty|only accepts|is supported|"
        "experimental|read-only file system|selection failed|unable "
        "to|\\bonly\\b.*\\bsupported\\b)"),
    QRegularExpression::CaseInsensitiveOption);

QString withoutAdvice(const QString& aText)
{
    QString text = aText;
    text.remove(kAdvice);
    return text.trimmed();
}

bool isDescription(const QString& aLine)
{
    static const QLatin1String kStarts[] = {
        QLatin1String("ffmpeg version "),   QLatin1String("Input #"),
        QLatin1String("Output #"),          QLatin1String("Stream mapping:"),
        QLatin1String("Press [q] to stop"),
    };
    // front() needs a non-empty line, which kind ensures by sorting out blank lines first.
    if (aLine.front().isSpace())
        return true;
    for (const QLatin1String& start : kStarts) {
        if (aLine.startsWith(start))
            return true;
    }
    return false;
}

} // namespace

COutputLine::Kind COutputLine::kind(const QString& aLine)
{
    if (aLine.trimmed().isEmpty())
        return Blank;
    if (isDescription(aLine))
        return Description;
    if (CProgressReport::isProgressReport(aLine))
        return aLine.contains(QLatin1String("Lsize=")) ? FinalProgressReport : ProgressReport;
    // Only the checks from here on ignore tags: "[out#0/mp4 @ 0x5] video:10kB audio:2kB
    // subtitle:0kB" is Statistics, like the same line untagged.
    const QString message = withoutTag(aLine);
    if (kStatistics.match(message).hasMatch())
        return Statistics;
    if (kThreadEnd.match(message).hasMatch())
        return ThreadEnd;
    return Message;
}

COutputLine::Severity COutputLine::severity(const QString& aLine)
{
    if (kind(aLine) != Message)
        return Noise;
    const QString message = withoutAdvice(withoutTag(aLine));
    if (message.isEmpty() || kNoise.match(message).hasMatch())
        return Noise;
    const bool fatal = kFatal.match(message).hasMatch();
    if (!fatal && kLibraryTag.match(aLine).hasMatch())
        return Noise;
    return fatal ? Fatal : Warning;
}

QString COutputLine::withoutTag(const QString& aLine)
{
    const QRegularExpressionMatch match = kTags.match(aLine);
    // The pattern is anchored at the start and takes all leading tags, so the matched length is
    // exactly what to drop.
    return match.hasMatch() ? aLine.mid(match.capturedLength()) : aLine;
}

QString COutputLine::cleaned(const QString& aLine)
{
    if (withoutAdvice(withoutTag(aLine)).isEmpty())
        return QString();
    QString line = aLine;
    line.replace(kAddress, QStringLiteral("\\1]"));
    return withoutAdvice(line);
}
