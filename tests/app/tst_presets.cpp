/*
 * Follows presets through CPresetStore: the shipped ones, those saved to a folder, and those
 * exported to or imported from a file, with a separate table test for the encoder switches of
 * CQualitySteps. CPreset::current() makes a preset from the options selected in the catalogue, and
 * apply() writes one back into them. The catalogue is loaded once and shared, so init() clears its
 * selections and supplies a fresh folder before each test and data row. A second store built over
 * the same folder shows what really reached the disk.
 */
#include "app/CCatalogue.h"
#include "app/CMediaOption.h"
#include "app/CPresetStore.h"
#include "app/CQualitySteps.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the path on success and a null string on failure, counting an incomplete write as
// failure, so the caller has to check for an empty result.
QString writeFile(const QString& aPath, const QByteArray& aData)
{
    QFile file(aPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aData) != aData.size())
        return {};
    return aPath;
}

// Gives null when no option has the name. The caller picks the list, because video and audio
// options may share a name such as Bitrate.
CMediaOption* option(const QList<CMediaOption*>& aOptions, const QString& aName)
{
    for (CMediaOption* each : aOptions) {
        if (each->name == aName)
            return each;
    }
    return nullptr;
}

} // namespace

// Presets as the user keeps them: shipped, saved, renamed, removed, exported and imported; and
// the quality steps they may hold.
class TestPresets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void shippedPresetsComeFirstAndFitTheCatalogue();
    void keptPresetsSurviveARestart();
    void shippedPresetsStayAsTheyAre();
    void exportedPresetImportsAgain();
    void importRefusesWhatIsNoChoice_data();
    void importRefusesWhatIsNoChoice();
    void qualityStepSwitches_data();
    void qualityStepSwitches();

private:
    // Only names the folder and does not create it, so a test that puts a file there itself has to
    // make it first.
    QString folder() const { return mDir->filePath(QStringLiteral("presets")); }

    CCatalogue mCatalogue;
    // Held by pointer so that init() can replace it; the old folder is deleted with its contents
    // at that moment.
    std::unique_ptr<QTemporaryDir> mDir;
};

void TestPresets::initTestCase()
{
    // The store's presets are matched against the catalogue's formats and options, so it has to be
    // loaded before the first test.
    mCatalogue.load();
}

void TestPresets::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mDir->isValid());
    // Tests select options directly or through apply(), and current() would carry such leftovers
    // into the next preset.
    for (CMediaOption* each : mCatalogue.videoOptions() + mCatalogue.audioOptions())
        each->selected = -1;
}

void TestPresets::shippedPresetsComeFirstAndFitTheCatalogue()
{
    // The folder does not exist yet, so everything in this store is shipped.
    const CPresetStore store(mCatalogue, folder());
    QStringList names;
    for (const CPreset& preset : store.presets()) {
        names << preset.name;
        QVERIFY(preset.shipped);
        // An empty text means that the preset's format and choices are all found in the catalogue.
        QCOMPARE(preset.mismatch(mCatalogue), QString());
    }
    QCOMPARE(names,
             (QStringList{"Phone and web — MP4 H.264 720p", "Small — MP4 H.265", "Web — WebM VP9",
                          "Archive — MKV, streams copied where possible", "Music — MP3 V0",
                          "Music — FLAC", "Podcast — Opus 64k mono, loudness −16 LUFS"}));
    // After init() nothing is selected, so the resulting switches come from this preset alone. The
    // name is written with a typographic minus, but the switch carries a plain -16.
    store.find(names.last())->apply(mCatalogue);
    QCOMPARE(mCatalogue.optionArguments().simplified(),
             QStringLiteral("-ab 64k -ac 1 -loudness -16"));
}

