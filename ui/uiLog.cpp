/*
 * Defines the logging category that the options dialog writes to.
 */
#include "uiLog.h"

Q_LOGGING_CATEGORY(lcUi, "kalvenor.ui")
