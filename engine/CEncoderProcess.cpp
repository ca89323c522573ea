#include "CEncoderProcess.h"

#include "engine/childProcessPlatform.h"

namespace {

// Long enough for the encoder to close its output file after a terminate request.
constexpr int kGraceMs = 2000;
constexpr int kReapMs = 30000;

} // namespace

CEncoderProcess::CEncoderProcess()
{
    setUpChildProcess(*this);
}

CEncoderProcess::~CEncoderProcess()
{
    end();
}

void CEncoderProcess::end()
{
    if (state() == QProcess::NotRunning)
        return;
    terminate();
    if (waitForFinished(kGraceMs))
        return;
    kill();
    waitForFinished(kReapMs);
}
