/*
 * Checks how a conversion is adapted to its source: which limits an encoder or container has, what
 * the source's probe text says, and which switches or refusal follow from the two. capabilities()
 * builds the encoder side from listings and help texts plus the limits table in the resources;
 * CSourceFacts::fromProbeOutput builds the source side from short stream sections. The early tests
 * cover each half and the helpers for sample rate and picture size; fit() then joins both through
 * CFormatSupport::fitRefusal and CConvertCommand::arguments. No encoder is run: everything is
 * text.
 */
#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"
#include "engine/CSourceFit.h"

#include <QFile>
#include <QtTest>

namespace {

// Listings as the encoders print them: 5.1's, with 4.1's AC-3 help, which names no sample rates.
const QString kMuxers = QStringLiteral(" --\n"
                                       "  E asf             ASF (Advanced / Active Streaming)\n"
                                       "  E avi             AVI (Audio Video Interleaved)\n"
                                       "  E mp4             MP4 (MPEG-4 Part 14)\n"
                                       "  E rm              RealMedia\n"
                                       "  E swf             SWF (ShockWave Flash)\n"
                                       "  E vob             MPEG-2 PS (VOB)\n"
                                       "  E dv              DV (Digital Video)\n");
// The X in the flags of opus marks an experimental encoder, which a row of readsEncoderLimits
// relies on. There is no encoder for mp2 or msmpeg4v3 here, although two containers name them as
// defaults.
const QString kEncoders =
    QStringLiteral(" ------\n"
                   " V....D libx264              libx264 H.264 (codec h264)\n"
                   " V.S... mpeg2video           MPEG-2 video\n"
                   " V..... mpeg4                MPEG-4 part 2\n"
                   " V..... rv10                 RealVideo 1.0\n"
                   " V..... flv                  FLV / Sorenson Spark (codec flv1)\n"
                   " VFS... dvvideo              DV (Digital Video)\n"
                   " A..... aac                  AAC (Advanced Audio Coding)\n"
                   " A..X.. opus                 Opus (codec opus)\n"
                   " A..... ac3                  ATSC A/52A (AC-3)\n"
                   " A....D libmp3lame           libmp3lame MP3 (MPEG audio layer 3) (codec mp3)\n"
                   " A..... wmav2                Windows Media Audio 2\n"
                   " A..... pcm_s16le            PCM signed 16-bit little-endian\n");
const QString kLayouts = QStringLiteral("Standard channel layouts:\n"
                                        "NAME           DECOMPOSITION\n"
                                        "mono           FC\n"
                                        "stereo         FL+FR\n"
                                        "5.1            FL+FR+FC+LFE+BL+BR\n"
                                        "5.1(side)      FL+FR+FC+LFE+SL+SR\n");

// Gives one container its default codecs in the form of the muxer's help text. These defaults
// count when a format's switches name no codec: "-f asf" alone is fitted to the limits of wmav2.
void readMuxer(CEncoderCapabilities& aCapabilities, const char* aMuxer, const char* aVideo,
               const char* aAudio)
{
    aCapabilities.readMuxerHelp(
        QLatin1String(aMuxer),
        QStringLiteral("Muxer %1:\n    Default video codec: %2.\n"
                       "    Default audio codec: %3.\n")
            .arg(QLatin1String(aMuxer), QLatin1String(aVideo), QLatin1String(aAudio)));
}

// Built anew on each call, so no test can change what another sees. The general listings are read
// before the help of single muxers and encoders.
CEncoderCapabilities capabilities()
{
    CEncoderCapabilities capabilities;
    capabilities.readMuxers(kMuxers);
    capabilities.readEncoders(kEncoders);
    capabilities.readLayouts(kLayouts);
    // Gives the limits that the help texts here leave out, such as the rates of wmav2. If the
    // resource cannot be opened it is skipped at this point, and the rows that depend on it fail.
    QFile table(QStringLiteral(":/configs/limits.xml"));
    if (table.open(QIODevice::ReadOnly))
        capabilities.readLimitsTable(QString::fromUtf8(table.readAll()));
    readMuxer(capabilities, "asf", "msmpeg4v3", "wmav2");
    readMuxer(capabilities, "avi", "mpeg4", "mp3");
    readMuxer(capabilities, "mp4", "h264", "aac");
    readMuxer(capabilities, "rm", "rv10", "ac3");
    readMuxer(capabilities, "swf", "flv1", "mp3");
    readMuxer(capabilities, "vob", "mpeg2video", "mp2");
    readMuxer(capabilities, "dv", "dvvideo", "pcm_s16le");
    capabilities.readEncoderHelp(
        QStringLiteral("libmp3lame"),
        QStringLiteral("Encoder libmp3lame [libmp3lame MP3 (MPEG audio layer 3)]:\n"
                       "    Supported sample rates: 44100 48000 32000 22050 24000 16000 11025 "
                       "12000 8000\n"
                       "    Supported channel layouts: mono stereo\n"));
    // Holds layouts without a name, written as a count with the speakers in brackets. The largest
    // layout is 5.1 with 6 channels, which becomes the limit. No rates are listed, so those come
    // from the table.
    capabilities.readEncoderHelp(
        QStringLiteral("ac3"),
        QStringLiteral("Encoder ac3 [ATSC A/52A (AC-3)]:\n"
                       "    Supported sample formats: fltp\n"
                       "    Supported channel layouts: mono stereo 3.0(back) 2 channels (FC+LFE) "
                       "5 channels (FL+FR+LFE+SL+SR) 5.1(side) 5.1\n"));
    // Prints neither rates nor layouts, so wmav2 depends wholly on the table for both.
    capabilities.readEncoderHelp(QStringLiteral("wmav2"),
                                 QStringLiteral("Encoder wmav2 [Windows Media Audio 2]:\n"
                                                "    Supported sample formats: fltp\n"));
    // yuv420p halves the colour planes in both directions, so its presence asks for even sides,
    // though yuv444p is offered too.
    for (const char* encoder : {"libx264", "mpeg4", "rv10", "flv", "mpeg2video"})
        capabilities.readEncoderHelp(
            QLatin1String(encoder),
            QStringLiteral("    Supported pixel formats: yuv420p yuvj420p yuv444p\n"));
    capabilities.readEncoderHelp(QStringLiteral("aac"),
                                 QStringLiteral("    Supported sample rates: 96000 88200 64000 "
                                                "48000 44100 32000 24000 22050\n"));
    return capabilities;
}

// aInterlaced is null where an interlaced source is deinterlaced, else the switches that keep it.
CFormatAlternative way(const QString& aSwitches, const QString& aSizes = QString(),
                       const QString& aAspect = QString(), const QString& aInterlaced = QString())
{
    CFormatAlternative alternative(aSwitches, {}, QString(), CFormatAlternative::nameList(aSizes));
    alternative.aspect = aAspect;
    // isNull() and not isEmpty(): a string that is empty but not null still keeps the fields, just
    // without extra switches.
    alternative.keepsInterlacing = !aInterlaced.isNull();
    alternative.interlacedSwitches = aInterlaced;
    return alternative;
}

// Makes a format with a single way of writing it. Without aMuxer the container has to come from
// the "-f" in the switches; aNeeds says what the format holds, "audio" or "video", and stays empty
// for one that is not tied to either.
CFormatInfo format(const QString& aName, const CFormatAlternative& aWay,
                   const QString& aMuxer = QString(), const QString& aNeeds = QString())
{
    return CFormatInfo(aName, QString(), aName.toLower(), {aWay}, aMuxer,
                       CFormatAlternative::nameList(aNeeds));
}

// aExtra goes directly behind the pixel format, where the probe prints the field order, as in
// "yuv420p(progressive)". The pixels are square and the rate is 25 fps, which makes such a source
// PAL for DV.
QString video(const QString& aSize, const QString& aExtra = QString())
{
    return QStringLiteral("  Stream #0:0: Video: h264, yuv420p%2, %1 [SAR 1:1], 25 fps, 25 tbr\n")
        .arg(aSize, aExtra);
}

// Numbered 0:1 so that it can follow video(); rows without a picture use it alone, so the reader
// must accept a section that does not start at stream 0.
QString audio(int aRate, const QString& aLayout)
{
    return QStringLiteral("  Stream #0:1: Audio: flac, %1 Hz, %2, s32 (24 bit)\n")
        .arg(aRate)
        .arg(aLayout);
}

// A portrait phone clip as 5.1 and 7.1 print it: stored on its side, turned by its matrix.
const QString kPhone =
    video(QStringLiteral("1920x1080"), QStringLiteral("(progressive)")) +
    QStringLiteral("      Side data:\n        displaymatrix: rotation of -90.00 degrees\n") +
    audio(44100, QStringLiteral("mono"));
const QString kInterlaced =
    QStringLiteral("  Stream #0:0[0x1e0]: Video: mpeg2video (Main), yuv420p(tv, top first), "
                   "720x576 [SAR 16:15 DAR 4:3], 25 fps, 25 tbr, 90k tbn\n") +
    audio(48000, QStringLiteral("stereo"));
// The cover as 4.1 prints it, without "(attached pic)".
const QString kSongWithCover41 =
    QStringLiteral("    Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 64 kb/s\n"
                   "    Stream #0:1: Video: png, rgb24(pc), 300x300 [SAR 1:1 DAR 1:1], 90k tbr, "
                   "90k tbn, 90k tbc\n");
const QString kSongWithCover51 =
    QStringLiteral("  Stream #0:0: Audio: mp3, 44100 Hz, stereo, fltp, 64 kb/s\n"
                   "  Stream #0:1: Video: png, rgb24(pc), 300x300 [SAR 1:1 DAR 1:1], 90k tbr, "
                   "90k tbn (attached pic)\n");

} // namespace

