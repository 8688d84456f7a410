/*
 * Turns a property's unfolded text back into physical CR LF lines of at most kFoldWidth octets,
 * marking continuations so that the card's unfolding reads back the same text. appendFolded splits
 * the text at each LF and folds every piece on its own. Space and soft-break folding go through
 * foldLine, which uses unitLength so that no cut falls inside a UTF-8 character or an =XX escape.
 * 2.1 folding goes through foldBeforeBlanks, which cuts only before a blank.
 */
#include "core/vcard/VCardFolding.h"

#include <algorithm>

#include "core/vcard/VCardSyntax.h"

namespace tarnwick {
namespace {

// The bytes that must stay on one line, starting at `pos`: a quoted-printable escape, a UTF-8
// character (as far as its continuation bytes go) or a single byte.
std::size_t unitLength(std::string_view text, std::size_t pos, bool quotedPrintable) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    if (quotedPrintable && lead == '=') {
        length = 3;
    } else if (lead >= 0xC0 && lead <= 0xF7) {
        // For example, lead 0xC3 gives 2 bytes, 0xE2 gives 3 and 0xF0 gives 4.
        length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        for (std::size_t i = 1; i < length; ++i) {
            if (pos + i >= text.size() ||
                (static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
                // A short or broken sequence is only as long as its valid bytes, never less than
                // 1, so foldLine always advances.
                return i;
            }
        }
    }
    // Clips an escape or character cut off by the line's end, such as "=4" with two bytes left.
    return std::min(length, text.size() - pos);
}

void foldLine(std::string& out, std::string_view line, bool quotedPrintable) {
    for (std::size_t pos = 0;;) {
        const bool continuation = pos > 0 && !quotedPrintable;
        if (continuation) {
            out += ' ';
        }
        // A continuation's leading space is counted in the width, leaving 74 bytes of text.
        std::size_t room = kFoldWidth - (continuation ? 1 : 0);
        if (line.size() - pos <= room) {
            out.append(line.substr(pos));
            out += "\r\n";
            return;
        }
        if (quotedPrintable) {
            --room;  // for the soft break's '='
        }
        std::size_t end = pos;
        while (end < line.size()) {
            const std::size_t unit = unitLength(line, end, quotedPrintable);
            // A 3-byte character at offset 73 of a 74-byte room would end at 76, so the line is
            // cut before it.
            if (end + unit - pos > room) {
                break;
            }
            end += unit;
        }
        out.append(line.substr(pos, end - pos));
        out += quotedPrintable ? "=\r\n" : "\r\n";
        pos = end;
    }
}

void foldBeforeBlanks(std::string& out, std::string_view line) {
    const PropertyHead head = splitPropertyHead(line);
    const std::size_t valueStart =
        head.hasValue ? static_cast<std::size_t>(head.value.data() - line.data()) : line.size();
    constexpr std::string_view kBlanks = " \t";
    std::size_t pos = 0;
    while (line.size() - pos > kFoldWidth) {
        // Cutting at pos would add nothing, and a cut before valueStart would fall in the name or
        // parameters.
        const std::size_t earliest = std::max(pos + 1, valueStart);
        std::size_t cut = line.find_last_of(kBlanks, pos + kFoldWidth);
        if (cut == std::string_view::npos || cut < earliest) {
            cut = line.find_first_of(kBlanks, earliest);
        }
        if (cut == std::string_view::npos) {
            break;
        }
        out.append(line.substr(pos, cut - pos));
        out += "\r\n";
        // The blank begins the next line, which 2.1 unfolding keeps.
        pos = cut;
    }
    out.append(line.substr(pos));
    out += "\r\n";
}

}  // namespace

Folding foldingOf(const VCardReader::Item& item) {
    if (item.quotedPrintable) {
        return Folding::SoftBreak;
    }
    return item.version21 && !item.holdsNestedCard ? Folding::BeforeBlanks : Folding::Space;
}

void appendFolded(std::string& out, std::string_view unfolded, Folding folding) {
    for (std::size_t begin = 0;;) {
        const std::size_t end = unfolded.find('\n', begin);
        // With end at npos, substr takes the rest of the text.
        const std::string_view line = unfolded.substr(begin, end - begin);
        if (folding == Folding::BeforeBlanks) {
            foldBeforeBlanks(out, line);
        } else {
            foldLine(out, line, folding == Folding::SoftBreak);
        }
        if (end == std::string_view::npos) {
            return;
        }
        begin = end + 1;
    }
}

}  // namespace tarnwick
