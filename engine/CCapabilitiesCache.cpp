/*
 * Keeps query answers in memory and in one JSON file per encoder path. The constructor takes the
 * encoder's identity, derives the file name and loads what was stored under the same identity;
 * without an identity or a folder mFilePath stays empty and the cache is disabled. insert()
 * changes only the memory and marks it changed, so save() must be called for new answers to
 * survive. The folder is shared by all caches and guarded by a mutex.
 */
#include "CCapabilitiesCache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

Q_LOGGING_CATEGORY(lcCapabilitiesCache, "kalvenor.engine.capabilities.cache")

// What marks a file as ours, and the layout it is written in.
const QLatin1String kKind("kalvenor encoder answers");
// load() accepts only this exact number, so raise it when the file's structure changes; older
// files are then ignored and replaced.
constexpr int kLayout = 1;
// The answers of a full reading take a few hundred kilobytes; a bigger file is not ours.
constexpr qint64 kMostFileBytes = 16 * 1024 * 1024;

const QLatin1String kKindKey("kind");
const QLatin1String kLayoutKey("layout");
const QLatin1String kProgramKey("program");
const QLatin1String kSizeKey("size");
const QLatin1String kModifiedKey("modified");
const QLatin1String kVersionKey("version");
const QLatin1String kAnswersKey("answers");

// Guards gFolder, which caches on different threads may read while it is being set.
QMutex gFolderMutex;
QString gFolder;

// -1 for a value that is not a whole number, as a damaged file may hold.
qint64 wholeNumber(const QJsonValue& aValue)
{
    return aValue.isDouble() ? aValue.toInteger(-1) : -1;
}

} // namespace

bool CCapabilitiesCache::Identity::operator==(const Identity& aOther) const
{
    return mProgram == aOther.mProgram && mSize == aOther.mSize && mModified == aOther.mModified &&
           mVersionLine == aOther.mVersionLine;
}

CCapabilitiesCache::CCapabilitiesCache(const QString& aProgram, const QString& aVersionLine)
{
    const QFileInfo file(aProgram);
    // Returning before mFilePath is set is what disables the cache: isEnabled() tests that path.
    if (aProgram.isEmpty() || aVersionLine.isEmpty() || !file.isFile())
        return;
    // Taken once, here. save() writes these values and not the file's state at that later time, so
    // answers stay tied to the encoder as it was when the cache was made.
    mIdentity = {file.absoluteFilePath(), file.size(), file.lastModified().toMSecsSinceEpoch(),
                 aVersionLine};
    const QString folderPath = folder();
    if (folderPath.isEmpty())
        return;
    // One file an encoder: readings of two encoders never overwrite each other.
    const QByteArray name =
        QCryptographicHash::hash(mIdentity.mProgram.toUtf8(), QCryptographicHash::Sha1).toHex();
    // The name comes from the path alone, the first 16 hex digits of its SHA-1. An encoder
    // replaced at the same path therefore reuses its file, and the identity check in load()
    // rejects the old answers.
    mFilePath =
        QDir(folderPath)
            .filePath(QStringLiteral("encoder-%1.json").arg(QString::fromLatin1(name.left(16))));
    load();
}

void CCapabilitiesCache::setFolder(const QString& aFolder)
{
    // Affects only caches made afterwards, since each one fixes its file path in the constructor.
    const QMutexLocker lock(&gFolderMutex);
    gFolder = aFolder;
}

QString CCapabilitiesCache::folder()
{
    {
        const QMutexLocker lock(&gFolderMutex);
        if (!gFolder.isEmpty())
            return gFolder;
    }
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

bool CCapabilitiesCache::contains(const QStringList& aQuery) const
{
    return mAnswers.contains(key(aQuery));
}

QString CCapabilitiesCache::answer(const QStringList& aQuery) const
{
    // An unknown query gives an empty string; insert() refuses empty answers, so empty means not
    // stored.
    return mAnswers.value(key(aQuery));
}

void CCapabilitiesCache::insert(const QStringList& aQuery, const QString& aAnswer)
{
    // An answer equal to the stored one leaves mChanged alone and spares a write.
    if (!isEnabled() || aAnswer.isEmpty() || answer(aQuery) == aAnswer)
        return;
    mAnswers.insert(key(aQuery), aAnswer);
    mChanged = true;
}

void CCapabilitiesCache::save()
{
    if (!isEnabled() || !mChanged)
        return;
    QJsonObject answers;
    for (auto it = mAnswers.cbegin(); it != mAnswers.cend(); ++it)
        answers.insert(it.key(), it.value());
    const QJsonObject root{{kKindKey, kKind},
                           {kLayoutKey, kLayout},
                           {kProgramKey, mIdentity.mProgram},
                           {kSizeKey, mIdentity.mSize},
                           {kModifiedKey, mIdentity.mModified},
                           {kVersionKey, mIdentity.mVersionLine},
                           {kAnswersKey, answers}};
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a write
    // that fails halfway leaves the previous cache intact.
    QSaveFile file(mFilePath);
    // The steps run in order and stop at the first failure: the folder must exist before the file
    // can be opened in it.
    const bool saved =
        QDir().mkpath(QFileInfo(mFilePath).absolutePath()) && file.open(QIODevice::WriteOnly) &&
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) >= 0 && file.commit();
    if (!saved)
        qCWarning(lcCapabilitiesCache)
            << "cannot keep the encoder's answers in" << mFilePath << file.errorString();
    // After a failure the answers still count as changed, so a later save() tries again.
    mChanged = !saved;
}

void CCapabilitiesCache::load()
{
    QFile file(mFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Checked before readAll(), so an oversized file is never taken into memory.
    if (file.size() > kMostFileBytes) {
        qCDebug(lcCapabilitiesCache) << "ignoring an oversized cache" << mFilePath;
        return;
    }
    // Text that is not valid JSON gives an empty object, which then fails the kind test below.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // A missing or damaged size becomes -1, which no existing file has, so such a record cannot
    // match.
    const Identity stored{root.value(kProgramKey).toString(), wholeNumber(root.value(kSizeKey)),
                          wholeNumber(root.value(kModifiedKey)),
                          root.value(kVersionKey).toString()};
    if (root.value(kKindKey).toString() != kKind ||
        wholeNumber(root.value(kLayoutKey)) != kLayout || !(stored == mIdentity)) {
        qCDebug(lcCapabilitiesCache)
            << "ignoring the answers in" << mFilePath << "of another or a changed encoder";
        return;
    }
    const QJsonObject answers = root.value(kAnswersKey).toObject();
    for (auto it = answers.constBegin(); it != answers.constEnd(); ++it) {
        // Entries that are not strings are skipped one by one; the rest are still used.
        if (it.value().isString())
            mAnswers.insert(it.key(), it.value().toString());
    }
}

QString CCapabilitiesCache::key(const QStringList& aQuery)
{
    // The words and their order make the key: "-h" and "full" give "-h full", which is also the
    // name in the JSON file, so changing this orphans stored answers.
    return aQuery.join(QLatin1Char(' '));
}
