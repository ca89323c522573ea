/*
 * Checks that what one CMainWindow remembers reaches the next one through the settings store. The
 * restart is played inside one process: the first window lives in an inner scope, and once that
 * scope has destroyed it a second window is initialised and compared. The option lists hang on the
 * application object and outlive a window, so a test that sets them has to clear them by hand
 * before the second window reads the store. The helpers ahead of the test class find widgets by
 * object name and work the dialogs as a user would.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CMediaOption.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace UiTest;

namespace {

// The name has to match exactly, case included; the first match wins and nullptr means there is
// none.
CMediaOption* option(const QList<CMediaOption*>& aOptions, const QString& aName)
{
    for (CMediaOption* candidate : aOptions) {
        if (candidate->name == aName)
            return candidate;
    }
    return nullptr;
}

// An empty string covers an unknown name, a negative selection and an index past the last value,
// for which value() gives a default instead of asserting.
QString chosenValue(const QList<CMediaOption*>& aOptions, const QString& aName)
{
    const CMediaOption* chosen = option(aOptions, aName);
    return chosen && chosen->selected >= 0 ? chosen->values.value(chosen->selected) : QString();
}

// The combo box whose row is labelled "<name> :" in the given half of the options dialog.
QComboBox* optionCombo(QWidget* apDialog, const char* apFrame, const QString& aName)
{
    // A frame whose layout is not a grid leaves grid null: the loop is then skipped and the caller
    // gets nullptr, which choose() reports.
    auto* grid = qobject_cast<QGridLayout*>(widget<QFrame>(apDialog, apFrame)->layout());
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        auto* label = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        if (label && label->text() == aName + QStringLiteral(" :"))
            return qobject_cast<QComboBox*>(grid->itemAtPosition(row, 1)->widget());
    }
    return nullptr;
}

// A failed check returns from this function only; the test is marked as failed, but its caller
// carries on with the next line.
void choose(QComboBox* apCombo, const QString& aText)
{
    QVERIFY(apCombo);
    const int index = apCombo->findText(aText);
    // findText() gives -1 for a missing entry, and setting that index would clear the combo box.
    // The message names the text that was not found.
    QVERIFY2(index >= 0, qPrintable(aText));
    apCombo->setCurrentIndex(index);
}

// Clicks aButton of the window and, once its modal dialog runs, lets aAnswer fill it in.
template <class Dialog>
bool runDialog(CMainWindow& aWindow, const char* apButton,
               const std::function<void(Dialog*)>& aAnswer)
{
    bool ran = false;
    // Has to be queued before the click: click() does not return while the modal dialog runs, so
    // the answer can only come from the dialog's own event loop.
    QTimer::singleShot(0, &aWindow, [&] {
        // With no modal dialog, or one of another class, the cast gives null, aAnswer is not
        // called and ran stays false.
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            ran = true;
            aAnswer(dialog);
        }
    });
    // Returns once the dialog has closed, so aAnswer has to end by closing it, as the callers do
    // with the Save button.
    widget<QPushButton>(&aWindow, apButton)->click();
    return ran;
}

} // namespace

class TestRestart : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void restartKeepsEverySetting();
    void restartKeepsTheWindowsSize_data();
    void restartKeepsTheWindowsSize();
    void rememberedValueTheWindowCannotUse_data();
    void rememberedValueTheWindowCannotUse();
};

// Makes sure the settings file is a test one below the temporary directory before a test writes to
// it. A failure here keeps Qt Test from running the test functions.
void TestRestart::initTestCase()
{
    QVERIFY(QStandardPaths::isTestModeEnabled());
    QVERIFY(QDir(QFileInfo(application()->settingsStore().fileName()).path())
                .absolutePath()
                .startsWith(QDir::tempPath()));
}

// Qt Test calls this before each test function and again before each data row, so no row sees what
// the previous one stored.
void TestRestart::init()
{
    resetSettings();
}

// Everything the user chose in one window is there in the next one, read back from the file.
void TestRestart::restartKeepsEverySetting()
{
    // Declared outside the inner scope because the directory is deleted with this object, and the
    // second window is still to be compared with its path.
    QTemporaryDir output;
    QVERIFY(output.isValid());
    const QString encoder = QStringLiteral("/opt/ffmpeg-7.1/bin/ffmpeg");
    const QPoint position(40, 30);
    {
        CMainWindow first;
        QCOMPARE(first.init(), 0);
        // Both answers are laid down before any click: the directory is for the Open Folder
        // button, the program for Browse in the batch settings.
        ScriptedChooser* chooser = scriptChoices(&first);
        chooser->answerDirectory(output.path());
        chooser->answerProgram(encoder);

        choose(widget<QComboBox>(&first, "mpOutputFormatCombo"),
               QStringLiteral("FLV - FLV format (*.flv)"));
        widget<QPushButton>(&first, "mpOpenFolderButton")->click();
        QVERIFY(runDialog<COptionsDialog>(first, "mpOptionsButton", [](COptionsDialog* apDialog) {
            choose(optionCombo(apDialog, "mpVideoFrame", QStringLiteral("Size")),
                   QStringLiteral("640x480"));
            choose(optionCombo(apDialog, "mpAudioFrame", QStringLiteral("Frequency")),
                   QStringLiteral("44100"));
            widget<QPushButton>(apDialog, "mpSaveButton")->click();
        }));
        QVERIFY(runDialog<CBatchSettingsDialog>(
            first, "mpBatchSettingsButton", [](CBatchSettingsDialog* apDialog) {
                choose(widget<QComboBox>(apDialog, "mpExistingOutputCombo"),
                       QStringLiteral("Skip"));
                choose(widget<QComboBox>(apDialog, "mpSimultaneousCombo"), QStringLiteral("1"));
                widget<QCheckBox>(apDialog, "mpIncludeSubfoldersCheckBox")->setChecked(true);
                widget<QPushButton>(apDialog, "mpEncoderBrowseButton")->click();
                widget<QPushButton>(apDialog, "mpSaveButton")->click();
            }));
        // Proves that both choosers were really opened; an answer left over would mean that a
        // button did not ask.
        QVERIFY(chooser->allAnswered());
        first.move(position);
    }
    // A new process starts with no option chosen.
    application()->settingsStore().sync();
    // Without this, "640x480" and "44100" would still be selected from the first window, and the
    // checks below would pass even if nothing had been read back.
    for (CMediaOption* each : application()->videoOptions() + application()->audioOptions())
        each->selected = -1;

    CMainWindow second;
    QCOMPARE(second.init(), 0);
    // The format was picked by its display text but is compared by the item's data, "FLV".
    QCOMPARE(widget<QComboBox>(&second, "mpOutputFormatCombo")->currentData().toString(),
             QStringLiteral("FLV"));
    QCOMPARE(widget<QLineEdit>(&second, "mpOutputDirectoryEdit")->text(), output.path());
    QVERIFY(!widget<QCheckBox>(&second, "mpSaveDirectoryCheckBox")->isChecked());
    QCOMPARE(chosenValue(application()->videoOptions(), QStringLiteral("Size")),
             QStringLiteral("640x480"));
    QCOMPARE(chosenValue(application()->audioOptions(), QStringLiteral("Frequency")),
             QStringLiteral("44100"));
    // An option nobody chose has to stay unchosen, not come back with some default.
    QCOMPARE(chosenValue(application()->videoOptions(), QStringLiteral("fps")), QString());
    QCOMPARE(second.batchSettings().mExistingOutput, CBatchSettings::Skip);
    QCOMPARE(second.batchSettings().mSimultaneousConversions, 1);
    QVERIFY(second.batchSettings().mIncludeSubfolders);
    QCOMPARE(second.batchSettings().mEncoderPath, encoder);
    QCOMPARE(second.pos(), position);
}

void TestRestart::restartKeepsTheWindowsSize_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("a larger window") << false;
    QTest::newRow("a maximized window, with the size it goes back to") << true;
}

void TestRestart::restartKeepsTheWindowsSize()
{
    QFETCH(bool, maximized);
    // Another size than a first run's, within the test screen's 800x600.
    const QSize size(760, 560);
    {
        CMainWindow first;
        QCOMPARE(first.init(), 0);
        // Resized before maximizing, so that 760x560 becomes the size the window goes back to.
        first.resize(size);
        if (maximized)
            first.setWindowState(first.windowState() | Qt::WindowMaximized);
    }
    application()->settingsStore().sync();

    CMainWindow second;
    QCOMPARE(second.init(), 0);
    QCOMPARE(second.isMaximized(), maximized);
    // While maximized, size() would give the maximized size; normalGeometry() gives the restored
    // one in both rows.
    QCOMPARE(second.normalGeometry().size(), size);
}

// Each row spoils a single key. The value column is a QVariant because the rows hold strings as
// well as a QPoint.
void TestRestart::rememberedValueTheWindowCannotUse_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("a format the catalogue lacks") << "output/format" << QVariant("NOPE");
    QTest::newRow("an option value the catalogue lacks") << "options/video/Size" << QVariant("1x1");
    QTest::newRow("a position off every screen")
        << "window/position" << QVariant(QPoint(-30000, -30000));
}

// The window starts as on a first run, and says nothing.
void TestRestart::rememberedValueTheWindowCannotUse()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    // The expected format and position are taken from a real first run, so the test need not know
    // the defaults.
    QString firstRunFormat;
    QPoint firstRunPosition;
    {
        CMainWindow firstRun;
        QCOMPARE(firstRun.init(), 0);
        firstRunFormat =
            widget<QComboBox>(&firstRun, "mpOutputFormatCombo")->currentData().toString();
        firstRunPosition = firstRun.pos();
    }
    // Clears whatever the first window stored, leaving the spoilt value as the only one; it has to
    // be written after the reset and before the next window is initialised.
    resetSettings();
    application()->settingsStore().setValue(key, value);

    CMainWindow window;
    QCOMPARE(window.init(), 0);
    // Every row goes through all three checks, so a bad position, for example, must not disturb
    // the format or the size option either.
    QCOMPARE(widget<QComboBox>(&window, "mpOutputFormatCombo")->currentData().toString(),
             firstRunFormat);
    QCOMPARE(chosenValue(application()->videoOptions(), QStringLiteral("Size")), QString());
    QCOMPARE(window.pos(), firstRunPosition);
}

// The class has Q_OBJECT inside a .cpp file, so its generated moc code is included after it.
KALVENOR_TEST_MAIN(TestRestart)
#include "tst_restart.moc"
