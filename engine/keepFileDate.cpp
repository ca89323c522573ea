#include "keepFileDate.h"

#include <QFileInfo>

#include <filesystem>
#include <system_error>

// Through the file system's own call: the target is never opened, so a file that is not yet
// published is not touched beyond its date.
bool keepFileDate(const QString& aSource, const QString& aTarget)
{
    std::error_code error;
    const auto date =
        std::filesystem::last_write_time(QFileInfo(aSource).filesystemFilePath(), error);
    if (error)
        return false;
    std::filesystem::last_write_time(QFileInfo(aTarget).filesystemFilePath(), date, error);
    return !error;
}
