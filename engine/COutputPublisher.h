#pragma once

#include "app/CBatchSettings.h"
#include "engine/CPrivateFolder.h"
#include "engine/fileSystemPlatform.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class COutputReservations;

// Puts finished results in place without ever writing through a link or copying: before the
// encoder starts, the final name is reserved on disk by an empty file of ours, made only where
// nothing is; the encoder writes into the session's private folder of the output folder; the
// result then replaces that placeholder (or, with Overwrite, a regular file of the user's) by
// one atomic rename. A name taken away meanwhile, a link, a folder or another user's file in
// the way: the result takes the next free name.
class COutputPublisher
{
public:
    struct Target
    {
        QString mWanted;    // the output name before any "(N)"
        QString mFinalPath; // claimed and held on disk; empty when the job is to be skipped
        bool mReplace = false;
        fileSystemPlatform::Identity mPlaceholder;
        CPrivateFolder* mpFolder = nullptr;
        QString mTemporaryName;

        // What the encoder is given to write.
        QString encoderPath() const { return mpFolder->encoderPath(mTemporaryName); }
    };

    COutputPublisher();
    ~COutputPublisher();

    // Claims and reserves the final name for aWanted and names the unfinished file; the reason
    // why not, or an empty text. A target without a final path is to be skipped.
    QString prepare(const QString& aWanted, CBatchSettings::ExistingOutput aPolicy,
                    const QStringList& aSources, const QString& aExtension,
                    COutputReservations& aReservations, Target* apTarget);
    // Moves the finished file into place; the final path, or an empty text when it cannot be.
    QString publish(Target& aTarget, COutputReservations& aReservations);
    // Removes what the target left: the unfinished file, the placeholder, the claim.
    void discard(Target& aTarget, COutputReservations& aReservations);
    // Removes the private folders; no target may be in use.
    void clear();

private:
    CPrivateFolder* folderFor(const QString& aOutputFolder, QString* apError);
    bool isReplaceable(const Target& aTarget) const;
    bool isOurPlaceholder(const Target& aTarget) const;
    bool reserveNextFree(Target& aTarget, COutputReservations& aReservations);
    bool reserve(Target& aTarget, COutputReservations& aReservations);

    QHash<QString, std::shared_ptr<CPrivateFolder>> mFolders;
};
