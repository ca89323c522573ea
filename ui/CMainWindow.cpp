#include "CMainWindow.h"

#include "app/CApplication.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "app/CSettings.h"
#include "app/acceptedExtensions.h"
#include "app/centerOnScreen.h"
#include "app/skinPixmap.h"
#include "engine/CBatchReport.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CEncoderLocator.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"
#include "engine/CPrivateFolder.h"
#include "engine/CQueueKeeper.h"
#include "engine/CSourceCollector.h"
#include "engine/CWatchFolders.h"
#include "jobs/CCheckableItemDelegate.h"
#include "jobs/CJobsSortModel.h"
#include "jobs/CJobsTableModel.h"
#include "jobs/CNoFocusItemDelegate.h"
#include "jobs/CProgressItemDelegate.h"
#include "jobs/CStatusItemDelegate.h"
#include "jobs/SHeaderView.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchEndBanner.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CFileChooser.h"
#include "ui/CFocusMark.h"
#include "ui/CHelpWindow.h"
#include "ui/COptionsDialog.h"
#include "ui/CSkinButton.h"
#include "ui/mediaFileFilters.h"
#include "ui/shapeWindow.h"
#include "ui/uiLog.h"
#include "ui_CMainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyleHints>
#include <QUrl>

#include <utility>

namespace {

// The maker's web site, home of the product and contact pages: a setting, empty (no site) unless
// the user or an administrator names one.
QString makerSite()
{
    return QSettings().value(QStringLiteral("makerSite")).toString().trimmed();
}

const char* const kApplicationStyleSheet =
    "QCheckBox::indicator:unchecked {image: url(:/quorvex/images/video/checkbox_unchecked.png);}"
    "QCheckBox::indicator:checked {image: url(:/quorvex/images/video/checkbox_checked.png);}"
    "QComboBox{background-color: rgb(96, 96, 96);color: rgb(255, 255, 255);border: 1px solid;"
    "border-top-color:rgb(57,57,57);border-left-color:rgb(106,106,106);"
    "border-bottom-color:rgb(191,191,191);border-right-color:transparent;}"
    "QComboBox::drop-down{image: url(:/quorvex/images/video/combo_arrow.png);}"
    "QProgressBar{border: 1px; border-color: transparent; "
    "background-image: url(:/quorvex/images/video/pb_bkg.png);}"
    "QProgressBar::chunk{background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 rgb(136,195,73), stop: 1 rgb(27,163,73));border: 1px;border-style: solid;"
    "border-color: rgb(124,174,65) transparent rgb(255,255,255) rgb(157,200,155);width: 9px;}"
    "QTableView{background-color: rgb(103, 55, 131);alternate-background-color: rgb(97, 46, 126);"
    "gridline-color: rgb(119, 75, 144);color: rgb(255,255,255);selection-color: rgb(0, 0, 0);"
    "selection-background-color: rgb(255,255,255);}"
    "QTableView::indicator:checked {image: url(:/quorvex/images/video/tv_checkbox_checked.png);}"
    "QTableView::indicator:unchecked "
    "{image: url(:/quorvex/images/video/tv_checkbox_unchecked.png);}";

const char* const kEncoderNoticeStyleSheet =
    "QLabel{color: rgb(255, 255, 255); background-color: rgb(119, 75, 144);"
    "border: 1px solid rgb(157, 120, 180); padding: 8px;}";
constexpr int kEncoderNoticeMargin = 12;

const char* const kAddFileStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/Add.png);}"
    "QPushButton:pressed{border: none;background-image: "
    "url(:/quorvex/images/video/add_pressed.png);}";

const char* const kAddFolderStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/AddFolder.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/adddir_pressed.png);}";

const char* const kRemoveStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/Remove.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/remove_pressed.png);}"
    "QPushButton[enabled=\"false\"]{border: none;"
    "background-image: url(:/quorvex/images/video/remove_disabled.png);}";

const char* const kConvertStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/convert.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/convert_pressed.png);}";

const char* const kStopStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/stop.png);}"
    "QPushButton:pressed{border: none;background-image: "
    "url(:/quorvex/images/video/stop_pressed.png);}";

const char* const kHeaderStyleSheet =
    " QHeaderView::section { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
    "stop:0 #ffffff, stop: 0.5 #e0e0e0, stop:0.51 #e0e0e0, stop:1 #c4c4c4); color: #474747; "
    "padding-left: 0px; min-width: 20px; width: 70px;  min-height: 27px; border: 1px #ffffff; "
    "border-style: none solid solid solid; border-color: transparent #c4c4c4 #ffffff #ffffff} ";

// Offered first where the encoder can write it: what a new user most likely wants.
const char* const kDefaultFormat = "MP4";

