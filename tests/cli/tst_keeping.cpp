/*
 * Runs the real converter program on prepared media and checks, through the program's own probe,
 * what survived in the results. The sources are made once in initTestCase() and shared by the
 * tests, and a failure there keeps the others from running. Each test takes a folder from
 * output(), converts into it and opens the result by the source's base name and the format's
 * extension. The two table-driven tests go through convert() and factsOf(), while the last one
 * starts the program itself and reads its messages.
 */
#include "TestMedia.h"
#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int kRunTimeoutMs = 180000;

const QString kProgram = QStringLiteral(KALVENOR_PROGRAM);

struct Run
{
    // Stays -1 when the program didn't start, ran out of time or crashed, so a check for 0 fails
    // in those cases too.
    int mExitCode = -1;
    QString mErr;
};

// The program as a script runs it, with the encoder first on the search path.
Run convert(const QString& aFormat, const QString& aSource, const QString& aOutput)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these variables the run doesn't depend on the desktop session the tests are started
    // from.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(kProgram, {QStringLiteral("--convert"), QStringLiteral("--format"), aFormat,
                             QStringLiteral("--output"), aOutput, aSource});
    Run run;
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed. The Run
        // returned here has no error text.
        process.waitForFinished();
        return run;
    }
    // An exit code means something only after a normal exit. After a crash mExitCode stays -1, but
    // the error text is still collected.
    if (process.exitStatus() == QProcess::NormalExit)
        run.mExitCode = process.exitCode();
    run.mErr = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// Read back through the program's own probe.
CSourceFacts factsOf(const QString& aPath)
{
    CMediaInfo info;
    // A file that can't be probed gives empty facts, which then fail the callers' comparisons of
    // streams.
    if (!CMediaProbe().probe(aPath, info))
        return {};
    return info.mSourceFacts;
}

// Gives one entry per stream, in stream order and with duplicates, so a single comparison with
// {"eng", "ger"} checks number, order and language together.
QStringList languages(const CSourceFacts& aFacts, CStreamFacts::Kind aKind)
{
    QStringList found;
    for (const CStreamFacts& stream : aFacts.streams(aKind))
        found << stream.mLanguage;
    return found;
}

} // namespace

// The program keeps what a user's file holds: every track a format can take, the file's tags and
// recording date, its cover.
class TestKeeping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsEveryTrack_data();
    void keepsEveryTrack();
    void keepsTheCover_data();
    void keepsTheCover();
    void namesEveryTrackNotKept();

private:
    QString output(const QString& aName);

    QTemporaryDir mDir;
    QString mTwoLanguages;
    QString mSong;
};

void TestKeeping::initTestCase()
{
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    mTwoLanguages = TestMedia::twoLanguageMkv(mDir.path(), QStringLiteral("languages.mkv"));
    mSong = TestMedia::coverArtMp3(mDir.path(), QStringLiteral("song.mp3"));
    QVERIFY(!mTwoLanguages.isEmpty());
    QVERIFY(!mSong.isEmpty());
}

QString TestKeeping::output(const QString& aName)
{
    // A folder for each name keeps results apart from each other and from the sources: the
    // MATROSKA row writes a languages.mkv too, the same name as its source. An empty string means
    // the folder couldn't be made.
    const QString folder = mDir.filePath(aName);
    return QDir().mkpath(folder) ? folder : QString();
}

void TestKeeping::keepsEveryTrack_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    // False for the formats whose date isn't checked, here WEBM and NUT.
    QTest::addColumn<bool>("recordingDate");
    QTest::newRow("MATROSKA") << "MATROSKA"
                              << "mkv" << true;
    QTest::newRow("MP4") << "MP4"
                         << "mp4" << true;
    QTest::newRow("MOV") << "MOV"
                         << "mov" << true;
    QTest::newRow("WEBM") << "WEBM"
                          << "webm" << false;
    QTest::newRow("NUT") << "NUT"
                         << "nut" << false;
}

