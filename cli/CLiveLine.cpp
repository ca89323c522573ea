/*
 * Composes the progress line from counts, time left and running jobs, then cuts it to the
 * terminal's width. It only returns the text; drawing and erasing are up to the caller.
 */
#include "CLiveLine.h"

#include "cli/CConsole.h"
#include "engine/CBatchReport.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const QLatin1String kCut("...");

QString progressText(const CLiveLine::Running& aJob)
{
    if (aJob.mConvertedSeconds < 0)
        return QStringLiteral("%1%").arg(aJob.mPercent);
    return QCoreApplication::translate("CLiveLine", "%1 converted")
        .arg(CBatchReport::clockText(aJob.mConvertedSeconds, CBatchReport::Hours::Always));
}

} // namespace

QString CLiveLine::text(int aEnded, int aTotal, const QList<Running>& aRunning, int aSecondsLeft,
                        int aColumns)
{
    QString line = QStringLiteral("[%1/%2]").arg(aEnded).arg(aTotal);
    if (aSecondsLeft >= 0)
        line += QLatin1Char(' ') + QCoreApplication::translate("CLiveLine", "%1 left")
                                       .arg(CBatchReport::clockText(aSecondsLeft));
    QStringList running;
    for (const Running& job : aRunning)
        running << CConsole::printable(job.mName) + QLatin1Char(' ') + progressText(job);
    // The colon belongs to the time left; without an estimate the jobs follow the counts after a
    // space, as in "[2/5] clip3.mp4 45%".
    if (!running.isEmpty())
        line += (aSecondsLeft >= 0 ? QStringLiteral(": ") : QStringLiteral(" ")) +
                running.join(QStringLiteral(", "));
    // The last column is left free: some terminals move to the next line once it is written.
    const int room = aColumns - 1;
    if (line.size() <= room)
        return line;
    // Too narrow even for the dots. With aColumns 0 the room is -1, and left() with a negative
    // length would return the whole line, hence the qMax.
    if (room <= kCut.size())
        return line.left(qMax(room, 0));
    // For 80 columns the room is 79: 76 characters of the line and the three dots.
    return line.left(room - kCut.size()) + kCut;
}