class TestSourceFit : public QObject
{
    Q_OBJECT

private slots:
    void readsEncoderLimits_data();
    void readsEncoderLimits();
    void sourceFacts_data();
    void sourceFacts();
    void fittingSampleRate_data();
    void fittingSampleRate();
    void scaledAndPadded_data();
    void scaledAndPadded();
    void fit_data();
    void fit();
};

// An empty rate list and 0 channels mean that no limit is known, and a multiple of 1 allows any
// side length.
void TestSourceFit::readsEncoderLimits_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QList<int>>("rates");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QSize>("multiples");

    QTest::newRow("a codec's encoder, as it prints them")
        << "mp3" << QList<int>{44100, 48000, 32000, 22050, 24000, 16000, 11025, 12000, 8000} << 2
        << QSize(1, 1);
    QTest::newRow("unnamed layouts count; the table gives the rates it does not print")
        << "ac3" << QList<int>{48000, 44100, 32000} << 6 << QSize(1, 1);
    QTest::newRow("nothing printed: all from the table")
        << "wmav2" << QList<int>{48000, 44100, 32000, 22050, 16000, 11025, 8000} << 2
        << QSize(1, 1);
    QTest::newRow("4:2:0 among its pixel formats: even sides")
        << "libx264" << QList<int>() << 0 << QSize(2, 2);
    // 16 already covers the chroma's 2, so the two together stay at 16.
    QTest::newRow("the table's multiple, with the chroma's")
        << "rv10" << QList<int>() << 0 << QSize(16, 16);
    QTest::newRow("an experimental encoder is not the codec's")
        << "opus" << QList<int>() << 0 << QSize(1, 1);
}

