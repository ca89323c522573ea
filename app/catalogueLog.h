#pragma once

#include <QLoggingCategory>

// Problems met while reading the catalogue files.
// QT_LOGGING_RULES="kalvenor.catalogue.debug=false" silences them.
Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)
