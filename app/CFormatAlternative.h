#pragma once

#include <QString>
#include <QStringList>

// One way of producing a format: its encoder switches and what they need. A format lists its
// ways in order of preference; the first one the installed encoder can run is used.
class CFormatAlternative
{
public:
    CFormatAlternative() = default;
    CFormatAlternative(const QString& aSwitches, const QStringList& aRequiredEncoders,
                       const QString& aQualitySwitches, const QStringList& aSizes);

    // Encoder switches separated by spaces. "{norm}" stands for the television norm ("pal" or
    // "ntsc") that suits the source.
    QString switches;
    // Encoders that must exist, beyond those the switches name.
    QStringList requiredEncoders;
    // Switches added when the user chose no video bitrate, for encoders whose own default is a
    // fixed low bitrate.
    QString qualitySwitches;
    // Frame sizes ("176x144", or "pal:720x576" for one television norm) the codec accepts;
    // empty when it takes any. The picture is scaled and padded into the one that suits the
    // source.
    QStringList sizes;
    // The shape those frames are shown at ("4:3"); empty for square pixels.
    QString aspect;
    // An interlaced source stays interlaced, written with these switches.
    bool keepsInterlacing = false;
    QString interlacedSwitches;

    // An attribute holding names separated by white space.
    static QStringList nameList(const QString& aText);
};
