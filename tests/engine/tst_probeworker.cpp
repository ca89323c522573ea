/*
 * Checks the probe runner with the real worker on media made by ffmpeg, and with a fake worker
 * that misbehaves on request. Each test gets a fresh runner whose reports are appended to a list;
 * the probe() helper sends one file, waits for the list to grow and returns the newest report.
 * Results are compared with a written table and with a second reading taken directly from the
 * encoder, so the two readers cannot drift apart. After each test the runner is destroyed and no
 * child process may be left. The media are made on first use and kept for the later tests, because
 * they share one directory.
 */
#include "ChildProcesses.h"
#include "KalvenorEngineTestMain.h"
#include "StreamSummary.h"
#include "TestMedia.h"
#include "engine/CMediaProbe.h"
#include "engine/CProbeRunner.h"
#include "engine/CProbeTextReader.h"
#include "engine/CProbeWorkerProcess.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// One report of the runner. The outcome of -1 stands for no report at all, so a probe that never
// answers fails the caller's comparison.
struct Ended
{
    int mOutcome = -1;
    CMediaInfo mInfo;
    QString mReason;
};

// Turns the facts into lines in a fixed order: streams, then the three tags, then chapters. A tag
// that is absent gives no line, so two readings compare equal only if they lack the same tags.
QStringList summary(const CSourceFacts& aFacts)
{
    QStringList lines;
    for (const CStreamFacts& stream : aFacts.streams())
        lines << streamSummary(stream);
    for (const QString& key :
         {QStringLiteral("title"), QStringLiteral("artist"), QStringLiteral("creation_time")}) {
        if (!aFacts.tag(key).isEmpty())
            lines << QStringLiteral("tag %1=%2").arg(key, aFacts.tag(key));
    }
    for (const CSourceFacts::Chapter& chapter : aFacts.chapters())
        lines << chapterSummary(chapter);
    return lines;
}

} // namespace

// The library's reader in probe workers: the facts of what users have, the table's texts as the
// encoder shows them, and a worker that crashes, hangs, dies or talks nonsense, which costs only
// the file that did it.
class TestProbeWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void realMedia_data();
    void realMedia();
    void readerFailures_data();
    void readerFailures();
    void workerThatIsNoneLeavesTheEncoder_data();
    void workerThatIsNoneLeavesTheEncoder();
    void fileTheLibraryCannotOpenGoesToTheEncoder();
    void nameWithLineBreaksIsNeverRead();
    void nameIsNeverAProtocol();
    void cancelEndsAHangingWorker();
    void manyChaptersStayBounded();
    void streamLengths_data();
    void streamLengths();
    void workerIsFoundBesideOrAtItsInstalledPlace_data();
    void workerIsFoundBesideOrAtItsInstalledPlace();

private:
    QString media(const QString& aKind);
    QString script(const QString& aName, const QByteArray& aContent);
    Ended probe(const QString& aPath, int aTimeLimitMs = 60000);

    // Lives as long as the test object, which lets media() reuse files between tests.
    QTemporaryDir mDir;
    std::unique_ptr<CProbeRunner> mpRunner;
    QList<Ended> mEnded;
    // Not reset between tests, so no id is used twice.
    quint64 mNextId = 0;
};

// Skipping here skips the whole class, since nearly every test needs the worker, the encoder or
// both.
void TestProbeWorker::initTestCase()
{
    if (CProbeRunner::defaultWorker().isEmpty())
        QSKIP("Built without the media library: every file is probed by the encoder");
    if (TestMedia::encoder().isEmpty())
        QSKIP("No ffmpeg on the search path to make the test media with");
    QVERIFY(mDir.isValid());
}

void TestProbeWorker::init()
{
    // Reports of the previous test must not be taken for this one's. The id is left out of the
    // record because the helper probes one file at a time.
    mEnded.clear();
    mpRunner = std::make_unique<CProbeRunner>();
    connect(mpRunner.get(), &CProbeRunner::ended, this,
            [this](quint64, int aOutcome, const CMediaInfo& aInfo, const QString& aReason) {
                mEnded.append({aOutcome, aInfo, aReason});
            });
}

