/*
 * Turns command-line names into line modes and tells from a file's start whether it reads like a
 * vCard.
 */
#include "core/job/LineMode.h"

#include "core/vcard/VCardSyntax.h"

namespace tarnwick {

// Exact, case-sensitive comparison; the position in kLineModeNames is the enum value.
std::optional<LineMode> lineModeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLineModeNames.size(); ++i) {
        if (name == kLineModeNames[i]) {
            return static_cast<LineMode>(i);
        }
    }
    return std::nullopt;
}

bool beginsWithVCard(std::string_view head) {
    if (head.starts_with("\xEF\xBB\xBF")) {
        head.remove_prefix(3);
    }
    // Blank lines are skipped. A last line without LF still counts, and if it is blank the result
    // is false.
    for (;;) {
        const std::size_t lineFeed = head.find('\n');
        const std::string_view line = head.substr(0, lineFeed);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
            return beginsCard(line);
        }
        if (lineFeed == std::string_view::npos) {
            return false;
        }
        head.remove_prefix(lineFeed + 1);
    }
}

}  // namespace tarnwick
