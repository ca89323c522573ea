#pragma once

#include <QString>
#include <QStringList>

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
    // The encoder's own guard compares only the texts; "-y" would let it overwrite the file it
    // is reading whenever the two name the same file another way.
    static bool isSameFile(const QString& aSourcePath, const QString& aOutputPath);
};
