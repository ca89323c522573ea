#pragma once

#include "app/CCatalogue.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>

class QSettings;

// The window's process-wide application object: holds the catalogue and the user's option choices
// for the whole life of the process. Code that must run without a window uses CCatalogue itself.
class CApplication : public QApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv);
    ~CApplication() override;

    // The one application object; it exists from the first statement of main until main returns,
    // so callers use it without a null test.
    // The window's saved queue, in the per-user data folder unless set.
    QString queueFile() const;
    void setQueueFile(const QString& aPath) { mQueueFile = aPath; }
    // The watch folders' record of converted files, beside the queue.
    QString watchRecordFile() const;

    static CApplication* current()
    {
        return qobject_cast<CApplication*>(QCoreApplication::instance());
    }

    bool isValid() const { return mIsValid; }
    QString errorString() const { return mErrorString; }
    QString title() const { return mTitle; }

    const CCatalogue& catalogue() const { return mCatalogue; }
    QStringList inputFormatNames() const { return mCatalogue.inputFormatNames(); }
    QStringList outputFormatNames() const { return mCatalogue.outputFormatNames(); }
    CFormatInfo* inputFormat(const QString& aName) const { return mCatalogue.inputFormat(aName); }
    CFormatInfo* outputFormat(const QString& aName) const { return mCatalogue.outputFormat(aName); }
    QList<CMediaOption*> videoOptions() const { return mCatalogue.videoOptions(); }
    QList<CMediaOption*> audioOptions() const { return mCatalogue.audioOptions(); }
    QString optionArguments() const { return mCatalogue.optionArguments(); }

    // The per-user settings store; CSettings reads and writes it.
    QSettings& settingsStore() const;

private:
    void initSettings();
    void loadConfiguration(const QString& aConfigPath);

    bool mIsValid = true;
    QString mErrorString;
    QString mQueueFile;
    QString mTitle;
    CCatalogue mCatalogue;
};
