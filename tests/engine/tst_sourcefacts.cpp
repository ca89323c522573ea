/*
 * Tests how the probe's text becomes facts about a source: streams, tags, chapters and duration.
 * Text from fixture files or written in place goes through CSourceFacts, CMediaInfo or
 * CProbeTextReader, and the result is compared with expected values, in several tests as the
 * readable lines that summary() builds. Other cases cover text that imitates headers, input past
 * the reader's bounds and input cut at awkward places. A reader fed by hand takes its addData()
 * calls in order, then finish(), before its results are read.
 */
#include "StreamSummary.h"
#include "engine/CMediaInfo.h"
#include "engine/CProbeTextReader.h"
#include "engine/CSourceFacts.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file, so a caller that
// needs the text has to check for that, as fixtures() does.
QByteArray readFixture(const QString& aName)
{
    QFile file(QStringLiteral(KALVENOR_FIXTURES "/") + aName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The facts of each stream, read from the probe form's text of three encoder generations. The
// same rows are what the library's reader must give (tst_probeworker).
class TestSourceFacts : public QObject
{
    Q_OBJECT

public:
    // One line a stream, then the container's duration, tags and chapters: a difference shows
    // as a readable line.
    static QStringList summary(const CSourceFacts& aFacts);

private slots:
    // Qt Test calls a slot ending in _data first to build the rows, then runs the slot of the same
    // name without the suffix once for each row. Renaming one of a pair without the other breaks
    // the link.
    void fixtures_data();
    void fixtures();
    void coverIsNoVideo_data();
    void coverIsNoVideo();
    void nameWithLineBreaksIsNotRead();
    void metadataThatReadsLikeHeadersIsNotRead();
    void chosenStreams_data();
    void chosenStreams();
    void durationText_data();
    void durationText();
    void everyBoundHolds();
    void splitAnywhereReadsTheSame();
};

QStringList TestSourceFacts::summary(const CSourceFacts& aFacts)
{
    QStringList lines;
    for (const CStreamFacts& stream : aFacts.streams())
        lines << streamSummary(stream);
    lines << QStringLiteral("duration %1").arg(aFacts.duration());
    for (const CSourceFacts::Tag& tag : aFacts.tags()) {
        // The muxer's own name differs between the writing libraries; it says nothing of the file.
        if (tag.first.compare(QLatin1String("encoder"), Qt::CaseInsensitive) != 0)
            lines << QStringLiteral("tag %1=%2").arg(tag.first, tag.second);
    }
    for (const CSourceFacts::Chapter& chapter : aFacts.chapters())
        lines << chapterSummary(chapter);
    return lines;
}

void TestSourceFacts::fixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("summary");

    const QStringList versions{"4.1", "5.1", "7.1"};
    for (const QString& version : versions) {
        // Puts the fixture's file name in the first column and hands back the row, so that the
        // caller can stream the expected lines in as the second. The case "cover" of version 5.1
        // becomes the row ffmpeg-5.1-facts-cover, read from ffmpeg-5.1-facts-cover.txt.
        const auto row = [&version](const char* aCase) -> QTestData& {
            const QString name = QStringLiteral("ffmpeg-%1-facts-%2").arg(version, aCase);
            return QTest::newRow(qPrintable(name)) << name + QStringLiteral(".txt");
        };
        // 4.1 reads "language" as the language and has no disposition of subtitles to print.
        row("languages") << QStringList{
            "#0 video h264 320x240 sar1:1 25fps progressive rot0",
            "#1 audio aac 44100Hz 1ch mono lang=eng title=English default",
            "#2 audio aac 44100Hz 1ch mono lang=deu title=Deutsch",
            "#3 subtitle subrip lang=eng default",
            "#4 subtitle subrip lang=ger title=German subs",
            "duration 2.04",
            "tag title=Two langs"};
        // 4.1 gives no field order for this clip. The blanks around that word stay, so its line
        // holds two of them between 30fps and rot270.
        row("phone") << QStringList{"#0 video h264 180x320 sar1:1 30fps " +
                                        QString(version == "4.1" ? "" : "progressive") +
                                        " rot270 lang=und default",
                                    "#1 audio aac 44100Hz 1ch mono lang=und default",
                                    "duration 2",
                                    "tag major_brand=isom",
                                    "tag minor_version=512",
                                    "tag compatible_brands=isomiso2avc1mp41"};
        row("interlaced") << QStringList{"#0 video mpeg2video 720x576 sar1:1 25fps tt rot0",
                                         "#1 audio ac3 48000Hz 2ch stereo", "duration 2.01"};
        // The same lines hold for each version, so the picture counts as a cover even where the
        // text does not mark it. Its field order is unknown, which leaves two blanks before rot0,
        // and the last word is the cover flag after the title "Album cover".
        row("cover") << QStringList{
            "#0 audio mp3 44100Hz 1ch mono",
            "#1 video png 300x300 sar1:1 90000fps  rot0 title=Album cover cover", "duration 3.03",
            "tag title=Song", "tag artist=Artist"};
        row("flac") << QStringList{"#0 audio flac 96000Hz 6ch 5.1", "duration 2"};
        row("chapters") << QStringList{"#0 audio aac 44100Hz 1ch mono lang=und default",
                                       "#1 data bin_data lang=eng",
                                       "duration 2",
                                       "tag major_brand=M4A ",
                                       "tag minor_version=512",
                                       "tag compatible_brands=M4A isomiso2",
                                       "tag title=Chaptered",
                                       "chapter 0-1 One",
                                       "chapter 1-2 Two"};
    }
}

void TestSourceFacts::fixtures()
{
    QFETCH(QString, fixture);
    const QByteArray text = readFixture(fixture);
    // Without this check a missing fixture would show up as a difference in the facts and hide the
    // real cause.
    QVERIFY(!text.isEmpty());
    QTEST(summary(CSourceFacts::fromProbeOutput(QString::fromUtf8(text))), "summary");
}

void TestSourceFacts::coverIsNoVideo_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("marked as a cover") << "ffmpeg-5.1-facts-cover.txt";
    QTest::newRow("4.1, which does not mark it") << "ffmpeg-4.1-facts-cover.txt";
}

