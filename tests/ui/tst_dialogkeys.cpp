/*
 * Drives the program's dialogs with simulated key presses and checks how they close, what they
 * store and where the focus goes. Data tables carry a DialogMaker, a function that builds and
 * initialises one dialog, so the same test body serves unlike dialogs. A test makes its dialog,
 * shows it through showWithFocus(), sends a key to the focused widget, then checks signals,
 * visibility or the shared option list held by application(). That list outlives the dialogs, so
 * init() resets the settings before each row. The tests of Media Options find its boxes by their
 * place in the grid.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CMediaOption.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CEncoderOutputDialog.h"
#include "ui/CMessageDialog.h"
#include "ui/COptionsDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

#include <functional>
#include <memory>

using namespace UiTest;

namespace {

using DialogMaker = std::function<std::unique_ptr<QDialog>()>;

// For dialogs that need nothing but init(). The table stores the function and not a dialog: QtTest
// fills a table before it calls init(), so the dialog is built only when its row runs, after the
// reset.
template <class Dialog>
DialogMaker maker()
{
    return [] {
        auto dialog = std::make_unique<Dialog>();
        dialog->init();
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

// Apart from maker() because this constructor takes an argument.
DialogMaker aboutBox()
{
    return [] {
        auto box = std::make_unique<CAboutDialog>(QStringLiteral("https://www.example.com"));
        box->init();
        return std::unique_ptr<QDialog>(std::move(box));
    };
}

// The output is handed over before init(), so the dialog already has its content when it is set
// up.
DialogMaker encoderOutput()
{
    return [] {
        auto dialog = std::make_unique<CEncoderOutputDialog>();
        dialog->setOutput(QStringLiteral("/tmp/clip.avi"), QStringLiteral("Conversion failed!\n"));
        dialog->init();
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

DialogMaker question()
{
    return [] {
        auto dialog = std::make_unique<CMessageDialog>();
        dialog->setQuestion(QStringLiteral("Quit Kalvenor?"), QStringLiteral("Stop and Quit"),
                            QStringLiteral("Keep Converting"));
        dialog->setText(QStringLiteral("A conversion is running. Stop it and quit?"));
        dialog->init();
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

DialogMaker notice()
{
    return [] {
        auto dialog = std::make_unique<CMessageDialog>();
        dialog->setNotice(QStringLiteral("File not added"));
        dialog->setText(QStringLiteral("notes.txt is not a media file Kalvenor reads."));
        dialog->init();
        return std::unique_ptr<QDialog>(std::move(dialog));
    };
}

// A snapshot of the chosen values, video options first and then audio. The order is fixed, so
// comparing two snapshots compares option by option.
QList<qint32> selections()
{
    QList<qint32> selected;
    for (const CMediaOption* each : application()->videoOptions() + application()->audioOptions())
        selected << each->selected;
    return selected;
}

// The option boxes of one half, top to bottom.
QList<QWidget*> optionBoxes(const QDialog& aDialog, const char* apFrame)
{
    QList<QWidget*> boxes;
    auto* grid = qobject_cast<QGridLayout*>(widget<QFrame>(&aDialog, apFrame)->layout());
    for (int row = 0; grid && row < grid->rowCount(); ++row) {
        if (QLayoutItem* item = grid->itemAtPosition(row, 1); item && item->widget())
            boxes << item->widget();
    }
    return boxes;
}

} // namespace

// QtTest keeps table values as meta types, so addColumn and QFETCH need this. It has to stand
// outside the unnamed namespace, because the macro specialises a Qt template.
Q_DECLARE_METATYPE(DialogMaker)

// The keys of every dialog: Return is its default button wherever the focus is, Escape cancels,
// Tab goes in reading order; and the Media Options the chosen format ignores are disabled.
class TestDialogKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // QtTest pairs a test with the slot of the same name plus _data, and runs the test once for
    // each row.
    void returnPressesTheDefaultButton_data();
    void returnPressesTheDefaultButton();
    void returnSavesTheOptionsAndNeverResets_data();
    void returnSavesTheOptionsAndNeverResets();
    void escapeCancels_data();
    void escapeCancels();
    void optionsTabInReadingOrder();
    void optionsTheFormatIgnoresAreDisabled_data();
    void optionsTheFormatIgnoresAreDisabled();

private:
    // Kept out of the private slots, since QtTest would take it for a test there.
    void showWithFocus(QDialog* apDialog, const QByteArray& aFocus);
};

void TestDialogKeys::init()
{
    resetSettings();
}

void TestDialogKeys::showWithFocus(QDialog* apDialog, const QByteArray& aFocus)
{
    apDialog->show();
    apDialog->activateWindow();
    // A widget has the keyboard focus only while its window is active, so the focus is not moved
    // before this. An empty aFocus leaves it where Qt puts it.
    QVERIFY(QTest::qWaitForWindowActive(apDialog));
    if (!aFocus.isEmpty()) {
        QWidget* focus = widget<QWidget>(apDialog, aFocus.constData());
        QVERIFY2(focus, aFocus.constData());
        focus->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focus->hasFocus());
    }
}

void TestDialogKeys::returnPressesTheDefaultButton_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QByteArray>("focus");
    QTest::addColumn<QByteArray>("defaultButton");
    QTest::newRow("Media Options, on Cancel")
        << maker<COptionsDialog>() << QByteArray("mpCancelButton") << QByteArray("mpSaveButton");
    QTest::newRow("Batch Settings, on a box")
        << maker<CBatchSettingsDialog>() << QByteArray("mpSimultaneousCombo")
        << QByteArray("mpSaveButton");
    QTest::newRow("Batch Settings, on Cancel")
        << maker<CBatchSettingsDialog>() << QByteArray("mpCancelButton")
        << QByteArray("mpSaveButton");
    QTest::newRow("Batch Settings, on Clear")
        << maker<CBatchSettingsDialog>() << QByteArray("mpEncoderClearButton")
        << QByteArray("mpSaveButton");
    QTest::newRow("About") << aboutBox() << QByteArray() << QByteArray("mpCloseButton");
    QTest::newRow("Encoder Output")
        << encoderOutput() << QByteArray("mpOutputEdit") << QByteArray("mpCloseButton");
    QTest::newRow("Question, on No")
        << question() << QByteArray("mpNoButton") << QByteArray("mpYesButton");
    QTest::newRow("Notice") << notice() << QByteArray() << QByteArray("mpYesButton");
}

void TestDialogKeys::returnPressesTheDefaultButton()
{
    QFETCH(DialogMaker, make);
    QFETCH(QByteArray, focus);
    QFETCH(QByteArray, defaultButton);
    const std::unique_ptr<QDialog> dialog = make();
    // Asked before the dialog is shown: once it is, a button that is autoDefault, as buttons in a
    // dialog are unless told otherwise, can become the default by gaining the focus and take
    // Return for itself.
    QVERIFY(widget<QPushButton>(dialog.get(), defaultButton.constData())->isDefault());
    showWithFocus(dialog.get(), focus);
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!dialog->isVisible());
}

void TestDialogKeys::returnSavesTheOptionsAndNeverResets_data()
{
    QTest::addColumn<QByteArray>("focus");
    QTest::newRow("on Reset") << QByteArray("mpResetButton");
    QTest::newRow("on Cancel") << QByteArray("mpCancelButton");
    QTest::newRow("on Save") << QByteArray("mpSaveButton");
    // The option boxes are found by place and not by name, so an empty name stands for the first
    // video box, which the test focuses itself.
    QTest::newRow("on an option") << QByteArray();
}

// Return used to press Reset: every choice went back to "No change" and the dialog stayed open.
void TestDialogKeys::returnSavesTheOptionsAndNeverResets()
{
    QFETCH(QByteArray, focus);
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    auto* size = qobject_cast<QComboBox*>(optionBoxes(dialog, "mpVideoFrame").value(0));
    QVERIFY(size);
    showWithFocus(&dialog, focus);
    if (focus.isEmpty()) {
        size->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(size->hasFocus());
    }
    // Entry 3 must come back as selected == 2: the stored value is one less than the box's index,
    // as the first entry is "No change". Had Return pressed Reset or Cancel, the result or the
    // value would differ.
    size->setCurrentIndex(3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(application()->videoOptions().constFirst()->selected, 2);
}

void TestDialogKeys::escapeCancels_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::newRow("Media Options") << maker<COptionsDialog>();
    QTest::newRow("Batch Settings") << maker<CBatchSettingsDialog>();
    QTest::newRow("About") << aboutBox();
    QTest::newRow("Encoder Output") << encoderOutput();
    QTest::newRow("Question") << question();
    QTest::newRow("Notice") << notice();
}

void TestDialogKeys::escapeCancels()
{
    QFETCH(DialogMaker, make);
    const QList<qint32> before = selections();
    const std::unique_ptr<QDialog> dialog = make();
    // Moves each box to its last entry, so that Escape has changes to discard. Dialogs without
    // boxes pass straight through.
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
        box->setCurrentIndex(box->count() - 1);
    showWithFocus(dialog.get(), QByteArray());
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    // No focus was asked for, so possibly no widget has it. The key then goes to the dialog
    // itself, which rejects on Escape.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get(),
                    Qt::Key_Escape);
    QCOMPARE(rejected.count(), 1);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(selections(), before);
}

// The video half from the top, then the audio half, then the buttons from the left: the order
// the eye reads them in, not the order they were made in.
void TestDialogKeys::optionsTabInReadingOrder()
{
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    const QList<QWidget*> expected = optionBoxes(dialog, "mpVideoFrame") +
                                     optionBoxes(dialog, "mpAudioFrame") +
                                     QList<QWidget*>{widget<QWidget>(&dialog, "mpResetButton"),
                                                     widget<QWidget>(&dialog, "mpCancelButton"),
                                                     widget<QWidget>(&dialog, "mpSaveButton")};
    // More than the three buttons, so at least one option box was found.
    QVERIFY(expected.size() > 3);
    showWithFocus(&dialog, QByteArray());
    expected.constFirst()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(expected.constFirst()->hasFocus());
    QList<QWidget*> reached{expected.constFirst()};
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        // An editable box hands the focus to its line edit.
        while (focused && !expected.contains(focused) && focused->parentWidget())
            focused = focused->parentWidget();
        reached << focused;
    }
    QCOMPARE(reached, expected);
}

void TestDialogKeys::optionsTheFormatIgnoresAreDisabled_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("audio");
    QTest::newRow("MP3: no video") << QStringLiteral("MP3") << false << true;
    QTest::newRow("GIF: no sound") << QStringLiteral("GIF") << true << false;
    QTest::newRow("MP4: both") << QStringLiteral("MP4") << true << true;
}

void TestDialogKeys::optionsTheFormatIgnoresAreDisabled()
{
    QFETCH(QString, format);
    QFETCH(bool, video);
    QFETCH(bool, audio);
    COptionsDialog dialog;
    QVERIFY(application()->outputFormat(format));
    // The format is set before init(), as the boxes are expected to be enabled or disabled once
    // that returns.
    dialog.setFormat(application()->outputFormat(format));
    QCOMPARE(dialog.init(), 0);
    for (const auto& [frame, applies] :
         {std::pair{"mpVideoFrame", video}, {"mpAudioFrame", audio}}) {
        const QList<QWidget*> boxes = optionBoxes(dialog, frame);
        QVERIFY(!boxes.isEmpty());
        for (const QWidget* box : boxes) {
            // Both states are checked in full. For MP3, each video box must be disabled with a
            // tool tip beginning "MP3 ", while each audio box must be enabled with no tool tip.
            QCOMPARE(box->isEnabled(), applies);
            if (applies)
                QVERIFY(box->toolTip().isEmpty());
            else
                QVERIFY2(box->toolTip().startsWith(format + QLatin1Char(' ')),
                         qPrintable(box->toolTip()));
        }
    }
}

// Q_OBJECT is used in a .cpp here, so moc's output is included after the class it describes.
KALVENOR_TEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
