/*
 * Drives the media options dialog through its own buttons and combo boxes and checks what reaches
 * the application's video and audio options. Those options are the shared state: a test sets a
 * selection on them or lets Save write it, then reads it back directly or through a second dialog.
 * combo() finds a box by the label in its row, and selections() takes a snapshot of both lists for
 * comparing before and after. The last test goes through the main window and ends with a real
 * conversion.
 */
#include "BatchRecorder.h"
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CMediaOption.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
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
#include <QTemporaryDir>

#include <memory>

using namespace UiTest;

namespace {

// What a box shows without a choice: the quality options name the step the encoder takes then.
bool isNoChoice(const QString& aText)
{
    return aText == QStringLiteral("No change") || aText == QStringLiteral("Balanced");
}

// Gives the first option with exactly this name, or null when none has it; the pointer still
// belongs to the application's list, so writing through it changes the live option.
CMediaOption* option(const QList<CMediaOption*>& aOptions, const QString& aName)
{
    for (CMediaOption* candidate : aOptions) {
        if (candidate->name == aName)
            return candidate;
    }
    return nullptr;
}

CMediaOption* videoOption(const QString& aName)
{
    return option(UiTest::application()->videoOptions(), aName);
}

CMediaOption* audioOption(const QString& aName)
{
    return option(UiTest::application()->audioOptions(), aName);
}

// The combo box in the row of the option labelled "<name> :" in the given half.
QComboBox* combo(const COptionsDialog& aDialog, const char* apFrame, const QString& aName)
{
    auto* grid = qobject_cast<QGridLayout*>(widget<QFrame>(&aDialog, apFrame)->layout());
    if (!grid)
        return nullptr;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // A grid cell may be empty, so the item is checked before its widget is used; a row whose
        // first cell holds no label is passed over.
        QLayoutItem* label = grid->itemAtPosition(row, 0);
        if (label && qobject_cast<QLabel*>(label->widget()) &&
            static_cast<QLabel*>(label->widget())->text() == aName + QStringLiteral(" :"))
            return qobject_cast<QComboBox*>(grid->itemAtPosition(row, 1)->widget());
    }
    return nullptr;
}

QList<QComboBox*> allCombos(const COptionsDialog& aDialog)
{
    return aDialog.findChildren<QComboBox*>();
}

// Video options come first, then audio, in list order, so two snapshots can be compared entry by
// entry. An option without a choice counts as -1.
QList<qint32> selections()
{
    QList<qint32> selected;
    for (const CMediaOption* each :
         UiTest::application()->videoOptions() + UiTest::application()->audioOptions())
        selected << each->selected;
    return selected;
}

} // namespace

class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void firstOpeningShowsNoChange();
    void savingSize_data();
    void savingSize();
    void resetShowsNoChangeEverywhere_data();
    void resetShowsNoChangeEverywhere();
    void cancelChangesNothing();
    void rowsAreLabelledAndReadOnly();
    void savedChoiceReachesTheNextConversion();

private:
    void save(COptionsDialog& aDialog);
};

// QtTest calls this before each test function and each data row; the options belong to the
// application, so a selection would otherwise outlast the dialog that made it.
void TestOptionsDialog::init()
{
    resetSettings();
}

void TestOptionsDialog::save(COptionsDialog& aDialog)
{
    widget<QPushButton>(&aDialog, "mpSaveButton")->click();
}

void TestOptionsDialog::firstOpeningShowsNoChange()
{
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    const QList<QComboBox*> combos = allCombos(dialog);
    // One box for each option: a box too many or too few in either half shows here.
    QCOMPARE(combos.size(), UiTest::application()->videoOptions().size() +
                                UiTest::application()->audioOptions().size());
    for (const QComboBox* each : combos) {
        QCOMPARE(each->currentIndex(), 0);
        QVERIFY2(isNoChoice(each->currentText()), qPrintable(each->currentText()));
    }
    // Saving untouched boxes must store -1 for each option, not the box index 0, and so add
    // nothing to the encoder's arguments.
    save(dialog);
    QVERIFY(selections() == QList<qint32>(combos.size(), -1));
    QCOMPARE(UiTest::application()->optionArguments().simplified(), QString());
}

void TestOptionsDialog::savingSize_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("selectedAfter");
    // The numbers are positions among the option's values, not in the box: the box has one more
    // entry, the one for no choice at index 0. 640x480 is position 8, and the second row starts
    // there to prove that the choice can be taken back.
    QTest::newRow("640x480 chosen") << -1 << "640x480" << 8;
    QTest::newRow("No change clears it") << 8 << "No change" << -1;
}

