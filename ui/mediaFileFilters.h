#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CFormatInfo;

// The open-file dialog's filter: all the formats' patterns together, then one filter per format,
// for example "All supported formats ( *.avi *.flv);;AVI format (*.avi);;FLV format (*.flv)".
QString openFileFilter(const QList<CFormatInfo*>& aFormats);
