/*
 * Joins output chunks into lines and keeps the last mLimit that are neither blank nor progress
 * reports. The unfinished tail waits in mPending for the next add(). lines() counts that tail as
 * the newest line.
 */
#include "CRecentLines.h"

#include "engine/CProgressReport.h"

#include <QRegularExpression>

namespace {

const QRegularExpression kLineEnd(QStringLiteral("[\\r\\n]"));
// Output without line ends must not grow without bound; a line this long is cut at its start.
constexpr int kMaxLineLength = 4096;

bool isWorthShowing(const QString& aLine)
{
    return !aLine.trimmed().isEmpty() && !CProgressReport::isProgressReport(aLine);
}

} // namespace

CRecentLines::CRecentLines(int aLimit)
    : mLimit(aLimit)
{
}

void CRecentLines::add(const QString& aOutput)
{
    // "Err" followed by "or\nab" keeps "Error" and leaves "ab" pending; output ending in a line
    // end leaves an empty tail.
    QStringList pieces = (mPending + aOutput).split(kLineEnd);
    mPending = pieces.takeLast().right(kMaxLineLength);
    for (const QString& piece : pieces)
        keep(piece);
}

QStringList CRecentLines::lines() const
{
    QStringList result = mLines;
    if (isWorthShowing(mPending))
        result.append(mPending);
    while (result.size() > mLimit)
        result.removeFirst();
    return result;
}

void CRecentLines::keep(const QString& aLine)
{
    if (!isWorthShowing(aLine))
        return;
    mLines.append(aLine);
    while (mLines.size() > mLimit)
        mLines.removeFirst();
}
