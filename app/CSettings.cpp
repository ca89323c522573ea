/*
 * Carries the program's settings to and from a QSettings store. openStore() picks the store,
 * load() starts from the defaults and replaces only what reads back in the expected type, and
 * save() writes everything, clearing groups, arrays and unset values so that old entries do not
 * come back. choicesOf() and applyChoices() translate between the options' selected indexes and
 * the texts that are stored.
 */
#include "CSettings.h"

#include "app/CMediaOption.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

namespace Key {
// These strings are the stored form: after a change to one, load() no longer finds what earlier
// runs saved under it.
const QString outputFormat = QStringLiteral("output/format");
const QString outputDirectory = QStringLiteral("output/directory");
const QString saveBesideSource = QStringLiteral("output/besideSource");
const QString videoChoices = QStringLiteral("options/video");
const QString audioChoices = QStringLiteral("options/audio");
const QString windowPosition = QStringLiteral("window/position");
const QString windowSize = QStringLiteral("window/size");
const QString windowMaximized = QStringLiteral("window/maximized");
const QString existingOutput = QStringLiteral("batch/existingOutput");
const QString simultaneousConversions = QStringLiteral("batch/simultaneousConversions");
const QString includeSubfolders = QStringLiteral("batch/includeSubfolders");
const QString keepSourceDate = QStringLiteral("batch/keepSourceDate");
const QString encoderPath = QStringLiteral("batch/encoderPath");
const QString trashSources = QStringLiteral("batch/trashSources");
const QString batchEnd = QStringLiteral("batch/whenDone");
const QString watchFolders = QStringLiteral("watch");
const QString watchFolder = QStringLiteral("folder");
const QString watchOutput = QStringLiteral("output");
const QString watchFormat = QStringLiteral("format");
} // namespace Key

// Written as words, so a hand-edited file reads plainly.
const QStringList kExistingOutputNames{QStringLiteral("rename"), QStringLiteral("skip"),
                                       QStringLiteral("overwrite")};
// In both lists a word's position is the enum value it stands for: readBatch() casts the index and
// save() looks the word up by value. Entries must therefore keep the order of their enum.
const QStringList kBatchEndNames{QStringLiteral("nothing"), QStringLiteral("sleep"),
                                 QStringLiteral("shutdown"), QStringLiteral("quit")};

// Takes only a value that is a single text. A missing key gives an invalid variant, and an
// unquoted comma in an INI file makes QSettings return a list; both give aDefault.
QString readText(const QSettings& aStore, const QString& aKey, const QString& aDefault)
{
    const QVariant value = aStore.value(aKey);
    return value.typeId() == QMetaType::QString ? value.toString() : aDefault;
}

bool readBool(const QSettings& aStore, const QString& aKey, bool aDefault)
{
    const QVariant value = aStore.value(aKey);
    // Depending on the store, a flag comes back as a real bool or as the word written in a text
    // file, so both are accepted. Any other text, such as "yes", gives the default.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = readText(aStore, aKey, QString());
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return aDefault;
}

// A count above aMaximum, remembered on a bigger machine, becomes aMaximum; one below aMinimum
// makes no sense and gives the default.
int readCount(const QSettings& aStore, const QString& aKey, int aMinimum, int aMaximum,
              int aDefault)
{
    // With a range of 1 to 8, a stored 16 gives 8, while 0 or "many" gives aDefault.
    bool isNumber = false;
    const int count = aStore.value(aKey).toInt(&isNumber);
    if (!isNumber || count < aMinimum)
        return aDefault;
    return std::min(count, aMaximum);
}

// The type is checked first because toPoint() turns anything unsuitable into (0, 0), which would
// pass for a remembered position.
std::optional<QPoint> readPoint(const QSettings& aStore, const QString& aKey)
{
    const QVariant value = aStore.value(aKey);
    if (value.typeId() != QMetaType::QPoint)
        return std::nullopt;
    return value.toPoint();
}

// A size that is not one, or empty, is none.
std::optional<QSize> readSize(const QSettings& aStore, const QString& aKey)
{
    const QVariant value = aStore.value(aKey);
    if (value.typeId() != QMetaType::QSize || value.toSize().isEmpty())
        return std::nullopt;
    return value.toSize();
}

// The store cannot be const here, as entering a group changes its state; beginGroup() and
// endGroup() must stay paired or later keys would land inside the group.
CSettings::Choices readChoices(QSettings& aStore, const QString& aGroup)
{
    CSettings::Choices choices;
    aStore.beginGroup(aGroup);
    // The option names are themselves the keys. They are not checked against the catalogue here,
    // and entries that are empty or not text are dropped.
    for (const QString& name : aStore.childKeys()) {
        const QString value = readText(aStore, name, QString());
        if (!value.isEmpty())
            choices.insert(name, value);
    }
    aStore.endGroup();
    return choices;
}