// The saved choice is what the box showed, and the next opening shows it again.
void TestOptionsDialog::savingSize()
{
    QFETCH(int, selectedBefore);
    QFETCH(QString, choice);
    QFETCH(int, selectedAfter);
    // Set on the option itself, so the starting state does not depend on the dialog's own saving.
    videoOption(QStringLiteral("Size"))->selected = selectedBefore;
    {
        // This dialog is gone before the next one is built, so the second can learn the choice
        // only from the application.
        COptionsDialog dialog;
        dialog.init();
        QComboBox* size = combo(dialog, "mpVideoFrame", QStringLiteral("Size"));
        QVERIFY(size);
        // findText() gives -1 for a text the box lacks, which would leave the box without a
        // current entry; the comparisons after Save would then fail.
        size->setCurrentIndex(size->findText(choice));
        save(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(videoOption(QStringLiteral("Size"))->selected, selectedAfter);
    COptionsDialog again;
    again.init();
    QCOMPARE(combo(again, "mpVideoFrame", QStringLiteral("Size"))->currentText(), choice);
}

void TestOptionsDialog::resetShowsNoChangeEverywhere_data()
{
    QTest::addColumn<QByteArray>("closingButton");
    QTest::addColumn<bool>("clears");
    QTest::newRow("then Save clears every choice") << QByteArray("mpSaveButton") << true;
    QTest::newRow("then Cancel keeps every choice") << QByteArray("mpCancelButton") << false;
}

void TestOptionsDialog::resetShowsNoChangeEverywhere()
{
    QFETCH(QByteArray, closingButton);
    QFETCH(bool, clears);
    // One choice in each half, so a Reset that reached only the video or only the audio boxes
    // would be noticed.
    videoOption(QStringLiteral("Size"))->selected = 7;
    audioOption(QStringLiteral("Frequency"))->selected = 6;
    const QList<qint32> before = selections();
    COptionsDialog dialog;
    dialog.init();
    widget<QPushButton>(&dialog, "mpResetButton")->click();
    for (const QComboBox* each : allCombos(dialog))
        QVERIFY2(isNoChoice(each->currentText()), qPrintable(each->currentText()));
    widget<QPushButton>(&dialog, closingButton.constData())->click();
    // Reset changes just what the boxes show. The options follow on Save, where all become -1;
    // after Cancel they still hold 7 and 6 as set above.
    QCOMPARE(selections(), clears ? QList<qint32>(before.size(), -1) : before);
}

void TestOptionsDialog::cancelChangesNothing()
{
    audioOption(QStringLiteral("Frequency"))->selected = 6;
    const QList<qint32> before = selections();
    {
        COptionsDialog dialog;
        dialog.init();
        // Every box is moved, so an option written before Save would differ from the snapshot.
        for (QComboBox* each : allCombos(dialog))
            each->setCurrentIndex(2);
        widget<QPushButton>(&dialog, "mpCancelButton")->click();
    }
    QCOMPARE(selections(), before);
    COptionsDialog again;
    again.init();
    // Position 6 of Frequency is 44100, the value from before the cancelled dialog, not the entry
    // picked in it.
    QCOMPARE(combo(again, "mpAudioFrame", QStringLiteral("Frequency"))->currentText(),
             QStringLiteral("44100"));
}

void TestOptionsDialog::rowsAreLabelledAndReadOnly()
{
    COptionsDialog dialog;
    dialog.init();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Media Options"));
    QCOMPARE(dialog.size(), QSize(495, 255));
    QVERIFY(combo(dialog, "mpAudioFrame", QStringLiteral("Frequency")));
    QVERIFY(combo(dialog, "mpVideoFrame", QStringLiteral("Size")));
    QComboBox* frequency = combo(dialog, "mpAudioFrame", QStringLiteral("Frequency"));
    // The extra entry is the one for no choice, in front of the option's own values.
    QCOMPARE(frequency->count(), audioOption(QStringLiteral("Frequency"))->values.size() + 1);
    QVERIFY(frequency->lineEdit()->isReadOnly());
    // The keys go straight to the line edit, which drops them as it is read-only; the text stays
    // at the entry for no choice.
    QTest::keyClicks(frequency->lineEdit(), QStringLiteral("999"));
    QCOMPARE(frequency->currentText(), QStringLiteral("No change"));
}

// Through the window: the Options button runs the dialog, Save keeps 640x480 for Size, and the
// next conversion's command line carries it.
void TestOptionsDialog::savedChoiceReachesTheNextConversion()
{
    QTemporaryDir media;
    QVERIFY(media.isValid());
    const QString clip = media.filePath(QStringLiteral("clip.avi"));
    QVERIFY(makeClip(clip, 1));
    CMainWindow window;
    QCOMPARE(window.init(), 0);

    bool ran = false;
    // The click below does not return while the modal dialog is open, so the code that works the
    // dialog is queued first and runs inside the dialog's event loop. A failed QVERIFY in the
    // lambda leaves only the lambda; the flag tells the test whether the dialog was reached.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<COptionsDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        ran = true;
        QComboBox* size = combo(*dialog, "mpVideoFrame", QStringLiteral("Size"));
        size->setCurrentIndex(size->findText(QStringLiteral("640x480")));
        save(*dialog);
    });
    widget<QPushButton>(&window, "mpOptionsButton")->click();
    QVERIFY(ran);
    QCOMPARE(videoOption(QStringLiteral("Size"))->selected, 8);

    // The scripted answers have to be in place before the click that asks for files.
    ScriptedChooser* chooser = scriptChoices(&window);
    chooser->answerFiles({clip});
    widget<QPushButton>(&window, "mpAddFileButton")->click();
    QVERIFY(chooser->allAnswered());
    // Start may come while the row is still being read: the job joins once it is Ready.
    QTRY_COMPARE(jobsModel(&window)->rowCount(), 1);
    auto* formats = widget<QComboBox>(&window, "mpOutputFormatCombo");
    // Looked up by the item's data, so the test does not depend on how the format is worded in the
    // box.
    formats->setCurrentIndex(formats->findData(QStringLiteral("FLV")));
    widget<QPushButton>(&window, "mpStartButton")->click();
    // A real encoder runs here, hence up to 60 seconds instead of the default wait.
    QTRY_COMPARE_WITH_TIMEOUT(jobStatus(&window, 0), int(CJobModel::Complete), 60000);
    // The output lies beside the source with the new extension. Reading its resolution back proves
    // that the saved choice reached the encoder, not only the options.
    const auto converted = probedJob(media.filePath(QStringLiteral("clip.flv")));
    QCOMPARE(converted->resolution(), QStringLiteral("640x480"));
}

KALVENOR_TEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
