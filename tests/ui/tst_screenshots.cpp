#include "FakeQueries.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CMediaOption.h"
#include "app/installTranslations.h"
#include "app/skinPixmap.h"
#include "engine/CConversionEngine.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderLog.h"
#include "engine/CJobModel.h"
#include "engine/CLeftOutFiles.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CEncoderOutputDialog.h"
#include "ui/CHelpWindow.h"
#include "ui/CMainWindow.h"
#include "ui/CMessageDialog.h"
#include "ui/COptionsDialog.h"
#include "ui/notAddedText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTableView>
#include <QTemporaryDir>

#include <memory>

using namespace UiTest;

// Takes the pictures of the window and its dialogs from a real X server. They are written to the
// directory named by KALVENOR_SCREENSHOT_DIR, and only when it is set; at a scale factor of 2
// their names end in "-2x", and in the language KALVENOR_LANGUAGE chooses, when the program
// speaks it, in "-" and the language ("-de").
class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleWindow();
    void windowDuringABatch();
    void resizedWindowWithTwentyRows();
    void keyboardFocus();
    void optionsDialog();
    void batchSettingsDialog();
    void aboutBox();
    void encoderOutputDialog();
    void messageDialogs();
    void helpWindow();

private:
    void addFile(CMainWindow& aWindow, const QString& aClip, const QString& aName);
    void runBatch(CMainWindow& aWindow, const QString& aFormat, const QList<int>& aRows);
    QImage grabFromScreen(QWidget* apWindow);
    void save(const QImage& aImage, const QString& aName);
    void verifySkinShows(const QImage& aShot);
    void holdAtFortyFivePercent(CMainWindow& aWindow, const QString& aName,
                                const QString& aWaiting);

    QTemporaryDir mMedia;
    QString mOutputDirectory;
    QString mShortClip;
    QString mLongClip;
    QString mLanguage; // empty for English
};

void TestScreenshots::initTestCase()
{
    KALVENOR_SKIP_WITHOUT_X_SERVER();
    QVERIFY(mMedia.isValid());
    mOutputDirectory = qEnvironmentVariable("KALVENOR_SCREENSHOT_DIR");
    mShortClip = mMedia.filePath(QStringLiteral("short.avi"));
    mLongClip = mMedia.filePath(QStringLiteral("long.avi"));
    QVERIFY(makeClip(mShortClip, 3));
    QVERIFY(makeClip(mLongClip, 120));
    resetSettings();
    // The fake encoder reaches its point at once: Stop may follow Convert closer than a double
    // click, which would take it for the second click of Convert.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
    if (installTranslations(translationLocale()))
        mLanguage = QLocale::languageToCode(translationLocale().language());
}

