/*
 * Checks which streams of a source are kept for an output format, and which ffmpeg arguments and
 * warning sentences follow from that choice. Source facts come from probe text held as constants,
 * or are built by hand, and the muxers' abilities come from a small table rendered as ffmpeg
 * listings and read back through CEncoderCapabilities. The plan() helpers join both with a format
 * from one catalogue shared by the tests and loaded on first use. The tests then compare the
 * resulting mapping's kept and dropped streams, its argument list and its warning.
 */
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"
#include "engine/CStreamMapping.h"

#include <QtTest>

namespace {

// What ffmpeg 5.1 prints for a clip with two audio languages and two subtitle tracks; 4.1 prints
// the same stream lines with other indentation and without the stream ids in brackets.
const QString kTwoLanguages = QStringLiteral(
    "Input #0, matroska,webm, from 'two.mkv':\n"
    "  Metadata:\n"
    "    title           : Two langs\n"
    "  Duration: 00:00:04.02, start: 0.000000, bitrate: 429 kb/s\n"
    "  Stream #0:0: Video: h264 (Constrained Baseline), yuv420p(progressive), 160x120 [SAR 1:1 "
    "DAR 4:3], 25 fps, 25 tbr, 1k tbn\n"
    "    Metadata:\n"
    "      ENCODER         : Lavc59.37.100 libx264\n"
    "  Stream #0:1(eng): Audio: aac (LC), 44100 Hz, mono, fltp\n"
    "    Metadata:\n"
    "      title           : English\n"
    "  Stream #0:2(ger): Audio: aac (LC), 44100 Hz, mono, fltp (default)\n"
    "    Metadata:\n"
    "      title           : Deutsch\n"
    "  Stream #0:3(eng): Subtitle: subrip\n"
    "  Stream #0:4(fre): Subtitle: subrip\n"
    "    Metadata:\n"
    "      title           : Francais\n");
// The cover is listed as an ordinary Video stream; "(attached pic)" at the end of its line is what
// marks it as a cover. The sound comes first here, so the cover is input stream 1 but the first
// video stream.
const QString kCoverArt =
    QStringLiteral("Input #0, mp3, from 'song.mp3':\n"
                   "  Duration: 00:00:05.04, start: 0.025056, bitrate: 65 kb/s\n"
                   "  Stream #0:0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\n"
                   "  Stream #0:1: Video: mjpeg (Baseline), yuvj420p(pc), 300x300 [SAR 1:1 DAR "
                   "1:1], 90k tbr, 90k tbn (attached pic)\n");
// One moving picture and one sound track without subtitles, with the stream ids in brackets that
// kTwoLanguages lacks.
const QString kVideoClip = QStringLiteral(
    "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'clip.mp4':\n"
    "  Duration: 00:00:02.00, start: 0.000000, bitrate: 300 kb/s\n"
    "  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), "
    "160x120, 25 fps, 25 tbr, 12800 tbn (default)\n"
    "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp "
    "(default)\n");
// A DVD's streams; the subtitle is drawn as pictures.
CSourceFacts pictureSubtitleSource()
{
    CSourceFacts facts;
    const QList<QPair<CStreamFacts::Kind, QString>> streams{
        {CStreamFacts::Video, "mpeg2video"},
        {CStreamFacts::Audio, "ac3"},
        {CStreamFacts::Subtitle, "dvd_subtitle"}};
    for (const auto& [kind, codec] : streams) {
        CStreamFacts stream;
        // The index is the number of streams added so far, giving 0, 1 and 2. The tests compare
        // these with the kept indexes, so it must be taken before addStream().
        stream.mIndex = int(facts.streams().size());
        stream.mKind = kind;
        stream.mCodec = codec;
        // No probe text is parsed for this source, so the flag has to be set by hand.
        stream.mBitmapSubtitle = kind == CStreamFacts::Subtitle;
        facts.addStream(stream);
    }
    return facts;
}

// The muxers' defaults as "-h muxer=NAME" prints them; mp4 and mov print no subtitle codec.
CEncoderCapabilities capabilities()
{
    // Each row holds the muxer's name, then its default video, audio and subtitle codec. An empty
    // cell means the muxer has no such default, and a row needs all four cells because the loop
    // below reads each of them.
    const QList<QStringList> muxers{
        {"matroska", "h264", "vorbis", "ass"},
        {"mp4", "h264", "aac", ""},
        {"mov", "h264", "aac", ""},
        {"webm", "vp9", "opus", "webvtt"},
        {"avi", "mpeg4", "mp3", ""},
        {"mp3", "png", "mp3", ""},
        {"flac", "png", "flac", ""},
        {"ipod", "h264", "aac", ""},
        {"wav", "", "pcm_s16le", ""},
        {"gif", "gif", "", ""},
        {"ass", "", "", "ass"},
        {"nut", "mpeg4", "vorbis", ""},
    };
    // The text imitates ffmpeg's own list of formats: a heading, a line of dashes, then one line
    // for each format, where E means that it can be written.
    QString listing = QStringLiteral("File formats:\n --\n");
    for (const QStringList& muxer : muxers)
        listing += QStringLiteral("  E %1   %1\n").arg(muxer.first());
    CEncoderCapabilities capabilities;
    capabilities.readMuxers(listing);
    for (const QStringList& muxer : muxers) {
        QString help;
        const char* kinds[] = {"video", "audio", "subtitle"};
        for (int kind = 0; kind < 3; ++kind) {
            // An empty cell leaves its line out altogether. The wav row thus yields the single
            // line "Default audio codec: pcm_s16le.", and its help says nothing of video or
            // subtitles.
            if (!muxer.at(kind + 1).isEmpty())
                help += QStringLiteral("    Default %1 codec: %2.\n")
                            .arg(QLatin1String(kinds[kind]), muxer.at(kind + 1));
        }
        capabilities.readMuxerHelp(muxer.first(), help);
    }
    return capabilities;
}

// The catalogue lives until the program ends, so the format pointers that plan() takes from it
// stay valid between calls. Loading is tried again on a later call if the catalogue is still
// empty.
const CCatalogue& catalogue()
{
    static CCatalogue catalogue;
    if (catalogue.outputFormatNames().isEmpty())
        catalogue.load();
    return catalogue;
}

// An unknown format name gives a default-constructed mapping instead of a failure, so a misspelt
// name in a test shows up only in the later checks.
CStreamMapping plan(const QString& aFormat, const CSourceFacts& aSource,
                    const CEncoderCapabilities& aCapabilities = capabilities())
{
    const CFormatInfo* format = catalogue().outputFormat(aFormat);
    if (!format)
        return {};
    // Where no alternative is chosen for these capabilities, the format's first one is used. The
    // format must therefore have at least one alternative.
    const CFormatAlternative* way = CFormatSupport::chosenAlternative(*format, aCapabilities);
    return CStreamMapping::plan(*format, way ? *way : format->alternatives.first(), aCapabilities,
                                aSource);
}

CStreamMapping plan(const QString& aFormat, const QString& aProbeOutput,
                    const CEncoderCapabilities& aCapabilities = capabilities())
{
    return plan(aFormat, CSourceFacts::fromProbeOutput(aProbeOutput), aCapabilities);
}

// The indexes are those of the input streams, in the order the mapping keeps them. The tests
// compare whole lists, so a changed order fails as well.
QList<int> keptIndexes(const CStreamMapping& aMapping)
{
    QList<int> indexes;
    for (const CStreamFacts& stream : aMapping.kept())
        indexes << stream.mIndex;
    return indexes;
}

// The value given to aSwitch in aArguments, or "(none)".
QString valueOf(const QStringList& aArguments, const QString& aSwitch)
{
    // Only the first occurrence of the switch is looked at. A switch that is absent and one that
    // stands last without a value both give "(none)".
    const qsizetype at = aArguments.indexOf(aSwitch);
    return at >= 0 && at + 1 < aArguments.size() ? aArguments.at(at + 1) : QStringLiteral("(none)");
}

CSourceFacts facts(const QString& aProbeOutput)
{
    return CSourceFacts::fromProbeOutput(aProbeOutput);
}

} // namespace

