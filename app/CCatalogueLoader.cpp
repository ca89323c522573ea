#include "CCatalogueLoader.h"

#include "CFormatAlternative.h"
#include "CFormatInfo.h"
#include "CMediaOption.h"
#include "catalogueLog.h"

#include <QDebug>
#include <QDomDocument>
#include <QFile>

namespace {

const QString kWildcard = QStringLiteral("*");

// An empty label names the file by its path; the catalogue files are named by their label.
QString parseError(const QString& aPath, const QString& aLabel, const QString& aMessage, int aLine,
                   int aColumn)
{
    QString text;
    QDebug debug(&text);
    if (aLabel.isEmpty())
        debug << "Error while opening '" << aPath << "' config file ";
    else
        debug << qPrintable(QStringLiteral("Error while opening '%1' config file").arg(aLabel));
    debug << aMessage << aLine << aColumn;
    return text.trimmed();
}

// Empty pieces are kept and nothing is trimmed: "FLV; MP4" selects " MP4", not "MP4".
QStringList selectionOf(const QDomElement& aConfig, const QString& aName)
{
    const QDomElement element = aConfig.firstChildElement(aName);
    return element.isNull() ? QStringList() : element.text().split(QLatin1Char(';'));
}

// Every "Ffmpeg" child is one way of producing the format, in order of preference.
QList<CFormatAlternative> alternativesOf(const QDomElement& aFormat)
{
    const QString tag = QStringLiteral("Ffmpeg");
    QList<CFormatAlternative> alternatives;
    for (QDomElement ffmpeg = aFormat.firstChildElement(tag); !ffmpeg.isNull();
         ffmpeg = ffmpeg.nextSiblingElement(tag)) {
        CFormatAlternative alternative(
            ffmpeg.text(),
            CFormatAlternative::nameList(ffmpeg.attribute(QStringLiteral("requires"))),
            ffmpeg.attribute(QStringLiteral("quality")),
            CFormatAlternative::nameList(ffmpeg.attribute(QStringLiteral("sizes"))));
        alternative.aspect = ffmpeg.attribute(QStringLiteral("aspect"));
        const QString interlaced = QStringLiteral("interlaced");
        alternative.keepsInterlacing = ffmpeg.hasAttribute(interlaced);
        alternative.interlacedSwitches = ffmpeg.attribute(interlaced);
        alternatives.append(alternative);
    }
    return alternatives;
}

} // namespace

// Parses aPath into aDocument and returns its first child element named aRootName; a null element
// when the file cannot be opened, is not well-formed or holds no such element.
QDomElement CCatalogueLoader::readRoot(const QString& aPath, const QString& aRootName,
                                       const QString& aLabel, QDomDocument& aDocument)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString message;
    int line = 0;
    int column = 0;
    if (!aDocument.setContent(&file, false, &message, &line, &column)) {
        mProblems << parseError(aPath, aLabel, message, line, column);
        qCWarning(lcCatalogue).noquote() << mProblems.last();
        return {};
    }
    return aDocument.firstChildElement(aRootName);
}

CCatalogueLoader::CCatalogueLoader(FormatMap& aInputFormats, FormatMap& aOutputFormats,
                                   OptionList& aVideoOptions, OptionList& aAudioOptions)
    : mInputFormats(aInputFormats)
    , mOutputFormats(aOutputFormats)
    , mVideoOptions(aVideoOptions)
    , mAudioOptions(aAudioOptions)
{
}

void CCatalogueLoader::load(const QString& aEditionPath, const QString& aFormatsPath,
                            const QString& aVideoPath, const QString& aAudioPath)
{
    // The edition configuration filters the other three files, so it is read first.
    loadEdition(aEditionPath);
    loadFormats(aFormatsPath);
    loadOptions(aVideoPath, QStringLiteral("Video"), QStringLiteral("Video"), mVideoSelection,
                mVideoOptions);
    loadOptions(aAudioPath, QStringLiteral("Audio"), QStringLiteral("Audio"), mAudioSelection,
                mAudioOptions);
}

