/*
 * Writes and reads the progress line of a node: text joins the fields with tabs and parse takes
 * them apart by position, so both must keep the same order and kFields must match it.
 */
#include "CWorkerLine.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

const QString kTag = QStringLiteral("kalvenor-job");
constexpr int kFields = 7;
// In the order of the Status enum: text uses the status as an index here and parse turns the
// position back into a status, so "failed" at 2 is Failed.
const std::array<QString, 4> kStatusNames{QStringLiteral("running"), QStringLiteral("converted"),
                                          QStringLiteral("failed"), QStringLiteral("interrupted")};

// A tab left inside a reason would make eight fields of seven, and parse would refuse the line.
QString field(QString aText)
{
    for (QChar& character : aText) {
        if (character == QLatin1Char('\t') || character == QLatin1Char('\n') ||
            character == QLatin1Char('\r'))
            character = QLatin1Char(' ');
    }
    return aText;
}

QString seconds(double aSeconds)
{
    return QString::number(aSeconds, 'f', 2);
}

} // namespace

const QString CWorkerLine::kSourceMark = QStringLiteral("{source}");

QString CWorkerLine::text() const
{
    return QStringList{kTag,
                       field(mJob),
                       field(mHost),
                       seconds(mSecondsDone),
                       seconds(mDuration),
                       kStatusNames.at(mStatus),
                       field(mReason)}
        .join(QLatin1Char('\t'));
}

bool CWorkerLine::parse(const QString& aLine, CWorkerLine* apLine)
{
    // Empty parts are kept, so a line without host or reason still has seven fields.
    const QStringList fields = aLine.split(QLatin1Char('\t'));
    if (fields.size() != kFields || fields.at(0) != kTag)
        return false;
    const auto status = std::find(kStatusNames.cbegin(), kStatusNames.cend(), fields.at(5));
    bool doneIsNumber = false;
    bool durationIsNumber = false;
    // Filled apart, so that a refused line leaves the caller's object as it was.
    CWorkerLine line;
    line.mSecondsDone = fields.at(3).toDouble(&doneIsNumber);
    line.mDuration = fields.at(4).toDouble(&durationIsNumber);
    if (status == kStatusNames.cend() || !doneIsNumber || !durationIsNumber)
        return false;
    line.mJob = fields.at(1);
    line.mHost = fields.at(2);
    line.mStatus = Status(status - kStatusNames.cbegin());
    line.mReason = fields.at(6);
    *apLine = line;
    return true;
}
