#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tarnwick {

// How the text rules see a file's lines: Auto reads a file that begins like a vCard as vCard
// properties (VCardReader) and every other file as physical lines; Physical reads every file as
// physical lines.
enum class LineMode { Auto, Physical };

// Command-line names, in the same order.
inline constexpr std::array<std::string_view, 2> kLineModeNames = {"auto", "physical"};

std::optional<LineMode> lineModeFromName(std::string_view name);

// How much of a file's start is looked at to tell a vCard file (see beginsWithVCard).
inline constexpr std::size_t kVCardHeadSize = std::size_t{64} << 10;

// True when the first line of `head` that is not blank (spaces, tabs and CRs only count as blank)
// begins with BEGIN:VCARD, letter case ignored, after an optional UTF-8 byte-order mark. A head
// that ends before such a line is not a vCard.
bool beginsWithVCard(std::string_view head);

}  // namespace tarnwick
