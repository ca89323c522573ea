#pragma once

#include <QString>

// How a folder's file system compares names: two names with the same key are one file there.
// Letter case counts on most Linux file systems and not on FAT, exFAT, NTFS, APFS or a
// case-folding ext4 folder; macOS also takes a name and its other Unicode normal form as one.
class CNameComparison
{
public:
    // The platform's usual rule, for a folder nothing is known of.
    CNameComparison();
    CNameComparison(bool aIgnoresCase, bool aIgnoresNormalForm);

    // Asks the file system itself, by making a file in aFolder and looking for its other-case
    // name; the platform's usual rule where no file can be made there. aFolder should be one
    // of ours: the file is left there only if the program dies meanwhile.
    static CNameComparison detect(const QString& aFolder);

    QString key(const QString& aName) const;
    bool isSame(const QString& aName, const QString& aOther) const;
    bool ignoresCase() const { return mIgnoresCase; }

private:
    bool mIgnoresCase;
    bool mIgnoresNormalForm;
};
