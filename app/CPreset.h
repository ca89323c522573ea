#pragma once

#include "app/CSettings.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

class CCatalogue;

// A named output format with option choices: a catalogue format's name and, for each option
// chosen, one of the option's own values. It never holds encoder switches, so a preset file can
// ask for nothing the catalogue does not offer.
class CPreset
{
    Q_DECLARE_TR_FUNCTIONS(CPreset)

public:
    QString name;
    QString formatName;
    CSettings::Choices videoChoices;
    CSettings::Choices audioChoices;
    // Encoders the preset is about beyond what its format needs ("libx264" for an H.264 preset
    // of a format that could also fall back to another codec). Only the shipped presets name
    // them.
    QStringList requiredEncoders;
    bool shipped = false;

    // The format chosen and the option values selected in aCatalogue.
    static CPreset current(const QString& aName, const QString& aFormatName,
                           const CCatalogue& aCatalogue);
    // Why the preset does not fit aCatalogue (a format or option it lacks, a value an option
    // does not have); empty when it fits.
    QString mismatch(const CCatalogue& aCatalogue) const;
    // Selects the preset's values in aCatalogue's options, and no value in the others.
    void apply(const CCatalogue& aCatalogue) const;

    // The file form: one small JSON object.
    QByteArray toFile() const;
    // Reads a preset file; on a key, value or format it does not know, *apProblem names it and
    // the result has no name.
    static CPreset fromFile(const QByteArray& aData, const CCatalogue& aCatalogue,
                            QString* apProblem);
};
