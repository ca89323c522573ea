/*
 * Turns the lines a failed run left into one sentence and a few encoder lines. explain() lets
 * decisiveLine() pick the line that tells most, together with the known cause it shows and the
 * texts its pattern caught. The cause's sentence is translated, filled in and cut to length, or a
 * general one with the exit code takes its place. linesFrom() then collects the encoder's own
 * words, starting at the decisive line.
 */
#include "CFailureReason.h"

#include "app/CCatalogue.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const QRegularExpression kPlaceholder(QStringLiteral("\\{(format|\\d|option:[^}]+)\\}"));
const QLatin1String kOption("option:");
// What every failure leads to, whatever its cause: these lines only say that the conversion
// could not go on, so they are shown only when nothing better was said.
const QRegularExpression kConsequence(QStringLiteral(
    "^(?:\\[[^\\]]*\\] )*(?:Error initializing output stream|Error while opening encoder|Error "
    "sending frames to consumers|Could not open encoder before EOF|Nothing was written\\b"
    "|Error opening (?:output|input) files?\\b|Could not write header|Error submitting "
    "(?:video|audio|a) (?:frame|packet)|Error encoding a frame|Error selecting an encoder|Error "
    "muxing a packet|Error closing file|Error writing trailer|Output file is empty|Error "
    "initializing (?:complex )?filters?|Error while filtering|Error opening input|Error opening "
    "output)"));

bool isConsequence(const CEncoderOutput::Line& aLine)
{
    return kConsequence.match(aLine.mText).hasMatch();
}

QString filledIn(const QString& aText, const CFailureReason::Context& aContext,
                 const QStringList& aCaught)
{
    // The walk goes over aText and not over the result, so braces in an inserted name or caught
    // text are never taken for placeholders. In "No {format} file" the match spans 3 to 11: "No "
    // is copied, the name is added, and " file" follows after the loop.
    QString text;
    qsizetype at = 0;
    for (const QRegularExpressionMatch& match : kPlaceholder.globalMatch(aText)) {
        text += QStringView(aText).mid(at, match.capturedStart() - at);
        // The name without its braces. The expression allows a format, an option or a single
        // digit, so the last branch below always has a number; one beyond the caught texts adds
        // nothing.
        const QString name = match.captured(1);
        if (name == QLatin1String("format"))
            text += aContext.mFormatName;
        else if (name.startsWith(kOption))
            text += CCatalogue::translated(name.mid(kOption.size()));
        else
            text += aCaught.value(name.toInt());
        at = match.capturedEnd();
    }
    return text + aText.mid(at);
}

QString bounded(const QString& aSentence)
{
    if (aSentence.size() <= CFailureReason::kMaxSentenceLength)
        return aSentence;
    // One character is given up for the ellipsis: a sentence of 161 characters becomes 159 and the
    // ellipsis, which is 160.
    return aSentence.left(CFailureReason::kMaxSentenceLength - 1) + QChar(0x2026);
}

} // namespace

CFailureReason CFailureReason::explain(const QList<CEncoderOutput::Line>& aLines,
                                       const Context& aContext, const CFailureCauses& aCauses)
{
    CFailureReason reason;
    int cause = -1;
    QStringList caught;
    const int decisive = decisiveLine(aLines, aContext, aCauses, &cause, &caught);
    reason.mKnown = cause >= 0;
    if (reason.mKnown) {
        // The table's sentence is itself the key of the translation, so it is looked up before any
        // placeholder is filled in.
        const QByteArray text = aCauses.causes().at(cause).mText.toUtf8();
        reason.mSentence = bounded(filledIn(
            QCoreApplication::translate("CFailureCauses", text.constData()), aContext, caught));
    } else {
        reason.mSentence =
            QCoreApplication::translate("CFailureReason",
                                        "The encoder could not convert this file (exit code %1).")
                .arg(aContext.mExitCode);
    }
    reason.mEncoderLines = linesFrom(aLines, decisive);
    return reason;
}

void CFailureReason::setSentence(const QString& aSentence)
{
    // Replaces the sentence only, without the length limit that explain() puts on a known cause;
    // isKnown() answers true from here on.
    mSentence = aSentence;
    mKnown = true;
}

QString CFailureReason::text() const
{
    return (QStringList{mSentence} + mEncoderLines).join(QLatin1Char('\n'));
}

// The line of the first known cause; else the first fatal line that is more than a
// consequence, else the first fatal line; else the last line.
int CFailureReason::decisiveLine(const QList<CEncoderOutput::Line>& aLines, const Context& aContext,
                                 const CFailureCauses& aCauses, int* apCause, QStringList* apCaught)
{
    int line = -1;
    for (int i = 0; i < int(aLines.size()); ++i) {
        QStringList caught;
        const int cause = aCauses.find(aLines.at(i).mText, aContext.mSourcePath, &caught);
        if (cause >= 0 && (*apCause < 0 || cause < *apCause)) {
            *apCause = cause;
            *apCaught = caught;
            line = i;
        }
    }
    if (line >= 0)
        return line;
    for (int i = 0; i < int(aLines.size()); ++i) {
        if (aLines.at(i).mFatal && !isConsequence(aLines.at(i)))
            return i;
    }
    for (int i = 0; i < int(aLines.size()); ++i) {
        if (aLines.at(i).mFatal)
            return i;
    }
    // Without any lines this is -1, which linesFrom() takes as nothing to show.
    return int(aLines.size()) - 1;
}

// The decisive line, the warning that may go on explaining it ("Valid sizes are ..."), and the
// fatal lines after it that say more than that the conversion could not go on.
QStringList CFailureReason::linesFrom(const QList<CEncoderOutput::Line>& aLines, int aDecisive)
{
    QStringList lines;
    if (aDecisive < 0)
        return lines;
    lines.append(aLines.at(aDecisive).mText);
    // The decisive line counts towards the limit of three, so at most two more follow.
    for (int i = aDecisive + 1; i < int(aLines.size()) && lines.size() < kMaxEncoderLines; ++i) {
        const CEncoderOutput::Line& line = aLines.at(i);
        // Checked before the line after the decisive one gets its exception, so a mere consequence
        // or a repeated text is left out there too.
        if (isConsequence(line) || lines.contains(line.mText))
            continue;
        if (line.mFatal || i == aDecisive + 1)
            lines.append(line.mText);
    }
    return lines;
}
