#pragma once

#include <QString>
#include <QStringList>

// The measuring pass of a conversion that normalises loudness (EBU R128): the encoder reads the
// source's sound once through the loudness filter, which reports what it measured; the conversion
// then corrects the level with those figures, linearly where the sound allows, in one pass. The
// two passes show as one job: the measurement is its first half.
class CLoudnessPass
{
public:
    // Peak and range the normalised sound keeps to: the usual values of the EBU recommendation.
    static constexpr double kTruePeak = -1.5;
    static constexpr double kLoudnessRange = 11.0;

    // aTarget in LUFS.
    explicit CLoudnessPass(int aTarget);

    int target() const { return mTarget; }
    // The encoder's arguments for measuring aSourcePath; it writes nothing.
    QStringList measureArguments(const QString& aSourcePath) const;
    // Takes the figures from the end of the measuring run's output; false when it has none, and
    // the conversion cannot go on.
    bool read(const QString& aOutput);
    bool isMeasured() const { return mMeasured; }
    // The audio filter of the conversion, with the measured figures; empty for a silent source.
    QString filter() const;
    // Of the job as a whole: a measuring run at aSeconds is aSeconds / 2 into it, the conversion
    // at aSeconds is (aLength + aSeconds) / 2.
    double jobSeconds(double aSeconds, double aLength) const;

private:
    QString targetFilter() const;

    int mTarget;
    bool mMeasured = false;
    bool mHasLevel = false;
    QString mInputLoudness;
    QString mInputPeak;
    QString mInputRange;
    QString mInputThreshold;
    QString mOffset;
};
