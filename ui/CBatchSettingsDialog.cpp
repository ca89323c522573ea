/*
 * Edits a copy of the batch settings and hands it back on request; nothing here writes to the
 * caller's object. The combo and check boxes hold their values themselves, while the encoder path
 * and the watch folders live in members and their widgets merely display them. Setting the encoder
 * or changing the watch folders therefore goes through a member first and then through
 * showEncoder() or showWatchFolders(). The choices must be filled before any settings are loaded,
 * since setSettings() selects rows by the data stored with them.
 */
#include "CBatchSettingsDialog.h"

#include "app/centerOnScreen.h"
#include "engine/CEncoderLocator.h"
#include "ui/skinDialog.h"
#include "ui_CBatchSettingsDialog.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace {

// The unusable="true" rule matches the dynamic property that showEncoder() sets on the encoder
// field.
const char* const kRowsStyleSheet =
    "QCheckBox{font: bold 9pt \"Arial\";color: #ffffff;}"
    "QLineEdit{background-color: rgb(22, 9, 30);color: rgb(255, 255, 255);border: 1px solid;"
    "border-top-color:rgb(10,10,10);border-left-color:rgb(10,10,10);"
    "border-bottom-color:rgb(94,94,94);border-right-color:transparent;padding-left: 2px;}"
    "QLineEdit[unusable=\"true\"]{color: rgb(255, 150, 140);}"
    "QListWidget{background-color: rgb(22, 9, 30);color: rgb(255, 255, 255);border: 1px solid;"
    "border-top-color:rgb(10,10,10);border-left-color:rgb(10,10,10);"
    "border-bottom-color:rgb(94,94,94);border-right-color:transparent;font: 8pt \"Arial\";}"
    "QListWidget::item:selected{background-color: rgb(118, 70, 150);}";

const char* const kBrowseStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/batch_browse.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/batch_browse_pressed.png);}";

const char* const kClearStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/batch_clear.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/batch_clear_pressed.png);}";

} // namespace

CBatchSettingsDialog::CBatchSettingsDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , mpUi(new Ui::CBatchSettingsDialog)
{
    // Also connects the on_..._clicked slots by object name, so a button renamed in the form
    // without its slot stops working with no compile error.
    mpUi->setupUi(this);
    skinDialog(this, QStringLiteral("BatchSettingsBackground.png"));
    // setStyleSheet() replaces the whole sheet, so the present one is read back and kept in front.
    setStyleSheet(styleSheet() + QString::fromLatin1(kRowsStyleSheet));
    skinSaveAndCancel(mpUi->mpSaveButton, mpUi->mpCancelButton);
    mpUi->mpEncoderBrowseButton->setStyleSheet(QString::fromLatin1(kBrowseStyleSheet));
    mpUi->mpEncoderClearButton->setStyleSheet(QString::fromLatin1(kClearStyleSheet));
    mpUi->mpWatchAddButton->setStyleSheet(QString::fromLatin1(kBrowseStyleSheet));
    mpUi->mpWatchRemoveButton->setStyleSheet(QString::fromLatin1(kClearStyleSheet));
    // A long row is shortened in its middle instead of scrolled, which keeps the folder's name at
    // the start and the destination at the end in view.
    mpUi->mpWatchList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mpUi->mpWatchList->setTextElideMode(Qt::ElideMiddle);
    useDialogKeys(this, mpUi->mpSaveButton);
    // Must come before setSettings(): in an empty combo box findData() gives -1 and nothing would
    // be selected.
    fillChoices();
    setSettings(CBatchSettings());
}

CBatchSettingsDialog::~CBatchSettingsDialog()
{
    // The Ui object is no QObject, so no parent deletes it; the widgets it points to go with the
    // dialog.
    delete mpUi;
}

