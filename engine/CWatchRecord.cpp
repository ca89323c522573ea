/*
 * Keeps the stamps of converted files in a hash that mirrors a JSON file. The constructor reads
 * that file once; from then on contains answers from memory alone, and remember changes the hash
 * and writes all of it out again. A stamp comes from stampOf, and a file counts as known only
 * while its size and time both equal the stored ones.
 */
#include "CWatchRecord.h"

#include "engine/engineLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QLatin1String kFormat("kalvenor-watched");
constexpr int kVersion = 1;
// 268435456 bytes, which still fits an int before it is widened; a larger record is not loaded but
// treated as unreadable.
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

} // namespace

CWatchRecord::Stamp CWatchRecord::stampOf(const QString& aPath)
{
    const QFileInfo file(aPath);
    if (!file.isFile())
        return {};
    return {file.size(), file.lastModified().toMSecsSinceEpoch()};
}

QString CWatchRecord::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/watched.json");
}

CWatchRecord::CWatchRecord(const QString& aPath)
    : mPath(aPath)
{
    read();
}

bool CWatchRecord::contains(const QString& aPath, const Stamp& aStamp) const
{
    const auto found = mFiles.constFind(aPath);
    return found != mFiles.constEnd() && *found == aStamp;
}

void CWatchRecord::remember(const QString& aPath, const Stamp& aStamp)
{
    mFiles.insert(aPath, aStamp);
    write();
}

void CWatchRecord::read()
{
    const QFileInfo info(mPath);
    // A link whose target is gone does not "exist", yet it occupies the name, so it goes on to be
    // set aside like an unreadable file.
    if (!info.exists() && !info.isSymLink())
        return;
    QFile file(mPath);
    QJsonParseError error{};
    QJsonObject root;
    if (info.isFile() && info.size() <= kLargestFile && file.open(QIODevice::ReadOnly))
        root = QJsonDocument::fromJson(file.readAll(), &error).object();
    file.close();
    // A file that was never opened leaves the error at NoError; the empty root then fails the
    // format test, so that case counts as unreadable too.
    const bool ours = error.error == QJsonParseError::NoError &&
                      root.value("format").toString() == kFormat &&
                      root.value("version").toInt() == kVersion && root.value("files").isArray();
    // Entries are taken in before the verdict is acted on, and cleared below when the file is not
    // ours. A single malformed entry is skipped without condemning the rest.
    for (const QJsonValue& value : root.value("files").toArray()) {
        const QJsonObject entry = value.toObject();
        const QString path = entry.value("path").toString();
        if (!path.isEmpty() && entry.value("size").isDouble() && entry.value("modified").isDouble())
            mFiles.insert(path, {qint64(entry.value("size").toDouble()),
                                 qint64(entry.value("modified").toDouble())});
    }
    if (ours)
        return;
    // Kept under a name of its own, to be looked at; never overwritten.
    mFiles.clear();
    const QString aside = mPath + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(mPath, aside))
        qCWarning(lcEngine) << "cannot set the unreadable record of watched files aside:" << mPath;
}

void CWatchRecord::write() const
{
    // JSON numbers are doubles, exact for whole numbers up to 2^53, far above real file sizes and
    // times in milliseconds.
    QJsonArray files;
    for (auto it = mFiles.cbegin(); it != mFiles.cend(); ++it)
        files.append(QJsonObject{{"path", it.key()},
                                 {"size", double(it->mSize)},
                                 {"modified", double(it->mModifiedMs)}});
    const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"files", files}};
    QDir().mkpath(QFileInfo(mPath).absolutePath());
    // The data goes to a temporary file that replaces the record only on commit, so a failed write
    // leaves the previous record whole. The hash keeps the new entry, and the next remember tries
    // again with everything.
    QSaveFile file(mPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.commit())
        qCWarning(lcEngine) << "cannot save the record of watched files:" << mPath
                            << file.errorString();
}
