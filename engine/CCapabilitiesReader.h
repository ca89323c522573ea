#pragma once

#include "engine/CEncoderCapabilities.h"

class CCapabilitiesCache;

#include <QFuture>
#include <QString>
#include <QStringList>

// Asks the encoder what it can write. A dozen short runs of the encoder: done off the GUI thread,
// once per start of the program. A remembered reading asks only the version of an encoder that
// has answered the rest before, and the rest only again once the encoder's file changes.
class CCapabilitiesReader
{
public:
    enum class Answers
    {
        Fresh,
        Remembered
    };

    // An encoder that cannot be run, or answers in a way we cannot read, gives capabilities that
    // know nothing (isKnown() false).
    // Besides the muxers, the limits of aEncoders and of the muxers' default encoders are read.
    static CEncoderCapabilities read(const QString& aProgram, const QStringList& aMuxers,
                                     const QStringList& aEncoders = QStringList(),
                                     Answers aAnswers = Answers::Fresh);
    static QFuture<CEncoderCapabilities> readInBackground(const QString& aProgram,
                                                          const QStringList& aMuxers,
                                                          const QStringList& aEncoders = {},
                                                          Answers aAnswers = Answers::Fresh);
    // One reading per encoder program, started by the first call for it and kept while the
    // program runs; a later call for the same program gets the same reading whatever muxers it
    // asks about. Remembered answers. GUI thread only.
    static QFuture<CEncoderCapabilities> readOnce(const QString& aProgram,
                                                  const QStringList& aMuxers,
                                                  const QStringList& aEncoders = {});

private:
    static QString output(const QString& aProgram, const QStringList& aArguments);
    static QString answer(const QString& aProgram, CCapabilitiesCache& aCache,
                          const QStringList& aArguments);
    // Many short runs of the encoder whose start-up dominates: a few at a time, and only those
    // aCache has no answer for.
    static QStringList answers(const QString& aProgram, CCapabilitiesCache& aCache,
                               const QStringList& aNames, const QString& aTopic);
};
