/*
 * Tests that a watched folder hands over a file only when its copy has ended, converts it once,
 * and still knows it after a restart. Time is a number the tests raise themselves: lookAfter moves
 * mNowMs and scans, so stability waits cost no real time, while the conversions run for real. The
 * first test drives CWatchConversion, its CFolderWatch and a CWatchRecord together. The others
 * take the record or the folder watch alone, without any conversion. The clock and the temporary
 * directory are shared, so each test works in paths of its own.
 */
#include "KalvenorEngineTestMain.h"
#include "TestMedia.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "engine/CConversionEngine.h"
#include "engine/CFolderWatch.h"
#include "engine/CJobModel.h"
#include "engine/CWatchConversion.h"
#include "engine/CWatchRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

constexpr int kConversionTimeoutMs = 90000;
// Counted on the test's clock, not in real time. The tests step right up to it, so they use this
// constant and not a number.
constexpr int kStableMs = 2000;
// Far beyond the test: every look at the folder is the test's own or a change notice's.
constexpr int kRescanMs = 3600000;

// Sorted by name, so that a result can be compared with a fixed list. Hidden files are left out,
// as the filter does not ask for them.
QStringList filesIn(const QString& aFolder, const QString& aPattern)
{
    return QDir(aFolder).entryList({aPattern}, QDir::Files, QDir::Name);
}

} // namespace

// A watch folder on a clock of the test's own, fed by a copy the test drives itself, converting
// with the real encoder.
class TestWatchFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aSlowCopyIsConvertedOnceItEnds_data();
    void aSlowCopyIsConvertedOnceItEnds();
    void recordKnowsAFileByPathSizeAndTime();
    void recordThatCannotBeReadIsSetAside();
    void ownFoldersAreNeverLookedInto();

private:
    // The caller owns both objects and has to keep the record for as long as the watch that was
    // given it.
    std::unique_ptr<CWatchConversion> watchOf(const CBatchSettings::WatchFolder& aFolder,
                                              CWatchRecord& aRecord);
    // The folder as the watch's clock sees it aMs later.
    void lookAfter(CWatchConversion& aWatch, qint64 aMs);

    CCatalogue mCatalogue;
    QTemporaryDir mDir;
    QString mSource;
    // Only ever moves forward and is not set back between tests; what counts is the difference
    // between two looks, not the value.
    qint64 mNowMs = 0;
};

void TestWatchFolder::initTestCase()
{
    mCatalogue.load();
    QVERIFY(mDir.isValid());
    QVERIFY2(!TestMedia::encoder().isEmpty(), "the real ffmpeg is needed on the search path");
    // About 5 MB: copied in two halves, with a pause between them.
    mSource = TestMedia::audioClip(mDir.path(), QStringLiteral("song.wav"), 30);
    QVERIFY(!mSource.isEmpty());
}

std::unique_ptr<CWatchConversion>
TestWatchFolder::watchOf(const CBatchSettings::WatchFolder& aFolder, CWatchRecord& aRecord)
{
    CFolderWatch::Timing timing;
    timing.mStableMs = kStableMs;
    timing.mRescanMs = kRescanMs;
    // Reads the member at each call, so raising mNowMs is enough to move the time of a watch that
    // is already running.
    timing.mClock = [this] { return mNowMs; };
    auto watch = std::make_unique<CWatchConversion>(
        aFolder, mCatalogue.outputFormat(aFolder.mFormat), mCatalogue.optionArguments(),
        CBatchSettings(), &mCatalogue, aRecord, timing);
    // Already started when the caller gets it, so spies attached afterwards see only what happens
    // from then on.
    watch->start();
    return watch;
}

void TestWatchFolder::lookAfter(CWatchConversion& aWatch, qint64 aMs)
{
    // The clock has to move before the scan, which then finds the file aMs older than at the last
    // look. With 0 the scan looks again at the same moment.
    mNowMs += aMs;
    aWatch.watch().scan();
}

void TestWatchFolder::aSlowCopyIsConvertedOnceItEnds_data()
{
    QTest::addColumn<QString>("output"); // below the watched folder; empty: beside each file
    QTest::newRow("into a folder inside the watched one") << "converted";
    QTest::newRow("beside the source") << "";
    // The hardest place: the results land among the sources and must not be taken for new
    // arrivals.
    QTest::newRow("into the watched folder itself") << ".";
}

