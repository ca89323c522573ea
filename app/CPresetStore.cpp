/*
 * Keeps the offered presets in one list, shipped ones ahead of the user's, and mirrors the user's
 * part in a folder. Both groups are loaded by the constructor, and find() is the lookup that the
 * changing methods build on. Changes reach the disk first and the list only after that succeeded,
 * so a failed write or deletion leaves the list as it was. rename() and importFrom() go through
 * save(), and so through its checks.
 */
#include "CPresetStore.h"

#include "app/CCatalogue.h"
#include "app/catalogueLog.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Characters no file name may hold on one platform or another.
const QString kUnsafe = QStringLiteral("/\\:*?\"<>|");

CSettings::Choices choicesOf(const QDomElement& aPreset, const QString& aTag)
{
    CSettings::Choices choices;
    for (QDomElement choice = aPreset.firstChildElement(aTag); !choice.isNull();
         choice = choice.nextSiblingElement(aTag))
        choices.insert(choice.attribute(QStringLiteral("name")), choice.text());
    return choices;
}

// Returns the reason when the file cannot be opened and an empty text otherwise, the same
// convention the store's own methods follow.
QString readAll(const QString& aPath, QByteArray* apData)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    *apData = file.readAll();
    return {};
}

} // namespace

QString CPresetStore::defaultFolder()
{
    // Qt builds this location from the organisation and application names, so both must be set
    // before it is asked for.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/presets");
}

CPresetStore::CPresetStore(const CCatalogue& aCatalogue, const QString& aFolder,
                           const QString& aShippedPath)
    : mCatalogue(aCatalogue)
    , mFolder(aFolder)
{
    // The order matters: loadUser() refuses names already in the list, which is what protects the
    // shipped ones, and sortUser() needs the shipped presets in front.
    loadShipped(aShippedPath);
    loadUser();
}

void CPresetStore::loadShipped(const QString& aPath)
{
    QFile file(aPath);
    QDomDocument document;
    // A missing or malformed file is logged and leaves the store without shipped presets; the
    // user's are still loaded.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        qCWarning(lcCatalogue) << "cannot read the shipped presets" << aPath;
        return;
    }
    const QString tag = QStringLiteral("Preset");
    for (QDomElement element = document.documentElement().firstChildElement(tag); !element.isNull();
         element = element.nextSiblingElement(tag)) {
        CPreset preset;
        preset.name = element.attribute(QStringLiteral("name"));
        preset.formatName = element.attribute(QStringLiteral("format"));
        preset.requiredEncoders = element.attribute(QStringLiteral("requires"))
                                      .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        preset.videoChoices = choicesOf(element, QStringLiteral("Video"));
        preset.audioChoices = choicesOf(element, QStringLiteral("Audio"));
        preset.shipped = true;
        // An edition without the format offers no preset of it.
        const QString mismatch = preset.mismatch(mCatalogue);
        if (mismatch.isEmpty())
            mPresets.append(preset);
        else
            qCDebug(lcCatalogue) << "preset left out:" << preset.name << mismatch;
    }
}

void CPresetStore::loadUser()
{
    const QDir folder(mFolder);
    // A folder that does not exist yet gives an empty list, so a first run reports no problem.
    const QStringList files =
        folder.entryList({QStringLiteral("*.%1").arg(QLatin1String(kExtension))}, QDir::Files);
    for (const QString& name : files) {
        QByteArray data;
        QString problem = readAll(folder.filePath(name), &data);
        CPreset preset;
        if (problem.isEmpty())
            preset = CPreset::fromFile(data, mCatalogue, &problem);
        // find() sees the shipped presets and the user files read so far. Of two files holding the
        // same preset name the first one listed is kept, and the other ends up in mProblems.
        if (problem.isEmpty() && find(preset.name))
            problem = tr("a preset of that name comes first");
        if (problem.isEmpty())
            mPresets.append(preset);
        else
            mProblems << tr("%1: %2").arg(name, problem);
    }
    sortUser();
}

void CPresetStore::sortUser()
{
    // partition_point() searches by halving, so it is right only while no shipped preset stands
    // behind a user's one. Loading order and appending at the end keep it so; sorting from there
    // on leaves the shipped ones in their file's order.
    const auto firstUser = std::partition_point(
        mPresets.begin(), mPresets.end(), [](const CPreset& aPreset) { return aPreset.shipped; });
    std::sort(firstUser, mPresets.end(), [](const CPreset& aLeft, const CPreset& aRight) {
        return aLeft.name.localeAwareCompare(aRight.name) < 0;
    });
}

// The pointer leads into mPresets and must not be used after a change to the list. Names are
// compared exactly, with case and surrounding spaces.
const CPreset* CPresetStore::find(const QString& aName) const
{
    const auto found =
        std::find_if(mPresets.cbegin(), mPresets.cend(),
                     [&aName](const CPreset& aPreset) { return aPreset.name == aName; });
    return found == mPresets.cend() ? nullptr : &*found;
}

