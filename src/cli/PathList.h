#pragma once

#include <string>
#include <vector>

namespace tarnwick::cli {

// The paths listed in `listFile` ("-" for standard input): one a line, or each ended by NUL when
// `nullSeparated` (as find -print0 writes them). Empty entries are skipped; a line keeps every
// other byte, spaces and carriage returns included. Throws FileError when the list cannot be read,
// and when a list of lines holds a NUL byte (it was written for `nullSeparated`).
std::vector<std::string> readPathList(const std::string& listFile, bool nullSeparated);

}  // namespace tarnwick::cli
