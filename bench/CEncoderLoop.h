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

private:
    static QString shellQuoted(const QString& aWord);
};
