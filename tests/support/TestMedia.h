#pragma once

#include <QString>
#include <QStringList>

// Small media files made by the real encoder from its lavfi sources, so that no media is
// committed. Every function returns the written file's path, or an empty text on failure.
class TestMedia
{
public:
    // The real encoder on the search path (never a fake one beside the test); empty if missing.
    static QString encoder();
    // Runs the real encoder quietly with aArguments; aOutputPath is the file it writes.
    static QString generate(const QStringList& aArguments, const QString& aOutputPath);
    // H.264 video tagged bt709 with AAC audio.
    static QString videoClip(const QString& aDirectory, const QString& aFileName, int aSeconds,
                             const QString& aSize = QStringLiteral("160x120"));
    static QString audioClip(const QString& aDirectory, const QString& aFileName, int aSeconds);
};
