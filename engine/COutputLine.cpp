/*
 * Sorts one line of ffmpeg's output into a kind by trying patterns in a fixed order, the first
 * match winning. What no pattern claims is a Message.
 */
#include "COutputLine.h"

#include "engine/CProgressReport.h"

#include <QRegularExpression>

namespace {

// Several tags may lead a line: "[vist#0:0/mpeg2video @ 0x1] [dec:mpeg2video @ 0x2] ...".
const QRegularExpression kTags(QStringLiteral("^(\\[[^\\]]* @ [^\\]]*\\] )+"));
// Matches the start of a line such as "video:10kB audio:2kB subtitle:0kB".
const QRegularExpression kStatistics(QStringLiteral("^video:\\S* audio:\\S* subtitle:"));
const QRegularExpression kThreadEnd(
    QStringLiteral("^(Task finished with error code|Terminating thread with return code)"));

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

QString COutputLine::withoutTag(const QString& aLine)
{
    const QRegularExpressionMatch match = kTags.match(aLine);
    // The pattern is anchored at the start and takes all leading tags, so the matched length is
    // exactly what to drop.
    return match.hasMatch() ? aLine.mid(match.capturedLength()) : aLine;
}
