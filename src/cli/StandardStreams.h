#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "core/run/Reporter.h"
#include "core/text/ByteStream.h"

namespace tarnwick::cli {

// Standard input as a run's source: a read that waits is given up, with StopRequested, as soon
// as the reporter is asked to stop. Throws FileError when the read fails.
class StandardInput final : public ByteSource {
public:
    explicit StandardInput(const Reporter& reporter) : m_reporter(reporter) {}
    std::size_t read(char* buffer, std::size_t size) override;

private:
    const Reporter& m_reporter;
};

// Standard output as a run's result: lines reach the reader as they are written, and there is
// nothing to commit. `beforeWrite` runs before every write, so that what shares the terminal can
// make way. Throws FileError when a write fails.
class StandardOutput final : public ByteSink {
public:
    explicit StandardOutput(std::function<void()> beforeWrite)
        : m_beforeWrite(std::move(beforeWrite)) {}
    void write(const char* data, std::size_t size) override;
    // A block's surviving lines come as many ranges; one gathered write takes them all.
    void write(const ByteRange* ranges, std::size_t count) override;
    void commit() override {}

private:
    std::function<void()> m_beforeWrite;
};

}  // namespace tarnwick::cli
