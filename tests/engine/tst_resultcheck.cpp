/*
 * Tests CResultCheck, which compares a converted file with what its source promised, on two
 * levels. The rules for tolerance, verdicts and the encoder's wording are fed hand-made values and
 * need no encoder. The later tests make real files with ffmpeg, and skip themselves where it is
 * not found. Those that convert pass the encoder's printed output through reportsReadErrors,
 * mostly straight into checked(), which runs the asynchronous check and returns its finding. Their
 * files share one temporary directory, so the names must not clash.
 */
#include "TestMedia.h"
#include "engine/CResultCheck.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Expectation = CResultCheck::Expectation;
using Reading = CResultCheck::Reading;

// The defaults describe an ordinary film with one picture and one sound track. A source of sound
// alone must pass 0 for video, as in expected(20, 0, 1), or the result would count as lacking a
// track.
Expectation expected(double aSeconds, int aVideo = 1, int aAudio = 1, int aSubtitles = 0)
{
    Expectation expectation;
    expectation.mSeconds = aSeconds;
    expectation.mTracks[CStreamFacts::Video] = aVideo;
    expectation.mTracks[CStreamFacts::Audio] = aAudio;
    expectation.mTracks[CStreamFacts::Subtitle] = aSubtitles;
    return expectation;
}

// Describes a result that could be opened. A length of 0 means unknown here: read(0) clears
// mLengthKnown but stays readable, which is not the same as a plain Reading().
Reading read(double aSeconds, int aVideo = 1, int aAudio = 1, int aSubtitles = 0)
{
    Reading reading;
    reading.mReadable = true;
    reading.mLengthKnown = aSeconds > 0;
    reading.mSeconds = aSeconds;
    reading.mTracks[CStreamFacts::Video] = aVideo;
    reading.mTracks[CStreamFacts::Audio] = aAudio;
    reading.mTracks[CStreamFacts::Subtitle] = aSubtitles;
    return reading;
}

// Runs the real encoder as the engine would, and returns what it printed.
QString convert(const QStringList& aArguments)
{
    QProcess process;
    // With -nostdin ffmpeg does not read from standard input, and with -y it overwrites an
    // existing file without asking; a question would find nobody to answer it.
    process.start(TestMedia::encoder(),
                  QStringList{QStringLiteral("-nostdin"), QStringLiteral("-y")} + aArguments);
    process.waitForFinished(120000);
    // ffmpeg writes its messages and its progress to standard error, so this is the text in which
    // read errors show up.
    return QString::fromUtf8(process.readAllStandardError());
}

// Runs one whole check and hands back its finding. The spy is connected before start(), so a
// signal sent too early is caught and reported as a failure with a text of its own.
CResultCheck::Finding checked(const QString& aResult, const QString& aSource,
                              const Expectation& aExpected, bool aReadErrors)
{
    CResultCheck check;
    QSignalSpy finished(&check, &CResultCheck::finished);
    check.start(aResult, aSource, aExpected, aReadErrors);
    // Nothing is decided while start() is on the stack.
    if (finished.count() != 0)
        return {CResultCheck::Failed, QStringLiteral("finished within start()")};
    // Waiting runs the event loop, which the check needs to get on with its work after start() has
    // returned.
    finished.wait(60000);
    return check.finding();
}

} // namespace

// Lets the two structs travel through QVariant, as the columns of judges_data need. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Expectation)
Q_DECLARE_METATYPE(Reading)

class tst_ResultCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tolerance_data();
    void tolerance();
    void judges_data();
    void judges();
    void readsTheEncodersWords_data();
    void readsTheEncodersWords();
    void asksForTheSourceOnlyWhenItDecides();
    void passesAFaithfulResult();
    void warnsOfADamagedSource();
    void warnsOfASourceThatEndsEarly();
    void failsACoverPictureMadeIntoAShortFilm();
    void failsAResultThatCannotBeRead();
    void measuresAResultWhoseLengthIsGuessed();

private:
    QTemporaryDir mDir;
};

// Does not ask for ffmpeg, so that the tests without an encoder still run where it is missing.
void tst_ResultCheck::initTestCase()
{
    QVERIFY(mDir.isValid());
}

// The rows pin one per cent of the length, held between half a second and ten seconds: for 5 s,
// 0.05 is raised to 0.5; for 60 s it is 0.6; for 7200 s, 72 is cut to 10.
void tst_ResultCheck::tolerance_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("short: half a second") << 5.0 << 0.5;
    QTest::newRow("a minute: one per cent") << 60.0 << 0.6;
    QTest::newRow("two hours: ten seconds at most") << 7200.0 << 10.0;
}

