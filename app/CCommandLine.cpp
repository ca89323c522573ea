/*
 * Turns the program's arguments into one mode plus the values its switches carry, or into an error
 * text. The constructor registers the switches with the parser, which afterwards finds each by its
 * name. parse() first lets the parser check the syntax, then decideMode() picks the mode and tests
 * which switches may stand together, ending in checkWorker(). A failed test goes through refuse(),
 * so the mode, the error text and the returned false agree. The getters read the parser's result
 * and therefore need a parse() first. The two static functions run the same steps on a throwaway
 * object, leaving nothing behind for the later, real parse.
 */
#include "CCommandLine.h"

#include <QCoreApplication>

namespace {

// This class is no QObject, so the constructor and the checks find this function when they call
// tr(). While no application object or translator exists, translate() returns the source text, so
// the static functions work with English texts. The option texts are fixed at construction: an
// object built before the translator is installed keeps them untranslated.
QString tr(const char* aText)
{
    return QCoreApplication::translate("CCommandLine", aText);
}

QCommandLineOption flag(const QString& aName, const QString& aDescription)
{
    return QCommandLineOption(aName, aDescription);
}

// The value name does more than label the help: the parser expects a value only where it is not
// empty. A translation of it must therefore never be empty, or the switch would turn into a plain
// flag.
QCommandLineOption valued(const QString& aName, const QString& aDescription,
                          const QString& aValueName)
{
    return QCommandLineOption(aName, aDescription, aValueName);
}

// Only the option names matter before the application object exists, and they are plain ASCII on
// every platform.
QStringList argumentsOf(int aArgc, char** aArgv)
{
    QStringList arguments;
    // Starts at 0 because the parser takes the first entry for the program's name and skips it;
    // without it the first real argument would be lost.
    for (int i = 0; i < aArgc; ++i)
        arguments << QString::fromLocal8Bit(aArgv[i]);
    return arguments;
}

} // namespace

