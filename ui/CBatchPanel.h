#pragma once

#include "app/CBatchSettings.h"
#include "engine/CEncoderCapabilities.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class CBatchReport;
class CConversionEngine;
class CFileChooser;
class CPresetStore;
class CJobsTableModel;
class QWidget;

namespace Ui {
class CMainWindow;
}

// What the next batch makes and where, and the button that starts and stops it: the output
// format (with what the encoder can write), the options, the output folder, the batch settings,
// Convert/Stop, and the bar that follows the running batch and sums it up at its end.
class CBatchPanel : public QObject
{
    Q_OBJECT

public:
    // The panel asks apChooser() for the output folder and the encoder, as the user picks them.
    using ChooserSource = std::function<CFileChooser*()>;

    CBatchPanel(QWidget& aWindow, Ui::CMainWindow& aUi, ChooserSource aChooser);
    ~CBatchPanel() override;

    // Before the first batch; the panel starts batches of aEngine and counts the rows of aJobs
    // that no batch can take.
    void attach(CConversionEngine& aEngine, const CJobsTableModel& aJobs);
    // Pauses the running batch, or resumes it.
    void toggleBatchPause();

    // Takes effect at the next Start.
    CBatchSettings& batchSettings() { return mBatchSettings; }
    const CBatchSettings& batchSettings() const { return mBatchSettings; }
    // The chosen encoder becomes the one every probe and conversion starts; once the encoder
    // was read, another one is read anew.
    void setBatchSettings(const CBatchSettings& aSettings);
    // Asks the encoder in the background which formats it can write.
    void readCapabilities();
    // What the encoder was found to write; nothing until it answered.
    const CEncoderCapabilities& capabilities() const { return mCapabilities; }

    QString format() const;
    void setFormat(const QString& aName); // one the list does not offer changes nothing
    QString outputDirectory() const;
    void setOutputDirectory(const QString& aDirectory);
    bool savesBesideSource() const;
    void setSavesBesideSource(bool aBeside);

signals:
    // A choice the user would find again at the next start.
    void changed();
    // The chosen encoder is another one now.
    void encoderChanged();
    // aRanToItsEnd: Convert started it and no Stop ended it, so what the user chose for the end
    // of a batch may follow.
    void batchEnded(const CBatchReport& aReport, const QString& aSummary, bool aRanToItsEnd);
    // Also once when the remembered settings are first shown.
    void watchFoldersChanged();

private slots:
    void progress(int aProgress);
    void progressMaximumChanged(int aMaximum);

private:
    void keepFormatTextFromItsStart();
    void fillOutputFormats();
    void onCapabilitiesRead();
    void markUnwritableFormats();
    void selectDefaultFormat();
    void chooseOutputDirectory();
    void startOrStop();
    void start();
    void showOptions();
    void showBatchSettings();
    void onJobDescribed(quint64 aId);
    int refusedJobs() const;
    void onBatchStarted();
    void onBatchFinished();
    void showBatchClock();
    void showSummary();
    void setBatchRunning(bool aRunning);
    void showStartLook(bool aRunning);

    QWidget& mWindow;
    Ui::CMainWindow& mUi;
    ChooserSource mChooser;
    CConversionEngine* mpEngine = nullptr;
    const CJobsTableModel* mpJobs = nullptr;
    CBatchSettings mBatchSettings;
    // Rows refused when added or probed, which the table took out of every batch: the batch's
    // summary counts them as failed, as their red crosses say.
    int mRefusedInBatch = 0;
    bool mBatchEndWanted = false;
    QElapsedTimer mStartClick;
    QTimer mBatchClock;
    bool mCapabilitiesAsked = false;
    CEncoderCapabilities mCapabilities;
    std::unique_ptr<CPresetStore> mpPresets;
    QFutureWatcher<CEncoderCapabilities> mCapabilitiesWatcher;
};
