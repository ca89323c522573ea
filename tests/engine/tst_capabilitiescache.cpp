/*
 * Checks when the encoder's answers are taken from the cache file and when the encoder is asked
 * again. Each test works on its own copy of the fake encoder, with its own query scripts and cache
 * folder. The usual course is a first reading that fills the cache, a change to the encoder, its
 * scripts or the cache file, and a second reading. Two signs tell where the second answer came
 * from: whether mp4, added to the script in between, is reported, and whether the muxer query left
 * its record file.
 */
#include "engine/CCapabilitiesCache.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CEncoderLocator.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Remembered answers of a copy of the fake encoder, whose query scripts record each run of the
// muxer list: a reading that does not run it took the list from the cache.
class TestCapabilitiesCache : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void warmReadingAsksOnlyTheVersion();
    void changedEncoderIsAskedAgain_data();
    void changedEncoderIsAskedAgain();
    void unreadableCacheIsIgnoredAndRewritten_data();
    void unreadableCacheIsIgnoredAndRewritten();
    void freshReadingKeepsNothing();

private:
    bool writeScript(const QString& aName, const QStringList& aLines);
    bool listMuxers(const QStringList& aMuxers);
    bool writeVersion(const QString& aVersion);
    CEncoderCapabilities
    read(CCapabilitiesReader::Answers aAnswers = CCapabilitiesReader::Answers::Remembered);
    bool muxersWereAsked();
    QString cacheFile() const;

    std::unique_ptr<QTemporaryDir> mpDir;
    QString mEncoder;
};

void TestCapabilitiesCache::init()
{
    mpDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mpDir->isValid());
    // The cache folder is a setting of the whole process, so cleanup() has to set it back.
    CCapabilitiesCache::setFolder(mpDir->filePath(QStringLiteral("cache")));
    // A copy of its own, which the tests may change.
    mEncoder = mpDir->filePath(QStringLiteral("encoder"));
    QVERIFY(QFile::copy(CEncoderLocator::locate(QStringLiteral("ffmpeg")), mEncoder));
    const QDir queries(mpDir->filePath(QStringLiteral("queries")));
    QVERIFY(queries.mkpath(QStringLiteral(".")));
    // The encoder runs as a child process and inherits this variable, which leads it to the
    // scripts.
    qputenv("KALVENOR_FAKE_QUERIES", QFile::encodeName(queries.path()));
    QVERIFY(writeVersion(QStringLiteral("9.9-fake")));
    QVERIFY(writeScript(QStringLiteral("encoders"),
                        {QStringLiteral("stdout Encoders:"), QStringLiteral("stdout  ------"),
                         QStringLiteral("stdout  V..... mpeg4  MPEG-4 part 2")}));
    QVERIFY(listMuxers({QStringLiteral("matroska")}));
}

void TestCapabilitiesCache::cleanup()
{
    qunsetenv("KALVENOR_FAKE_QUERIES");
    CCapabilitiesCache::setFolder(QString());
    mpDir.reset();
}

// Replaces a whole script, one directive to a line. False when the file cannot be opened or
// nothing was written.
bool TestCapabilitiesCache::writeScript(const QString& aName, const QStringList& aLines)
{
    QFile script(mpDir->filePath(QStringLiteral("queries/") + aName));
    return script.open(QIODevice::WriteOnly) &&
           script.write(aLines.join(QLatin1Char('\n')).toUtf8() + '\n') > 0;
}

bool TestCapabilitiesCache::listMuxers(const QStringList& aMuxers)
{
    // The record line makes the query leave a file behind, which muxersWereAsked() looks for.
    QStringList lines{"record " + mpDir->filePath(QStringLiteral("muxers-asked")),
                      QStringLiteral("stdout Muxers:"), QStringLiteral("stdout  --")};
    for (const QString& muxer : aMuxers)
        lines << QStringLiteral("stdout  E %1  a muxer").arg(muxer);
    return writeScript(QStringLiteral("muxers"), lines);
}

bool TestCapabilitiesCache::writeVersion(const QString& aVersion)
{
    return writeScript(QStringLiteral("version"), {"stdout ffmpeg version " + aVersion});
}

// Asks about matroska and mp4 whatever the scripts list, so a test can tell a muxer that is
// missing from one that is there.
CEncoderCapabilities TestCapabilitiesCache::read(CCapabilitiesReader::Answers aAnswers)
{
    return CCapabilitiesReader::read(mEncoder, {QStringLiteral("matroska"), QStringLiteral("mp4")},
                                     {}, aAnswers);
}

// Forgets the run it reports, so that the next reading reports its own.
bool TestCapabilitiesCache::muxersWereAsked()
{
    // remove() fails when there is no such file, which here means that the query did not run.
    return QFile::remove(mpDir->filePath(QStringLiteral("muxers-asked")));
}

QString TestCapabilitiesCache::cacheFile() const
{
    const QDir cache(CCapabilitiesCache::folder());
    const QStringList files = cache.entryList(QDir::Files);
    // Empty for no file and also for more than one, so a non-empty path also proves that the
    // reading left exactly one.
    return files.size() == 1 ? cache.filePath(files.first()) : QString();
}

