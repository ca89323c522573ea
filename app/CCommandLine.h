#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

// The program's one command-line parser: a window start with files to add, and the modes that
// need no window (help, version, the format list, a conversion). It checks the syntax only;
// values that depend on the catalogue or the encoder are checked by whoever uses them.
class CCommandLine
{
public:
    enum Mode
    {
        Invalid, // bad usage: reported without a window
        Window,
        Help,
        Version,
        ListFormats,
        ListPresets,
        Convert,
        Watch // converts what arrives in a folder until interrupted
    };

    // A conversion option that sets one of the catalogue's encoder options.
    struct CatalogueChoice
    {
        QString mSwitch; // the command-line name, for example "size"
        bool mVideo;     // a video option, else an audio one
        QString mName;   // the catalogue option's name, for example "Size"
        QString mValue;
    };

    CCommandLine();

    // Before any application object exists: whether these arguments start the window, which
    // needs a display, or one of the modes that must run without one.
    static bool startsWindow(int aArgc, char** aArgv);
    // Before any application object exists, so that the lines of its start are shown too.
    static bool asksVerbose(int aArgc, char** aArgv);

    // False when the arguments are not a valid command line; errorText() says why.
    bool parse(const QStringList& aArguments);

    Mode mode() const { return mMode; }
    QString errorText() const { return mErrorText; }
    // Needs the application object, for the program's name.
    QString helpText() const { return mParser.helpText(); }

    // The files and folders named on the command line, as given.
    QStringList paths() const { return mParser.positionalArguments(); }

    QString formatName() const { return mParser.value(mFormat); }
    // Empty when the conversion names a format instead.
    QString presetName() const { return mParser.value(mPreset); }
    QString outputDirectory() const { return mParser.value(mOutput); }
    QList<CatalogueChoice> catalogueChoices() const;
    bool hasJobs() const { return mParser.isSet(mJobs); }
    QString jobs() const { return mParser.value(mJobs); }
    bool recursive() const { return mParser.isSet(mRecursive); }
    bool hasOnExists() const { return mParser.isSet(mOnExists); }
    QString onExists() const { return mParser.value(mOnExists); }
    // Empty unless the run keeps its queue in a file.
    QString queueFile() const { return mParser.value(mQueue); }
    bool quiet() const { return mParser.isSet(mQuiet); }
    bool trashSources() const { return mParser.isSet(mTrashSources); }
    bool hasThen() const { return mParser.isSet(mThen); }
    QString then() const { return mParser.value(mThen); }
    QString watchFolder() const { return mParser.value(mWatch); }
    // Other machines, in GNU parallel's --sshlogin form; empty for this machine alone.
    QString hosts() const { return mParser.value(mHosts); }
    bool hasShard() const { return mParser.isSet(mShard); }
    QString shard() const { return mParser.value(mShard); }
    // A node's part of a conversion on other machines: see CWorkerLine.
    bool worker() const { return mParser.isSet(mWorker); }
    QString resultName() const { return mParser.value(mResult); }
    bool verbose() const { return mParser.isSet(mVerbose); }

private:
    struct CatalogueSwitch
    {
        QCommandLineOption mOption;
        bool mVideo;
        QString mName;
    };

    bool decideMode();
    bool refuse(const QString& aErrorText);
    QStringList conversionSwitchesSet() const;
    bool checkWorker();

    QCommandLineParser mParser;
    QCommandLineOption mHelp;
    QCommandLineOption mVersion;
    QCommandLineOption mListFormats;
    QCommandLineOption mListPresets;
    QCommandLineOption mConvert;
    QCommandLineOption mFormat;
    QCommandLineOption mPreset;
    QCommandLineOption mOutput;
    QList<CatalogueSwitch> mCatalogueSwitches;
    QCommandLineOption mJobs;
    QCommandLineOption mRecursive;
    QCommandLineOption mOnExists;
    QCommandLineOption mQueue;
    QCommandLineOption mQuiet;
    QCommandLineOption mTrashSources;
    QCommandLineOption mThen;
    QCommandLineOption mWatch;
    QCommandLineOption mHosts;
    QCommandLineOption mShard;
    QCommandLineOption mWorker;
    QCommandLineOption mResult;
    QCommandLineOption mVerbose;
    Mode mMode = Invalid;
    QString mErrorText;
};
