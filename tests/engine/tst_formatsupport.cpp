/*
 * Checks how ffmpeg's listings and a source's probe output decide whether and how a format is
 * written. Canned listings are parsed into CEncoderCapabilities and canned probe text into
 * CSourceFacts, so no encoder is started. CFormatSupport uses them to choose among a format's
 * alternative switches or to give a reason for refusing, and CConvertCommand turns the choice, the
 * user's options and the facts into an argument list. The rows lean on what the canned listings
 * contain and lack, so adding a muxer or an encoder to them can change expected results.
 */
#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"

#include <QtTest>

#include <limits>

namespace {

// Listings as ffmpeg 5.1 prints them; 7.1 adds a device column, which the last row shows.
const QString kMuxers = QStringLiteral("File formats:\n"
                                       " D. = Demuxing supported\n"
                                       " .E = Muxing supported\n"
                                       " --\n"
                                       "  E 3gp             3GP (3GPP file format)\n"
                                       "  E amr             3GPP AMR\n"
                                       " DE avi             AVI (Audio Video Interleaved)\n"
                                       " D  flic            FLI/FLC/FLX animation\n"
                                       "  E  ass            SSA (SubStation Alpha) subtitle\n");
// The codec in parentheses matters as much as the encoder's name: libmp3lame is how mp3 gets an
// encoder. There is deliberately none for amr_nb or mpeg4, which the writability rows rely on.
const QString kEncoders =
    QStringLiteral("Encoders:\n"
                   " V..... = Video\n"
                   " ------\n"
                   " V..... h263                 H.263 / H.263-1996\n"
                   " V....D libx264              libx264 H.264 (codec h264)\n"
                   " A..... aac                  AAC (Advanced Audio Coding)\n"
                   " A....D libmp3lame           libmp3lame MP3 (MPEG audio layer 3) (codec mp3)\n"
                   " S..... ass                  ASS (Advanced SubStation Alpha) subtitle\n");

// The fixture that known capabilities stand for in the rows, read in the steps an encoder's
// answers would take: version, muxers, encoders, then the help of single muxers.
CEncoderCapabilities capabilities()
{
    CEncoderCapabilities capabilities;
    capabilities.readVersion(QStringLiteral("ffmpeg version 5.1.9-0+deb12u1 Copyright (c)"));
    capabilities.readMuxers(kMuxers);
    capabilities.readEncoders(kEncoders);
    // Gives 3gp a default audio codec, amr_nb, that the listed encoders cannot produce. An
    // alternative for 3gp is therefore usable only if it names another audio codec or drops the
    // audio.
    capabilities.readMuxerHelp(QStringLiteral("3gp"),
                               QStringLiteral("Muxer 3gp [3GP (3GPP file format)]:\n"
                                              "    Common extensions: 3gp.\n"
                                              "    Default video codec: h263.\n"
                                              "    Default audio codec: amr_nb.\n"));
    capabilities.readMuxerHelp(QStringLiteral("amr"),
                               QStringLiteral("Muxer amr [3GPP AMR]:\n"
                                              "    Default audio codec: amr_nb.\n"));
    capabilities.readMuxerHelp(QStringLiteral("avi"),
                               QStringLiteral("Muxer avi [AVI]:\n"
                                              "    Default video codec: mpeg4.\n"
                                              "    Default audio codec: mp3.\n"));
    return capabilities;
}

// Shortens the rows: the encoders required and the picture sizes are given as text and split by
// nameList(). The quality switches are kept apart from the others because they are added
// conditionally.
CFormatAlternative way(const QString& aSwitches, const QString& aRequires = QString(),
                       const QString& aQuality = QString(), const QString& aSizes = QString())
{
    return CFormatAlternative(aSwitches, CFormatAlternative::nameList(aRequires), aQuality,
                              CFormatAlternative::nameList(aSizes));
}

// Builds a format with its alternatives in order of preference. aMuxer names the muxer when the
// switches hold no -f, and aNeeds lists the kinds of stream the source must have.
CFormatInfo format(const QString& aName, const QString& aExtension,
                   const QList<CFormatAlternative>& aWays, const QString& aMuxer = QString(),
                   const QString& aNeeds = QString())
{
    return CFormatInfo(aName, QString(), aExtension, aWays, aMuxer,
                       CFormatAlternative::nameList(aNeeds));
}

// The source for most command rows. Its 25 fps leads to PAL and its 320x240 picture with square
// pixels to the fitted sizes, so the expected arguments follow from these numbers.
const QString kVideoAndAudio = QStringLiteral(
    "Input #0, avi, from 'a.avi':\n"
    "  Duration: 00:00:05.00, start: 0.000000, bitrate: 1200 kb/s\n"
    "  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 320x240 [SAR 1:1 "
    "DAR 4:3], 1045 kb/s, 25 fps, 25 tbr, 25 tbn\n"
    "  Stream #0:1: Audio: mp3 (U[0][0][0] / 0x0055), 44100 Hz, mono, fltp, 64 kb/s\n");

} // namespace