// A look that depends on a state selector is only re-evaluated when the sheet is set anew.
void restyle(QWidget* apWidget, const char* apStyleSheet)
{
    apWidget->setStyleSheet(QString());
    apWidget->setStyleSheet(QString::fromLatin1(apStyleSheet));
}

// Often enough that the columns follow the rows, rarely enough to cost nothing while hundreds
// of probes end.
constexpr int kColumnFitIntervalMs = 250;

QStringList localPaths(const QMimeData* apData)
{
    QStringList paths;
    if (!apData || !apData->hasUrls())
        return paths;
    for (const QUrl& url : apData->urls()) {
        if (url.isLocalFile())
            paths << QDir::toNativeSeparators(url.toLocalFile());
    }
    return paths;
}

} // namespace

CMainWindow::CMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , mpUi(new Ui::CMainWindow)
    , mpBatchNotifier(new CBatchNotifier(this))
    , mpFileChooser(std::make_unique<CFileChooser>())
    , mAsker([this](const QString& aQuestion) {
        return QMessageBox::question(this, windowTitle(), aQuestion) == QMessageBox::Yes;
    })
    , mUrlOpener([](const QUrl& aUrl) { return QDesktopServices::openUrl(aUrl); })
{
    mpUi->setupUi(this);
    setAcceptDrops(true);
    mColumnFitTimer.setSingleShot(true);
    mColumnFitTimer.setInterval(kColumnFitIntervalMs);
    connect(&mColumnFitTimer, &QTimer::timeout, this, &CMainWindow::resizeInfoColumns);
    constexpr int kClockTickMs = 1000;
    mBatchClock.setInterval(kClockTickMs);
    connect(&mBatchClock, &QTimer::timeout, this, &CMainWindow::showBatchClock);
    applySkin();
    installShortcuts();
    new CFocusMark(this);
    // Where the window starts, Return and Space add files; they never close the window.
    mpUi->mpAddFileButton->setFocus();
    setWindowTitle(CApplication::current()->title());
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

CMainWindow::~CMainWindow()
{
    storeSettings();
    // The view and its selection model die in the base class destructor, after this object's
    // slots are gone: a selection change emitted then must not reach them.
    if (QItemSelectionModel* selection = mpUi->mpTableView->selectionModel())
        disconnect(selection, nullptr, this, nullptr);
    // The reading runs the encoder; no child process outlives the window.
    mCapabilitiesWatcher.waitForFinished();
    // No listing may deliver files to an engine that is gone.
    delete mpCollector;
    // The view lets go of the model before the model lets go of the engine; the engine ends its
    // encoders and probes itself.
    mpUi->mpTableView->setModel(nullptr);
    delete mpSortModel;
    delete mpJobsModel;
    // The queue is written once more while every job is still there.
    delete mpQueueKeeper;
    delete mpEngine;
    delete mpUi;
}

void CMainWindow::applySkin()
{
    // Setting the same sheet again repolishes every widget, this window's too, and a widget
    // repolished before it gets its palette loses that palette when it is shown.
    const QString applicationStyleSheet = QString::fromLatin1(kApplicationStyleSheet);
    if (qApp->styleSheet() != applicationStyleSheet)
        qApp->setStyleSheet(applicationStyleSheet);
    keepFormatTextFromItsStart();
    mpUi->centralwidget->setStyleSheet(QString::fromLatin1(kNoStyleFocusCue));

    mpUi->mpCloseButton->setIcon(QIcon(skinPixmap(QStringLiteral("CloseWindow.png"))));
    mpUi->mpOptionsButton->setIcon(QIcon(skinPixmap(QStringLiteral("AdvancedOptions.png"))));
    mpUi->mpOpenFolderButton->setIcon(QIcon(skinPixmap(QStringLiteral("OpenOutFolder.png"))));

    mpUi->mpAddFileButton->setStyleSheet(QString::fromLatin1(kAddFileStyleSheet));
    mpUi->mpAddFolderButton->setStyleSheet(QString::fromLatin1(kAddFolderStyleSheet));
    mpUi->mpRemoveFileButton->setStyleSheet(QString::fromLatin1(kRemoveStyleSheet));
    showStartLook(false);

    mpUi->mpLogoLabel->hide();
    mpUi->mpConverterLogoLabel->hide();
    mpUi->mpConverterLogoLabel2->hide();

    mpUi->mpAboutButton->setIcon(QIcon(skinPixmap(QStringLiteral("about.png"))));
    mpUi->mpHelpButton->setIcon(QIcon(skinPixmap(QStringLiteral("help.png"))));
    mpUi->mpBatchSettingsButton->setIcon(QIcon(skinPixmap(QStringLiteral("batch_settings.png"))));

    const QString backgroundFile = QStringLiteral("MainBackround.png");
    const QPixmap background = skinPixmap(backgroundFile);
    QPalette skin = palette();
    skin.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    skin.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Qt::white));
    skin.setBrush(QPalette::All, QPalette::Window, QBrush(background));
    setPalette(skin);
    setAutoFillBackground(true);

    replaceTableHeader();

    mpUi->mpProgressBar->hide();
    mpUi->mpProgressLabel->hide();
    mpUi->label_4->hide();
    // The bar says how the batch goes, its percentage among it, and at its end the summary.
    // Beside Help, About and Batch Settings it takes the width left in the band; the labels
    // that would name it and repeat its percentage get none.
    mpUi->mpProgressBar->setTextVisible(true);
    mpUi->mpProgressBar->setMinimumWidth(0);
    mpUi->mpProgressBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mpUi->helpAboutHLayout->setStretchFactor(mpUi->mpProgressBar, 1);

    shapeWindow(this, backgroundFile);
}

