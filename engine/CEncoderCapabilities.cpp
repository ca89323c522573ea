/*
 * Turns the encoder program's printed listings and an XML table into sets and hashes, and answers
 * questions about muxers, encoders and limits from them. readMuxers alone sets mKnown; while it is
 * false, names are accepted and limits come back unrestricted. readLayouts has to run before
 * readEncoderHelp, which turns layout names into channel counts as it reads. limits() joins
 * printed help, table entry and pixel formats at each call, so the table may be read before or
 * after the help.
 */
#include "CEncoderCapabilities.h"

#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <numeric>

namespace {

// The listings print a legend, a line of dashes, then one entry a line: flags, name, description.
QList<QStringList> listedEntries(const QString& aText)
{
    // Whatever precedes the first line of nothing but dashes is skipped, so a text without such a
    // line yields no entries.
    static const QRegularExpression kDashes(QStringLiteral("^\\s*-+\\s*$"));
    QList<QStringList> entries;
    bool pastLegend = false;
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        if (!pastLegend) {
            pastLegend = kDashes.match(line).hasMatch();
            continue;
        }
        // The columns are padded with runs of spaces; simplified() leaves single ones, so the name
        // is field 1. A blank line gives one empty field and is dropped by the size check, which
        // also lets callers use at(1) freely.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.size() >= 2)
            entries.append(fields);
    }
    return entries;
}

// The flags column of "-encoders": "X" in its fourth place marks an experimental encoder, which
// the encoder program does not pick by itself.
bool isExperimental(const QString& aFlags)
{
    // The size test comes first because at(3) needs four characters. "A..X.." is experimental,
    // "A....D" is not.
    return aFlags.size() > 3 && aFlags.at(3) == QLatin1Char('X');
}

// "44100 48000" becomes {44100, 48000}. An empty text gives an empty list, which CEncoderLimits
// takes as no restriction.
QList<int> numbers(const QString& aText)
{
    QList<int> values;
    for (const QString& word : aText.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values << word.toInt();
    return values;
}

// A missing attribute reads as an empty text and gives an empty set, not a set holding an empty
// name.
QSet<QString> namesOf(const QXmlStreamAttributes& aAttributes, const char* aName)
{
    const QString text = aAttributes.value(QLatin1String(aName)).toString().simplified();
    const QStringList names = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return QSet<QString>(names.cbegin(), names.cend());
}

// An absent attribute reads as 0, an empty list or an invalid size, each meaning no limit, so an
// entry needs to state just what it restricts.
CEncoderLimits tableEntry(const QXmlStreamAttributes& aAttributes)
{
    CEncoderLimits limits;
    limits.sampleRates = numbers(aAttributes.value(QLatin1String("sampleRates")).toString());
    limits.maxChannels = aAttributes.value(QLatin1String("channels")).toInt();
    limits.maxSize =
        CEncoderLimits::parsedSize(aAttributes.value(QLatin1String("maxSize")).toString());
    limits.maxMacroblocks = aAttributes.value(QLatin1String("maxMacroblocks")).toInt();
    // An absent multiple reads as 0 and is raised to 1, because std::lcm with 0 gives 0 and would
    // wipe out the other side's multiple.
    const int multiple = std::max(1, aAttributes.value(QLatin1String("multiple")).toInt());
    limits.widthMultiple = multiple;
    limits.heightMultiple = multiple;
    return limits;
}

} // namespace

bool CEncoderCapabilities::hasMuxer(const QString& aName) const
{
    return !mKnown || mMuxers.contains(aName);
}

// "libmp3lame" is found among the encoders, "mp3" among the codecs they write.
bool CEncoderCapabilities::hasEncoder(const QString& aName) const
{
    return !mKnown || mEncoders.contains(aName) || mEncodedCodecs.contains(aName);
}

// A muxer whose help was not read gets a default entry, hence an empty name. mKnown is not
// consulted here.
QString CEncoderCapabilities::defaultCodec(const QString& aMuxer, StreamKind aKind) const
{
    return mDefaults.value(aMuxer).codecs[aKind];
}

// Without a match captured(1) is empty, and so is the version.
void CEncoderCapabilities::readVersion(const QString& aText)
{
    static const QRegularExpression kVersion(QStringLiteral("version (\\S+)"));
    mVersion = kVersion.match(aText).captured(1);
}

void CEncoderCapabilities::readMuxers(const QString& aText)
{
    for (const QStringList& fields : listedEntries(aText)) {
        // The flags column has an "E" for formats that can be written; entries that can only be
        // read are passed over.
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
        // The codec note stands at the end of the description, which was split into words, so
        // fields 2 onward are joined again before matching.
        const QRegularExpressionMatch codec = kCodec.match(fields.mid(2).join(QLatin1Char(' ')));
        // "libmp3lame ... (codec mp3)" gives "mp3"; an encoder without the note is taken to be
        // named after its codec.
        const QString codecName = codec.hasMatch() ? codec.captured(1) : fields.at(1);
        // Experimental encoders are entered here too, but not in mEncoderOfCodec. For a codec with
        // no other encoder, hasEncoder therefore says yes while encoderOf gives no substitute
        // name.
        mEncodedCodecs.insert(codecName);
        // Listed in the order the encoder program tries them.
        if (!isExperimental(fields.first()) && !mEncoderOfCodec.contains(codecName))
            mEncoderOfCodec.insert(codecName, fields.at(1));
    }
}