class TestFormatSupport : public QObject
{
    Q_OBJECT

private slots:
    void readsTheListings();
    void writability_data();
    void writability();
    void missingStream_data();
    void missingStream();
    void sourceFacts_data();
    void sourceFacts();
    void televisionNorm_data();
    void televisionNorm();
    void fittingSize_data();
    void fittingSize();
    void arguments_data();
    void arguments();
};

void TestFormatSupport::readsTheListings()
{
    const CEncoderCapabilities read = capabilities();
    QVERIFY(read.isKnown());
    QCOMPARE(read.version(), QStringLiteral("5.1.9-0+deb12u1"));
    QVERIFY(read.hasMuxer(QStringLiteral("3gp")));
    // The listing gives this muxer one more leading column, so names must be found without relying
    // on a fixed position.
    QVERIFY(read.hasMuxer(QStringLiteral("ass")));
    // The flic line has a D and no E, so ffmpeg can read the format but not write it.
    QVERIFY2(!read.hasMuxer(QStringLiteral("flic")), "a demuxer only");
    // "Muxing" stands in the legend above the dashes; reading the legend as entries would make it
    // a muxer.
    QVERIFY(!read.hasMuxer(QStringLiteral("Muxing")));
    QVERIFY(read.hasEncoder(QStringLiteral("libx264")));
    // Found through "(codec mp3)" on the libmp3lame line, since no encoder is itself called mp3 in
    // this listing.
    QVERIFY2(read.hasEncoder(QStringLiteral("mp3")), "a codec that has an encoder");
    QVERIFY(read.hasEncoder(QStringLiteral("h263")));
    // Known as the default codec of a muxer, which does not make it a codec with an encoder.
    QVERIFY(!read.hasEncoder(QStringLiteral("amr_nb")));
    QCOMPARE(read.defaultCodec(QStringLiteral("3gp"), CEncoderCapabilities::Audio),
             QStringLiteral("amr_nb"));
    // The help for amr names no video codec, and that gives an empty string rather than some other
    // codec.
    QCOMPARE(read.defaultCodec(QStringLiteral("amr"), CEncoderCapabilities::Video), QString());

    // Capabilities that were not read answer yes to both questions, so a failed query leaves a
    // format to be tried instead of ruling it out.
    const CEncoderCapabilities unread;
    QVERIFY(!unread.isKnown());
    QVERIFY(unread.hasMuxer(QStringLiteral("anything")));
    QVERIFY(unread.hasEncoder(QStringLiteral("anything")));
}

// "known" chooses between the canned capabilities and unread ones. A null "chosen" beside an empty
// reason means that the format's own switches are expected.
void TestFormatSupport::writability_data()
{
    QTest::addColumn<CFormatInfo>("format");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("chosen");

    const CFormatInfo flic = format("FLIC", "fli", {way(QString())});
    QTest::newRow("no muxer") << flic << true << "FLIC: this ffmpeg has no muxer for FLI files"
                              << QString();
    // The same format as in the row before, but with unread capabilities: no reason to refuse, so
    // its single way is chosen.
    QTest::newRow("nothing known: tried") << flic << false << QString() << QString();
    // The switches name no codec, so the muxer's default counts, and amr_nb has no encoder here.
    QTest::newRow("muxer's default codec has no encoder")
        << format("AMR", "amr", {way("-f amr")}) << true << "AMR: this ffmpeg has no amr_nb encoder"
        << QString();
    // The first way requires libopencore_amrnb, which is not listed. The second names aac and
    // leaves the video to the default h263, and both of these have encoders.
    QTest::newRow("required encoder missing: next way")
        << format("3GP", "3gp",
                  {way("-f 3gp -ar 8000", "libopencore_amrnb"), way("-f 3gp -acodec aac")})
        << true << QString() << "-f 3gp -acodec aac";
    // Both ways fail, the second because the default amr_nb has no encoder. The reason given is
    // that of the first way, the one the format prefers.
    QTest::newRow("named encoder missing: preferred way's reason")
        << format("3GP", "3gp", {way("-f 3gp -acodec libopencore_amrnb"), way("-f 3gp")}) << true
        << "3GP: this ffmpeg has no libopencore_amrnb encoder" << QString();
    // With -vn and -an neither default codec is used, so the lacking amr_nb does not matter.
    QTest::newRow("dropped streams need no encoder")
        << format("X", "x", {way("-f 3gp -vn -an")}) << true << QString() << "-f 3gp -vn -an";
    // Without -f the format's own muxer counts. The audio then defaults to avi's mp3, which
    // libmp3lame provides.
    QTest::newRow("muxer named by the format") << format("WMV", "wmv", {way("-vcodec h263")}, "avi")
                                               << true << QString() << "-vcodec h263";
    // The default video codec of avi is mpeg4, which has no encoder here; copying the stream makes
    // that irrelevant.
    QTest::newRow("copy needs no encoder")
        << format("X", "x", {way("-f avi -c:v copy -acodec aac")}) << true << QString()
        << "-f avi -c:v copy -acodec aac";
}

