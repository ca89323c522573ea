#pragma once

#include <QLoggingCategory>

// The window's account of what the user asked for, for bug reports.
// QT_LOGGING_RULES="kalvenor.ui.debug=false" silences them.
Q_DECLARE_LOGGING_CATEGORY(lcUi)