void tst_ResultCheck::tolerance()
{
    QFETCH(double, seconds);
    QFETCH(double, tolerance);
    // QCOMPARE allows doubles a tiny relative difference, so a rounding error in 60 x 0.01 does
    // not matter.
    QCOMPARE(CResultCheck::tolerance(seconds), tolerance);
}

// A sourceRead of -1.0 means that the source was not measured, the same value that readSecondsOf
// gives when it finds no time. A good verdict goes with an empty text.
void tst_ResultCheck::judges_data()
{
    QTest::addColumn<Expectation>("expectation");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<bool>("readErrors");
    QTest::addColumn<double>("sourceRead");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("text");

    // Qt Test checks that a value streamed into a row has its column's type, so the enumerators
    // are turned into int first.
    const int good = CResultCheck::Good;
    const int warning = CResultCheck::Warning;
    const int failed = CResultCheck::Failed;
    QTest::newRow("as long as the source")
        << expected(5) << read(5.04) << false << -1.0 << good << QString();
    QTest::newRow("within half a second")
        << expected(5) << read(4.6) << false << -1.0 << good << QString();
    // The source itself reads to 5.01 s, so it cannot explain a result of 0.04 s. The texts in
    // these rows also pin the rounding: 0.04, 5.0 and 17 lose decimals as they grow.
    QTest::newRow("a cover made into a frame")
        << expected(5.04) << read(0.04) << false << 5.01 << failed
        << "The result is 0.04 s long; the source is 5.0 s.";
    // A result that is too long fails as well: 4 s over, where 0.5 s is allowed.
    QTest::newRow("longer than the source") << expected(5) << read(9) << false << -1.0 << failed
                                            << "The result is 9.0 s long; the source is 5.0 s.";
    // Read errors put the missing 43 s down to the source, which turns a failure into a warning.
    QTest::newRow("a damaged source") << expected(60) << read(17) << true << -1.0 << warning
                                      << "The source is damaged: 17 of 60 s could be read.";
    // Read errors alone are enough for a warning, even when the length is right.
    QTest::newRow("damaged, yet whole") << expected(60) << read(60) << true << -1.0 << warning
                                        << "The source is damaged in places; the result may "
                                           "show it.";
    // No error was reported, but the source gives out at 7.99 s, and the result of 8 s holds all
    // of that. The next row has the same result from a source that reads to 20 s, so there the
    // conversion lost the rest.
    QTest::newRow("a source that ends early")
        << expected(20) << read(8) << false << 7.99 << warning
        << "The source ends early: 8.0 of the 20 s its header gives could be read.";
    QTest::newRow("a source that reads to its end")
        << expected(20) << read(8) << false << 20.0 << failed
        << "The result is 8.0 s long; the source is 20 s.";
    // Without a length in its header, a result is read to its end over its sound, and so is
    // the source, whose header counts its subtitles that end a second later.
    Reading readToItsEnd = read(1);
    // Changes what the result is compared with: the source's measured 1.0 s in the first row
    // below, not the 2 s of its header. In the second row the source measures 2.0 s, and the
    // result is a second short.
    readToItsEnd.mReadToItsEnd = true;
    QTest::newRow("read to its end, as long as the source's sound")
        << expected(2) << readToItsEnd << false << 1.0 << good << QString();
    QTest::newRow("read to its end, shorter than the source's sound")
        << expected(2) << readToItsEnd << false << 2.0 << failed
        << "The result is 1.0 s long; the source is 2.0 s.";
    // The source's length counts its subtitles, which end a second after its picture and sound;
    // the result's container does not count subtitles in its length (NUT).
    Expectation subtitlesOutlast = expected(2, 1, 1, 1);
    // Now two lengths are acceptable, 1 s and 2 s. A result of 0.4 s is 0.6 s below even the
    // shorter one, more than the half second allowed, and the text then quotes the full 2.0 s.
    subtitlesOutlast.mPictureAndSoundSeconds = 1;
    QTest::newRow("as long as the source's picture and sound")
        << subtitlesOutlast << read(1, 1, 1, 1) << false << -1.0 << good << QString();
    QTest::newRow("as long as the source's subtitles")
        << subtitlesOutlast << read(2, 1, 1, 1) << false << -1.0 << good << QString();
    QTest::newRow("shorter than the source's picture and sound")
        << subtitlesOutlast << read(0.4, 1, 1, 1) << false << -1.0 << failed
        << "The result is 0.40 s long; the source is 2.0 s.";
    // The length and the subtitles match, so the missing audio track alone decides.
    QTest::newRow("a lost audio track")
        << expected(5, 1, 2, 2) << read(5, 1, 1, 2) << false << -1.0 << failed
        << "The result lacks audio tracks: it holds 1 of 2.";
    QTest::newRow("lost subtitles")
        << expected(5, 1, 2, 2) << read(5, 1, 2, 0) << false << -1.0 << failed
        << "The result lacks subtitle tracks: it holds 0 of 2.";
    // The expected counts are minimums: a second audio track where one was meant does no harm.
    QTest::newRow("more tracks than meant")
        << expected(5, 1, 1) << read(5, 1, 2) << false << -1.0 << good << QString();
    // With either length unknown there is nothing to compare, and the matching tracks are enough
    // for a good verdict. The row after this one leaves out the result's length instead.
    QTest::newRow("a source of unknown length")
        << expected(0) << read(3) << false << -1.0 << good << QString();
    QTest::newRow("a result of unknown length")
        << expected(5) << read(0) << false << -1.0 << good << QString();
    // A Reading as constructed, without the mReadable that read() sets.
    QTest::newRow("unreadable") << expected(5) << Reading() << false << -1.0 << failed
                                << "The result cannot be read back.";
}

