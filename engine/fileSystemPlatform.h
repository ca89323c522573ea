#pragma once

#include <QString>
#include <QtGlobal>

// File operations that never follow a link planted in their way and never fall back to a copy.
// Where the platform has folder handles, names are reached through the handle of a folder opened
// once, so that the folder moved away and a link put in its place redirects nothing; elsewhere
// (kNoFolder) through the folder's path, which callers check for themselves.
namespace fileSystemPlatform {

constexpr int kNoFolder = -1;

// What a name is, looked at without following a link.
struct Identity
{
    enum Kind
    {
        Missing,
        Regular,
        Folder,
        Link,
        Other
    };
    Kind mKind = Missing;
    quint64 mDevice = 0;
    quint64 mInode = 0;
    qint64 mSize = -1;
    bool mOurs = false; // owned by the user this program runs as

    bool isSameObject(const Identity& aOther) const
    {
        return mKind != Missing && mKind == aOther.mKind && mDevice == aOther.mDevice &&
               mInode == aOther.mInode;
    }
};

enum class Creation
{
    Created,
    Taken, // something, maybe a link, is there already
    Failed
};

// aFollowLink: whether the folder itself may be a link (a folder the user chose may).
int openFolder(const QString& aPath, bool aFollowLink);
void closeFolder(int aFolder);
Identity identify(int aFolder, const QString& aFolderPath, const QString& aName);
Identity identifyOpen(int aFolder, const QString& aFolderPath);
// A new folder readable by its owner alone.
Creation makePrivateFolder(int aParent, const QString& aParentPath, const QString& aName);
// A new empty file, never through a link.
Creation createExclusive(int aFolder, const QString& aFolderPath, const QString& aName);
// Atomic, replacing what is at the target name itself (a link there is replaced, never
// followed); false where that would need a copy.
bool renameOver(int aFromFolder, const QString& aFromPath, const QString& aFromName, int aToFolder,
                const QString& aToPath, const QString& aToName);
bool removeFile(int aFolder, const QString& aFolderPath, const QString& aName);
bool removeEmptyFolder(int aParent, const QString& aParentPath, const QString& aName);
// A path to aName inside the open folder that resolves through the handle itself, valid in
// this process and in a child that inherits the handle; empty where the platform has none.
QString handlePath(int aFolder, const QString& aName);
// The longest file name the platform's file systems take: in bytes of the local encoding, or
// in UTF-16 units where the platform counts those.
int nameLength(const QString& aName);
constexpr int kLongestName = 255;

} // namespace fileSystemPlatform