void TestPresets::keptPresetsSurviveARestart()
{
    {
        // The inner block ends the first store's life before the second is built, so the second
        // can know the presets only from their files.
        CPresetStore store(mCatalogue, folder());
        // Index 1 is the value "Better", which the reread preset must show further down.
        option(mCatalogue.videoOptions(), "Quality")->selected = 1;
        QCOMPARE(store.save(CPreset::current(QStringLiteral("Mine: best/small"),
                                             QStringLiteral("MP4"), mCatalogue)),
                 QString());
        QCOMPARE(store.save(CPreset::current(QStringLiteral("Another"), QStringLiteral("AVI"),
                                             mCatalogue)),
                 QString());
        QCOMPARE(store.rename(QStringLiteral("Another"), QStringLiteral("Renamed")), QString());
        QCOMPARE(
            store.save(CPreset::current(QStringLiteral("Gone"), QStringLiteral("AVI"), mCatalogue)),
            QString());
        QCOMPARE(store.remove(QStringLiteral("Gone")), QString());
    }
    // One small file each; a name's unsafe characters do not reach the file system.
    QCOMPARE(QDir(folder()).entryList(QDir::Files),
             (QStringList{"Mine_ best_small.kalvenor-preset", "Renamed.kalvenor-preset"}));
    const CPresetStore again(mCatalogue, folder());
    QCOMPARE(again.problems(), QStringList());
    // Seven shipped presets and two kept ones; Gone was removed and Another exists only under its
    // new name.
    QCOMPARE(again.presets().size(), 9);
    // The file name has underscores in place of the colon and the slash, so the true name has to
    // come from the file's content.
    QCOMPARE(again.presets().at(7).name, QStringLiteral("Mine: best/small"));
    QCOMPARE(again.presets().at(8).name, QStringLiteral("Renamed"));
    const CPreset* mine = again.find(QStringLiteral("Mine: best/small"));
    QCOMPARE(mine->formatName, QStringLiteral("MP4"));
    // A choice is kept as the option's name and the value's text, not as an index, so it does not
    // depend on the value's position in the list.
    QCOMPARE(mine->videoChoices, (CSettings::Choices{{"Quality", "Better"}}));
    QVERIFY(!mine->shipped);
}

// Each operation returns an error text, empty on success, so a non-empty result is the refusal
// expected here.
void TestPresets::shippedPresetsStayAsTheyAre()
{
    CPresetStore store(mCatalogue, folder());
    const QString shipped = store.presets().constFirst().name;
    QVERIFY(!store.save(CPreset::current(shipped, QStringLiteral("AVI"), mCatalogue)).isEmpty());
    QVERIFY(!store.rename(shipped, QStringLiteral("Other")).isEmpty());
    QVERIFY(!store.remove(shipped).isEmpty());
    QVERIFY(!store.save(CPreset::current(QStringLiteral("  "), QStringLiteral("AVI"), mCatalogue))
                 .isEmpty());
    // Still MP4, so the refused save with AVI has not altered the shipped preset, and no file has
    // been written either.
    QCOMPARE(store.find(shipped)->formatName, QStringLiteral("MP4"));
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
}

void TestPresets::exportedPresetImportsAgain()
{
    CPresetStore store(mCatalogue, folder());
    const QString exported = mDir->filePath(QStringLiteral("podcast.kalvenor-preset"));
    QCOMPARE(store.exportTo(store.presets().last().name, exported), QString());
    // Under a name of its own, as a shipped name is not the user's to take.
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Only the first part of the name is replaced, so the preset is later found as "My podcast,
    // loudness −16 LUFS".
    const QByteArray renamed = file.readAll().replace("Podcast — Opus 64k mono", "My podcast");
    // Reading left the position at the end; resize(0) empties the file and moves the position back
    // to the start for the write.
    file.resize(0);
    file.write(renamed);
    // Closing flushes the text, which importFrom() needs because it opens the file by its path.
    file.close();
    QCOMPARE(store.importFrom(exported), QString());
    const CPreset* imported = store.find(QStringLiteral("My podcast, loudness −16 LUFS"));
    QVERIFY(imported);
    QCOMPARE(imported->audioChoices,
             (CSettings::Choices{{"Bitrate", "64k"}, {"Channels", "1"}, {"Loudness", "-16"}}));
    QVERIFY(imported->requiredEncoders.isEmpty());
}

