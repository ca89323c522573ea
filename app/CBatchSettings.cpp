#include "CBatchSettings.h"

#include <QThread>

#include <algorithm>

// Each encoder already uses about two cores, so half the cores, capped, keeps the desktop usable.
int CBatchSettings::defaultSimultaneousConversions()
{
    return std::max(1, std::min(4, QThread::idealThreadCount() / 2));
}

int CBatchSettings::maximumSimultaneousConversions()
{
    return std::max(1, QThread::idealThreadCount());
}
