/*
 * Joins chunks of text into whole lines, keeping the unfinished rest in mPending between calls to
 * add until finish hands it out.
 */
#include "CLineSplitter.h"

namespace {

bool isLineEnd(QChar aChar)
{
    return aChar == QLatin1Char('\n') || aChar == QLatin1Char('\r');
}

} // namespace

QStringList CLineSplitter::add(const QString& aOutput)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < aOutput.size(); ++i) {
        if (!isLineEnd(aOutput.at(i)))
            continue;
        mPending += QStringView(aOutput).mid(start, i - start);
        // "\r\n" counts as two ends, so it gives the line and then an empty one.
        lines.append(mPending.left(kMaxLineLength));
        mPending.clear();
        start = i + 1;
    }
    mPending += QStringView(aOutput).mid(start);
    // Cut after each call, so the waiting text stays bounded between reads.
    mPending.truncate(kMaxLineLength);
    return lines;
}

QStringList CLineSplitter::finish()
{
    QStringList lines;
    if (!mPending.isEmpty())
        lines.append(mPending);
    mPending.clear();
    return lines;
}
