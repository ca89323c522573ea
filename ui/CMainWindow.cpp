/*
 * Assembles the main window from its parts and passes signals and calls between them. The
 * constructor builds what needs just the widgets; init() then creates the engine and what depends
 * on it, connects the parts, and restores settings and queue, so it has to run before files are
 * added. Files from buttons, drops or another start end up in the source adder, which was given
 * the engine. Closing asks first if a batch is running, and the destructor takes the parts down in
 * an order that leaves none using something already deleted.
 */
#include "CMainWindow.h"

#include "app/CApplication.h"
#include "engine/CBatchReport.h"
#include "engine/CConversionEngine.h"
#include "engine/CPrivateFolder.h"
#include "engine/CQueueKeeper.h"
#include "engine/CWatchFolders.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchEndBanner.h"
#include "ui/CBatchPanel.h"
#include "ui/CEncoderNotice.h"
#include "ui/CFileChooser.h"
#include "ui/CFocusMark.h"
#include "ui/CHelpWindow.h"
#include "ui/CJobTable.h"
#include "ui/CMessageDialog.h"
#include "ui/CSourceAdder.h"
#include "ui/CWindowSettings.h"
#include "ui/CWindowShell.h"
#include "ui_CMainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QSettings>

namespace {

// The maker's web site, home of the product and contact pages: a setting, empty (no site) unless
// the user or an administrator names one.
QString makerSite()
{
    // Read anew at each call; a value of blanks alone is trimmed to empty and so counts as no
    // site.
    return QSettings().value(QStringLiteral("makerSite")).toString().trimmed();
}

} // namespace

CMainWindow::CMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
    , mpUi(new Ui::CMainWindow)
    , mpBatchNotifier(new CBatchNotifier(this))
    , mpFileChooser(std::make_unique<CFileChooser>())
    , mAsker([this](const QString& aQuestion) {
        // The default question, a dialog over this window; setAsker() replaces it. True means stop
        // and quit.
        return CMessageDialog::ask(this, tr("Quit Kalvenor?"), aQuestion, tr("Stop and Quit"),
                                   tr("Keep Converting"));
    })
{
    mpUi->setupUi(this);
    setAcceptDrops(true);
    mpShell = new CWindowShell(*this, *mpUi);
    // The panel gets a function instead of a pointer, because setFileChooser() may destroy the
    // present chooser and put another in its place.
    mpBatchPanel = new CBatchPanel(*this, *mpUi, [this] { return mpFileChooser.get(); });
    mpJobTable = new CJobTable(*this, *mpUi);
    mpSettings = new CWindowSettings(*mpShell, *mpBatchPanel);
    connect(mpUi->mpAboutButton, &QPushButton::clicked, this, &CMainWindow::showAbout);
    connect(mpUi->mpHelpButton, &QPushButton::clicked, this,
            [this] { CHelpWindow::showGuide(this); });
    installShortcuts();
    new CFocusMark(this);
    // Where the window starts, Return and Space add files; they never close the window.
    mpUi->mpAddFileButton->setFocus();
    setWindowTitle(CApplication::current()->title());
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

CMainWindow::~CMainWindow()
{
    // Stored first, while the shell and the panel that mpSettings was built on still exist.
    mpSettings->store();
    // Its reading of the encoder ends first: no child process outlives the window.
    delete mpBatchPanel;
    // No listing may deliver files to an engine that is gone.
    delete mpSourceAdder;
    // It was given the jobs model by reference, so it goes before the model does.
    delete mpEncoderNotice;
    // The view lets go of the model before the model lets go of the engine; the engine ends its
    // encoders and probes itself.
    delete mpJobTable;
    delete mpJobsModel;
    // The queue is written once more while every job is still there.
    delete mpQueueKeeper;
    // The window is also the engine's parent, but waiting for the parent to delete it would be too
    // late for the order kept here. Deleting a child takes it off its parent's list, so it is not
    // deleted twice.
    delete mpEngine;
    // Goes after the job table, whose destructor still reaches the view through it.
    delete mpUi;
}

// Each key presses its button, so it does exactly what a click does: the double-click guard of
// Convert and the question before a running batch is stopped by quitting included.
void CMainWindow::installShortcuts()
{
    // Being the action's parent is not enough for a shortcut to work: the action must also be
    // added to a widget, which addAction() does.
    const auto add = [this](const char* apName, const QList<QKeySequence>& aKeys,
                            const std::function<void()>& aDo) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(apName));
        action->setShortcuts(aKeys);
        connect(action, &QAction::triggered, this, aDo);
        addAction(action);
    };
    // click() does nothing on a disabled button, so the key is ignored whenever the button is.
    add("mpAddFileAction", {QKeySequence(Qt::CTRL | Qt::Key_O)},
        [this] { mpUi->mpAddFileButton->click(); });
    add("mpAddFolderAction", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
        [this] { mpUi->mpAddFolderButton->click(); });
    // Qt tells the main Return key from the keypad's Enter, so both are listed.
    add("mpStartAction",
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)},
        [this] { mpUi->mpStartButton->click(); });
    add("mpHelpAction", {QKeySequence(Qt::Key_F1)}, [this] { mpUi->mpHelpButton->click(); });
    // No button stands behind this key or the next one. close() still passes through closeEvent()
    // and its question.
    add("mpQuitAction", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });
    add("mpPauseBatchAction", {QKeySequence(Qt::CTRL | Qt::Key_P)},
        [this] { mpBatchPanel->toggleBatchPause(); });
}