// Each key presses its button, so it does exactly what a click does: the double-click guard of
// Convert and the question before a running batch is stopped by quitting included.
void CMainWindow::installShortcuts()
{
    const auto add = [this](const char* apName, const QList<QKeySequence>& aKeys,
                            const std::function<void()>& aDo) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(apName));
        action->setShortcuts(aKeys);
        connect(action, &QAction::triggered, this, aDo);
        addAction(action);
    };
    add("mpAddFileAction", {QKeySequence(Qt::CTRL | Qt::Key_O)},
        [this] { mpUi->mpAddFileButton->click(); });
    add("mpAddFolderAction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        [this] { mpUi->mpAddFolderButton->click(); });
    add("mpStartAction",
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
        [this] { mpUi->mpStartButton->click(); });
    add("mpHelpAction", {QKeySequence(Qt::Key_F1)}, [this] { mpUi->mpHelpButton->click(); });
    add("mpQuitAction", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });
}

// The box is a label the user cannot type into. A line edit shows the end of a text wider than
// itself, as if it had just been typed: this one shows the start of its format's name, however
// the text was set or the box took focus.
void CMainWindow::keepFormatTextFromItsStart()
{
    QLineEdit* edit = mpUi->mpOutputFormatCombo->lineEdit();
    edit->setReadOnly(true);
    connect(edit, &QLineEdit::cursorPositionChanged, edit, [edit] {
        if (edit->cursorPosition() != 0)
            edit->setCursorPosition(0);
    });
}

void CMainWindow::replaceTableHeader()
{
    QHeaderView* oldHeader = mpUi->mpTableView->horizontalHeader();
    auto* header = new SHeaderView(mpUi->mpTableView);
    header->setGeometry(oldHeader->geometry());
    header->setOffset(oldHeader->offset());
    mpUi->mpTableView->setHorizontalHeader(header);
    header->setStyleSheet(QString::fromLatin1(kHeaderStyleSheet));
    QFont font = header->font();
    font.setBold(true);
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSizeF(9.0);
    header->setFont(font);
}