void TestSourceFit::readsEncoderLimits()
{
    QFETCH(QString, encoder);
    QFETCH(QList<int>, rates);
    QFETCH(int, channels);
    QFETCH(QSize, multiples);
    const CEncoderCapabilities read = capabilities();
    const CEncoderLimits limits = read.limits(encoder);
    QCOMPARE(limits.sampleRates, rates);
    QCOMPARE(limits.maxChannels, channels);
    QCOMPARE(QSize(limits.widthMultiple, limits.heightMultiple), multiples);
    QCOMPARE(read.encoderOf(QStringLiteral("mp3")), QStringLiteral("libmp3lame"));
    QCOMPARE(read.encoderOf(QStringLiteral("opus")), QStringLiteral("opus"));
    QCOMPARE(read.limits(QStringLiteral("mpeg2video")).maxSize, QSize(4095, 4095));
    QCOMPARE(read.muxerLimits(QStringLiteral("swf")).sampleRates,
             (QList<int>{44100, 22050, 11025}));
    QVERIFY2(CEncoderCapabilities().limits(QStringLiteral("rv10")).maxMacroblocks == 0,
             "an encoder that was not read limits nothing");
}

// A rate or channel count of 0 means that no audio stream was found, and an invalid QSize that no
// video was.
void TestSourceFit::sourceFacts_data()
{
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("cover");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    QTest::newRow("phone clip: turned a quarter")
        << kPhone << true << false << QSize(1080, 1920) << false << 44100 << 1;
    // Tag and matrix describe the same turn, which must be applied once: applied twice, the sides
    // would swap back to 1920x1080.
    QTest::newRow("4.1's rotate tag and matrix")
        << QStringLiteral("    Stream #0:0(und): Video: h264, yuv420p, 1920x1080, 30 tbr\n"
                          "    Metadata:\n      rotate          : 270\n"
                          "    Side data:\n      displaymatrix: rotation of 90.00 degrees\n")
        << true << false << QSize(1080, 1920) << false << 0 << 0;
    // The matrix belongs to the stream printed above it, here the second; the size comes from the
    // first, 640x360.
    QTest::newRow("a matrix of a later stream does not turn the first")
        << video(QStringLiteral("640x360")) +
               QStringLiteral("  Stream #0:1: Video: h264, yuv420p, 320x240, 25 fps\n"
                              "      displaymatrix: rotation of -90.00 degrees\n")
        << true << false << QSize(640, 360) << false << 0 << 0;
    // 720 columns of 16:15 pixels are 720*16/15 = 768 wide.
    QTest::newRow("interlaced PAL, shown at 4:3")
        << kInterlaced << true << false << QSize(768, 576) << true << 48000 << 2;
    QTest::newRow("bottom field first, swapped")
        << video(QStringLiteral("720x480"), QStringLiteral("(tv, bottom coded first (swapped))"))
        << true << false << QSize(720, 480) << true << 0 << 0;
    QTest::newRow("96 kHz 5.1") << audio(96000, QStringLiteral("5.1(side)")) << false << false
                                << QSize() << false << 96000 << 6;
    QTest::newRow("unnamed layout") << audio(48000, QStringLiteral("3 channels")) << false << false
                                    << QSize() << false << 48000 << 3;
    // The name stands for 7 + 1 = 8 channels, not 7.
    QTest::newRow("7.1") << audio(48000, QStringLiteral("7.1")) << false << false << QSize()
                         << false << 48000 << 8;
    QTest::newRow("cover, marked")
        << kSongWithCover51 << false << true << QSize() << false << 44100 << 2;
    // The text has no "(attached pic)" here, so the picture has to be recognised by the rest of
    // its line, and the result must match that of the marked one.
    QTest::newRow("cover, unmarked (4.1)")
        << kSongWithCover41 << false << true << QSize() << false << 44100 << 2;
}