// What the X server shows inside the window's outline, transparent outside it. The server shows
// the window's pixels only after it has exposed and painted it: the screen is read again until
// it agrees with the window's own rendering across its face (or the wait gives up, and the
// callers' checks say what is missing).
QImage TestScreenshots::grabFromScreen(QWidget* apWindow)
{
    const QRect area = apWindow->geometry();
    const qreal ratio = apWindow->devicePixelRatio();
    QPixmap screen;
    const auto painted = [&] {
        screen = apWindow->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QImage onScreen = screen.toImage();
        const QImage rendered = apWindow->grab().toImage();
        for (int y = area.height() / 8; y < area.height(); y += area.height() / 4) {
            for (int x = area.width() / 8; x < area.width(); x += area.width() / 4) {
                const QPoint pixel = QPoint(x, y) * ratio;
                if (apWindow->mask().contains(QPoint(x, y)) &&
                    (!onScreen.valid(pixel) || !rendered.valid(pixel) ||
                     onScreen.pixel(pixel) != rendered.pixel(pixel)))
                    return false;
            }
        }
        return true;
    };
    if (!QTest::qWaitFor(painted, 10000))
        qWarning("The screen never showed the window as it renders itself");
    QImage shot(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    shot.setDevicePixelRatio(ratio);
    shot.fill(Qt::transparent);
    QPainter painter(&shot);
    painter.setClipRegion(apWindow->mask());
    painter.drawPixmap(0, 0, screen);
    return shot;
}

// The background image shows through the title strip and around the output settings.
void TestScreenshots::verifySkinShows(const QImage& aShot)
{
    const QImage background = skinPixmap(QStringLiteral("MainBackround.png")).toImage();
    const qreal ratio = aShot.devicePixelRatio();
    QCOMPARE(background.devicePixelRatio(), ratio);
    for (const QPoint point : {QPoint(350, 40), QPoint(100, 540)})
        QCOMPARE(QColor(aShot.pixel(point * ratio)), QColor(background.pixel(point * ratio)));
}

void TestScreenshots::save(const QImage& aImage, const QString& aName)
{
    if (mOutputDirectory.isEmpty())
        return;
    QString name = aName;
    if (aImage.devicePixelRatio() > 1.0)
        name.insert(name.lastIndexOf(QLatin1Char('.')), QStringLiteral("-2x"));
    if (!mLanguage.isEmpty())
        name.insert(name.lastIndexOf(QLatin1Char('.')), QLatin1Char('-') + mLanguage);
    QVERIFY(aImage.save(QDir(mOutputDirectory).filePath(name)));
}

void TestScreenshots::idleWindow()
{
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage shot = grabFromScreen(&window);

    // The X server shows the window only inside its outline: outside it the screen behind shows.
    const QPoint corner(0, 0);
    QVERIFY(!window.mask().contains(corner));
    const QImage screen = window.screen()->grabWindow(0).toImage();
    const qreal ratio = screen.devicePixelRatio();
    QCOMPARE(screen.pixel((window.geometry().topLeft() + corner) * ratio), screen.pixel(0, 0));
    verifySkinShows(shot);
    QVERIFY(screen.pixel(window.geometry().center() * ratio) != screen.pixel(0, 0));
    save(shot, QStringLiteral("main-idle.png"));
}

void TestScreenshots::addFile(CMainWindow& aWindow, const QString& aClip, const QString& aName)
{
    const QString path = mMedia.filePath(aName);
    QVERIFY(QFile::copy(aClip, path));
    ScriptedChooser* chooser = scriptChoices(&aWindow);
    chooser->answerFiles({path});
    const int row = jobsModel(&aWindow)->rowCount();
    widget<QPushButton>(&aWindow, "mpAddFileButton")->click();
    QVERIFY(chooser->allAnswered());
    // The pictures show described rows.
    QTRY_COMPARE(jobsModel(&aWindow)->rowCount(), row + 1);
    QTRY_VERIFY_WITH_TIMEOUT(!jobsModel(&aWindow)->isProbing(), kProbeWaitMs);
}

// Starts a batch of the given rows only (every other row unchecked) in the given format.
void TestScreenshots::runBatch(CMainWindow& aWindow, const QString& aFormat,
                               const QList<int>& aRows)
{
    CJobsTableModel* model = jobsModel(&aWindow);
    for (int row = 0; row < model->rowCount(); ++row)
        model->setData(model->index(row, CJobsTableModel::CheckColumn),
                       aRows.contains(row) ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    auto* formats = widget<QComboBox>(&aWindow, "mpOutputFormatCombo");
    formats->setCurrentIndex(formats->findData(aFormat));
    widget<QPushButton>(&aWindow, "mpStartButton")->click();
}

// Rows in every state: Complete, Failed (the encoder has no FLIC muxer), Interrupted, a job
// converting and a checked one waiting for it.
void TestScreenshots::windowDuringABatch()
{
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The files' names speak the window's language too.
    const QStringList names = mLanguage == QLatin1String("de")
                                  ? QStringList{"urlaub.avi", "konzert.avi", "interview.avi",
                                                "vortrag.avi", "geburtstag.avi"}
                                  : QStringList{"beach-trip.avi", "concert.avi", "interview.avi",
                                                "lecture.avi", "birthday.avi"};
    addFile(window, mShortClip, names.at(0));
    addFile(window, mShortClip, names.at(1));
    addFile(window, mLongClip, names.at(2));
    addFile(window, mLongClip, names.at(3));
    addFile(window, mShortClip, names.at(4));
    auto* start = widget<QPushButton>(&window, "mpStartButton");

    runBatch(window, QStringLiteral("FLIC"), {1});
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(&window, 1), int(CJobModel::Failed), 60000);
    QTRY_VERIFY(showsIdleLook(&window));

    // One batch each: jobs of one batch may convert side by side, and a stop would catch both.
    runBatch(window, QStringLiteral("FLV"), {0});
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(&window, 0), int(CJobModel::Complete), 60000);
    QTRY_VERIFY(showsIdleLook(&window));
    runBatch(window, QStringLiteral("FLV"), {2});
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(&window, 2), int(CJobModel::InProgress), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(job(&window, 2)->mProgress >= 20, 60000);
    QTRY_VERIFY(showsRunningLook(&window));
    start->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(&window), 60000);
    QCOMPARE(jobStatus(&window, 2), int(CJobModel::Interrupted));

    holdAtFortyFivePercent(window, names.at(3), names.at(4));
    runBatch(window, QStringLiteral("FLV"), {3, 4});
    QTRY_VERIFY_WITH_TIMEOUT(job(&window, 3)->mProgress >= 45, 60000);
    QTRY_VERIFY(showsRunningLook(&window));
    const QImage shot = grabFromScreen(&window);
    verifySkinShows(shot);
    start->click();
    QTRY_VERIFY_WITH_TIMEOUT(showsIdleLook(&window), 60000);
    CBatchSettings settings = window.batchSettings();
    settings.mEncoderPath.clear();
    window.setBatchSettings(settings);
    save(shot, QStringLiteral("main-batch.png"));
}

