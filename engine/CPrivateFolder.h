#pragma once

#include "engine/CNameComparison.h"
#include "engine/fileSystemPlatform.h"

#include <QHash>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

// This session's own folder for unfinished results inside an output folder,
// ".kalvenor-XXXXXX/", readable by the user alone and holding the session's lock (host name
// and process id), so that a later start can tell a dead session's folder from a live one.
// It is reached through handles opened once: moved away, with a link put in its place, it still
// receives what the encoder writes and redirects nothing. It also keeps a record of the
// placeholders it made in the output folder, so that a dead session's are found. It is removed
// with everything in it, and with the placeholders still recorded, when the object goes away.
class CPrivateFolder
{
public:
    // Makes the folder; null, with the reason in apError, when it cannot be made.
    static std::unique_ptr<CPrivateFolder> create(const QString& aOutputFolder, QString* apError);
    ~CPrivateFolder();
    CPrivateFolder(const CPrivateFolder&) = delete;
    CPrivateFolder& operator=(const CPrivateFolder&) = delete;

    // Removes the private folders in aFolders whose lock names this host and a process that no
    // longer runs; a folder of a live session, of another host, without a lock or not the
    // user's own is left alone. Returns how many it removed.
    static int removeStale(const QStringList& aFolders);
    static bool isPrivateFolderName(const QString& aName);

    const QString& outputFolder() const { return mOutputFolder; }
    QString path() const;
    // How the output folder's file system compares names, asked once.
    const CNameComparison& comparison() const { return mComparison; }

    // A fresh name for an unfinished result, with aExtension, so that the encoder picks the
    // same container as for the final name.
    QString newFileName(const QString& aExtension) const;
    // The path by which the encoder writes aName; no other user can redirect it.
    QString encoderPath(const QString& aName) const;
    // The handle the encoder must inherit for encoderPath(), or fileSystemPlatform::kNoFolder.
    int inheritedHandle() const;
    // Where no handle path exists the folder is reached by its path: true while that path is
    // still this very folder, not a link or another folder put in its place.
    bool isIntact() const;
    qint64 sizeOf(const QString& aName) const;
    void removeFile(const QString& aName);

    // Reserves aName in the output folder by an empty file of ours.
    fileSystemPlatform::Creation reserve(const QString& aName,
                                         fileSystemPlatform::Identity* apPlaceholder);
    fileSystemPlatform::Identity identifyOutput(const QString& aName) const;
    // Moves the unfinished aName onto aFinalName in the output folder, replacing what is there
    // by one atomic rename; the caller has checked that it may.
    bool publish(const QString& aName, const QString& aFinalName);
    // Whether aName in the output folder is still the placeholder reserve() made.
    bool isPlaceholder(const QString& aName,
                       const fileSystemPlatform::Identity& aPlaceholder) const;
    // Removes aName from the output folder if it is still the placeholder made by reserve().
    void removePlaceholder(const QString& aName, const fileSystemPlatform::Identity& aPlaceholder);

private:
    CPrivateFolder(const QString& aOutputFolder, int aOutputHandle, const QString& aName);
    void removeContents(const QStringList& aKept);
    QString currentName() const;
    bool numbersFilesOnce();
    void remember(const QString& aName, const fileSystemPlatform::Identity& aPlaceholder);
    void forget(const QString& aName);
    void writeRecord();
    void readRecord();
    void removePlaceholders();
    QString lockPath() const;

    QString mOutputFolder;
    int mOutputHandle;
    QString mName;
    int mHandle = fileSystemPlatform::kNoFolder;
    fileSystemPlatform::Identity mIdentity;
    std::unique_ptr<QLockFile> mpLock;
    CNameComparison mComparison;
    // FUSE file systems may give one file another inode number per spelling, and anew after
    // forgetting it: there the number does not tell one file from another.
    bool mInodesIdentifyFiles = true;
    QHash<QString, fileSystemPlatform::Identity> mPlaceholders; // by name in the output folder
};
