/*
 * Fills a format box from a preset store in a temporary folder and marks what a made-up encoder
 * cannot do, then checks its rows, signals, list search and preset menu. init() rebuilds folder,
 * store and box for each test, in that order, because each is made from the one before. Choosing a
 * preset also changes the options held by the shared application object, and the tests read the
 * result there. The screenshots run only on request and also open a real main window.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/CApplication.h"
#include "app/CMediaOption.h"
#include "app/CPresetStore.h"
#include "engine/CEncoderCapabilities.h"
#include "ui/CFormatBox.h"
#include "ui/CMainWindow.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace UiTest;

namespace {

// An encoder with everything the shipped presets need but H.265.
CEncoderCapabilities withoutHevc()
{
    // The capabilities are read from text laid out like ffmpeg's own listings, so the result does
    // not depend on an ffmpeg installed on the machine.
    CEncoderCapabilities capabilities;
    capabilities.readVersion(QStringLiteral("ffmpeg version 5.1.9-0+deb12u1 Copyright (c)"));
    capabilities.readMuxers(QStringLiteral("File formats:\n --\n"
                                           "  E mp4             MP4 (MPEG-4 Part 14)\n"
                                           "  E matroska        Matroska\n"
                                           "  E webm            WebM\n"
                                           "  E mp3             MP3 (MPEG audio layer 3)\n"
                                           "  E flac            raw FLAC\n"
                                           "  E opus            Ogg Opus\n"));
    // The first letter tells video (V) from audio (A). libx265 is absent from this list, and that
    // name is what the test of the disabled preset looks for in the reason.
    capabilities.readEncoders(
        QStringLiteral("Encoders:\n ------\n"
                       " V....D libx264              libx264 H.264 (codec h264)\n"
                       " V....D libvpx-vp9           libvpx VP9 (codec vp9)\n"
                       " A..... aac                  AAC (Advanced Audio Coding)\n"
                       " A....D libmp3lame           libmp3lame MP3 (codec mp3)\n"
                       " A....D flac                 FLAC (Free Lossless Audio Codec)\n"
                       " A..... libopus              libopus Opus (codec opus)\n"));
    return capabilities;
}

// Works for a box whose model is a QStandardItemModel, and for a row that exists: neither the cast
// nor item() is checked for null.
bool isEnabled(const QComboBox& aBox, int aRow)
{
    return qobject_cast<const QStandardItemModel*>(aBox.model())->item(aRow)->isEnabled();
}

} // namespace

// The format box with the presets first, as the window shows it.
class TestFormatBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void presetsComeFirstThenAllFormats();
    void presetTheEncoderCannotUseIsDisabledWithTheReason();
    void choosingAPresetTakesItsOptions();
    void typingInTheListFindsAnEntry();
    void presetMenuOffersWhatTheEntryAllows_data();
    void presetMenuOffersWhatTheEntryAllows();
    void screenshots();

private:
    std::unique_ptr<QTemporaryDir> mpDir;
    std::unique_ptr<CPresetStore> mpStore;
    std::unique_ptr<CFormatBox> mpBox;
    CEncoderCapabilities mCapabilities = withoutHevc();
};

void TestFormatBox::init()
{
    // Qt Test calls this before each test function and again before each data row, so a choice
    // made in one row does not carry over to the next.
    resetSettings();
    mpDir = std::make_unique<QTemporaryDir>();
    QVERIFY(mpDir->isValid());
    const CCatalogue& catalogue = application()->catalogue();
    mpStore = std::make_unique<CPresetStore>(catalogue, mpDir->path());
    // save() answers with a text, and an empty one is what counts as success here.
    QCOMPARE(
        mpStore->save(CPreset::current(QStringLiteral("My MP3"), QStringLiteral("MP3"), catalogue)),
        QString());
    mpBox = std::make_unique<CFormatBox>();
    // The rows must be there before markUnusable() can disable any of them.
    mpBox->fill(*mpStore, catalogue);
    mpBox->markUnusable(mCapabilities);
    mpBox->resize(420, 28);
}

void TestFormatBox::presetsComeFirstThenAllFormats()
{
    const CFormatBox& box = *mpBox;
    // The rows are: 0 a heading, 1 to 7 the shipped presets, 8 the user's own preset from init(),
    // 9 the second heading, and the formats from 10 on. With 30 formats the count would be 40. A
    // further shipped preset moves all the numbers after it.
    QCOMPARE(box.itemText(0), QStringLiteral("Presets"));
    QVERIFY(!isEnabled(box, 0));
    QCOMPARE(box.itemText(1), QStringLiteral("Phone and web — MP4 H.264 720p"));
    QCOMPARE(box.itemData(1, CFormatBox::kFormatRole).toString(), QStringLiteral("MP4"));
    // Not a format's own entry: a plain format box's look-up finds the format below.
    QVERIFY(box.itemData(1).isNull());
    QCOMPARE(box.itemText(8), QStringLiteral("My MP3"));
    QCOMPARE(box.itemText(9), QStringLiteral("All formats"));
    QVERIFY(!isEnabled(box, 9));
    QCOMPARE(box.count(), 10 + application()->outputFormatNames().size());
    // findData() searches Qt::UserRole unless told otherwise and returns the first match. A row
    // above 9 therefore shows that no preset answers to MP4 in that role; a missing format gives
    // -1 and fails too.
    QCOMPARE(box.findData(QStringLiteral("MP4")) > 9, true);
    QCOMPARE(box.itemText(box.findData(QStringLiteral("MP4"))),
             QStringLiteral("MP4 - MPEG-4 video (*.mp4)"));
}

void TestFormatBox::presetTheEncoderCannotUseIsDisabledWithTheReason()
{
    // Preset names are kept under a role of their own. A name that is not found gives -1, and 0 is
    // the heading, so a real preset is above 0.
    const int small = mpBox->findData(QStringLiteral("Small — MP4 H.265"), CFormatBox::kPresetRole);
    QVERIFY(small > 0);
    QVERIFY(!isEnabled(*mpBox, small));
    const QString reason = mpBox->itemData(small, Qt::ToolTipRole).toString();
    QVERIFY2(reason.contains(QStringLiteral("libx265")), qPrintable(reason));
    // Rows 1 to 8 are the presets. The headings at 0 and 9 are disabled on purpose and stay out of
    // the loop.
    for (int row = 1; row < 9; ++row) {
        if (row != small)
            QVERIFY2(isEnabled(*mpBox, row), qPrintable(mpBox->itemText(row)));
    }
}

void TestFormatBox::choosingAPresetTakesItsOptions()
{
    // The spy has to exist before the choice, since it counts only signals sent after it was made.
    QSignalSpy applied(mpBox.get(), &CFormatBox::presetApplied);
    // The preset's name has a typographic minus sign and must be given exactly so, while the
    // option compared below has the plain hyphen.
    QVERIFY(mpBox->choosePreset(QStringLiteral("Podcast — Opus 64k mono, loudness −16 LUFS")));
    QCOMPARE(applied.count(), 1);
    QCOMPARE(mpBox->formatName(), QStringLiteral("OPUS"));
    QCOMPARE(application()->optionArguments().simplified(),
             QStringLiteral("-ab 64k -ac 1 -loudness -16"));
    // A format's own entry leaves the options as they are.
    mpBox->setCurrentIndex(mpBox->findData(QStringLiteral("AVI")));
    // setCurrentIndex() does not send activated(), which QComboBox keeps for a choice by the user,
    // so the test sends it itself. The spy's count must stay at 1 afterwards.
    emit mpBox->activated(mpBox->currentIndex());
    QCOMPARE(applied.count(), 1);
    QCOMPARE(mpBox->presetName(), QString());
    QCOMPARE(application()->optionArguments().simplified(),
             QStringLiteral("-ab 64k -ac 1 -loudness -16"));
}

void TestFormatBox::typingInTheListFindsAnEntry()
{
    mpBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpBox.get()));
    mpBox->showPopup();
    QAbstractItemView* list = mpBox->view();
    QTRY_VERIFY(list->isVisible());
    // The letters go to the open list and not to the box's edit field. They must be taken together
    // as one word and without regard to case, so that "music" reaches "Music — MP3 V0".
    QTest::keyClicks(list, QStringLiteral("music"));
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("Music — MP3 V0"));
    mpBox->hidePopup();
}

void TestFormatBox::presetMenuOffersWhatTheEntryAllows_data()
{
    QTest::addColumn<QString>("entry");
    // Save, rename, delete, export, import.
    QTest::addColumn<QList<bool>>("enabled");

    // A shipped preset can be saved anew and exported, but not renamed or deleted.
    QTest::newRow("shipped preset")
        << "Music — FLAC" << QList<bool>{true, false, false, true, true};
    QTest::newRow("own preset") << "My MP3" << QList<bool>{true, true, true, true, true};
    // The empty name stands for a plain format, which leaves just save and import enabled.
    QTest::newRow("format") << "" << QList<bool>{true, false, false, false, true};
}

void TestFormatBox::presetMenuOffersWhatTheEntryAllows()
{
    QFETCH(QString, entry);
    QFETCH(QList<bool>, enabled);
    if (entry.isEmpty())
        mpBox->setCurrentIndex(mpBox->findData(QStringLiteral("MP3")));
    else
        QVERIFY(mpBox->choosePreset(entry));
    // The menu is made without a parent, so the unique_ptr is what deletes it.
    const std::unique_ptr<QMenu> menu(mpBox->createPresetMenu(nullptr));
    QList<bool> shown;
    // Separators are skipped, which leaves one flag per action in menu order. An action added to
    // the menu makes the list longer than the expected five and fails the comparison.
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            shown << action->isEnabled();
    }
    QCOMPARE(shown, enabled);
}

// With KALVENOR_SCREENSHOT_DIR set: the open list, alone and in the window's skin, and the preset
// menu of an own preset.
void TestFormatBox::screenshots()
{
    const QString folder = qEnvironmentVariable("KALVENOR_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("KALVENOR_SCREENSHOT_DIR is not set");
    QVERIFY(mpBox->choosePreset(QStringLiteral("My MP3")));
    mpBox->show();
    QVERIFY(QTest::qWaitForWindowExposed(mpBox.get()));
    mpBox->showPopup();
    QTRY_VERIFY(mpBox->view()->isVisible());
    // The window of the view is the popup around the list, so the picture includes its border.
    // save() returns false when the folder does not exist; the test does not create it.
    QVERIFY(mpBox->view()->window()->grab().save(QDir(folder).filePath("format-box.png")));
    mpBox->hidePopup();
    const std::unique_ptr<QMenu> menu(mpBox->createPresetMenu(nullptr));
    menu->popup(mpBox->mapToGlobal(QPoint(0, mpBox->height())));
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    QVERIFY(menu->grab().save(QDir(folder).filePath("preset-menu.png")));

    // The second picture needs the box inside the real window, because the box built in init() has
    // no parent to take a skin from.
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = widget<CFormatBox>(&window, "mpOutputFormatCombo");
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QVERIFY(box->view()->window()->grab().save(QDir(folder).filePath("main-format-list.png")));
    box->hidePopup();
}

KALVENOR_TEST_MAIN(TestFormatBox)
#include "tst_formatbox.moc"
