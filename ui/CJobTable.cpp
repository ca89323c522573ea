#include "CJobTable.h"

#include "engine/CConversionEngine.h"
#include "jobs/CCheckableItemDelegate.h"
#include "jobs/CJobsSortModel.h"
#include "jobs/CJobsTableModel.h"
#include "jobs/CNoFocusItemDelegate.h"
#include "jobs/CProgressItemDelegate.h"
#include "jobs/CStatusItemDelegate.h"
#include "jobs/SHeaderView.h"
#include "ui/CEmptyTableHint.h"
#include "ui/restyle.h"
#include "ui_CMainWindow.h"

#include <QDesktopServices>
#include <QKeyEvent>

namespace {

const char* const kRemoveStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/Remove.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/remove_pressed.png);}"
    "QPushButton[enabled=\"false\"]{border: none;"
    "background-image: url(:/quorvex/images/video/remove_disabled.png);}";

const char* const kHeaderStyleSheet =
    " QHeaderView::section { background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
    "stop:0 #ffffff, stop: 0.5 #e0e0e0, stop:0.51 #e0e0e0, stop:1 #c4c4c4); color: #474747; "
    "padding-left: 0px; min-width: 20px; width: 70px;  min-height: 27px; border: 1px #ffffff; "
    "border-style: none solid solid solid; border-color: transparent #c4c4c4 #ffffff #ffffff} ";

// Often enough that the columns follow the rows, rarely enough to cost nothing while hundreds
// of probes end.
constexpr int kColumnFitIntervalMs = 250;

constexpr int kCheckColumnWidth = 30;

} // namespace

CJobTable::CJobTable(QWidget& aWindow, Ui::CMainWindow& aUi)
    : QObject(&aWindow)
    , mUi(aUi)
    , mUrlOpener([](const QUrl& aUrl) { return QDesktopServices::openUrl(aUrl); })
{
    mColumnFitTimer.setSingleShot(true);
    mColumnFitTimer.setInterval(kColumnFitIntervalMs);
    connect(&mColumnFitTimer, &QTimer::timeout, this, &CJobTable::resizeInfoColumns);
    mUi.mpRemoveFileButton->setStyleSheet(QString::fromLatin1(kRemoveStyleSheet));
    connect(mUi.mpRemoveFileButton, &QPushButton::clicked, this, &CJobTable::removeSelectedJobs);
    replaceHeader();
}

// The view and its selection model die with the window, after this object: a selection change
// emitted then must not reach it. The view lets go of the rows before they go.
CJobTable::~CJobTable()
{
    if (QItemSelectionModel* selection = mUi.mpTableView->selectionModel())
        disconnect(selection, nullptr, this, nullptr);
    mUi.mpTableView->setModel(nullptr);
    delete mpSortModel;
}

void CJobTable::replaceHeader()
{
    QHeaderView* oldHeader = mUi.mpTableView->horizontalHeader();
    auto* header = new SHeaderView(mUi.mpTableView);
    header->setGeometry(oldHeader->geometry());
    header->setOffset(oldHeader->offset());
    mUi.mpTableView->setHorizontalHeader(header);
    header->setStyleSheet(QString::fromLatin1(kHeaderStyleSheet));
    QFont font = header->font();
    font.setBold(true);
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSizeF(9.0);
    header->setFont(font);
}

void CJobTable::setModel(CJobsTableModel& aModel, CConversionEngine& aEngine)
{
    mpModel = &aModel;
    mpEngine = &aEngine;
    QTableView* view = mUi.mpTableView;
    mpSortModel = new CJobsSortModel(aEngine, aModel);
    mpSortModel->attach(view);
    new CEmptyTableHint(view);
    // Fitting a column measures the rows in view only: measuring thousands of rows through the
    // style sheet would hold up the window each time rows arrive or fill in.
    view->horizontalHeader()->setResizeContentsPrecision(0);
    // The name takes the width the other columns leave, so that the table scrolls sideways only
    // when they do not fit; a name cut short shows whole in its tooltip.
    view->horizontalHeader()->setSectionResizeMode(CJobsTableModel::SourceColumn,
                                                   QHeaderView::Stretch);
    view->setColumnHidden(CJobsTableModel::ModelColumn, true);
    installDelegates();
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CJobTable::onSelectionChanged);
    view->installEventFilter(this);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &CJobTable::showJobMenu);
    connect(mpEngine, &CConversionEngine::jobDescribed, this, &CJobTable::scheduleColumnFit);
    resizeInfoColumns();
    view->setColumnWidth(CJobsTableModel::CheckColumn, kCheckColumnWidth);
}

