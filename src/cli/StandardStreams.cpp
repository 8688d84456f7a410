#include "cli/StandardStreams.h"

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "cli/RunStopped.h"
#include "core/rules/JobFilter.h"
#include "core/text/ByteStream.h"
#include "core/text/FileError.h"

namespace tarnwick::cli {
namespace {

constexpr char kInputName[] = "standard input";
constexpr char kOutputName[] = "standard output";

class StandardInput final : public ByteSource {
public:
    explicit StandardInput(const Reporter& reporter) : m_reporter(reporter) {}
    std::size_t read(char* buffer, std::size_t size) override {
        for (;;) {
            if (m_reporter.stopRequested()) {
                throw RunStopped();
            }
            const ssize_t count = ::read(STDIN_FILENO, buffer, size);
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                throw fileError(RemovalStep::ReadSource, "cannot read", kInputName, errno);
            }
        }
    }

private:
    const Reporter& m_reporter;
};

// Lines reach the reader as they are written; there is nothing to commit.
class StandardOutput final : public ByteSink {
public:
    void write(const char* data, std::size_t size) override {
        const ByteRange range{data, size};
        write(&range, 1);
    }
    // A block's surviving lines come as many ranges; one gathered write takes them all.
    void write(const ByteRange* ranges, std::size_t count) override {
        if (!writeRanges(platform::systemFiles(), STDOUT_FILENO, ranges, count)) {
            throw fileError(RemovalStep::WriteResult, "cannot write", kOutputName, errno);
        }
    }
    void commit() override {}
};

}  // namespace

StreamOutcome filterStandardStreams(const RemovalJob& job, bool dryRun, Reporter& reporter) {
    const JobFilter filter(job);
    StandardInput input(reporter);
    StandardOutput output;
    DiscardingSink discarded;
    ByteSink& destination = dryRun ? static_cast<ByteSink&>(discarded) : output;
    TimedYield yield(reporter);
    const FileFilter::Counts counts = filter.filter().run(
        input, kInputName, [&]() -> ByteSink& { return destination; }, [&] { yield.whenDue(); });
    return {counts.linesRead, counts.linesWritten};
}

}  // namespace tarnwick::cli
