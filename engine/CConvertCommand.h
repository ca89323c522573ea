#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class CEncoderCapabilities;
class CFormatAlternative;
class CFormatInfo;
class CSourceFacts;
class CStreamMapping;

// The encoder's convert form: its arguments and where its output goes.
class CConvertCommand
{
public:
    // Whitespace-simplified and split at the spaces; an empty text gives no words.
    static QStringList words(const QString& aText);
    // "%1/%2.%3": the output directory (or, when none is set, the source's own directory), the
    // source's name up to its last dot, the extension; with native separators. A chosen output
    // directory gets aSubfolder (relative) between it and the name.
    static QString outputPath(const QString& aSourcePath, const QString& aOutputDirectory,
                              const QString& aExtension, const QString& aSubfolder = QString());
    static QStringList arguments(const QString& aSourcePath, const QString& aOptionText,
                                 const QString& aFormatText, const QString& aOutputPath);
    // The arguments for writing aFormat from one source: the way the encoder can run, with the
    // choices made for this source (television norm, the fit to what the way takes) and, when
    // the user chose no video bitrate, the way's quality switches.
    static QStringList arguments(const QString& aSourcePath, const QString& aOptionText,
                                 const CFormatInfo& aFormat,
                                 const CEncoderCapabilities& aCapabilities,
                                 const CSourceFacts& aFacts, const QString& aOutputPath);
    // The tracks a conversion of aFacts to aFormat keeps and those it drops, as arguments() asks
    // for them.
    static CStreamMapping mapping(const CFormatInfo& aFormat,
                                  const CEncoderCapabilities& aCapabilities,
                                  const CSourceFacts& aFacts);
    // "pal" for rates nearer 25 (or 50) frames a second, else "ntsc"; "pal" when unknown (0).
    static QString televisionNorm(double aFrameRate);
    // The norm of the rate the user chose, else of the source's.
    static QString televisionNorm(const QStringList& aOptionWords, const CSourceFacts& aFacts);
    // The smallest of aSizes that holds aWanted, else the largest; aSizes is never empty.
    static QSize fittingSize(const QStringList& aSizes, const QSize& aWanted);
    // The encoder's own guard compares only the texts; "-y" would let it overwrite the file it
    // is reading whenever the two name the same file another way.
    static bool isSameFile(const QString& aSourcePath, const QString& aOutputPath);

private:
    // The way the encoder can write aFormat, else the catalogue's first.
    static const CFormatAlternative& alternativeOf(const CFormatInfo& aFormat,
                                                   const CEncoderCapabilities& aCapabilities);
};
