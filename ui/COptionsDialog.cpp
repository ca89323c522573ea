/*
 * Builds one grid of labels and combo boxes for the video options and one for the audio options,
 * from records the application shares, and writes the choices back on Save. init() fills the grids
 * first, because disabling an unused half and setting the tab order both look for widgets already
 * placed in the frames. The first row of a box stands for no choice, so rows and recorded places
 * differ by one.
 */
#include "COptionsDialog.h"

#include "app/CApplication.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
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
    // Return saves; Reset, which throws every choice away, only by its own button.
    useDialogKeys(this, mpUi->mpSaveButton);
}

// Only the pointer is kept and init() reads through it, so the format must live until then; a call
// after init() changes nothing on screen.
void COptionsDialog::setFormat(const CFormatInfo* apFormat)
{
    mpFormat = apFormat;
}

COptionsDialog::~COptionsDialog()
{
    delete mpUi;
}

// To be called once for each dialog: a frame that already has a layout refuses a second one.
int COptionsDialog::init()
{
    centerOnScreen(this);

    const QList<CMediaOption*> audioOptions = CApplication::current()->audioOptions();
    if (audioOptions.isEmpty())
        mpUi->mpAudioWidget->hide();
    else
        mpUi->mpAudioFrame->setLayout(createOptionsGrid(audioOptions, 30));

    const QList<CMediaOption*> videoOptions = CApplication::current()->videoOptions();
    if (videoOptions.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->addItem(new QSpacerItem(600, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1,
                      1);
        grid->setRowStretch(0, 1);
        setGridMargins(grid, 55);
        mpUi->mpVideoFrame->setLayout(grid);
    } else {
        mpUi->mpVideoFrame->setLayout(createOptionsGrid(videoOptions, 55));
    }
    if (mpFormat) {
        // The lists are compared whole: audio alone disables the video half, video alone the audio
        // half, subtitle alone both, while a list of two entries disables neither.
        const QStringList needs = mpFormat->needs;
        if (needs == QStringList{QStringLiteral("audio")} ||
            needs == QStringList{QStringLiteral("subtitle")})
            disableUnused(
                mpUi->mpVideoFrame,
                tr("%1 holds no video: the video options do not apply to it.").arg(mpFormat->name));
        if (needs == QStringList{QStringLiteral("video")} ||
            needs == QStringList{QStringLiteral("subtitle")})
            disableUnused(
                mpUi->mpAudioFrame,
                tr("%1 holds no sound: the audio options do not apply to it.").arg(mpFormat->name));
    }
    orderTabs();
    return 0;
}

void COptionsDialog::disableUnused(QWidget* apHalf, const QString& aReason)
{
    // The search also goes into nested children, such as the line edit inside a combo box.
    // Disabled boxes stay in mComboOptions, so Save and Reset still reach them.
    for (QWidget* child : apHalf->findChildren<QWidget*>()) {
        child->setEnabled(false);
        child->setToolTip(aReason);
    }
    // Between the rows too.
    apHalf->setToolTip(aReason);
}

// In reading order: the video half from the top, then the audio half, then the buttons from the
// left.
void COptionsDialog::orderTabs()
{
    QList<QWidget*> order;
    for (QFrame* half : {mpUi->mpVideoFrame, mpUi->mpAudioFrame}) {
        const auto* grid = qobject_cast<QGridLayout*>(half->layout());
        // A half without a grid is passed over. Column 1 is where createOptionsGrid() puts the
        // boxes; rows with no widget there, such as its stretching last row, are skipped.
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            if (QLayoutItem* item = grid->itemAtPosition(row, 1); item && item->widget())
                order.append(item->widget());
        }
    }
    order << mpUi->mpResetButton << mpUi->mpCancelButton << mpUi->mpSaveButton;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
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
        mComboOptions.insert(combo, option);
    }
    grid->setColumnStretch(1, 1);
    // This row lies after the last option: with three options in rows 0 to 2, the empty row 3
    // takes the spare height and the options stay together at the top.
    grid->setRowStretch(aOptions.size(), 1);
    setGridMargins(grid, aHorizontalSpacing);
    grid->setVerticalSpacing(15);
    return grid;
}

QComboBox* COptionsDialog::createOptionCombo(CMediaOption* apOption)
{
    auto* combo = new QComboBox;
    // An option whose default is a named step names the one the encoder takes without a choice.
    combo->insertItem(0, QIcon(),
                      apOption->defaultText.isEmpty()
                          ? tr("No change")
                          : CCatalogue::translated(apOption->defaultText));
    // Shown in the user's language; the choice is kept by its place in the list.
    for (const QString& value : apOption->values)
        combo->addItem(CCatalogue::translated(value));
    combo->setMinimumSize(106, 21);
    combo->setMaxVisibleItems(10);
    combo->setEditable(true);
    // The box is editable but takes no typed text, so a choice can only be a row of the list,
    // which saving by row relies on.
    combo->lineEdit()->setReadOnly(true);
    combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The record counts the values alone, the box also its first row: a recorded 2 is shown as row
    // 3. At -1 the first row, current since it was inserted, stays.
    if (apOption->selected >= 0)
        combo->setCurrentIndex(apOption->selected + 1);
    return combo;
}

// Undoes the shift made in createOptionCombo(): row 3 is recorded as 2, and row 0 as -1, no
// choice.
void COptionsDialog::on_mpSaveButton_clicked(bool)
{
    // Keeping the earlier choice under "No change" would make a remembered choice permanent
    // while the box says otherwise.
    for (auto it = mComboOptions.cbegin(); it != mComboOptions.cend(); ++it)
        it.value()->selected = it.key()->currentIndex() - 1;
    qCDebug(lcUi) << CApplication::current()->optionArguments();
    // Accepted, so the window knows the choices changed.
    accept();
}

void COptionsDialog::on_mpCancelButton_clicked(bool)
{
    close();
}

// Only the boxes change here; the records follow at Save, so Cancel after Reset keeps the earlier
// choices.
void COptionsDialog::on_mpResetButton_clicked(bool)
{
    for (QComboBox* combo : mComboOptions.keys())
        combo->setCurrentIndex(0);
}
