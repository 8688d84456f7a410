#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/vcard/VCardReader.h"

namespace tarnwick {

// The longest physical line a folded property is written with, in octets, line break not counted.
inline constexpr std::size_t kFoldWidth = 75;

// How a property's lines continue, so that the card's own unfolding (see VCardReader) reads back
// exactly the text that was folded.
enum class Folding {
    Space,         // a continuation line begins with one space, which unfolding takes away
    SoftBreak,     // quoted-printable: the line ends in '=', the next begins straight with the text
    BeforeBlanks,  // 2.1, where unfolding keeps the blank: a line is cut only before a space or tab
                   // of the value, which begins the continuation line
};

// The folding that gives back `item`'s unfolded text as its card reads it. A nested card's lines
// may each be read in another version than the AGENT's card, so they are folded with a space.
Folding foldingOf(const VCardReader::Item& item);

// Appends a property's unfolded text as physical lines, each followed by CR LF and at most
// kFoldWidth octets long, the '=' of a soft break and a continuation's first byte counted. No line
// is cut inside a UTF-8 character or inside a quoted-printable "=XX" escape. BeforeBlanks cuts a
// line at the last blank of the value that keeps it within kFoldWidth, else at the first blank
// after that; a line with no blank there stays longer. A nested card's lines (each after an LF in
// the unfolded text, see VCardReader) are folded one by one.
void appendFolded(std::string& out, std::string_view unfolded, Folding folding);

}  // namespace tarnwick
