/*
 * Loads pairs of a pattern and a sentence from XML and finds the first pair whose pattern matches
 * an encoder line. load() checks every entry before it replaces the table, and find() relies on
 * the two lists it fills having the same indexes.
 */
#include "CFailureCauses.h"

#include "engine/engineLog.h"

#include <QDomDocument>
#include <QFile>

namespace {

const QLatin1String kSource("{source}");

} // namespace

const CFailureCauses& CFailureCauses::shipped()
{
    static const CFailureCauses causes = [] {
        CFailureCauses table;
        // When loading fails the table stays empty, and find() then answers -1 for every line.
        if (!table.load(QStringLiteral(":/configs/reasons.xml")))
            qCWarning(lcEngine) << "cannot read the table of failure causes";
        return table;
    }();
    return causes;
}

bool CFailureCauses::load(const QString& aPath)
{
    QFile file(aPath);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return false;
    QList<Cause> causes;
    QList<QRegularExpression> patterns;
    for (QDomElement element =
             document.documentElement().firstChildElement(QStringLiteral("Cause"));
         !element.isNull(); element = element.nextSiblingElement(QStringLiteral("Cause"))) {
        const Cause cause{element.firstChildElement(QStringLiteral("Match")).text(),
                          element.firstChildElement(QStringLiteral("Text")).text().simplified()};
        QString pattern = cause.mPattern;
        // The replacement changes the local copy only; cause.mPattern keeps its placeholder for
        // find(). Any plain text can stand in for the path, as this expression only tests the
        // syntax.
        const QRegularExpression expression(pattern.replace(kSource, QStringLiteral("x")));
        if (cause.mPattern.isEmpty() || cause.mText.isEmpty() || !expression.isValid())
            return false;
        causes.append(cause);
        // Appended for patterns with a placeholder too, though find() builds those anew, so that
        // index i means the same cause in both lists.
        patterns.append(QRegularExpression(cause.mPattern));
    }
    mCauses = causes;
    mPatterns = patterns;
    return true;
}

int CFailureCauses::find(const QString& aLine, const QString& aSourcePath,
                         QStringList* apCaught) const
{
    for (qsizetype i = 0; i < mCauses.size(); ++i) {
        const QString& pattern = mCauses.at(i).mPattern;
        // The path is escaped to match literally: the dot in "a.mkv" must not match any character.
        const QRegularExpression expression =
            pattern.contains(kSource) ? QRegularExpression(QString(pattern).replace(
                                            kSource, QRegularExpression::escape(aSourcePath)))
                                      : mPatterns.at(i);
        const QRegularExpressionMatch match = expression.match(aLine);
        if (!match.hasMatch())
            continue;
        if (apCaught)
            *apCaught = match.capturedTexts();
        return int(i);
    }
    return -1;
}
