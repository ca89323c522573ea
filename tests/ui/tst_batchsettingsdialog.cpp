/*
 * Drives the batch settings dialog through its widgets, found by object name, and checks both what
 * they show and what settings() hands back. A typical test gives a CBatchSettings to
 * setSettings(), clicks or edits, and compares the outcome with same(). Questions for a file or
 * folder go to a ScriptedChooser, whose answers are queued before the click that asks for them.
 * init() calls resetSettings() before each test row. The last test goes through the main window
 * instead, where the dialog runs modally and a save has to reach window.batchSettings().
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CBatchSettings.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CMainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

using namespace UiTest;

// Lets a whole CBatchSettings travel as one column of test data. The macro specialises a template
// of Qt's, so it has to stand outside the unnamed namespace below.
Q_DECLARE_METATYPE(CBatchSettings)

namespace {

// Sets four of the fields; the other ones keep the defaults of CBatchSettings, and a test that
// needs them different assigns them afterwards.
CBatchSettings makeSettings(CBatchSettings::ExistingOutput aExisting, int aSimultaneous,
                            bool aSubfolders, const QString& aEncoder)
{
    CBatchSettings settings;
    settings.mExistingOutput = aExisting;
    settings.mSimultaneousConversions = aSimultaneous;
    settings.mIncludeSubfolders = aSubfolders;
    settings.mEncoderPath = aEncoder;
    return settings;
}

// Compares field by field, and the tests learn of a difference only through this function. A field
// that is added to CBatchSettings has to be added here too, or a dialog that loses it would still
// pass.
bool same(const CBatchSettings& a, const CBatchSettings& b)
{
    return a.mExistingOutput == b.mExistingOutput &&
           a.mSimultaneousConversions == b.mSimultaneousConversions &&
           a.mIncludeSubfolders == b.mIncludeSubfolders && a.mKeepSourceDate == b.mKeepSourceDate &&
           a.mEncoderPath == b.mEncoderPath && a.mTrashSources == b.mTrashSources &&
           a.mBatchEnd == b.mBatchEnd && a.mWatchFolders == b.mWatchFolders;
}

// Keeps the order of the list, so a comparison with the result checks the order of the choices as
// well as their wording.
QStringList itemTexts(const QComboBox* apCombo)
{
    QStringList texts;
    for (int index = 0; index < apCombo->count(); ++index)
        texts << apCombo->itemText(index);
    return texts;
}

} // namespace

// QtTest runs the private slots as tests, apart from initTestCase() and init(), which prepare
// them. A slot whose name ends in _data fills the rows for the slot of the same name without the
// ending, which then runs once for each row.
class TestBatchSettingsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void showsTheDefaults();
    void showsAndReturnsWhatItWasGiven_data();
    void showsAndReturnsWhatItWasGiven();
    void simultaneousConversionsStayWithinTheCores_data();
    void simultaneousConversionsStayWithinTheCores();
    void editedRowsComeBack();
    void encoderChooser_data();
    void encoderChooser();
    void encoderThatCannotStartIsMarked_data();
    void encoderThatCannotStartIsMarked();
    void watchFoldersAreAddedAndRemoved();
    void cancelIsRejected();
    void keysSaveAndCancel_data();
    void keysSaveAndCancel();
    void windowButtonEditsTheWindowsSettings_data();
    void windowButtonEditsTheWindowsSettings();
};

void TestBatchSettingsDialog::initTestCase()
{
    // Set once, before any test builds a dialog: Qt then draws its own dialogs in place of the
    // platform's.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void TestBatchSettingsDialog::init()
{
    resetSettings();
}

void TestBatchSettingsDialog::showsTheDefaults()
{
    CBatchSettingsDialog dialog;
    // init() reports success as 0. No settings are given here, so what follows is what a fresh
    // dialog shows.
    QCOMPARE(dialog.init(), 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Batch Settings"));
    QCOMPARE(dialog.size(), QSize(495, 390));
    auto* existing = widget<QComboBox>(&dialog, "mpExistingOutputCombo");
    QCOMPARE(itemTexts(existing), (QStringList{"Rename", "Skip", "Overwrite"}));
    QCOMPARE(existing->currentText(), QStringLiteral("Rename"));
    auto* simultaneous = widget<QComboBox>(&dialog, "mpSimultaneousCombo");
    // One entry for each core, counting from 1. The max() keeps one entry even if Qt cannot tell
    // the number of cores.
    QCOMPARE(simultaneous->count(), std::max(1, QThread::idealThreadCount()));
    QCOMPARE(simultaneous->itemText(0), QStringLiteral("1"));
    QCOMPARE(simultaneous->currentText(),
             QString::number(CBatchSettings::defaultSimultaneousConversions()));
    QVERIFY(!widget<QCheckBox>(&dialog, "mpIncludeSubfoldersCheckBox")->isChecked());
    QVERIFY(widget<QCheckBox>(&dialog, "mpKeepFileDateCheckBox")->isChecked());
    auto* encoder = widget<QLineEdit>(&dialog, "mpEncoderEdit");
    QVERIFY(encoder->text().isEmpty());
    QVERIFY(encoder->isReadOnly());
    auto* trash = widget<QComboBox>(&dialog, "mpTrashCombo");
    QCOMPARE(itemTexts(trash), (QStringList{"Keep the source", "Move the source to the trash"}));
    QCOMPARE(trash->currentText(), QStringLiteral("Keep the source"));
    auto* end = widget<QComboBox>(&dialog, "mpBatchEndCombo");
    QCOMPARE(itemTexts(end), (QStringList{"Do nothing", "Sleep", "Shut down", "Quit Kalvenor"}));
    QCOMPARE(end->currentText(), QStringLiteral("Do nothing"));
    QCOMPARE(widget<QListWidget>(&dialog, "mpWatchList")->count(), 0);
    // With an empty list there is nothing to remove, so the button has to start disabled.
    QVERIFY(!widget<QPushButton>(&dialog, "mpWatchRemoveButton")->isEnabled());
    // The round trip without any edit: reading the widgets back has to give the same values as a
    // default CBatchSettings.
    QVERIFY(same(dialog.settings(), CBatchSettings()));
}

void TestBatchSettingsDialog::showsAndReturnsWhatItWasGiven_data()
{
    QTest::addColumn<CBatchSettings>("settings");
    QTest::addColumn<QString>("existingText");
    const int cores = CBatchSettings::maximumSimultaneousConversions();
    QTest::newRow("skip, one at a time, subfolders, own encoder")
        << makeSettings(CBatchSettings::Skip, 1, true, QStringLiteral("/opt/ffmpeg/bin/ffmpeg"))
        << "Skip";
    // This row differs from the defaults in the fields makeSettings() leaves alone, so a value the
    // dialog failed to take over or to return would show up in same().
    CBatchSettings everyCore = makeSettings(CBatchSettings::Overwrite, cores, false, QString());
    everyCore.mKeepSourceDate = false;
    everyCore.mTrashSources = true;
    everyCore.mBatchEnd = CBatchSettings::Quit;
    // A watch folder holds the folder, where its output goes, and the format, in that order.
    everyCore.mWatchFolders = {{QStringLiteral("/in"), QStringLiteral("/out"), "MP3"}};
    QTest::newRow("overwrite, every core, the conversion's date") << everyCore << "Overwrite";
}

void TestBatchSettingsDialog::showsAndReturnsWhatItWasGiven()
{
    QFETCH(CBatchSettings, settings);
    QFETCH(QString, existingText);
    CBatchSettingsDialog dialog;
    // The settings go in without a call to init(): setSettings() by itself has to bring the
    // widgets up to date.
    dialog.setSettings(settings);
    QCOMPARE(widget<QComboBox>(&dialog, "mpExistingOutputCombo")->currentText(), existingText);
    QCOMPARE(widget<QComboBox>(&dialog, "mpSimultaneousCombo")->currentText(),
             QString::number(settings.mSimultaneousConversions));
    QCOMPARE(widget<QCheckBox>(&dialog, "mpIncludeSubfoldersCheckBox")->isChecked(),
             settings.mIncludeSubfolders);
    QCOMPARE(widget<QCheckBox>(&dialog, "mpKeepFileDateCheckBox")->isChecked(),
             settings.mKeepSourceDate);
    // The field shows the path with the platform's separators, while settings() has to return it
    // as given. On Windows the first row would show \opt\ffmpeg\bin\ffmpeg and still hand back the
    // form with forward slashes.
    QCOMPARE(widget<QLineEdit>(&dialog, "mpEncoderEdit")->text(),
             QDir::toNativeSeparators(settings.mEncoderPath));
    QVERIFY(same(dialog.settings(), settings));
}

void TestBatchSettingsDialog::simultaneousConversionsStayWithinTheCores_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("shown");
    // The upper bound depends on the machine, so the last row is built from it: with 8 cores, 13
    // is given and 8 is expected.
    const int cores = CBatchSettings::maximumSimultaneousConversions();
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("negative") << -3 << 1;
    QTest::newRow("more than the cores") << cores + 5 << cores;
}

// Settings remembered on a bigger machine still give a choice the list holds.
void TestBatchSettingsDialog::simultaneousConversionsStayWithinTheCores()
{
    QFETCH(int, given);
    QFETCH(int, shown);
    CBatchSettingsDialog dialog;
    dialog.setSettings(makeSettings(CBatchSettings::Rename, given, false, QString()));
    QCOMPARE(widget<QComboBox>(&dialog, "mpSimultaneousCombo")->currentText(),
             QString::number(shown));
    // The clamped number has to come back as well, not just be shown: given -3, the list shows 1
    // and settings() returns 1.
    QCOMPARE(dialog.settings().mSimultaneousConversions, shown);
}

void TestBatchSettingsDialog::editedRowsComeBack()
{
    CBatchSettingsDialog dialog;
    dialog.init();
    auto* existing = widget<QComboBox>(&dialog, "mpExistingOutputCombo");
    // The entry is looked up by its text, so the test does not depend on its position. findText()
    // gives -1 for a text that is not there, which would clear the choice and fail the comparison
    // at the end.
    existing->setCurrentIndex(existing->findText(QStringLiteral("Overwrite")));
    // The first entry is "1", which is why the expected settings below hold one conversion at a
    // time.
    widget<QComboBox>(&dialog, "mpSimultaneousCombo")->setCurrentIndex(0);
    // click() toggles, so the outcome rests on the defaults: subfolders go from off to on, and the
    // file date below from on to off.
    widget<QCheckBox>(&dialog, "mpIncludeSubfoldersCheckBox")->click();
    widget<QCheckBox>(&dialog, "mpKeepFileDateCheckBox")->click();
    widget<QPushButton>(&dialog, "mpSaveButton")->click();
    // The dialog was not started with exec(), yet accepting it still sets the result that is read
    // here.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    CBatchSettings edited = makeSettings(CBatchSettings::Overwrite, 1, true, QString());
    edited.mKeepSourceDate = false;
    QVERIFY(same(dialog.settings(), edited));
}

void TestBatchSettingsDialog::encoderChooser_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("after");
    const QString mine = QStringLiteral("/opt/ffmpeg-7/ffmpeg");
    const QString other = QStringLiteral("/usr/local/bin/ffmpeg");
    QTest::newRow("chosen") << QString() << mine << mine;
    QTest::newRow("chosen again") << mine << other << other;
    // An empty answer stands for a chooser that was cancelled, so the encoder from before has to
    // remain.
    QTest::newRow("cancelled") << mine << QString() << mine;
}

// The chooser starts from the current encoder; a cancelled choice keeps it; the cross returns
// to the search beside the program and on the search path.
void TestBatchSettingsDialog::encoderChooser()
{
    QFETCH(QString, before);
    QFETCH(QString, answer);
    QFETCH(QString, after);
    CBatchSettingsDialog dialog;
    dialog.setSettings(makeSettings(CBatchSettings::Rename, 1, false, before));
    ScriptedChooser chooser;
    chooser.answerProgram(answer);
    // The chooser is handed over before the click, since the browse button asks its question at
    // once and takes the queued answer.
    dialog.setFileChooser(&chooser);
    widget<QPushButton>(&dialog, "mpEncoderBrowseButton")->click();
    // Comparing with a list of one entry checks two things: the question was put exactly once, and
    // it started from the encoder set before. In the first row that start is an empty string.
    QCOMPARE(chooser.programStarts(), QStringList{before});
    QVERIFY(chooser.allAnswered());
    QCOMPARE(dialog.settings().mEncoderPath, after);
    QCOMPARE(widget<QLineEdit>(&dialog, "mpEncoderEdit")->text(), QDir::toNativeSeparators(after));

    // The cross is tried in each row, after the choice, and has to leave the path empty whether
    // that choice was taken or cancelled.
    widget<QPushButton>(&dialog, "mpEncoderClearButton")->click();
    QCOMPARE(dialog.settings().mEncoderPath, QString());
    QVERIFY(widget<QLineEdit>(&dialog, "mpEncoderEdit")->text().isEmpty());
}

void TestBatchSettingsDialog::encoderThatCannotStartIsMarked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("marked");
    QTest::newRow("the default") << "default" << false;
    QTest::newRow("ffmpeg") << "program" << false;
    // The shell can be started, so this row asks for more than a file with permission to run: the
    // program also has to pass for ffmpeg.
    QTest::newRow("a program that is not ffmpeg") << "shell" << true;
    QTest::newRow("a file that cannot run") << "plain file" << true;
    QTest::newRow("a file that is gone") << "missing" << true;
    QTest::newRow("a folder") << "folder" << true;
}

// The path stays as chosen (the user may yet install the encoder there), but says what is wrong.
void TestBatchSettingsDialog::encoderThatCannotStartIsMarked()
{
    QFETCH(QString, kind);
    QFETCH(bool, marked);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString path;
    // Both kinds get the same file with the same content. They differ only in the permission to
    // run added below, so that alone has to decide the mark.
    if (kind == QLatin1String("program") || kind == QLatin1String("plain file")) {
        path = folder.filePath(QStringLiteral("ffmpeg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A small script that answers with a version line in the manner of ffmpeg, so no real
        // encoder has to be installed for this row.
        file.write("#!/bin/sh\necho 'ffmpeg version 9.9-test Copyright (c) the testers'\n");
        file.close();
        if (kind == QLatin1String("program"))
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser));
#ifdef Q_OS_WIN
        QSKIP("Windows tells programs by their suffix, not by a permission");
#endif
    } else if (kind == QLatin1String("shell")) {
        path = QStringLiteral("/bin/sh");
    } else if (kind == QLatin1String("missing")) {
        // The folder "gone" is not created either, so both the file and its parent are missing.
        path = folder.filePath(QStringLiteral("gone/ffmpeg"));
    } else if (kind == QLatin1String("folder")) {
        path = folder.path();
    }
    CBatchSettingsDialog dialog;
    dialog.setSettings(makeSettings(CBatchSettings::Rename, 1, false, path));
    auto* field = widget<QLineEdit>(&dialog, "mpEncoderEdit");
    // A property that was not set reads as an invalid variant, and toBool() makes that false, so
    // the unmarked rows pass whether the dialog sets it to false or leaves it out.
    QCOMPARE(field->property("unusable").toBool(), marked);
    QCOMPARE(field->toolTip().contains(QLatin1String("cannot be used")), marked);
    QCOMPARE(dialog.settings().mEncoderPath, path);
}

// The folder first, then where its files go; a second choice of the same folder replaces it.
void TestBatchSettingsDialog::watchFoldersAreAddedAndRemoved()
{
    CBatchSettingsDialog dialog;
    // The format belongs to a folder from the moment it is added. The change to MP3 further down
    // must therefore leave the folder "drop" at MP4.
    dialog.setWatchFormat(QStringLiteral("MP4"));
    ScriptedChooser chooser;
    dialog.setFileChooser(&chooser);
    auto* add = widget<QPushButton>(&dialog, "mpWatchAddButton");
    auto* list = widget<QListWidget>(&dialog, "mpWatchList");
    // Each full round of adding asks two questions, so two answers are queued for one click: the
    // folder to watch, then the output folder.
    chooser.answerDirectory(QStringLiteral("/media/in"));
    chooser.answerDirectory(QStringLiteral("/media/out"));
    add->click();
    chooser.answerDirectory(QStringLiteral("/media/drop"));
    // Cancelling only the second question still adds the folder. Its output stays empty, which the
    // list words as "beside each file".
    chooser.answerDirectory(QString());
    add->click();
    dialog.setWatchFormat(QStringLiteral("MP3"));
    chooser.answerDirectory(QStringLiteral("/media/in"));
    chooser.answerDirectory(QStringLiteral("/media/out"));
    add->click();
    // Cancelled at once: nothing added.
    chooser.answerDirectory(QString());
    add->click();
    QVERIFY(chooser.allAnswered());
    // "in" was chosen twice and appears once, with the newer format and still in first place,
    // ahead of "drop".
    const QList<CBatchSettings::WatchFolder> expected{{"/media/in", "/media/out", "MP3"},
                                                      {"/media/drop", QString(), "MP4"}};
    QVERIFY(dialog.settings().mWatchFolders == expected);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("in: MP3, into out"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("drop: MP4, beside each file"));
    // The remove button acts on the selected row. With row 0 taken away, mid(1) leaves "drop" as
    // the one folder expected.
    list->setCurrentRow(0);
    widget<QPushButton>(&dialog, "mpWatchRemoveButton")->click();
    QVERIFY(dialog.settings().mWatchFolders == expected.mid(1));
}

void TestBatchSettingsDialog::cancelIsRejected()
{
    CBatchSettingsDialog dialog;
    dialog.init();
    widget<QPushButton>(&dialog, "mpCancelButton")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestBatchSettingsDialog::keysSaveAndCancel_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Return saves") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Enter saves") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestBatchSettingsDialog::keysSaveAndCancel()
{
    QFETCH(int, key);
    QFETCH(int, result);
    CBatchSettingsDialog dialog;
    dialog.init();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QDialog::Rejected is 0, which is also what a dialog holds before it is closed. With -1 put
    // in first, the Escape row passes only if the key really closed the dialog.
    dialog.setResult(-1);
    QTest::keyClick(&dialog, Qt::Key(key));
    QCOMPARE(dialog.result(), result);
}

void TestBatchSettingsDialog::windowButtonEditsTheWindowsSettings_data()
{
    QTest::addColumn<QByteArray>("closingButton");
    QTest::addColumn<bool>("kept");
    QTest::newRow("saved") << QByteArray("mpSaveButton") << true;
    QTest::newRow("cancelled") << QByteArray("mpCancelButton") << false;
}

// The window's button runs the dialog over the window's own settings; the encoder chosen there
// is the one every probe and conversion starts.
void TestBatchSettingsDialog::windowButtonEditsTheWindowsSettings()
{
    QFETCH(QByteArray, closingButton);
    QFETCH(bool, kept);
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    const QString encoder = QStringLiteral("/opt/ffmpeg-7/ffmpeg");
    scriptChoices(&window)->answerProgram(encoder);
    bool ran = false;
    // The click on the window's button does not return until the modal dialog is closed. The work
    // inside the dialog is therefore queued first and runs from the dialog's own event loop.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<CBatchSettingsDialog*>(QApplication::activeModalWidget());
        // QVERIFY in a lambda leaves only the lambda. The flag set after it tells the test outside
        // whether the dialog was found.
        QVERIFY(dialog);
        ran = true;
        auto* existing = widget<QComboBox>(dialog, "mpExistingOutputCombo");
        existing->setCurrentIndex(existing->findText(QStringLiteral("Skip")));
        widget<QCheckBox>(dialog, "mpIncludeSubfoldersCheckBox")->setChecked(true);
        // Takes the program answer that was queued on the window before the dialog opened.
        widget<QPushButton>(dialog, "mpEncoderBrowseButton")->click();
        widget<QPushButton>(dialog, closingButton.constData())->click();
    });
    widget<QPushButton>(&window, "mpBatchSettingsButton")->click();
    QVERIFY(ran);
    // After a save the window holds the three edits and the default number of conversions. After a
    // cancel it has to hold the plain defaults, even though the same edits were made in the
    // dialog.
    const CBatchSettings expected =
        kept ? makeSettings(CBatchSettings::Skip, CBatchSettings::defaultSimultaneousConversions(),
                            true, encoder)
             : CBatchSettings();
    QVERIFY(same(window.batchSettings(), expected));
}

// The class with Q_OBJECT is declared in a source file and not in a header, so the output of moc
// has to be included after it.
KALVENOR_TEST_MAIN(TestBatchSettingsDialog)
#include "tst_batchsettingsdialog.moc"
