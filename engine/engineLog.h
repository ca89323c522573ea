#pragma once

#include <QLoggingCategory>

// The engine's account of probes, batches and encoder runs, for bug reports.
// QT_LOGGING_RULES="kalvenor.engine.debug=false" silences them.
Q_DECLARE_LOGGING_CATEGORY(lcEngine)