void TestFormatSupport::writability()
{
    QFETCH(CFormatInfo, format);
    QFETCH(bool, known);
    QFETCH(QString, reason);
    QFETCH(QString, chosen);
    const CEncoderCapabilities read = known ? capabilities() : CEncoderCapabilities();
    QCOMPARE(CFormatSupport::unwritableReason(format, read), reason);
    const CFormatAlternative* alternative = CFormatSupport::chosenAlternative(format, read);
    // The two functions must agree: there is no alternative exactly when there is a reason. A
    // caller can thus rely on either answer.
    QCOMPARE(alternative == nullptr, !reason.isEmpty());
    if (alternative)
        QCOMPARE(alternative->switches, chosen.isNull() ? format.ffmpeg : chosen);
}

void TestFormatSupport::missingStream_data()
{
    QTest::addColumn<QString>("needs");
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<QString>("reason");

    // The "(und)" language tag after the stream number must not hide the kind of stream.
    const QString videoOnly = QStringLiteral(
        "  Stream #0:0(und): Video: h264 (High), yuv420p(progressive), 640x360, 25 fps\n");
    const QString audioOnly = QStringLiteral("  Stream #0:0: Audio: pcm_s16le, 44100 Hz, mono\n");
    QTest::newRow("audio format, video only")
        << "audio" << videoOnly << "a b.avi has no audio stream";
    QTest::newRow("video format, audio only")
        << "video" << audioOnly << "a b.avi has no video stream";
    QTest::newRow("subtitle format")
        << "subtitle" << kVideoAndAudio << "a b.avi has no subtitle stream";
    QTest::newRow("has it") << "audio" << kVideoAndAudio << QString();
    // A format that lists two kinds needs both of them; the reason names the one that is missing.
    QTest::newRow("needs both, has video only")
        << "video audio" << videoOnly << "a b.avi has no audio stream";
    QTest::newRow("takes any") << QString() << audioOnly << QString();
    // Without stream lines nothing is known about the source, and it is not refused on that
    // ground.
    QTest::newRow("nothing known") << "audio" << QString() << QString();
}

void TestFormatSupport::missingStream()
{
    QFETCH(QString, needs);
    QFETCH(QString, probeOutput);
    QFETCH(QString, reason);
    // The path has a folder and a space. The expected reasons hold the bare file name, with its
    // space kept.
    const CFormatInfo needing = format("X", "x", {way("-f x")}, QString(), needs);
    QCOMPARE(CFormatSupport::missingStreamReason(
                 needing, CSourceFacts::fromProbeOutput(probeOutput), "/media/a b.avi"),
             reason);
}