int CMainWindow::init()
{
    centerOnScreen(this);
    mpEngine = new CConversionEngine;
    mpEngine->setParent(this);
    mpEngine->setObjectName(QStringLiteral("mpEngine"));
    mpEngine->setCatalogue(&CApplication::current()->catalogue());
    mpJobsModel = new CJobsTableModel(*mpEngine);
    mpQueueKeeper = new CQueueKeeper(*mpEngine, CApplication::current()->queueFile());
    mpCollector = new CSourceCollector;
    connect(mpCollector, &CSourceCollector::collected, mpEngine, [this](const auto& aFiles) {
        mpEngine->addJobs(aFiles);
        scheduleColumnFit();
    });
    connect(mpCollector, &CSourceCollector::finished, this, &CMainWindow::showSkipped);
    connect(mpEngine, &CConversionEngine::jobDescribed, this, &CMainWindow::onJobDescribed);
    connect(mpEngine, &CConversionEngine::progress, this, &CMainWindow::progress);
    connect(mpEngine, &CConversionEngine::progressMaximumChanged, this,
            &CMainWindow::progressMaximumChanged);
    connect(mpEngine, &CConversionEngine::finished, this, &CMainWindow::onBatchFinished);
    connect(mpEngine, &CConversionEngine::started, this, &CMainWindow::onBatchStarted);
    mpBatchEndBanner = new CBatchEndBanner(mpUi->mpTableView);
    connect(&mpBatchEndBanner->action(), &CBatchEndAction::quitRequested, this, &QWidget::close);
    // The watch folders' engines are their own: their batches never reach the banner.
    mpWatchFolders = new CWatchFolders(CApplication::current()->watchRecordFile());
    mpWatchFolders->setParent(this);

    mpSortModel = new CJobsSortModel(*mpEngine, *mpJobsModel);
    mpSortModel->attach(mpUi->mpTableView);
    // Fitting a column measures the rows in view only: measuring thousands of rows through the
    // style sheet would hold up the window each time rows arrive or fill in.
    mpUi->mpTableView->horizontalHeader()->setResizeContentsPrecision(0);
    // The name takes the width the other columns leave, so that the table scrolls sideways only
    // when they do not fit; a name cut short shows whole in its tooltip.
    mpUi->mpTableView->horizontalHeader()->setSectionResizeMode(CJobsTableModel::SourceColumn,
                                                                QHeaderView::Stretch);
    mpUi->mpTableView->setColumnHidden(CJobsTableModel::ModelColumn, true);
    installDelegates();

    connect(mpUi->mpTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMainWindow::onTableViewSelectionChanged);
    mpUi->mpTableView->installEventFilter(this);
    mpUi->mpTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mpUi->mpTableView, &QWidget::customContextMenuRequested, this,
            &CMainWindow::showJobMenu);

    mpUi->mpTableView->viewport()->installEventFilter(this);
    connect(mpJobsModel, &QAbstractItemModel::rowsInserted, this, &CMainWindow::placeEncoderNotice);
    connect(mpJobsModel, &QAbstractItemModel::rowsRemoved, this, &CMainWindow::placeEncoderNotice);
    connect(mpJobsModel, &QAbstractItemModel::modelReset, this, &CMainWindow::placeEncoderNotice);
    fillOutputFormats();
    resizeInfoColumns();
    if (CApplication::current()->videoOptions().isEmpty() &&
        CApplication::current()->audioOptions().isEmpty())
        mpUi->mpOptionsButton->hide();
    mpUi->mpTableView->setColumnWidth(CJobsTableModel::CheckColumn, 30);
    connect(&mCapabilitiesWatcher, &QFutureWatcher<CEncoderCapabilities>::finished, this,
            &CMainWindow::onCapabilitiesRead);
    restoreSettings();
    restoreQueue();
    // After the settings: they may name the encoder to ask.
    readCapabilities();
    return 0;
}

// Before any file is added: the queue of the last session comes first, as it stood.
void CMainWindow::restoreQueue()
{
    QStringList notices;
    if (mpQueueKeeper->restore() == CQueueFile::SetAside)
        notices << tr("The saved queue could not be read. It was kept as %1, and the queue starts "
                      "empty.")
                       .arg(QDir::toNativeSeparators(mpQueueKeeper->setAsidePath()));
    QStringList folders = mpQueueKeeper->outputFolders();
    if (!mpUi->mpSaveDirectoryCheckBox->isChecked() &&
        !mpUi->mpOutputDirectoryEdit->text().isEmpty())
        folders << mpUi->mpOutputDirectoryEdit->text();
    const int removed = CPrivateFolder::removeStale(folders);
    if (removed > 0)
        notices << tr("Removed %n unfinished conversion folder(s) left by a session that ended "
                      "before its batch.",
                      nullptr, removed);
    if (notices.isEmpty())
        return;
    auto* notice = new QMessageBox(QMessageBox::Information, windowTitle(),
                                   notices.join(QStringLiteral("\n\n")), QMessageBox::Ok, this);
    notice->setObjectName(QStringLiteral("mpQueueNotice"));
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

void CMainWindow::restoreSettings()
{
    const CSettings settings = CSettings::load(CApplication::current()->settingsStore());
    // A format the catalogue no longer offers leaves the default one current.
    const int format = mpUi->mpOutputFormatCombo->findData(settings.mOutputFormat);
    if (format >= 0)
        mpUi->mpOutputFormatCombo->setCurrentIndex(format);
    mpUi->mpOutputDirectoryEdit->setText(settings.mOutputDirectory);
    mpUi->mpSaveDirectoryCheckBox->setChecked(settings.mSaveBesideSource);
    CSettings::applyChoices(settings.mVideoChoices, CApplication::current()->videoOptions());
    CSettings::applyChoices(settings.mAudioChoices, CApplication::current()->audioOptions());
    setBatchSettings(settings.mBatch);
    if (settings.mWindowPosition && titleBandWithinReach(*settings.mWindowPosition))
        move(*settings.mWindowPosition);
    mRemembers = true;

    connect(mpUi->mpOutputFormatCombo, &QComboBox::currentIndexChanged, this,
            &CMainWindow::storeSettings);
    connect(mpUi->mpOutputDirectoryEdit, &QLineEdit::textChanged, this,
            &CMainWindow::storeSettings);
    connect(mpUi->mpSaveDirectoryCheckBox, &QCheckBox::toggled, this, &CMainWindow::storeSettings);
}

// A window remembered on a screen that is gone, or moved off every screen, would be out of
// reach: it starts centred instead.
bool CMainWindow::titleBandWithinReach(const QPoint& aPosition) const
{
    const QPoint titleBand = aPosition + QPoint(width() / 2, 20);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(titleBand))
            return true;
    }
    return false;
}