void writeChoices(QSettings& aStore, const QString& aGroup, const CSettings::Choices& aChoices)
{
    // Without this, an option whose choice was taken back would keep its old entry and be selected
    // again at the next load.
    aStore.remove(aGroup);
    aStore.beginGroup(aGroup);
    for (auto it = aChoices.cbegin(); it != aChoices.cend(); ++it)
        aStore.setValue(it.key(), it.value());
    aStore.endGroup();
}

// Each field falls back to the value a new CBatchSettings has. The watch folders are not read here
// but by load(), since reading an array needs a store that is not const.
CBatchSettings readBatch(const QSettings& aStore)
{
    CBatchSettings batch;
    // indexOf() gives -1 for a missing or unknown word, which must not be cast to the enum; the
    // default then stays.
    const int existing = kExistingOutputNames.indexOf(readText(aStore, Key::existingOutput, {}));
    if (existing >= 0)
        batch.mExistingOutput = CBatchSettings::ExistingOutput(existing);
    // The upper limit is asked for at each load, so a count is fitted to the machine now running.
    batch.mSimultaneousConversions =
        readCount(aStore, Key::simultaneousConversions, 1,
                  CBatchSettings::maximumSimultaneousConversions(), batch.mSimultaneousConversions);
    batch.mIncludeSubfolders = readBool(aStore, Key::includeSubfolders, batch.mIncludeSubfolders);
    batch.mKeepSourceDate = readBool(aStore, Key::keepSourceDate, batch.mKeepSourceDate);
    batch.mEncoderPath = readText(aStore, Key::encoderPath, batch.mEncoderPath);
    batch.mTrashSources = readBool(aStore, Key::trashSources, batch.mTrashSources);
    const int end = kBatchEndNames.indexOf(readText(aStore, Key::batchEnd, {}));
    if (end >= 0)
        batch.mBatchEnd = CBatchSettings::BatchEnd(end);
    return batch;
}

// A folder without a name, or one named twice, is no watch.
QList<CBatchSettings::WatchFolder> readWatchFolders(QSettings& aStore)
{
    QList<CBatchSettings::WatchFolder> folders;
    const int count = aStore.beginReadArray(Key::watchFolders);
    for (int i = 0; i < count; ++i) {
        aStore.setArrayIndex(i);
        const CBatchSettings::WatchFolder folder{readText(aStore, Key::watchFolder, {}),
                                                 readText(aStore, Key::watchOutput, {}),
                                                 readText(aStore, Key::watchFormat, {})};
        // The first entry for a folder wins, with its output folder and format; later ones with
        // the same text are dropped.
        const bool known =
            std::any_of(folders.cbegin(), folders.cend(),
                        [&folder](const auto& aOther) { return aOther.mFolder == folder.mFolder; });
        if (!folder.mFolder.isEmpty() && !known)
            folders.append(folder);
    }
    aStore.endArray();
    return folders;
}

void writeWatchFolders(QSettings& aStore, const QList<CBatchSettings::WatchFolder>& aFolders)
{
    // Clears the whole array first, so that a shorter list leaves no entries of the longer one
    // behind.
    aStore.remove(Key::watchFolders);
    aStore.beginWriteArray(Key::watchFolders, int(aFolders.size()));
    for (int i = 0; i < aFolders.size(); ++i) {
        aStore.setArrayIndex(i);
        aStore.setValue(Key::watchFolder, aFolders.at(i).mFolder);
        aStore.setValue(Key::watchOutput, aFolders.at(i).mOutputFolder);
        aStore.setValue(Key::watchFormat, aFolders.at(i).mFormat);
    }
    aStore.endArray();
}

// Where the per-user store keeps its files, if it keeps files: told by a store of a name nobody
// uses, which finds nothing to read.
QString userStoreFolder()
{
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral("kalvenor-store-probe"), QStringLiteral("probe"));
    // The probe's file has the form folder/kalvenor-store-probe/probe.conf, so the path is cut
    // twice: once for the file and once for the organisation's folder.
    return QFileInfo(QFileInfo(probe.fileName()).path()).path();
}

// The files the store reads: the program's own and the organisation's, the user's and the
// system's.
QString unreadableStoreFile()
{
    // QSettings falls back from the application's file to the organisation's, so either one can
    // stand in the way.
    const QString organisation = QCoreApplication::organizationName();
    const QStringList names{organisation + QLatin1Char('/') + QCoreApplication::applicationName() +
                                QStringLiteral(".conf"),
                            organisation + QStringLiteral(".conf")};
    const QStringList folders =
        QStringList{userStoreFolder()} +
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    for (const QString& folder : folders) {
        for (const QString& name : names) {
            const QFileInfo file(QDir(folder).filePath(name));
            // A file that does not exist is fine, as QSettings creates it; only something else in
            // its place, such as a directory, counts. The first one found is returned.
            if (file.exists() && !file.isFile())
                return file.filePath();
        }
    }
    return QString();
}

} // namespace

