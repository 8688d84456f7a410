#include "core/run/ResultFlush.h"

#include <cerrno>

#include "core/platform/PathHelpers.h"
#include "core/text/FileError.h"

namespace tarnwick {

void ResultFlush::add(const std::string& resultPath) {
    const std::string folder = GetFolderPath(resultPath);
    platform::FileStatus status;
    if (m_folders.insert(folder).second &&
        m_files.status(folder.empty() ? "." : folder, status) == 0) {
        m_fileSystems.emplace(status.identity.device, folder);
    }
}

void ResultFlush::flush(RemovalHooks& hooks, RemovalSummary& summary) {
    for (const auto& [device, folder] : m_fileSystems) {
        if (m_files.flushFileSystem(folder) != 0) {
            const FileError error =
                fileError(RemovalStep::CloseResult, "cannot write results in", folder, errno);
            hooks.failure({error.step(), error.reason(), error.what()});
            ++summary.failures;
        }
    }
}

}  // namespace tarnwick