// Written at every change rather than only at the end, so a crash or a killed session loses
// nothing the user chose.
void CMainWindow::storeSettings()
{
    if (!mRemembers)
        return;
    CSettings settings;
    settings.mOutputFormat = mpUi->mpOutputFormatCombo->currentData().toString();
    settings.mVideoChoices = CSettings::choicesOf(CApplication::current()->videoOptions());
    settings.mAudioChoices = CSettings::choicesOf(CApplication::current()->audioOptions());
    settings.mOutputDirectory = mpUi->mpOutputDirectoryEdit->text();
    settings.mSaveBesideSource = mpUi->mpSaveDirectoryCheckBox->isChecked();
    settings.mWindowPosition = pos();
    settings.mBatch = mBatchSettings;
    settings.save(CApplication::current()->settingsStore());
}

void CMainWindow::installDelegates()
{
    QTableView* view = mpUi->mpTableView;
    view->setItemDelegate(new CNoFocusItemDelegate(view));
    view->setItemDelegateForColumn(CJobsTableModel::CheckColumn, new CCheckableItemDelegate(view));
    view->setItemDelegateForColumn(CJobsTableModel::StatusColumn, new CStatusItemDelegate(view));
    view->setItemDelegateForColumn(CJobsTableModel::ProgressColumn,
                                   new CProgressItemDelegate(view));
}

void CMainWindow::fillOutputFormats()
{
    const CApplication* app = CApplication::current();
    for (const QString& name : app->outputFormatNames()) {
        const CFormatInfo* format = app->outputFormat(name);
        if (!format)
            continue;
        mpUi->mpOutputFormatCombo->addItem(
            QIcon(),
            QStringLiteral("%1 - %2 (*.%3)")
                .arg(format->name, CCatalogue::translated(format->details), format->extention),
            name);
    }
    selectDefaultFormat();
}

void CMainWindow::readCapabilities()
{
    QList<const CFormatInfo*> formats;
    const CApplication* app = CApplication::current();
    for (const QString& name : app->outputFormatNames()) {
        if (const CFormatInfo* format = app->outputFormat(name))
            formats << format;
    }
    // A reading of another encoder runs it still; none is left running behind the window.
    mCapabilitiesWatcher.waitForFinished();
    mCapabilitiesWatcher.setFuture(CCapabilitiesReader::readOnce(
        CEncoderLocator::locate(QStringLiteral("ffmpeg")), CFormatSupport::muxersOf(formats),
        CFormatSupport::encodersOf(formats)));
}

void CMainWindow::onCapabilitiesRead()
{
    mCapabilities = mCapabilitiesWatcher.result();
    markUnwritableFormats();
    // The user may have chosen a format meanwhile; only one that cannot be written is replaced.
    const auto* model = qobject_cast<const QStandardItemModel*>(mpUi->mpOutputFormatCombo->model());
    const int current = mpUi->mpOutputFormatCombo->currentIndex();
    if (current >= 0 && !model->item(current)->isEnabled())
        selectDefaultFormat();
}

void CMainWindow::markUnwritableFormats()
{
    auto* model = qobject_cast<QStandardItemModel*>(mpUi->mpOutputFormatCombo->model());
    for (int row = 0; row < mpUi->mpOutputFormatCombo->count(); ++row) {
        const CFormatInfo* format = CApplication::current()->outputFormat(
            mpUi->mpOutputFormatCombo->itemData(row).toString());
        const QString reason = CFormatSupport::unwritableReason(*format, mCapabilities);
        model->item(row)->setEnabled(reason.isEmpty());
        mpUi->mpOutputFormatCombo->setItemData(row, reason.isEmpty() ? QVariant() : reason,
                                               Qt::ToolTipRole);
    }
}

