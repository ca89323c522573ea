#include "CNameComparison.h"

#include "engine/fileSystemPlatform.h"

namespace {

// Windows' and macOS's volumes ignore case unless set up otherwise; Linux's own do not.
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
constexpr bool kUsuallyIgnoresCase = true;
#else
constexpr bool kUsuallyIgnoresCase = false;
#endif
// HFS+ stores names decomposed and APFS compares them regardless of the form.
#if defined(Q_OS_DARWIN)
constexpr bool kIgnoresNormalForm = true;
#else
constexpr bool kIgnoresNormalForm = false;
#endif

const QString kProbeName = QStringLiteral("case-probe");

} // namespace

CNameComparison::CNameComparison()
    : CNameComparison(kUsuallyIgnoresCase, kIgnoresNormalForm)
{
}

CNameComparison::CNameComparison(bool aIgnoresCase, bool aIgnoresNormalForm)
    : mIgnoresCase(aIgnoresCase)
    , mIgnoresNormalForm(aIgnoresNormalForm)
{
}

CNameComparison CNameComparison::detect(const QString& aFolder)
{
    using namespace fileSystemPlatform;
    const int folder = openFolder(aFolder, true);
    CNameComparison comparison;
    // Inode numbers do not tell: FUSE file systems give one file a number per name.
    const QString otherCase = kProbeName.toUpper();
    if (identify(folder, aFolder, otherCase).mKind == Identity::Missing &&
        createExclusive(folder, aFolder, kProbeName) == Creation::Created) {
        comparison.mIgnoresCase = identify(folder, aFolder, otherCase).mKind == Identity::Regular;
        removeFile(folder, aFolder, kProbeName);
    }
    closeFolder(folder);
    return comparison;
}

QString CNameComparison::key(const QString& aName) const
{
    QString key = mIgnoresNormalForm ? aName.normalized(QString::NormalizationForm_C) : aName;
    return mIgnoresCase ? key.toCaseFolded() : key;
}

bool CNameComparison::isSame(const QString& aName, const QString& aOther) const
{
    return key(aName) == key(aOther);
}
