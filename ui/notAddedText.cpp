/*
 * Turns the lists of left-out files into a heading and one line of text per kind of problem. Each
 * list goes through addLine, which picks the singular or plural sentence and has names() fill in
 * the file names; a kind without files adds no line. With all three lists empty the text is empty.
 */
#include "notAddedText.h"

#include "engine/CLeftOutFiles.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// Must equal the context in the QT_TRANSLATE_NOOP calls below, or addLine finds no translation.
const char* const kContext = "notAddedText";

QString nameOf(const QString& aPath)
{
    // A path without a slash comes back whole: lastIndexOf gives -1, so mid starts at 0.
    const QString path = QDir::fromNativeSeparators(aPath);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString names(const QStringList& aPaths)
{
    QStringList shown;
    for (const QString& path : aPaths.mid(0, kNamedLeftOutFiles))
        shown << nameOf(path);
    const QString list = shown.join(QStringLiteral(", "));
    const qsizetype rest = aPaths.size() - shown.size();
    // Five paths give three names "and 2 more". Both values go into one arg call, so a "%2" within
    // a file name stays as it is.
    return rest > 0 ? QCoreApplication::translate("notAddedText", "%1 and %2 more")
                          .arg(list, QString::number(rest))
                    : list;
}

// aOne and aMany take the names as %1.
void addLine(QStringList& aLines, const QStringList& aPaths, const char* apOne, const char* apMany)
{
    if (!aPaths.isEmpty())
        aLines << QCoreApplication::translate(kContext, aPaths.size() == 1 ? apOne : apMany)
                      .arg(names(aPaths));
}

} // namespace

QString notAddedHeading(const CLeftOutFiles& aLeftOut)
{
    return aLeftOut.count() == 1 ? QCoreApplication::translate("notAddedText", "File not added")
                                 : QCoreApplication::translate("notAddedText", "Files not added");
}

QString notAddedText(const CLeftOutFiles& aLeftOut)
{
    QStringList lines;
    addLine(lines, aLeftOut.mMissing, QT_TRANSLATE_NOOP("notAddedText", "%1 does not exist."),
            QT_TRANSLATE_NOOP("notAddedText", "%1 do not exist."));
    addLine(lines, aLeftOut.mNotMedia,
            QT_TRANSLATE_NOOP("notAddedText", "%1 is not a media file Kalvenor reads."),
            QT_TRANSLATE_NOOP("notAddedText", "%1 are not media files Kalvenor reads."));
    addLine(lines, aLeftOut.mUnreadableNames,
            QT_TRANSLATE_NOOP("notAddedText", "%1 has a name that is not valid here."),
            QT_TRANSLATE_NOOP("notAddedText", "%1 have names that are not valid here."));
    return lines.join(QLatin1Char('\n'));
}
