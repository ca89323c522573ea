#pragma once

#include "engine/CLeftOutFiles.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class CConversionEngine;
class CFileChooser;
class CSourceCollector;
class CMessageDialog;
class QMimeData;
class QWidget;

namespace Ui {
class CMainWindow;
}

// Brings files into the job table: Add File, Add Folder, drops and other starts of the program.
// Folders are listed in the background and their media files become jobs as they are found; what
// is not added is said in one notice, by name.
class CSourceAdder : public QObject
{
    Q_OBJECT

public:
    using ChooserSource = std::function<CFileChooser*()>;
    // Whether Add Folder takes the folder's subfolders too.
    using SubfolderRule = std::function<bool()>;

    CSourceAdder(QWidget& aWindow, Ui::CMainWindow& aUi, CConversionEngine& aEngine,
                 ChooserSource aChooser, SubfolderRule aSubfolders);
    // No listing delivers files once the adder is gone.
    ~CSourceAdder() override;

    // Folders are added with their subfolders.
    void addSources(const QStringList& aPaths);
    // The local files and folders of a drag; none for anything else.
    static QStringList localPaths(const QMimeData* apData);

signals:
    void jobsAdded();

private:
    void addFiles();
    void addFolder();
    void collect(const QStringList& aPaths, bool aSubfolders);
    void showNotAdded(const CLeftOutFiles& aLeftOut);

    QWidget& mWindow;
    CConversionEngine& mEngine;
    ChooserSource mChooser;
    SubfolderRule mSubfolders;
    CSourceCollector* mpCollector;
    QPointer<CMessageDialog> mpNotAddedMessage;
    // What the notice shows: the files left out since it opened.
    CLeftOutFiles mNotAdded;
};
