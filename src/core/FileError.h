#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tarnwick {

// A failure of the file system, worded as "<action> <path>: <the system's own message>".
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the error for `errnum` (an errno value).
FileError fileError(std::string_view action, std::string_view path, int errnum);

}  // namespace tarnwick
