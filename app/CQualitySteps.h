#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The named steps ("Smaller", "Better") of each encoder's constant-quality mode, read from the
// catalogue's quality file: what the "Quality" options stand for, encoder by encoder.
class CQualitySteps
{
public:
    // The compiled-in steps; read once, on first use.
    static const CQualitySteps& shipped();
    static CQualitySteps fromFile(const QString& aPath);

    // The switches of aEncoder's step aStep for aChannels channels of sound; empty when the
    // encoder has no such step.
    QStringList switches(const QString& aEncoder, const QString& aStep, int aChannels) const;

private:
    struct Step
    {
        QString switches;
        int kbitsPerChannel = 0;
    };

    QHash<QString, QHash<QString, Step>> mSteps; // by encoder, then by step name
};