void CEncoderCapabilities::readMuxerHelp(const QString& aMuxer, const QString& aText)
{
    // The full stop is excluded from the name, so "Default video codec: h264." captures "h264".
    static const QRegularExpression kDefault(
        QStringLiteral("Default (video|audio|subtitle) codec: ([^\\s.]+)"));
    // Starting from empty names means that a kind the help does not mention stays empty, and that
    // reading a muxer again replaces its whole entry.
    MuxerDefaults defaults;
    auto matches = kDefault.globalMatch(aText);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString kind = match.captured(1);
        // The pattern admits three words, so what is neither video nor audio here is subtitle.
        const StreamKind index = kind == QLatin1String("video")   ? Video
                                 : kind == QLatin1String("audio") ? Audio
                                                                  : Subtitle;
        defaults.codecs[index] = match.captured(2);
    }
    mDefaults.insert(aMuxer, defaults);
}

QString CEncoderCapabilities::encoderOf(const QString& aCodec) const
{
    // An encoder's own name wins over a codec of the same name. A text that is neither comes back
    // unchanged.
    return mEncoders.contains(aCodec) ? aCodec : mEncoderOfCodec.value(aCodec, aCodec);
}

CEncoderLimits CEncoderCapabilities::limits(const QString& aEncoder) const
{
    if (!mKnown)
        return {};
    const QString encoder = encoderOf(aEncoder);
    // This is a copy, so completing it below leaves the stored help limits untouched. An encoder
    // whose help was not read starts unrestricted.
    CEncoderLimits limits = mEncoderLimits.value(encoder);
    // The table may list an entry under the encoder's name or under the name the caller passed,
    // such as its codec; the encoder's name is tried first.
    limits.complete(mTableEncoders.value(encoder, mTableEncoders.value(aEncoder)));
    // Runs after complete(), so formats that came from the table count as well. One halving format
    // in the list is enough to raise the multiple: 1 becomes 2, while 16 stays 16.
    for (const QString& format : std::as_const(limits.pixelFormats)) {
        if (mHalvingWidth.contains(format))
            limits.widthMultiple = std::lcm(limits.widthMultiple, 2);
        if (mHalvingHeight.contains(format))
            limits.heightMultiple = std::lcm(limits.heightMultiple, 2);
    }
    return limits;
}

// Muxer limits come from the table alone; a muxer it does not list is unrestricted.
CEncoderLimits CEncoderCapabilities::muxerLimits(const QString& aMuxer) const
{
    return mKnown ? mTableMuxers.value(aMuxer) : CEncoderLimits();
}

void CEncoderCapabilities::readLayouts(const QString& aText)
{
    // Two-word lines ahead of the heading are not layouts and must not be entered, hence the
    // switch, which stays on to the end of the text.
    bool inStandard = false;
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (line.startsWith(QLatin1String("Standard channel layouts"))) {
            inStandard = true;
        } else if (inStandard && fields.size() == 2 && fields.at(0) != QLatin1String("NAME")) {
            // Channels are joined by plus signs: "FL+FR+LFE" has two, so three channels, and a
            // lone "FC" has none, so one.
            mLayoutChannels.insert(fields.at(0), int(fields.at(1).count(QLatin1Char('+'))) + 1);
        }
    }
}

// Layout names are resolved now, with the counts known at this moment; a layout read later does
// not change limits already stored.
void CEncoderCapabilities::readEncoderHelp(const QString& aEncoder, const QString& aText)
{
    CEncoderLimits limits;
    limits.readHelp(aText, mLayoutChannels);
    mEncoderLimits.insert(aEncoder, limits);
}

void CEncoderCapabilities::readLimitsTable(const QString& aXml)
{
    QXmlStreamReader reader(aXml);
    while (reader.readNextStartElement()) {
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        // Moving on without skipping makes the next readNextStartElement() step into the children
        // of Limits. Other elements are skipped whole below, so the reader then stands ready for
        // their next sibling. The loop ends at the closing tag or at an XML error, keeping the
        // entries read so far.
        if (reader.name() == QLatin1String("Limits"))
            continue;
        if (reader.name() == QLatin1String("Encoder"))
            mTableEncoders.insert(name, tableEntry(attributes));
        else if (reader.name() == QLatin1String("Muxer"))
            mTableMuxers.insert(name, tableEntry(attributes));
        else if (reader.name() == QLatin1String("PixelFormats")) {
            // These sets are replaced, not added to, so the last PixelFormats element decides.
            mHalvingWidth = namesOf(attributes, "halveWidth");
            mHalvingHeight = namesOf(attributes, "halveHeight");
        }
        reader.skipCurrentElement();
    }
}
