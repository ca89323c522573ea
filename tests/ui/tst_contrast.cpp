/*
 * Measures how well the texts of the main window and its dialogs stand out, by drawing them with
 * and without a text and comparing the pixels. textSwitches() collects a window's texts,
 * verifyEveryText() turns each off and on again around two calls to rendering(), readText()
 * reduces the two pictures to one contrast, and verifyReadable() judges it. The job table is
 * blanked through BlankingModel instead, and the guide by emptying its browser. Nothing but the
 * text may change between two pictures, so tests with late results wait for them first.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CMediaOption.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CEncoderOutputDialog.h"
#include "ui/CHelpWindow.h"
#include "ui/CMainWindow.h"
#include "ui/CMessageDialog.h"
#include "ui/COptionsDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cmath>
#include <functional>
#include <memory>

using namespace UiTest;

namespace {

// WCAG 2's relative luminance and contrast ratio.
double luminance(QRgb aColour)
{
    // Turns a channel of 0 to 255 into linear light, since the weights below hold for light and
    // not for the stored values. 255 gives 1.0, but 128 gives only about 0.216.
    const auto channel = [](int aValue) {
        const double value = aValue / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(aColour)) + 0.7152 * channel(qGreen(aColour)) +
           0.0722 * channel(qBlue(aColour));
}

// The order of the colours does not matter, as the lighter one always goes on top. Equal colours
// give 1, black and white give 1.05 / 0.05 = 21, and the 0.05 keeps the division defined for
// black.
double contrast(QRgb aOne, QRgb aOther)
{
    const double one = luminance(aOne);
    const double other = luminance(aOther);
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

// Text and what is behind it, from two renderings of the window: with a widget's text and
// without. The pixels that differ are the text's: a glyph's core pixels carry its full colour,
// its edges (and a caption's halo) a blend with what is behind. The text's contrast is that of its
// cores, the upper tenth of its pixels.
constexpr double kCoreShare = 0.1;

// Both values stay 0 when no pixel differs, so a count of 0 means that no text was seen, not that
// its contrast is poor.
struct Reading
{
    double mContrast = 0;
    qsizetype mTextPixels = 0;
};

// Both images have to be of the same size, because the second is read at the coordinates of the
// first. The area is in image pixels and is clipped to the first image; an empty area gives an
// empty Reading.
Reading readText(const QImage& aWith, const QImage& aWithout, const QRect& aArea)
{
    QList<double> contrasts;
    const QRect area = aArea.intersected(aWith.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb text = aWith.pixel(x, y);
            const QRgb behind = aWithout.pixel(x, y);
            if (text != behind)
                contrasts.append(contrast(text, behind));
        }
    }
    if (contrasts.isEmpty())
        return {};
    std::sort(contrasts.begin(), contrasts.end());
    // The index where the upper tenth begins, so the value returned is the lowest contrast among
    // the cores. With 200 text pixels, 199 * 0.9 = 179.1 picks entry 179; with a single pixel it
    // is entry 0.
    const auto core = qsizetype((contrasts.size() - 1) * (1.0 - kCoreShare));
    return {contrasts.at(core), contrasts.size()};
}

Reading readText(const QImage& aWith, const QImage& aWithout)
{
    return readText(aWith, aWithout, aWith.rect());
}

// Blanks one widget's text for a rendering and gives it back afterwards.
struct TextSwitch
{
    QString mName;
    // Called with false to blank the text and with true to put it back. It holds a plain pointer
    // to the widget, so it may be used only while the window lives.
    std::function<void(bool)> mShow;
};

// Remembers each text as it is at this moment, and that is what gets restored later. A text that
// changes after this call would be overwritten with the old one. A widget is handled by the first
// branch that fits it.
QList<TextSwitch> textSwitches(QWidget* apWindow)
{
    QList<TextSwitch> switches;
    for (QWidget* child : apWindow->findChildren<QWidget*>()) {
        // Tells a child that was hidden itself from one that merely waits for its window to be
        // shown, so this works before show() as well.
        if (!child->isVisibleTo(apWindow))
            continue;
        const QString name =
            QStringLiteral("%1 \"%2\"")
                .arg(QString::fromLatin1(child->metaObject()->className()), child->objectName());
        // A label without text, such as one that holds a picture, gets no switch and is left
        // alone.
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty()) {
            const QString text = label->text();
            switches.append({name + QLatin1Char(' ') + text, [label, text](bool aShow) {
                                 label->setText(aShow ? text : QString());
                             }});
        } else if (auto* button = qobject_cast<QAbstractButton*>(child);
                   button && !button->text().isEmpty()) {
            const QString text = button->text();
            switches.append({name + QLatin1Char(' ') + text, [button, text](bool aShow) {
                                 button->setText(aShow ? text : QString());
                             }});
        } else if (auto* edit = qobject_cast<QLineEdit*>(child); edit && !edit->text().isEmpty()) {
            const QString text = edit->text();
            switches.append({name + QLatin1Char(' ') + text, [edit, text](bool aShow) {
                                 edit->setText(aShow ? text : QString());
                             }});
        } else if (auto* combo = qobject_cast<QComboBox*>(child);
                   combo && !combo->isEditable() && !combo->currentText().isEmpty()) {
            const QString text = combo->currentText();
            // Blanks the entry instead of changing the selection, so the current index stays the
            // same throughout.
            switches.append({name + QLatin1Char(' ') + text, [combo, text](bool aShow) {
                                 combo->setItemText(combo->currentIndex(),
                                                    aShow ? text : QString());
                             }});
        } else if (auto* bar = qobject_cast<QProgressBar*>(child); bar && bar->isTextVisible()) {
            // The bar puts its text together from its format and value, so there is no string to
            // take away; the text as a whole is hidden and shown.
            switches.append({name + QLatin1Char(' ') + bar->text(),
                             [bar](bool aShow) { bar->setTextVisible(aShow); }});
        } else if (auto* output = qobject_cast<QPlainTextEdit*>(child);
                   output && !output->toPlainText().isEmpty()) {
            const QString text = output->toPlainText();
            // The name goes without the text here, which would otherwise put the whole output into
            // a failure message.
            switches.append({name, [output, text](bool aShow) {
                                 const int scrolled = output->verticalScrollBar()->value();
                                 output->setPlainText(aShow ? text : QString());
                                 output->verticalScrollBar()->setValue(scrolled);
                             }});
        }
    }
    return switches;
}

// The table's texts, cells and header alike, blanked through a model that answers no text.
class BlankingModel : public QIdentityProxyModel
{
public:
    // The source model does not change, so the views have to be told by hand that all cells and
    // header sections differ. The range needs at least one row, as index() is invalid for row -1.
    void setBlank(bool aBlank)
    {
        mBlank = aBlank;
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }

    QVariant data(const QModelIndex& aIndex, int aRole) const override
    {
        // Only the displayed text goes. Colours, icons and alignment still come from the source,
        // so the background stays as it was.
        if (mBlank && aRole == Qt::DisplayRole)
            return QString();
        return QIdentityProxyModel::data(aIndex, aRole);
    }

    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override
    {
        if (mBlank && aRole == Qt::DisplayRole)
            return QString();
        return QIdentityProxyModel::headerData(aSection, aOrientation, aRole);
    }

private:
    bool mBlank = false;
};

// The picture is in device pixels, so at 2x it is twice as wide and high as the widget. RGB32 has
// no transparency, which leaves the colour alone to decide whether two pixels differ.
QImage rendering(QWidget* apWindow)
{
    return apWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Every text of the window and its dialogs against what is behind it, at the contrast WCAG AA
// asks of normal text. Run at 1x, at 2x and in German.
class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void idleWindow();
    void batchBar_data();
    void batchBar();
    void jobTable();
    void optionsDialog();
    void batchSettingsDialog();
    void aboutBox();
    void encoderOutputDialog();
    void messageDialog();
    void helpWindow();

private:
    // These helpers stand outside the slots, since QtTest would run them as tests otherwise.
    void verifyEveryText(QWidget* apWindow);
    void verifyReadable(const QString& aName, const Reading& aReading);
    void addFile(CMainWindow& aWindow, const QString& aPath);

    // Holds the clip and is deleted together with the test object, after the last test.
    QTemporaryDir mMedia;
    QString mClip;
};

// Exactly 4.5 passes. On white, the grey 118, 118, 118 reaches about 4.54 and passes, while 119,
// 119, 119 with about 4.48 fails.
constexpr double kLeastContrast = 4.5;

// Runs once before the tests. If the clip cannot be made, QtTest skips the tests altogether,
// including those that need no media.
void TestContrast::initTestCase()
{
    QVERIFY(mMedia.isValid());
    mClip = mMedia.filePath(QStringLiteral("holiday.avi"));
    QVERIFY(makeClip(mClip, 2));
}

// A failed check returns only from this function. The failure is recorded, and a loop in the
// caller goes on to the next text, so one run can name several unreadable ones.
void TestContrast::verifyReadable(const QString& aName, const Reading& aReading)
{
    QVERIFY2(aReading.mTextPixels > 0, qPrintable(aName + QLatin1String(": no text shows")));
    QVERIFY2(aReading.mContrast >= kLeastContrast,
             qPrintable(QStringLiteral("%1: %2:1").arg(aName).arg(aReading.mContrast, 0, 'f', 2)));
}

void TestContrast::verifyEveryText(QWidget* apWindow)
{
    const QList<TextSwitch> switches = textSwitches(apWindow);
    // A window in which no text was found fails, as the loop below would otherwise pass without
    // checking anything.
    QVERIFY(!switches.isEmpty());
    for (const TextSwitch& text : switches) {
        // Drawn anew for each text, after the one before was put back, so the two pictures of a
        // pair differ in one text only.
        const QImage with = rendering(apWindow);
        text.mShow(false);
        const QImage without = rendering(apWindow);
        // Put back before the reading is judged, so the window is whole again whatever the
        // outcome.
        text.mShow(true);
        verifyReadable(text.mName, readText(with, without));
    }
}

// Meant for a window without jobs, since it waits for exactly one row. It also waits for probing
// to end, so the row no longer changes while it is being drawn.
void TestContrast::addFile(CMainWindow& aWindow, const QString& aPath)
{
    ScriptedChooser* chooser = scriptChoices(&aWindow);
    chooser->answerFiles({aPath});
    widget<QPushButton>(&aWindow, "mpAddFileButton")->click();
    QTRY_COMPARE(jobsModel(&aWindow)->rowCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!jobsModel(&aWindow)->isProbing(), kProbeWaitMs);
}

// Covers the window before any file is added. The table has no switch in textSwitches(), so its
// header is left to jobTable().
void TestContrast::idleWindow()
{
    resetSettings();
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    verifyEveryText(&window);
}

void TestContrast::batchBar_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");
    // Empty, the text over the filled part's end, and full (a summary).
    QTest::newRow("starting") << 0 << QStringLiteral("0% - 0:01 elapsed, 0:08 left");
    QTest::newRow("half way") << 50 << QStringLiteral("50% - 0:08 elapsed, 0:08 left");
    QTest::newRow("summary") << 100 << QStringLiteral("12 converted, 1 failed, 3:42");
}

// The bar below the table, over its filled and its empty part.
void TestContrast::batchBar()
{
    QFETCH(int, percent);
    QFETCH(QString, text);
    resetSettings();
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = widget<QProgressBar>(&window, "mpProgressBar");
    // No conversion runs here; the test sets the range, value and text of the bar itself.
    bar->show();
    bar->setRange(0, 100);
    bar->setValue(percent);
    // QProgressBar replaces only %p, %v and %m in its format. The percent sign in "50% - 0:08" is
    // followed by a space and therefore shows as it is.
    bar->setFormat(text);
    const QImage with = rendering(bar);
    bar->setTextVisible(false);
    const QImage without = rendering(bar);
    // Over the filled part and over the empty part, each where the text reaches it.
    const int filled = with.width() * percent / 100;
    // Measured on the picture and not on the widget, so the split is right at 2x too. A picture
    // 400 wide at 50 percent gives columns 0 to 199 and 200 to 399; at 0 or 100 percent one part
    // is empty.
    const QRect filledPart(0, 0, filled, with.height());
    const QRect emptyPart(filled, 0, with.width() - filled, with.height());
    for (const QRect& part : {filledPart, emptyPart}) {
        const Reading reading = readText(with, without, part);
        // A part the text does not reach has nothing to judge and is passed over. The check after
        // the loop makes sure that the text shows somewhere on the bar.
        if (reading.mTextPixels > 0)
            verifyReadable(text, reading);
    }
    QVERIFY(readText(with, without).mTextPixels > 0);
}

void TestContrast::jobTable()
{
    resetSettings();
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    addFile(window, mClip);
    auto* table = widget<QTableView>(&window, "mpTableView");
    // Read before the model is exchanged, because the header sets up its sections anew for another
    // model. With the widths put back, the texts are cut off where the user would see them cut
    // off.
    const QList<int> widths = [table] {
        QList<int> sizes;
        for (int column = 0; column < table->model()->columnCount(); ++column)
            sizes << table->columnWidth(column);
        return sizes;
    }();
    BlankingModel blanking;
    blanking.setSourceModel(table->model());
    table->setModel(&blanking);
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
    // A row as it stands and as it shows selected.
    for (const bool selected : {false, true}) {
        if (selected)
            table->selectRow(0);
        // The cells and the header are drawn separately, so poor contrast in the few header texts
        // cannot be hidden by the many pixels of the cells.
        for (QWidget* part : {static_cast<QWidget*>(table->viewport()),
                              static_cast<QWidget*>(table->horizontalHeader())}) {
            const QImage with = rendering(part);
            blanking.setBlank(true);
            const QImage without = rendering(part);
            blanking.setBlank(false);
            verifyReadable(
                QStringLiteral("%1%2").arg(QString::fromLatin1(part->metaObject()->className()),
                                           selected ? QStringLiteral(", row selected") : QString()),
                readText(with, without));
        }
    }
    // blanking is destroyed before window, so the table gets its own model back while both still
    // exist.
    table->setModel(blanking.sourceModel());
}

void TestContrast::optionsDialog()
{
    resetSettings();
    // Selected before the dialog is built, so that the options appear in it as chosen ones. They
    // belong to the application and outlast the dialog, hence the second reset at the end.
    for (CMediaOption* option : application()->videoOptions())
        option->selected = 1;
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyEveryText(&dialog);
    resetSettings();
}

void TestContrast::batchSettingsDialog()
{
    CBatchSettings settings;
    // A path that does not exist brings the encoder field into its marked state, so the colours of
    // that state are measured.
    settings.mEncoderPath = QStringLiteral("/no/such/encoder");
    CBatchSettingsDialog dialog;
    dialog.setSettings(settings);
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyEveryText(&dialog);
}

void TestContrast::aboutBox()
{
    CAboutDialog box{QStringLiteral("https://www.example.com")};
    QCOMPARE(box.init(), 0);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The version arrives only after the box is shown. Collected earlier, the label's old text
    // would be put back over the new one, or the label could change between two pictures.
    QTRY_VERIFY(widget<QLabel>(&box, "mpEncoderLabel")->text().contains(QLatin1String("version")));
    verifyEveryText(&box);
}

void TestContrast::messageDialog()
{
    CMessageDialog dialog;
    dialog.setQuestion(QStringLiteral("Quit Kalvenor?"), QStringLiteral("Stop and Quit"),
                       QStringLiteral("Keep Converting"));
    // The texts are set before init() and show(), so they are in place when the first picture is
    // taken.
    dialog.setText(QStringLiteral("A conversion is running. Stop it and quit?"));
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyEveryText(&dialog);
}

void TestContrast::encoderOutputDialog()
{
    CEncoderOutputDialog dialog;
    // No encoder runs: the output is given as text, with several lines and a failure at the end.
    dialog.setOutput(QStringLiteral("/home/sam/Videos/beach-trip.avi"),
                     QStringLiteral("Input #0, avi, from 'beach-trip.avi':\n"
                                    "  Duration: 00:00:03.00, start: 0.000000\n"
                                    "Conversion failed!\n"));
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    verifyEveryText(&dialog);
}

void TestContrast::helpWindow()
{
    CHelpWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    verifyEveryText(&window);
    // The guide itself, its headings and links among its words.
    auto* guide = widget<QTextBrowser>(&window, "mpGuideBrowser");
    const QString page = guide->toHtml();
    // Only the viewport is drawn, so a scroll bar that disappears with the emptied page is not
    // counted as text.
    const QImage with = rendering(guide->viewport());
    guide->setHtml(QString());
    const QImage without = rendering(guide->viewport());
    guide->setHtml(page);
    verifyReadable(QStringLiteral("the guide"), readText(with, without));
}

KALVENOR_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