// The default format when it can be written, else the first one that can.
void CMainWindow::selectDefaultFormat()
{
    QComboBox* combo = mpUi->mpOutputFormatCombo;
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

void CMainWindow::resizeInfoColumns()
{
    for (int column = CJobsTableModel::DurationColumn; column <= CJobsTableModel::StatusColumn;
         ++column)
        mpUi->mpTableView->resizeColumnToContents(column);
}

void CMainWindow::scheduleColumnFit()
{
    if (!mColumnFitTimer.isActive())
        mColumnFitTimer.start();
}

void CMainWindow::addSources(const QStringList& aPaths)
{
    collect(aPaths, true);
}

void CMainWindow::addSourcesFromAnotherStart(const QStringList& aPaths)
{
    addSources(aPaths);
    showWindow();
    raise();
}

void CMainWindow::collect(const QStringList& aPaths, bool aSubfolders)
{
    if (!aPaths.isEmpty())
        mpCollector->collect(aPaths, acceptedExtensions(inputFormats()), aSubfolders);
}

// One message however many adds skip files while it shows; it never waits for an answer.
void CMainWindow::showSkipped(int aSkipped)
{
    if (aSkipped <= 0)
        return;
    if (!mpSkippedMessage) {
        mpSkippedMessage = new QMessageBox(QMessageBox::Information, windowTitle(), QString(),
                                           QMessageBox::Ok, this);
        mpSkippedMessage->setObjectName(QStringLiteral("mpSkippedMessage"));
        mpSkippedMessage->setWindowModality(Qt::NonModal);
        mpSkippedMessage->setAttribute(Qt::WA_DeleteOnClose);
        mSkippedShown = 0;
    }
    mSkippedShown += aSkipped;
    mpSkippedMessage->setText(
        mSkippedShown == 1
            ? tr("1 file was skipped: it is not a media file Kalvenor reads, or its name is not "
                 "valid here.")
            : tr("%1 files were skipped: they are not media files Kalvenor reads, or their names "
                 "are not valid here.")
                  .arg(mSkippedShown));
    mpSkippedMessage->show();
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = localPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addSources(paths);
}

// Said once, where the user looks first, and without stopping anything: files can still be added
// and show their names and sizes. The notice lets clicks and drops through to the table. A batch
// that the encoder stopped says why there until the next batch starts.
void CMainWindow::updateEncoderNotice()
{
    QString text = mStopReason;
    if (text.isEmpty() && CEncoderLocator::encoder().isEmpty())
        text = CEncoderLocator::missingText();
    if (!text.isEmpty() && !mpEncoderNotice) {
        mpEncoderNotice = new QLabel(mpUi->mpTableView->viewport());
        mpEncoderNotice->setObjectName(QStringLiteral("mpEncoderNotice"));
        mpEncoderNotice->setWordWrap(true);
        mpEncoderNotice->setAlignment(Qt::AlignCenter);
        mpEncoderNotice->setStyleSheet(QString::fromLatin1(kEncoderNoticeStyleSheet));
        mpEncoderNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (text.isEmpty() && mpEncoderNotice) {
        delete mpEncoderNotice;
        mpEncoderNotice = nullptr;
    }
    if (mpEncoderNotice)
        mpEncoderNotice->setText(text);
    placeEncoderNotice();
}

// Over the empty table; rows, once there, are covered only to say why a batch stopped.
void CMainWindow::placeEncoderNotice()
{
    if (!mpEncoderNotice)
        return;
    const QRect area = mpUi->mpTableView->viewport()->rect().adjusted(
        kEncoderNoticeMargin, kEncoderNoticeMargin, -kEncoderNoticeMargin, -kEncoderNoticeMargin);
    const int height = mpEncoderNotice->heightForWidth(area.width());
    mpEncoderNotice->setGeometry(area.left(), area.top(), area.width(), height);
    mpEncoderNotice->setVisible(mpJobsModel->rowCount() == 0 || !mStopReason.isEmpty());
}

bool CMainWindow::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == mpUi->mpTableView->viewport() && apEvent->type() == QEvent::Resize)
        placeEncoderNotice();
    if (apWatched == mpUi->mpTableView && apEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(apEvent);
        if (key->key() == Qt::Key_Delete) {
            removeSelectedJobs();
            return true;
        }
        if (opensMenu(*key)) {
            showJobMenu(mpUi->mpTableView->visualRect(mpUi->mpTableView->currentIndex()).center());
            return true;
        }
    }
    return QMainWindow::eventFilter(apWatched, apEvent);
}

// Platform spot: Windows turns Shift+F10 into a context menu request of its own, as it does the
// Menu key everywhere; elsewhere the row's menu would not open from the keyboard that way.
bool CMainWindow::opensMenu(const QKeyEvent& aKey)
{
#if defined(Q_OS_WIN)
    static_cast<void>(aKey);
    return false;
#else
    return aKey.key() == Qt::Key_F10 && aKey.modifiers() == Qt::ShiftModifier;
#endif
}

QList<CFormatInfo*> CMainWindow::inputFormats() const
{
    return CApplication::current()->catalogue().inputFormats();
}

void CMainWindow::setFileChooser(std::unique_ptr<CFileChooser> apChooser)
{
    mpFileChooser = std::move(apChooser);
}

QString CMainWindow::chooseDirectory()
{
    return mpFileChooser->chooseDirectory(this, tr("Open Directory"));
}

// A job the engine ended has its progress topped up; one refused before any batch has none.
void CMainWindow::onJobDescribed(quint64 aId)
{
    scheduleColumnFit();
    // It was read for the running batch, which it can never join.
    if (mpEngine->isRunning() && mpEngine->job(aId)->mStatus == CJobModel::Failed)
        ++mRefusedInBatch;
}

