/*
 * Defines the logging category that the engine's debug messages use.
 */
#include "engineLog.h"

Q_LOGGING_CATEGORY(lcEngine, "kalvenor.engine")