void TestSourceFacts::coverIsNoVideo()
{
    QFETCH(QString, fixture);
    const CMediaInfo info = CMediaInfo::fromProbeOutput(QString::fromUtf8(readFixture(fixture)));
    // Checked first, since facts that know nothing would also report no video.
    QVERIFY(info.mSourceFacts.isKnown());
    QVERIFY(!info.mSourceFacts.has(CEncoderCapabilities::Video));
    QVERIFY(info.mSourceFacts.has(CEncoderCapabilities::Audio));
    QVERIFY(!info.mSourceFacts.video());
    QVERIFY(!info.mSourceFacts.frameSize().isValid());
    QCOMPARE(info.mResolution, QString());
}

// The file's name is printed inside the Input line, so its line breaks start new lines that look
// like a video stream and a nine-hour duration. Handing the same name to the reader lets it tell
// the name from the real headers; the result must be one mp3 stream of 3.03 s and no resolution.
void TestSourceFacts::nameWithLineBreaksIsNotRead()
{
    const QString name = QStringLiteral("/music/a\n  Stream #0:0: Video: h264, yuv420p, "
                                        "640x480, 25 fps\r\n  Duration: 09:00:00.00.mp3");
    const QString output =
        QStringLiteral("Input #0, mp3, from '%1':\n"
                       "  Duration: 00:00:03.03, start: 0.025056, bitrate: 67 kb/s\n"
                       "  Stream #0:0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s\n"
                       "At least one output file must be specified\n")
            .arg(name);
    const CMediaInfo info = CProbeTextReader::read(output, name);
    QCOMPARE(summary(info.mSourceFacts),
             (QStringList{"#0 audio mp3 44100Hz 1ch mono", "duration 3.03"}));
    QCOMPARE(info.mDurationText, QStringLiteral("00:00:03.03"));
    QCOMPARE(info.mResolution, QString());
    QCOMPARE(info.mFormatName, QStringLiteral("mp3"));
}

