#pragma once

#include "engine/CEncoderOutput.h"
#include "engine/CFailureCauses.h"

#include <QString>
#include <QStringList>

// Why a conversion failed, for the user: first one plain sentence in the program's terms (the
// output format's name, the Media Options choice that helps), then the encoder's own decisive
// line and the few that follow it, for whoever wants the details.
class CFailureReason
{
public:
    static constexpr int kMaxSentenceLength = 160;
    static constexpr int kMaxEncoderLines = 3;

    struct Context
    {
        // As the catalogue names it.
        QString mFormatName;
        // As the encoder was given it.
        QString mSourcePath;
        int mExitCode = 0;
    };

    CFailureReason() = default;
    // The known cause shown first, in the table's order, by the lines a failed run ended with;
    // without one, the run's first fatal line is the decisive one.
    static CFailureReason explain(const QList<CEncoderOutput::Line>& aLines,
                                  const Context& aContext,
                                  const CFailureCauses& aCauses = CFailureCauses::shipped());

    // The sentence comes from the table of known causes.
    bool isKnown() const { return mKnown; }
    QString sentence() const { return mSentence; }
    QStringList encoderLines() const { return mEncoderLines; }
    // The same encoder lines after another sentence: the run ended for a reason of its own.
    void setSentence(const QString& aSentence);
    // The sentence, then the encoder lines, one a line.
    QString text() const;

private:
    static int decisiveLine(const QList<CEncoderOutput::Line>& aLines, const Context& aContext,
                            const CFailureCauses& aCauses, int* apCause, QStringList* apCaught);
    static QStringList linesFrom(const QList<CEncoderOutput::Line>& aLines, int aDecisive);

    QString mSentence;
    QStringList mEncoderLines;
    bool mKnown = false;
};