// The next conversions run on the fake encoder, which reports aName at 45 % of its 120.1 seconds
// (as probed) and stays there, and keeps aWaiting, should it start beside it, at its start: the
// picture does not depend on the real encoder's speed. It is chosen in Batch Settings, as a user
// would; it lists nothing it cannot write, so every format stays offered.
// Made larger, the window gives the table all the room it gains; twenty rows show what a batch
// of a whole folder looks like.
void TestScreenshots::resizedWindowWithTwentyRows()
{
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The queue the earlier pictures left comes back: this one shows only its own rows.
    engine(&window)->removeJobs(engine(&window)->jobIds());
    QTRY_COMPARE(jobsModel(&window)->rowCount(), 0);
    const QWidget* table = widget<QTableView>(&window, "mpTableView");
    const QSize firstSize = window.size();
    const int firstTableHeight = table->height();

    QStringList paths;
    for (int i = 1; i <= 20; ++i) {
        paths.append(
            mMedia.filePath(QStringLiteral("holiday %1.avi").arg(i, 2, 10, QLatin1Char('0'))));
        QVERIFY(QFile::copy(mShortClip, paths.last()));
    }
    window.addSources(paths);
    QTRY_COMPARE(jobsModel(&window)->rowCount(), 20);
    QTRY_VERIFY_WITH_TIMEOUT(!jobsModel(&window)->isProbing(), kProbeWaitMs);

    const QRect screen = window.screen()->availableGeometry();
    window.resize((screen.size() - QSize(40, 40)).boundedTo(QSize(1000, 800)));
    window.move(screen.topLeft() + QPoint(20, 20));
    QTRY_COMPARE(table->height() - firstTableHeight, window.height() - firstSize.height());
    QVERIFY(table->width() > firstSize.width() / 2);
    save(grabFromScreen(&window), QStringLiteral("main-resized.png"));
}

void TestScreenshots::holdAtFortyFivePercent(CMainWindow& aWindow, const QString& aName,
                                             const QString& aWaiting)
{
    const QDir scripts(mMedia.filePath(QStringLiteral("scripts")));
    QVERIFY(scripts.mkpath(QStringLiteral(".")));
    const QString report = QStringLiteral("convert: report frame= 1350 fps= 25 q=2.0 size=  2048kB "
                                          "time=00:00:54.30 bitrate= 310.7kbits/s speed=1.0x");
    QVERIFY(FakeQueries::writeScript(scripts.filePath(aName),
                                     {report, QStringLiteral("convert: hang")}));
    QVERIFY(
        FakeQueries::writeScript(scripts.filePath(aWaiting), {QStringLiteral("convert: hang")}));
    // Only a program that answers as the encoder can be the chosen one.
    const QDir queries(mMedia.filePath(QStringLiteral("queries")));
    QVERIFY(queries.mkpath(QStringLiteral(".")));
    QVERIFY(FakeQueries::writeScript(queries.filePath(QStringLiteral("version")),
                                     {QStringLiteral("stdout ffmpeg version 9.9-fake")}));
    qputenv("KALVENOR_FAKE_SCRIPTS", QFile::encodeName(scripts.path()));
    qputenv("KALVENOR_FAKE_QUERIES", QFile::encodeName(queries.path()));
    const QString encoder = QStringLiteral(KALVENOR_FAKE_ENCODER);
    QCOMPARE(CEncoderLocator::refusal(encoder), QString());
    CBatchSettings settings = aWindow.batchSettings();
    settings.mEncoderPath = encoder;
    aWindow.setBatchSettings(settings);
}

// The focus mark on Convert, reached with Tab, and its pixels on the screen.
void TestScreenshots::keyboardFocus()
{
    resetSettings();
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    addFile(window, mShortClip, QStringLiteral("holiday.avi"));
    auto* start = widget<QPushButton>(&window, "mpStartButton");
    for (int step = 0; step < 20 && !start->hasFocus(); ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                        Qt::Key_Tab);
    QVERIFY(start->hasFocus());
    // The ring is drawn once the focus has moved: the screen shows it a little later.
    const QPoint aboveStart = start->mapTo(&window, QPoint(start->width() / 2, -1));
    QImage shot;
    QTRY_VERIFY((shot = grabFromScreen(&window),
                 QColor(shot.pixel(aboveStart * shot.devicePixelRatio())) == QColor(255, 176, 32)));
    verifySkinShows(shot);
    save(shot, QStringLiteral("main-keyboard.png"));
}