void CJobTable::installDelegates()
{
    QTableView* view = mUi.mpTableView;
    view->setItemDelegate(new CNoFocusItemDelegate(view));
    view->setItemDelegateForColumn(CJobsTableModel::CheckColumn, new CCheckableItemDelegate(view));
    view->setItemDelegateForColumn(CJobsTableModel::StatusColumn, new CStatusItemDelegate(view));
    view->setItemDelegateForColumn(CJobsTableModel::ProgressColumn,
                                   new CProgressItemDelegate(view));
}

void CJobTable::setUrlOpener(const CJobMenu::UrlOpener& aOpener)
{
    mUrlOpener = aOpener;
}

void CJobTable::resizeInfoColumns()
{
    for (int column = CJobsTableModel::DurationColumn; column <= CJobsTableModel::StatusColumn;
         ++column)
        mUi.mpTableView->resizeColumnToContents(column);
}

void CJobTable::scheduleColumnFit()
{
    if (!mColumnFitTimer.isActive())
        mColumnFitTimer.start();
}

void CJobTable::onSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    const QModelIndexList rows = mUi.mpTableView->selectionModel()->selectedRows();
    mUi.mpRemoveFileButton->setEnabled(!rows.isEmpty());
    restyle(mUi.mpRemoveFileButton, kRemoveStyleSheet);
}

// Every selected row that is not being converted; the engine keeps the others.
void CJobTable::removeSelectedJobs()
{
    mpModel->removeJobRows(
        mpSortModel->jobsRows(mUi.mpTableView->selectionModel()->selectedRows()));
}

bool CJobTable::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == mUi.mpTableView && apEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(apEvent);
        if (key->key() == Qt::Key_Delete) {
            removeSelectedJobs();
            return true;
        }
        if (opensMenu(*key)) {
            showJobMenu(mUi.mpTableView->visualRect(mUi.mpTableView->currentIndex()).center());
            return true;
        }
    }
    return QObject::eventFilter(apWatched, apEvent);
}

// Platform spot: Windows turns Shift+F10 into a context menu request of its own, as it does the
// Menu key everywhere; elsewhere the row's menu would not open from the keyboard that way.
bool CJobTable::opensMenu(const QKeyEvent& aKey)
{
#if defined(Q_OS_WIN)
    static_cast<void>(aKey);
    return false;
#else
    return aKey.key() == Qt::Key_F10 && aKey.modifiers() == Qt::ShiftModifier;
#endif
}

// The menu acts on the row it was opened on, found again when an entry is chosen: rows may move
// or go meanwhile.
void CJobTable::showJobMenu(const QPoint& aPosition)
{
    const QModelIndex index = mUi.mpTableView->indexAt(aPosition);
    const CJobModel* job = mpSortModel->jobAt(index.row());
    if (!job)
        return;
    auto* menu = new CJobMenu(*job, mUrlOpener, mUi.mpTableView->window());
    const quint64 id = job->id();
    connect(menu, &CJobMenu::removeRequested, this, [this, id] { mpEngine->removeJobs({id}); });
    connect(menu, &CJobMenu::pauseRequested, this, [this, id] { mpEngine->pause(id); });
    connect(menu, &CJobMenu::resumeRequested, this, [this, id] { mpEngine->resume(id); });
    menu->popup(mUi.mpTableView->viewport()->mapToGlobal(aPosition));
}
