/*
 * Asks the filesystem for the path's modification time through the non-throwing overload, and
 * treats any error as absence.
 */
#include "app/support/FileIsPresent.h"

#include <filesystem>
#include <system_error>

namespace tarnwick::app {

bool FileIsPresent(const QString& path) {
    std::error_code error;
    [[maybe_unused]] const auto modified =
        std::filesystem::last_write_time(std::filesystem::path(path.toStdString()), error);
    // An empty path counts as absent whatever the call answered.
    return !path.isEmpty() && !error;
}

}  // namespace tarnwick::app
