/*
 * Shows one combo box for each of the application's audio and video option records and writes the
 * picks back into those same records. The constructor builds and skins the form; init() then has
 * to run once before the dialog is shown, because it creates the boxes and fills the map from box
 * to record. Save walks that map to store the picks, Reset walks it to clear the boxes. Index 0 of
 * a box is "No change", so a box index is the record's value index plus one.
 */
#include "COptionsDialog.h"

#include "app/CApplication.h"
#include "app/CCatalogue.h"
#include "app/CMediaOption.h"
#include "app/centerOnScreen.h"
#include "ui/skinDialog.h"
#include "ui/uiLog.h"
#include "ui_COptionsDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace {

const char* const kResetStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/options_reset.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/options_reset_pressed.png);}";

void setGridMargins(QGridLayout* apGrid, int aHorizontalSpacing)
{
    apGrid->setContentsMargins(26, 16, 16, 16);
    apGrid->setHorizontalSpacing(aHorizontalSpacing);
}

} // namespace

COptionsDialog::COptionsDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , mpUi(new Ui::COptionsDialog)
{
    mpUi->setupUi(this);
    skinDialog(this, QStringLiteral("OptionsBackground.png"));
    skinSaveAndCancel(mpUi->mpSaveButton, mpUi->mpCancelButton);
    mpUi->mpResetButton->setStyleSheet(QString::fromLatin1(kResetStyleSheet));
}

COptionsDialog::~COptionsDialog()
{
    delete mpUi;
}

int COptionsDialog::init()
{
    centerOnScreen(this);

    const QList<CMediaOption*> audioOptions = CApplication::current()->audioOptions();
    // Without audio options the whole audio part is hidden, while the video frame below stays and
    // gets a grid with nothing but a spacer.
    if (audioOptions.isEmpty())
        mpUi->mpAudioWidget->hide();
    else
        mpUi->mpAudioFrame->setLayout(createOptionsGrid(audioOptions, 30));

    const QList<CMediaOption*> videoOptions = CApplication::current()->videoOptions();
    if (videoOptions.isEmpty()) {
        auto* grid = new QGridLayout;
        // The fixed spacer keeps the empty frame wide: 600 pixels plus the side margins of 26 and
        // 16 make the grid ask for 642.
        grid->addItem(new QSpacerItem(600, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1,
                      1);
        grid->setRowStretch(0, 1);
        setGridMargins(grid, 55);
        mpUi->mpVideoFrame->setLayout(grid);
    } else {
        mpUi->mpVideoFrame->setLayout(createOptionsGrid(videoOptions, 55));
    }
    return 0;
}

QGridLayout* COptionsDialog::createOptionsGrid(const QList<CMediaOption*>& aOptions,
                                               int aHorizontalSpacing)
{
    auto* grid = new QGridLayout;
    for (int row = 0; row < aOptions.size(); ++row) {
        CMediaOption* option = aOptions.at(row);
        grid->addWidget(
            new QLabel(QStringLiteral("%1 :").arg(CCatalogue::translated(option->name))), row, 0,
            Qt::AlignLeft);
        QComboBox* combo = createOptionCombo(option);
        grid->addWidget(combo, row, 1);
        // Save and Reset reach the boxes only through this map. It borrows the records; the dialog
        // does not delete them.
        mComboOptions.insert(combo, option);
    }
    grid->setColumnStretch(1, 1);
    // The empty row after the last option takes the spare height, so the options stay together at
    // the top: three options fill rows 0 to 2 and row 3 stretches.
    grid->setRowStretch(aOptions.size(), 1);
    setGridMargins(grid, aHorizontalSpacing);
    grid->setVerticalSpacing(15);
    return grid;
}

QComboBox* COptionsDialog::createOptionCombo(CMediaOption* apOption)
{
    auto* combo = new QComboBox;
    combo->insertItem(0, QIcon(), tr("No change"));
    combo->insertItems(1, apOption->values);
    combo->setMinimumSize(106, 21);
    combo->setMaxVisibleItems(10);
    combo->setEditable(true);
    // The user can pick from the list but not type, so the current index stays that of a list
    // entry, which Save relies on.
    combo->lineEdit()->setReadOnly(true);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A record with selected 2 shows box index 3; a negative one has no choice and leaves the box
    // at index 0.
    if (apOption->selected >= 0)
        combo->setCurrentIndex(apOption->selected + 1);
    return combo;
}

void COptionsDialog::on_mpSaveButton_clicked(bool)
{
    // Keeping the earlier choice under "No change" would make a remembered choice permanent
    // while the box says otherwise.
    for (auto it = mComboOptions.cbegin(); it != mComboOptions.cend(); ++it)
        it.value()->selected = it.key()->currentIndex() - 1;
    // Logged after the loop, so the arguments already reflect the new choices.
    qCDebug(lcUi) << CApplication::current()->optionArguments();
    // Accepted, so the window knows the choices changed.
    accept();
}

void COptionsDialog::on_mpCancelButton_clicked(bool)
{
    close();
}

void COptionsDialog::on_mpResetButton_clicked(bool)
{
    // Only the boxes change. The records keep their choices until Save, so Cancel still drops a
    // reset.
    for (QComboBox* combo : mComboOptions.keys())
        combo->setCurrentIndex(0);
}
