#pragma once

#include <QList>
#include <QSize>
#include <QStringList>

// What one encoder (or muxer) takes: read from its own help where it prints it, completed from
// the catalogue's table of what it does not print. An empty or zero value means "anything".
class CEncoderLimits
{
public:
    QList<int> sampleRates;
    int maxChannels = 0;
    QStringList pixelFormats;
    QSize maxSize;          // invalid when any size is taken
    int maxMacroblocks = 0; // pictures of 16x16 blocks
    // Every picture's width and height are multiples of these.
    int widthMultiple = 1;
    int heightMultiple = 1;

    // "Supported sample rates:", "Supported channel layouts:" and "Supported pixel formats:" of
    // "-h encoder=NAME"; aLayoutChannels gives each layout name's channel count.
    void readHelp(const QString& aText, const QHash<QString, int>& aLayoutChannels);
    // Fills in, from a table entry, what the encoder did not print.
    void complete(const CEncoderLimits& aTable);
    // "720x576"; an invalid size for any other text.
    static QSize parsedSize(const QString& aText);

    // The strictest of both: what a muxer takes and what its encoder takes.
    CEncoderLimits narrowedBy(const CEncoderLimits& aOther) const;
};
