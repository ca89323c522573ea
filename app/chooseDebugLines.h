#pragma once

// Debug lines are for bug reports: standard error stays the user's unless aVerbose (--verbose)
// asks for the program's lines. QT_LOGGING_RULES and Qt's logging files still overrule this.
void chooseDebugLines(bool aVerbose);