// The order matters: the engine comes before the parts that take a reference to it, and the
// notice, the banner and the watch folders exist before connectParts() uses them.
int CMainWindow::init()
{
    mpShell->center();
    mpEngine = new CConversionEngine;
    mpEngine->setParent(this);
    mpEngine->setObjectName(QStringLiteral("mpEngine"));
    mpEngine->setCatalogue(&CApplication::current()->catalogue());
    mpJobsModel = new CJobsTableModel(*mpEngine);
    mpQueueKeeper = new CQueueKeeper(*mpEngine, CApplication::current()->queueFile());
    mpSourceAdder = new CSourceAdder(
        *this, *mpUi, *mpEngine, [this] { return mpFileChooser.get(); },
        [this] { return mpBatchPanel->batchSettings().mIncludeSubfolders; });
    mpJobTable->setModel(*mpJobsModel, *mpEngine);
    mpEncoderNotice = new CEncoderNotice(*mpUi->mpTableView, *mpJobsModel);
    mpBatchEndBanner = new CBatchEndBanner(mpUi->mpTableView);
    mpWatchFolders = new CWatchFolders(CApplication::current()->watchRecordFile());
    mpWatchFolders->setParent(this);
    // Connected before the settings are restored, so that signals sent during the restore reach
    // the other parts.
    connectParts();
    mpBatchPanel->attach(*mpEngine, *mpJobsModel);
    // Before restoreQueue(), which asks the panel for its output folder.
    mpSettings->restore();
    restoreQueue();
    // After the settings: they may name the encoder to ask.
    mpBatchPanel->readCapabilities();
    return 0;
}

void CMainWindow::connectParts()
{
    connect(mpSourceAdder, &CSourceAdder::jobsAdded, mpJobTable, &CJobTable::scheduleColumnFit);
    connect(mpBatchPanel, &CBatchPanel::encoderChanged, mpEncoderNotice, [this] {
        mpEncoderNotice->setChosenEncoder(mpBatchPanel->batchSettings().mEncoderPath);
    });
    // A new batch calls off an end action still pending from the one before and clears the old
    // stop reason.
    connect(mpEngine, &CConversionEngine::started, this, [this] {
        mpBatchEndBanner->action().cancel();
        mpEncoderNotice->setStopReason(QString());
    });
    // The notifier and the notice hear of each end, but the chosen end action begins only if the
    // batch ran to its end; a batch that was stopped does not set it off.
    connect(mpBatchPanel, &CBatchPanel::batchEnded, this,
            [this](const CBatchReport& aReport, const QString& aSummary, bool aRanToItsEnd) {
                mpBatchNotifier->batchEnded(aReport, aSummary);
                mpEncoderNotice->setStopReason(aReport.mStopReason);
                if (aRanToItsEnd)
                    mpBatchEndBanner->begin(mpBatchPanel->batchSettings().mBatchEnd);
            });
    // Goes through closeEvent() like any other closing, so the user is asked if a batch is running
    // again by then.
    connect(&mpBatchEndBanner->action(), &CBatchEndAction::quitRequested, this, &QWidget::close);
    connect(mpBatchPanel, &CBatchPanel::watchFoldersChanged, this, &CMainWindow::applyWatchFolders);
}