// judge() works on the values alone, with no file or process. The text is compared first because a
// failed QCOMPARE ends the function, and a wrong text tells more than a wrong verdict number.
void tst_ResultCheck::judges()
{
    QFETCH(Expectation, expectation);
    QFETCH(Reading, reading);
    QFETCH(bool, readErrors);
    QFETCH(double, sourceRead);
    QFETCH(int, verdict);
    QFETCH(QString, text);

    const CResultCheck::Finding finding =
        CResultCheck::judge(expectation, reading, readErrors, sourceRead);
    QCOMPARE(finding.mText, text);
    QCOMPARE(int(finding.mVerdict), verdict);
}

void tst_ResultCheck::readsTheEncodersWords_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("damage");
    // As 4.1, 5.1 and 7.1 print them for a source cut short.
    QTest::newRow("mp4, 5.1")
        << "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x56] stream 1, offset 0x10796f: partial file" << true;
    QTest::newRow("mp4, 4.1") << "trunc.mp4: Invalid data found when processing input" << true;
    QTest::newRow("mp4, 7.1") << "[in#0/mov,mp4,m4a,3gp,3g2,mj2 @ 0x55] corrupt input packet in "
                                 "stream 0"
                              << true;
    QTest::newRow("mkv, 4.1") << "[matroska,webm @ 0x20616bc0] Read error" << true;
    QTest::newRow("mkv, 5.1") << "[matroska,webm @ 0x558d] File ended prematurely" << true;
    QTest::newRow("wav, 5.1") << "Error while decoding stream #0:0: Invalid data found when "
                                 "processing input"
                              << true;
    // An ordinary progress line must not count as damage, since every conversion that reports
    // progress prints such lines.
    QTest::newRow("progress") << "frame=  600 fps=0.0 q=9.9 Lsize=     942kB time=00:00:24.04 "
                                 "bitrate= 321.0kbits/s speed=39.7x"
                              << false;
    QTest::newRow("a growing mp3 is no damage")
        << "[mp3 @ 0x19a13bc0] filesize and duration do not match (growing file?)" << false;
}

void tst_ResultCheck::readsTheEncodersWords()
{
    QFETCH(QString, line);
    QFETCH(bool, damage);
    QCOMPARE(CResultCheck::reportsReadErrors(line), damage);
    // Two reports parted by a carriage return, as ffmpeg rewrites its status line in place. The
    // last one counts, so the answer is 0.04 and not the larger 24.03 before it.
    const QString report = QStringLiteral("size=N/A time=00:00:24.03 bitrate=N/A speed= 436x\r"
                                          "size=N/A time=00:00:00.04 bitrate=N/A\r\n");
    QCOMPARE(CResultCheck::readSecondsOf(report), 0.04);
    // A time of zero is a real reading and must stay distinct from the -1.0 below, which means
    // that no time was found.
    QCOMPARE(CResultCheck::readSecondsOf(QStringLiteral("size=N/A time=00:00:00.00 bitrate=N/A")),
             0.0);
    QCOMPARE(CResultCheck::readSecondsOf(QStringLiteral("nothing")), -1.0);
}

