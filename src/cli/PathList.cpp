/*
 * Reads a whole list of paths with POSIX calls, from a named file or from standard input, and
 * splits it into paths. readAll gathers the bytes in 64 KiB chunks until end of file. readListFile
 * opens and closes the file around readAll, and readPathList rejects stray NUL bytes and cuts
 * entries at the chosen separator.
 */
#include "cli/PathList.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "cli/CliOptions.h"
#include "core/text/FileError.h"

namespace tarnwick::cli {
namespace {

constexpr char kStandardInputName[] = "standard input";

std::string readAll(int fd, const std::string& name) {
    std::string bytes;
    char buffer[65536];
    for (;;) {
        // Interrupted reads are retried; any other error becomes a FileError that names the
        // source.
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            bytes.append(buffer, static_cast<std::size_t>(count));
        } else if (count == 0) {
            return bytes;
        } else if (errno != EINTR) {
            throw fileError(RemovalStep::ReadSource, "cannot read", name, errno);
        }
    }
}

std::string readListFile(const std::string& listFile) {
    if (listFile == kStandardStreams) {
        return readAll(STDIN_FILENO, kStandardInputName);
    }
    // O_CLOEXEC keeps the descriptor from being inherited by any program this process executes.
    const int fd = ::open(listFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw fileError(RemovalStep::ReadSource, "cannot open", listFile, errno);
    }
    // The descriptor is closed on both the normal path and the throwing path before the error
    // propagates.
    try {
        std::string bytes = readAll(fd, listFile);
        ::close(fd);
        return bytes;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

}  // namespace

std::vector<std::string> readPathList(const std::string& listFile, bool nullSeparated) {
    const std::string bytes = readListFile(listFile);
    // A path never holds a NUL: such a list was written for -0, and read by lines it would run
    // paths together.
    if (!nullSeparated && bytes.find('\0') != std::string::npos) {
        // Standard input is named in words rather than as "-".
        const std::string name = listFile == kStandardStreams ? kStandardInputName : listFile;
        throw FileError(RemovalStep::ReadSource, name + " holds NUL bytes; use -0",
                        "holds NUL bytes");
    }
    const char separator = nullSeparated ? '\0' : '\n';
    std::vector<std::string> paths;
    std::size_t start = 0;
    // Example: "a\n\nb" gives "a" and "b", since the empty middle entry is skipped and the last
    // entry needs no trailing separator; "a\r\n" gives "a\r".
    while (start < bytes.size()) {
        std::size_t end = bytes.find(separator, start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        if (end > start) {
            paths.push_back(bytes.substr(start, end - start));
        }
        // After the last entry, end + 1 can exceed the size, which ends the loop.
        start = end + 1;
    }
    return paths;
}

}  // namespace tarnwick::cli