// Lets a test table have a column of this type. It has to stand outside the unnamed namespace and
// before the first addColumn() or QFETCH that uses the type.
Q_DECLARE_METATYPE(CSourceFacts)

class tst_StreamMapping : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the function ending in _data once to fill the table, then runs the test of the
    // same name for each row.
    void keepsWhatTheContainerHolds_data();
    void keepsWhatTheContainerHolds();
    void convertsSubtitlesAndNamesTracks_data();
    void convertsSubtitlesAndNamesTracks();
    void marksTheOneTrackDefault();
    void namesEveryDroppedTrack();
    void keepsTheFilesTagsAlways();
    void leavesTheChoiceToAnUnknownEncoder();
};

void tst_StreamMapping::keepsWhatTheContainerHolds_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<CSourceFacts>("source");
    QTest::addColumn<QList<int>>("kept");
    // Counts the streams reported as lost, not every stream left out. Two languages to MP3 keeps 1
    // of 5 streams and reports 3: the other audio track and two subtitles, but not the picture.
    QTest::addColumn<int>("dropped");

    QTest::newRow("two languages to MATROSKA")
        << "MATROSKA" << facts(kTwoLanguages) << QList<int>{0, 1, 2, 3, 4} << 0;
    QTest::newRow("two languages to MP4")
        << "MP4" << facts(kTwoLanguages) << QList<int>{0, 1, 2, 3, 4} << 0;
    QTest::newRow("two languages to MOV")
        << "MOV" << facts(kTwoLanguages) << QList<int>{0, 1, 2, 3, 4} << 0;
    QTest::newRow("two languages to WEBM")
        << "WEBM" << facts(kTwoLanguages) << QList<int>{0, 1, 2, 3, 4} << 0;
    // One audio track: the default one; no subtitles at all.
    QTest::newRow("two languages to AVI") << "AVI" << facts(kTwoLanguages) << QList<int>{0, 2} << 3;
    // Both subtitle tracks too, as plain text.
    QTest::newRow("two languages to NUT")
        << "NUT" << facts(kTwoLanguages) << QList<int>{0, 1, 2, 3, 4} << 0;
    // An audio format wants the sound: the picture is no loss, the subtitles are.
    QTest::newRow("two languages to MP3") << "MP3" << facts(kTwoLanguages) << QList<int>{2} << 3;
    QTest::newRow("cover art to MP3") << "MP3" << facts(kCoverArt) << QList<int>{0, 1} << 0;
    QTest::newRow("cover art to FLAC") << "FLAC" << facts(kCoverArt) << QList<int>{0, 1} << 0;
    QTest::newRow("cover art to M4A") << "M4A" << facts(kCoverArt) << QList<int>{0, 1} << 0;
    // A cover that cannot be kept counts as a loss, unlike the moving picture left out in "video
    // to MP3" below.
    QTest::newRow("cover art to WAV") << "WAV" << facts(kCoverArt) << QList<int>{0} << 1;
    // A cover is no moving video for a video format.
    QTest::newRow("cover art to AVI") << "AVI" << facts(kCoverArt) << QList<int>{0} << 1;
    QTest::newRow("video to MP3") << "MP3" << facts(kVideoClip) << QList<int>{1} << 0;
    QTest::newRow("video to M4A") << "M4A" << facts(kVideoClip) << QList<int>{1} << 0;
    // A picture format without sound is what the user chose.
    QTest::newRow("video to GIF") << "GIF" << facts(kVideoClip) << QList<int>{0} << 0;
    // Only the first subtitle track is kept and the second is reported. The picture and both audio
    // tracks are left out without being counted.
    QTest::newRow("subtitles to ASS") << "ASS" << facts(kTwoLanguages) << QList<int>{3} << 1;
    QTest::newRow("picture subtitle to MATROSKA")
        << "MATROSKA" << pictureSubtitleSource() << QList<int>{0, 1, 2} << 0;
    // The same subtitle that MATROSKA keeps is lost here, because MP4 takes subtitles only as
    // text.
    QTest::newRow("picture subtitle to MP4")
        << "MP4" << pictureSubtitleSource() << QList<int>{0, 1} << 1;
}