void TestFormatSupport::sourceFacts_data()
{
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("rate");

    QTest::newRow("video and audio") << kVideoAndAudio << "va" << QSize(320, 240) << 25.0;
    // Older output numbers streams with a dot and may lack an fps value, so the rate comes from
    // tbr. The size must be 720x480, not numbers from the aspect ratios beside it.
    QTest::newRow("rate from tbr, language tag, old numbering")
        << QStringLiteral("    Stream #0.0(eng): Video: mpeg2video (Main), yuv420p(tv, "
                          "top first), 720x480 [SAR 8:9 DAR 4:3], 29.97 tbr, 90k tbn\n"
                          "    Stream #0.1(eng): Subtitle: dvd_subtitle\n")
        << "vs" << QSize(720, 480) << 29.97;
    // The second video stream is a cover picture. Neither its 300x300 size nor its 90k tbr may
    // replace the values of the first.
    QTest::newRow("first video stream decides")
        << QStringLiteral("  Stream #0:0: Video: h264, yuv420p, 1280x720, 50 fps, 50 tbr\n"
                          "  Stream #0:1: Video: mjpeg, yuvj420p, 300x300, 90k tbr "
                          "(attached pic)\n")
        << "v" << QSize(1280, 720) << 50.0;
    // The result for output without streams: no kinds, an invalid size and a rate of 0.
    QTest::newRow("no stream lines") << QStringLiteral("Input #0, wav\n") << "" << QSize() << 0.0;
}

void TestFormatSupport::sourceFacts()
{
    QFETCH(QString, probeOutput);
    QFETCH(QString, kinds);
    QFETCH(QSize, size);
    QFETCH(double, rate);
    const CSourceFacts facts = CSourceFacts::fromProbeOutput(probeOutput);
    // Facts count as known once a stream was recognised, so an empty "kinds" stands for unknown.
    QCOMPARE(facts.isKnown(), !kinds.isEmpty());
    QCOMPARE(facts.has(CEncoderCapabilities::Video), kinds.contains('v'));
    QCOMPARE(facts.has(CEncoderCapabilities::Audio), kinds.contains('a'));
    QCOMPARE(facts.has(CEncoderCapabilities::Subtitle), kinds.contains('s'));
    QCOMPARE(facts.frameSize(), size);
    QCOMPARE(facts.frameRate(), rate);
}

// The norm is chosen by the nearer rate, with 50 and 59.94 taken as field rates of the same two
// norms, and PAL as the answer for rates that say nothing.
void TestFormatSupport::televisionNorm_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("norm");
    QTest::newRow("25") << 25.0 << "pal";
    QTest::newRow("50 fields") << 50.0 << "pal";
    QTest::newRow("29.97") << 29.97 << "ntsc";
    QTest::newRow("30") << 30.0 << "ntsc";
    QTest::newRow("59.94") << 59.94 << "ntsc";
    // 24 is 1 away from 25 but 5.97 away from 29.97.
    QTest::newRow("24, nearer 25") << 24.0 << "pal";
    QTest::newRow("unknown") << 0.0 << "pal";
    // Infinity and NaN need rows of their own, because comparisons with NaN are false and could
    // lead to either branch.
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "pal";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "pal";
}

void TestFormatSupport::televisionNorm()
{
    QFETCH(double, rate);
    QFETCH(QString, norm);
    QCOMPARE(CConvertCommand::televisionNorm(rate), norm);
}

void TestFormatSupport::fittingSize_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("fitting");
    QTest::newRow("smallest that holds it") << QSize(160, 120) << QSize(176, 144);
    // 320x240 exceeds 176x144 in both directions, so the next size up is taken.
    QTest::newRow("between") << QSize(320, 240) << QSize(352, 288);
    QTest::newRow("exact") << QSize(176, 144) << QSize(176, 144);
    QTest::newRow("larger than all: largest") << QSize(640, 360) << QSize(352, 288);
    // The height would fit either size, but 400 is wider than both, so no size holds the picture
    // and the largest is used.
    QTest::newRow("wide, low") << QSize(400, 100) << QSize(352, 288);
    // An invalid size, as from a source that could not be probed, also gets the largest.
    QTest::newRow("unknown") << QSize() << QSize(352, 288);
}

void TestFormatSupport::fittingSize()
{
    QFETCH(QSize, wanted);
    QFETCH(QSize, fitting);
    // The sizes are passed largest first, while the arguments rows list the smallest first, so the
    // choice must not depend on their order.
    QCOMPARE(CConvertCommand::fittingSize({"352x288", "176x144"}, wanted), fitting);
}

