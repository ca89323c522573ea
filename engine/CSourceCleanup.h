#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CEncoderProcess;

// Moves a converted job's source to the trash, once its result has proved whole: decoded to its
// end without a single error, and as long as the source within tolerance(). Anything short of
// that keeps the source, and the text says why. A source is never deleted outright: the trash
// gives the user a way back.
//
// start() decodes the result with the encoder in the background; finished() follows, on the
// thread that owns the clean-up.
class CSourceCleanup : public QObject
{
    Q_OBJECT

public:
    // How far the decoded length may be from the source's: half a percent, at least half a
    // second, at most five seconds.
    static double tolerance(double aSourceSeconds);
    static QStringList decodeArguments(const QString& aResultPath);
    // The length the decode's progress report reached; negative when it reported none.
    static double decodedSeconds(const QString& aProgress);
    // Why the source stays after a decode that ran: aErrors are the decoder's complaints, empty
    // when it had none. Empty when the source may go.
    static QString refusal(double aSourceSeconds, double aDecodedSeconds, const QString& aErrors);

    // aProgram: the encoder that decodes the result.
    explicit CSourceCleanup(const QString& aProgram);
    ~CSourceCleanup() override;

    // aSourceSeconds: the source's length as its probe found it; 0 when unknown.
    void start(const QString& aResultPath, const QString& aSourcePath, double aSourceSeconds);
    // Ends a decode that is still running; the source stays, and finished() follows.
    void cancel();
    bool isRunning() const { return mpProcess != nullptr; }
    bool trashed() const { return mTrashed; }
    // For the job's row: what became of the source.
    QString text() const { return mText; }

signals:
    void finished();

private:
    void onDecoded();
    void conclude(const QString& aRefusal);

    QString mProgram;
    QString mSourcePath;
    double mSourceSeconds = 0;
    std::unique_ptr<CEncoderProcess> mpProcess;
    bool mCancelled = false;
    bool mTrashed = false;
    QString mText;
};
