#include "CBatchPanel.h"

#include "app/CApplication.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "app/CPresetStore.h"
#include "app/skinPixmap.h"
#include "engine/CBatchReport.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CEncoderLocator.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CFileChooser.h"
#include "ui/CFormatBox.h"
#include "ui/COptionsDialog.h"
#include "ui/CSkinButton.h"
#include "ui/restyle.h"
#include "ui/uiLog.h"
#include "ui_CMainWindow.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleHints>

namespace {

const char* const kConvertStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/convert.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/convert_pressed.png);}";

const char* const kStopStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/stop.png);}"
    "QPushButton:pressed{border: none;background-image: "
    "url(:/quorvex/images/video/stop_pressed.png);}";

// Offered first where the encoder can write it: what a new user most likely wants.
const char* const kDefaultFormat = "MP4";

} // namespace

CBatchPanel::CBatchPanel(QWidget& aWindow, Ui::CMainWindow& aUi, ChooserSource aChooser)
    : QObject(&aWindow)
    , mWindow(aWindow)
    , mUi(aUi)
    , mChooser(std::move(aChooser))
{
    keepFormatTextFromItsStart();
    mUi.mpOptionsButton->setIcon(QIcon(skinPixmap(QStringLiteral("AdvancedOptions.png"))));
    mUi.mpOpenFolderButton->setIcon(QIcon(skinPixmap(QStringLiteral("OpenOutFolder.png"))));
    mUi.mpBatchSettingsButton->setIcon(QIcon(skinPixmap(QStringLiteral("batch_settings.png"))));
    showStartLook(false);
    mUi.mpProgressBar->hide();
    mUi.mpProgressLabel->hide();
    mUi.label_4->hide();
    // The bar says how the batch goes, its percentage among it, and at its end the summary.
    // Beside Help, About and Batch Settings it takes the width left in the band; the labels
    // that would name it and repeat its percentage get none.
    mUi.mpProgressBar->setTextVisible(true);
    mUi.mpProgressBar->setMinimumWidth(0);
    mUi.mpProgressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mUi.helpAboutHLayout->setStretchFactor(mUi.mpProgressBar, 1);

    constexpr int kClockTickMs = 1000;
    mBatchClock.setInterval(kClockTickMs);
    connect(&mBatchClock, &QTimer::timeout, this, &CBatchPanel::showBatchClock);
    connect(&mCapabilitiesWatcher, &QFutureWatcher<CEncoderCapabilities>::finished, this,
            &CBatchPanel::onCapabilitiesRead);
    connect(mUi.mpOpenFolderButton, &QPushButton::clicked, this,
            &CBatchPanel::chooseOutputDirectory);
    connect(mUi.mpStartButton, &QPushButton::clicked, this, &CBatchPanel::startOrStop);
    connect(mUi.mpOptionsButton, &QPushButton::clicked, this, &CBatchPanel::showOptions);
    connect(mUi.mpBatchSettingsButton, &QPushButton::clicked, this,
            &CBatchPanel::showBatchSettings);
    connect(mUi.mpOutputFormatCombo, &QComboBox::currentIndexChanged, this, &CBatchPanel::changed);
    connect(mUi.mpOutputDirectoryEdit, &QLineEdit::textChanged, this, &CBatchPanel::changed);
    connect(mUi.mpSaveDirectoryCheckBox, &QCheckBox::toggled, this, &CBatchPanel::changed);
}

// The reading runs the encoder; no child process outlives the window.
CBatchPanel::~CBatchPanel()
{
    mCapabilitiesWatcher.waitForFinished();
}

void CBatchPanel::attach(CConversionEngine& aEngine, const CJobsTableModel& aJobs)
{
    mpEngine = &aEngine;
    mpJobs = &aJobs;
    connect(mpEngine, &CConversionEngine::jobDescribed, this, &CBatchPanel::onJobDescribed);
    connect(mpEngine, &CConversionEngine::progress, this, &CBatchPanel::progress);
    connect(mpEngine, &CConversionEngine::progressMaximumChanged, this,
            &CBatchPanel::progressMaximumChanged);
    connect(mpEngine, &CConversionEngine::finished, this, &CBatchPanel::onBatchFinished);
    connect(mpEngine, &CConversionEngine::started, this, &CBatchPanel::onBatchStarted);
    fillOutputFormats();
    if (CApplication::current()->videoOptions().isEmpty() &&
        CApplication::current()->audioOptions().isEmpty())
        mUi.mpOptionsButton->hide();
}

// The box is a label the user cannot type into. A line edit shows the end of a text wider than
// itself, as if it had just been typed: this one shows the start of its format's name, however
// the text was set or the box took focus.
void CBatchPanel::keepFormatTextFromItsStart()
{
    QLineEdit* edit = mUi.mpOutputFormatCombo->lineEdit();
    edit->setReadOnly(true);
    connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit] {
        if (edit->cursorPosition() != 0)
            edit->setCursorPosition(0);
    });
}

QString CBatchPanel::format() const
{
    return mUi.mpOutputFormatCombo->formatName();
}

