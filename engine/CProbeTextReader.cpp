/*
 * Reads the encoder's printed description of input 0 into a CMediaInfo. addData() cuts the bytes
 * into lines, and readLine() follows them from the "Input #0" line through the indented section
 * below it to the first unindented line. Within the section, indentation tells headings from the
 * entries of a block, and mOwner remembers whose heading came last, so that a title reaches the
 * right stream or chapter. finish() must follow the last addData(), or a final line without a line
 * break is lost. The state never goes back, so a reader serves one output.
 */
#include "CProbeTextReader.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// The capture is lazy and ends at the first ", from '", so the same words inside the file's name
// cannot stretch it. "Input #0, matroska,webm, from 'a.mkv':" gives "matroska,webm".
const QRegularExpression kInputLine(QStringLiteral("^Input #0, (.*?), from '"));
// "Stream #0:1[0x2](eng): Audio: aac" gives index 1, language "eng", kind "Audio" and the
// description "aac". The bracketed id may stand before or after the language.
const QRegularExpression kStreamLine(
    QStringLiteral("^Stream #\\d+[:.](\\d+)(?:\\[[^\\]]*\\])?(?:\\(([^)]*)\\))?(?:\\[[^\\]]*\\])?: "
                   "(Video|Audio|Subtitle|Data|Attachment): (.*)$"));
const QRegularExpression
    kChapterLine(QStringLiteral("^Chapter #\\d+[:.]\\d+: start (-?[\\d.]+), end (-?[\\d.]+)"));
// The key ends at the first colon after at least one character, without its padding: "title      :
// A: B" gives "title" and "A: B".
const QRegularExpression kMetadataLine(QStringLiteral("^(.+?)\\s*: ?(.*)$"));
const QRegularExpression
    kDisplayMatrix(QStringLiteral("^displaymatrix: rotation of (-?[\\d.]+) degrees"));
// "[SAR 16:15 DAR 4:3]" gives 16 and 15; the display ratio is not kept.
const QRegularExpression kSampleAspect(QStringLiteral("\\[[SP]AR (\\d+):(\\d+) DAR "));
// Separators on both sides and at most five digits a number keep codec tags out: "1920x1080 [SAR"
// matches, "0x31637661)" does not.
const QRegularExpression kFrameSize(QStringLiteral("(?:^|[ ,])(\\d{1,5})x(\\d{1,5})(?=[ ,\\[]|$)"));
// "25 fps" where the encoder knows the rate, else the base rate it guessed ("29.97 tbr").
const QRegularExpression kFrameRate(QStringLiteral("[ ,]([\\d.]+)(k?) (fps|tbr)\\b"));
// Tells whether the encoder knows a true rate; a guessed "tbr" does not count here.
const QRegularExpression kFps(QStringLiteral("[ ,][\\d.]+k? fps\\b"));
const QRegularExpression kSampleRate(QStringLiteral("(?:^|[ ,])(\\d+) Hz(?=,|$)"));
const QRegularExpression kChannelCount(QStringLiteral("^(\\d+) channels"));
const QRegularExpression kDefault(QStringLiteral(" ?\\(default\\)"));
const QRegularExpression kAttachedPicture(QStringLiteral(" ?\\(attached pic\\)"));
// The codec's name ends at a space, parenthesis or comma: "h264 (High)" gives "h264".
const QRegularExpression kCodec(QStringLiteral("^\\s*([^\\s(,]+)"));

struct Layout
{
    const char* name;
    int channels;
};

// ffmpeg's names of channel layouts; any other is printed as "N channels".
constexpr Layout kLayouts[] = {{"mono", 1},
                               {"stereo", 2},
                               {"2.1", 3},
                               {"3.0", 3},
                               {"3.0(back)", 3},
                               {"4.0", 4},
                               {"quad", 4},
                               {"quad(side)", 4},
                               {"3.1", 4},
                               {"5.0", 5},
                               {"5.0(side)", 5},
                               {"4.1", 5},
                               {"5.1", 6},
                               {"5.1(side)", 6},
                               {"6.0", 6},
                               {"6.0(front)", 6},
                               {"hexagonal", 6},
                               {"6.1", 7},
                               {"6.1(back)", 7},
                               {"6.1(front)", 7},
                               {"7.0", 7},
                               {"7.0(front)", 7},
                               {"7.1", 8},
                               {"7.1(wide)", 8},
                               {"7.1(wide-side)", 8},
                               {"7.1(top)", 8},
                               {"octagonal", 8},
                               {"cube", 8},
                               {"hexadecagonal", 16},
                               {"downmix", 2},
                               {"22.2", 24},
                               {"2 channels", 2}};

