#pragma once

#include <QString>

// Resolves the encoder's program name to the program file that is started: the one beside the
// running program first, then the one on the search path.
class CEncoderLocator
{
public:
    // An empty text when no such program exists; starting it then fails like any missing program.
    static QString locate(const QString& aProgramName);
    // The encoder this program starts; empty when there is none.
    static QString encoder();
    // What to tell a user who has no encoder.
    static QString missingText();

    // The name as the platform spells programs: ".exe" is dropped where programs have no suffix,
    // and added where they have one.
    static QString platformProgramName(const QString& aProgramName);
};
