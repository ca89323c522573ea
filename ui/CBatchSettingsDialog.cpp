#include "CBatchSettingsDialog.h"

#include "app/centerOnScreen.h"
#include "engine/CEncoderLocator.h"
#include "ui/skinDialog.h"
#include "ui_CBatchSettingsDialog.h"

#include <QDir>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>

namespace {

const char* const kRowsStyleSheet =
    "QCheckBox{font: bold 9pt \"Arial\";color: #ffffff;}"
    "QLineEdit{background-color: rgb(22, 9, 30);color: rgb(255, 255, 255);border: 1px solid;"
    "border-top-color:rgb(10,10,10);border-left-color:rgb(10,10,10);"
    "border-bottom-color:rgb(94,94,94);border-right-color:transparent;padding-left: 2px;}"
    "QLineEdit[unusable=\"true\"]{color: rgb(255, 150, 140);}";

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
    mpUi->setupUi(this);
    skinDialog(this, QStringLiteral("BatchSettingsBackground.png"));
    setStyleSheet(styleSheet() + QString::fromLatin1(kRowsStyleSheet));
    skinSaveAndCancel(mpUi->mpSaveButton, mpUi->mpCancelButton);
    mpUi->mpEncoderBrowseButton->setStyleSheet(QString::fromLatin1(kBrowseStyleSheet));
    mpUi->mpEncoderClearButton->setStyleSheet(QString::fromLatin1(kClearStyleSheet));
    useDialogKeys(this, mpUi->mpSaveButton);
    fillChoices();
    setSettings(CBatchSettings());
}

CBatchSettingsDialog::~CBatchSettingsDialog()
{
    delete mpUi;
}

void CBatchSettingsDialog::fillChoices()
{
    mpUi->mpExistingOutputCombo->addItem(tr("Rename"), int(CBatchSettings::Rename));
    mpUi->mpExistingOutputCombo->addItem(tr("Skip"), int(CBatchSettings::Skip));
    mpUi->mpExistingOutputCombo->addItem(tr("Overwrite"), int(CBatchSettings::Overwrite));
    for (int count = 1; count <= CBatchSettings::maximumSimultaneousConversions(); ++count)
        mpUi->mpSimultaneousCombo->addItem(QString::number(count), count);
}

int CBatchSettingsDialog::init()
{
    centerOnScreen(this);
    return 0;
}

void CBatchSettingsDialog::setSettings(const CBatchSettings& aSettings)
{
    mpUi->mpExistingOutputCombo->setCurrentIndex(
        mpUi->mpExistingOutputCombo->findData(int(aSettings.mExistingOutput)));
    const int simultaneous = std::clamp(aSettings.mSimultaneousConversions, 1,
                                        CBatchSettings::maximumSimultaneousConversions());
    mpUi->mpSimultaneousCombo->setCurrentIndex(mpUi->mpSimultaneousCombo->findData(simultaneous));
    mpUi->mpIncludeSubfoldersCheckBox->setChecked(aSettings.mIncludeSubfolders);
    mpUi->mpKeepFileDateCheckBox->setChecked(aSettings.mKeepSourceDate);
    showEncoder(aSettings.mEncoderPath);
}

CBatchSettings CBatchSettingsDialog::settings() const
{
    CBatchSettings settings;
    settings.mExistingOutput =
        CBatchSettings::ExistingOutput(mpUi->mpExistingOutputCombo->currentData().toInt());
    settings.mSimultaneousConversions = mpUi->mpSimultaneousCombo->currentData().toInt();
    settings.mIncludeSubfolders = mpUi->mpIncludeSubfoldersCheckBox->isChecked();
    settings.mKeepSourceDate = mpUi->mpKeepFileDateCheckBox->isChecked();
    settings.mEncoderPath = mEncoderPath;
    return settings;
}

void CBatchSettingsDialog::setFileChooser(CFileChooser* apChooser)
{
    mpFileChooser = apChooser;
}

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
    field->style()->unpolish(field);
    field->style()->polish(field);
}

void CBatchSettingsDialog::on_mpSaveButton_clicked(bool)
{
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
    if (!chosen.isNull())
        showEncoder(QDir::fromNativeSeparators(chosen));
}

void CBatchSettingsDialog::on_mpEncoderClearButton_clicked(bool)
{
    showEncoder(QString());
}
