#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick {

// The step of reading or writing a file that failed.
enum class FileStep { Read, Create, Write, Close };

// A failure of the file system, worded as "<action> <path>: <the system's own message>".
class FileError : public std::runtime_error {
public:
    FileError(FileStep step, const std::string& description)
        : std::runtime_error(description), m_step(step) {}
    FileStep step() const { return m_step; }

private:
    FileStep m_step;
};

// Builds the error for `errnum` (an errno value).
FileError fileError(FileStep step, std::string_view action, std::string_view path, int errnum);

}  // namespace tarnwick
