/*
 * Checks the heading and the text built for files that were left out, as plain functions of a
 * CLeftOutFiles value, without a window. The data function builds each value through leftOut(),
 * which puts the three lists of names into three different folders, and the test compares the
 * results with the strings expected in the row. The expected texts hold bare names, so a folder
 * that slipped into the message would fail the row.
 */
#include "engine/CLeftOutFiles.h"
#include "ui/notAddedText.h"

#include <QtTest>

// The "files" column and its QFETCH pass the struct through the meta type system, so it is
// declared at global scope ahead of both.
Q_DECLARE_METATYPE(CLeftOutFiles)

namespace {

QStringList paths(const QString& aFolder, const QStringList& aNames)
{
    QStringList result;
    for (const QString& name : aNames)
        result << aFolder + QLatin1Char('/') + name;
    return result;
}

CLeftOutFiles leftOut(const QStringList& aMissing, const QStringList& aNotMedia,
                      const QStringList& aUnreadable = {})
{
    CLeftOutFiles files;
    files.mMissing = paths(QStringLiteral("/home/sam/Videos"), aMissing);
    files.mNotMedia = paths(QStringLiteral("/home/sam/Videos/trip"), aNotMedia);
    files.mUnreadableNames = paths(QStringLiteral("/media/usb"), aUnreadable);
    return files;
}

} // namespace

// The notice of files that were not added names them by why, the first few, then counts the rest.
class TestNotAddedText : public QObject
{
    Q_OBJECT

private slots:
    void namesTheFilesByWhy_data();
    void namesTheFilesByWhy();
};

void TestNotAddedText::namesTheFilesByWhy_data()
{
    QTest::addColumn<CLeftOutFiles>("files");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::newRow("one gone") << leftOut({"clip.avi"}, {}) << "File not added"
                              << "clip.avi does not exist.";
    QTest::newRow("one no media file") << leftOut({}, {"notes.txt"}) << "File not added"
                                       << "notes.txt is not a media file Kalvenor reads.";
    QTest::newRow("as many as are named")
        << leftOut({}, {"a.txt", "b.jpg", "c.m3u"}) << "Files not added"
        << "a.txt, b.jpg, c.m3u are not media files Kalvenor reads.";
    // Counted for each reason on its own: two missing names are both listed, while five that are
    // no media give three names and "2 more", on a second line.
    QTest::newRow("more than are named")
        << leftOut({"x.avi", "y.mkv"}, {"a.txt", "b.jpg", "c.m3u", "d.nfo", "e.srt"})
        << "Files not added"
        << "x.avi, y.mkv do not exist.\na.txt, b.jpg, c.m3u and 2 more are not media files "
           "Kalvenor reads.";
    QTest::newRow("names that are not valid here")
        << leftOut({}, {}, {QStringLiteral("caf\uFFFD.avi")}) << "File not added"
        << QStringLiteral("caf\uFFFD.avi has a name that is not valid here.");
    // A name is shown as it is, even one that looks like a place holder.
    QTest::newRow("a name with a per cent sign")
        << leftOut({"%1.avi", "%2.avi", "b.avi", "c.avi"}, {}) << "Files not added"
        << "%1.avi, %2.avi, b.avi and 1 more do not exist.";
}

void TestNotAddedText::namesTheFilesByWhy()
{
    QFETCH(CLeftOutFiles, files);
    // QTEST fetches the expected value itself, from the column named in its second argument.
    QTEST(notAddedHeading(files), "heading");
    QTEST(notAddedText(files), "text");
}

QTEST_GUILESS_MAIN(TestNotAddedText)
#include "tst_notaddedtext.moc"