void TestSourceFit::sourceFacts()
{
    QFETCH(QString, probeOutput);
    QFETCH(bool, video);
    QFETCH(bool, cover);
    QFETCH(QSize, shown);
    QFETCH(bool, interlaced);
    QFETCH(int, rate);
    QFETCH(int, channels);
    const CSourceFacts facts = CSourceFacts::fromProbeOutput(probeOutput);
    QCOMPARE(facts.has(CEncoderCapabilities::Video), video);
    QCOMPARE(CSourceFit::hasCoverPicture(facts), cover);
    QCOMPARE(facts.displaySize(), shown);
    QCOMPARE(facts.isInterlaced(), interlaced);
    QCOMPARE(facts.sampleRate(), rate);
    QCOMPARE(facts.channels(), channels);
}

// The rule in these rows: a supported rate stays; otherwise the nearest supported rate from 44100
// up is taken, and if there is none that high, the highest. An empty list takes any rate, and an
// unknown source rate of 0 stays 0.
void TestSourceFit::fittingSampleRate_data()
{
    QTest::addColumn<QList<int>>("supported");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("fitting");
    const QList<int> flash{44100, 22050, 11025};
    QTest::newRow("supported stays") << flash << 22050 << 22050;
    QTest::newRow("48 kHz to Flash") << flash << 48000 << 44100;
    // 11025 would be nearer, but rates below 44100 are passed over as long as a higher one is
    // supported.
    QTest::newRow("8 kHz goes up to 44.1 kHz, not down") << flash << 8000 << 44100;
    QTest::newRow("96 kHz to the nearest at or above 44.1 kHz")
        << QList<int>{44100, 48000, 32000} << 96000 << 48000;
    QTest::newRow("none that high: the highest") << QList<int>{8000, 16000} << 44100 << 16000;
    QTest::newRow("anything taken") << QList<int>() << 96000 << 96000;
    QTest::newRow("unknown source") << flash << 0 << 0;
}

