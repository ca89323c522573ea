#pragma once

#include "app/CBatchSettings.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class CMediaOption;
class QObject;
class QSettings;

// Everything the program remembers between runs, with every default in one place. Reading never
// fails: a value that is missing, unknown or not of its kind gives its default, without a word.
class CSettings
{
public:
    // The program's per-user store. Where a file of it is not a regular file (a FIFO would hang
    // the start), that file is left alone after a warning: this run starts from the defaults and
    // remembers nothing for the next.
    static QSettings* openStore(QObject* apParent);

    static CSettings load(QSettings& aStore);
    void save(QSettings& aStore) const;

    // Option name to the text of its chosen value. Kept as text, so a catalogue that orders its
    // values differently still finds the choice, and a value it no longer has is no choice.
    using Choices = QMap<QString, QString>;
    static Choices choicesOf(const QList<CMediaOption*>& aOptions);
    static void applyChoices(const Choices& aChoices, const QList<CMediaOption*>& aOptions);

    // Empty: the first format of the list.
    QString mOutputFormat;
    Choices mVideoChoices;
    Choices mAudioChoices;
    QString mOutputDirectory;
    bool mSaveBesideSource = true;
    // None: centred on the screen.
    std::optional<QPoint> mWindowPosition;
    // None: the size the window is drawn for. When maximized, the size it comes back to.
    std::optional<QSize> mWindowSize;
    bool mWindowMaximized = false;
    CBatchSettings mBatch;
};
