/*
 * Sorts diagnostic lines into progress times and messages, and keeps a bounded selection of the
 * messages. Chunks pass through the splitter, so a line is examined once it is complete, and
 * examineTail() flushes what is left at the end. A progress report with a time moves the messages
 * gathered so far to the set-aside list. failureLines() falls back on that list when no newer
 * message exists.
 */
#include "CEncoderOutput.h"

#include "engine/COutputLine.h"
#include "engine/CProgressReport.h"

namespace {

// With kMaxLines at 8, four lines go to each part: of ten different messages, 1 to 4 and 7 to 10
// remain.
constexpr int kFirstLines = CEncoderOutput::kMaxLines / 2;
constexpr int kLatestLines = CEncoderOutput::kMaxLines - kFirstLines;

void keepLast(QStringList& aLines, const QString& aLine, int aLimit)
{
    aLines.append(aLine);
    while (aLines.size() > aLimit)
        aLines.removeFirst();
}

} // namespace

QList<double> CEncoderOutput::examineChunk(const QString& aRead)
{
    return examine(mSplitter.add(aRead), nullptr);
}

QStringList CEncoderOutput::examineTail(const QString& aTail)
{
    QStringList messages;
    QStringList lines = mSplitter.add(aTail);
    // finish() has to come after add(), since it releases the last line that had no line end.
    lines += mSplitter.finish();
    examine(lines, &messages);
    return messages;
}

QString CEncoderOutput::failureText() const
{
    return failureLines().join(QLatin1Char('\n'));
}

QStringList CEncoderOutput::failureLines() const
{
    // keep() fills mFirst before mLatest and setAside() clears both, so an empty mFirst means
    // there are no current messages.
    QStringList lines = mFirst.isEmpty() ? mSetAside : mFirst + mLatest;
    for (QString& line : lines)
        line.truncate(kMaxLineLength);
    return lines;
}

QList<double> CEncoderOutput::examine(const QStringList& aLines, QStringList* apMessages)
{
    QList<double> times;
    for (const QString& line : aLines) {
        switch (COutputLine::kind(line)) {
        case COutputLine::ProgressReport: {
            const QList<double> reported = CProgressReport::reportedTimes(line);
            // A report without a time does not show that converting went on, so the messages stay
            // current.
            if (!reported.isEmpty())
                setAside();
            times += reported;
            break;
        }
        // The closing report leaves the messages in place, because it does not show that the run
        // survived them.
        case COutputLine::FinalProgressReport:
            times += CProgressReport::reportedTimes(line);
            break;
        case COutputLine::Message:
            keep(line);
            if (apMessages)
                apMessages->append(line);
            break;
        default:
            break;
        }
    }
    return times;
}

void CEncoderOutput::keep(const QString& aMessage)
{
    // A repeated message takes no second place and keeps its first position. One that has already
    // dropped out of mLatest can be added again.
    if (isKept(aMessage))
        return;
    if (mFirst.size() < kFirstLines)
        mFirst.append(aMessage);
    else
        keepLast(mLatest, aMessage, kLatestLines);
}

// A report with a time came after these messages: the encoder carried on converting.
void CEncoderOutput::setAside()
{
    for (const QString& message : mFirst + mLatest)
        keepLast(mSetAside, message, kMaxLines);
    mFirst.clear();
    mLatest.clear();
}

bool CEncoderOutput::isKept(const QString& aMessage) const
{
    return mFirst.contains(aMessage) || mLatest.contains(aMessage);
}
