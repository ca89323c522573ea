#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CFormatInfo;
class CMediaOption;

// The compiled-in catalogue of formats and encoder options, and the user's option choices. It
// needs no window, so the engine and the command line use it as the window does. Owns every record
// it hands out; the records live as long as the catalogue.
class CCatalogue
{
public:
    CCatalogue() = default;
    ~CCatalogue();
    CCatalogue(const CCatalogue&) = delete;
    CCatalogue& operator=(const CCatalogue&) = delete;

    // A text of the catalogue files that the user reads (a format's details, an option's name),
    // in the user's language.
    static QString translated(const QString& aText);
    // The edition configuration this program ships with.
    static QString shippedEdition();

    // Reads the compiled-in catalogue files as filtered by aEditionPath; called once.
    void load(const QString& aEditionPath = shippedEdition());

    QStringList inputFormatNames() const { return mInputFormats.keys(); }
    QStringList outputFormatNames() const { return mOutputFormats.keys(); }
    CFormatInfo* inputFormat(const QString& aName) const { return mInputFormats.value(aName); }
    // In name order.
    QList<CFormatInfo*> inputFormats() const { return mInputFormats.values(); }
    CFormatInfo* outputFormat(const QString& aName) const { return mOutputFormats.value(aName); }
    QList<CMediaOption*> videoOptions() const { return mVideoOptions; }
    QList<CMediaOption*> audioOptions() const { return mAudioOptions; }

    // The encoder arguments of the chosen option values, video options before audio ones.
    QString optionArguments() const;

private:
    QMap<QString, CFormatInfo*> mInputFormats;
    QMap<QString, CFormatInfo*> mOutputFormats;
    QList<CMediaOption*> mAudioOptions;
    QList<CMediaOption*> mVideoOptions;
};
