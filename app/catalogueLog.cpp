/*
 * Gives the category declared in the header its one definition; debug messages are on by default.
 */
#include "catalogueLog.h"

Q_LOGGING_CATEGORY(lcCatalogue, "kalvenor.catalogue")
