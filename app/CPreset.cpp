/*
 * Moves option choices between the catalogue, a preset and its JSON form. current() collects what
 * is selected and toFile() writes it; fromFile() parses strictly and ends with mismatch(), so a
 * preset it returns with a name fits the catalogue it was given. apply() goes the other way and
 * puts the choices back into the catalogue's options.
 */
#include "CPreset.h"

#include "app/CCatalogue.h"
#include "app/CMediaOption.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// These keys are the file format itself: toFile() writes them and fromFile() refuses others, so
// renaming one makes existing preset files unreadable.
const QString kName = QStringLiteral("name");
const QString kFormat = QStringLiteral("format");
const QString kVideo = QStringLiteral("video");
const QString kAudio = QStringLiteral("audio");

QJsonObject objectOf(const CSettings::Choices& aChoices)
{
    QJsonObject object;
    for (auto it = aChoices.cbegin(); it != aChoices.cend(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The option of aOptions named aName; null when there is none.
const CMediaOption* optionNamed(const QList<CMediaOption*>& aOptions, const QString& aName)
{
    for (const CMediaOption* option : aOptions) {
        if (option->name == aName)
            return option;
    }
    return nullptr;
}

} // namespace

// Takes aFormatName as it is given, without looking it up; mismatch() does that.
CPreset CPreset::current(const QString& aName, const QString& aFormatName,
                         const CCatalogue& aCatalogue)
{
    CPreset preset;
    preset.name = aName;
    preset.formatName = aFormatName;
    preset.videoChoices = CSettings::choicesOf(aCatalogue.videoOptions());
    preset.audioChoices = CSettings::choicesOf(aCatalogue.audioOptions());
    return preset;
}

QString CPreset::mismatch(const CCatalogue& aCatalogue) const
{
    if (!aCatalogue.outputFormat(formatName))
        return tr("\"%1\" is no output format").arg(formatName);
    // Pairs each set of choices with the options it must match, so one loop checks both. The
    // references point into this preset and last only for the call.
    const struct
    {
        const CSettings::Choices& choices;
        QList<CMediaOption*> options;
        QString kind;
    } halves[] = {{videoChoices, aCatalogue.videoOptions(), tr("video")},
                  {audioChoices, aCatalogue.audioOptions(), tr("audio")}};
    for (const auto& half : halves) {
        for (auto it = half.choices.cbegin(); it != half.choices.cend(); ++it) {
            const CMediaOption* option = optionNamed(half.options, it.key());
            if (!option)
                return tr("\"%1\" is no %2 option").arg(it.key(), half.kind);
            // Values are compared as exact text, and the first misfit found ends the check.
            if (!option->values.contains(it.value()))
                return tr("\"%1\" is no value of the %2 option %3")
                    .arg(it.value(), half.kind, it.key());
        }
    }
    return {};
}

// Leaves the format to the caller. A value the option lacks is not reported here but leaves the
// option without a choice, so mismatch() has to be asked beforehand where that matters.
void CPreset::apply(const CCatalogue& aCatalogue) const
{
    CSettings::applyChoices(videoChoices, aCatalogue.videoOptions());
    CSettings::applyChoices(audioChoices, aCatalogue.audioOptions());
}

QByteArray CPreset::toFile() const
{
    // Only the name, the format and the choices are stored. A half without choices is left out,
    // which fromFile() reads back as an empty one.
    QJsonObject object{{kName, name}, {kFormat, formatName}};
    if (!videoChoices.isEmpty())
        object.insert(kVideo, objectOf(videoChoices));
    if (!audioChoices.isEmpty())
        object.insert(kAudio, objectOf(audioChoices));
    return QJsonDocument(object).toJson();
}

// apProblem must not be null: it is written on every path, and is empty on success.
CPreset CPreset::fromFile(const QByteArray& aData, const CCatalogue& aCatalogue, QString* apProblem)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(aData, &error);
    // Valid JSON that is not an object, such as [1, 2], comes without a parse error and so needs a
    // text of its own.
    if (!document.isObject()) {
        *apProblem = error.error == QJsonParseError::NoError ? tr("it holds no preset")
                                                             : error.errorString();
        return {};
    }
    const QJsonObject object = document.object();
    CPreset preset;
    // A key passes only together with the right kind of value: {"format": 5} matches neither
    // branch and is refused with "format" in the message.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const bool isText = it.value().isString();
        const bool isChoices = it.value().isObject();
        if ((it.key() == kName || it.key() == kFormat) && isText) {
            (it.key() == kName ? preset.name : preset.formatName) = it.value().toString();
            continue;
        }
        if ((it.key() == kVideo || it.key() == kAudio) && isChoices) {
            CSettings::Choices& choices =
                it.key() == kVideo ? preset.videoChoices : preset.audioChoices;
            const QJsonObject values = it.value().toObject();
            for (auto value = values.constBegin(); value != values.constEnd(); ++value) {
                if (!value.value().isString()) {
                    *apProblem = tr("the option \"%1\" has no text value").arg(value.key());
                    return {};
                }
                choices.insert(value.key(), value.value().toString());
            }
            continue;
        }
        *apProblem =
            tr("\"%1\" is no key of a preset, or its value has the wrong kind").arg(it.key());
        return {};
    }
    // An empty name is how the result shows failure, so a file with a blank one cannot be
    // accepted.
    if (preset.name.trimmed().isEmpty()) {
        *apProblem = tr("it names no preset");
        return {};
    }
    *apProblem = preset.mismatch(aCatalogue);
    if (!apProblem->isEmpty())
        return {};
    return preset;
}
