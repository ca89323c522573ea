#pragma once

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
};
