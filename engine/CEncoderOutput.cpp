#include "CEncoderOutput.h"

#include "engine/CProgressReport.h"

namespace {

const QLatin1Char kLineBreak('\n');

} // namespace

QList<double> CEncoderOutput::examineChunk(const QString& aChunk)
{
    mRecentLines.add(aChunk);
    QList<double> times;
    if (!CProgressReport::isProgressReport(aChunk))
        return times;
    const QStringList pieces = aChunk.split(kLineBreak);
    for (const QString& piece : pieces) {
        if (CProgressReport::isProgressReport(piece))
            times += CProgressReport::reportedTimes(piece);
        else if (CProgressReport::isErrorLine(piece))
            append(piece);
    }
    return times;
}

QStringList CEncoderOutput::examineTail(const QString& aTail)
{
    mRecentLines.add(aTail);
    QStringList added;
    if (!aTail.contains(mErrorText))
        return added;
    const QStringList pieces = aTail.split(kLineBreak);
    for (const QString& piece : pieces) {
        if (CProgressReport::isErrorLine(piece)) {
            append(piece);
            added.append(piece);
        }
    }
    return added;
}

QString CEncoderOutput::failureText() const
{
    if (!mErrorText.trimmed().isEmpty())
        return mErrorText;
    QString text;
    const QStringList lines = mRecentLines.lines();
    for (const QString& line : lines)
        text = joined(text, line);
    return text.isNull() ? mErrorText : text;
}

void CEncoderOutput::append(const QString& aLine)
{
    mErrorText = joined(mErrorText, aLine);
}

QString CEncoderOutput::joined(const QString& aText, const QString& aLine)
{
    return QStringLiteral("%1\n%2").arg(aText, aLine);
}