void TestSourceFit::fittingSampleRate()
{
    QFETCH(QList<int>, supported);
    QFETCH(int, source);
    QFETCH(int, fitting);
    QCOMPARE(CSourceFit::fittingSampleRate(supported, source), fitting);
}

// An invalid maxSize and 0 blocks mean no limit. Scaling keeps the shape and goes down to even
// sides; padding then goes up to the encoder's multiple. The two sizes differ where that multiple
// is larger than 2, or where a source with odd sides needs no scaling.
void TestSourceFit::scaledAndPadded_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("maxSize");
    QTest::addColumn<int>("multiple");
    QTest::addColumn<int>("maxMacroblocks");
    QTest::addColumn<QSize>("scaled");
    QTest::addColumn<QSize>("padded");

    QTest::newRow("fits as it is")
        << QSize(640, 360) << QSize() << 2 << 0 << QSize(640, 360) << QSize(640, 360);
    QTest::newRow("odd sides padded by one")
        << QSize(321, 241) << QSize() << 2 << 0 << QSize(321, 241) << QSize(322, 242);
    // The factor 4095/4096 gives 4095x2159.47, and both sides go down to even: 4094x2158. No
    // padding is left to do.
    QTest::newRow("4K past MPEG's largest: shape kept, even")
        << QSize(4096, 2160) << QSize(4095, 4095) << 2 << 0 << QSize(4094, 2158)
        << QSize(4094, 2158);
    // 1920x1080 takes 120 by 68 blocks of 16x16, which is 8160 and above 4095. After padding,
    // 1360x768 takes 85 by 48, which is 4080. The limit has to hold for the padded size, since
    // that is the picture that gets encoded.
    QTest::newRow("1080p past RealVideo's blocks, padded to 16")
        << QSize(1920, 1080) << QSize() << 16 << 4095 << QSize(1350, 758) << QSize(1360, 768);
    QTest::newRow("portrait") << QSize(1080, 1920) << QSize() << 16 << 4095 << QSize(758, 1350)
                              << QSize(768, 1360);
}

void TestSourceFit::scaledAndPadded()
{
    QFETCH(QSize, source);
    QFETCH(QSize, maxSize);
    QFETCH(int, multiple);
    QFETCH(int, maxMacroblocks);
    QFETCH(QSize, scaled);
    QFETCH(QSize, padded);
    CEncoderLimits limits;
    limits.maxSize = maxSize;
    limits.widthMultiple = multiple;
    limits.heightMultiple = multiple;
    limits.maxMacroblocks = maxMacroblocks;
    QCOMPARE(CSourceFit::scaledSize(source, limits), scaled);
    QCOMPARE(CSourceFit::paddedSize(scaled, limits), padded);
    // The rows with a block limit pad to 16, so both divisions are exact.
    if (maxMacroblocks > 0)
        QVERIFY(padded.width() / 16 * (padded.height() / 16) <= maxMacroblocks);
}