// Codecs of still pictures: without a frame rate, such a video stream is a cover. Older encoders
// do not mark a cover as one.
const QStringList kPictureCodecs{"mjpeg", "png", "bmp", "gif", "tiff", "webp", "jpeg2000"};

// Names must match exactly, so "5.1(side)" has its own entry. Otherwise the number is read from
// the text, "12 channels" giving 12, and an unknown layout gives 0.
int channelsOf(const QString& aLayout)
{
    for (const Layout& layout : kLayouts) {
        if (aLayout == QLatin1String(layout.name))
            return layout.channels;
    }
    const QRegularExpressionMatch count = kChannelCount.match(aLayout);
    return count.hasMatch() ? count.captured(1).toInt() : 0;
}

// Searches the whole text because the order stands among other facts, as in "yuv420p(tv, top
// first)". In the swapped orders the field coded first is shown second.
CStreamFacts::FieldOrder fieldOrderOf(const QString& aDescription)
{
    if (aDescription.contains(QLatin1String("top coded first (swapped)")))
        return CStreamFacts::TopCodedBottomShown;
    if (aDescription.contains(QLatin1String("bottom coded first (swapped)")))
        return CStreamFacts::BottomCodedTopShown;
    if (aDescription.contains(QLatin1String("top first")))
        return CStreamFacts::TopFirst;
    if (aDescription.contains(QLatin1String("bottom first")))
        return CStreamFacts::BottomFirst;
    if (aDescription.contains(QLatin1String("progressive")))
        return CStreamFacts::Progressive;
    return CStreamFacts::UnknownOrder;
}

CStreamFacts::Kind kindOf(const QString& aName)
{
    if (aName == QLatin1String("Video"))
        return CStreamFacts::Video;
    if (aName == QLatin1String("Audio"))
        return CStreamFacts::Audio;
    if (aName == QLatin1String("Subtitle"))
        return CStreamFacts::Subtitle;
    // kStreamLine admits five kinds, so what is left here is "Data".
    return aName == QLatin1String("Attachment") ? CStreamFacts::Attachment : CStreamFacts::Data;
}

qsizetype indentOf(const QString& aLine)
{
    qsizetype indent = 0;
    while (indent < aLine.size() && aLine.at(indent).isSpace())
        ++indent;
    return indent;
}

} // namespace

// The encoder prints the file's name in its input line, and a line break in the name splits that
// line. "\r\n" counts as two, just as addData() cuts at both characters.
CProbeTextReader::CProbeTextReader(const QString& aFilePath)
    : mNameLineBreaks(int(aFilePath.count(QLatin1Char('\n')) + aFilePath.count(QLatin1Char('\r'))))
{
}

CMediaInfo CProbeTextReader::read(const QString& aOutput, const QString& aFilePath)
{
    CProbeTextReader reader(aFilePath);
    reader.addData(aOutput.toUtf8());
    reader.finish();
    return reader.info();
}

CMediaInfo CProbeTextReader::readSection(const QString& aSection)
{
    CProbeTextReader reader;
    // Starts inside the input, so the text needs no "Input #0" line; the demuxers and the format
    // name then stay empty.
    reader.mState = InInput;
    reader.addData(aSection.toUtf8());
    reader.finish();
    return reader.info();
}

