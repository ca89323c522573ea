/*
 * Turns the encoder's printed listings into sets that answer whether a muxer or encoder exists.
 * The read functions fill the state and the queries look it up. The muxer and encoder listings
 * share one table parser, while the version and the muxer help are matched with patterns. Reading
 * the muxers decides whether the object counts as known, and until then both has-queries say yes,
 * whatever else was read.
 */
#include "CEncoderCapabilities.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The listings print a legend, a line of dashes, then one entry a line: flags, name, description.
QList<QStringList> listedEntries(const QString& aText)
{
    static const QRegularExpression kDashes(QStringLiteral("^\\s*-+\\s*$"));
    QList<QStringList> entries;
    bool pastLegend = false;
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        if (!pastLegend) {
            pastLegend = kDashes.match(line).hasMatch();
            continue;
        }
        // Collapsing the column padding makes the flags field 0 and the name field 1, so " E mp4
        // MP4" gives "E", "mp4", "MP4". Lines with fewer than two fields, such as the empty one
        // after the last line break, are dropped.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 2)
            entries.append(fields);
    }
    return entries;
}

} // namespace

bool CEncoderCapabilities::hasMuxer(const QString& aName) const
{
    return !mKnown || mMuxers.contains(aName);
}

bool CEncoderCapabilities::hasEncoder(const QString& aName) const
{
    return !mKnown || mEncoders.contains(aName) || mEncodedCodecs.contains(aName);
}

QString CEncoderCapabilities::defaultCodec(const QString& aMuxer, StreamKind aKind) const
{
    // For a muxer whose help was not read, value() returns a default-constructed entry, so the
    // codec is empty.
    return mDefaults.value(aMuxer).codecs[aKind];
}

void CEncoderCapabilities::readVersion(const QString& aText)
{
    static const QRegularExpression kVersion(QStringLiteral("version (\\S+)"));
    mVersion = kVersion.match(aText).captured(1);
}

void CEncoderCapabilities::readMuxers(const QString& aText)
{
    for (const QStringList& fields : listedEntries(aText)) {
        if (fields.first().contains(QLatin1Char('E')))
            mMuxers.insert(fields.at(1));
    }
    // An encoder that printed no muxers at all is not one we can read.
    mKnown = !mMuxers.isEmpty();
}

void CEncoderCapabilities::readEncoders(const QString& aText)
{
    static const QRegularExpression kCodec(QStringLiteral("\\(codec (\\S+)\\)"));
    for (const QStringList& fields : listedEntries(aText)) {
        mEncoders.insert(fields.at(1));
        const QRegularExpressionMatch codec = kCodec.match(fields.mid(2).join(QLatin1Char(' ')));
        // An entry ending in "(codec h264)" records h264 beside its own name. Without that note
        // the encoder's name is taken as the codec's name.
        mEncodedCodecs.insert(codec.hasMatch() ? codec.captured(1) : fields.at(1));
    }
}

void CEncoderCapabilities::readMuxerHelp(const QString& aMuxer, const QString& aText)
{
    // The codec ends at white space or a full stop, so "Default video codec: h264." yields "h264".
    static const QRegularExpression kDefault(
        QStringLiteral("Default (video|audio|subtitle) codec: ([^\\s.]+)"));
    MuxerDefaults defaults;
    auto matches = kDefault.globalMatch(aText);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString kind = match.captured(1);
        const StreamKind index = kind == QLatin1String("video")   ? Video
                                 : kind == QLatin1String("audio") ? Audio
                                                                  : Subtitle;
        defaults.codecs[index] = match.captured(2);
    }
    mDefaults.insert(aMuxer, defaults);
}
