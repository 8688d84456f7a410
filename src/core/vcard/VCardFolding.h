#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// The longest physical line a folded property is written with, in octets, line break not counted.
inline constexpr std::size_t kFoldWidth = 75;

// Appends a property's unfolded text as physical lines, each followed by CR LF and at most
// kFoldWidth octets long. A continuation line begins with one space, which counts; a
// quoted-printable property continues with a soft break instead: the line ends in '=', which
// counts, and the next line begins straight with the text. No line is cut inside a UTF-8 character
// or inside a quoted-printable "=XX" escape. A nested card's lines (each after an LF in the
// unfolded text, see VCardReader) are folded one by one.
void appendFolded(std::string& out, std::string_view unfolded, bool quotedPrintable);

}  // namespace tarnwick