// Each row carries its value as data and settings() reads that, so the texts can be translated
// freely.
void CBatchSettingsDialog::fillChoices()
{
    mpUi->mpExistingOutputCombo->addItem(tr("Rename"), int(CBatchSettings::Rename));
    mpUi->mpExistingOutputCombo->addItem(tr("Skip"), int(CBatchSettings::Skip));
    mpUi->mpExistingOutputCombo->addItem(tr("Overwrite"), int(CBatchSettings::Overwrite));
    // Has a row for every count from 1 to the maximum, the same range setSettings() clamps to.
    for (int count = 1; count <= CBatchSettings::maximumSimultaneousConversions(); ++count)
        mpUi->mpSimultaneousCombo->addItem(QString::number(count), count);
    // The order matters here: setSettings() picks row 0 for false and row 1 for true, while
    // settings() reads the data.
    mpUi->mpTrashCombo->addItem(tr("Keep the source"), false);
    mpUi->mpTrashCombo->addItem(tr("Move the source to the trash"), true);
    mpUi->mpBatchEndCombo->addItem(tr("Do nothing"), int(CBatchSettings::DoNothing));
    mpUi->mpBatchEndCombo->addItem(tr("Sleep"), int(CBatchSettings::Sleep));
    mpUi->mpBatchEndCombo->addItem(tr("Shut down"), int(CBatchSettings::ShutDown));
    mpUi->mpBatchEndCombo->addItem(tr("Quit Kalvenor"), int(CBatchSettings::Quit));
}

// Centring is left to this call, not done by the constructor. The result is always 0.
int CBatchSettingsDialog::init()
{
    centerOnScreen(this);
    return 0;
}

void CBatchSettingsDialog::setSettings(const CBatchSettings& aSettings)
{
    mpUi->mpExistingOutputCombo->setCurrentIndex(
        mpUi->mpExistingOutputCombo->findData(int(aSettings.mExistingOutput)));
    // A count without a row could not be selected. With a maximum of 4, a stored 9 is shown as 4
    // and a stored 0 as 1, and settings() then returns the clamped count.
    const int simultaneous = std::clamp(aSettings.mSimultaneousConversions, 1,
                                        CBatchSettings::maximumSimultaneousConversions());
    mpUi->mpSimultaneousCombo->setCurrentIndex(mpUi->mpSimultaneousCombo->findData(simultaneous));
    mpUi->mpIncludeSubfoldersCheckBox->setChecked(aSettings.mIncludeSubfolders);
    mpUi->mpKeepFileDateCheckBox->setChecked(aSettings.mKeepSourceDate);
    showEncoder(aSettings.mEncoderPath);
    mpUi->mpTrashCombo->setCurrentIndex(aSettings.mTrashSources ? 1 : 0);
    mpUi->mpBatchEndCombo->setCurrentIndex(
        mpUi->mpBatchEndCombo->findData(int(aSettings.mBatchEnd)));
    mWatchFolders = aSettings.mWatchFolders;
    showWatchFolders();
}

CBatchSettings CBatchSettingsDialog::settings() const
{
    CBatchSettings settings;
    settings.mExistingOutput =
        CBatchSettings::ExistingOutput(mpUi->mpExistingOutputCombo->currentData().toInt());
    settings.mSimultaneousConversions = mpUi->mpSimultaneousCombo->currentData().toInt();
    settings.mIncludeSubfolders = mpUi->mpIncludeSubfoldersCheckBox->isChecked();
    settings.mKeepSourceDate = mpUi->mpKeepFileDateCheckBox->isChecked();
    // Taken from the member, since the field's text has native separators.
    settings.mEncoderPath = mEncoderPath;
    settings.mTrashSources = mpUi->mpTrashCombo->currentData().toBool();
    settings.mBatchEnd = CBatchSettings::BatchEnd(mpUi->mpBatchEndCombo->currentData().toInt());
    settings.mWatchFolders = mWatchFolders;
    return settings;
}

// Applies to folders added from now on; those already listed keep the format they were added with.
void CBatchSettingsDialog::setWatchFormat(const QString& aFormatName)
{
    mWatchFormat = aFormatName;
}

// Rebuilds the whole list in the order of mWatchFolders, so a row number is also an index into it.
// Removing a folder relies on that. The selection is lost on the way.
void CBatchSettingsDialog::showWatchFolders()
{
    mpUi->mpWatchList->clear();
    for (const CBatchSettings::WatchFolder& folder : qAsConst(mWatchFolders)) {
        // A folder D:/Clips converted to MP4 with output E:/Done reads "Clips: MP4, into Done";
        // with no output folder it ends in "beside each file".
        const QString output = folder.mOutputFolder.isEmpty()
                                   ? tr("beside each file")
                                   : tr("into %1").arg(QDir(folder.mOutputFolder).dirName());
        // Passing all values to one arg() call keeps a "%2" inside a folder's name from being
        // replaced in turn. The list given as parent takes in the item and owns it.
        auto* item = new QListWidgetItem(
            tr("%1: %2, %3").arg(QDir(folder.mFolder).dirName(), folder.mFormat, output),
            mpUi->mpWatchList);
        // The whole paths, which the row has no room for.
        item->setToolTip(
            tr("%1 to %2, %3")
                .arg(QDir::toNativeSeparators(folder.mFolder), folder.mFormat,
                     folder.mOutputFolder.isEmpty()
                         ? output
                         : tr("into %1").arg(QDir::toNativeSeparators(folder.mOutputFolder))));
    }
    // Enabled even when no row is selected; the remove slot checks the row itself.
    mpUi->mpWatchRemoveButton->setEnabled(!mWatchFolders.isEmpty());
}

