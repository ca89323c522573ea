/*
 * Stores the job queue as one compact JSON object and loads it back whole or not at all. read()
 * collects the jobs in a list of its own and hands them over only when the header and each job
 * pass; otherwise setAside() renames the file and the caller's list stays empty. write() replaces
 * the file in one step. The key names in toJson() and fromJson() have to match, since a key that
 * differs is silently read as its default.
 */
#include "CQueueFile.h"

#include "engine/engineLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QLatin1String kFormat("kalvenor-queue");
// A queue far longer than any user's is not read into memory.
constexpr qint64 kLargestFile = 256 * 1024 * 1024;

QJsonObject toJson(const CQueueFile::Entry& aEntry)
{
    return QJsonObject{{"path", aEntry.mPath},
                       {"subfolder", aEntry.mOutputSubfolder},
                       {"checked", aEntry.mChecked},
                       {"checkable", aEntry.mCheckable},
                       {"status", aEntry.mStatus},
                       {"progress", aEntry.mProgress},
                       {"output", aEntry.mOutputPath},
                       {"reserved", aEntry.mReservedPath},
                       {"error", aEntry.mErrorText},
                       {"warning", aEntry.mWarningText},
                       {"durationText", aEntry.mDurationText},
                       {"duration", aEntry.mDuration},
                       {"expectedSeconds", aEntry.mExpectedSeconds},
                       {"format", aEntry.mFormatName},
                       {"size", aEntry.mSizeText},
                       {"resolution", aEntry.mResolution},
                       {"bitrate", aEntry.mBitrate}};
}

// Only a non-empty path and a numeric status are required. Other absent keys take defaults: empty
// text, 0, and true for checked and checkable.
bool fromJson(const QJsonValue& aValue, CQueueFile::Entry* apEntry)
{
    // A value that is not an object becomes an empty one here, and then fails the path test.
    const QJsonObject object = aValue.toObject();
    if (!object.value("path").isString() || object.value("path").toString().isEmpty() ||
        !object.value("status").isDouble())
        return false;
    apEntry->mPath = object.value("path").toString();
    apEntry->mOutputSubfolder = object.value("subfolder").toString();
    apEntry->mChecked = object.value("checked").toBool(true);
    apEntry->mCheckable = object.value("checkable").toBool(true);
    apEntry->mStatus = object.value("status").toInt();
    apEntry->mProgress = object.value("progress").toInt();
    apEntry->mOutputPath = object.value("output").toString();
    apEntry->mReservedPath = object.value("reserved").toString();
    apEntry->mErrorText = object.value("error").toString();
    apEntry->mWarningText = object.value("warning").toString();
    apEntry->mDurationText = object.value("durationText").toString();
    apEntry->mDuration = object.value("duration").toDouble();
    apEntry->mExpectedSeconds = object.value("expectedSeconds").toDouble();
    apEntry->mFormatName = object.value("format").toString();
    apEntry->mSizeText = object.value("size").toString();
    apEntry->mResolution = object.value("resolution").toString();
    apEntry->mBitrate = object.value("bitrate").toString();
    return true;
}

} // namespace

CQueueFile::CQueueFile(const QString& aPath)
    : mPath(aPath)
{
}

CQueueFile::Outcome CQueueFile::read(QList<Entry>* apEntries)
{
    // Cleared first, so that the list is empty for each outcome except Read.
    apEntries->clear();
    QFile file(mPath);
    // exists() follows links and is false for a link whose target is gone. The second test keeps
    // such a link from counting as Missing; it fails isFile() below and is set aside.
    if (!QFileInfo(mPath).exists() && !QFileInfo(mPath).isSymLink())
        return Missing;
    if (!QFileInfo(mPath).isFile() || QFileInfo(mPath).size() > kLargestFile ||
        !file.open(QIODevice::ReadOnly)) {
        setAside();
        return SetAside;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Closed before setAside() may rename it, because Windows refuses to rename a file that Qt
    // holds open.
    file.close();
    const QJsonObject root = document.object();
    // toInt() gives 0 for a number that is not whole, so a version of 1.5 is refused by the lower
    // bound, and one above kVersion by the upper.
    const bool ours = error.error == QJsonParseError::NoError && document.isObject() &&
                      root.value("format").toString() == kFormat &&
                      root.value("version").isDouble() && root.value("version").toInt() >= 1 &&
                      root.value("version").toInt() <= kVersion && root.value("jobs").isArray();
    QList<Entry> entries;
    bool whole = ours;
    for (const QJsonValue& value : root.value("jobs").toArray()) {
        Entry entry;
        // After the first bad job fromJson() is no longer called; the blank entries appended from
        // then on are dropped with the list.
        whole = whole && fromJson(value, &entry);
        entries.append(entry);
    }
    if (!whole) {
        setAside();
        return SetAside;
    }
    *apEntries = entries;
    return Read;
}

// Under a name of its own, so that it is never overwritten and can be looked at or sent in.
void CQueueFile::setAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = QStringLiteral("%1.unreadable-%2").arg(mPath, stamp);
    // The stamp counts whole seconds, so a second file set aside within the same second gets "-2"
    // at its end, the next "-3". Dangling links count as taken names too.
    for (int number = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++number)
        target = QStringLiteral("%1.unreadable-%2-%3").arg(mPath, stamp).arg(number);
    if (QFile::rename(mPath, target)) {
        mSetAsidePath = target;
        return;
    }
    qCWarning(lcEngine) << "cannot set the unreadable queue aside:" << mPath;
    // read() returns SetAside even when the rename fails; the empty path tells the two cases
    // apart.
    mSetAsidePath.clear();
}

bool CQueueFile::write(const QList<Entry>& aEntries) const
{
    QJsonArray jobs;
    for (const Entry& entry : aEntries)
        jobs.append(toJson(entry));
    const QJsonObject root{{"format", kFormat}, {"version", kVersion}, {"jobs", jobs}};
    // The result is not checked, since opening the file below fails when the folder is not there.
    QDir().mkpath(QFileInfo(mPath).absolutePath());
    // QSaveFile writes to a temporary file and replaces the queue only in commit(), so a failed
    // open or write leaves the previous queue as it was.
    QSaveFile file(mPath);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QJsonDocument(root).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
        qCWarning(lcEngine) << "cannot save the queue:" << mPath << file.errorString();
        return false;
    }
    return true;
}