// In the catalogue switches, the bool and the last name together identify a catalogue option: true
// is video, false is audio. Both are needed, since "Bitrate" and "Quality" occur on each side:
// --video-bitrate is (true, "Bitrate") and --audio-bitrate is (false, "Bitrate"). The names must
// match the catalogue's spelling, such as "fps" in lower case.
CCommandLine::CCommandLine()
    : mHelp({QStringLiteral("h"), QStringLiteral("help")}, tr("Show this help."))
    , mVersion({QStringLiteral("v"), QStringLiteral("version")},
               tr("Show the version and the encoder found."))
    , mListFormats(
          flag(QStringLiteral("list-formats"),
               tr("List the output formats and whether the installed encoder writes them.")))
    , mListPresets(flag(QStringLiteral("list-presets"),
                        tr("List the presets and whether the installed encoder can use them.")))
    , mConvert(flag(QStringLiteral("convert"),
                    tr("Convert the files and folders given, without a window; needs --format "
                       "or --preset.")))
    , mFormat(valued(QStringLiteral("format"), tr("The output format (see --list-formats)."),
                     tr("name")))
    , mPreset(valued(QStringLiteral("preset"),
                     tr("A preset's format and options (see --list-presets); the options given "
                        "as well change it."),
                     tr("name")))
    , mOutput(valued(QStringLiteral("output"),
                     tr("The folder for the converted files (default: beside each source)."),
                     tr("dir")))
    , mCatalogueSwitches{{valued(QStringLiteral("size"), tr("The frame size."),
                                 QStringLiteral("WxH")),
                          true, QStringLiteral("Size")},
                         {valued(QStringLiteral("fps"), tr("The frame rate."), QStringLiteral("N")),
                          true, QStringLiteral("fps")},
                         {valued(QStringLiteral("quality"),
                                 tr("The video quality, where no video bitrate is given."),
                                 QStringLiteral("Smaller|Better")),
                          true, QStringLiteral("Quality")},
                         {valued(QStringLiteral("video-bitrate"), tr("The video bitrate."),
                                 QStringLiteral("B")),
                          true, QStringLiteral("Bitrate")},
                         {valued(QStringLiteral("frequency"), tr("The audio sample rate."),
                                 QStringLiteral("Hz")),
                          false, QStringLiteral("Frequency")},
                         {valued(QStringLiteral("audio-bitrate"), tr("The audio bitrate."),
                                 QStringLiteral("B")),
                          false, QStringLiteral("Bitrate")},
                         {valued(QStringLiteral("channels"), tr("The number of audio channels."),
                                 QStringLiteral("N")),
                          false, QStringLiteral("Channels")},
                         {valued(QStringLiteral("audio-quality"),
                                 tr("The audio quality, where no audio bitrate is given."),
                                 QStringLiteral("Smaller|Better")),
                          false, QStringLiteral("Quality")},
                         {valued(QStringLiteral("loudness"),
                                 tr("Normalise the loudness to this many LUFS (EBU R128)."),
                                 QStringLiteral("-23|-16|-14")),
                          false, QStringLiteral("Loudness")}}
    , mJobs(valued(QStringLiteral("jobs"), tr("How many conversions run at once."),
                   QStringLiteral("N")))
    , mRecursive(flag(QStringLiteral("recursive"), tr("Include the folders' subfolders.")))
    , mOnExists(
          valued(QStringLiteral("on-exists"),
                 tr("When an output file exists already: rename (default), skip or overwrite."),
                 QStringLiteral("rename|skip|overwrite")))
    , mQueue(valued(QStringLiteral("queue"),
                    tr("Keep the queue in this file: run again after a crash, the same command "
                       "goes on where it stopped and converts nothing twice."),
                    tr("file")))
    , mQuiet(flag(QStringLiteral("quiet"), tr("Print only the jobs that did not convert.")))
    , mTrashSources(flag(QStringLiteral("trash-sources"),
                         tr("Move each source to the trash once its result has decoded whole and "
                            "is as long as the source.")))
    , mThen(valued(QStringLiteral("then"),
                   tr("When the batch has ended: put the machine to sleep or shut it down, after "
                      "60 seconds in which Ctrl+C cancels."),
                   QStringLiteral("sleep|shutdown")))
    , mWatch(valued(QStringLiteral("watch"),
                    tr("Convert each file that arrives in the folder once it is complete, until "
                       "Ctrl+C; needs --format."),
                    tr("dir")))
    , mHosts(valued(QStringLiteral("hosts"),
                    tr("Convert on these machines too, in GNU parallel's --sshlogin form, for "
                       "example 4/user@a,8/user@b,: (\":\" is this machine)."),
                    QStringLiteral("SPEC")))
    , mShard(valued(QStringLiteral("shard"),
                    tr("Convert only share K of N of the files, as a job array's task K does."),
                    QStringLiteral("K/N")))
    , mWorker(flag(QStringLiteral("worker"),
                   tr("Be a node of a conversion on other machines (with --convert or "
                      "--version).")))
    , mResult(valued(QStringLiteral("result"), tr("With --worker: the name of the result."),
                     tr("name")))
    , mVerbose(flag(QStringLiteral("verbose"),
                    tr("Print the program's debug lines on standard error, for bug reports.")))
{
    mParser.setApplicationDescription(tr("Converts media files with ffmpeg."));
    // A single dash works like two: -format is read as --format, not as a run of one-letter
    // switches. In return, -hv is one unknown switch rather than -h and -v.
    mParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The help lists the switches in the order they are added, so the catalogue's switches stand
    // between these and the batch switches. Each name must be unique, because the parser does not
    // accept an option whose name is taken.
    mParser.addOptions(
        {mHelp, mVersion, mListFormats, mListPresets, mConvert, mFormat, mPreset, mOutput});
    for (const CatalogueSwitch& choice : qAsConst(mCatalogueSwitches))
        mParser.addOption(choice.mOption);
    mParser.addOptions({mJobs, mRecursive, mOnExists, mQueue, mQuiet, mTrashSources, mThen, mWatch,
                        mHosts, mShard, mWorker, mResult, mVerbose});
    // Serves the help text only; the parser collects the positional arguments without it.
    mParser.addPositionalArgument(QStringLiteral("files"),
                                  tr("Files and folders to add (or, with --convert, to convert)."),
                                  tr("[FILE|FOLDER...]"));
}

bool CCommandLine::startsWindow(int aArgc, char** aArgv)
{
    CCommandLine commandLine;
    return commandLine.parse(argumentsOf(aArgc, aArgv)) && commandLine.mode() == Window;
}

// The result of parse() is not needed: the parser records the switches it recognises even when the
// line is refused, so --verbose also counts on a line with a mistake.
bool CCommandLine::asksVerbose(int aArgc, char** aArgv)
{
    CCommandLine commandLine;
    commandLine.parse(argumentsOf(aArgc, aArgv));
    return commandLine.verbose();
}

bool CCommandLine::parse(const QStringList& aArguments)
{
    if (!mParser.parse(aArguments)) {
        // Set even when help is asked for, as in "--nonsense --help", which returns true; the text
        // has a meaning only after false.
        mErrorText = mParser.errorText();
        // Help asked for with a mistake elsewhere is still help.
        mMode = mParser.isSet(mHelp) ? Help : Invalid;
        return mMode == Help;
    }
    return decideMode();
}

// The choices come in the table's order, not as typed: "--fps 25 --size 640x480" gives size first.
// A switch not given adds no entry, and one given twice counts with its last value. Values are
// passed on unchecked.
QList<CCommandLine::CatalogueChoice> CCommandLine::catalogueChoices() const
{
    QList<CatalogueChoice> choices;
    for (const CatalogueSwitch& choice : mCatalogueSwitches) {
        if (mParser.isSet(choice.mOption))
            choices.append({choice.mOption.names().constFirst(), choice.mVideo, choice.mName,
                            mParser.value(choice.mOption)});
    }
    return choices;
}

