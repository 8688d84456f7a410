/*
 * Keeps one folder per file system, keyed by device, so that flush() syncs each file system
 * holding results once and reports each failure.
 */
#include "core/run/ResultFlush.h"

#include <cerrno>

#include "core/platform/PathHelpers.h"

namespace tarnwick {

void ResultFlush::add(const std::string& resultPath) {
    const std::string folder = GetFolderPath(resultPath);
    platform::FileStatus status;
    // A folder already seen, or one that cannot be looked at, adds nothing.
    if (m_folders.insert(folder).second &&
        m_files.status(folder.empty() ? "." : folder, status) == 0) {
        m_fileSystems.emplace(status.identity.device, folder);
    }
}

void ResultFlush::flush(const std::function<void(const FileError&)>& failed) {
    for (const auto& [device, folder] : m_fileSystems) {
        if (m_files.flushFileSystem(folder) != 0) {
            failed(fileError(RemovalStep::CloseResult, "cannot write results in", folder, errno));
        }
    }
}

}  // namespace tarnwick
