#pragma once

#include <QStringList>

// The desktop's media types of files with these extensions, each once, in the extensions' order:
// what the desktop entry offers to open. Only audio and video types: an extension such as "ts"
// also names other kinds of file.
QStringList acceptedMimeTypes(const QStringList& aExtensions);
