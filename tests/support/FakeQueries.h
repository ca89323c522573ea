#pragma once

#include <QString>
#include <QStringList>

// Scripts for the fake encoder (see tests/fakeencoder), one directive a line.
namespace FakeQueries {

bool writeScript(const QString& aPath, const QStringList& aDirectives);

// The fake encoder's answers to the capability queries, for KALVENOR_FAKE_QUERIES=aFolder: MP4 and
// Matroska muxers, MPEG-4 and AAC encoders, and the list of muxers only once aGate exists.
bool writeQueries(const QString& aFolder, const QString& aGate);

} // namespace FakeQueries
