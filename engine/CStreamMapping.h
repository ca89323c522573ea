#pragma once

#include "engine/CStreamFacts.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

class CEncoderCapabilities;
class CFormatAlternative;
class CFormatInfo;
class CFormatTracks;
class CSourceFacts;

// Which of a source's streams go into the output, and in which form: every audio and subtitle
// track the container holds, converted where it must be, with their languages, names and default
// flags; the file's tags, chapters and recording date. What it cannot keep it names, so that no
// track is lost without a word.
class CStreamMapping
{
    Q_DECLARE_TR_FUNCTIONS(CStreamMapping)

public:
    enum Loss
    {
        TooManyTracks,   // the container holds fewer tracks of the kind
        NoTracksOfKind,  // the container holds none of the kind
        PictureSubtitle, // a subtitle drawn as pictures, where the container takes text only
        NoCover          // a cover picture, where the container holds none
    };

    struct Dropped
    {
        CStreamFacts mStream;
        // Its place among the source's tracks of its kind (covers apart), from 1.
        int mNumber;
        Loss mLoss;
    };

    // With capabilities that know nothing, or a source whose streams are unknown, the encoder
    // picks the streams itself as it always has; only the file's tags are asked for.
    static CStreamMapping plan(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative,
                               const CEncoderCapabilities& aCapabilities,
                               const CSourceFacts& aFacts);

    // Output options: they go after the format's switches, before the output path.
    QStringList arguments() const;
    // False when the encoder picks the streams itself.
    bool choosesStreams() const { return mChoosesStreams; }
    // The source's streams that the output is meant to hold, in output order.
    const QList<CStreamFacts>& kept() const { return mKept; }
    int keptCount(CStreamFacts::Kind aKind) const;
    const QList<Dropped>& dropped() const { return mDropped; }
    // One sentence a dropped track, naming it ("Audio track 2 (ger, Deutsch) was not kept: AVI
    // holds one audio track."); empty when nothing was dropped.
    QString warning() const;

private:
    class Container;

    void choose(const Container& aContainer, CStreamFacts::Kind aKind, const CSourceFacts& aFacts);
    static QStringList argumentsFor(const CStreamFacts& aStream, int aWithinKind,
                                    const CFormatTracks& aTracks);
    void drop(const CStreamFacts& aStream, int aNumber, Loss aLoss);
    static QString trackName(const Dropped& aDropped);
    QString describe(const Dropped& aDropped) const;

    QString mFormatName;
    bool mChoosesStreams = false;
    QStringList mArguments;
    QList<CStreamFacts> mKept;
    QList<Dropped> mDropped;
};
