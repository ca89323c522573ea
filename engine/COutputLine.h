#pragma once

#include <QString>

// What one line of the encoder's diagnostic output is.
class COutputLine
{
public:
    enum Kind
    {
        Blank,
        // "frame=... time=... bitrate=..."; the last one of a run has "Lsize=".
        ProgressReport,
        FinalProgressReport,
        // The banner, the input and output sections, the stream mapping, the prompt and every
        // indented line: what the encoder found, not what went wrong.
        Description,
        // The sizes written, printed when the run ends whether it failed or not.
        Statistics,
        // Newer encoders' threads announce how they ended, repeating the cause's error code.
        ThreadEnd,
        // Anything else the encoder says, tagged "[mp4 @ 0x55d0] ..." or not.
        Message
    };

    // What a line says about a failure.
    enum Severity
    {
        // Says nothing about it: descriptions, reports, statistics, an encoder's settings, the
        // closing "Conversion failed!", advice meant for ffmpeg's developers.
        Noise,
        // Something the encoder noticed and could go on after.
        Warning,
        // Something that stops a conversion.
        Fatal
    };

    static Kind kind(const QString& aLine);
    static Severity severity(const QString& aLine);
    // "[mp4 @ 0x55d0] moov atom not found" without its tag; the line itself when untagged.
    static QString withoutTag(const QString& aLine);
    // The line as a user may read it: tags without their memory addresses ("[mp4] ..."), and
    // without the advice that only ffmpeg's developers can follow ("Update your FFmpeg
    // version ...", "add '-strict -1' ..."). Empty when nothing else is left.
    static QString cleaned(const QString& aLine);
};
