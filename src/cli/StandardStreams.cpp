/*
 * Binds standard input and output to the run's byte source and sink. Reads retry until they get
 * data, reach the end or hit a real error, with a stop check before each try. Writes call the
 * beforeWrite hook first, then hand all ranges to writeRanges at once.
 */
#include "cli/StandardStreams.h"

#include <unistd.h>

#include <cerrno>

#include "core/text/FileError.h"

namespace tarnwick::cli {
namespace {

constexpr char kInputName[] = "standard input";
constexpr char kOutputName[] = "standard output";

}  // namespace

std::size_t StandardInput::read(char* buffer, std::size_t size) {
    for (;;) {
        if (m_reporter.stopRequested()) {
            throw StopRequested();
        }
        const ssize_t count = ::read(STDIN_FILENO, buffer, size);
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        // EINTR, which a stop signal causes because its handler is set without restart, loops back
        // to the stop check, so a waiting read ends with StopRequested.
        if (errno != EINTR) {
            throw fileError(RemovalStep::ReadSource, "cannot read", kInputName, errno);
        }
    }
}

void StandardOutput::write(const char* data, std::size_t size) {
    const ByteRange range{data, size};
    write(&range, 1);
}

void StandardOutput::write(const ByteRange* ranges, std::size_t count) {
    m_beforeWrite();
    if (!writeRanges(platform::systemFiles(), STDOUT_FILENO, ranges, count)) {
        throw fileError(RemovalStep::WriteResult, "cannot write", kOutputName, errno);
    }
}

}  // namespace tarnwick::cli