// The dv and h261 muxers are not in the canned listing, and the rows still expect a complete
// command: refusing a format is left to unwritableReason().
void TestFormatSupport::arguments_data()
{
    QTest::addColumn<CFormatInfo>("format");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("probeOutput");
    QTest::addColumn<QStringList>("middle"); // between the source and the output path

    // "{norm}" is replaced while the command is built, giving "pal-dv" or "ntsc-dv".
    const CFormatInfo dv = format("DV", "dv", {way("-target {norm}-dv")}, "dv");
    QTest::newRow("norm from the source's rate")
        << dv << QString() << kVideoAndAudio << QStringList{"-target", "pal-dv"};
    // The rate the user chose wins over the 25 fps of the source. User options come before the
    // format's switches, and their leading space must not produce an empty argument.
    QTest::newRow("norm from the chosen rate")
        << dv << " -r 29.97" << kVideoAndAudio << QStringList{"-r", "29.97", "-target", "ntsc-dv"};

    // This format allows two fixed sizes and carries quality switches, so its rows cover both the
    // scaling filter and the rule for leaving out the quality.
    const CFormatInfo h261 =
        format("H261", "h261", {way("-f h261", {}, "-q:v 3", "176x144 352x288")});
    // Scaled by the shape the source is shown at, its pixels' shape included.
    const QString fit176 =
        QStringLiteral("scale=w='trunc(min(176,144*dar*1/1)/2)*2':h='trunc(min(144,176*1/(1*dar))/"
                       "2)*2',setsar=1/1,pad=176:144:(ow-iw)/2:(oh-ih)/2");
    // For the 320x240 source, shown at 4:3, the width is min(352, 288 * 4/3 = 384) = 352 and the
    // height min(288, 352 / (4/3) = 264) = 264. Dividing by 2, truncating and doubling keeps both
    // even. The padding then centres the picture, with (288 - 264) / 2 = 12 lines above and below.
    const QString fit352 =
        QStringLiteral("scale=w='trunc(min(352,288*dar*1/1)/2)*2':h='trunc(min(288,352*1/(1*dar))/"
                       "2)*2',setsar=1/1,pad=352:288:(ow-iw)/2:(oh-ih)/2");
    // 320x240 does not fit into 176x144, hence 352x288. The quality switches come last, as the
    // user gave no video bitrate.
    QTest::newRow("size fitted from the source, quality without a bitrate")
        << h261 << QString() << kVideoAndAudio
        << QStringList{"-f", "h261", "-vf", fit352, "-q:v", "3"};
    // The -s option disappears from the command, since the encoder would reject 160x120; it only
    // selects 176x144 as the fitting size. The plain -b counts as a video bitrate, so -q:v is left
    // out, and -ar passes through unchanged.
    QTest::newRow("the chosen size is fitted, not asked of the encoder")
        << h261 << " -s 160x120 -b 512k -ar 22050" << kVideoAndAudio
        << QStringList{"-b", "512k", "-ar", "22050", "-f", "h261", "-vf", fit176};
    // A quality setting would compete with the bitrate the user asked for, so it is dropped for
    // this spelling as well.
    QTest::newRow("video bitrate as -b:v keeps the encoder's own")
        << format("AVI", "avi", {way("-f avi", {}, "-q:v 3")}) << " -b:v 1M" << QString()
        << QStringList{"-b:v", "1M", "-f", "avi"};
    // -ab begins like a bitrate option but concerns the sound, so the video quality stays.
    QTest::newRow("an audio bitrate is not a video bitrate")
        << format("AVI", "avi", {way("-f avi", {}, "-q:v 3")}) << " -ab 128k" << QString()
        << QStringList{"-ab", "128k", "-f", "avi", "-q:v", "3"};
    // The command must use the same way that chosenAlternative() finds for these capabilities: the
    // second, as the first needs an encoder that is not there.
    QTest::newRow("the way the encoder can run")
        << format("3GP", "3gp",
                  {way("-f 3gp -ar 8000", "libopencore_amrnb"), way("-f 3gp -acodec aac")})
        << QString() << QString() << QStringList{"-f", "3gp", "-acodec", "aac"};
}

void TestFormatSupport::arguments()
{
    QFETCH(CFormatInfo, format);
    QFETCH(QString, options);
    QFETCH(QString, probeOutput);
    QFETCH(QStringList, middle);
    const QStringList arguments =
        CConvertCommand::arguments("in.avi", options, format, capabilities(),
                                   CSourceFacts::fromProbeOutput(probeOutput), "out.x");
    // Expected in every row, just before the output path: the source's tags and chapters are taken
    // over from input 0.
    const QStringList tags{"-map_metadata", "0", "-map_chapters", "0"};
    // The fixed parts are added here, so a row states just what varies. The order is compared too,
    // since ffmpeg applies options to the next file named after them.
    QCOMPARE(arguments, QStringList({"-y", "-i", "in.avi"}) + middle + tags + QStringList{"out.x"});
}

QTEST_GUILESS_MAIN(TestFormatSupport)
#include "tst_formatsupport.moc"
