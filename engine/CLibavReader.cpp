/*
 * Opens a media file with libavformat and turns the library's structures into a CMediaInfo.
 * CLibavReader::read sets the probing limits and the allowed protocols, opens the file, and then
 * lets the helpers fill in duration and bitrate, streams, tags and chapters. The helpers only
 * borrow from the open context and copy what they keep, so nothing in the result points into the
 * library's memory once the context closes. Missing values are mostly left at their defaults or
 * written as an explicit unknown.
 */
#include "CLibavReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/display.h>
#include <libavutil/error.h>
}

#include <cmath>
#include <memory>

namespace {

struct InputCloser
{
    // The call wants the address of a pointer so that it can null it; here it nulls only this
    // parameter, which is enough because unique_ptr drops its own copy.
    void operator()(AVFormatContext* apContext) const { avformat_close_input(&apContext); }
};
using Input = std::unique_ptr<AVFormatContext, InputCloser>;

QString errorText(int aError)
{
    // The library asks for a buffer of this size, and av_strerror writes a generic text even for a
    // code it does not know.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(aError, text, sizeof text);
    return QString::fromUtf8(text);
}

QString tagValue(const AVDictionary* apTags, const char* aKey)
{
    // Flags of 0 mean a whole-key match without regard to case. The entry belongs to the
    // dictionary, so its value is copied; a missing key gives a null string.
    const AVDictionaryEntry* entry = av_dict_get(apTags, aKey, nullptr, 0);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

// As the encoder prints a rate: to hundredths.
double printedRate(AVRational aRate)
{
    // The library uses a zero numerator or denominator for an unknown rate; returning 0 also keeps
    // the division below from dividing by zero.
    if (aRate.num <= 0 || aRate.den <= 0)
        return 0;
    // 30000/1001 is 29.97003, times 100 rounds to 2997, which gives 29.97.
    return std::round(av_q2d(aRate) * 100) / 100;
}

// As the encoder's probe form shows it: rounded to hundredths, or unknown.
void readDuration(const AVFormatContext& aContext, CMediaInfo& aInfo)
{
    if (aContext.duration == AV_NOPTS_VALUE || aContext.duration < 0) {
        aInfo.mDurationText = CMediaInfo::kUnknownDurationText;
        aInfo.mDuration = 0;
    } else {
        // The seconds are read back from the text, so number and text agree: 1236000 microseconds
        // becomes "00:00:01.24" and then 1.24, not 1.236.
        aInfo.mDurationText = CMediaInfo::durationText(aContext.duration);
        aInfo.mDuration = CMediaInfo::clockSeconds(aInfo.mDurationText);
    }
    aInfo.mSourceFacts.setDuration(aInfo.mDuration);
    // Integer division cuts the rate, so 128900 shows as "128 kb/s". CMediaInfo::bitsPerSecond
    // parses this form, and it returns 0 for "N/A".
    aInfo.mBitrate = aContext.bit_rate > 0 ? QStringLiteral("%1 kb/s").arg(aContext.bit_rate / 1000)
                                           : QStringLiteral("N/A");
}

CStreamFacts::FieldOrder fieldOrderOf(AVFieldOrder aOrder)
{
    // In the library's names the first letter is the field coded first and the second the field
    // shown first; TB is therefore top coded, bottom shown.
    switch (aOrder) {
    case AV_FIELD_PROGRESSIVE:
        return CStreamFacts::Progressive;
    case AV_FIELD_TT:
        return CStreamFacts::TopFirst;
    case AV_FIELD_BB:
        return CStreamFacts::BottomFirst;
    case AV_FIELD_TB:
        return CStreamFacts::TopCodedBottomShown;
    case AV_FIELD_BT:
        return CStreamFacts::BottomCodedTopShown;
    default:
        return CStreamFacts::UnknownOrder;
    }
}

// The matrix stays owned by the stream, so the pointer is good only while the context is open.
// Newer libavcodec keeps this side data with the codec parameters, older versions with the stream
// itself, hence the two branches.
const int32_t* displayMatrix(const AVStream& aStream)
{
#if LIBAVCODEC_VERSION_INT >= AV_VERSION_INT(60, 29, 100)
    const AVPacketSideData* data =
        av_packet_side_data_get(aStream.codecpar->coded_side_data,
                                aStream.codecpar->nb_coded_side_data, AV_PKT_DATA_DISPLAYMATRIX);
    // A display matrix is nine 32-bit integers, 36 bytes; a shorter block is treated as absent so
    // that nobody reads past its end.
    return data && data->size >= 9 * 4 ? reinterpret_cast<const int32_t*>(data->data) : nullptr;
#else
    size_t size = 0;
    const uint8_t* data = av_stream_get_side_data(&aStream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    return data && size >= 9 * 4 ? reinterpret_cast<const int32_t*>(data) : nullptr;
#endif
}

// As the encoder names it: a layout the file leaves open is taken as the usual one for its
// number of channels ("mono", "5.1").
QString layoutName(const AVChannelLayout& aLayout)
{
    // Zeroed so that the uninit below is valid even when no default layout was filled in.
    AVChannelLayout guessed = {};
    const AVChannelLayout* named = &aLayout;
    if (aLayout.order == AV_CHANNEL_ORDER_UNSPEC) {
        // Six channels with no stated order become "5.1", for example.
        av_channel_layout_default(&guessed, aLayout.nb_channels);
        named = &guessed;
    }
    char name[128] = {};
    // The call returns the number of bytes the name needs, or a negative error, so only a positive
    // result counts as a name.
    const bool described = av_channel_layout_describe(named, name, sizeof name) > 0;
    // Must come after the description, because named may point at guessed. The caller's aLayout is
    // never released here.
    av_channel_layout_uninit(&guessed);
    return described ? QString::fromUtf8(name) : QString();
}

CStreamFacts::Kind kindOf(AVMediaType aType)
{
    switch (aType) {
    case AVMEDIA_TYPE_VIDEO:
        return CStreamFacts::Video;
    case AVMEDIA_TYPE_AUDIO:
        return CStreamFacts::Audio;
    case AVMEDIA_TYPE_SUBTITLE:
        return CStreamFacts::Subtitle;
    case AVMEDIA_TYPE_ATTACHMENT:
        return CStreamFacts::Attachment;
    // Types the library cannot identify also end up as Data, so each stream gets a kind.
    default:
        return CStreamFacts::Data;
    }
}

// The stream's own length. Matroska keeps it in a "DURATION" tag ("00:00:01.000000000"), and the
// library may give its streams the file's length instead.
double streamSeconds(const AVStream& aStream)
{
    // A missing or malformed tag gives 0 here, which is what lets the stream's own duration be
    // used below.
    const double tagged = CMediaInfo::clockSeconds(tagValue(aStream.metadata, "DURATION"));
    if (tagged > 0 || aStream.duration == AV_NOPTS_VALUE || aStream.duration <= 0)
        return tagged;
    // Stream durations count time base units: 180000 units of 1/90000 s are 2 seconds.
    return double(aStream.duration) * av_q2d(aStream.time_base);
}

// Fields common to every stream are set first, then those of its kind; the fields of other kinds
// keep the defaults of CStreamFacts.
CStreamFacts streamFacts(const AVStream& aStream)
{
    const AVCodecParameters& parameters = *aStream.codecpar;
    CStreamFacts facts;
    facts.mKind = kindOf(parameters.codec_type);
    facts.mIndex = aStream.index;
    facts.mCodec = QString::fromUtf8(avcodec_get_name(parameters.codec_id));
    facts.mLanguage = tagValue(aStream.metadata, "language");
    facts.mTitle = tagValue(aStream.metadata, "title");
    facts.mDefault = aStream.disposition & AV_DISPOSITION_DEFAULT;
    facts.mAttachedPicture = aStream.disposition & AV_DISPOSITION_ATTACHED_PIC;
    facts.mDuration = streamSeconds(aStream);
    if (facts.mKind == CStreamFacts::Video) {
        if (parameters.width > 0 && parameters.height > 0)
            facts.mFrameSize = QSize(parameters.width, parameters.height);
        // The library gives 0/1 for an unknown pixel shape, so only a ratio with both parts
        // positive is recorded.
        const AVRational aspect = parameters.sample_aspect_ratio;
        if (aspect.num > 0 && aspect.den > 0)
            facts.mSampleAspect = QSize(aspect.num, aspect.den);
        // The rate the encoder's probe form shows: "fps" when known, else the guessed "tbr".
        facts.mFrameRate = printedRate(aStream.avg_frame_rate);
        // printedRate returns 0 for an unusable average, and only then does the guessed rate
        // replace it.
        if (facts.mFrameRate <= 0)
            facts.mFrameRate = printedRate(aStream.r_frame_rate);
        facts.mFieldOrder = fieldOrderOf(parameters.field_order);
        // Most files carry no matrix, and the rotation then stays at its default. The library
        // reports the angle counterclockwise in degrees.
        if (const int32_t* matrix = displayMatrix(aStream))
            facts.mRotation = CStreamFacts::uprightRotation(av_display_rotation_get(matrix));
    } else if (facts.mKind == CStreamFacts::Subtitle) {
        const AVCodecDescriptor* descriptor = avcodec_descriptor_get(parameters.codec_id);
        // A codec without a descriptor, or one marked as both bitmap and text, does not count as
        // bitmap.
        facts.mBitmapSubtitle = descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB) &&
                                !(descriptor->props & AV_CODEC_PROP_TEXT_SUB);
    } else if (facts.mKind == CStreamFacts::Audio) {
        facts.mSampleRate = parameters.sample_rate;
        facts.mChannels = parameters.ch_layout.nb_channels;
        facts.mChannelLayout = layoutName(parameters.ch_layout);
    }
    return facts;
}

void readStreams(const AVFormatContext& aContext, CMediaInfo& aInfo)
{
    // Streams are added in the container's order, which is also the order of their indexes.
    for (unsigned i = 0; i < aContext.nb_streams; ++i) {
        const CStreamFacts facts = streamFacts(*aContext.streams[i]);
        if (facts.isMovingVideo() && facts.mFrameSize.isValid())
            aInfo.mResolution = QStringLiteral("%1x%2")
                                    .arg(facts.mFrameSize.width())
                                    .arg(facts.mFrameSize.height());
        aInfo.mSourceFacts.addStream(facts);
    }
}

void readTagsAndChapters(const AVFormatContext& aContext, CSourceFacts& aFacts)
{
    const AVDictionaryEntry* entry = nullptr;
    // An empty key with the ignore-suffix flag matches every entry; passing the previous entry
    // back moves to the next one, and null ends the loop.
    while ((entry = av_dict_get(aContext.metadata, "", entry, AV_DICT_IGNORE_SUFFIX)))
        aFacts.addTag(QString::fromUtf8(entry->key), QString::fromUtf8(entry->value));
    for (unsigned i = 0; i < aContext.nb_chapters; ++i) {
        const AVChapter& chapter = *aContext.chapters[i];
        // Chapter times have a time base of their own: a start of 90000 in units of 1/1000 is 90
        // seconds.
        aFacts.addChapter({double(chapter.start) * av_q2d(chapter.time_base),
                           double(chapter.end) * av_q2d(chapter.time_base),
                           tagValue(chapter.metadata, "title")});
    }
}

} // namespace

void CLibavReader::quietLog()
{
    // The level is global to the library, so this affects every context in the process.
    av_log_set_level(AV_LOG_QUIET);
}

bool CLibavReader::read(const QByteArray& aPath, CMediaInfo& aInfo, QString& aError)
{
    // Allocated here rather than by the open call, because the limits below must be in place
    // before the file is opened.
    AVFormatContext* context = avformat_alloc_context();
    if (!context) {
        aError = errorText(AVERROR(ENOMEM));
        return false;
    }
    context->probesize = kProbeBytes;
    context->max_analyze_duration = kAnalyzeMicroseconds;
    AVDictionary* options = nullptr;
    // As the encoder's probe form: every program of a transport stream is looked at.
    av_dict_set(&options, "scan_all_pmts", "1", 0);
    // A name is a file's name, never a protocol ("http:x.mp4"), and what the file refers to
    // (a playlist's entries) is read only from files too.
    av_dict_set(&options, "protocol_whitelist", "file,crypto,data", 0);
    // The explicit prefix makes "http:x.mp4" into "file:http:x.mp4", which the library opens as a
    // local name.
    const QByteArray url = QByteArrayLiteral("file:") + aPath;
    const int opened = avformat_open_input(&context, url.constData(), nullptr, &options);
    // The open call replaces the dictionary with the options it did not use, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (opened < 0) {
        // A failed open has already freed the context and nulled the pointer, so there is nothing
        // to close on this path.
        aError = errorText(opened);
        return false;
    }
    // From here on the context is closed on every return.
    Input input(context);
    // Like the encoder, a file whose streams are not all understood is described as far as it goes.
    avformat_find_stream_info(context, nullptr);
    // Cleared only after a successful open: old values cannot mix with new ones, and a failed read
    // leaves aInfo as it was.
    aInfo = CMediaInfo();
    // One demuxer can list several names, such as "mov,mp4,m4a"; all are kept for matching against
    // the catalogue, and the first serves as the plain format name.
    aInfo.mDemuxers = QString::fromUtf8(context->iformat->name).split(QLatin1Char(','));
    aInfo.mFormatName = aInfo.mDemuxers.value(0);
    readDuration(*context, aInfo);
    readStreams(*context, aInfo);
    readTagsAndChapters(*context, aInfo.mSourceFacts);
    return true;
}
