/*
 * Builds the loudnorm filter for a measuring run and for the conversion that follows it. The calls
 * go in order: measureArguments for the first run, read on its output, then filter for the second.
 * The read step sets whether a measurement exists and whether it has a usable level, and filter
 * and jobSeconds depend on those flags.
 */
#include "CLoudnessPass.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

CLoudnessPass::CLoudnessPass(int aTarget)
    : mTarget(aTarget)
{
}

QString CLoudnessPass::targetFilter() const
{
    // Both runs share this text, so they aim at the same target; -16 gives
    // "loudnorm=I=-16:TP=-1.5:LRA=11".
    return QStringLiteral("loudnorm=I=%1:TP=%2:LRA=%3")
        .arg(mTarget)
        .arg(kTruePeak)
        .arg(kLoudnessRange);
}

QStringList CLoudnessPass::measureArguments(const QString& aSourcePath) const
{
    return {QStringLiteral("-i"),
            aSourcePath,
            QStringLiteral("-vn"),
            QStringLiteral("-sn"),
            QStringLiteral("-dn"),
            QStringLiteral("-af"),
            targetFilter() + QStringLiteral(":print_format=json"),
            QStringLiteral("-f"),
            QStringLiteral("null"),
            QStringLiteral("-")};
}

bool CLoudnessPass::read(const QString& aOutput)
{
    // The figures are the last brace-enclosed block the filter prints as the run ends.
    const qsizetype end = aOutput.lastIndexOf(QLatin1Char('}'));
    // The nearest "{" before the last "}" is the right one because the filter's block has no
    // nested objects.
    const qsizetype start = end < 0 ? -1 : aOutput.lastIndexOf(QLatin1Char('{'), end);
    if (start < 0)
        return false;
    const QJsonObject figures =
        QJsonDocument::fromJson(aOutput.mid(start, end - start + 1).toUtf8()).object();
    // The figures arrive as JSON strings and are kept as text, so filter passes them on digit for
    // digit; the number is parsed only to check it.
    const auto figure = [&figures](const char* aKey, QString& aValue) {
        aValue = figures.value(QLatin1String(aKey)).toString();
        bool number = false;
        const double value = aValue.toDouble(&number);
        return number && std::isfinite(value);
    };
    // Text that is not valid JSON yields an empty object and is turned away here too.
    if (!figures.contains(QLatin1String("input_i")))
        return false;
    mMeasured = true;
    // Silence measures as "-inf": there is no level to bring to the target, and it is left be.
    mHasLevel = figure("input_i", mInputLoudness) && figure("input_tp", mInputPeak) &&
                figure("input_lra", mInputRange) && figure("input_thresh", mInputThreshold) &&
                figure("target_offset", mOffset);
    return mMeasured;
}

QString CLoudnessPass::filter() const
{
    if (!mHasLevel)
        return {};
    return targetFilter() +
           QStringLiteral(":measured_I=%1:measured_TP=%2:measured_LRA=%3:"
                          "measured_thresh=%4:offset=%5:linear=true")
               .arg(mInputLoudness, mInputPeak, mInputRange, mInputThreshold, mOffset);
}

double CLoudnessPass::jobSeconds(double aSeconds, double aLength) const
{
    // With a length of 100 s, measuring at 40 s gives 20, and converting at 40 s gives 70.
    return mMeasured ? (aLength + aSeconds) / 2 : aSeconds / 2;
}