void CBatchPanel::setFormat(const QString& aName)
{
    const int format = mUi.mpOutputFormatCombo->findData(aName);
    if (format >= 0)
        mUi.mpOutputFormatCombo->setCurrentIndex(format);
}

QString CBatchPanel::outputDirectory() const
{
    return mUi.mpOutputDirectoryEdit->text();
}

void CBatchPanel::setOutputDirectory(const QString& aDirectory)
{
    mUi.mpOutputDirectoryEdit->setText(aDirectory);
}

bool CBatchPanel::savesBesideSource() const
{
    return mUi.mpSaveDirectoryCheckBox->isChecked();
}

void CBatchPanel::setSavesBesideSource(bool aBeside)
{
    mUi.mpSaveDirectoryCheckBox->setChecked(aBeside);
}

void CBatchPanel::fillOutputFormats()
{
    const CCatalogue& catalogue = CApplication::current()->catalogue();
    mpPresets = std::make_unique<CPresetStore>(catalogue);
    mUi.mpOutputFormatCombo->fill(*mpPresets, catalogue);
    // A preset chosen changes the options, which are remembered as the format is.
    connect(mUi.mpOutputFormatCombo, &CFormatBox::presetApplied, this, &CBatchPanel::changed);
    selectDefaultFormat();
}

void CBatchPanel::readCapabilities()
{
    QList<const CFormatInfo*> formats;
    const CApplication* app = CApplication::current();
    for (const QString& name : app->outputFormatNames()) {
        if (const CFormatInfo* format = app->outputFormat(name))
            formats << format;
    }
    mCapabilitiesAsked = true;
    // A reading of another encoder runs it still; none is left running behind the window.
    mCapabilitiesWatcher.waitForFinished();
    mCapabilitiesWatcher.setFuture(CCapabilitiesReader::readOnce(
        CEncoderLocator::locate(QStringLiteral("ffmpeg"), mBatchSettings.mEncoderPath),
        CFormatSupport::muxersOf(formats), CFormatSupport::encodersOf(formats)));
}

void CBatchPanel::onCapabilitiesRead()
{
    mCapabilities = mCapabilitiesWatcher.result();
    markUnwritableFormats();
    // The user may have chosen a format meanwhile; only one that cannot be written is replaced.
    const auto* model = qobject_cast<const QStandardItemModel*>(mUi.mpOutputFormatCombo->model());
    const int current = mUi.mpOutputFormatCombo->currentIndex();
    if (current >= 0 && !model->item(current)->isEnabled())
        selectDefaultFormat();
}

void CBatchPanel::markUnwritableFormats()
{
    mUi.mpOutputFormatCombo->markUnusable(mCapabilities);
}

// The default format when it can be written, else the first one that can.
void CBatchPanel::selectDefaultFormat()
{
    QComboBox* combo = mUi.mpOutputFormatCombo;
    const auto* model = qobject_cast<const QStandardItemModel*>(combo->model());
    const auto writable = [model](int aRow) { return model->item(aRow)->isEnabled(); };
    const int preferred = combo->findData(QString::fromLatin1(kDefaultFormat));
    if (preferred >= 0 && writable(preferred)) {
        combo->setCurrentIndex(preferred);
        return;
    }
    for (int row = 0; row < combo->count(); ++row) {
        if (writable(row)) {
            combo->setCurrentIndex(row);
            return;
        }
    }
}

void CBatchPanel::chooseOutputDirectory()
{
    const QString directory = mChooser()->chooseDirectory(&mWindow, tr("Open Directory"));
    if (directory.isNull())
        return;
    mUi.mpOutputDirectoryEdit->setText(directory);
    // A folder chosen on purpose would otherwise be ignored without a word.
    mUi.mpSaveDirectoryCheckBox->setChecked(false);
}

