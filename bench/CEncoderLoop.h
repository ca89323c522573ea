#pragma once

#include <QStringList>

class CFormatInfo;

// The reference of the conversion benchmarks: the engine's own encoder command lines for
// aClips, with no options, run by a bare `xargs -P N` at the engine's lower scheduling priority.
class CEncoderLoop
{
public:
    // The time in ms, -1 when the command list cannot be written. aFolder is emptied first; the
    // list is written beside it.
    static qint64 run(const QStringList& aClips, const CFormatInfo& aFormat, const QString& aFolder,
                      int aParallel);
    static void emptyFolder(const QString& aFolder);
    // The clips both sides convert: aCount 640x480 MP4 files of aSeconds each in aFolder, made
    // with the real encoder; empty when one cannot be made.
    static QStringList makeClips(const QString& aFolder, int aCount, int aSeconds);

private:
    static QString shellQuoted(const QString& aWord);
};
