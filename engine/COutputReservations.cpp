/*
 * Hands out output paths so that no two held claims share a file. claim weighs the wanted path
 * against earlier claims, the disk, the policy and the batch's sources, and falls back to a
 * numbered name. A claim lasts in mClaimed until release; both go through key, so different
 * spellings of a path meet.
 */
#include "COutputReservations.h"

#include "engine/CConvertCommand.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Far beyond any real folder; it only bounds the search where names cannot be made at all.
constexpr int kLastNumber = 100000;

bool isOnDisk(const QString& aPath)
{
    const QFileInfo info(aPath);
    // exists() follows links and is false for a dangling one, whose name is taken all the same.
    return info.exists() || info.isSymLink();
}

} // namespace

COutputReservations::Claim COutputReservations::claim(const QString& aWanted,
                                                      CBatchSettings::ExistingOutput aPolicy,
                                                      const QStringList& aSources)
{
    if (isFree(aWanted))
        return {claimed(aWanted), false};
    // The policy concerns only files on disk. A name another claim holds is never skipped or
    // overwritten; it gets a number below.
    if (!isClaimed(aWanted) && aPolicy == CBatchSettings::Skip)
        return {};
    // The second value is true only here, where an existing file is to be replaced. A source of
    // the batch is never given out for that.
    if (!isClaimed(aWanted) && aPolicy == CBatchSettings::Overwrite && !isSource(aWanted, aSources))
        return {claimed(aWanted), true};
    return {claimNext(aWanted), false};
}

QString COutputReservations::claimNext(const QString& aWanted)
{
    // The unnumbered file counts as the first, so "a.mp4" is followed by "a (2).mp4". An empty
    // result means no number was free.
    for (int number = 2; number <= kLastNumber; ++number) {
        const QString candidate = numbered(aWanted, number);
        if (isFree(candidate))
            return claimed(candidate);
    }
    return QString();
}

void COutputReservations::release(const QString& aPath)
{
    mClaimed.remove(key(aPath));
}

QString COutputReservations::numbered(const QString& aPath, int aNumber)
{
    const QFileInfo info(aPath);
    const QString suffix = info.suffix();
    // Only the last suffix is split off: "a.tar.gz" becomes "a.tar (2).gz".
    const QString stem = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const QString name = QStringLiteral("%1 (%2)").arg(stem).arg(aNumber) +
                         (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    return QDir::toNativeSeparators(info.dir().filePath(name));
}

bool COutputReservations::isClaimed(const QString& aPath) const
{
    return mClaimed.contains(key(aPath));
}

bool COutputReservations::isFree(const QString& aPath) const
{
    return !isClaimed(aPath) && !isOnDisk(aPath);
}

QString COutputReservations::claimed(const QString& aPath)
{
    mClaimed.insert(key(aPath));
    return aPath;
}

bool COutputReservations::isSource(const QString& aPath, const QStringList& aSources)
{
    for (const QString& source : aSources) {
        if (CConvertCommand::isSameFile(source, aPath))
            return true;
    }
    return false;
}

// One spelling per file: the folder resolved, and the letter case folded where the file
// systems ignore it.
QString COutputReservations::key(const QString& aPath)
{
    const QFileInfo info(aPath);
    // Only the folder is resolved, as the file itself may not exist yet. canonicalFilePath is
    // empty for a missing folder, and the absolute path then stands in.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString path =
        QDir(folder.isEmpty() ? info.absolutePath() : folder).filePath(info.fileName());
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return path.toCaseFolded();
#else
    return path;
#endif
}
