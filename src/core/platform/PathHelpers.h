#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Pure string operations on paths. They never normalise or make a path absolute; the separator is
// a parameter so that the same rules serve backslash paths and the platform's own.

// Characters after the last separator; the whole path without one; "" when it ends in one.
std::string GetFileName(std::string_view path, char separator = kPathSeparator);

// Characters up to and including the last separator; "" without one.
std::string GetFolderPath(std::string_view path, char separator = kPathSeparator);

// Characters before the last dot anywhere in the path (a dot in a folder name counts too); the
// whole path when there is no dot or the only dot is the first character.
std::string GetPathWithoutExtension(std::string_view path);

// Characters after the last dot; "" when there is none or it is the first character.
std::string GetExtension(std::string_view path);

// Doubled separators become single in one left-to-right pass (three become two). A leading run of
// separators becomes exactly two for backslash paths (the network prefix) and one otherwise.
std::string CollapseBackslashes(std::string_view path, char separator = kPathSeparator);

// True when the path names an existing folder (after following links); never fails.
bool FolderExists(const std::string& path);

}  // namespace tarnwick
