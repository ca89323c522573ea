/*
 * Checks the rules by which output names are judged equal, reserved and shortened. CNameComparison
 * is tried first on its own with pairs of names, then inside COutputReservations, where two claims
 * in one folder either stand side by side or force the second to take a number. The last test
 * passes long paths to the static functions fitted and numbered and compares the resulting file
 * names, which must stay within 255 encoded bytes.
 */
#include "engine/CNameComparison.h"
#include "engine/COutputReservations.h"

#include <QTemporaryDir>
#include <QtTest>

// Output names as file systems see them: which two names are one file, and how a name too long
// for the file system is cut before anything is written.
class TestOutputNames : public QObject
{
    Q_OBJECT

private slots:
    void namesCompareAsTheFileSystemDoes_data();
    void namesCompareAsTheFileSystemDoes();
    void claimsMeetOnAFolderThatIgnoresCase();
    void longNamesAreCutBeforeTheExtension_data();
    void longNamesAreCutBeforeTheExtension();
};

void TestOutputNames::namesCompareAsTheFileSystemDoes_data()
{
    QTest::addColumn<bool>("ignoresCase");
    QTest::addColumn<bool>("ignoresNormalForm");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");

    // Both spellings look the same on screen: one uses the single character U+00E9, the other a
    // plain e followed by the combining accent U+0301.
    const QString composed = QStringLiteral("caf\u00e9.mp4");
    const QString decomposed = QStringLiteral("cafe\u0301.mp4");
    QTest::newRow("case counts") << false << false << "A.mp4"
                                 << "a.mp4" << false;
    QTest::newRow("case ignored") << true << false << "A.mp4"
                                  << "a.mp4" << true;
    QTest::newRow("case ignored, other letters") << true << false << "A.mp4"
                                                 << "b.mp4" << false;
    QTest::newRow("case ignored beyond ASCII")
        << true << false << QStringLiteral("\u00c9T\u00c9.mkv")
        << QStringLiteral("\u00e9t\u00e9.MKV") << true;
    QTest::newRow("normal forms count") << true << false << composed << decomposed << false;
    QTest::newRow("normal forms ignored") << false << true << composed << decomposed << true;
    // The two rules have to work together here: the upper-case composed name differs from the
    // other in letter case and in normal form.
    QTest::newRow("normal forms and case ignored")
        << true << true << composed.toUpper() << decomposed << true;
    QTest::newRow("normal forms ignored, case counts")
        << false << true << composed.toUpper() << decomposed << false;
}

void TestOutputNames::namesCompareAsTheFileSystemDoes()
{
    QFETCH(bool, ignoresCase);
    QFETCH(bool, ignoresNormalForm);
    QFETCH(QString, name);
    QFETCH(QString, other);
    QFETCH(bool, same);
    const CNameComparison comparison(ignoresCase, ignoresNormalForm);
    QCOMPARE(comparison.isSame(name, other), same);
    // Asked both ways round, because the answer must not depend on which name comes first.
    QCOMPARE(comparison.isSame(other, name), same);
}

// Nothing is on disk yet: only the folder's rule can tell the two claims apart.
void TestOutputNames::claimsMeetOnAFolderThatIgnoresCase()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const bool ignoresCase : {false, true}) {
        COutputReservations reservations;
        // Setting the rule by hand keeps the result independent of the disk the test happens to
        // run on.
        reservations.setComparison(folder.path(), CNameComparison(ignoresCase, false));
        // The policy makes no difference to these claims: even under Skip and Overwrite, a name
        // already claimed gives the second claim a number.
        for (const auto policy :
             {CBatchSettings::Rename, CBatchSettings::Skip, CBatchSettings::Overwrite}) {
            const COutputReservations::Claim first =
                reservations.claim(folder.filePath("A.mp4"), policy, {});
            const COutputReservations::Claim second =
                reservations.claim(folder.filePath("a.mp4"), policy, {});
            QCOMPARE(first.mPath, folder.filePath("A.mp4"));
            // The second claim keeps its own letter case, and numbering starts at 2.
            QCOMPARE(second.mPath, folder.filePath(ignoresCase ? QStringLiteral("a (2).mp4")
                                                               : QStringLiteral("a.mp4")));
            reservations.clear();
            // Set again after clearing, so the next policy starts with no claims but under the
            // same rule.
            reservations.setComparison(folder.path(), CNameComparison(ignoresCase, false));
        }
    }
}

void TestOutputNames::longNamesAreCutBeforeTheExtension_data()
{
    QTest::addColumn<QString>("stem");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("number"); // 0: none
    QTest::addColumn<QString>("expected");

    const QString a250 = QString(250, QLatin1Char('a'));
    QTest::newRow("fits") << QString(251, QLatin1Char('a')) << "mp4" << 0
                          << QString(251, QLatin1Char('a')) + ".mp4";
    // 252 letters and the 4 bytes of ".mp4" make 256, one too many, so one letter goes.
    QTest::newRow("one over") << QString(252, QLatin1Char('a')) << "mp4" << 0
                              << QString(251, QLatin1Char('a')) + ".mp4";
    // The number takes part in the sum: 250 + 4 for " (2)" + 4 for ".mkv" is 258, so three letters
    // go and 247 remain.
    QTest::newRow("numbered") << a250 << "mkv" << 2 << QString(247, QLatin1Char('a')) + " (2).mkv";
    QTest::newRow("numbered, two digits")
        << a250 << "mpg" << 12 << QString(246, QLatin1Char('a')) + " (12).mpg";
    // Two bytes a letter: the cut never leaves half of one.
    QTest::newRow("two-byte letters")
        << QString(127, QChar(0x00e9)) << "flac" << 0 << QString(125, QChar(0x00e9)) + ".flac";
    // A letter with its combining accent is one character.
    QTest::newRow("combining accent") << QStringLiteral("e\u0301").repeated(84) << "mp4" << 2
                                      << QStringLiteral("e\u0301").repeated(82) + " (2).mp4";
    // With no extension only " (3)" has to fit: 251 + 4 = 255.
    QTest::newRow("no extension") << QString(260, QLatin1Char('b')) << "" << 3
                                  << QString(251, QLatin1Char('b')) + " (3)";
}

void TestOutputNames::longNamesAreCutBeforeTheExtension()
{
    QFETCH(QString, stem);
    QFETCH(QString, extension);
    QFETCH(int, number);
    QFETCH(QString, expected);
    // The path is only text here, and the folder is not created. An empty extension adds no dot
    // either.
    const QString path = QStringLiteral("/out/") + stem +
                         (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
    const QString made = number == 0 ? COutputReservations::fitted(path)
                                     : COutputReservations::numbered(path, number);
    const QString name = QFileInfo(made).fileName();
    QCOMPARE(name, expected);
    // Counted in encoded bytes, since 125 accented letters are 125 QChars but 250 bytes in UTF-8.
    // The limit is not always reached: 82 accented pairs of 3 bytes plus 8 make 254, and filling
    // the last byte would part an e from its accent.
    QVERIFY(QFile::encodeName(name).size() <= 255);
}

QTEST_GUILESS_MAIN(TestOutputNames)
#include "tst_outputnames.moc"