bool CCommandLine::decideMode()
{
    // The order matters: the first mode found is kept, so help must come first to win over the
    // others.
    const QList<std::pair<const QCommandLineOption*, Mode>> modes{{&mHelp, Help},
                                                                  {&mVersion, Version},
                                                                  {&mListFormats, ListFormats},
                                                                  {&mListPresets, ListPresets},
                                                                  {&mConvert, Convert},
                                                                  {&mWatch, Watch}};
    QStringList chosen;
    // Window is both the result when no mode switch is given and the mark for "none found yet" in
    // the loop.
    mMode = Window;
    for (const auto& [option, mode] : modes) {
        if (mParser.isSet(*option)) {
            // Help and version list their short name first, so the last name gives "--help" rather
            // than "--h". The loop runs on after a match to gather all the names for the error
            // text.
            chosen << QStringLiteral("--") + option->names().constLast();
            if (mMode == Window)
                mMode = mode;
        }
    }
    // Comes before the other tests, so "--help --convert" shows the help instead of being refused.
    if (mMode == Help)
        return true;
    if (chosen.size() > 1)
        return refuse(tr("Choose one of %1.").arg(chosen.join(QStringLiteral(", "))));
    const QStringList conversionSwitches = conversionSwitchesSet();
    // --then is a conversion switch, which the next test lets pass with --watch, so it needs this
    // test of its own.
    if (mMode == Watch && mParser.isSet(mThen))
        return refuse(tr("--then cannot be used with --watch, which runs until it is stopped."));
    // Catches switches that would have no effect: "--jobs 2 a.avi" is a window start and is
    // refused with "--jobs needs --convert."
    if (mMode != Convert && mMode != Watch && !conversionSwitches.isEmpty())
        return refuse(tr("%1 needs --convert.").arg(conversionSwitches.constFirst()));
    // These modes each come from a switch, so chosen holds exactly one name here; in Window mode
    // it would be empty.
    if ((mMode == Version || mMode == ListFormats || mMode == ListPresets) && !paths().isEmpty())
        return refuse(tr("%1 takes no files.").arg(chosen.constFirst()));
    if (mParser.isSet(mFormat) && mParser.isSet(mPreset))
        return refuse(tr("Choose one of --format, --preset."));
    if (mMode == Convert && !mParser.isSet(mFormat) && !mParser.isSet(mPreset))
        return refuse(tr("--convert needs --format (see --list-formats) or --preset (see "
                         "--list-presets)."));
    if (mMode == Convert && paths().isEmpty())
        return refuse(tr("--convert needs at least one file or folder."));
    if (mMode == Watch && !mParser.isSet(mFormat) && !mParser.isSet(mPreset))
        return refuse(tr("--watch needs --format (see --list-formats) or --preset (see "
                         "--list-presets)."));
    // The watched folder is the value of --watch itself, so any path left over is an extra one.
    if (mMode == Watch && !paths().isEmpty())
        return refuse(tr("--watch takes no other files or folders."));
    return checkWorker();
}

// A node converts the one file it was sent, under the name it was given, and never hands work
// on to other machines.
bool CCommandLine::checkWorker()
{
    // refuse() returns false, so this is true only when --result is absent too.
    if (!worker())
        return !mParser.isSet(mResult) || refuse(tr("--result needs --worker."));
    if (mMode != Convert && mMode != Version)
        return refuse(tr("--worker needs --convert or --version."));
    // --hosts and --shard need no test with --version: as conversion switches they were refused in
    // decideMode().
    if (mMode == Version)
        return true;
    if (mParser.isSet(mHosts) || mParser.isSet(mShard))
        return refuse(tr("--worker takes neither --hosts nor --shard."));
    // An empty name covers both a missing --result and one given without text. A folder also
    // counts as one path here, as only the syntax is checked.
    if (paths().size() != 1 || resultName().isEmpty())
        return refuse(tr("--worker converts one file and needs --result."));
    return true;
}

// Returns false in every case, so that a check can end with "return refuse(...)". It replaces a
// mode already chosen, which keeps mode() from naming a mode whose switches did not pass.
bool CCommandLine::refuse(const QString& aErrorText)
{
    mErrorText = aErrorText;
    mMode = Invalid;
    return false;
}

// Lists the switches that only a conversion or a watch can use, in this fixed order, so an error
// names the first listed and not the first typed. --worker and --result are left to checkWorker(),
// and --verbose goes with every mode. A new conversion switch must be added here, or other modes
// accept it silently.
QStringList CCommandLine::conversionSwitchesSet() const
{
    QList<const QCommandLineOption*> options{&mFormat,       &mPreset,   &mOutput, &mJobs,
                                             &mRecursive,    &mOnExists, &mQueue,  &mQuiet,
                                             &mTrashSources, &mThen,     &mHosts,  &mShard};
    // The list is const in this method, so the loop does not detach it and the pointers stay valid
    // below.
    for (const CatalogueSwitch& choice : mCatalogueSwitches)
        options.append(&choice.mOption);
    QStringList set;
    for (const QCommandLineOption* option : options) {
        if (mParser.isSet(*option))
            set << QStringLiteral("--") + option->names().constFirst();
    }
    return set;
}
