#pragma once

#include <string>
#include <string_view>

namespace tarnwick::cli {

// `text` made safe to print on a terminal, as GNU tools quote names: a backslash doubles, control
// characters (C0, DEL and C1) become "\e", "\t", "\n", "\r" or "\xHH", and bytes that are not
// well-formed UTF-8 become "\xHH", so a file name cannot move the cursor, change the terminal's
// settings or pass for another name. Printable UTF-8 stays as it is.
std::string escapeForTerminal(std::string_view text);

}  // namespace tarnwick::cli