void TestScreenshots::optionsDialog()
{
    for (CMediaOption* option : application()->videoOptions()) {
        if (option->name == QLatin1String("Size"))
            option->selected = 8;
    }
    for (CMediaOption* option : application()->audioOptions()) {
        if (option->name == QLatin1String("Frequency"))
            option->selected = 6;
    }
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    const QImage shot = grabFromScreen(&dialog);
    resetSettings();
    save(shot, QStringLiteral("options.png"));
}

void TestScreenshots::batchSettingsDialog()
{
    CBatchSettings settings;
    settings.mExistingOutput = CBatchSettings::Skip;
    settings.mEncoderPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    settings.mTrashSources = true;
    settings.mBatchEnd = CBatchSettings::ShutDown;
    settings.mWatchFolders = {
        {QStringLiteral("/home/ana/Videos/Incoming"), QStringLiteral("/home/ana/Videos/Phone"),
         QStringLiteral("MP4")},
        {QStringLiteral("/home/ana/Music/Recordings"), QString(), QStringLiteral("MP3")}};
    CBatchSettingsDialog dialog;
    dialog.setSettings(settings);
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    save(grabFromScreen(&dialog), QStringLiteral("batch-settings.png"));
}

void TestScreenshots::aboutBox()
{
    CAboutDialog box{QString()};
    QCOMPARE(box.init(), 0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    const auto* encoder = widget<QLabel>(&box, "mpEncoderLabel");
    QTRY_VERIFY(encoder->text().contains(QLatin1String("ffmpeg version ")));
    save(grabFromScreen(&box), QStringLiteral("about.png"));
}

// What the real encoder prints when it cannot write a clip: H.261 takes only two frame sizes.
void TestScreenshots::encoderOutputDialog()
{
    QProcess encoder;
    const QString output = mMedia.filePath(QStringLiteral("beach-trip.h261"));
    encoder.start(QStringLiteral("ffmpeg"),
                  {QStringLiteral("-y"), QStringLiteral("-i"), mShortClip, QStringLiteral("-c:v"),
                   QStringLiteral("h261"), QStringLiteral("-f"), QStringLiteral("h261"), output});
    QVERIFY(encoder.waitForFinished(60000));
    QVERIFY(encoder.exitCode() != 0);
    CEncoderLog log;
    log.add(QString::fromUtf8(encoder.readAllStandardError()));
    CEncoderOutputDialog dialog;
    dialog.setOutput(QStringLiteral("/home/sam/Videos/beach-trip.avi"),
                     log.text().replace(mShortClip, QStringLiteral("beach-trip.avi")));
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    save(grabFromScreen(&dialog), QStringLiteral("encoder-output.png"));
}

// The question before quitting during a batch, and the notice of files that were not added, in
// the window's own words.
void TestScreenshots::messageDialogs()
{
    const auto words = [](const char* apText) {
        return QCoreApplication::translate("CMainWindow", apText);
    };
    CMessageDialog question;
    question.setQuestion(words("Quit Kalvenor?"), words("Stop and Quit"), words("Keep Converting"));
    question.setText(words("A conversion is running. Stop it and quit?"));
    CLeftOutFiles leftOut;
    leftOut.mMissing = QStringList{QStringLiteral("/home/sam/Videos/holiday.mkv")};
    for (const char* name :
         {"notes.txt", "cover.jpg", "playlist.m3u", "a.nfo", "b.nfo", "c.srt", "d.txt"})
        leftOut.mNotMedia << QStringLiteral("/home/sam/Videos/") + QLatin1String(name);
    CMessageDialog notice;
    notice.setNotice(notAddedHeading(leftOut));
    notice.setText(notAddedText(leftOut));
    for (auto [dialog, name] :
         {std::pair{&question, "quit-question.png"}, std::pair{&notice, "files-not-added.png"}}) {
        QCOMPARE(dialog->init(), 0);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(dialog->windowFlags().testFlag(Qt::FramelessWindowHint));
        save(grabFromScreen(dialog), QLatin1String(name));
    }
}

void TestScreenshots::helpWindow()
{
    CHelpWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    save(grabFromScreen(&window), QStringLiteral("help.png"));
}

KALVENOR_TEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
