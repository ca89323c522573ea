/*
 * Checks the application object's format and option catalogue, the switch string it builds from
 * the chosen options, and the arithmetic that places a window on a screen. The catalogue tests go
 * through CApplication::current(), so the options' selected indexes are state shared between
 * tests. init() clears them before each test function and each data row, choose() sets them, and
 * optionArguments() reads them back as text. Expected counts and value positions follow the
 * shipped configuration, so a change there has to be matched here.
 */
#include "KalvenorTestMain.h"
#include "app/CFormatInfo.h"
#include "app/CMediaOption.h"
#include "app/centerOnScreen.h"

#include <QScreen>
#include <QWidget>

namespace {

// Gives the number of values rather than the values themselves, so an option named Size with
// switch -s and 32 values becomes "Size -s 32".
QStringList optionSummary(const QList<CMediaOption*>& aOptions)
{
    QStringList summary;
    for (const CMediaOption* option : aOptions)
        summary << QStringLiteral("%1 %2 %3")
                       .arg(option->name, option->ffmpeg)
                       .arg(option->values.size());
    return summary;
}

// "video:Size:7" chooses value 7 of the video option named Size.
void choose(const QString& aChoice)
{
    // The text needs all three parts, since at() requires a valid index, and a first part other
    // than "video" picks the audio list.
    const QStringList parts = aChoice.split(QLatin1Char(':'));
    const QList<CMediaOption*> options = parts.at(0) == QLatin1String("video")
                                             ? CApplication::current()->videoOptions()
                                             : CApplication::current()->audioOptions();
    // A name that matches no option changes nothing, so a misspelt choice shows up only as a
    // switch missing from the result.
    for (CMediaOption* option : options) {
        if (option->name == parts.at(1))
            option->selected = parts.at(2).toInt();
    }
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void namesTheProgram();
    void shippedCatalogue();
    void formatLookupNeverInserts_data();
    void formatLookupNeverInserts();
    void optionArguments_data();
    void optionArguments();
    void windowPosition_data();
    void windowPosition();
    void centerOnScreenUsesThePrimaryScreen();
};

// Qt Test runs this before every data row too, so a choice made by one row cannot leak into the
// next. The index -1 means no choice, because 0 is already the first value.
void TestApplication::init()
{
    // The joined list is a temporary, but it holds pointers, so the writes reach the application's
    // own options.
    for (CMediaOption* option :
         CApplication::current()->videoOptions() + CApplication::current()->audioOptions())
        option->selected = -1;
}

void TestApplication::namesTheProgram()
{
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Orbanel"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Kalvenor"));
    QCOMPARE(CApplication::current()->title(), QStringLiteral("Kalvenor"));
    QVERIFY(CApplication::current()->isValid());
    QCOMPARE(CApplication::current()->errorString(), QString());
}

void TestApplication::shippedCatalogue()
{
    const QStringList inputs = CApplication::current()->inputFormatNames();
    const QStringList outputs = CApplication::current()->outputFormatNames();
    QCOMPARE(inputs.size(), 29);
    QCOMPARE(outputs.size(), 45);
    QCOMPARE(outputs.mid(0, 5),
             (QStringList{QStringLiteral("3G2"), QStringLiteral("3GP"), QStringLiteral("AAC"),
                          QStringLiteral("AC3"), QStringLiteral("AIFF")}));
    // QString's ordering compares code units, which puts digits before letters: 3G2, 3GP, then
    // AAC.
    QStringList sorted = outputs;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(outputs, sorted);
    for (const char* added : {"MP4", "WEBM", "M4A", "OPUS"})
        QVERIFY2(outputs.contains(QLatin1String(added)), added);
    for (const char* audio : {"WAV", "MP3", "FLAC", "OGG", "OPUS", "M4A", "AAC", "WMA", "AIFF"})
        QVERIFY2(inputs.contains(QLatin1String(audio)), audio);
    QVERIFY(!outputs.contains(QStringLiteral("OGV")));
    QVERIFY(inputs.contains(QStringLiteral("OGV")));
    // Compares pointers: a format that can be both read and written must have a separate record
    // for each direction.
    QVERIFY(CApplication::current()->inputFormat(QStringLiteral("AVI")) !=
            CApplication::current()->outputFormat(QStringLiteral("AVI")));

    QCOMPARE(optionSummary(CApplication::current()->videoOptions()),
             (QStringList{QStringLiteral("Size -s 32"), QStringLiteral("fps -r 13"),
                          QStringLiteral("Quality -quality 2"), QStringLiteral("Bitrate -b 9")}));
    QCOMPARE(optionSummary(CApplication::current()->audioOptions()),
             (QStringList{QStringLiteral("Frequency -ar 8"), QStringLiteral("Bitrate -ab 12"),
                          QStringLiteral("Channels -ac 2"), QStringLiteral("Quality -quality:a 2"),
                          QStringLiteral("Loudness -loudness 3")}));
    // Positions matter as well as contents, because a choice is stored as an index into this list.
    QCOMPARE(CApplication::current()->videoOptions().at(0)->values.mid(10, 3),
             (QStringList{QStringLiteral("852x480"), QStringLiteral("854x480"),
                          QStringLiteral("800x600")}));
}