QString CPresetStore::filePath(const QString& aName) const
{
    // A preset named "TV: 4/3" is stored as "TV_ 4_3.kalvenor-preset"; the name inside the file
    // keeps its own characters.
    QString base = aName.trimmed();
    for (QChar& character : base) {
        if (kUnsafe.contains(character) || character.category() == QChar::Other_Control)
            character = QLatin1Char('_');
    }
    return QDir(mFolder).filePath(QStringLiteral("%1.%2").arg(base, QLatin1String(kExtension)));
}

// The name of one of the user's own presets is no problem here, because save() replaces that
// preset.
QString CPresetStore::nameProblem(const QString& aName) const
{
    if (aName.trimmed().isEmpty())
        return tr("A preset needs a name.");
    if (const CPreset* existing = find(aName); existing && existing->shipped)
        return tr("\"%1\" is a preset that comes with the program; choose another name.")
            .arg(aName);
    return {};
}

QString CPresetStore::write(const CPreset& aPreset)
{
    // mkpath() also succeeds when the folder is there already.
    if (!QDir().mkpath(mFolder))
        return tr("Cannot create the folder %1").arg(QDir::toNativeSeparators(mFolder));
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a failure on
    // the way leaves an earlier preset file whole.
    QSaveFile file(filePath(aPreset.name));
    if (!file.open(QIODevice::WriteOnly) || file.write(aPreset.toFile()) < 0 || !file.commit())
        return tr("Cannot save the preset \"%1\": %2").arg(aPreset.name, file.errorString());
    return {};
}

QString CPresetStore::save(const CPreset& aPreset)
{
    // Works on a copy, so that a shipped preset can be saved under another name as the user's own.
    // The required encoders are dropped because toFile() does not store them: the list then holds
    // what the next start will load.
    CPreset preset = aPreset;
    preset.name = preset.name.trimmed();
    preset.shipped = false;
    preset.requiredEncoders.clear();
    // Each check runs only if the one before found nothing, so nothing is written for a bad name
    // or a misfit.
    QString problem = nameProblem(preset.name);
    if (problem.isEmpty())
        problem = preset.mismatch(mCatalogue);
    if (problem.isEmpty())
        problem = write(preset);
    if (!problem.isEmpty())
        return problem;
    // Saving under a name already taken replaces that preset.
    mPresets.removeIf([&preset](const CPreset& aOld) { return aOld.name == preset.name; });
    // Appending puts the preset among the user's ones, behind all shipped ones, as sortUser()
    // expects.
    mPresets.append(preset);
    sortUser();
    return {};
}

QString CPresetStore::rename(const QString& aName, const QString& aNewName)
{
    const CPreset* preset = find(aName);
    if (!preset || preset->shipped)
        return tr("\"%1\" is no preset of yours.").arg(aName);
    // Unlike save(), renaming does not replace: any preset with the new name, including this one
    // itself, stops it.
    if (find(aNewName.trimmed()))
        return tr("There is a preset named \"%1\" already.").arg(aNewName.trimmed());
    // A copy is needed because save() changes the list that `preset` points into.
    CPreset renamed = *preset;
    renamed.name = aNewName;
    // The new preset is saved before the old one is removed. If saving fails the old one stays,
    // and if the removal fails both remain, so the choices are not lost.
    const QString problem = save(renamed);
    return problem.isEmpty() ? remove(aName) : problem;
}

QString CPresetStore::remove(const QString& aName)
{
    const CPreset* preset = find(aName);
    if (!preset || preset->shipped)
        return tr("\"%1\" is no preset of yours.").arg(aName);
    QFile file(filePath(aName));
    if (file.exists() && !file.remove())
        return tr("Cannot remove the preset \"%1\": %2").arg(aName, file.errorString());
    // Reached only when no file is left under that path; after a failed deletion the entry stays
    // in the list.
    mPresets.removeIf([&aName](const CPreset& aOld) { return aOld.name == aName; });
    return {};
}

// Shipped presets can be exported too, since nothing is changed in the store.
QString CPresetStore::exportTo(const QString& aName, const QString& aPath) const
{
    const CPreset* preset = find(aName);
    if (!preset)
        return tr("There is no preset named \"%1\".").arg(aName);
    CPreset exported = *preset;
    exported.requiredEncoders.clear();
    QSaveFile file(aPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(exported.toFile()) < 0 || !file.commit())
        return tr("Cannot export to %1: %2")
            .arg(QDir::toNativeSeparators(aPath), file.errorString());
    return {};
}

// Going through save() means that a user's preset of the same name is replaced, while a shipped
// one's name is refused.
QString CPresetStore::importFrom(const QString& aPath)
{
    const QString fileName = QFileInfo(aPath).fileName();
    QByteArray data;
    QString problem = readAll(aPath, &data);
    CPreset preset;
    if (problem.isEmpty())
        preset = CPreset::fromFile(data, mCatalogue, &problem);
    if (problem.isEmpty())
        problem = save(preset);
    return problem.isEmpty() ? QString() : tr("%1 was not imported: %2").arg(fileName, problem);
}
