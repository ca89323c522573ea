#pragma once

#include <QString>

// Resolves the encoder's program name to the program file that is started: the encoder the user
// chose, or else the one beside the running program, then the one on the search path (a program
// started from a desktop menu does not see a shell's search path). The choice is a value its
// holder passes (the batch settings' encoder path), never a setting of the whole program.
class CEncoderLocator
{
public:
    // aChosen: the encoder chosen in Batch Settings; empty for the search beside the program and
    // on the search path. An empty text when no such program exists; starting it then fails like
    // any missing program. A chosen encoder that is refused is not found either: another encoder
    // found in its place would not be the one the user asked for.
    static QString locate(const QString& aProgramName, const QString& aChosen = QString());
    // The encoder this program starts; empty when there is none.
    static QString encoder(const QString& aChosen = QString());
    // What to tell a user who has no encoder, naming a chosen one that was refused.
    static QString missingText(const QString& aChosen = QString());

    // Why aPath cannot be the chosen encoder, or an empty text when it can: only an absolute path
    // to an executable regular file that answers "-version" as ffmpeg is started for every added
    // file. The answer is kept until the file changes.
    static QString refusal(const QString& aPath);

    // An existing file that can be started as a program.
    static bool isProgram(const QString& aPath);

    // The name as the platform spells programs: ".exe" is dropped where programs have no suffix,
    // and added where they have one.
    static QString platformProgramName(const QString& aProgramName);
};
