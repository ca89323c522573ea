#pragma once

#include "engine/CEncoderCapabilities.h"
#include "engine/CStreamFacts.h"

#include <QDataStream>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

// What the probe knows of a whole source: each of its streams, and the container's duration,
// tags and chapters. A hostile file can claim any number of them; only the first few of each
// are kept, so that what a probe returns stays small.
class CSourceFacts
{
public:
    static constexpr int kMaxStreams = 256;
    static constexpr int kMaxTags = 256;
    static constexpr int kMaxChapters = 1000;
    // A tag's key or value, a title, a language: longer texts are cut.
    static constexpr int kMaxTextLength = 4096;

    struct Chapter
    {
        double mStart = 0; // seconds
        double mEnd = 0;
        QString mTitle;
    };
    using Tag = QPair<QString, QString>;

    // From the text of the encoder's probe form, or the lines of its input section; see
    // CProbeTextReader.
    static CSourceFacts fromProbeOutput(const QString& aOutput);

    // False when no stream is known: nothing is known, nothing is refused.
    bool isKnown() const { return !mStreams.isEmpty(); }
    // A cover picture does not count as video.
    bool has(CEncoderCapabilities::StreamKind aKind) const;
    // The first video stream that is not a cover picture; null when there is none.
    const CStreamFacts* video() const;
    QSize frameSize() const;
    double frameRate() const; // 0 when unknown
    // Of the first video stream; false, 0 and empty when there is none.
    bool isInterlaced() const;
    int rotation() const;
    QSize displaySize() const;
    // The audio stream a container with room for one takes: the default one, else the first;
    // null when there is none.
    const CStreamFacts* audio() const;
    int sampleRate() const; // of audio(); 0 when unknown
    int channels() const;   // of audio(); 0 when unknown

    const QList<CStreamFacts>& streams() const { return mStreams; }
    QList<CStreamFacts> streams(CStreamFacts::Kind aKind) const;
    double duration() const { return mDuration; } // seconds, 0 when unknown
    // The container's tags in the order the file gives them; keys as the file spells them.
    const QList<Tag>& tags() const { return mTags; }
    // The value of the tag whose key matches aKey in any letter case; empty when there is none.
    QString tag(const QString& aKey) const;
    const QList<Chapter>& chapters() const { return mChapters; }
    // How many chapters the file has, also beyond those kept.
    int chapterCount() const { return mChapterCount; }

    // For the readers. A stream whose index is known already is not added again (a transport
    // stream lists a stream under each of its programs).
    void addStream(const CStreamFacts& aStream);
    void setDuration(double aSeconds);
    void addTag(const QString& aKey, const QString& aValue);
    // For a value that goes on over several lines.
    void replaceLastTag(const QString& aValue);
    void addChapter(const Chapter& aChapter);
    // The last stream added, or the last chapter, for readers that learn about it line by line;
    // null when there is none or it was not kept.
    CStreamFacts* lastStream();
    Chapter* lastChapter();

    static QString bounded(const QString& aText);

private:
    friend QDataStream& operator<<(QDataStream& aStream, const CSourceFacts& aFacts);
    friend QDataStream& operator>>(QDataStream& aStream, CSourceFacts& aFacts);

    QList<CStreamFacts> mStreams;
    double mDuration = 0;
    QList<Tag> mTags;
    QList<Chapter> mChapters;
    int mChapterCount = 0;
    bool mLastStreamKept = false;
    bool mLastTagKept = false;
};

QDataStream& operator<<(QDataStream& aStream, const CSourceFacts& aFacts);
QDataStream& operator>>(QDataStream& aStream, CSourceFacts& aFacts);