void TestApplication::formatLookupNeverInserts_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("other case") << QStringLiteral("avi");
    QTest::newRow("input only") << QStringLiteral("OGV");
}

// Guards against a lookup that adds an entry for an unknown name, as QMap's operator[] does on a
// non-const map.
void TestApplication::formatLookupNeverInserts()
{
    QFETCH(QString, name);
    // Taken before the lookup, so that an entry added by it would show as a difference afterwards.
    const QStringList outputs = CApplication::current()->outputFormatNames();
    QCOMPARE(CApplication::current()->outputFormat(name), nullptr);
    QCOMPARE(CApplication::current()->outputFormatNames(), outputs);
    if (name != QLatin1String("OGV"))
        QCOMPARE(CApplication::current()->inputFormat(name), nullptr);
    QCOMPARE(CApplication::current()->inputFormatNames().size(), 29);
}

void TestApplication::optionArguments_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing chosen") << QStringList() << QString();
    QTest::newRow("audio only") << QStringList{QStringLiteral("audio:Frequency:6")}
                                << QStringLiteral(" -ar 44100");
    // The choices are given in another order than the result: video switches come first, then
    // audio, each in list order. Here Size 8 is 640x480, fps 10 is 25 and audio Bitrate 7 is 128k.
    QTest::newRow("video before audio, in catalogue order")
        << QStringList{QStringLiteral("audio:Bitrate:7"), QStringLiteral("video:fps:10"),
                       QStringLiteral("video:Size:8")}
        << QStringLiteral(" -s 640x480 -r 25 -ab 128k");
    // Fails if index 0 is mistaken for the unselected state, which is -1.
    QTest::newRow("index 0 is a choice")
        << QStringList{QStringLiteral("video:Size:0")} << QStringLiteral(" -s 128x96");
    QTest::newRow("the two Bitrate options are separate")
        << QStringList{QStringLiteral("video:Bitrate:2")} << QStringLiteral(" -b 128k");
    QTest::newRow("both Bitrate options")
        << QStringList{QStringLiteral("audio:Bitrate:0"), QStringLiteral("video:Bitrate:8")}
        << QStringLiteral(" -b 8192k -ab 32k");
}

void TestApplication::optionArguments()
{
    QFETCH(QStringList, choices);
    for (const QString& choice : choices)
        choose(choice);
    QTEST(CApplication::current()->optionArguments(), "expected");
}

void TestApplication::windowPosition_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");

    const QSize window(702, 590);
    // (1920 - 702) / 2 = 609 and (1080 - 590) / 2 = 245.
    QTest::newRow("window on a full-HD screen")
        << QRect(0, 0, 1920, 1080) << window << QPoint(609, 245);
    QTest::newRow("odd difference truncates")
        << QRect(0, 0, 1921, 1081) << window << QPoint(609, 245);
    // The screen's own origin is added: 1920 + 98 / 2 = 1969 and 300 + 10 / 2 = 305.
    QTest::newRow("screen right of and below the primary one")
        << QRect(1920, 300, 800, 600) << window << QPoint(1969, 305);
    QTest::newRow("usable area below a top panel")
        << QRect(0, 32, 1366, 736) << window << QPoint(332, 105);
    // The window is 19 wider than the screen, so x = 683 - 702 = -19 keeps its right edge visible,
    // where centring would cut both sides. It is also too tall, so y stays at the top, 0.
    QTest::newRow("twice the scale on a 1366x768 screen: top and right edges kept")
        << QRect(0, 0, 683, 384) << window << QPoint(-19, 0);
    QTest::newRow("only too tall: centred across, top kept")
        << QRect(0, 0, 1024, 500) << window << QPoint(161, 0);
    QTest::newRow("only too wide: right edge kept, centred down")
        << QRect(0, 0, 600, 800) << window << QPoint(-102, 105);
    QTest::newRow("exactly the screen's size")
        << QRect(10, 20, 702, 590) << window << QPoint(10, 20);
}

void TestApplication::windowPosition()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, window);
    // The leading :: is needed because the test method of the same name hides the free function.
    QTEST(::windowPosition(screen, window), "expected");
}

void TestApplication::centerOnScreenUsesThePrimaryScreen()
{
    QWidget widget;
    widget.resize(702, 590);
    centerOnScreen(&widget);
    // The expected value is the plain centring formula, which presumes a usable area of at least
    // 702 by 590.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(widget.pos(),
             screen.topLeft() + QPoint((screen.width() - 702) / 2, (screen.height() - 590) / 2));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
KALVENOR_TEST_MAIN(TestApplication)
#include "tst_application.moc"
