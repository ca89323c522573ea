/*
 * Loads a table of encoder, step name and setting from XML and turns one entry into encoder
 * switches. A step is either a fixed text of switches or a bitrate for each channel, and
 * switches() decides between the two when asked, because only then is the channel count known.
 */
#include "CQualitySteps.h"

#include "catalogueLog.h"

#include <QDomDocument>
#include <QFile>

#include <algorithm>

const CQualitySteps& CQualitySteps::shipped()
{
    // A function-local static is initialised once, even with several threads; an unreadable file
    // therefore leaves the table empty for the whole run.
    static const CQualitySteps steps = fromFile(QStringLiteral(":/configs/quality.xml"));
    return steps;
}

CQualitySteps CQualitySteps::fromFile(const QString& aPath)
{
    CQualitySteps steps;
    QFile file(aPath);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        qCWarning(lcCatalogue) << "cannot read the quality steps" << aPath;
        return steps;
    }
    const QDomElement root = document.firstChildElement(QStringLiteral("Quality"));
    const QString encoderTag = QStringLiteral("Encoder");
    const QString stepTag = QStringLiteral("Step");
    for (QDomElement encoder = root.firstChildElement(encoderTag); !encoder.isNull();
         encoder = encoder.nextSiblingElement(encoderTag)) {
        // operator[] creates the entry on first use, so a second element for the same encoder adds
        // to its steps.
        QHash<QString, Step>& named = steps.mSteps[encoder.attribute(QStringLiteral("name"))];
        // simplified() leaves single spaces between the switches, which the split in switches()
        // relies on. A missing "perChannel" reads as 0 and so selects the text.
        for (QDomElement step = encoder.firstChildElement(stepTag); !step.isNull();
             step = step.nextSiblingElement(stepTag))
            named.insert(
                step.attribute(QStringLiteral("name")),
                {step.text().simplified(), step.attribute(QStringLiteral("perChannel")).toInt()});
    }
    return steps;
}

QStringList CQualitySteps::switches(const QString& aEncoder, const QString& aStep,
                                    int aChannels) const
{
    const auto encoder = mSteps.constFind(aEncoder);
    if (encoder == mSteps.cend())
        return {};
    const auto step = encoder->constFind(aStep);
    if (step == encoder->cend())
        return {};
    // 64 per channel with 2 channels gives "-b:a 128k"; a channel count of 0 is taken as 1.
    if (step->kbitsPerChannel > 0)
        return {QStringLiteral("-b:a"),
                QStringLiteral("%1k").arg(step->kbitsPerChannel * std::max(1, aChannels))};
    // Splitting an empty text would give a list with one empty switch, not an empty list.
    return step->switches.isEmpty() ? QStringList() : step->switches.split(QLatin1Char(' '));
}