void CMainWindow::applyWatchFolders()
{
    const CApplication* application = CApplication::current();
    mpWatchFolders->apply(mpBatchPanel->batchSettings(), &application->catalogue(),
                          application->optionArguments(), mpBatchPanel->capabilities());
}

// Before any file is added: the queue of the last session comes first, as it stood.
void CMainWindow::restoreQueue()
{
    QStringList notices;
    if (mpQueueKeeper->restore() == CQueueFile::SetAside)
        notices << tr("The saved queue could not be read. It was kept as %1, and the queue starts "
                      "empty.")
                       .arg(QDir::toNativeSeparators(mpQueueKeeper->setAsidePath()));
    // Unfinished folders are looked for where the restored queue writes, and in the panel's own
    // output folder if results are not saved beside their sources and one is set.
    QStringList folders = mpQueueKeeper->outputFolders();
    if (!mpBatchPanel->savesBesideSource() && !mpBatchPanel->outputDirectory().isEmpty())
        folders << mpBatchPanel->outputDirectory();
    const int removed = CPrivateFolder::removeStale(folders);
    if (removed > 0)
        notices << tr("Removed %n unfinished conversion folder(s) left by a session that ended "
                      "before its batch.",
                      nullptr, removed);
    if (notices.isEmpty())
        return;
    // Both messages share one box. It is shown without waiting for an answer, so init() goes on
    // and the window stays usable.
    auto* notice = new QMessageBox(QMessageBox::Information, windowTitle(),
                                   notices.join(QStringLiteral("\n\n")), QMessageBox::Ok, this);
    notice->setObjectName(QStringLiteral("mpQueueNotice"));
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->show();
}

void CMainWindow::setFileChooser(std::unique_ptr<CFileChooser> apChooser)
{
    mpFileChooser = std::move(apChooser);
}

// Changes made through this reference do not pass through setBatchSettings().
CBatchSettings& CMainWindow::batchSettings()
{
    return mpBatchPanel->batchSettings();
}

const CBatchSettings& CMainWindow::batchSettings() const
{
    return mpBatchPanel->batchSettings();
}

void CMainWindow::setBatchSettings(const CBatchSettings& aSettings)
{
    mpBatchPanel->setBatchSettings(aSettings);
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
    mpJobTable->setUrlOpener(aOpener);
}

void CMainWindow::addSources(const QStringList& aPaths)
{
    mpSourceAdder->addSources(aPaths);
}

// The window comes to the front even if aPaths is empty, as when the program is started again
// without files.
void CMainWindow::addSourcesFromAnotherStart(const QStringList& aPaths)
{
    addSources(aPaths);
    mpShell->bringToFront();
}

void CMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!CSourceAdder::localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    // The same test as on entry, so the pointer does not promise a drop that dropEvent() would
    // turn down.
    if (!CSourceAdder::localPaths(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainWindow::dropEvent(QDropEvent* event)
{
    const QStringList paths = CSourceAdder::localPaths(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    addSources(paths);
}

// The encoders get the stop at once; the window's destructor waits for them and removes their
// unfinished files.
void CMainWindow::closeEvent(QCloseEvent* event)
{
    // The engine may not exist before init(); closing then needs no question. A refusal ignores
    // the event, which keeps the window open and the batch running.
    if (mpEngine && mpEngine->isRunning()) {
        if (!mAsker(tr("A conversion is running. Stop it and quit?"))) {
            event->ignore();
            return;
        }
        mpEngine->stop();
    }
    QMainWindow::closeEvent(event);
}

void CMainWindow::showAbout()
{
    auto* about = new CAboutDialog(makerSite(), this);
    about->setChosenEncoder(mpBatchPanel->batchSettings().mEncoderPath);
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->init();
    // open() returns at once and blocks this window while the dialog is up; the dialog frees
    // itself on closing.
    about->open();
}
