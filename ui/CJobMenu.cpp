/*
 * Builds a context menu from a snapshot of one job. The constructor copies the paths and texts it
 * needs and sets each entry's visibility and state from the job's status, so a later change of the
 * job does not alter an open menu. Opening, copying and showing output are done here; pausing,
 * resuming and removing are passed on as signals for the creator of the menu to carry out.
 */
#include "CJobMenu.h"

#include "engine/CJobModel.h"
#include "ui/CEncoderOutputDialog.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The table's colours: white on its purple, and the selection's black on white.
const char* const kMenuStyleSheet =
    "QMenu{background-color: rgb(97, 46, 126);color: rgb(255, 255, 255);"
    "border: 1px solid rgb(157, 120, 180);padding: 3px 0px;font: 9pt \"Arial\";}"
    "QMenu::item{padding: 4px 18px 4px 14px;}"
    "QMenu::item:selected{background-color: rgb(255, 255, 255);color: rgb(0, 0, 0);}"
    "QMenu::item:disabled{color: rgb(170, 140, 190);}"
    "QMenu::item:disabled:selected{background-color: rgb(119, 75, 144);}"
    "QMenu::separator{height: 1px;background: rgb(157, 120, 180);margin: 3px 6px;}";

} // namespace

CJobMenu::CJobMenu(const CJobModel& aJob, const UrlOpener& aOpener, QWidget* parent)
    : QMenu(parent)
    , mOpener(aOpener)
    , mSource(aJob.filePath())
    , mOutputPath(aJob.mOutputPath)
    , mReason(aJob.errorText())
    , mEncoderOutput(aJob.encoderOutput())
{
    setObjectName(QStringLiteral("mpJobMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QString::fromLatin1(kMenuStyleSheet));
    const int status = aJob.mStatus;
    const bool complete = status == CJobModel::Complete;
    const bool failed = status == CJobModel::Failed;
    // A result moved or deleted since would only fail to open.
    const bool outputThere = !mOutputPath.isEmpty() && QFileInfo::exists(mOutputPath);

    // The last two arguments are shown and enabled. A complete job whose file has gone still shows
    // this entry, greyed; a queued job does not show it at all.
    mpOpenFile = addJobAction(tr("Open File"), "mpOpenFileAction", complete, outputThere);
    mpShowInFolder =
        addJobAction(tr("Show in Folder"), "mpShowInFolderAction", complete, outputThere);
    // simplified() makes a reason of nothing but white space count as empty, which disables the
    // entry.
    mpCopyReason = addJobAction(tr("Copy Reason"), "mpCopyReasonAction", failed,
                                !mReason.simplified().isEmpty());
    mpShowEncoderOutput = addJobAction(tr("Show Encoder Output..."), "mpShowEncoderOutputAction",
                                       failed, !mEncoderOutput.isEmpty());
    if (complete || failed)
        addSeparator();
    // Pause and Resume exclude each other: a queued or running job shows the first, a paused job
    // the second, a complete or failed job neither.
    const bool inBatch = status == CJobModel::Queued || status == CJobModel::InProgress;
    mpPause = addJobAction(tr("Pause"), "mpPauseAction", inBatch, true);
    mpResume = addJobAction(tr("Resume"), "mpResumeAction", status == CJobModel::Paused, true);
    mpRemove = addJobAction(tr("Remove"), "mpRemoveAction", true, status != CJobModel::InProgress);

    connect(mpOpenFile, &QAction::triggered, this,
            [this] { mOpener(QUrl::fromLocalFile(mOutputPath)); });
    connect(mpShowInFolder, &QAction::triggered, this,
            [this] { mOpener(QUrl::fromLocalFile(QFileInfo(mOutputPath).absolutePath())); });
    connect(mpCopyReason, &QAction::triggered, this,
            [this] { QGuiApplication::clipboard()->setText(mReason); });
    connect(mpShowEncoderOutput, &QAction::triggered, this, &CJobMenu::showEncoderOutput);
    connect(mpPause, &QAction::triggered, this, &CJobMenu::pauseRequested);
    connect(mpResume, &QAction::triggered, this, &CJobMenu::resumeRequested);
    connect(mpRemove, &QAction::triggered, this, &CJobMenu::removeRequested);
}

// Hidden entries are created too, so the action getters return a valid action whatever the job's
// status.
QAction* CJobMenu::addJobAction(const QString& aText, const char* apName, bool aShown,
                                bool aEnabled)
{
    QAction* action = addAction(aText);
    action->setObjectName(QLatin1String(apName));
    action->setVisible(aShown);
    action->setEnabled(aEnabled);
    return action;
}

// Not modal: the user may read it beside the table.
void CJobMenu::showEncoderOutput()
{
    // The parent is the menu's parent, not the menu: the menu deletes itself on closing and would
    // take the dialog with it.
    auto* dialog = new CEncoderOutputDialog(parentWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOutput(mSource, mEncoderOutput);
    dialog->init();
    dialog->show();
}
