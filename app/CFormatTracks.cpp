/*
 * Reads a format's track rules from the attributes of one XML element. It starts from the class's
 * defaults and passes each count's default along, so an element needs to name only what differs.
 */
#include "CFormatTracks.h"

#include "CFormatAlternative.h"

#include <QDomElement>

namespace {

// The match is exact: a missing attribute, or a word such as "All", gives aDefault.
CFormatTracks::Count countOf(const QDomElement& aElement, const QString& aAttribute,
                             CFormatTracks::Count aDefault)
{
    const QString text = aElement.attribute(aAttribute);
    if (text == QLatin1String("none"))
        return CFormatTracks::None;
    if (text == QLatin1String("one"))
        return CFormatTracks::One;
    if (text == QLatin1String("all"))
        return CFormatTracks::All;
    if (text == QLatin1String("cover"))
        return CFormatTracks::Cover;
    return aDefault;
}

} // namespace

CFormatTracks CFormatTracks::fromElement(const QDomElement& aElement)
{
    CFormatTracks tracks;
    if (aElement.isNull())
        return tracks;
    tracks.video = countOf(aElement, QStringLiteral("video"), tracks.video);
    tracks.audio = countOf(aElement, QStringLiteral("audio"), tracks.audio);
    tracks.subtitles = countOf(aElement, QStringLiteral("subtitles"), tracks.subtitles);
    tracks.subtitleEncoder = aElement.attribute(QStringLiteral("subtitleEncoder"));
    tracks.subtitleCodecs =
        CFormatAlternative::nameList(aElement.attribute(QStringLiteral("subtitleCodecs")));
    // The default stands in only for a missing attribute; one present but empty gives an empty
    // tag.
    tracks.titleTag = aElement.attribute(QStringLiteral("titleTag"), tracks.titleTag);
    return tracks;
}