// Pieces may end anywhere, even within a UTF-8 character: the bytes are kept in mPartial and
// decoded once their line is whole.
void CProbeTextReader::addData(const QByteArray& aBytes)
{
    qsizetype start = 0;
    while (start < aBytes.size()) {
        qsizetype end = start;
        while (end < aBytes.size() && aBytes.at(end) != '\n' && aBytes.at(end) != '\r')
            ++end;
        // The excess of an overlong line is dropped, but the scan still runs to its end, so the
        // next line starts in the right place.
        const qsizetype room = kMaxLineLength - mPartial.size();
        mPartial.append(aBytes.constData() + start,
                        std::min(end - start, std::max<qsizetype>(room, 0)));
        if (end == aBytes.size())
            return;
        readLine(QString::fromUtf8(mPartial));
        mPartial.clear();
        // "\r\n" yields an additional empty line, which readLine() passes over within the section.
        start = end + 1;
    }
}

void CProbeTextReader::finish()
{
    if (!mPartial.isEmpty())
        readLine(QString::fromUtf8(mPartial));
    mPartial.clear();
}

QString CProbeTextReader::tail() const
{
    if (mTail.size() <= kTailLength)
        return mTail;
    const QString last = mTail.right(kTailLength);
    // The cut may fall in the middle of a line; the piece before the first line break is dropped.
    return last.mid(last.indexOf(QLatin1Char('\n')) + 1);
}

void CProbeTextReader::keepTail(const QString& aLine)
{
    mTail += aLine;
    mTail += QLatin1Char('\n');
    // Trimmed at twice the length, so the text is copied once in a while and not for every line.
    if (mTail.size() > 2 * kTailLength)
        mTail = tail();
}

void CProbeTextReader::readLine(const QString& aLine)
{
    // Comes before the state is looked at, so the tail also holds lines from outside the input's
    // section.
    keepTail(aLine);
    switch (mState) {
    case BeforeInput:
        if (kInputLine.match(aLine).hasMatch()) {
            readInputLine(aLine);
            mState = InInput;
            mNameLinesLeft = mNameLineBreaks;
        }
        return;
    case InInput:
        // These lines are the rest of a file name with line breaks; skipped unread, a name cannot
        // pass for a stream's heading.
        if (mNameLinesLeft > 0) {
            --mNameLinesLeft;
            return;
        }
        if (aLine.isEmpty())
            return;
        // An unindented line ends the section for good, so a second input or the output's streams
        // are not added to this file's facts.
        if (!aLine.front().isSpace()) {
            mState = AfterInput;
            return;
        }
        {
            const qsizetype indent = indentOf(aLine);
            readSectionLine(aLine.mid(indent), indent);
        }
        return;
    case AfterInput:
        return;
    }
}

void CProbeTextReader::readInputLine(const QString& aLine)
{
    mInfo.mDemuxers =
        kInputLine.match(aLine).captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& name : mInfo.mDemuxers)
        name = name.simplified();
    // The first of several names stands for the format: "mov,mp4,m4a" gives "mov", and no name at
    // all gives an empty string.
    mInfo.mFormatName = mInfo.mDemuxers.value(0);
}

// Headers are told from the entries of a metadata or side-data block by their indentation, which
// the file cannot change: an entry is always indented deeper than its block's heading.
void CProbeTextReader::readSectionLine(const QString& aLine, qsizetype aIndent)
{
    // With "Metadata:" indented by 2, a line at 4 is an entry, and the next one at 2 closes the
    // block and is read as a heading.
    if (mBlock != Headers && aIndent > mBlockIndent) {
        if (mBlock == Metadata)
            readMetadataLine(aLine);
        else
            readSideDataLine(aLine);
        return;
    }
    mBlock = Headers;
    const QString header = aLine.trimmed();
    if (header == QLatin1String("Metadata:") || header == QLatin1String("Side data:")) {
        mBlock = header == QLatin1String("Metadata:") ? Metadata : SideData;
        mBlockIndent = aIndent;
        // Without this, a block that opens with a continuation line could add it to the title from
        // the block before.
        mLastKey.clear();
        return;
    }
    readHeader(header);
}

// Sets who owns the metadata that follows; the duration line leaves the owner as it is.
void CProbeTextReader::readHeader(const QString& aLine)
{
    if (aLine.startsWith(QLatin1String("Duration: "))) {
        readDurationLine(aLine);
    } else if (aLine.startsWith(QLatin1String("Chapter #"))) {
        mOwner = Chapter;
        readChapterLine(aLine);
    } else if (aLine.startsWith(QLatin1String("Stream #"))) {
        mOwner = Stream;
        readStreamLine(aLine);
    } else if (aLine.startsWith(QLatin1String("Program ")) ||
               aLine == QLatin1String("No Program")) {
        // A program's metadata is not kept. Without this its title would go to whatever heading
        // came before.
        mOwner = Other;
    }
}

