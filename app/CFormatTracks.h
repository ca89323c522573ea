#pragma once

#include <QString>
#include <QStringList>

class QDomElement;

// How many tracks of each kind a format's container holds, and in which form: read from the
// catalogue's "Tracks" element. Without one, a format holds one video and one audio track and no
// subtitles, as most containers do.
class CFormatTracks
{
public:
    enum Count
    {
        None,
        One,
        All,
        // Video only: the pictures a music file carries as its cover, never moving video.
        Cover
    };

    static CFormatTracks fromElement(const QDomElement& aElement);

    Count video = One;
    Count audio = One;
    Count subtitles = None;
    // The encoder that turns a text subtitle into the form the container takes.
    QString subtitleEncoder;
    // Subtitle codecs the container takes as they are; any other text subtitle is converted.
    QStringList subtitleCodecs;
    // The stream tag under which the container keeps a track's name.
    QString titleTag = QStringLiteral("title");
};