// Tags are the file's to choose: whatever they say, they stay tags.
void TestSourceFacts::metadataThatReadsLikeHeadersIsNotRead()
{
    for (const char* version : {"4.1", "5.1", "7.1"}) {
        const QString fixture = QStringLiteral("ffmpeg-%1-probe-titled.txt").arg(version);
        const CSourceFacts facts =
            CSourceFacts::fromProbeOutput(QString::fromUtf8(readFixture(fixture)));
        // A second stream here would mean that the "Stream #0:5" line inside the title was taken
        // for a header; a duration of 18000 s would mean the same of its "Duration" line.
        QCOMPARE(facts.streams().size(), 1);
        QCOMPARE(facts.frameSize(), QSize(160, 120));
        QCOMPARE(facts.duration(), 3.0);
        QCOMPARE(facts.tag(QStringLiteral("TITLE")),
                 QStringLiteral("clip\nDuration: 05:00:00.00, start: 0.000000, bitrate: 9999 "
                                "kb/s\nStream #0:5: Video: h264, yuv420p, 9999x9999"));
        QCOMPARE(facts.streams().first().mTitle,
                 QStringLiteral("Duration: 05:00:00.00, start: 0.000000, bitrate: 9999 kb/s"));
    }
}

void TestSourceFacts::chosenStreams_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QSize>("displaySize");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("bitmapSubtitle");

    // Stored pixels are 64:45 wide, so 720 columns show as 720*64/45 = 1024 and the 576 lines
    // stay. 5.1(side) counts as 6 channels.
    QTest::newRow("anamorphic PAL, bitmap subtitles")
        << "  Stream #0:0: Video: mpeg2video (Main), yuv420p(tv, bottom first), 720x576 [SAR "
           "64:45 DAR 16:9], 25 fps, 25 tbr\n"
           "  Stream #0:1(eng): Audio: ac3, 48000 Hz, 5.1(side), fltp, 448 kb/s\n"
           "  Stream #0:2(eng): Subtitle: dvd_subtitle\n"
        << QSize(1024, 576) << true << 48000 << 6 << true;
    // A quarter turn swaps 1920x1080 into 1080x1920. The audio values come from stream 2, which is
    // marked default; the first audio stream would give 44100 Hz and 2 channels.
    QTest::newRow("portrait, the default audio track is the second")
        << "  Stream #0:0: Video: h264, yuv420p(progressive), 1920x1080 [SAR 1:1 DAR 16:9], 30 "
           "fps\n    Side data:\n      displaymatrix: rotation of -90.00 degrees\n"
           "  Stream #0:1(eng): Audio: aac, 44100 Hz, stereo, fltp\n"
           "  Stream #0:2(ger): Audio: aac, 96000 Hz, 7 channels, fltp (default)\n"
           "  Stream #0:3(ger): Subtitle: subrip\n"
        << QSize(1080, 1920) << false << 96000 << 7 << false;
    // With no video the display size is an invalid QSize, not 0x0.
    QTest::newRow("no video") << "  Stream #0:0: Audio: flac, 96000 Hz, 5.1, s32 (24 bit)\n"
                              << QSize() << false << 96000 << 6 << false;
}

void TestSourceFacts::chosenStreams()
{
    QFETCH(QString, section);
    const CSourceFacts facts = CSourceFacts::fromProbeOutput(section);
    QTEST(facts.displaySize(), "displaySize");
    QTEST(facts.isInterlaced(), "interlaced");
    QTEST(facts.sampleRate(), "sampleRate");
    QTEST(facts.channels(), "channels");
    const QList<CStreamFacts> subtitles = facts.streams(CStreamFacts::Subtitle);
    // The emptiness check comes first because first() must not be called on an empty list; no
    // subtitles counts as no bitmap subtitles.
    QTEST(!subtitles.isEmpty() && subtitles.first().mBitmapSubtitle, "bitmapSubtitle");
}