void TestWatchFolder::aSlowCopyIsConvertedOnceItEnds()
{
    QFETCH(QString, output);
    // A folder for each row, named after its tag, so that no row finds the files or the record of
    // another.
    const QString watched = mDir.filePath(QStringLiteral("in-") + QTest::currentDataTag());
    // Makes the watched folder along with the output folder; with an empty output it makes the
    // watched folder alone.
    QVERIFY(QDir().mkpath(watched + QLatin1Char('/') + output));
    const QString outputFolder = output.isEmpty() ? QString() : watched + QLatin1Char('/') + output;
    const QString results = output.isEmpty() ? watched : outputFolder;
    // Beside the watched folder, not in it, so the record does not lie among the files being
    // watched.
    const QString recordPath = watched + QStringLiteral(".json");
    const CBatchSettings::WatchFolder folder{watched, outputFolder, QStringLiteral("MP3")};
    // Declared before the watch, so that it is destroyed after it.
    auto record = std::make_unique<CWatchRecord>(recordPath);
    auto watch = watchOf(folder, *record);
    QSignalSpy arrived(&watch->watch(), &CFolderWatch::arrived);
    QSignalSpy ended(watch.get(), &CWatchConversion::jobEnded);

    QFile original(mSource);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    QFile copy(watched + QStringLiteral("/song.wav"));
    QVERIFY(copy.open(QIODevice::WriteOnly));
    QVERIFY(copy.write(bytes.left(bytes.size() / 2)) > 0);
    // Without this, part of the first half could still sit in the file object's buffer and the
    // scan would see a smaller file.
    QVERIFY(copy.flush());
    lookAfter(*watch, 0);
    // The copy pauses far longer than the stability wait, holding the file open.
    lookAfter(*watch, kStableMs * 5);
    // By now the size has stood still for 2 × 5 × 2000 = 20000 ms against a wait of 2000, so only
    // the open file can be holding the arrival back.
    lookAfter(*watch, kStableMs * 5);
    QCOMPARE(arrived.count(), 0);
    // mid starts where left ended, so the halves make up the whole even for an odd size: 5 bytes
    // split into 2 and 3.
    QVERIFY(copy.write(bytes.mid(bytes.size() / 2)) > 0);
    copy.close();
    // Shows the watch the finished file, and the wait counts from this look: at 1999 ms nothing
    // may arrive, at 2000 ms the file must.
    lookAfter(*watch, 0);
    lookAfter(*watch, kStableMs - 1);
    QCOMPARE(arrived.count(), 0);
    lookAfter(*watch, 1);
    QCOMPARE(arrived.count(), 1);
    QCOMPARE(arrived.first().first().toString(), copy.fileName());
    QVERIFY(ended.wait(kConversionTimeoutMs));
    QCOMPARE(filesIn(results, QStringLiteral("*.mp3")), QStringList{"song.mp3"});
    // The output folder holds only the result, and nothing of the watch is left to do.
    QCOMPARE(watch->engine().jobCount(), 0);

    // Neither the source nor its result is converted again, however often the folder is read.
    for (int look = 0; look < 3; ++look)
        lookAfter(*watch, kStableMs * 2);
    // Lets pending events run first, so that a job wrongly queued by the looks above would show in
    // the checks below.
    QTest::qWait(0);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!watch->engine().isRunning());

    // Changed, it is converted again.
    QVERIFY(copy.open(QIODevice::WriteOnly));
    // Three quarters of the bytes give another size, so the change is seen even if the
    // modification time were the same.
    QVERIFY(copy.write(bytes.left(bytes.size() * 3 / 4)) > 0);
    copy.close();
    lookAfter(*watch, 0);
    lookAfter(*watch, kStableMs);
    // The count is read first because the wait accepts only a signal that comes after it begins.
    QVERIFY(ended.count() == 2 || ended.wait(kConversionTimeoutMs));
    // The second result is put beside the first and does not replace it.
    QCOMPARE(filesIn(results, QStringLiteral("*.mp3")).size(), 2);
    for (int look = 0; look < 3; ++look)
        lookAfter(*watch, kStableMs * 2);
    QCOMPARE(ended.count(), 2);

    // A new start of the program remembers what it converted.
    watch.reset();
    // Read anew from the same path, so it knows only what the first record had written to disk.
    record = std::make_unique<CWatchRecord>(recordPath);
    watch = watchOf(folder, *record);
    // The earlier spy was bound to the watch that is now gone.
    QSignalSpy endedAgain(watch.get(), &CWatchConversion::jobEnded);
    for (int look = 0; look < 3; ++look)
        lookAfter(*watch, kStableMs * 2);
    QCOMPARE(watch->engine().jobCount(), 0);
    QVERIFY(!watch->engine().isRunning());
    QCOMPARE(endedAgain.count(), 0);
    QCOMPARE(filesIn(results, QStringLiteral("*.mp3")).size(), 2);
}

