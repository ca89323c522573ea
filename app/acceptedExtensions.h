#pragma once

#include <QList>
#include <QStringList>

class CFormatInfo;

// The formats' extensions, each once, in the formats' order: the inputs that adding accepts.
QStringList acceptedExtensions(const QList<CFormatInfo*>& aFormats);
