/*
 * Builds FileError values whose message reads "<action> <path>: <reason>", while also keeping the
 * bare reason. The errno overload turns the number into the system's words first, and
 * lineOutOfMemory adds a readable size.
 */
#include "core/text/FileError.h"

#include <cstdio>
#include <cstring>

namespace tarnwick {
namespace {

// "512 bytes", "1.5 KiB", "2.0 GiB": one decimal in the largest binary unit that is at least 1.
std::string sizeText(std::uint64_t bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes) + " bytes";
    }
    const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // Example: 1536 bytes gives 1.5 KiB. The loop stops at EiB, so even the largest 64-bit value
    // ends in that unit.
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

}  // namespace

FileError fileError(RemovalStep step, std::string_view action, std::string_view path,
                    std::string_view reason) {
    std::string text(action);
    text += ' ';
    text += path;
    text += ": ";
    text += reason;
    return FileError(step, text, std::string(reason));
}

FileError fileError(RemovalStep step, std::string_view action, std::string_view path, int errnum) {
    // strerror's text is appended into a new string inside fileError before that overload returns.
    return fileError(step, action, path, std::string_view(std::strerror(errnum)));
}

FileError lineOutOfMemory(std::string_view path, std::uint64_t lineBytes) {
    return fileError(RemovalStep::ReadSource, "cannot read", path,
                     "not enough memory to hold a line longer than " + sizeText(lineBytes));
}

}  // namespace tarnwick