void TestProbeWorker::cleanup()
{
    // Destroying the runner has to end its workers before it returns, as the count right after it
    // is not polled. This holds for idle workers and hanging ones alike.
    mpRunner.reset();
    QCOMPARE(runningChildProcesses(), 0);
}

// Returns the path of a sample, making it on first use; "phone" gives phone.mp4. The result is
// empty when the sample cannot be made, which callers have to check.
QString TestProbeWorker::media(const QString& aKind)
{
    // The extension also chooses the container: "clip" and "matroska" are made by the same call
    // and differ only in their file names.
    static const QHash<QString, QString> kExtensions{
        {"languages", "mkv"}, {"phone", "mp4"},    {"interlaced", "mpg"}, {"cover", "mp3"},
        {"flac", "flac"},     {"chapters", "m4a"}, {"clip", "mp4"},       {"truncated", "mkv"},
        {"wave", "wav"},      {"matroska", "mkv"}};
    const QString name = aKind + QLatin1Char('.') + kExtensions.value(aKind);
    const QString dir = mDir.path();
    // A file that exists is taken as finished and is not made again.
    if (QFileInfo::exists(mDir.filePath(name)))
        return mDir.filePath(name);
    QString made;
    // The truncated sample is cut from the two-language one, which the nested call makes first if
    // it is not there yet.
    if (aKind == QLatin1String("languages"))
        made = TestMedia::twoLanguageMkv(dir, name);
    else if (aKind == QLatin1String("phone"))
        made = TestMedia::phoneClip(dir, name);
    else if (aKind == QLatin1String("interlaced"))
        made = TestMedia::interlacedPal(dir, name);
    else if (aKind == QLatin1String("cover"))
        made = TestMedia::coverArtMp3(dir, name);
    else if (aKind == QLatin1String("flac"))
        made = TestMedia::highResFlac(dir, name);
    else if (aKind == QLatin1String("chapters"))
        made = TestMedia::chapteredM4a(dir, name);
    else if (aKind == QLatin1String("wave"))
        made = TestMedia::audioClip(dir, name, 2);
    else if (aKind == QLatin1String("clip") || aKind == QLatin1String("matroska"))
        made = TestMedia::videoClip(dir, name, 2);
    else if (aKind == QLatin1String("truncated"))
        made = TestMedia::truncated(media(QStringLiteral("languages")), name, 40);
    return made;
}

// Returns an empty path if the file cannot be opened or the content is not written in full.
QString TestProbeWorker::script(const QString& aName, const QByteArray& aContent)
{
    QFile file(mDir.filePath(aName));
    if (!file.open(QIODevice::WriteOnly) || file.write(aContent) != aContent.size())
        return {};
    return file.fileName();
}

// Sends one file and waits for its report. The limit is set on every call, so a short limit given
// for one file does not carry over to the next, which gets the default of 60 seconds again.
Ended TestProbeWorker::probe(const QString& aPath, int aTimeLimitMs)
{
    mpRunner->setTimeLimit(aTimeLimitMs);
    // Taken before the probe starts, so that a report arriving at once is still seen as new.
    const qsizetype before = mEnded.size();
    mpRunner->probe(++mNextId, aPath);
    // The 80 seconds are longer than the default limit, so a probe stopped by its limit reports
    // before the wait gives up.
    if (!QTest::qWaitFor([&] { return mEnded.size() > before; }, 80000))
        return {};
    return mEnded.last();
}

