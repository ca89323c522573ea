#include "CMediaInfo.h"

#include <QRegularExpression>

namespace {

const QRegularExpression kInputPattern(QStringLiteral(".*Input #0.*"));
const QRegularExpression kDurationPattern(QStringLiteral(".*Duration:.*"));
const QRegularExpression kVideoStreamPattern(QStringLiteral(".*Stream #.*: Video:.*"));

int clockSeconds(const QString& aClock)
{
    const QStringList parts = aClock.split(QLatin1Char(':'));
    if (parts.size() < 3)
        return 0;
    const int hours = parts.at(0).toInt();
    const int minutes = parts.at(1).toInt();
    const int seconds = static_cast<int>(parts.at(2).toDouble());
    return (hours * 60 + minutes) * 60 + seconds;
}

} // namespace

CMediaInfo CMediaInfo::fromProbeOutput(const QString& aOutput)
{
    CMediaInfo info;
    const QStringList lines = aOutput.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (kInputPattern.match(line).hasMatch())
            info.readInputLine(line);
        else if (kDurationPattern.match(line).hasMatch())
            info.readDurationLine(line);
        else if (kVideoStreamPattern.match(line).hasMatch())
            info.readVideoStreamLine(line);
    }
    return info;
}

QString CMediaInfo::sizeText(qint64 aBytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    const auto format = [aBytes](qint64 aUnit, QLatin1String aSuffix) {
        return QString::number(static_cast<double>(aBytes) / static_cast<double>(aUnit), 'f', 2) +
               aSuffix;
    };
    if (aBytes < kKilo)
        return format(1, QLatin1String("B"));
    if (aBytes < kMega)
        return format(kKilo, QLatin1String("KB"));
    if (aBytes < kGiga)
        return format(kMega, QLatin1String("MB"));
    return format(kGiga, QLatin1String("GB"));
}

QStringList CMediaInfo::splitOutsideParentheses(const QString& aLine)
{
    QStringList fields;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            fields.append(aLine.mid(start, i - start));
            start = i + 1;
        }
    }
    fields.append(aLine.mid(start));
    return fields;
}

void CMediaInfo::readInputLine(const QString& aLine)
{
    const QStringList fields = aLine.split(QLatin1Char(','));
    if (fields.size() >= 2)
        mFormatName = fields.at(1).simplified();
}

void CMediaInfo::readDurationLine(const QString& aLine)
{
    const QStringList fields = aLine.split(QLatin1Char(','));
    const QStringList durationParts = fields.at(0).split(QStringLiteral("Duration: "));
    if (durationParts.size() >= 2)
        mDurationText = durationParts.at(1).simplified();
    mDuration = clockSeconds(mDurationText);
    for (int i = 1; i < fields.size(); ++i) {
        const QStringList parts = fields.at(i).split(QLatin1Char(':'));
        if (parts.size() >= 2 && parts.at(0).simplified() == QLatin1String("bitrate"))
            mBitrate = parts.at(1).simplified();
    }
}

void CMediaInfo::readVideoStreamLine(const QString& aLine)
{
    const QStringList fields = splitOutsideParentheses(aLine);
    if (fields.size() >= 3)
        mResolution = fields.at(2).simplified().split(QLatin1Char(' ')).first();
}
