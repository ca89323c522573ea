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

    // What users have, small and short. Matroska with an English (default) and a German audio
    // track and an English (default) and a German subtitle track with a title, a container
    // title and a recording date.
    static QString twoLanguageMkv(const QString& aDirectory, const QString& aFileName);
    // A portrait phone clip (180x320) turned a quarter by its display matrix, in MP4. Which way
    // depends on the encoder that writes it: 4.1 and 5.1 write the matrix that needs a quarter
    // counter-clockwise (rotation 270), 7.1 the one that needs a quarter clockwise (90).
    static QString phoneClip(const QString& aDirectory, const QString& aFileName);
    // Interlaced (top field first) PAL MPEG-2, 720x576 at 25 frames, with AC3 audio, in MPEG-PS.
    static QString interlacedPal(const QString& aDirectory, const QString& aFileName);
    // MP3 with a PNG cover picture (attached) and the tags title "Song" and artist "Artist".
    static QString coverArtMp3(const QString& aDirectory, const QString& aFileName);
    // 96 kHz, 24-bit, 6-channel (5.1) FLAC.
    static QString highResFlac(const QString& aDirectory, const QString& aFileName);
    // AAC in M4A with two chapters, "One" (0-1 s) and "Two" (1-2 s).
    static QString chapteredM4a(const QString& aDirectory, const QString& aFileName);
    // The first aPercent of aSource's bytes under aFileName: a file cut short in a copy.
    static QString truncated(const QString& aSource, const QString& aFileName, int aPercent);
};