void CProbeTextReader::readDurationLine(const QString& aLine)
{
    const QStringList fields = aLine.split(QLatin1Char(','));
    const QString clock = fields.at(0).section(QStringLiteral("Duration: "), 1).simplified();
    mInfo.mDuration = CMediaInfo::clockSeconds(clock);
    // Text that is no clock and gives no seconds is replaced by the unknown text; a clock of zero
    // stays as printed.
    mInfo.mDurationText = mInfo.mDuration > 0 || CMediaInfo::isClock(clock)
                              ? clock
                              : CMediaInfo::kUnknownDurationText;
    // Field 0 is the duration itself. In "Duration: 00:01:30.50, start: 0.000000, bitrate: 128
    // kb/s" the loop passes over the start and keeps "128 kb/s".
    for (int i = 1; i < fields.size(); ++i) {
        const QStringList parts = fields.at(i).split(QLatin1Char(':'));
        if (parts.size() >= 2 && parts.at(0).simplified() == QLatin1String("bitrate"))
            mInfo.mBitrate = parts.at(1).simplified();
    }
    mInfo.mSourceFacts.setDuration(mInfo.mDuration);
}

void CProbeTextReader::readChapterLine(const QString& aLine)
{
    const QRegularExpressionMatch chapter = kChapterLine.match(aLine);
    if (!chapter.hasMatch()) {
        // No chapter is added for an unreadable line, so the metadata below it must not retitle
        // the previous chapter.
        mOwner = Other;
        return;
    }
    mInfo.mSourceFacts.addChapter(
        {chapter.captured(1).toDouble(), chapter.captured(2).toDouble(), QString()});
}

void CProbeTextReader::readStreamLine(const QString& aLine)
{
    const QRegularExpressionMatch match = kStreamLine.match(aLine);
    if (!match.hasMatch()) {
        // As with chapters: a title or rotation below this line would otherwise land on the stream
        // before.
        mOwner = Other;
        return;
    }
    CStreamFacts stream;
    stream.mIndex = match.captured(1).toInt();
    stream.mLanguage = match.captured(2);
    stream.mKind = kindOf(match.captured(3));
    const QString description = match.captured(4);
    stream.mCodec = kCodec.match(description).captured(1);
    stream.mDefault = kDefault.match(description).hasMatch();
    stream.mAttachedPicture = kAttachedPicture.match(description).hasMatch();
    // Commas within parentheses do not split, so "yuv420p(tv, bt709)" stays one field and the size
    // after it keeps its position.
    const QStringList fields = CMediaInfo::splitOutsideParentheses(description);
    if (stream.mKind == CStreamFacts::Video) {
        // An mjpeg stream with "25 fps" is a video, while one with only "90k tbr" is taken for a
        // cover.
        if (kPictureCodecs.contains(stream.mCodec) && !kFps.match(description).hasMatch())
            stream.mAttachedPicture = true;
        const QRegularExpressionMatch size = kFrameSize.match(description);
        if (size.hasMatch())
            stream.mFrameSize = QSize(size.captured(1).toInt(), size.captured(2).toInt());
        const QRegularExpressionMatch aspect = kSampleAspect.match(description);
        // A ratio with a zero in it says nothing, and the stream keeps its default.
        if (aspect.hasMatch() && aspect.captured(1).toInt() > 0 && aspect.captured(2).toInt() > 0)
            stream.mSampleAspect = QSize(aspect.captured(1).toInt(), aspect.captured(2).toInt());
        // "fps" is preferred over "tbr" when both are printed, and it comes first.
        const QRegularExpressionMatch rate = kFrameRate.match(description);
        if (rate.hasMatch()) {
            const double value = rate.captured(1).toDouble();
            // The "k" stands for thousands: "90k tbr" gives 90000.
            stream.mFrameRate = rate.captured(2).isEmpty() ? value : value * 1000;
        }
        // The second field is the pixel format with its parentheses; when it is absent, the empty
        // text gives UnknownOrder.
        stream.mFieldOrder = fieldOrderOf(fields.value(1));
        // "1920x1080 [SAR 1:1 DAR 16:9]" gives "1920x1080". A cover does not set the file's
        // resolution.
        if (!stream.mAttachedPicture && fields.size() >= 3)
            mInfo.mResolution = fields.at(2).simplified().split(QLatin1Char(' ')).first();
    } else if (stream.mKind == CStreamFacts::Subtitle) {
        stream.mBitmapSubtitle = CStreamFacts::isBitmapSubtitleCodec(stream.mCodec);
    } else if (stream.mKind == CStreamFacts::Audio) {
        // The layout is the field after the rate, wherever that stands: "aac, 48000 Hz, 5.1(side),
        // fltp" gives 48000, "5.1(side)" and 6 channels.
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const QRegularExpressionMatch rate = kSampleRate.match(fields.at(i).trimmed());
            if (rate.hasMatch()) {
                stream.mSampleRate = rate.captured(1).toInt();
                stream.mChannelLayout = fields.value(i + 1).trimmed();
                stream.mChannels = channelsOf(stream.mChannelLayout);
                break;
            }
        }
    }
    // The flag belongs to the latest stream, so a matrix on one stream does not silence the
    // "rotate" tag of the next.
    mRotationFromMatrix = false;
    mInfo.mSourceFacts.addStream(stream);
}

