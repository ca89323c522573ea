#pragma once

#include "app/CApplication.h"
#include "ui/CFileChooser.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class CConversionEngine;
class CJobModel;
class CJobsTableModel;
class CMainWindow;

namespace UiTest {

// How long a file may take to be described: the probe workers start on demand, and under the
// sanitizers on a loaded two-core machine that alone can take seconds.
constexpr int kProbeWaitMs = 60000;

CApplication* application();

// The widget of the window's form with this object name; null when there is none.
template <class T>
T* widget(const QWidget* apRoot, const char* apName)
{
    return apRoot->findChild<T*>(QLatin1String(apName));
}

CJobsTableModel* jobsModel(const CMainWindow* apWindow);
// Where the table view shows the job of jobsModel()'s aRow, whatever order it is sorted in.
QModelIndex shownIndex(const CMainWindow* apWindow, int aRow, int aColumn);
CConversionEngine* engine(const CMainWindow* apWindow);
const CJobModel* job(const CMainWindow* apWindow, int aRow);
int jobStatus(const CMainWindow* apWindow, int aRow);
QList<int> jobStatuses(const CMainWindow* apWindow); // row by row

// True while the start button shows its stop look and the batch-locked controls are
// disabled; false while it shows the convert look and they are enabled. Fails the test in any
// mixed state.
bool showsRunningLook(const CMainWindow* apWindow);
bool showsIdleLook(const CMainWindow* apWindow);

// Drops the files on the window as a file manager does; fails the test when the window does not
// take them.
void dropFiles(CMainWindow* apWindow, const QStringList& aPaths);

// Writes a small AVI clip with the real encoder's lavfi sources.
bool makeClip(const QString& aPath, int aSeconds);

// Forgets every remembered setting and restores every option of the application to "no choice",
// so the next window starts as on a first run. Call it before each test's window: a window
// remembers what an earlier test chose.
void resetSettings();

// Answers the window's requests for files, folders and programs in place of the file dialogs, in
// the order the answers were queued. A request with no answer queued is cancelled and remembered.
class ScriptedChooser : public CFileChooser
{
public:
    void answerFiles(const QStringList& aPaths); // none: cancel
    void answerDirectory(const QString& aPath);  // null: cancel
    void answerProgram(const QString& aPath);    // null: cancel
    // Every queued answer was asked for, and nothing else was.
    bool allAnswered() const;
    QStringList filters() const { return mFilters; } // of every request for files, in order
    // The current path of every request for a program, in order.
    QStringList programStarts() const { return mProgramStarts; }

    QStringList chooseFiles(QWidget* apParent, const QString& aCaption,
                            const QString& aFilter) override;
    QString chooseDirectory(QWidget* apParent, const QString& aCaption) override;
    QString chooseProgram(QWidget* apParent, const QString& aCaption,
                          const QString& aCurrentPath) override;

private:
    QList<QStringList> mFileAnswers;
    QStringList mDirectoryAnswers;
    QStringList mProgramAnswers;
    QStringList mFilters;
    QStringList mProgramStarts;
    int mUnanswered = 0;
};

// Gives the window a scripted chooser, which it owns; returns that chooser.
ScriptedChooser* scriptChoices(CMainWindow* apWindow);

} // namespace UiTest