void CBatchPanel::startOrStop()
{
    if (!mpEngine->isRunning()) {
        start();
        return;
    }
    // The second click of a double click on Convert is not a Stop.
    if (mStartClick.isValid() &&
        mStartClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
        return;
    mBatchEndWanted = false;
    mpEngine->stop();
}

void CBatchPanel::start()
{
    mStartClick.start();
    mBatchEndWanted = true;
    mpEngine->setOutputDirectory(savesBesideSource() ? QString() : outputDirectory());
    const CApplication* application = CApplication::current();
    mpEngine->setFormat(application->outputFormat(format()));
    mpEngine->setOptionArguments(application->optionArguments());
    mpEngine->setBatchSettings(mBatchSettings);
    // Read a few seconds after start: a batch started before then waits for the reading.
    mpEngine->setCapabilities(mCapabilitiesWatcher.future());
    mRefusedInBatch = refusedJobs();
    mpEngine->start();
}

void CBatchPanel::showOptions()
{
    COptionsDialog dialog(nullptr, {});
    dialog.setFormat(CApplication::current()->outputFormat(format()));
    if (dialog.init() == 0 && dialog.exec() == QDialog::Accepted)
        emit changed();
}

void CBatchPanel::showBatchSettings()
{
    CBatchSettingsDialog dialog(nullptr, {});
    dialog.setSettings(mBatchSettings);
    dialog.setWatchFormat(format());
    dialog.setFileChooser(mChooser());
    if (dialog.init() == 0 && dialog.exec() == QDialog::Accepted)
        setBatchSettings(dialog.settings());
}

void CBatchPanel::setBatchSettings(const CBatchSettings& aSettings)
{
    const bool otherEncoder = aSettings.mEncoderPath != mBatchSettings.mEncoderPath;
    // Until the encoder is first asked, the remembered settings are still being shown.
    const bool otherWatches =
        !mCapabilitiesAsked || aSettings.mWatchFolders != mBatchSettings.mWatchFolders;
    mBatchSettings = aSettings;
    if (otherWatches)
        emit watchFoldersChanged();
    // The engine probes with the chosen encoder from now on.
    if (mpEngine)
        mpEngine->setBatchSettings(aSettings);
    emit encoderChanged();
    if (otherEncoder && mCapabilitiesAsked)
        readCapabilities();
    emit changed();
}

// It was read for the running batch, which it can never join.
void CBatchPanel::onJobDescribed(quint64 aId)
{
    if (mpEngine->isRunning() && mpEngine->job(aId)->mStatus == CJobModel::Failed)
        ++mRefusedInBatch;
}

int CBatchPanel::refusedJobs() const
{
    int refused = 0;
    for (int row = 0; row < mpJobs->rowCount(); ++row) {
        const CJobModel* job = mpJobs->jobAt(row);
        if (job && job->mStatus == CJobModel::Failed && job->mProgress == 0)
            ++refused;
    }
    return refused;
}

void CBatchPanel::onBatchStarted()
{
    setBatchRunning(true);
    mUi.mpProgressBar->show();
    mBatchClock.start();
    showBatchClock();
}

void CBatchPanel::onBatchFinished()
{
    mBatchClock.stop();
    setBatchRunning(false);
    showSummary();
}

// Held, no further job starts and the running ones are suspended; the bar says so.
void CBatchPanel::toggleBatchPause()
{
    if (mpEngine->isBatchPaused())
        mpEngine->resumeBatch();
    else
        mpEngine->pauseBatch();
    if (mpEngine->isRunning())
        showBatchClock();
}

void CBatchPanel::showBatchClock()
{
    const CBatchReport report = mpEngine->report();
    const int left = mpEngine->secondsLeft();
    const QString elapsed = CBatchReport::clockText(report.mElapsedMs / 1000);
    if (mpEngine->isBatchPaused())
        mUi.mpProgressBar->setFormat(tr("%p% - paused (Ctrl+P resumes), %1 elapsed").arg(elapsed));
    else
        mUi.mpProgressBar->setFormat(
            left < 0 ? tr("%p% - %1 elapsed").arg(elapsed)
                     : tr("%p% - %1 elapsed, %2 left").arg(elapsed, CBatchReport::clockText(left)));
}

void CBatchPanel::showSummary()
{
    CBatchReport report = mpEngine->report();
    report.mFailed += mRefusedInBatch;
    const QString summary = report.summaryText();
    mUi.mpProgressBar->setFormat(summary);
    // Only a batch that Convert started and that ran to its end; never one stopped by the user.
    emit batchEnded(report, summary, mBatchEndWanted);
    mBatchEndWanted = false;
}

void CBatchPanel::setBatchRunning(bool aRunning)
{
    const QList<QWidget*> batchLockedControls{mUi.mpOpenFolderButton, mUi.mpSaveDirectoryCheckBox,
                                              mUi.mpOutputFormatCombo, mUi.mpOptionsButton,
                                              mUi.mpBatchSettingsButton};
    for (QWidget* control : batchLockedControls)
        control->setEnabled(!aRunning);
    showStartLook(aRunning);
}

// The caption names the button for a screen reader too.
void CBatchPanel::showStartLook(bool aRunning)
{
    CSkinButton* start = mUi.mpStartButton;
    restyle(start, aRunning ? kStopStyleSheet : kConvertStyleSheet);
    start->setText(aRunning ? tr("Stop") : tr("Convert"));
    start->setGlyph(aRunning ? QStringLiteral("glyph_stop.png") : QStringLiteral("glyph_play.png"));
    start->setAccessibleDescription(aRunning
                                        ? tr("Stops the running batch (Ctrl+Return)")
                                        : tr("Converts the checked, ready files (Ctrl+Return)"));
}

void CBatchPanel::progress(int aProgress)
{
    const double step = mUi.mpProgressBar->maximum() / 100.0;
    const int percent = step > 0 ? static_cast<int>(aProgress / step) : 0;
    mUi.mpProgressLabel->setText(QString::number(percent) + QLatin1Char('%'));
    mUi.mpProgressBar->setValue(aProgress);
}

void CBatchPanel::progressMaximumChanged(int aMaximum)
{
    qCDebug(lcUi) << "maxProgress changed" << aMaximum;
    mUi.mpProgressBar->setMaximum(aMaximum == 0 ? 1 : aMaximum);
}
