#include "CProgressReport.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The dot also crosses line breaks, so that a whole chunk of output can be tested at once.
const QRegularExpression kProgressPattern(QStringLiteral(".*time=.*bitrate=.*"),
                                          QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kTimePattern(QStringLiteral("time=.*"),
                                      QRegularExpression::DotMatchesEverythingOption);

// Text that is not a finite number reads as 0.
double readNumber(const QString& aText)
{
    bool ok = false;
    const double number = aText.toDouble(&ok);
    return ok && std::isfinite(number) ? number : 0;
}

double readClock(const QStringList& aParts)
{
    const double hours = readNumber(aParts.at(0));
    const double minutes = readNumber(aParts.at(1));
    const double seconds = readNumber(aParts.at(2));
    return (hours * 60 + minutes) * 60 + seconds;
}

} // namespace

bool CProgressReport::isProgressReport(const QString& aText)
{
    return kProgressPattern.match(aText).hasMatch();
}

QList<double> CProgressReport::reportedTimes(const QString& aReport)
{
    QList<double> times;
    const QStringList words = aReport.split(QLatin1Char(' '));
    for (const QString& word : words) {
        if (!kTimePattern.match(word).hasMatch())
            continue;
        const QStringList parts = word.simplified().split(QLatin1Char('='));
        const double seconds = parts.size() >= 2 ? readSeconds(parts.at(1).simplified()) : 0;
        if (seconds != 0)
            times.append(seconds);
    }
    return times;
}

double CProgressReport::readSeconds(const QString& aText)
{
    // ffmpeg prints times before the output's start (as far back as "-577014:32:22.77") until its
    // first packet: that is no progress.
    if (aText.startsWith(QLatin1Char('-')))
        return 0;
    const QStringList parts = aText.split(QLatin1Char(':'));
    const double seconds = parts.size() == 3 ? readClock(parts) : readNumber(aText);
    // A broken time stamp can read as any number; no media lasts that long, and whoever counts
    // the seconds in an int must not be handed more.
    return seconds >= 0 && seconds <= kMaxSeconds ? seconds : 0;
}

int CProgressReport::percentage(double aSeconds, double aDuration)
{
    if (!(aDuration > 0))
        return 0;
    // Encoders report a little past the probed duration at the end, and a broken time stamp far
    // past it; neither may show more than the whole job.
    constexpr double kWhole = 100;
    return static_cast<int>(std::clamp(aSeconds * kWhole / aDuration, 0.0, kWhole));
}