// Measuring the source means reading it through, so it is asked for just when the answer could
// change the verdict: the result is too short and nothing else explains or settles it.
void tst_ResultCheck::asksForTheSourceOnlyWhenItDecides()
{
    QVERIFY(CResultCheck::needsSourceLength(expected(20), read(8), false));
    // The read errors already explain the short result.
    QVERIFY(!CResultCheck::needsSourceLength(expected(20), read(8), true));
    QVERIFY(!CResultCheck::needsSourceLength(expected(20), read(20), false));
    // A source that ends early cannot explain a result that is too long.
    QVERIFY(!CResultCheck::needsSourceLength(expected(20), read(30), false));
    // One of two audio tracks is missing, so the result fails whatever the source's length turns
    // out to be.
    QVERIFY(!CResultCheck::needsSourceLength(expected(20, 1, 2), read(8), false));
}

void tst_ResultCheck::passesAFaithfulResult()
{
    if (TestMedia::encoder().isEmpty())
        QSKIP("Needs ffmpeg on the search path");
    const QString source = TestMedia::videoClip(mDir.path(), QStringLiteral("clip.mp4"), 3);
    QVERIFY(!source.isEmpty());
    const QString result = mDir.filePath(QStringLiteral("clip.avi"));
    // The whole output is kept because a line in it that counts as a read error would turn the
    // good verdict into a warning.
    const QString output = convert({"-i", source, "-f", "avi", result});
    const CResultCheck::Finding finding =
        checked(result, source, expected(3), CResultCheck::reportsReadErrors(output));
    // Comparing the text first shows the check's own reason when the result is unexpectedly turned
    // down.
    QCOMPARE(finding.mText, QString());
    QCOMPARE(finding.mVerdict, CResultCheck::Good);
}

void tst_ResultCheck::warnsOfADamagedSource()
{
    if (TestMedia::encoder().isEmpty())
        QSKIP("Needs ffmpeg on the search path");
    // Its index first, so that the encoder reads a cut copy as far as it goes.
    const QString whole =
        TestMedia::generate({"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:duration=60", "-f",
                             "lavfi", "-i", "sine=duration=60", "-c:v", "libx264", "-preset",
                             "ultrafast", "-c:a", "aac", "-movflags", "+faststart"},
                            mDir.filePath(QStringLiteral("long.mp4")));
    QVERIFY(!whole.isEmpty());
    const QString source = TestMedia::truncated(whole, QStringLiteral("cut.mp4"), 40);
    const QString result = mDir.filePath(QStringLiteral("cut.avi"));
    // Converts the cut copy, while the expectation below stays at the 60 s of the whole clip.
    const QString output = convert({"-i", source, "-f", "avi", result});
    // Makes sure that this encoder did complain about the cut file, since the next call passes
    // true for the read errors by hand.
    QVERIFY2(CResultCheck::reportsReadErrors(output), qPrintable(output));
    const CResultCheck::Finding finding = checked(result, source, expected(60), true);
    QCOMPARE(finding.mVerdict, CResultCheck::Warning);
    // How many seconds are read depends on the encoder, so just the words around that number are
    // fixed.
    QVERIFY2(finding.mText.startsWith(QStringLiteral("The source is damaged: ")) &&
                 finding.mText.endsWith(QStringLiteral(" of 60 s could be read.")),
             qPrintable(finding.mText));
}

void tst_ResultCheck::warnsOfASourceThatEndsEarly()
{
    if (TestMedia::encoder().isEmpty())
        QSKIP("Needs ffmpeg on the search path");
    // Its header still gives the whole length; the encoder reads the rest without a word.
    const QString whole =
        TestMedia::generate({"-f", "lavfi", "-i", "sine=duration=20", "-c:a", "libmp3lame"},
                            mDir.filePath(QStringLiteral("long.mp3")));
    QVERIFY(!whole.isEmpty());
    const QString source = TestMedia::truncated(whole, QStringLiteral("cut.mp3"), 40);
    const QString result = mDir.filePath(QStringLiteral("cut.wav"));
    const QString output = convert({"-i", source, "-f", "wav", result});
    // The expectation has sound alone and the full 20 s, as the header of the cut file still
    // claims.
    const CResultCheck::Finding finding =
        checked(result, source, expected(20, 0, 1), CResultCheck::reportsReadErrors(output));
    QCOMPARE(finding.mVerdict, CResultCheck::Warning);
    // Loose on purpose: it accepts both the text for a source that ends early and the one for a
    // damaged source, as either may apply to a cut file.
    QVERIFY2(finding.mText.startsWith(QStringLiteral("The source ")) &&
                 finding.mText.contains(QStringLiteral(" of ")),
             qPrintable(finding.mText));
}

