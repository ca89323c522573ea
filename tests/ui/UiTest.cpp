/*
 * Lets the window tests drive CMainWindow and read its state from outside. Widgets are found by
 * their object names, jobs are read from the table model behind the view's sorting, and drops are
 * drag events sent straight to the window. Row numbers count in adding order throughout;
 * shownIndex() translates one into the view's own order. ScriptedChooser stands in for the file
 * dialogs and hands out answers that a test queued before the click that asks for them.
 */
#include "UiTest.h"

#include "app/CMediaOption.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <memory>

namespace UiTest {

CApplication* application()
{
    return CApplication::current();
}

// Behind the view's sorting: its rows are in adding order.
CJobsTableModel* jobsModel(const CMainWindow* apWindow)
{
    const auto* sorted = qobject_cast<const QSortFilterProxyModel*>(
        widget<QTableView>(apWindow, "mpTableView")->model());
    return sorted ? qobject_cast<CJobsTableModel*>(sorted->sourceModel()) : nullptr;
}

QModelIndex shownIndex(const CMainWindow* apWindow, int aRow, int aColumn)
{
    const auto* sorted = qobject_cast<const QSortFilterProxyModel*>(
        widget<QTableView>(apWindow, "mpTableView")->model());
    // The view and its selection model work with indexes of the sorting model, so an index of
    // jobsModel() could not be used there.
    return sorted->mapFromSource(jobsModel(apWindow)->index(aRow, aColumn));
}

CConversionEngine* engine(const CMainWindow* apWindow)
{
    return apWindow->findChild<CConversionEngine*>();
}

const CJobModel* job(const CMainWindow* apWindow, int aRow)
{
    return jobsModel(apWindow)->jobAt(aRow);
}

// The row must exist, so wait for the model's row count before asking.
int jobStatus(const CMainWindow* apWindow, int aRow)
{
    return job(apWindow, aRow)->mStatus;
}

QList<int> jobStatuses(const CMainWindow* apWindow)
{
    QList<int> statuses;
    for (int row = 0; row < jobsModel(apWindow)->rowCount(); ++row)
        statuses << jobStatus(apWindow, row);
    return statuses;
}

namespace {

// 1 for the running look, 0 for the idle look, -1 for anything else.
int look(const CMainWindow* apWindow)
{
    // Both pictures are looked for, so a style sheet that names both or neither counts as a mixed
    // state.
    const QString sheet = widget<QPushButton>(apWindow, "mpStartButton")->styleSheet();
    const bool stopLook = sheet.contains(QLatin1String("/stop.png"));
    const bool convertLook = sheet.contains(QLatin1String("/convert.png"));
    const QList<QWidget*> locked{widget<QWidget>(apWindow, "mpOpenFolderButton"),
                                 widget<QWidget>(apWindow, "mpSaveDirectoryCheckBox"),
                                 widget<QWidget>(apWindow, "mpOutputFormatCombo"),
                                 widget<QWidget>(apWindow, "mpOptionsButton"),
                                 widget<QWidget>(apWindow, "mpBatchSettingsButton")};
    // With five controls, 0 enabled fits the running look and 5 the idle look. With 3 enabled the
    // result is -1, and both showsRunningLook() and showsIdleLook() are false, so a wait for
    // either goes on.
    int enabled = 0;
    for (const QWidget* control : locked)
        enabled += control->isEnabled() ? 1 : 0;
    if (stopLook && !convertLook && enabled == 0)
        return 1;
    if (convertLook && !stopLook && enabled == locked.size())
        return 0;
    return -1;
}

} // namespace

bool showsRunningLook(const CMainWindow* apWindow)
{
    return look(apWindow) == 1;
}

bool showsIdleLook(const CMainWindow* apWindow)
{
    return look(apWindow) == 0;
}

void dropFiles(CMainWindow* apWindow, const QStringList& aPaths)
{
    // The events only point to this data, so it has to outlive both of them.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : aPaths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint where = apWindow->rect().center();
    QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(apWindow, &enter);
    // In a real drag the window must accept the enter before it gets a drop. sendEvent() delivers
    // the drop regardless, so this is checked here. A failed QVERIFY leaves just this function;
    // the caller runs on.
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(where), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(apWindow, &dropped);
    QVERIFY(dropped.isAccepted());
}

bool makeClip(const QString& aPath, int aSeconds)
{
    // One second gives 10 frames of 160x120 and a tone of the same length. The container follows
    // from the suffix of aPath.
    const QString duration = QString::number(aSeconds);
    QProcess encoder;
    encoder.start(QStringLiteral("ffmpeg"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("testsrc=size=160x120:rate=10:duration=") + duration,
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=440:duration=") + duration, aPath});
    return encoder.waitForFinished(60000) && encoder.exitStatus() == QProcess::NormalExit &&
           encoder.exitCode() == 0;
}

void resetSettings()
{
    // A window restores the queue the last one left.
    QFile::remove(CApplication::current()->queueFile());
    application()->settingsStore().clear();
    // The options are reached through the application, which lasts for the whole run, so a choice
    // made in one test would otherwise carry over to the next.
    for (CMediaOption* option : application()->videoOptions() + application()->audioOptions())
        option->selected = -1;
}

void ScriptedChooser::answerFiles(const QStringList& aPaths)
{
    // The whole list is one answer: three paths here serve one request, not three.
    mFileAnswers << aPaths;
}

void ScriptedChooser::answerDirectory(const QString& aPath)
{
    mDirectoryAnswers << aPath;
}

void ScriptedChooser::answerProgram(const QString& aPath)
{
    mProgramAnswers << aPath;
}

bool ScriptedChooser::allAnswered() const
{
    // Leftover answers mean that an expected dialog never opened; mUnanswered counts the requests
    // that found their queue empty.
    return mFileAnswers.isEmpty() && mDirectoryAnswers.isEmpty() && mProgramAnswers.isEmpty() &&
           mUnanswered == 0;
}

QStringList ScriptedChooser::chooseFiles(QWidget*, const QString&, const QString& aFilter)
{
    // Noted before the queue is checked, so filters() also lists requests that ended up cancelled.
    mFilters << aFilter;
    if (mFileAnswers.isEmpty()) {
        ++mUnanswered;
        return {};
    }
    return mFileAnswers.takeFirst();
}

QString ScriptedChooser::chooseDirectory(QWidget*, const QString&)
{
    if (mDirectoryAnswers.isEmpty()) {
        ++mUnanswered;
        return {};
    }
    // Answers go out first in, first out. A null path is an answer like any other and does not
    // count as unanswered.
    return mDirectoryAnswers.takeFirst();
}

QString ScriptedChooser::chooseProgram(QWidget*, const QString&, const QString& aCurrentPath)
{
    mProgramStarts << aCurrentPath;
    if (mProgramAnswers.isEmpty()) {
        ++mUnanswered;
        return {};
    }
    return mProgramAnswers.takeFirst();
}

ScriptedChooser* scriptChoices(CMainWindow* apWindow)
{
    // The window takes over the chooser, so the returned pointer is good only while the window
    // lives and keeps this chooser.
    auto chooser = std::make_unique<ScriptedChooser>();
    ScriptedChooser* answers = chooser.get();
    apWindow->setFileChooser(std::move(chooser));
    return answers;
}

} // namespace UiTest
