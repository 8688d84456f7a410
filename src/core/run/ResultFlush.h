#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "core/platform/Files.h"
#include "core/text/FileError.h"

namespace tarnwick {

// The file systems that hold a run's results, each flushed once at the end of the run: flushing
// each result by itself costs many times more than writing it.
class ResultFlush {
public:
    explicit ResultFlush(platform::Files& files) : m_files(files) {}

    void add(const std::string& resultPath);
    // Each file system that cannot be flushed is handed to `failed`.
    void flush(const std::function<void(const FileError&)>& failed);

private:
    platform::Files& m_files;
    std::set<std::string> m_folders;
    std::map<std::uint64_t, std::string> m_fileSystems;  // a folder on each
};

}  // namespace tarnwick
