#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick {

// The step of a file's handling that failed; front ends choose the words or labels for each.
enum class RemovalStep { ReadSource, CreateResult, WriteResult, CloseResult };

// A failure of reading or writing a file: the whole sentence, naming the path once, and the plain
// reason at its end.
class FileError : public std::runtime_error {
public:
    FileError(RemovalStep step, const std::string& description, std::string reason)
        : std::runtime_error(description), m_step(step), m_reason(std::move(reason)) {}
    RemovalStep step() const { return m_step; }
    const std::string& reason() const { return m_reason; }

private:
    RemovalStep m_step;
    std::string m_reason;
};

// "<action> <path>: <reason>".
FileError fileError(RemovalStep step, std::string_view action, std::string_view path,
                    std::string_view reason);
// The same with the system's own words for `errnum` (an errno value) as the reason.
FileError fileError(RemovalStep step, std::string_view action, std::string_view path, int errnum);

// "cannot read <path>: not enough memory to hold a line longer than 1.0 GiB": a line goes on past
// the `lineBytes` already held, and memory for more of it could not be had.
FileError lineOutOfMemory(std::string_view path, std::uint64_t lineBytes);

}  // namespace tarnwick
