#pragma once

#include "engine/CMediaInfo.h"

#include <QString>

// Runs the encoder in its probe form ("-i" and the source) and reads what it prints.
class CMediaProbe
{
public:
    // Reading a file's headers takes the encoder well under a second even on a network share; a
    // probe still running after this long is stuck (a device or pipe given as source, a dead
    // share) and would otherwise freeze the window for good, since it runs on the GUI thread.
    static constexpr int kTimeLimitMs = 20000;

    explicit CMediaProbe(int aTimeLimitMs = kTimeLimitMs);

    // True when the encoder described the file; aInfo is filled only then.
    bool probe(const QString& aFilePath, CMediaInfo& aInfo) const;

private:
    int mTimeLimitMs;
};