// The output folder is asked second; cancelling it puts the results beside their sources.
void CBatchSettingsDialog::on_mpWatchAddButton_clicked(bool)
{
    const QString folder = mpFileChooser->chooseDirectory(this, tr("Choose the Folder to Watch"));
    // Null means the user cancelled. Without a format the entry would have nothing to convert to,
    // so it is dropped before the second question.
    if (folder.isNull() || mWatchFormat.isEmpty())
        return;
    const QString output = mpFileChooser->chooseDirectory(
        this, tr("Choose Where Its Files Go (Cancel: beside each file)"));
    // Folders are stored with forward slashes, so the new path has to be in that form before it is
    // compared with them.
    const QString watched = QDir::fromNativeSeparators(folder);
    const auto known =
        std::find_if(mWatchFolders.begin(), mWatchFolders.end(),
                     [&watched](const auto& aOther) { return aOther.mFolder == watched; });
    const CBatchSettings::WatchFolder chosen{
        watched, output.isNull() ? QString() : QDir::fromNativeSeparators(output), mWatchFormat};
    // A folder is listed once: choosing it again replaces its output and format in place, and it
    // keeps its row.
    if (known != mWatchFolders.end())
        *known = chosen;
    else
        mWatchFolders.append(chosen);
    showWatchFolders();
    // The rebuild cleared the selection, so the entry just added or replaced is looked up and
    // selected.
    mpUi->mpWatchList->setCurrentRow(int(mWatchFolders.indexOf(chosen)));
}

void CBatchSettingsDialog::on_mpWatchRemoveButton_clicked(bool)
{
    const int row = mpUi->mpWatchList->currentRow();
    // currentRow() is -1 when no row is selected.
    if (row < 0 || row >= mWatchFolders.size())
        return;
    mWatchFolders.removeAt(row);
    showWatchFolders();
}

void CBatchSettingsDialog::setFileChooser(CFileChooser* apChooser)
{
    // The slots call it unchecked, so it must not be null and must live as long as the dialog can
    // ask.
    mpFileChooser = apChooser;
}

// Sets the path, the field, its tooltip and its colour together, for loaded settings as well as
// for a new choice. An empty path is not checked and counts as usable.
void CBatchSettingsDialog::showEncoder(const QString& aPath)
{
    mEncoderPath = aPath;
    const QString shown = QDir::toNativeSeparators(aPath);
    // Said at once, rather than by every job failing to start.
    const QString refusal = aPath.isEmpty() ? QString() : CEncoderLocator::refusal(aPath);
    const bool unusable = !refusal.isEmpty();
    QLineEdit* field = mpUi->mpEncoderEdit;
    field->setText(shown);
    field->setToolTip(unusable ? tr("%1 cannot be used: %2").arg(shown, refusal) : shown);
    field->setProperty("unusable", unusable);
    // Style sheet rules that depend on a property are not evaluated again when it changes;
    // polishing the field anew applies the right colour.
    field->style()->unpolish(field);
    field->style()->polish(field);
}

void CBatchSettingsDialog::on_mpSaveButton_clicked(bool)
{
    // Just closes the dialog as accepted; the caller fetches the values with settings().
    accept();
}

void CBatchSettingsDialog::on_mpCancelButton_clicked(bool)
{
    reject();
}

void CBatchSettingsDialog::on_mpEncoderBrowseButton_clicked(bool)
{
    const QString chosen =
        mpFileChooser->chooseProgram(this, tr("Choose the Encoder"), mEncoderPath);
    // Cancelling gives a null string and keeps the present encoder.
    if (!chosen.isNull())
        showEncoder(QDir::fromNativeSeparators(chosen));
}

void CBatchSettingsDialog::on_mpEncoderClearButton_clicked(bool)
{
    // An empty path stands for no chosen encoder.
    showEncoder(QString());
}