bool CCatalogueLoader::selects(const QStringList& aSelection, const QString& aName)
{
    if (aSelection.size() == 1 && aSelection.first() == kWildcard)
        return true;
    return aSelection.contains(aName);
}

void CCatalogueLoader::loadEdition(const QString& aPath)
{
    QDomDocument document;
    const QDomElement config = readRoot(aPath, QStringLiteral("Config"), QString(), document);
    if (config.isNull())
        return;
    mInputSelection = selectionOf(config, QStringLiteral("Input"));
    mOutputSelection = selectionOf(config, QStringLiteral("Output"));
    mAudioSelection = selectionOf(config, QStringLiteral("Audio"));
    mVideoSelection = selectionOf(config, QStringLiteral("Video"));
}

void CCatalogueLoader::loadFormats(const QString& aPath)
{
    QDomDocument document;
    const QDomElement formats =
        readRoot(aPath, QStringLiteral("Formats"), QStringLiteral("Formats"), document);
    // Every sibling after the first Format is visited, whatever its element name.
    for (QDomElement format = formats.firstChildElement(QStringLiteral("Format")); !format.isNull();
         format = format.nextSiblingElement()) {
        const QDomElement name = format.firstChildElement(QStringLiteral("Name"));
        const QDomElement details = format.firstChildElement(QStringLiteral("Details"));
        const QDomElement extention = format.firstChildElement(QStringLiteral("Extention"));
        if (name.isNull() || extention.isNull())
            continue;
        const QList<CFormatAlternative> alternatives = alternativesOf(format);
        const QString muxer = format.firstChildElement(QStringLiteral("Muxer")).text();
        const QStringList needs =
            CFormatAlternative::nameList(format.firstChildElement(QStringLiteral("Needs")).text());
        const CFormatTracks tracks =
            CFormatTracks::fromElement(format.firstChildElement(QStringLiteral("Tracks")));
        // A format offered both ways gets one record per map, so each map owns its own.
        const auto makeRecord = [&] {
            return new CFormatInfo(name.text(), details.text(), extention.text(), alternatives,
                                   muxer, needs, tracks);
        };
        if (selects(mInputSelection, name.text()))
            storeFormat(mInputFormats, makeRecord());
        if (selects(mOutputSelection, name.text()))
            storeFormat(mOutputFormats, makeRecord());
    }
}

void CCatalogueLoader::loadOptions(const QString& aPath, const QString& aRootName,
                                   const QString& aLabel, const QStringList& aSelection,
                                   OptionList& aOptions)
{
    QDomDocument document;
    const QDomElement root = readRoot(aPath, aRootName, aLabel, document);
    for (QDomElement option = root.firstChildElement(QStringLiteral("Option")); !option.isNull();
         option = option.nextSiblingElement()) {
        const QDomElement name = option.firstChildElement(QStringLiteral("Name"));
        if (name.isNull() || !selects(aSelection, name.text()))
            continue;
        auto* record = new CMediaOption(name.text(),
                                        option.firstChildElement(QStringLiteral("Ffmpeg")).text());
        record->defaultText = option.firstChildElement(QStringLiteral("Default")).text();
        for (QDomElement item = option.firstChildElement(QStringLiteral("Item")); !item.isNull();
             item = item.nextSiblingElement())
            record->values.append(item.firstChildElement(QStringLiteral("Value")).text());
        aOptions.append(record);
    }
}

void CCatalogueLoader::storeFormat(FormatMap& aFormats, CFormatInfo* apFormat)
{
    // A later format of the same name replaces the earlier one; the earlier record is no longer
    // reachable, so it goes now rather than leaking until exit.
    delete aFormats.value(apFormat->name);
    aFormats.insert(apFormat->name, apFormat);
}