void TestKeeping::keepsEveryTrack()
{
    QFETCH(QString, format);
    QFETCH(QString, extension);
    QFETCH(bool, recordingDate);
    const QString folder = output(format);
    const Run run = convert(format, mTwoLanguages, folder);
    QVERIFY2(run.mExitCode == 0, qPrintable(run.mErr));

    const CSourceFacts result = factsOf(QDir(folder).filePath("languages." + extension));
    QCOMPARE(languages(result, CStreamFacts::Audio), (QStringList{"eng", "ger"}));
    QCOMPARE(languages(result, CStreamFacts::Subtitle), (QStringList{"eng", "ger"}));
    QCOMPARE(result.streams(CStreamFacts::Video).size(), 1);
    // The comparison of languages above has already returned from the test unless there are two
    // audio streams, so first() and last() are different, existing entries.
    QVERIFY(result.streams(CStreamFacts::Audio).first().mDefault);
    QVERIFY(!result.streams(CStreamFacts::Audio).last().mDefault);
    QCOMPARE(result.tag(QStringLiteral("title")), QStringLiteral("Two languages"));
    // Only the start is compared, which leaves open how a container writes fractions of a second
    // or the time zone.
    if (recordingDate)
        QVERIFY2(result.tag(QStringLiteral("creation_time")).startsWith("2020-05-01T10:00:00"),
                 qPrintable(result.tag(QStringLiteral("creation_time"))));
}

void TestKeeping::keepsTheCover_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    QTest::newRow("MP3") << "MP3"
                         << "mp3";
    QTest::newRow("FLAC") << "FLAC"
                          << "flac";
    QTest::newRow("M4A") << "M4A"
                         << "m4a";
}

void TestKeeping::keepsTheCover()
{
    QFETCH(QString, format);
    QFETCH(QString, extension);
    const QString folder = output(QStringLiteral("cover-") + format);
    const Run run = convert(format, mSong, folder);
    QVERIFY2(run.mExitCode == 0, qPrintable(run.mErr));

    const CSourceFacts result = factsOf(QDir(folder).filePath("song." + extension));
    const QList<CStreamFacts> pictures = result.streams(CStreamFacts::Video);
    QCOMPARE(pictures.size(), 1);
    // The cover is listed among the video streams, yet the file must not count as having video.
    // Both checks are needed to tell a kept picture from a film.
    QVERIFY(!result.has(CEncoderCapabilities::Video));
    QCOMPARE(result.streams(CStreamFacts::Audio).size(), 1);
    QCOMPARE(result.tag(QStringLiteral("title")), QStringLiteral("Song"));
    QCOMPARE(result.tag(QStringLiteral("artist")), QStringLiteral("Artist"));
}

// A container of one audio and no subtitle track: the call still converts, and says what it
// left out, even when asked to be quiet.
void TestKeeping::namesEveryTrackNotKept()
{
    const QString folder = output(QStringLiteral("AVI"));
    QProcess process;
    process.start(kProgram, {QStringLiteral("--convert"), QStringLiteral("--quiet"),
                             QStringLiteral("--format"), QStringLiteral("AVI"),
                             QStringLiteral("--output"), folder, mTwoLanguages});
    QVERIFY(process.waitForFinished(kRunTimeoutMs));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitCode() == 0, qPrintable(err));

    QVERIFY2(err.contains(mTwoLanguages + QStringLiteral(": converted with warnings: ")),
             qPrintable(err));
    // The source has two audio and two subtitle tracks. One audio track fits, so the second and
    // both subtitles must be named, with the language and, where there is one, the title.
    for (const char* track : {"Audio track 2 (ger, Deutsch)", "Subtitle track 1 (eng)",
                              "Subtitle track 2 (ger, German subtitles)"})
        QVERIFY2(err.contains(QLatin1String(track)), track);
    QVERIFY2(err.contains(QStringLiteral("1 converted with warnings")), qPrintable(err));
    // The size of a missing file is 0, so this covers both a missing and an empty result.
    QVERIFY(QFileInfo(QDir(folder).filePath(QStringLiteral("languages.avi"))).size() > 0);
}

QTEST_GUILESS_MAIN(TestKeeping)
#include "tst_keeping.moc"