// Returns a new store that belongs to apParent, or to the caller when that is null. The
// organisation and application names must be set before, since they decide which files are checked
// and opened.
QSettings* CSettings::openStore(QObject* apParent)
{
    const QString unreadable = unreadableStoreFile();
    if (unreadable.isEmpty())
        return new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                             QCoreApplication::organizationName(),
                             QCoreApplication::applicationName(), apParent);
    qWarning().noquote() << QCoreApplication::translate(
                                "CSettings",
                                "%1 is not a regular file: it is left alone, and this run "
                                "starts from the defaults and remembers nothing.")
                                .arg(QDir::toNativeSeparators(unreadable));
    // A store of this run's own, gone with the process.
    static QTemporaryDir runStore;
    // The directory is static because a local one would be deleted on return, while the store is
    // still in use.
    auto* store = new QSettings(QDir(runStore.path()).filePath(QStringLiteral("settings.conf")),
                                QSettings::IniFormat, apParent);
    // A further call in the same run opens the same file, so what an earlier store wrote there is
    // dropped.
    store->clear();
    return store;
}

// Nothing is compared with the catalogue here: a format or choice it no longer offers is still
// returned as text.
CSettings CSettings::load(QSettings& aStore)
{
    CSettings settings;
    settings.mOutputFormat = readText(aStore, Key::outputFormat, settings.mOutputFormat);
    settings.mVideoChoices = readChoices(aStore, Key::videoChoices);
    settings.mAudioChoices = readChoices(aStore, Key::audioChoices);
    settings.mOutputDirectory = readText(aStore, Key::outputDirectory, settings.mOutputDirectory);
    settings.mSaveBesideSource =
        readBool(aStore, Key::saveBesideSource, settings.mSaveBesideSource);
    settings.mWindowPosition = readPoint(aStore, Key::windowPosition);
    settings.mWindowSize = readSize(aStore, Key::windowSize);
    settings.mWindowMaximized = readBool(aStore, Key::windowMaximized, settings.mWindowMaximized);
    settings.mBatch = readBatch(aStore);
    settings.mBatch.mWatchFolders = readWatchFolders(aStore);
    return settings;
}

// The values go into QSettings, which writes them to disk on its own later, at the latest when the
// store is destroyed.
void CSettings::save(QSettings& aStore) const
{
    aStore.setValue(Key::outputFormat, mOutputFormat);
    writeChoices(aStore, Key::videoChoices, mVideoChoices);
    writeChoices(aStore, Key::audioChoices, mAudioChoices);
    aStore.setValue(Key::outputDirectory, mOutputDirectory);
    aStore.setValue(Key::saveBesideSource, mSaveBesideSource);
    // An unset position removes the key; otherwise load() would bring back the one from an earlier
    // save. The size below is treated the same way.
    if (mWindowPosition)
        aStore.setValue(Key::windowPosition, *mWindowPosition);
    else
        aStore.remove(Key::windowPosition);
    if (mWindowSize)
        aStore.setValue(Key::windowSize, *mWindowSize);
    else
        aStore.remove(Key::windowSize);
    aStore.setValue(Key::windowMaximized, mWindowMaximized);
    aStore.setValue(Key::existingOutput, kExistingOutputNames.value(mBatch.mExistingOutput));
    aStore.setValue(Key::simultaneousConversions, mBatch.mSimultaneousConversions);
    aStore.setValue(Key::includeSubfolders, mBatch.mIncludeSubfolders);
    aStore.setValue(Key::keepSourceDate, mBatch.mKeepSourceDate);
    aStore.setValue(Key::encoderPath, mBatch.mEncoderPath);
    aStore.setValue(Key::trashSources, mBatch.mTrashSources);
    aStore.setValue(Key::batchEnd, kBatchEndNames.value(mBatch.mBatchEnd));
    writeWatchFolders(aStore, mBatch.mWatchFolders);
}

// Stores the value's text instead of its index, so a choice survives a catalogue that orders its
// values differently. Options without a valid index are left out.
CSettings::Choices CSettings::choicesOf(const QList<CMediaOption*>& aOptions)
{
    Choices choices;
    for (const CMediaOption* option : aOptions) {
        if (option->selected >= 0 && option->selected < option->values.size())
            choices.insert(option->name, option->values.at(option->selected));
    }
    return choices;
}

void CSettings::applyChoices(const Choices& aChoices, const QList<CMediaOption*>& aOptions)
{
    // Every option given is set anew, so earlier selections do not linger. With the values "a",
    // "b" and "c", a stored "b" selects 1, and a stored "d" gives -1, which means no choice.
    for (CMediaOption* option : aOptions)
        option->selected = option->values.indexOf(aChoices.value(option->name));
}
