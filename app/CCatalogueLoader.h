#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CFormatInfo;
class CMediaOption;
class QDomDocument;
class QDomElement;

// Reads the edition configuration and the three catalogue files into records owned by the caller.
// Problems never stop loading; they are kept, and logged as they are met.
class CCatalogueLoader
{
public:
    using FormatMap = QMap<QString, CFormatInfo*>;
    using OptionList = QList<CMediaOption*>;

    CCatalogueLoader(FormatMap& aInputFormats, FormatMap& aOutputFormats, OptionList& aVideoOptions,
                     OptionList& aAudioOptions);

    void load(const QString& aEditionPath, const QString& aFormatsPath, const QString& aVideoPath,
              const QString& aAudioPath);

    static bool selects(const QStringList& aSelection, const QString& aName);
    // What could not be read, one text a problem, in the order met.
    QStringList problems() const { return mProblems; }

private:
    QDomElement readRoot(const QString& aPath, const QString& aRootName, const QString& aLabel,
                         QDomDocument& aDocument);
    void loadEdition(const QString& aPath);
    void loadFormats(const QString& aPath);
    void loadOptions(const QString& aPath, const QString& aRootName, const QString& aLabel,
                     const QStringList& aSelection, OptionList& aOptions);
    static void storeFormat(FormatMap& aFormats, CFormatInfo* apFormat);

    FormatMap& mInputFormats;
    FormatMap& mOutputFormats;
    OptionList& mVideoOptions;
    OptionList& mAudioOptions;

    QStringList mInputSelection;
    QStringList mOutputSelection;
    QStringList mVideoSelection;
    QStringList mAudioSelection;
    QStringList mProblems;
};