void CProbeTextReader::readMetadataLine(const QString& aLine)
{
    // A value with line breaks is printed with an empty key on its further lines, which start with
    // the colon once unindented. Such a line takes the last key and is joined on after a line
    // break; one space after the colon is dropped, and further ones belong to the value.
    const bool continued = aLine.startsWith(QLatin1Char(':'));
    const QRegularExpressionMatch entry = kMetadataLine.match(aLine);
    const QString key = continued ? mLastKey : entry.captured(1);
    const QString value =
        continued ? aLine.mid(aLine.startsWith(QLatin1String(": ")) ? 2 : 1) : entry.captured(2);
    if (!continued && !entry.hasMatch())
        return;
    mLastKey = key;
    CSourceFacts& facts = mInfo.mSourceFacts;
    const bool title = key.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0;
    switch (mOwner) {
    case Container:
        if (continued && !facts.tags().isEmpty()) {
            const CSourceFacts::Tag last = facts.tags().last();
            facts.replaceLastTag(last.second + QLatin1Char('\n') + value);
        } else if (!continued) {
            facts.addTag(key, value);
        }
        return;
    case Stream:
        // The "rotate" tag turns the opposite way from the matrix, hence the minus: "rotate: 90"
        // and "rotation of -90.00 degrees" both pass -90 to uprightRotation(). The matrix wins in
        // either order, by overwriting an earlier tag or by barring a later one.
        if (CStreamFacts* stream = facts.lastStream()) {
            if (title)
                stream->mTitle = CSourceFacts::bounded(
                    continued ? stream->mTitle + QLatin1Char('\n') + value : value);
            else if (key == QLatin1String("rotate") && !mRotationFromMatrix)
                stream->mRotation = CStreamFacts::uprightRotation(-value.toDouble());
        }
        return;
    case Chapter:
        if (CSourceFacts::Chapter* chapter = facts.lastChapter(); chapter && title)
            chapter->mTitle = CSourceFacts::bounded(
                continued ? chapter->mTitle + QLatin1Char('\n') + value : value);
        return;
    case Other:
        return;
    }
}

void CProbeTextReader::readSideDataLine(const QString& aLine)
{
    const QRegularExpressionMatch matrix = kDisplayMatrix.match(aLine.trimmed());
    CStreamFacts* stream = mInfo.mSourceFacts.lastStream();
    // Other side data is passed over, and so is a matrix that does not stand below a stream's
    // heading.
    if (mOwner != Stream || !matrix.hasMatch() || !stream)
        return;
    stream->mRotation = CStreamFacts::uprightRotation(matrix.captured(1).toDouble());
    mRotationFromMatrix = true;
}