void TestSourceFacts::durationText_data()
{
    QTest::addColumn<qint64>("microseconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00.00";
    // Halves go up, as the encoder prints them; a double would take 2.045 s for 2.0449999.
    QTest::newRow("half a hundredth") << qint64(2045000) << "00:00:02.05";
    QTest::newRow("just below half") << qint64(2044999) << "00:00:02.04";
    QTest::newRow("hours") << qint64(3723450000) << "01:02:03.45";
    QTest::newRow("unknown") << qint64(-1) << "--";
    // Cut here, not rounded: the value ends in 54.775807 s, which would round to 54.78, but adding
    // half a hundredth, 5000, to it would overflow qint64.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "2562047788:00:54.77";
}

void TestSourceFacts::durationText()
{
    QFETCH(qint64, microseconds);
    QTEST(CMediaInfo::durationText(microseconds), "text");
}

// Feeds one reader far more than it may keep and checks that the lists stop at their limits while
// the facts that matter are still right. The pieces come in the order tags, duration, chapters,
// streams, then log lines.
void TestSourceFacts::everyBoundHolds()
{
    CProbeTextReader reader(QStringLiteral("a.mkv"));
    reader.addData("Input #0, matroska,webm, from 'a.mkv':\n  Metadata:\n");
    for (int i = 0; i < 1000; ++i)
        reader.addData(QStringLiteral("    key%1           : value\n").arg(i).toUtf8());
    reader.addData("  Duration: 01:00:00.00, start: 0.000000, bitrate: 1 kb/s\n  Chapters:\n");
    constexpr int kChapters = 300000;
    // arg(i) fills every %1 at once, then arg(i + 1) fills %2, so chapter 5 runs from 5 to 6 and
    // is titled c5.
    for (int i = 0; i < kChapters; ++i)
        reader.addData(QStringLiteral("    Chapter #0:%1: start %1.000000, end %2.000000\n"
                                      "      Metadata:\n        title           : c%1\n")
                           .arg(i)
                           .arg(i + 1)
                           .toUtf8());
    // Has no line break, so the 64 MiB that follow belong to this same line until the break after
    // the loop.
    reader.addData("  Stream #0:0: Video: h264, yuv420p, 640x360, 25 fps, 25 tbr, 1k tbn ");
    // A line that never ends is cut, and its start still counts.
    const QByteArray endless(1024 * 1024, 'x');
    for (int i = 0; i < 64; ++i)
        reader.addData(endless);
    reader.addData("\n");
    for (int i = 0; i < 1000; ++i)
        reader.addData(
            QStringLiteral("  Stream #0:%1: Audio: aac, 48000 Hz, stereo\n").arg(i + 1).toUtf8());
    // These come last, so that the tail has to drop older text and still end with the latest line.
    for (int i = 0; i < 10000; ++i)
        reader.addData("[warning] and on and on\n");
    reader.finish();

    const CSourceFacts facts = reader.info().mSourceFacts;
    QCOMPARE(facts.tags().size(), CSourceFacts::kMaxTags);
    QCOMPARE(facts.chapters().size(), CSourceFacts::kMaxChapters);
    // The count goes on past the limit of the stored list, so the true number of chapters is still
    // known.
    QCOMPARE(facts.chapterCount(), kChapters);
    // The kept chapters are the first ones: numbering starts at 0, so the last one kept is
    // kMaxChapters - 1.
    QCOMPARE(facts.chapters().last().mTitle,
             QStringLiteral("c%1").arg(CSourceFacts::kMaxChapters - 1));
    QCOMPARE(facts.streams().size(), CSourceFacts::kMaxStreams);
    QCOMPARE(facts.frameSize(), QSize(640, 360));
    QVERIFY(reader.tail().size() <= CProbeTextReader::kTailLength);

    // A chapter's time base of 0 makes its times infinite; what reaches the engine is finite.
    CSourceFacts odd;
    odd.addChapter({std::nan(""), std::numeric_limits<double>::infinity(), QStringLiteral("x")});
    QCOMPARE(odd.chapters().first().mStart, 0.0);
    QCOMPARE(odd.chapters().first().mEnd, 0.0);
    QVERIFY(reader.tail().endsWith(QLatin1String("[warning] and on and on\n")));
}

// Pieces of 1, 2, 7 and 64 bytes cut the text inside words and numbers, so the reader has to hold
// back an unfinished line until its rest arrives. A fresh reader for each size keeps one round
// from affecting the next.
void TestSourceFacts::splitAnywhereReadsTheSame()
{
    const QByteArray text = readFixture(QStringLiteral("ffmpeg-5.1-facts-languages.txt"));
    const QStringList whole = summary(CProbeTextReader::read(QString::fromUtf8(text)).mSourceFacts);
    for (int piece : {1, 2, 7, 64}) {
        CProbeTextReader reader;
        for (qsizetype at = 0; at < text.size(); at += piece)
            reader.addData(text.mid(at, piece));
        reader.finish();
        QCOMPARE(summary(reader.info().mSourceFacts), whole);
    }
}

QTEST_GUILESS_MAIN(TestSourceFacts)
#include "tst_sourcefacts.moc"
