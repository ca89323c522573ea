#pragma once

#include "engine/CEncoderCapabilities.h"

#include <QSize>
#include <QString>

// The facts about a source that decide per source how a format is written: which kinds of
// stream it holds, and its first video stream's frame size and rate. Read from the probe's
// stream lines.
class CSourceFacts
{
public:
    static CSourceFacts fromProbeOutput(const QString& aOutput);

    // False when the probe listed no stream: nothing is known, nothing is refused.
    bool isKnown() const { return mKnown; }
    bool has(CEncoderCapabilities::StreamKind aKind) const { return mHas[aKind]; }
    QSize frameSize() const { return mFrameSize; }
    double frameRate() const { return mFrameRate; } // 0 when unknown

private:
    void readStream(CEncoderCapabilities::StreamKind aKind, const QString& aDescription);

    bool mKnown = false;
    bool mHas[CEncoderCapabilities::kStreamKinds] = {};
    QSize mFrameSize;
    double mFrameRate = 0;
};
