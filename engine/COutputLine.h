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

    static Kind kind(const QString& aLine);
    // "[mp4 @ 0x55d0] moov atom not found" without its tag; the line itself when untagged.
    static QString withoutTag(const QString& aLine);
};