int CMainWindow::refusedJobs() const
{
    int refused = 0;
    for (int row = 0; row < mpJobsModel->rowCount(); ++row) {
        const CJobModel* job = mpJobsModel->jobAt(row);
        if (job && job->mStatus == CJobModel::Failed && job->mProgress == 0)
            ++refused;
    }
    return refused;
}

void CMainWindow::setAsker(const Asker& aAsker)
{
    mAsker = aAsker;
}

void CMainWindow::setNoticeSender(const CBatchNotifier::Sender& aSender)
{
    mpBatchNotifier->setSender(aSender);
}

void CMainWindow::setUrlOpener(const CJobMenu::UrlOpener& aOpener)
{
    mUrlOpener = aOpener;
}

// The menu acts on the row it was opened on, found again when an entry is chosen: rows may move
// or go meanwhile.
void CMainWindow::showJobMenu(const QPoint& aPosition)
{
    const QModelIndex index = mpUi->mpTableView->indexAt(aPosition);
    const CJobModel* job = mpSortModel->jobAt(index.row());
    if (!job)
        return;
    auto* menu = new CJobMenu(*job, mUrlOpener, this);
    const quint64 id = job->id();
    connect(menu, &CJobMenu::removeRequested, this, [this, id] { mpEngine->removeJobs({id}); });
    menu->popup(mpUi->mpTableView->viewport()->mapToGlobal(aPosition));
}

// The encoders get the stop at once; the window's destructor waits for them and removes their
// unfinished files.
void CMainWindow::closeEvent(QCloseEvent* event)
{
    if (mpEngine && mpEngine->isRunning()) {
        if (!mAsker(tr("A conversion is running. Stop it and quit?"))) {
            event->ignore();
            return;
        }
        mpEngine->stop();
    }
    QMainWindow::closeEvent(event);
}

void CMainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
}

void CMainWindow::on_mpCloseButton_clicked(bool)
{
    close();
}

void CMainWindow::on_mpAboutButton_clicked()
{
    auto* about = new CAboutDialog(makerSite(), this);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->init();
    about->open();
}

void CMainWindow::on_mpHelpButton_clicked()
{
    CHelpWindow::showGuide(this);
}

void CMainWindow::on_mpAddFileButton_clicked()
{
    collect(mpFileChooser->chooseFiles(this, tr("Open File"), openFileFilter(inputFormats())),
            false);
}

void CMainWindow::on_mpAddFolderButton_clicked()
{
    const QString directory = chooseDirectory();
    if (!directory.isNull())
        collect({directory}, mBatchSettings.mIncludeSubfolders);
}

void CMainWindow::on_mpRemoveFileButton_clicked()
{
    removeSelectedJobs();
}

// Every selected row that is not being converted; the engine keeps the others.
void CMainWindow::removeSelectedJobs()
{
    mpJobsModel->removeJobRows(
        mpSortModel->jobsRows(mpUi->mpTableView->selectionModel()->selectedRows()));
}

void CMainWindow::on_mpOpenFolderButton_clicked()
{
    const QString directory = chooseDirectory();
    if (directory.isNull())
        return;
    mpUi->mpOutputDirectoryEdit->setText(directory);
    // A folder chosen on purpose would otherwise be ignored without a word.
    mpUi->mpSaveDirectoryCheckBox->setChecked(false);
}

void CMainWindow::on_mpStartButton_clicked()
{
    if (mpEngine->isRunning()) {
        // The second click of a double click on Convert is not a Stop.
        if (mStartClick.isValid() &&
            mStartClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval())
            return;
        mBatchEndWanted = false;
        mpEngine->stop();
        return;
    }
    mStartClick.start();
    mBatchEndWanted = true;
    mpEngine->setOutputDirectory(mpUi->mpSaveDirectoryCheckBox->isChecked()
                                     ? QString()
                                     : mpUi->mpOutputDirectoryEdit->text());
    const CApplication* application = CApplication::current();
    mpEngine->setFormat(
        application->outputFormat(mpUi->mpOutputFormatCombo->currentData().toString()));
    mpEngine->setOptionArguments(application->optionArguments());
    mpEngine->setBatchSettings(mBatchSettings);
    // Read a few seconds after start: a batch started before then waits for the reading.
    mpEngine->setCapabilities(mCapabilitiesWatcher.future());
    mRefusedInBatch = refusedJobs();
    mpEngine->start();
}

void CMainWindow::on_mpOptionsButton_clicked()
{
    COptionsDialog dialog(nullptr, {});
    dialog.setFormat(
        CApplication::current()->outputFormat(mpUi->mpOutputFormatCombo->currentData().toString()));
    if (dialog.init() == 0 && dialog.exec() == QDialog::Accepted)
        storeSettings();
}

