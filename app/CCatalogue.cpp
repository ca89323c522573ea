/*
 * Fills four containers of heap-allocated records through a loader, frees them at the end, and
 * joins the chosen option values into one string of encoder arguments. Until load() has run the
 * containers are empty, and so is that string.
 */
#include "CCatalogue.h"

#include "CCatalogueLoader.h"
#include "CFormatInfo.h"
#include "CMediaOption.h"

#include <QCoreApplication>

CCatalogue::~CCatalogue()
{
    // A format offered both ways has a separate record in each map, so nothing is deleted twice.
    qDeleteAll(mInputFormats);
    qDeleteAll(mOutputFormats);
    qDeleteAll(mVideoOptions);
    qDeleteAll(mAudioOptions);
}

// The build lists these texts for the translators, as lupdate cannot read the catalogue files.
QString CCatalogue::translated(const QString& aText)
{
    return QCoreApplication::translate("CCatalogue", aText.toUtf8().constData());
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
            // From an empty start, 320x240 chosen for -s gives " -s 320x240", leading space
            // included; a negative index adds nothing.
            if (option->selected >= 0)
                arguments =
                    QStringLiteral("%1 %2 %3")
                        .arg(arguments, option->ffmpeg, option->values.at(option->selected));
        }
    }
    return arguments;
}
