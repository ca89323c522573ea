#pragma once

#include <QStringList>

// One encoder option of the catalogue. Only `selected` changes after loading, by the options
// dialog or the command line; a batch takes the option text into its snapshot when it starts, so
// a change never reaches a running batch.
class CMediaOption
{
public:
    CMediaOption(const QString& aName, const QString& aFfmpeg);

    const QString name;
    const QString ffmpeg; // the switch that takes the value, for example "-s"
    // What the encoder does without a choice, where that is worth naming ("Balanced"); empty
    // for "No change".
    QString defaultText;
    qint32 selected = -1; // index into values; negative when no value is chosen
    QStringList values;
};