void tst_ResultCheck::failsACoverPictureMadeIntoAShortFilm()
{
    if (TestMedia::encoder().isEmpty())
        QSKIP("Needs ffmpeg on the search path");
    const QString song = TestMedia::coverArtMp3(mDir.path(), QStringLiteral("song.mp3"));
    QVERIFY(!song.isEmpty());
    // DV waits for a picture to go with every stretch of sound: one picture, one frame.
    const QString result = mDir.filePath(QStringLiteral("song.dv"));
    // The pal-dv target runs at 25 frames a second, so a single frame lasts 1 / 25 = 0.04 s, the
    // length in the first text below.
    const QString output = convert({"-i", song, "-target", "pal-dv", result});
    const CResultCheck::Finding finding =
        checked(result, song, expected(3.0), CResultCheck::reportsReadErrors(output));
    // Where the reader guesses the result's length (4.1), the result is read through: its one
    // frame starts at 0. Now and then 7.1 ends the file before its first frame is written.
    const QStringList texts{QStringLiteral("The result is 0.04 s long; the source is 3.0 s."),
                            QStringLiteral("The result is 0.00 s long; the source is 3.0 s."),
                            QStringLiteral("The result cannot be read back.")};
    // The wording may vary among the three, but the verdict may not: even 0.04 s is 2.96 s short
    // of the song.
    QVERIFY2(texts.contains(finding.mText), qPrintable(finding.mText));
    QCOMPARE(finding.mVerdict, CResultCheck::Failed);
}

void tst_ResultCheck::failsAResultThatCannotBeRead()
{
    if (TestMedia::encoder().isEmpty())
        QSKIP("Needs ffmpeg on the search path");
    const QString result = mDir.filePath(QStringLiteral("noise.mp4"));
    QFile file(result);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 times the same letter: the name says MP4, but there is no container inside to
    // recognise.
    file.write(QByteArray(4096, 'x'));
    file.close();
    // The same file stands in for the source, as an unreadable result has to fail whatever it was
    // made from.
    const CResultCheck::Finding finding = checked(result, result, expected(5), false);
    QCOMPARE(finding.mVerdict, CResultCheck::Failed);
    // checkNow returns its finding directly, without the signal, and must come to the same verdict
    // as the asynchronous check.
    QCOMPARE(CResultCheck::checkNow(result, result, expected(5)).mVerdict, CResultCheck::Failed);
    // A result that was never written fails just like one that cannot be read.
    const CResultCheck::Finding missing =
        CResultCheck::checkNow(mDir.filePath(QStringLiteral("none.mp4")), result, expected(5));
    QCOMPARE(missing.mVerdict, CResultCheck::Failed);
}

void tst_ResultCheck::measuresAResultWhoseLengthIsGuessed()
{
    if (TestMedia::encoder().isEmpty())
        QSKIP("Needs ffmpeg on the search path");
    // Raw AAC has no length in it: the reader guesses one from the bitrate, which for a minute
    // of sound is more than a per cent off.
    const QString result =
        TestMedia::generate({"-f", "lavfi", "-i", "sine=duration=60", "-c:a", "aac", "-f", "adts"},
                            mDir.filePath(QStringLiteral("sound.aac")));
    QVERIFY(!result.isEmpty());
    // For 60 s the tolerance is 0.6 s, so a guess more than one per cent off would fail. A good
    // verdict therefore shows that the sound was measured and the guess was not relied on.
    const CResultCheck::Finding finding = checked(result, result, expected(60, 0, 1), false);
    QCOMPARE(finding.mText, QString());
    QCOMPARE(finding.mVerdict, CResultCheck::Good);
}

// Creates a QCoreApplication, which gives the signal spies their event loop without needing a
// display.
QTEST_GUILESS_MAIN(tst_ResultCheck)
#include "tst_resultcheck.moc"
