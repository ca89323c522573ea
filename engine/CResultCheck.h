#pragma once

#include "engine/CStreamFacts.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CEncoderProcess;
class CStreamMapping;

// Reads a finished conversion back before it is called done: it must be about as long as its
// source and hold every track it was meant to get. A result that falls short because the source
// itself is damaged or ends early is kept, with a warning; any other shortfall fails the job.
//
// start() runs the encoder's probe form on the result and, only where that does not settle it,
// reads the result or the source through to its end (without decoding) to learn how long it
// really is; finished() follows, on the thread that owns the check.
class CResultCheck : public QObject
{
    Q_OBJECT

public:
    // Each step reads one file; a step that takes longer is ended and counts as unreadable.
    static constexpr int kStepLimitMs = 120000;
    static constexpr int kKinds = 3; // video (covers too), audio, subtitle

    enum Verdict
    {
        Good,
        Warning, // good enough to keep; the text says what is amiss
        Failed,
        // The encoder could not be started to read the result back: nothing is known of it.
        Unchecked
    };

    struct Finding
    {
        Verdict mVerdict = Good;
        QString mText;
    };

    // What the conversion was meant to write.
    struct Expectation
    {
        double mSeconds = 0; // the source's length; 0 when unknown
        // The longest kept sound or moving picture, which a container that does not count
        // subtitles in its length (NUT) holds; 0 when unknown.
        double mPictureAndSoundSeconds = 0;
        int mTracks[kKinds] = {}; // by CStreamFacts::Kind
    };

    // What the result holds, as far as it could be read.
    struct Reading
    {
        bool mReadable = false;
        bool mLengthKnown = false;
        // The length was learnt by reading the result to its end, over its sound (else its
        // picture) alone, as its header gives none.
        bool mReadToItsEnd = false;
        double mSeconds = 0;
        int mTracks[kKinds] = {};
    };

    static Expectation expectation(double aSourceSeconds, const CStreamMapping& aMapping);
    // How far a result's length may be from its source's: 1 %, at least half a second, at most
    // ten seconds.
    static double tolerance(double aSeconds);
    // The encoder's output says it met damage while reading the source.
    static bool reportsReadErrors(const QString& aEncoderOutput);
    // aSourceReadSeconds: how long the source proved when read to its end; negative when it was
    // not read.
    static Finding judge(const Expectation& aExpected, const Reading& aResult, bool aReadErrors,
                         double aSourceReadSeconds);
    // Whether judge() needs the source read to its end to tell a source that ends early from a
    // result that lost time.
    static bool needsSourceLength(const Expectation& aExpected, const Reading& aResult,
                                  bool aReadErrors);
    // The probe form's text, read as a result.
    static Reading readingOf(const QString& aProbeOutput);
    // The length a copy of the file to nowhere reported; negative when it reported none.
    static double readSecondsOf(const QString& aCopyOutput);
    enum ReadMode
    {
        Copying, // fast: the packets only
        Decoding // every picture or sample, for a result whose packets carry no times
    };
    // The encoder's arguments for reading a file to nowhere, to learn its length.
    static QStringList copyArguments(const QString& aPath, const Expectation& aExpected,
                                     ReadMode aMode = Copying);

    // aProgram: the encoder; empty, the one the program finds.
    explicit CResultCheck(const QString& aProgram = QString(), int aStepLimitMs = kStepLimitMs);
    ~CResultCheck() override;

    // aInheritedFolder: a folder handle (fileSystemPlatform's) that aResultPath names the result
    // through, for the encoder to inherit.
    void start(const QString& aResultPath, const QString& aSourcePath, const Expectation& aExpected,
               bool aReadErrors, int aInheritedFolder = -1);
    bool isRunning() const { return mStep != Idle; }
    Finding finding() const { return mFinding; }

    // The same, waiting for the answer: for a file left from an earlier run, where no batch waits
    // on the thread. A result that cannot be read back is never a good one.
    static Finding checkNow(const QString& aResultPath, const QString& aSourcePath,
                            const Expectation& aExpected);

signals:
    void finished();

private:
    enum Step
    {
        Idle,
        ProbingResult,
        MeasuringResult,
        MeasuringSource
    };

    void run(Step aStep, const QStringList& aArguments);
    void onProcessEnded();
    void conclude(double aSourceReadSeconds);

    QString mProgram;
    int mStepLimitMs;
    Step mStep = Idle;
    std::unique_ptr<CEncoderProcess> mpProcess;
    QString mResultPath;
    QString mSourcePath;
    Expectation mExpected;
    bool mReadErrors = false;
    int mInheritedFolder = -1;
    Reading mReading;
    Finding mFinding;
};
