#pragma once

#include <QApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class CFormatInfo;
class CMediaOption;

// The process-wide application object: owns the catalogue and the user's option choices for the
// whole life of the process.
class CApplication : public QApplication
{
    Q_OBJECT

public:
    CApplication(int& argc, char** argv);
    ~CApplication() override;

    // The one application object; it exists from the first statement of main until main returns,
    // so callers use it without a null test. Safe to call from the conversion thread.
    static CApplication* current()
    {
        return qobject_cast<CApplication*>(QCoreApplication::instance());
    }

    bool isValid() const { return mIsValid; }
    QString errorString() const { return mErrorString; }
    QString title() const { return mTitle; }

    QStringList inputFormatNames() const { return mInputFormats.keys(); }
    QStringList outputFormatNames() const { return mOutputFormats.keys(); }
    CFormatInfo* inputFormat(const QString& aName) const { return mInputFormats.value(aName); }
    CFormatInfo* outputFormat(const QString& aName) const { return mOutputFormats.value(aName); }
    QList<CMediaOption*> videoOptions() const { return mVideoOptions; }
    QList<CMediaOption*> audioOptions() const { return mAudioOptions; }

    QString optionArguments() const;

private:
    void initSettings();
    void loadConfiguration(const QString& aConfigPath);

    bool mIsValid = true;
    QString mErrorString;
    QString mTitle;
    QMap<QString, CFormatInfo*> mInputFormats;
    QMap<QString, CFormatInfo*> mOutputFormats;
    QList<CMediaOption*> mAudioOptions;
    QList<CMediaOption*> mVideoOptions;
};