void tst_StreamMapping::keepsWhatTheContainerHolds()
{
    QFETCH(QString, format);
    QFETCH(CSourceFacts, source);
    QFETCH(QList<int>, kept);
    QFETCH(int, dropped);

    // Without this check a name missing from the catalogue would yield an empty mapping and fail
    // further down with a less telling message.
    QVERIFY2(catalogue().outputFormat(format), qPrintable(format));
    const CStreamMapping mapping = plan(format, source);
    QVERIFY(mapping.choosesStreams());
    QCOMPARE(keptIndexes(mapping), kept);
    QCOMPARE(mapping.dropped().size(), dropped);
    // There is a warning exactly when something was dropped.
    QCOMPARE(mapping.warning().isEmpty(), dropped == 0);
    const QStringList arguments = mapping.arguments();
    // The count compares whole arguments, so "-map_metadata" and "-map_chapters" are not taken for
    // "-map".
    QCOMPARE(arguments.count(QStringLiteral("-map")), kept.size());
    // "0:2" means stream 2 of the first input file, so the input index is used here and not the
    // position in the output.
    for (const int index : kept)
        QVERIFY(arguments.contains(QStringLiteral("0:%1").arg(index)));
}

void tst_StreamMapping::convertsSubtitlesAndNamesTracks_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<CSourceFacts>("source");
    QTest::addColumn<QString>("subtitleCodec");
    // The value of the first metadata switch for the first audio track kept, or "(none)" where the
    // format needs no such switch.
    QTest::addColumn<QString>("audioName");

    QTest::newRow("MATROSKA takes SubRip as it is") << "MATROSKA" << facts(kTwoLanguages) << "copy"
                                                    << "(none)";
    // The mp4 row above has no default subtitle codec, so mov_text cannot come from the muxer's
    // help. The track's title is passed as handler_name.
    QTest::newRow("MP4 takes its own text") << "MP4" << facts(kTwoLanguages) << "mov_text"
                                            << "handler_name=English";
    QTest::newRow("MOV takes its own text") << "MOV" << facts(kTwoLanguages) << "mov_text"
                                            << "handler_name=English";
    QTest::newRow("WEBM takes WebVTT") << "WEBM" << facts(kTwoLanguages) << "webvtt"
                                       << "(none)";
    // The pictures are copied even though the muxer's default subtitle codec, ass, is a text
    // format.
    QTest::newRow("MATROSKA takes DVD pictures as they are")
        << "MATROSKA" << pictureSubtitleSource() << "copy"
        << "(none)";
}

