#pragma once

class CCatalogue;

// The program without a window: help, version, the format list and conversions, on a
// QCoreApplication, so that no display is needed and no saved window setting is read.
class CConsoleMode
{
public:
    enum ExitStatus
    {
        Converted = 0,
        NotAllConverted = 1,
        BadUsage = 2,
        NoEncoder = 3,
        Interrupted = 130
    };

    static int run(int aArgc, char** aArgv);

private:
    static int printVersion(bool aWorker);
    static int printFormats(const CCatalogue& aCatalogue);
};
