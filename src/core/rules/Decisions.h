#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/text/Utf16Text.h"

namespace tarnwick {

// What the rule engine made of a file, item by item and in file order: every line of the input
// is handed over exactly once, kept, dropped or replaced. An item is a physical line, a vCard
// property with its continuation lines, or (for the contact rules) a whole card. A fast path may
// hand over a run of items at once where that says the same as handing them over one by one.
//
// The result file, standard output, the dry run, the counts, the preview and the diff are all
// consumers of these decisions, so none of them can tell a different story from the others.
// Input is the text the rules read: a UTF-16 file's text arrives as UTF-8.
class Decisions {
public:
    // How the lines handed to keep() end.
    enum class Breaks {
        CrLf,       // whole lines, each ending in CR LF
        Any,        // whole lines, each ending in LF or CR LF
        NoneAtEnd,  // exactly the file's last line, which has no break (or an empty file)
    };
    // What was dropped or replaced.
    enum class Unit {
        Line,           // physical lines, or plain lines of a vCard file
        Property,       // one vCard property
        Contact,        // the start of a card, or all of it
        RestOfContact,  // more of the card just dropped
    };

    virtual ~Decisions() = default;

    // Comes before any decision when the file is UTF-16 in `order`: its result goes back into
    // UTF-16 in the same order.
    virtual void readAsUtf16(ByteOrder /*order*/) {}
    // Lines kept as they are. Written, every line ends in CR LF. When `stays` the bytes stay where
    // they are until inputMoves(); else they are valid only during the call.
    virtual void keep(std::string_view lines, Breaks breaks, bool stays) = 0;
    // `count` lines of `lines` (whole lines, or the last line without its break) dropped.
    virtual void drop(std::string_view lines, std::uint64_t count, Unit unit) = 0;
    // `count` lines of `lines` replaced by `output`, whole lines each ending in CR LF.
    virtual void replace(std::string_view lines, std::uint64_t count, std::string_view output,
                         Unit unit) = 0;
    // The input bytes handed over with `stays` are about to change.
    virtual void inputMoves() {}
    // The file's last decision has been made.
    virtual void finish() {}
};

// Calls `visit` with each line of `lines`, as a decision hands them over, without its break: each
// LF ends a line (a CR just before it is part of the break), bytes after the last LF are a last
// line without a break, and empty `lines` are the one blank line of an empty file.
template <typename Visit>
void forEachLine(std::string_view lines, Visit visit) {
    std::size_t begin = 0;
    do {
        std::size_t end = lines.find('\n', begin);
        const std::size_t next = end == std::string_view::npos ? lines.size() : end + 1;
        if (end == std::string_view::npos) {
            end = lines.size();
        } else if (end > begin && lines[end - 1] == '\r') {
            --end;
        }
        visit(lines.substr(begin, end - begin));
        begin = next;
    } while (begin < lines.size());
}

}  // namespace tarnwick