void tst_StreamMapping::convertsSubtitlesAndNamesTracks()
{
    QFETCH(QString, format);
    QFETCH(CSourceFacts, source);
    QFETCH(QString, subtitleCodec);
    QFETCH(QString, audioName);

    const QStringList arguments = plan(format, source).arguments();
    // The number after "s:" or "a:" counts the output streams of that kind from 0. For
    // kTwoLanguages "s:0" is input stream 3 and "a:0" is input stream 1.
    QCOMPARE(valueOf(arguments, QStringLiteral("-c:s:0")), subtitleCodec);
    QCOMPARE(valueOf(arguments, QStringLiteral("-metadata:s:a:0")), audioName);
}

void tst_StreamMapping::marksTheOneTrackDefault()
{
    // Where both are kept, the source's choice of default stands.
    const QStringList both = plan(QStringLiteral("MP4"), kTwoLanguages).arguments();
    // The source marks its second audio track, input stream 2, as default. The first one is given
    // an explicit 0, and so is the first subtitle track, which the source does not mark.
    QCOMPARE(valueOf(both, QStringLiteral("-disposition:a:0")), QStringLiteral("0"));
    QCOMPARE(valueOf(both, QStringLiteral("-disposition:a:1")), QStringLiteral("default"));
    QCOMPARE(valueOf(both, QStringLiteral("-disposition:s:0")), QStringLiteral("0"));
    // A cover stays a cover, copied as it is.
    const QStringList song = plan(QStringLiteral("MP3"), kCoverArt).arguments();
    QCOMPARE(valueOf(song, QStringLiteral("-c:v:0")), QStringLiteral("copy"));
    QCOMPARE(valueOf(song, QStringLiteral("-disposition:v:0")), QStringLiteral("attached_pic"));
    // The one track of a one-track container plays by default, whatever the source said.
    const QString untagged =
        QString(kTwoLanguages).replace(QStringLiteral(" (default)"), QString());
    // With no track marked, AVI keeps the first audio track, input stream 1; with the mark in
    // place it keeps stream 2.
    const CStreamMapping first = plan(QStringLiteral("AVI"), untagged);
    QCOMPARE(keptIndexes(first), (QList<int>{0, 1}));
    QCOMPARE(valueOf(first.arguments(), QStringLiteral("-disposition:a:0")),
             QStringLiteral("default"));
}

