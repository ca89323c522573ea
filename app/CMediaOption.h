#pragma once

#include <QStringList>

// One encoder option of the catalogue. Only `selected` changes after loading: the options dialog
// writes it on the GUI thread, the conversion thread reads it (a single 32-bit word, written
// whole).
class CMediaOption
{
public:
    CMediaOption(const QString& aName, const QString& aFfmpeg);

    const QString name;
    const QString ffmpeg; // the switch that takes the value, for example "-s"
    qint32 selected = -1; // index into values; negative when no value is chosen
    QStringList values;
};
