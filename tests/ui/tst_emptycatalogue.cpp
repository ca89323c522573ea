/*
 * Runs the main window and the options dialog with the configs resource unregistered, so that the
 * application object holds no video options, audio options or input formats. initTestCase proves
 * that those lists are empty, and the other tests rest on it. They check that the window hides its
 * options button and has an empty format list and file filter, and that the dialog is left with a
 * spacer alone.
 */
#include "TestSettingsFolder.h"
#include "UiTest.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QtTest>

using namespace UiTest;

// The window and the dialog of a program whose catalogue could not be read: no formats and no
// options at all.
class TestEmptyCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void optionsButtonIsHidden();
    void openFileFilterHasNoPatterns();
    void optionsDialogWithoutOptions();
};

void TestEmptyCatalogue::initTestCase()
{
    QVERIFY(UiTest::application()->videoOptions().isEmpty());
    QVERIFY(UiTest::application()->audioOptions().isEmpty());
    QVERIFY(UiTest::application()->inputFormatNames().isEmpty());
}

void TestEmptyCatalogue::optionsButtonIsHidden()
{
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    QVERIFY(widget<QPushButton>(&window, "mpOptionsButton")->isHidden());
    QCOMPARE(widget<QComboBox>(&window, "mpOutputFormatCombo")->count(), 0);
}

void TestEmptyCatalogue::openFileFilterHasNoPatterns()
{
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    ScriptedChooser* chooser = scriptChoices(&window);
    // The answer is queued before the click, as the click is what asks the chooser. It names no
    // files, so only the recorded filter matters.
    chooser->answerFiles({});
    widget<QPushButton>(&window, "mpAddFileButton")->click();
    QVERIFY(chooser->allAnswered());
    QCOMPARE(chooser->filters(), QStringList{"All supported formats ()"});
}

void TestEmptyCatalogue::optionsDialogWithoutOptions()
{
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    QVERIFY(widget<QWidget>(&dialog, "mpAudioWidget")->isHidden());
    QLayout* video = widget<QFrame>(&dialog, "mpVideoFrame")->layout();
    QVERIFY(video);
    QCOMPARE(video->count(), 1);
    // spacerItem() is null for a widget or a nested layout, so this tells what the one remaining
    // item is.
    QSpacerItem* spacer = video->itemAt(0)->spacerItem();
    QVERIFY(spacer);
    QCOMPARE(spacer->sizeHint(), QSize(600, 20));
    QVERIFY(dialog.findChildren<QComboBox*>().isEmpty());
}

// The compiled-in catalogue is withdrawn before the application object loads it.
int main(int argc, char* argv[])
{
    Q_CLEANUP_RESOURCE(configs);
    // Declared before the application, so it is destroyed after it.
    TestSettingsFolder settingsFolder;
    CApplication application(argc, argv);
    TestEmptyCatalogue test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_emptycatalogue.moc"
