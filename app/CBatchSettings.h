#pragma once

#include <QList>
#include <QString>

// What a batch does beyond the format and the encoder options: one typed home for every batch
// setting, with its default in one place.
class CBatchSettings
{
public:
    enum ExistingOutput
    {
        Rename = 0,
        Skip = 1,
        Overwrite = 2
    };

    // What the window or the command line does once a batch it started has ended.
    enum BatchEnd
    {
        DoNothing = 0,
        Sleep = 1,
        ShutDown = 2,
        Quit = 3
    };

    // A folder whose new files are converted as they arrive.
    struct WatchFolder
    {
        QString mFolder;
        // Empty: beside each source.
        QString mOutputFolder;
        // The format its files are converted to.
        QString mFormat;
        bool operator==(const WatchFolder& aOther) const
        {
            return mFolder == aOther.mFolder && mOutputFolder == aOther.mOutputFolder &&
                   mFormat == aOther.mFormat;
        }
    };

    static int defaultSimultaneousConversions();
    // One conversion per core at most; the least is 1.
    static int maximumSimultaneousConversions();

    // Only files that existed before the batch; collisions inside a batch always rename.
    ExistingOutput mExistingOutput = Rename;
    int mSimultaneousConversions = defaultSimultaneousConversions();
    bool mIncludeSubfolders = false;
    // A converted file carries its source's modification time, so that sorting by date keeps
    // the order the recordings were made in.
    bool mKeepSourceDate = true;
    // Empty: beside the program, then the search path.
    QString mEncoderPath;
    // After a conversion whose result decoded without an error and is as long as its source,
    // the source goes to the trash; never deleted.
    bool mTrashSources = false;
    BatchEnd mBatchEnd = DoNothing;
    QList<WatchFolder> mWatchFolders;
};
