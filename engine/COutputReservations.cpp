#include "COutputReservations.h"

#include "engine/CConvertCommand.h"
#include "engine/fileSystemPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBoundaryFinder>

namespace {

// Far beyond any real folder; it only bounds the search where names cannot be made at all.
constexpr int kLastNumber = 100000;

bool isOnDisk(const QString& aPath)
{
    const QFileInfo info(aPath);
    // exists() follows links and is false for a dangling one, whose name is taken all the same.
    return info.exists() || info.isSymLink();
}

// The folder resolved, so that two spellings of one folder meet.
QString folderKey(const QString& aFolder)
{
    const QString canonical = QFileInfo(aFolder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(aFolder).absoluteFilePath() : canonical;
}

// aStem + aTail, the stem cut at the end of a character (a whole grapheme: a letter with its
// accents, an emoji with its modifiers) where the whole would not fit.
QString fittedName(const QString& aStem, const QString& aTail)
{
    using fileSystemPlatform::kLongestName;
    using fileSystemPlatform::nameLength;
    if (nameLength(aStem + aTail) <= kLongestName)
        return aStem + aTail;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, aStem);
    boundaries.toEnd();
    for (qsizetype end = boundaries.toPreviousBoundary(); end > 0;
         end = boundaries.toPreviousBoundary()) {
        const QString name = aStem.left(end) + aTail;
        if (nameLength(name) <= kLongestName)
            return name;
    }
    // Nothing of the stem fits: the name stays too long and the job says so.
    return aStem + aTail;
}

} // namespace

COutputReservations::Claim COutputReservations::claim(const QString& aWanted,
                                                      CBatchSettings::ExistingOutput aPolicy,
                                                      const QStringList& aSources)
{
    const QString wanted = fitted(aWanted);
    if (isFree(wanted))
        return {claimed(wanted), false};
    if (!isClaimed(wanted) && aPolicy == CBatchSettings::Skip)
        return {};
    if (!isClaimed(wanted) && aPolicy == CBatchSettings::Overwrite && !isSource(wanted, aSources))
        return {claimed(wanted), true};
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

void COutputReservations::clear()
{
    mClaimed.clear();
    mComparisons.clear();
}

void COutputReservations::setComparison(const QString& aFolder, const CNameComparison& aComparison)
{
    mComparisons.insert(folderKey(aFolder), aComparison);
}

QString COutputReservations::numbered(const QString& aPath, int aNumber)
{
    return withTail(aPath, QStringLiteral(" (%1)").arg(aNumber));
}

QString COutputReservations::fitted(const QString& aPath)
{
    return withTail(aPath, QString());
}

QString COutputReservations::withTail(const QString& aPath, const QString& aNumberText)
{
    const QFileInfo info(aPath);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? info.fileName() : info.completeBaseName();
    const QString name =
        fittedName(stem, aNumberText + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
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

bool COutputReservations::isSource(const QString& aPath, const QStringList& aSources) const
{
    const QString wanted = key(aPath);
    for (const QString& source : aSources) {
        if (key(source) == wanted || CConvertCommand::isSameFile(source, aPath))
            return true;
    }
    return false;
}

// One spelling per file: the folder resolved, and the name as its file system compares it.
QString COutputReservations::key(const QString& aPath) const
{
    const QFileInfo info(aPath);
    const QString folder = folderKey(info.absolutePath());
    return QDir(folder).filePath(mComparisons.value(folder).key(info.fileName()));
}
