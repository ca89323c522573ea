#pragma once

#include <QString>

// Resolves the encoder's program name to the program file that is started: the encoder the user
// chose, or else the one beside the running program, then the one on the search path (a program
// started from a desktop menu does not see a shell's search path).
class CEncoderLocator
{
public:
    // An empty text when no such program exists; starting it then fails like any missing program.
    // A chosen encoder that is refused is not found either: another encoder found in its place
    // would not be the one the user asked for.
    static QString locate(const QString& aProgramName);
    // The encoder this program starts; empty when there is none.
    static QString encoder();
    // What to tell a user who has no encoder, naming a chosen one that was refused.
    static QString missingText();

    // Why aPath cannot be the chosen encoder, or an empty text when it can: only an absolute path
    // to an executable regular file that answers "-version" as ffmpeg is started for every added
    // file. The answer is kept until the file changes.
    static QString refusal(const QString& aPath);

    // An existing file that can be started as a program.
    static bool isProgram(const QString& aPath);

    // Empty for the search beside the program and on the search path. Probes and conversions
    // read it from any thread.
    static void setChosenEncoder(const QString& aPath);
    static QString chosenEncoder();

    // The name as the platform spells programs: ".exe" is dropped where programs have no suffix,
    // and added where they have one.
    static QString platformProgramName(const QString& aProgramName);
};