void tst_StreamMapping::namesEveryDroppedTrack()
{
    // The warning holds one sentence a line. Tracks are numbered from 1 within their kind, so
    // input stream 3 is "Subtitle track 1", and the brackets hold the language and the title as
    // far as they are known.
    const QStringList sentences = plan(QStringLiteral("AVI"), kTwoLanguages).warning().split('\n');
    QCOMPARE(sentences, (QStringList{
                            "Audio track 1 (eng, English) was not kept: AVI holds one audio track.",
                            "Subtitle track 1 (eng) was not kept: AVI holds no subtitles.",
                            "Subtitle track 2 (fre, Francais) was not kept: AVI holds no "
                            "subtitles.",
                        }));
    // The reason differs from that for AVI: the container does hold subtitles, but not of this
    // kind. With neither language nor title the brackets are left out.
    QCOMPARE(plan(QStringLiteral("MP4"), pictureSubtitleSource()).warning(),
             QStringLiteral("Subtitle track 1 was not kept: it is drawn as pictures, and MP4 "
                            "holds text subtitles only."));
    QCOMPARE(plan(QStringLiteral("WAV"), kCoverArt).warning(),
             QStringLiteral("Cover picture 1 was not kept: WAV holds no cover pictures."));
}

void tst_StreamMapping::keepsTheFilesTagsAlways()
{
    // The recording date survives only when the tags are asked for by name.
    for (const CStreamMapping& mapping :
         {plan(QStringLiteral("MP4"), kVideoClip), plan(QStringLiteral("GIF"), kVideoClip),
          plan(QStringLiteral("MP4"), kVideoClip, CEncoderCapabilities())}) {
        // Both switches must be there with sound and picture, with the picture alone, and with
        // capabilities that know no muxer. The value 0 names the first input file.
        const QStringList arguments = mapping.arguments();
        QCOMPARE(valueOf(arguments, QStringLiteral("-map_metadata")), QStringLiteral("0"));
        QCOMPARE(valueOf(arguments, QStringLiteral("-map_chapters")), QStringLiteral("0"));
    }
}

void tst_StreamMapping::leavesTheChoiceToAnUnknownEncoder()
{
    // Capabilities that have read no listing know nothing of what the container holds, so the
    // mapping must neither pick streams nor claim that any were lost. Without "-map", ffmpeg makes
    // its own choice.
    const CStreamMapping mapping =
        plan(QStringLiteral("AVI"), kTwoLanguages, CEncoderCapabilities());
    QVERIFY(!mapping.choosesStreams());
    QVERIFY(!mapping.arguments().contains(QStringLiteral("-map")));
    QVERIFY(mapping.warning().isEmpty());
    // The other unknown: the muxers are known, but an empty probe text describes no streams to
    // choose from.
    QVERIFY(!plan(QStringLiteral("AVI"), QString()).choosesStreams());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(tst_StreamMapping)
#include "tst_streammapping.moc"