void TestProbeWorker::realMedia_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("summary");

    // Shared with the truncated row: both files must give exactly the same facts.
    const QStringList languages{"#0 video h264 160x120 sar1:1 25fps progressive rot0",
                                "#1 audio aac 44100Hz 1ch mono lang=eng title=English default",
                                "#2 audio aac 44100Hz 1ch mono lang=ger title=Deutsch",
                                "#3 subtitle subrip lang=eng default",
                                "#4 subtitle subrip lang=ger title=German subtitles",
                                "tag title=Two languages",
                                "tag creation_time=2020-05-01T10:00:00.000000Z"};
    QTest::newRow("two languages, two subtitle tracks") << "languages" << languages;
    QTest::newRow("phone clip turned by its display matrix")
        << "phone"
        << QStringList{"#0 video h264 180x320 sar1:1 25fps progressive rot270 lang=und default",
                       "#1 audio aac 44100Hz 1ch mono lang=und default"};
    QTest::newRow("interlaced PAL MPEG-2")
        << "interlaced"
        << QStringList{"#0 video mpeg2video 720x576 sar1:1 25fps tt rot0",
                       "#1 audio ac3 48000Hz 2ch stereo"};
    // The cover is listed as a stream but marked as a cover. The double space before rot0 is where
    // the other video lines have their scan type, which is empty here.
    QTest::newRow("MP3 with cover art and tags")
        << "cover"
        << QStringList{"#0 audio mp3 44100Hz 1ch mono",
                       "#1 video png 64x64 sar1:1 90000fps  rot0 cover", "tag title=Song",
                       "tag artist=Artist"};
    // The file leaves its channel layout open; the encoder names the usual one.
    QTest::newRow("WAV") << "wave" << QStringList{"#0 audio pcm_s16le 44100Hz 1ch mono"};
    QTest::newRow("96 kHz 6-channel FLAC")
        << "flac" << QStringList{"#0 audio flac 96000Hz 6ch 5.1"};
    // The file's chapters are expected twice: as chapters with start, end and title, and as a data
    // stream beside the sound.
    QTest::newRow("chapters") << "chapters"
                              << QStringList{"#0 audio aac 44100Hz 1ch mono lang=und default",
                                             "#1 data bin_data lang=eng", "chapter 0-1 One",
                                             "chapter 1-2 Two"};
    // The header still tells the whole file.
    QTest::newRow("truncated to 40 %") << "truncated" << languages;
}

// The worker's reading and the encoder's text give the same facts, and the table the same texts.
void TestProbeWorker::realMedia()
{
    QFETCH(QString, kind);
    const QString path = media(kind);
    QVERIFY2(!path.isEmpty(), "the test media could not be made");

    // First reading: through the runner, with the library's reader in a worker.
    const Ended ended = probe(path);
    QCOMPARE(ended.mOutcome, int(CMediaProbe::Described));
    QTEST(summary(ended.mInfo.mSourceFacts), "summary");
    QCOMPARE(ended.mInfo.mSizeBytes, QFileInfo(path).size());

    // Second reading: the encoder is run directly and its text parsed. Every field compared below
    // must agree, down to the wording shown to the user.
    CMediaInfo text;
    QVERIFY(CMediaProbe(60000).probe(path, text));
    QCOMPARE(ended.mInfo.mDemuxers, text.mDemuxers);
    QCOMPARE(ended.mInfo.mDurationText, text.mDurationText);
    QCOMPARE(ended.mInfo.mDuration, text.mDuration);
    QCOMPARE(ended.mInfo.mBitrate, text.mBitrate);
    QCOMPARE(ended.mInfo.mResolution, text.mResolution);
    QCOMPARE(ended.mInfo.mSizeText, text.mSizeText);
    QCOMPARE(ended.mInfo.mSourceFacts.duration(), text.mSourceFacts.duration());
    QCOMPARE(summary(ended.mInfo.mSourceFacts), summary(text.mSourceFacts));
    // The cover sample belongs here although it has a picture stream, because cover art does not
    // count as video.
    const QStringList withoutVideo{"cover", "flac", "chapters", "wave"};
    QCOMPARE(ended.mInfo.mSourceFacts.has(CEncoderCapabilities::Video),
             !withoutVideo.contains(kind));
}

void TestProbeWorker::readerFailures_data()
{
    QTest::addColumn<QByteArray>("behaviour");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<QString>("reason");
    // Only a hang may meet the limit; the others must never, however loaded the machine.
    QTest::newRow("crash") << QByteArray("crash") << 60000
                           << "crash.bin makes the media reader crash";
    QTest::newRow("exit") << QByteArray("exit") << 60000 << "exit.bin makes the media reader crash";
    // A worker that answers with nonsense is treated like one that crashed, so the reason is
    // worded the same.
    QTest::newRow("nonsense") << QByteArray("nonsense") << 60000
                              << "nonsense.bin makes the media reader crash";
    // Counted from the worker's greeting: a slow start is no hang.
    QTest::newRow("hang") << QByteArray("hang") << 1000 << "hang.bin makes the media reader hang";
}