void TestPresets::importRefusesWhatIsNoChoice_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named"); // what the message must name

    // A key that presets do not have makes the import fail instead of being ignored, so no free
    // switches can come in with a file.
    QTest::newRow("encoder switches") << QByteArray(R"({"name": "x", "format": "MP4",
        "ffmpeg": "-vf scale=2:2"})") << "\"ffmpeg\"";
    QTest::newRow("unknown format") << QByteArray(R"({"name": "x", "format": "EXE"})") << "\"EXE\"";
    QTest::newRow("unknown option") << QByteArray(R"({"name": "x", "format": "MP4",
        "video": {"Filter": "negate"}})")
                                    << "\"Filter\"";
    QTest::newRow("value out of range") << QByteArray(R"({"name": "x", "format": "MP4",
        "audio": {"Loudness": "-5"}})") << "\"-5\"";
    // The text starts with a valid size, so this row fails if values are compared by their
    // beginning and not as a whole.
    QTest::newRow("switch smuggled into a value") << QByteArray(R"({"name": "x", "format": "MP4",
        "video": {"Size": "640x480 -vf negate"}})")
                                                  << "\"640x480 -vf negate\"";
    // The text "1" is a valid choice for Channels; the JSON number 1 is not accepted in its place.
    QTest::newRow("number instead of text") << QByteArray(R"({"name": "x", "format": "MP4",
        "audio": {"Channels": 1}})") << "\"Channels\"";
    QTest::newRow("choices as text") << QByteArray(R"({"name": "x", "format": "MP4",
        "video": "-crf 0"})") << "\"video\"";
    QTest::newRow("no name") << QByteArray(R"({"format": "MP4"})") << "no preset";
    QTest::newRow("not JSON") << QByteArray("name=x\nformat=MP4\n") << "";
    QTest::newRow("shipped name") << QByteArray(R"({"name": "Music — FLAC", "format": "FLAC"})")
                                  << "\"Music — FLAC\"";
}

void TestPresets::importRefusesWhatIsNoChoice()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, named);
    CPresetStore store(mCatalogue, folder());
    // Written beside the preset folder, not in it, so the store can get at it only through
    // importFrom().
    const QString path = writeFile(mDir->filePath(QStringLiteral("odd.kalvenor-preset")), file);
    QVERIFY(!path.isEmpty());
    const QString message = store.importFrom(path);
    QVERIFY2(message.startsWith(QStringLiteral("odd.kalvenor-preset was not imported: ")),
             qPrintable(message));
    QVERIFY2(message.contains(named), qPrintable(message));
    // The seven shipped presets are still all there is, and the folder stays empty: a refused file
    // leaves no trace.
    QCOMPARE(store.presets().size(), 7);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList());
    // Nor is such a file taken when it is found among the user's presets.
    QVERIFY(QDir().mkpath(folder()));
    // QFile::copy() does not create folders, so the folder is made first.
    QVERIFY(QFile::copy(path, QDir(folder()).filePath(QStringLiteral("odd.kalvenor-preset"))));
    const CPresetStore reread(mCatalogue, folder());
    QCOMPARE(reread.presets().size(), 7);
    // The file is reported and passed over, and the shipped presets load as usual.
    QCOMPARE(reread.problems().size(), 1);
}

// A channel count of 0 means that it is unknown or does not matter, as in the video rows.
void TestPresets::qualityStepSwitches_data()
{
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("switches");

    QTest::newRow("x264 better") << "libx264"
                                 << "Better" << 0 << "-crf 21 -preset slow";
    QTest::newRow("x265 smaller") << "libx265"
                                  << "Smaller" << 0 << "-crf 32";
    // With this encoder ffmpeg treats -crf as pure constant quality only when the bitrate is set
    // to 0, so both switches belong together.
    QTest::newRow("vp9 needs no bitrate") << "libvpx-vp9"
                                          << "Better" << 0 << "-b:v 0 -crf 28";
    QTest::newRow("mpeg4") << "mpeg4"
                           << "Smaller" << 0 << "-q:v 6";
    QTest::newRow("mp3 V0") << "libmp3lame"
                            << "Better" << 2 << "-q:a 0";
    QTest::newRow("opus mono") << "libopus"
                               << "Better" << 1 << "-b:a 64k";
    // 288k for six channels is 48k for each.
    QTest::newRow("aac 5.1") << "aac"
                             << "Smaller" << 6 << "-b:a 288k";
    // A bitrate is still chosen when the channel count is unknown.
    QTest::newRow("channels unknown") << "aac"
                                      << "Better" << 0 << "-b:a 96k";
    QTest::newRow("encoder without steps") << "flac"
                                           << "Better" << 2 << "";
    QTest::newRow("no such step") << "libx264"
                                  << "Balanced" << 0 << "";
}

void TestPresets::qualityStepSwitches()
{
    QFETCH(QString, encoder);
    QFETCH(QString, step);
    QFETCH(int, channels);
    QTEST(CQualitySteps::shipped().switches(encoder, step, channels).join(QLatin1Char(' ')),
          "switches");
}

// The tests use no widgets, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPresets)

#include "tst_presets.moc"
