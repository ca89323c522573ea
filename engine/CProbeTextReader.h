#pragma once

#include "engine/CMediaInfo.h"

#include <QByteArray>
#include <QString>

// Reads the encoder's probe form ("ffmpeg -i FILE") as its output arrives, in bounded memory
// however long the output runs: lines are cut at kMaxLineLength, only the input's section is
// read, the facts are bounded by CSourceFacts, and of the rest only the last kTailLength
// characters are kept, for the reason when the file cannot be read.
class CProbeTextReader
{
public:
    static constexpr int kMaxLineLength = 16 * 1024;
    static constexpr int kTailLength = 64 * 1024;

    // The lines that the input's own name fills (a name may hold line breaks) are never read as
    // the encoder's.
    explicit CProbeTextReader(const QString& aFilePath = QString());

    static CMediaInfo read(const QString& aOutput, const QString& aFilePath = QString());
    // The lines of an input section without the input's own line.
    static CMediaInfo readSection(const QString& aSection);

    void addData(const QByteArray& aBytes);
    // The output has ended; a last line without its line break is read now.
    void finish();

    // True when the output has an input section: the encoder opened the file as media, however
    // little it could say about it.
    bool describesInput() const { return mState != BeforeInput; }
    CMediaInfo info() const { return mInfo; }
    // The output's last kTailLength characters, whole lines only.
    QString tail() const;

private:
    enum State
    {
        BeforeInput,
        InInput,
        AfterInput
    };
    enum Owner
    {
        Container,
        Chapter,
        Stream,
        Other
    };
    enum Block
    {
        Headers,
        Metadata,
        SideData
    };

    void readLine(const QString& aLine);
    void readInputLine(const QString& aLine);
    void readSectionLine(const QString& aLine, qsizetype aIndent);
    void readHeader(const QString& aLine);
    void readDurationLine(const QString& aLine);
    void readChapterLine(const QString& aLine);
    void readStreamLine(const QString& aLine);
    void readMetadataLine(const QString& aLine);
    void readSideDataLine(const QString& aLine);
    void keepTail(const QString& aLine);

    int mNameLineBreaks;
    int mNameLinesLeft = 0;
    State mState = BeforeInput;
    Owner mOwner = Container;
    Block mBlock = Headers;
    qsizetype mBlockIndent = 0;
    QString mLastKey;
    bool mRotationFromMatrix = false;
    QByteArray mPartial;
    bool mCutting = false;
    QString mTail;
    CMediaInfo mInfo;
};