// The file that did it is marked; the next file gets a new worker and is read.
void TestProbeWorker::readerFailures()
{
    QFETCH(QByteArray, behaviour);
    QFETCH(int, timeLimitMs);
    mpRunner->setWorker(QStringLiteral(KALVENOR_FAKE_PROBE_WORKER), {});
    // One worker at most, so the file after the failure cannot be served by a second worker that
    // was already running.
    mpRunner->setLimit(1);
    const QString clip = media(QStringLiteral("clip"));
    // The worker has to describe one file first. Until then a crash is held against the worker
    // itself, and the file would go to the encoder instead of being marked.
    QCOMPARE(probe(clip).mOutcome, int(CMediaProbe::Described));

    const Ended failed =
        probe(script(QString::fromLatin1(behaviour) + ".bin", behaviour), timeLimitMs);
    QCOMPARE(failed.mOutcome, int(CMediaProbe::ReaderFailed));
    QTEST(failed.mReason, "reason");
    // The failed job must have given up its place when its report arrives, or the limit of 1 would
    // keep the next file waiting.
    QCOMPARE(mpRunner->runningCount(), 0);

    // Goes back to the default limit, so the short one of the hang row does not apply to the new
    // worker's start.
    const Ended after = probe(clip);
    QCOMPARE(after.mOutcome, int(CMediaProbe::Described));
    QCOMPARE(after.mInfo.mResolution, QStringLiteral("160x120"));
}

void TestProbeWorker::workerThatIsNoneLeavesTheEncoder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("ends without a greeting")
        << QStringLiteral(KALVENOR_FAKE_PROBE_WORKER) << QStringList{"--mute"};
    QTest::newRow("missing") << mDir.filePath(QStringLiteral("no-such-worker")) << QStringList();
    // Before any file was described, a crash may be the worker's own: no file is blamed.
    QTest::newRow("crashes on every file")
        << QStringLiteral(KALVENOR_FAKE_PROBE_WORKER) << QStringList{"--crash-always"};
}

// A worker that cannot do its work must not cost the user anything: every file is still described,
// by the encoder.
void TestProbeWorker::workerThatIsNoneLeavesTheEncoder()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    mpRunner->setWorker(program, arguments);
    const QString clip = media(QStringLiteral("clip"));
    // Repeated because the runner must cope with the worker failing on later files too, and not
    // only at its first start.
    for (int i = 0; i < 3; ++i) {
        const Ended ended = probe(clip);
        QCOMPARE(ended.mOutcome, int(CMediaProbe::Described));
        QCOMPARE(ended.mInfo.mResolution, QStringLiteral("160x120"));
    }
}

void TestProbeWorker::fileTheLibraryCannotOpenGoesToTheEncoder()
{
    // The library's refusal is not the last word. The encoder is asked as well, and its message
    // becomes the reason, so the outcome is unreadable and not a failure of the reader.
    const Ended ended = probe(script(QStringLiteral("notmedia.avi"), QByteArray(3000, '\x7f')));
    QCOMPARE(ended.mOutcome, int(CMediaProbe::Unreadable));
    QCOMPARE(ended.mReason, QStringLiteral("This file cannot be read as media: Invalid data found "
                                           "when processing input"));
}

// The worker is told the name as data; the encoder's text is read knowing the name.
void TestProbeWorker::nameWithLineBreaksIsNeverRead()
{
    // The name holds lines that look like the encoder's own stream and duration lines. The encoder
    // prints the name in its text, so a parser working line by line could take them for facts.
    const QString name = QStringLiteral("a\n  Stream #0:0: Video: h264, yuv420p, 640x480, 25 "
                                        "fps\n  Duration: 09:00:00.00, start: 0.000000.mp3");
    const QString cover = media(QStringLiteral("cover"));
    QVERIFY(QFile::copy(cover, mDir.filePath(name)));
    const QString path = mDir.filePath(name);

    const Ended ended = probe(path);
    QCOMPARE(ended.mOutcome, int(CMediaProbe::Described));
    CMediaInfo text;
    QVERIFY(CMediaProbe(60000).probe(path, text));
    // Both readings must show the real file: the sound and its cover, no video, and a few seconds
    // instead of the 9 hours, or 32400 seconds, in the name.
    for (const CMediaInfo& info : {ended.mInfo, text}) {
        QVERIFY(!info.mSourceFacts.has(CEncoderCapabilities::Video));
        QCOMPARE(info.mResolution, QString());
        QVERIFY(info.mDuration < 10);
        QCOMPARE(info.mSourceFacts.streams().size(), 2);
    }
}

