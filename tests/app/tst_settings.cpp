/*
 * Checks that settings saved to a store come back unchanged, that unusable stored values give the
 * defaults, and that the program's own store can be opened when something other than a regular
 * file lies at its path. Most tests write INI text into a temporary folder, read it with
 * CSettings::load() and compare the result with an expected object through differences(), which
 * must return an empty list. The option tests need no store and work on a CMediaOption directly.
 * QtTest calls init() before each test and each data row, so no row sees the files of another.
 */
#include "app/CMediaOption.h"
#include "app/CSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

// QTest stores column values by metatype, so addColumn<CSettings>() and QFETCH need this
// declaration before they are used.
Q_DECLARE_METATYPE(CSettings)

namespace {

// The fields that differ, by name; empty when the two are alike.
QStringList differences(const CSettings& a, const CSettings& b)
{
    // A field without a check below can get lost between save() and load() while the tests still
    // pass, so a new setting needs its line here.
    QStringList differing;
    const auto check = [&](bool aSame, const char* apName) {
        if (!aSame)
            differing << QLatin1String(apName);
    };
    check(a.mOutputFormat == b.mOutputFormat, "output format");
    check(a.mVideoChoices == b.mVideoChoices, "video choices");
    check(a.mAudioChoices == b.mAudioChoices, "audio choices");
    check(a.mOutputDirectory == b.mOutputDirectory, "output directory");
    check(a.mSaveBesideSource == b.mSaveBesideSource, "beside the source");
    check(a.mWindowPosition == b.mWindowPosition, "window position");
    check(a.mBatch.mExistingOutput == b.mBatch.mExistingOutput, "existing output");
    check(a.mBatch.mSimultaneousConversions == b.mBatch.mSimultaneousConversions,
          "simultaneous conversions");
    check(a.mBatch.mIncludeSubfolders == b.mBatch.mIncludeSubfolders, "include subfolders");
    check(a.mBatch.mKeepSourceDate == b.mBatch.mKeepSourceDate, "keep the source's date");
    check(a.mBatch.mEncoderPath == b.mBatch.mEncoderPath, "encoder path");
    check(a.mBatch.mTrashSources == b.mBatch.mTrashSources, "trash the sources");
    check(a.mBatch.mBatchEnd == b.mBatch.mBatchEnd, "when the batch ends");
    check(a.mBatch.mWatchFolders == b.mBatch.mWatchFolders, "watch folders");
    return differing;
}

// Holds values unlike the defaults listed in emptyStoreGivesTheDefaults(). A value equal to its
// default would seem to come back even if save() had left it out.
CSettings everythingChosen()
{
    CSettings settings;
    settings.mOutputFormat = QStringLiteral("FLV");
    // "Bitrate" is also an audio choice, with another value, so mixing up the two groups would
    // show as a difference.
    settings.mVideoChoices = {{QStringLiteral("Size"), QStringLiteral("640x480")},
                              {QStringLiteral("Bitrate"), QStringLiteral("1200k")}};
    settings.mAudioChoices = {{QStringLiteral("Bitrate"), QStringLiteral("128k")}};
    settings.mOutputDirectory = QStringLiteral("/home/user/Videos/out put");
    settings.mSaveBesideSource = false;
    // The negative x makes sure that the sign survives the round trip.
    settings.mWindowPosition = QPoint(-20, 35);
    settings.mBatch.mExistingOutput = CBatchSettings::Overwrite;
    // Loading lowers a count above the machine's maximum, so a larger number here could come back
    // changed on a small machine.
    settings.mBatch.mSimultaneousConversions = 1;
    settings.mBatch.mIncludeSubfolders = true;
    settings.mBatch.mKeepSourceDate = false;
    settings.mBatch.mEncoderPath = QStringLiteral("/opt/ffmpeg 7/ffmpeg");
    settings.mBatch.mTrashSources = true;
    settings.mBatch.mBatchEnd = CBatchSettings::ShutDown;
    // One entry leaves its second member null and the other fills all three, so both shapes and
    // the order of the entries are covered.
    settings.mBatch.mWatchFolders = {
        {QStringLiteral("/home/user/Incoming"), QString(), QStringLiteral("MP4")},
        {QStringLiteral("/srv/drop box"), QStringLiteral("/srv/drop box/done"),
         QStringLiteral("MP3")}};
    return settings;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void emptyStoreGivesTheDefaults();
    void savedSettingsComeBack_data();
    void savedSettingsComeBack();
    void unusableValueGivesItsDefault_data();
    void unusableValueGivesItsDefault();
    void moreConversionsThanCoresBecomeTheCores();
    void choicesFollowTheValueTexts_data();
    void choicesFollowTheValueTexts();
    void storeFileThatIsNoFileIsLeftAlone_data();
    void storeFileThatIsNoFileIsLeftAlone();

private:
    QString writeStore(const QByteArray& aContent);

    // Assigning a new folder in init() deletes the previous one with its files. The stores are
    // locals of the tests, so they are gone by then.
    std::unique_ptr<QTemporaryDir> mpFolder;
};

void TestSettings::init()
{
    mpFolder = std::make_unique<QTemporaryDir>();
    QVERIFY(mpFolder->isValid());
}

QString TestSettings::writeStore(const QByteArray& aContent)
{
    // The bytes go in raw, not through QSettings, so that a test can supply malformed content. The
    // QFile closes on return, which puts the content on disk before the caller opens the path as a
    // store.
    const QString path = mpFolder->filePath(QStringLiteral("Kalvenor.conf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(aContent);
    return path;
}

void TestSettings::emptyStoreGivesTheDefaults()
{
    QSettings store(writeStore(QByteArray()), QSettings::IniFormat);
    const CSettings settings = CSettings::load(store);
    // This alone would still pass if a default changed in the class, because both sides would
    // change together. The checks below pin the defaults themselves.
    QCOMPARE(differences(settings, CSettings()), QStringList());
    QVERIFY(settings.mOutputFormat.isEmpty());
    QVERIFY(settings.mSaveBesideSource);
    QVERIFY(!settings.mWindowPosition);
    QCOMPARE(settings.mBatch.mExistingOutput, CBatchSettings::Rename);
    QCOMPARE(settings.mBatch.mSimultaneousConversions,
             CBatchSettings::defaultSimultaneousConversions());
    QVERIFY(!settings.mBatch.mIncludeSubfolders);
    QVERIFY(settings.mBatch.mKeepSourceDate);
    QVERIFY(settings.mBatch.mEncoderPath.isEmpty());
}

void TestSettings::savedSettingsComeBack_data()
{
    QTest::addColumn<CSettings>("settings");
    QTest::newRow("defaults") << CSettings();
    QTest::newRow("everything chosen") << everythingChosen();
    CSettings skip;
    skip.mBatch.mExistingOutput = CBatchSettings::Skip;
    // A backslash starts an escape sequence in an INI value, so this path survives only if it is
    // escaped on writing and unescaped on reading.
    skip.mOutputDirectory = QStringLiteral("C:\\Users\\Ana\\Videos");
    QTest::newRow("skip, Windows folder") << skip;
}

// Through the file: a second store object reads what the first one wrote.
void TestSettings::savedSettingsComeBack()
{
    QFETCH(CSettings, settings);
    const QString path = writeStore(QByteArray());
    {
        // The store writes pending changes when it is destroyed at the end of this block, before
        // the file is opened again.
        QSettings store(path, QSettings::IniFormat);
        // In the "defaults" row this leaves a window position, choices and watch folders behind.
        // The second save() has to remove them, or they would reappear on loading.
        everythingChosen().save(store); // overwritten, not merged
        settings.save(store);
    }
    QSettings reread(path, QSettings::IniFormat);
    QCOMPARE(reread.status(), QSettings::NoError);
    QCOMPARE(differences(CSettings::load(reread), settings), QStringList());
}

void TestSettings::unusableValueGivesItsDefault_data()
{
    // Each row spoils one thing, and the whole result must still equal a default CSettings.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("box neither true nor false") << QByteArray("[output]\nbesideSource=maybe\n");
    // QVariant::toBool() would turn the text 7 into true. The default is false, so this row fails
    // if loading relies on that conversion.
    QTest::newRow("subfolders as a number") << QByteArray("[batch]\nincludeSubfolders=7\n");
    QTest::newRow("unknown policy") << QByteArray("[batch]\nexistingOutput=explode\n");
    QTest::newRow("policy as a number") << QByteArray("[batch]\nexistingOutput=2\n");
    QTest::newRow("count not a number") << QByteArray("[batch]\nsimultaneousConversions=lots\n");
    // Zero and negative counts give the default, unlike a count that is too large, which gives the
    // maximum.
    QTest::newRow("count zero") << QByteArray("[batch]\nsimultaneousConversions=0\n");
    QTest::newRow("count negative") << QByteArray("[batch]\nsimultaneousConversions=-3\n");
    QTest::newRow("position not a point") << QByteArray("[window]\nposition=12\n");
    // QSettings writes a QPoint as @Point(x y), so this has the right form without the two
    // numbers.
    QTest::newRow("position broken") << QByteArray("[window]\nposition=@Point(nonsense)\n");
    // QSettings splits an unquoted value at commas, so this arrives as a list of two texts and not
    // as one.
    QTest::newRow("format as a list") << QByteArray("[output]\nformat=FLV, AVI\n");
    // The backslash separates groups within an INI key. The empty value must not become a choice,
    // so the video choices stay empty.
    QTest::newRow("empty option value") << QByteArray("[options]\nvideo\\Size=\n");
    QTest::newRow("unknown end of batch") << QByteArray("[batch]\nwhenDone=explode\n");
    QTest::newRow("trash as a number") << QByteArray("[batch]\ntrashSources=1\n");
    // This is QSettings' array form, with entries counted from 1. The entry names a format and an
    // output but no folder to watch, so it is dropped.
    QTest::newRow("watch without a folder")
        << QByteArray("[watch]\nsize=1\n1\\format=MP4\n1\\output=/tmp\n");
    // The explicit size is needed because the first byte is a NUL, at which the length would
    // otherwise be counted as 0.
    QTest::newRow("not a settings file at all") << QByteArray("\x00\xff\xfe[[[=\n\x01\x02", 11);
}

void TestSettings::unusableValueGivesItsDefault()
{
    QFETCH(QByteArray, content);
    QSettings store(writeStore(content), QSettings::IniFormat);
    QCOMPARE(differences(CSettings::load(store), CSettings()), QStringList());
}

// Remembered on a bigger machine.
void TestSettings::moreConversionsThanCoresBecomeTheCores()
{
    QSettings store(writeStore("[batch]\nsimultaneousConversions=100000\n"), QSettings::IniFormat);
    QCOMPARE(CSettings::load(store).mBatch.mSimultaneousConversions,
             CBatchSettings::maximumSimultaneousConversions());
}

void TestSettings::choicesFollowTheValueTexts_data()
{
    QTest::addColumn<QString>("remembered"); // null: not remembered
    // An index into the option's values, where 640x480 is number 2, or -1 for no selection.
    QTest::addColumn<int>("selected");
    QTest::newRow("a value the option has") << QStringLiteral("640x480") << 2;
    QTest::newRow("a value the option no longer has") << QStringLiteral("1x1") << -1;
    QTest::newRow("nothing remembered") << QString() << -1;
}

void TestSettings::choicesFollowTheValueTexts()
{
    QFETCH(QString, remembered);
    QFETCH(int, selected);
    CMediaOption size(QStringLiteral("Size"), QStringLiteral("-s"));
    size.values = QStringList{"160x120", "320x240", "640x480"};
    // Starts on a real selection, so a result of -1 proves that applyChoices() cleared it and did
    // not just leave the option alone.
    size.selected = 0;
    CSettings::Choices choices;
    if (!remembered.isNull())
        choices.insert(size.name, remembered);
    CSettings::applyChoices(choices, {&size});
    QCOMPARE(size.selected, selected);
    // The way back: an option with selection -1 adds no entry, so the outdated "1x1" is not
    // remembered again.
    const CSettings::Choices back = CSettings::choicesOf({&size});
    QCOMPARE(back, selected >= 0 ? choices : CSettings::Choices());
}

void TestSettings::storeFileThatIsNoFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("a regular file is read") << "Orbanel/Kalvenor.conf"
                                            << "file";
    QTest::newRow("the program's file is a FIFO") << "Orbanel/Kalvenor.conf"
                                                  << "fifo";
    // QSettings also reads the organisation's file as a fallback for the program's own, so a FIFO
    // there would block just the same.
    QTest::newRow("the organisation's file is a FIFO") << "Orbanel.conf"
                                                       << "fifo";
    QTest::newRow("a link to a FIFO") << "Orbanel/Kalvenor.conf"
                                      << "link";
    QTest::newRow("a folder") << "Orbanel/Kalvenor.conf"
                              << "folder";
}

// A FIFO would hang the start: reading it waits for a writer forever.
void TestSettings::storeFileThatIsNoFileIsLeftAlone()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QCoreApplication::setOrganizationName(QStringLiteral("Orbanel"));
    QCoreApplication::setApplicationName(QStringLiteral("Kalvenor"));
    // Must come before openStore(), since a path set later does not affect stores that already
    // exist.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mpFolder->path());
    const QDir folder(mpFolder->path());
    QVERIFY(folder.mkpath(QStringLiteral("Orbanel")));
    const QString path = folder.filePath(name);
    const QByteArray file = QFile::encodeName(path);
    if (kind == QLatin1String("file")) {
        QFile store(path);
        QVERIFY(store.open(QIODevice::WriteOnly));
        store.write("[output]\nformat=MP3\n");
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(file.constData(), 0600), 0);
    } else if (kind == QLatin1String("link")) {
        const QString fifo = folder.filePath(QStringLiteral("fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(QFile::link(fifo, path));
    } else {
        QVERIFY(folder.mkpath(name));
    }

    const std::unique_ptr<QSettings> store(CSettings::openStore(nullptr));

    const bool used = kind == QLatin1String("file");
    QCOMPARE(store->fileName() == path, used);
    QCOMPARE(store->value(QStringLiteral("output/format")).toString(),
             used ? QStringLiteral("MP3") : QString());
    // This run still remembers what it is told, somewhere else.
    store->setValue(QStringLiteral("output/format"), QStringLiteral("AVI"));
    // Forces the write now, so that status() can report a failure to reach the file.
    store->sync();
    QCOMPARE(store->status(), QSettings::NoError);
    QCOMPARE(store->value(QStringLiteral("output/format")).toString(), QStringLiteral("AVI"));
    if (!used) {
        // QFileInfo follows links, so for the link row this looks at the FIFO behind it.
        const QFileInfo leftAlone(path);
        QVERIFY(leftAlone.exists() && !leftAlone.isFile());
    }
#else
    QSKIP("FIFOs are a POSIX thing.");
#endif
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
