#include "CCatalogue.h"

#include "CCatalogueLoader.h"
#include "CFormatInfo.h"
#include "CMediaOption.h"

CCatalogue::~CCatalogue()
{
    qDeleteAll(mInputFormats);
    qDeleteAll(mOutputFormats);
    qDeleteAll(mVideoOptions);
    qDeleteAll(mAudioOptions);
}

QString CCatalogue::shippedEdition()
{
    return QStringLiteral(":/configs/quorvex.xml");
}

void CCatalogue::load(const QString& aEditionPath)
{
    CCatalogueLoader(mInputFormats, mOutputFormats, mVideoOptions, mAudioOptions)
        .load(aEditionPath, QStringLiteral(":/configs/formats.xml"),
              QStringLiteral(":/configs/video.xml"), QStringLiteral(":/configs/audio.xml"));
}

QString CCatalogue::optionArguments() const
{
    QString arguments;
    for (const QList<CMediaOption*>* options : {&mVideoOptions, &mAudioOptions}) {
        for (const CMediaOption* option : *options) {
            if (option->selected >= 0)
                arguments =
                    QStringLiteral("%1 %2 %3")
                        .arg(arguments, option->ffmpeg, option->values.at(option->selected));
        }
    }
    return arguments;
}