// "http:clip.mp4" in the current folder is that file, for the library as for the encoder.
void TestProbeWorker::nameIsNeverAProtocol()
{
    QVERIFY(
        QFile::copy(media(QStringLiteral("clip")), mDir.filePath(QStringLiteral("http:clip.mp4"))));
    // The name has to be passed without a folder, since a full path would no longer begin with
    // "http:". That requires the sample's directory to be the current one.
    const QString current = QDir::currentPath();
    QVERIFY(QDir::setCurrent(mDir.path()));
    const Ended ended = probe(QStringLiteral("http:clip.mp4"));
    CMediaInfo text;
    const bool described = CMediaProbe(60000).probe(QStringLiteral("http:clip.mp4"), text);
    // Restored before any check, because a failing check returns from the function at once and
    // would leave the later tests in the wrong directory.
    QDir::setCurrent(current);

    QCOMPARE(ended.mOutcome, int(CMediaProbe::Described));
    QCOMPARE(ended.mInfo.mResolution, QStringLiteral("160x120"));
    QVERIFY(described);
    QCOMPARE(text.mResolution, QStringLiteral("160x120"));
}

void TestProbeWorker::cancelEndsAHangingWorker()
{
    mpRunner->setWorker(QStringLiteral(KALVENOR_FAKE_PROBE_WORKER), {});
    // Calls the runner itself, as the helper would wait for a report that must never come.
    mpRunner->probe(++mNextId, script(QStringLiteral("hang.bin"), "hang"));
    // Waits until the worker process exists; cancelling earlier would not test the ending of a
    // process.
    QTRY_COMPARE_WITH_TIMEOUT(runningChildProcesses(), 1, 60000);
    QCOMPARE(mpRunner->runningCount(), 1);

    mpRunner->cancel(mNextId);

    // No polling here: when cancel() returns, both the job and its process must be gone.
    QCOMPARE(mpRunner->runningCount(), 0);
    QCOMPARE(runningChildProcesses(), 0);
    // Gives a report that is still queued the chance to arrive and be noticed.
    QCoreApplication::processEvents();
    QVERIFY(mEnded.isEmpty());
}

void TestProbeWorker::manyChaptersStayBounded()
{
    // Far more than the facts keep. Each chapter lasts 10 ms, so number 2 runs from 20 to 30, and
    // the last one ends at 3000000, which still fits an int.
    constexpr int kChapters = 300000;
    QByteArray metadata = ";FFMETADATA1\n";
    for (int i = 0; i < kChapters; ++i)
        metadata += QStringLiteral("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=c%3\n")
                        .arg(i * 10)
                        .arg(i * 10 + 10)
                        .arg(i)
                        .toUtf8();
    const QString path = script(QStringLiteral("chapters.ffmeta"), metadata);

    const Ended ended = probe(path);
    QCOMPARE(ended.mOutcome, int(CMediaProbe::Described));
    // The count tells the true number while the list stops at its maximum. The chapters kept are
    // the first ones, so the last title carries the number one below the maximum.
    QCOMPARE(ended.mInfo.mSourceFacts.chapterCount(), kChapters);
    QCOMPARE(ended.mInfo.mSourceFacts.chapters().size(), CSourceFacts::kMaxChapters);
    QCOMPARE(ended.mInfo.mSourceFacts.chapters().last().mTitle,
             QStringLiteral("c%1").arg(CSourceFacts::kMaxChapters - 1));
}

void TestProbeWorker::streamLengths_data()
{
    QTest::addColumn<QString>("kind");
    // Tells which of the two length rules applies: true where the subtitles end after the picture
    // and the sound.
    QTest::addColumn<bool>("subtitlesOutlast");
    // Matroska keeps each track's length in a tag of its own.
    QTest::newRow("Matroska") << "matroska" << false;
    QTest::newRow("Matroska whose subtitles outlast its picture and sound") << "languages" << true;
    QTest::newRow("MP4") << "phone" << false;
    QTest::newRow("WAV") << "wave" << false;
}

