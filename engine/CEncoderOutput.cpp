/*
 * Sorts the encoder's output lines into progress times, handed back to the caller, and messages
 * kept to explain a failure. examineChunk() takes the reads as they come; examineTail() takes the
 * last one and also finishes the splitter. Messages fill mFirst, then roll through mLatest, and
 * move to mSetAside when a later report shows a time.
 */
#include "CEncoderOutput.h"

#include "engine/COutputLine.h"
#include "engine/CProgressReport.h"

namespace {

// With an odd maximum the latest lines get the extra place: 5 splits into 2 and 3.
constexpr int kFirstLines = CEncoderOutput::kMaxLines / 2;
constexpr int kLatestLines = CEncoderOutput::kMaxLines - kFirstLines;

// With a limit of 3, adding d to a, b, c leaves b, c, d.
void keepLast(QList<CEncoderOutput::Line>& aLines, const CEncoderOutput::Line& aLine, int aLimit)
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

// finish() follows add() so that the remaining text is examined last, in order. Times found here
// are not returned.
QStringList CEncoderOutput::examineTail(const QString& aTail)
{
    QStringList messages;
    QStringList lines = mSplitter.add(aTail);
    lines += mSplitter.finish();
    examine(lines, &messages);
    return messages;
}

QList<CEncoderOutput::Line> CEncoderOutput::lines() const
{
    // keep() fills mFirst before mLatest and setAside() clears both, so an empty mFirst means no
    // message since the last progress. The older lines are then the best there is.
    return mFirst.isEmpty() ? mSetAside : mFirst + mLatest;
}

QStringList CEncoderOutput::failureLines() const
{
    QStringList texts;
    for (const Line& line : lines())
        texts.append(line.mText);
    return texts;
}

QList<double> CEncoderOutput::examine(const QStringList& aLines, QStringList* apMessages)
{
    QList<double> times;
    for (const QString& line : aLines) {
        switch (COutputLine::kind(line)) {
        case COutputLine::ProgressReport: {
            const QList<double> reported = CProgressReport::reportedTimes(line);
            // A report without a time does not show progress, so the messages before it stay
            // current.
            if (!reported.isEmpty())
                setAside();
            times += reported;
            break;
        }
        // Adds its times but sets nothing aside, so messages printed just before the end still
        // count as current.
        case COutputLine::FinalProgressReport:
            times += CProgressReport::reportedTimes(line);
            break;
        case COutputLine::Message: {
            const COutputLine::Severity severity = COutputLine::severity(line);
            // Noise is not kept, yet it still reaches apMessages, which receives each message line
            // uncleaned and uncut.
            if (severity != COutputLine::Noise)
                keep({COutputLine::cleaned(line).left(kMaxLineLength),
                      severity == COutputLine::Fatal});
            if (apMessages)
                apMessages->append(line);
            break;
        }
        default:
            break;
        }
    }
    return times;
}

void CEncoderOutput::keep(const Line& aLine)
{
    // A repeated message would otherwise push different ones out of mLatest.
    if (isKept(aLine))
        return;
    if (mFirst.size() < kFirstLines)
        mFirst.append(aLine);
    else
        keepLast(mLatest, aLine, kLatestLines);
}

// A report with a time came after these lines: the encoder carried on converting.
void CEncoderOutput::setAside()
{
    // Goes from oldest to newest, so that keepLast() drops the oldest lines first.
    for (const Line& line : mFirst + mLatest)
        keepLast(mSetAside, line, kMaxLines);
    mFirst.clear();
    mLatest.clear();
}

bool CEncoderOutput::isKept(const Line& aLine) const
{
    // mSetAside is not searched, so a message from before the last progress is kept anew when it
    // returns.
    return mFirst.contains(aLine) || mLatest.contains(aLine);
}