void CMainWindow::on_mpBatchSettingsButton_clicked()
{
    CBatchSettingsDialog dialog(nullptr, {});
    dialog.setSettings(mBatchSettings);
    dialog.setWatchFormat(mpUi->mpOutputFormatCombo->currentData().toString());
    dialog.setFileChooser(mpFileChooser.get());
    if (dialog.init() == 0 && dialog.exec() == QDialog::Accepted)
        setBatchSettings(dialog.settings());
}

void CMainWindow::setBatchSettings(const CBatchSettings& aSettings)
{
    const bool otherEncoder = aSettings.mEncoderPath != mBatchSettings.mEncoderPath;
    const bool otherWatches =
        !mRemembers || aSettings.mWatchFolders != mBatchSettings.mWatchFolders;
    mBatchSettings = aSettings;
    // Settings given before init() reach the watches there.
    if (otherWatches && mpWatchFolders)
        mpWatchFolders->apply(aSettings, &CApplication::current()->catalogue(),
                              CApplication::current()->optionArguments(), mCapabilities);
    CEncoderLocator::setChosenEncoder(aSettings.mEncoderPath);
    updateEncoderNotice();
    if (otherEncoder && mRemembers)
        readCapabilities();
    storeSettings();
}

void CMainWindow::onTableViewSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    const QModelIndexList rows = mpUi->mpTableView->selectionModel()->selectedRows();
    mpUi->mpRemoveFileButton->setEnabled(!rows.isEmpty());
    restyle(mpUi->mpRemoveFileButton, kRemoveStyleSheet);
}

void CMainWindow::onBatchFinished()
{
    mBatchClock.stop();
    setBatchRunning(false);
    showSummary();
    // Only a batch that Convert started and that ran to its end; never one stopped by the user.
    if (mBatchEndWanted)
        mpBatchEndBanner->begin(mBatchSettings.mBatchEnd);
    mBatchEndWanted = false;
}

void CMainWindow::onBatchStarted()
{
    mpBatchEndBanner->action().cancel();
    setBatchRunning(true);
    mStopReason.clear();
    updateEncoderNotice();
    mpUi->mpProgressBar->show();
    mBatchClock.start();
    showBatchClock();
}

void CMainWindow::showBatchClock()
{
    const CBatchReport report = mpEngine->report();
    const int left = mpEngine->secondsLeft();
    const QString elapsed = CBatchReport::clockText(report.mElapsedMs / 1000);
    mpUi->mpProgressBar->setFormat(
        left < 0 ? tr("%p% - %1 elapsed").arg(elapsed)
                 : tr("%p% - %1 elapsed, %2 left").arg(elapsed, CBatchReport::clockText(left)));
}

void CMainWindow::showSummary()
{
    CBatchReport report = mpEngine->report();
    report.mFailed += mRefusedInBatch;
    const QString summary = report.summaryText();
    mpUi->mpProgressBar->setFormat(summary);
    mpBatchNotifier->batchEnded(report, summary);
    mStopReason = report.mStopReason;
    updateEncoderNotice();
}

void CMainWindow::setBatchRunning(bool aRunning)
{
    const QList<QWidget*> batchLockedControls{
        mpUi->mpOpenFolderButton, mpUi->mpSaveDirectoryCheckBox, mpUi->mpOutputFormatCombo,
        mpUi->mpOptionsButton, mpUi->mpBatchSettingsButton};
    for (QWidget* control : batchLockedControls)
        control->setEnabled(!aRunning);
    showStartLook(aRunning);
}

// The caption names the button for a screen reader too.
void CMainWindow::showStartLook(bool aRunning)
{
    CSkinButton* start = mpUi->mpStartButton;
    restyle(start, aRunning ? kStopStyleSheet : kConvertStyleSheet);
    start->setText(aRunning ? tr("Stop") : tr("Convert"));
    start->setGlyph(aRunning ? QStringLiteral("glyph_stop.png") : QStringLiteral("glyph_play.png"));
    start->setAccessibleDescription(aRunning
                                        ? tr("Stops the running batch (Ctrl+Return)")
                                        : tr("Converts the checked, ready files (Ctrl+Return)"));
}

void CMainWindow::progress(int aProgress)
{
    const double step = mpUi->mpProgressBar->maximum() / 100.0;
    const int percent = step > 0 ? static_cast<int>(aProgress / step) : 0;
    mpUi->mpProgressLabel->setText(QString::number(percent) + QLatin1Char('%'));
    mpUi->mpProgressBar->setValue(aProgress);
}

void CMainWindow::progressMaximumChanged(int aMaximum)
{
    qCDebug(lcUi) << "maxProgress changed" << aMaximum;
    mpUi->mpProgressBar->setMaximum(aMaximum == 0 ? 1 : aMaximum);
}

void CMainWindow::showWindow()
{
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    activateWindow();
}