// Each sound and picture knows its own length, the file's unless its subtitles end later; the
// encoder's text gives none.
void TestProbeWorker::streamLengths()
{
    QFETCH(QString, kind);
    QFETCH(bool, subtitlesOutlast);
    const QString path = media(kind);
    QVERIFY2(!path.isEmpty(), "the test media could not be made");

    const Ended ended = probe(path);
    QCOMPARE(ended.mOutcome, int(CMediaProbe::Described));
    const double length = ended.mInfo.mDuration;
    // A length of zero would let streams without a known length pass the comparison below.
    QVERIFY(length > 0);
    for (const CStreamFacts& stream : ended.mInfo.mSourceFacts.streams()) {
        // Subtitles, data and cover art are left out. With a file length of 2.0 s a stream of 1.95
        // s passes the normal rule and one of 1.8 s fails; where the subtitles outlast the rest,
        // the stream must be more than half a second shorter than the file.
        if (stream.mKind == CStreamFacts::Audio || stream.isMovingVideo())
            QVERIFY2(subtitlesOutlast ? stream.mDuration > 0 && stream.mDuration < length - 0.5
                                      : std::abs(stream.mDuration - length) < 0.1,
                     qPrintable(QStringLiteral("#%1: %2 of %3 s")
                                    .arg(stream.mIndex)
                                    .arg(stream.mDuration)
                                    .arg(length)));
    }
    CMediaInfo text;
    QVERIFY(CMediaProbe(60000).probe(path, text));
    // Zero means that the length is not known, which is what the encoder's text must leave for
    // every stream.
    for (const CStreamFacts& stream : text.mSourceFacts.streams())
        QCOMPARE(stream.mDuration, 0.0);
}

void TestProbeWorker::workerIsFoundBesideOrAtItsInstalledPlace_data()
{
    // Relative to the root of the test tree. The folder macro is a string literal joined on at
    // compile time, so it names a place relative to bin.
    const QString installed = QStringLiteral("bin/" KALVENOR_PROBE_WORKER_FOLDER);
    QTest::addColumn<QStringList>("workerFolders");
    QTest::addColumn<QString>("found");
    QTest::newRow("beside, as in a build tree or on Windows") << QStringList{"bin"} << "bin";
    QTest::newRow("at its installed place") << QStringList{installed} << installed;
    // Both places hold a worker here, so the row settles which one wins.
    QTest::newRow("both: the one beside") << QStringList{installed, "bin"} << "bin";
    // The worker is in neither place, so nothing may be found, not even the build's own worker.
    QTest::newRow("moved away without it") << QStringList{"elsewhere"} << QString();
}

// Found relative to the program, so that an installed tree still works where it is moved.
void TestProbeWorker::workerIsFoundBesideOrAtItsInstalledPlace()
{
    QFETCH(QStringList, workerFolders);
    QFETCH(QString, found);
    const QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QDir root(tree.path());
    QVERIFY(root.mkpath(QStringLiteral("bin")));
    // Taken from the real worker, so the name carries whatever suffix the platform uses.
    const QString name = QFileInfo(CProbeRunner::defaultWorker()).fileName();
    for (const QString& folder : workerFolders) {
        // Creates the missing parents as well, and succeeds if the folder is already there, as bin
        // is.
        QVERIFY(root.mkpath(folder));
        QVERIFY(QFile::copy(CProbeRunner::defaultWorker(), root.filePath(folder + '/' + name)));
    }

    // Gets the folder of the program and not the root of the tree, so the lookup depends on where
    // the program is and not on a path fixed at build time.
    const QString program = CProbeWorkerProcess::installedProgram(root.filePath("bin"));

    // Either both are empty or neither is; this comes first so that an empty result is not
    // compared as a path.
    QCOMPARE(program.isEmpty(), found.isEmpty());
    if (!found.isEmpty())
        QCOMPARE(QFileInfo(program).canonicalFilePath(),
                 QFileInfo(root.filePath(found + '/' + name)).canonicalFilePath());
}

KALVENOR_GUILESS_TEST_MAIN(TestProbeWorker)
#include "tst_probeworker.moc"