// Each row gives a format, the user's own options and a probe text, and expects either the
// switches that the fit adds or a refusal. The refusal is an empty string where the conversion is
// possible.
void TestSourceFit::fit_data()
{
    QTest::addColumn<CFormatInfo>("format");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<QStringList>("added"); // after the way's own switches
    QTest::addColumn<QString>("refusal");

    const CFormatInfo swf = format(QStringLiteral("SWF"), way(QStringLiteral("-f swf")));
    const CFormatInfo mp4 =
        format(QStringLiteral("MP4"), way(QStringLiteral("-f mp4 -vcodec libx264 -acodec aac")));
    const CFormatInfo wma = format(QStringLiteral("WMA2"), way(QStringLiteral("-vn -acodec wmav2")),
                                   QStringLiteral("asf"), QStringLiteral("audio"));
    const CFormatInfo asf = format(QStringLiteral("ASF"), way(QStringLiteral("-f asf")));
    const CFormatInfo dvd =
        format(QStringLiteral("DVD"),
               way(QString(), QString(), QString(), QStringLiteral("-flags +ildct+ilme")),
               QStringLiteral("vob"));
    const CFormatInfo dv =
        format(QStringLiteral("DV"),
               way(QStringLiteral("-target {norm}-dv"), QStringLiteral("pal:720x576 ntsc:720x480"),
                   QStringLiteral("4:3"), QStringLiteral("")),
               QStringLiteral("dv"), QStringLiteral("video"));
    const CFormatInfo rm = format(QStringLiteral("RM"), way(QStringLiteral("-f rm")));
    const CFormatInfo mp3 = format(QStringLiteral("MP3"), way(QStringLiteral("-f mp3")), QString(),
                                   QStringLiteral("audio"));
    const CFormatInfo avi = format(QStringLiteral("AVI"), way(QStringLiteral("-f avi")));

    // Fits a picture into DV's PAL frame, whose 16:15 pixels make 720x576 show as 768x576, or 4:3.
    // A source shown at 16:9 gets min(720, 960) = 720 by 768/(16/9) = 432; one at 9:16 gets
    // 303.75, cut to 302, by 576. setsar states the pixel shape and pad centres the picture. %1
    // takes ":interl=1" or nothing.
    const QString pal = QStringLiteral(
        "scale=w='trunc(min(720,576*dar*15/16)/2)*2':h='trunc(min(576,720*16/(15*dar))/2)*2'%1,"
        "setsar=16/15,pad=720:576:(ow-iw)/2:(oh-ih)/2");

    // The limit is the container's: libmp3lame itself takes 48000 Hz, but swf does not.
    QTest::newRow("48 kHz to Flash, which takes 44.1 kHz")
        << swf << QString() << video(QStringLiteral("640x360")) + audio(48000, "stereo")
        << QStringList{"-ar", "44100"} << QString();
    QTest::newRow("a source that fits is left alone")
        << swf << QString() << video(QStringLiteral("640x360")) + audio(44100, "stereo")
        << QStringList() << QString();
    QTest::newRow("96 kHz 6 channels to WMA: rate and channels")
        << wma << QString() << audio(96000, "5.1(side)") << QStringList{"-ar", "48000", "-ac", "2"}
        << QString();
    // AC-3 takes 6 channels, so the count stays, but it is still written out; the rate goes from
    // 96000 to 48000, the nearest that the encoder takes.
    QTest::newRow("six channels kept, named for AC-3")
        << format(QStringLiteral("AC3"), way(QStringLiteral("-vn -acodec ac3")),
                  QStringLiteral("ac3"), QStringLiteral("audio"))
        << QString() << audio(96000, "5.1(side)") << QStringList{"-ar", "48000", "-ac", "6"}
        << QString();
    QTest::newRow("the user's rate wins")
        << wma << " -ar 32000" << audio(96000, "stereo") << QStringList() << QString();
    // Without the option the same sound would be brought to 44100, as in the first row. A rate the
    // user chose is refused, not changed silently.
    QTest::newRow("the user's rate that cannot work is refused")
        << swf << " -ar 48000" << audio(48000, "stereo") << QStringList()
        << "SWF cannot store 48000 Hz audio; choose 44100, 22050, 11025 under Frequency";
    QTest::newRow("6 channels into ASF's default audio")
        << asf << QString() << video(QStringLiteral("640x360")) + audio(48000, "5.1")
        << QStringList{"-ac", "2"} << QString();
    QTest::newRow("odd size padded to even for 4:2:0")
        << mp4 << QString() << video(QStringLiteral("321x241"))
        << QStringList{"-vf", "pad=322:242:(ow-iw)/2:(oh-ih)/2"} << QString();
    QTest::newRow("4K scaled down for MPEG-2")
        << dvd << QString() << video(QStringLiteral("4096x2160"))
        << QStringList{"-vf", "scale=4094:2158"} << QString();
    // The suggestion keeps the chosen shape: the factor 4095/5120 gives 4095x3276, cut to the even
    // sides 4094x3276.
    QTest::newRow("a chosen size past the codec's largest is refused")
        << dvd << " -s 5120x4096" << video(QStringLiteral("640x360")) << QStringList()
        << "DVD cannot store pictures as large as 5120x4096; choose 4094x3276 or smaller under "
           "Size";
    QTest::newRow("a chosen size that fits wins")
        << mp4 << " -s 640x480" << video(QStringLiteral("321x241")) << QStringList() << QString();
    // 854/16 = 53.375, so the width fails; 480 = 30*16 would do.
    QTest::newRow("a chosen size RealVideo cannot store")
        << rm << " -s 854x480" << video(QStringLiteral("640x360")) << QStringList()
        << "RM cannot store 854x480 pictures: their sides must divide by 16; choose another "
           "size under Size";
    // 864x480 is 54 by 30 blocks, smaller than the 1360x768 that 4095 blocks allow in
    // scaledAndPadded, so a tighter limit holds for this encoder.
    QTest::newRow("1080p to RealVideo")
        << rm << QString() << video(QStringLiteral("1920x1080"))
        << QStringList{"-vf", "scale=850:478,pad=864:480:(ow-iw)/2:(oh-ih)/2"} << QString();
    QTest::newRow("interlaced to a progressive output")
        << mp4 << QString() << kInterlaced << QStringList{"-vf", "yadif"} << QString();
    QTest::newRow("interlaced stays interlaced on DVD")
        << dvd << QString() << kInterlaced << QStringList{"-flags", "+ildct+ilme"} << QString();
    // interl=1 makes the scaler treat the two fields apart, which would otherwise be mixed. This
    // source is 4:3 already and fills the frame.
    QTest::newRow("interlaced into DV's frame, fields kept")
        << dv << QString() << kInterlaced << QStringList{"-vf", pal.arg(":interl=1")} << QString();
    // No -ar or -ac is added, although the source has 96000 Hz and 6 channels: the -target in the
    // way's switches sets both.
    QTest::newRow("a target sets its own rate and channels")
        << dv << QString() << video(QStringLiteral("720x576")) + audio(96000, "5.1(side)")
        << QStringList{"-vf", pal.arg(QString())} << QString();
    QTest::newRow("the phone clip pillarboxed in DV's frame")
        << dv << QString() << kPhone << QStringList{"-vf", pal.arg(QString())} << QString();
    // The sides are those of the 1080p row swapped, because the limits are applied to the picture
    // as shown, 1080x1920.
    QTest::newRow("the phone clip to RealVideo, turned first")
        << rm << QString() << kPhone
        << QStringList{"-vf", "scale=478:850,pad=480:864:(ow-iw)/2:(oh-ih)/2"} << QString();
    // AVI takes video and audio, so without -vn the cover would be encoded as a video track.
    QTest::newRow("a cover alone is not video in a container for both")
        << avi << QString() << kSongWithCover41 << QStringList{"-vn"} << QString();
    // The format needs audio only, so the picture may stay and no -vn is added.
    QTest::newRow("an audio format keeps the cover")
        << mp3 << QString() << kSongWithCover51 << QStringList() << QString();
    QTest::newRow("nothing known about the source")
        << mp4 << QString() << QString() << QStringList() << QString();
}