void TestCapabilitiesCache::warmReadingAsksOnlyTheVersion()
{
    QVERIFY(read().hasMuxer(QStringLiteral("matroska")));
    QVERIFY(muxersWereAsked());
    QVERIFY(!cacheFile().isEmpty());
    // What the encoder would say now is not asked: the file is as it was.
    QVERIFY(listMuxers({QStringLiteral("matroska"), QStringLiteral("mp4")}));

    const CEncoderCapabilities warm = read();
    QVERIFY(warm.isKnown());
    QVERIFY(warm.hasMuxer(QStringLiteral("matroska")));
    // The script lists mp4 by now, so its absence proves that the list was remembered.
    QVERIFY(!warm.hasMuxer(QStringLiteral("mp4")));
    QVERIFY(warm.hasEncoder(QStringLiteral("mpeg4")));
    QCOMPARE(warm.version(), QStringLiteral("9.9-fake"));
    QVERIFY(!muxersWereAsked());
}

void TestCapabilitiesCache::changedEncoderIsAskedAgain_data()
{
    // Each row changes the encoder in one way; any of them must be enough to make the remembered
    // answers void.
    QTest::addColumn<QString>("change");
    QTest::newRow("size") << "size";
    QTest::newRow("modification time") << "time";
    QTest::newRow("version line") << "version";
    QTest::newRow("path") << "path";
}

void TestCapabilitiesCache::changedEncoderIsAskedAgain()
{
    QFETCH(QString, change);
    QVERIFY(!read().hasMuxer(QStringLiteral("mp4")));
    QVERIFY(muxersWereAsked());
    // The new list alone is no reason to ask again, as the warm reading shows; the change made
    // below has to be.
    QVERIFY(listMuxers({QStringLiteral("matroska"), QStringLiteral("mp4")}));
    if (change == QLatin1String("size")) {
        QFile program(mEncoder);
        QVERIFY(program.open(QIODevice::Append));
        // One byte more at the end changes the size, and the copy must still run afterwards, since
        // the next reading asks it.
        QCOMPARE(program.write("\0", 1), 1);
    } else if (change == QLatin1String("time")) {
        QFile program(mEncoder);
        QVERIFY(program.open(QIODevice::ReadWrite));
        const QDateTime modified = program.fileTime(QFileDevice::FileModificationTime);
        // An hour back, not forward: the time must count as changed even when it is older than the
        // remembered one.
        QVERIFY(program.setFileTime(modified.addSecs(-3600), QFileDevice::FileModificationTime));
    } else if (change == QLatin1String("version")) {
        QVERIFY(writeVersion(QStringLiteral("10.0-fake")));
    } else {
        const QString moved = mpDir->filePath(QStringLiteral("encoder-moved"));
        // Renaming keeps the size, the content and the modification time, so only the path
        // differs.
        QVERIFY(QFile::rename(mEncoder, moved));
        mEncoder = moved;
    }

    QVERIFY(read().hasMuxer(QStringLiteral("mp4")));
    QVERIFY(muxersWereAsked());
}

void TestCapabilitiesCache::unreadableCacheIsIgnoredAndRewritten_data()
{
    // A row either gives the whole content of the file, or names one field that is changed in an
    // otherwise valid file.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 22 characters, the zero and one byte more make 24.
    QTest::newRow("damaged") << QByteArray("{\"kind\": \"kalvenor enc\0\xff", 24) << QString()
                             << QJsonValue();
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]") << QString() << QJsonValue();
    QTest::newRow("another program's")
        << QByteArray("{\"kind\": \"settings\"}") << QString() << QJsonValue();
    QTest::newRow("another encoder's") << QByteArray() << "program" << QJsonValue("/bin/true");
    QTest::newRow("size as text") << QByteArray() << "size" << QJsonValue("1234");
    QTest::newRow("newer layout") << QByteArray() << "layout" << QJsonValue(2);
    QTest::newRow("answers not texts")
        << QByteArray() << "answers" << QJsonValue(QJsonObject{{"-hide_banner -muxers", 7}});
}

void TestCapabilitiesCache::unreadableCacheIsIgnoredAndRewritten()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    read();
    QVERIFY(muxersWereAsked());
    const QString path = cacheFile();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    // Makes sure that the rows which change a field start from a file that could be read.
    QVERIFY(!stored.isEmpty());
    if (!field.isEmpty()) {
        stored.insert(field, value);
        content = QJsonDocument(stored).toJson();
    }
    // readAll() left the position at the end; shrinking the file to nothing brings it back to the
    // start, where the new content has to begin.
    QVERIFY(file.resize(0));
    QCOMPARE(file.write(content), content.size());
    // Closing writes out what is buffered, so the next reading finds the whole content.
    file.close();
    // The encoder itself is unchanged here, so only the state of the cache file can make the
    // reading ask again.
    QVERIFY(listMuxers({QStringLiteral("matroska"), QStringLiteral("mp4")}));

    QVERIFY(read().hasMuxer(QStringLiteral("mp4")));
    QVERIFY(muxersWereAsked());
    // Written anew, and trusted by the next start.
    QVERIFY(read().hasMuxer(QStringLiteral("mp4")));
    // The reading before this one found the file written anew and did not have to ask.
    QVERIFY(!muxersWereAsked());
}

// A Fresh reading asks the encoder and leaves no file in the cache folder.
void TestCapabilitiesCache::freshReadingKeepsNothing()
{
    QVERIFY(read(CCapabilitiesReader::Answers::Fresh).isKnown());
    QVERIFY(muxersWereAsked());
    QVERIFY(cacheFile().isEmpty());
}

QTEST_GUILESS_MAIN(TestCapabilitiesCache)
#include "tst_capabilitiescache.moc"