void TestWatchFolder::recordKnowsAFileByPathSizeAndTime()
{
    const QString path = mDir.filePath(QStringLiteral("record.json"));
    // The time has milliseconds that are not zero, so a record that rounded it to seconds would
    // fail the lookup below.
    const CWatchRecord::Stamp stamp{1000, 1700000000123};
    {
        CWatchRecord record(path);
        QVERIFY(!record.contains(QStringLiteral("/a/b.mp4"), stamp));
        record.remember(QStringLiteral("/a/b.mp4"), stamp);
    }
    const CWatchRecord record(path);
    QVERIFY(record.contains(QStringLiteral("/a/b.mp4"), stamp));
    // Each of the three lookups changes one thing, the size, the time by 1 ms or the path, and
    // each must miss.
    QVERIFY(!record.contains(QStringLiteral("/a/b.mp4"), {1001, stamp.mModifiedMs}));
    QVERIFY(!record.contains(QStringLiteral("/a/b.mp4"), {stamp.mSize, stamp.mModifiedMs + 1}));
    QVERIFY(!record.contains(QStringLiteral("/a/c.mp4"), stamp));
}

void TestWatchFolder::recordThatCannotBeReadIsSetAside()
{
    const QString path = mDir.filePath(QStringLiteral("broken.json"));
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Begins like a record but breaks off inside an entry, so it is not valid JSON.
    broken.write("{\"format\":\"kalvenor-watched\",\"version\":1,\"files\":[{\"path\":");
    broken.close();
    CWatchRecord record(path);
    QCOMPARE(record.size(), 0);
    QVERIFY(!QFileInfo::exists(path));
    // The damaged file is renamed, not deleted: its content stays available under the new name.
    QCOMPARE(QDir(mDir.path()).entryList({QStringLiteral("broken.json.unreadable-*")}).size(), 1);
}

// Unfinished results and hidden partial copies are no arrivals, nor is anything in the
// excluded folder, at any depth.
void TestWatchFolder::ownFoldersAreNeverLookedInto()
{
    const QString watched = mDir.filePath(QStringLiteral("own"));
    // "/out-not" begins with the name of the excluded "/out", so an exclusion that compared only
    // the start of the path would wrongly drop it.
    for (const char* folder : {"/.kalvenor-AbC123", "/out/deeper", "/sub", "/out-not"})
        QVERIFY(QDir().mkpath(watched + QLatin1String(folder)));
    for (const char* file :
         {"/.kalvenor-AbC123/part.wav", "/out/done.wav", "/out/deeper/x.wav", "/.copying.wav",
          "/empty.wav", "/notes.txt", "/sub/keep.wav", "/out-not/keep.wav", "/keep.WAV"}) {
        // Closed at the end of each pass, when the object is destroyed; a file still open for
        // writing would not arrive.
        QFile made(watched + QLatin1String(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
        if (!QByteArray(file).contains("empty"))
            made.write("RIFF");
    }
    CFolderWatch::Timing timing;
    timing.mStableMs = kStableMs;
    timing.mRescanMs = kRescanMs;
    timing.mClock = [this] { return mNowMs; };
    CFolderWatch watch(watched, {QStringLiteral("wav")}, {watched + QStringLiteral("/out")},
                       timing);
    QSignalSpy arrived(&watch, &CFolderWatch::arrived);
    watch.start();
    mNowMs += kStableMs;
    // One scan a full wait after the start is enough, as these files were complete before the
    // watch began.
    watch.scan();
    QStringList paths;
    for (const QList<QVariant>& arrival : qAsConst(arrived))
        paths << QDir(watched).relativeFilePath(arrival.first().toString());
    // The order of arrival is not under test, so the paths are sorted before they are compared.
    paths.sort();
    // keep.WAV shows that the suffix matches in either case; the empty file and the .txt file are
    // missing like the hidden and excluded ones.
    QCOMPARE(paths, (QStringList{"keep.WAV", "out-not/keep.wav", "sub/keep.wav"}));
}

KALVENOR_GUILESS_TEST_MAIN(TestWatchFolder)
#include "tst_watchfolder.moc"
