#pragma once

#include "engine/CEncoderLimits.h"

#include <QHash>
#include <QSet>
#include <QString>

// What the installed encoder can write: its muxers, its encoders and the codecs each muxer picks
// when the switches name none. Read from the encoder's own listings; an unread value knows
// nothing and answers every question with "yes", so that an unknown encoder is still tried.
class CEncoderCapabilities
{
public:
    enum StreamKind
    {
        Video,
        Audio,
        Subtitle
    };
    static constexpr int kStreamKinds = 3;

    bool isKnown() const { return mKnown; }
    QString version() const { return mVersion; }
    bool hasMuxer(const QString& aName) const;
    // An encoder's name, or a codec that has an encoder ("mp3" when libmp3lame exists).
    bool hasEncoder(const QString& aName) const;
    // The codec aMuxer uses for aKind when the switches name none; empty when it takes none.
    QString defaultCodec(const QString& aMuxer, StreamKind aKind) const;
    // The encoder the encoder program runs for a codec ("libmp3lame" for "mp3"); an encoder's
    // own name stays as it is.
    QString encoderOf(const QString& aCodec) const;
    // What an encoder (or the encoder of a codec) takes, and what a muxer takes beyond its
    // encoders; nothing is limited where nothing is known.
    CEncoderLimits limits(const QString& aEncoder) const;
    CEncoderLimits muxerLimits(const QString& aMuxer) const;

    // The texts of "-version", "-muxers", "-encoders" and "-h muxer=NAME".
    void readVersion(const QString& aText);
    void readMuxers(const QString& aText);
    void readEncoders(const QString& aText);
    void readMuxerHelp(const QString& aMuxer, const QString& aText);
    // The texts of "-layouts" and "-h encoder=NAME".
    void readLayouts(const QString& aText);
    void readEncoderHelp(const QString& aEncoder, const QString& aText);
    // The catalogue's table of what the encoders do not print about themselves.
    void readLimitsTable(const QString& aXml);

private:
    struct MuxerDefaults
    {
        QString codecs[kStreamKinds];
    };

    bool mKnown = false;
    QString mVersion;
    QSet<QString> mMuxers;
    QSet<QString> mEncoders;
    QSet<QString> mEncodedCodecs;
    QHash<QString, MuxerDefaults> mDefaults;
    QHash<QString, QString> mEncoderOfCodec;
    QHash<QString, int> mLayoutChannels;
    QHash<QString, CEncoderLimits> mEncoderLimits;
    QHash<QString, CEncoderLimits> mTableEncoders;
    QHash<QString, CEncoderLimits> mTableMuxers;
    // Pixel formats that store colour at half the width (and half the height).
    QSet<QString> mHalvingWidth;
    QSet<QString> mHalvingHeight;
};