void TestSourceFit::fit()
{
    QFETCH(CFormatInfo, format);
    QFETCH(QString, options);
    QFETCH(QString, probeOutput);
    QFETCH(QStringList, added);
    QFETCH(QString, refusal);
    const CSourceFacts facts = CSourceFacts::fromProbeOutput(probeOutput);
    const CEncoderCapabilities read = capabilities();
    // Checked for each row, also where no refusal is expected; a refused row ends after this
    // because it has no arguments to compare.
    QCOMPARE(CFormatSupport::fitRefusal(format, read, facts, options), refusal);
    if (!refusal.isEmpty())
        return;
    const QStringList arguments =
        CConvertCommand::arguments("in", options, format, read, facts, "out");
    QString switches = format.alternatives.first().switches;
    // The DV rows have 25 fps sources, so their norm is pal. The other formats hold no {norm}, and
    // for them this changes nothing.
    switches.replace(QStringLiteral("{norm}"), QStringLiteral("pal"));
    // The stream mapping follows the fit's switches.
    const QStringList fitted = QStringList({"-y", "-i", "in"}) + CConvertCommand::words(options) +
                               CConvertCommand::words(switches) + added;
    // Only the start is compared, in its exact order: input, the user's options, the way's
    // switches, then what the fit adds. An unwanted extra switch would have to be caught by its
    // place, so the fit's own come directly after the way's.
    QCOMPARE(arguments.mid(0, fitted.size()), fitted);
    QCOMPARE(arguments.last(), QStringLiteral("out"));
}

QTEST_GUILESS_MAIN(TestSourceFit)
#include "tst_sourcefit.moc"
