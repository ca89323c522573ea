/*
 * Reads one encoder's limits from its help text and combines sets of limits. An empty list, a zero
 * or an invalid size stands for "no limit", and each merge has to test for that before comparing
 * values. complete() fills gaps and lets existing values win, while narrowedBy() returns a new
 * value with the stricter of both sides. Width and height multiples are joined by least common
 * multiple in both.
 */
#include "CEncoderLimits.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

namespace {

// The help lists each value separated by spaces, after a label, on one line.
QStringList listedAfter(const QString& aText, const QString& aLabel)
{
    // The first line with the label decides; without one the list is empty, which reads as
    // unrestricted.
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(aLabel))
            return trimmed.mid(aLabel.size())
                .simplified()
                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

// Layout names hold no spaces, but the unnamed ones read "5 channels (FL+FR+LFE+SL+SR)".
int mostChannels(const QString& aText, const QHash<QString, int>& aLayoutChannels)
{
    // The captured number is the channel count itself, so these layouts need no lookup: "5
    // channels (FL+FR+LFE+SL+SR)" gives 5.
    static const QRegularExpression kUnnamed(QStringLiteral("(\\d+) channels \\([^)]*\\)"));
    const QString label = QStringLiteral("Supported channel layouts:");
    int most = 0;
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        QString listed = line.trimmed();
        if (!listed.startsWith(label))
            continue;
        listed = listed.mid(label.size());
        for (auto it = kUnnamed.globalMatch(listed); it.hasNext();)
            most = std::max(most, it.next().captured(1).toInt());
        // The unnamed layouts contain spaces and must go before the split, or their pieces would
        // be looked up as layout names.
        listed.remove(kUnnamed);
        // A name missing from aLayoutChannels counts as 0 and does not raise the result. If
        // nothing is recognised the result stays 0, meaning no limit.
        for (const QString& name : listed.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            most = std::max(most, aLayoutChannels.value(name));
    }
    return most;
}

} // namespace

// "720x576" splits into two parts and gives 720 by 576. An empty text, as from an absent
// attribute, is a single part and gives the invalid size.
QSize CEncoderLimits::parsedSize(const QString& aText)
{
    const QStringList parts = aText.split(QLatin1Char('x'));
    return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
}

void CEncoderLimits::readHelp(const QString& aText, const QHash<QString, int>& aLayoutChannels)
{
    // Rates are appended while the other two fields are overwritten, so this expects a freshly
    // made object.
    for (const QString& rate : listedAfter(aText, QStringLiteral("Supported sample rates:")))
        sampleRates << rate.toInt();
    maxChannels = mostChannels(aText, aLayoutChannels);
    pixelFormats = listedAfter(aText, QStringLiteral("Supported pixel formats:"));
}

void CEncoderLimits::complete(const CEncoderLimits& aTable)
{
    // What the encoder printed about itself takes precedence; the table is used field by field
    // where nothing was printed.
    if (sampleRates.isEmpty())
        sampleRates = aTable.sampleRates;
    if (maxChannels == 0)
        maxChannels = aTable.maxChannels;
    if (pixelFormats.isEmpty())
        pixelFormats = aTable.pixelFormats;
    if (!maxSize.isValid())
        maxSize = aTable.maxSize;
    if (maxMacroblocks == 0)
        maxMacroblocks = aTable.maxMacroblocks;
    // A multiple has no "unset" value, as 1 already permits everything, so both sides are
    // combined: 4 and 6 give 12, 1 and 16 give 16.
    widthMultiple = std::lcm(widthMultiple, aTable.widthMultiple);
    heightMultiple = std::lcm(heightMultiple, aTable.heightMultiple);
}

CEncoderLimits CEncoderLimits::narrowedBy(const CEncoderLimits& aOther) const
{
    CEncoderLimits narrowed = *this;
    // An empty list permits any rate, so the other side's list is taken whole. With two lists the
    // common rates remain: {44100, 48000} and {32000, 48000} leave {48000}.
    if (narrowed.sampleRates.isEmpty()) {
        narrowed.sampleRates = aOther.sampleRates;
    } else if (!aOther.sampleRates.isEmpty()) {
        narrowed.sampleRates.removeIf(
            [&](int aRate) { return !aOther.sampleRates.contains(aRate); });
    }
    // Zero must stay out of std::min: the smaller of 0 and 2 would be 0, which lifts the limit
    // instead of applying it.
    if (aOther.maxChannels > 0)
        narrowed.maxChannels = narrowed.maxChannels > 0
                                   ? std::min(narrowed.maxChannels, aOther.maxChannels)
                                   : aOther.maxChannels;
    // boundedTo() takes the smaller width and the smaller height separately: 1920x1080 with
    // 720x1200 gives 720x1080.
    if (aOther.maxSize.isValid())
        narrowed.maxSize = narrowed.maxSize.isValid() ? narrowed.maxSize.boundedTo(aOther.maxSize)
                                                      : aOther.maxSize;
    if (aOther.maxMacroblocks > 0)
        narrowed.maxMacroblocks = narrowed.maxMacroblocks > 0
                                      ? std::min(narrowed.maxMacroblocks, aOther.maxMacroblocks)
                                      : aOther.maxMacroblocks;
    // The least common multiple is the smallest step that satisfies both sides, so 2 and 16 give
    // 16.
    narrowed.widthMultiple = std::lcm(widthMultiple, aOther.widthMultiple);
    narrowed.heightMultiple = std::lcm(heightMultiple, aOther.heightMultiple);
    return narrowed;
}
