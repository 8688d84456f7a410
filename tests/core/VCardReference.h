#pragma once

// A deliberately plain statement of how vCard files are read and what the rules do to them, for
// checking the streaming reader and the vCard filters (see ReferenceRules.h for the line rules).
// It splits the whole file into lines first and walks them by index, recursing into nested cards;
// nothing in it streams, and it shares no code with the engine beyond the line reference's
// matcher.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceRules.h"

namespace tarnwick::reference {

inline char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

inline std::string lowerAscii(std::string_view text) {
    std::string lower;
    for (const char c : text) {
        lower += lowerAscii(c);
    }
    return lower;
}

inline bool startsLike(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() &&
           lowerAscii(line.substr(0, prefix.size())) == lowerAscii(prefix);
}

// Lines as splitLines cuts them, with a CR left at a line's end (CR CR LF) taken off too.
inline std::vector<std::string> vcardLines(std::string_view bytes) {
    std::vector<std::string> lines = splitLines(bytes);
    for (std::string& line : lines) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
    }
    return lines;
}

// The name (without group), the group and the parameters of a property's text.
struct Head {
    std::string group;
    std::string name;
    std::vector<std::string> parameters;
    std::string value;
};

inline Head headOf(std::string_view text) {
    Head head;
    std::string before;
    bool quoted = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        if (text[i] == '"') {
            quoted = !quoted;
        }
        if (text[i] == ':' && !quoted) {
            break;
        }
        before += text[i];
    }
    if (i < text.size()) {
        head.value = std::string(text.substr(i + 1));
    }
    std::vector<std::string> parts{""};
    for (const char c : before) {
        if (c == ';') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    head.name = parts[0];
    if (const std::size_t dot = head.name.rfind('.'); dot != std::string::npos) {
        head.group = head.name.substr(0, dot);
        head.name.erase(0, dot + 1);
    }
    head.parameters.assign(parts.begin() + 1, parts.end());
    return head;
}

inline bool namesEncoding(const Head& head, std::string_view encoding) {
    for (const std::string& parameter : head.parameters) {
        const std::string lower = lowerAscii(parameter);
        if (lower == lowerAscii(encoding) || lower == "encoding=" + lowerAscii(encoding)) {
            return true;
        }
    }
    return false;
}

inline std::string trimBlanks(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// AGENT cards nested deeper than this fail the file.
constexpr int kMaxNesting = 64;
struct NestedTooDeeply : std::runtime_error {
    NestedTooDeeply() : std::runtime_error("cards nested too deeply") {}
};

struct VCardPiece {
    bool property = false;
    std::size_t firstLine = 0;
    std::size_t lineCount = 0;
    std::string unfolded;
    bool quotedPrintable = false;
    bool version21 = false;  // read in a 2.1 card
    bool opensCard = false;
    bool closesCard = false;
};

// Reads the property whose first line is lines[i] into `unfolded`; returns the index after it.
// `cutShort` is set when a BEGIN:VCARD line ended the AGENT cards being read.
inline std::size_t readReferenceProperty(const std::vector<std::string>& lines, std::size_t i,
                                         bool& version21, std::string& unfolded,
                                         bool& quotedPrintable, bool& cutShort, int nesting = 0) {
    std::string text = lines[i];
    std::string lastLine = lines[i];
    ++i;
    while (i < lines.size()) {
        const Head head = headOf(text);
        const std::string& line = lines[i];
        const bool base64 = version21 && namesEncoding(head, "BASE64");
        if (namesEncoding(head, "QUOTED-PRINTABLE") && !lastLine.empty() &&
            lastLine.back() == '=' && !startsLike(line, "BEGIN:VCARD") &&
            !startsLike(line, "END:VCARD")) {
            text.pop_back();
            text += line;
        } else if (!line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            text += version21 ? line : line.substr(1);
        } else if (base64 && line.empty()) {
            ++i;
            break;
        } else if (base64 &&
                   line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstu"
                                          "vwxyz0123456789+/= \t") == std::string::npos) {
            text += line;
        } else {
            break;
        }
        lastLine = line;
        ++i;
    }
    const Head head = headOf(text);
    quotedPrintable = namesEncoding(head, "QUOTED-PRINTABLE");
    if (head.group.empty() && lowerAscii(head.name) == "version") {
        version21 = trimBlanks(head.value) == "2.1";
    } else if (lowerAscii(head.name) == "agent") {
        const std::string value = trimBlanks(head.value);
        const bool nextLineBegins =
            value.empty() && i < lines.size() && startsLike(lines[i], "BEGIN:VCARD");
        const bool nests = nextLineBegins || lowerAscii(value) == "begin:vcard";
        bool begun = !nextLineBegins;
        bool nestedVersion21 = false;
        if (nests && nesting == kMaxNesting) {
            throw NestedTooDeeply();
        }
        while (nests && i < lines.size()) {
            if (begun && startsLike(lines[i], "BEGIN:VCARD")) {
                cutShort = true;
                break;
            }
            text += '\n';
            if (lines[i].empty()) {
                ++i;
                continue;
            }
            const bool closes = begun && startsLike(lines[i], "END:VCARD");
            begun = true;
            std::string nested;
            bool unused = false;
            i = readReferenceProperty(lines, i, nestedVersion21, nested, unused, cutShort,
                                      nesting + 1);
            text += nested;
            if (closes || cutShort) {
                break;
            }
        }
    }
    unfolded = text;
    return i;
}

inline bool startsWithMark(const std::vector<std::string>& lines) {
    return lines[0].starts_with("\xEF\xBB\xBF");
}

// The pieces of a file; a UTF-8 byte-order mark before the first line is no part of its text.
inline std::vector<VCardPiece> splitVCard(std::vector<std::string> lines) {
    if (startsWithMark(lines)) {
        lines[0].erase(0, 3);
    }
    std::vector<VCardPiece> pieces;
    // A BEGIN:VCARD line opens a card, ending one left without its END:VCARD.
    bool inCard = false;
    bool version21 = false;
    for (std::size_t i = 0; i < lines.size();) {
        VCardPiece piece;
        piece.firstLine = i;
        const bool begins = startsLike(lines[i], "BEGIN:VCARD");
        if ((!inCard && !begins) || (inCard && lines[i].empty())) {
            piece.unfolded = lines[i];
            ++i;
        } else {
            if (begins) {
                version21 = false;
            }
            piece.property = true;
            piece.version21 = version21;
            const bool ends = startsLike(lines[i], "END:VCARD");
            bool cutShort = false;
            i = readReferenceProperty(lines, i, version21, piece.unfolded, piece.quotedPrintable,
                                      cutShort);
            piece.opensCard = begins;
            piece.closesCard = ends;
            inCard = begins || (inCard && !ends);
        }
        piece.lineCount = i - piece.firstLine;
        pieces.push_back(piece);
    }
    return pieces;
}

inline std::string rawOf(const std::vector<std::string>& lines, const VCardPiece& piece) {
    std::string raw;
    for (std::size_t i = 0; i < piece.lineCount; ++i) {
        raw += lines[piece.firstLine + i] + "\r\n";
    }
    return raw;
}

// 2.1 folding, whose unfolding keeps the blank: the value is cut into words, each after the first
// beginning with its space or tab, and a line takes as many whole words as fit in 75 octets, and
// at least one.
inline std::string foldReference21(std::string_view unfolded) {
    const std::size_t colon = unfolded.size() - headOf(unfolded).value.size();
    std::vector<std::string> words{std::string(unfolded.substr(0, colon))};
    for (std::size_t i = colon; i < unfolded.size(); ++i) {
        if (unfolded[i] == ' ' || unfolded[i] == '\t') {
            words.emplace_back();
        }
        words.back() += unfolded[i];
    }
    std::string out;
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty() && line.size() + word.size() > 75) {
            out += line + "\r\n";
            line.clear();
        }
        line += word;
    }
    return out + line + "\r\n";
}

// Greedy folding at 75 octets: a continuation starts with a space (or, quoted-printable, the line
// before ends in '='); a UTF-8 lead byte with its continuation bytes and a quoted-printable '='
// with the two bytes after it are never parted.
inline std::string foldReference(std::string_view unfolded, bool quotedPrintable) {
    std::vector<std::string> segments{""};
    for (std::size_t i = 0; i < unfolded.size(); ++i) {
        if (unfolded[i] == '\n') {
            segments.emplace_back();
        } else {
            segments.back() += unfolded[i];
        }
    }
    std::string out;
    for (const std::string& segment : segments) {
        std::vector<std::string> units;
        for (std::size_t i = 0; i < segment.size();) {
            const auto lead = static_cast<unsigned char>(segment[i]);
            std::size_t length = 1;
            if (quotedPrintable && lead == '=') {
                length = 3;
            } else if (lead >= 0xF0 && lead <= 0xF7) {
                length = 4;
            } else if (lead >= 0xE0 && lead <= 0xEF) {
                length = 3;
            } else if (lead >= 0xC0 && lead <= 0xDF) {
                length = 2;
            }
            std::size_t taken = 1;
            while (
                taken < length && i + taken < segment.size() &&
                (lead == '=' || (static_cast<unsigned char>(segment[i + taken]) & 0xC0) == 0x80)) {
                ++taken;
            }
            units.push_back(segment.substr(i, taken));
            i += taken;
        }
        std::string line;
        std::size_t rest = segment.size();
        for (std::size_t u = 0; u < units.size(); ++u) {
            const std::size_t lineLimit = line.size() + rest <= 75 ? 75 : quotedPrintable ? 74 : 75;
            if (line.size() + units[u].size() > lineLimit) {
                out += line + (quotedPrintable ? "=\r\n" : "\r\n");
                line.assign(quotedPrintable ? 0 : 1, ' ');
                --u;
                continue;
            }
            line += units[u];
            rest -= units[u].size();
        }
        out += line + "\r\n";
    }
    return out;
}

// A changed property's lines, as its card reads them back.
inline std::string foldChanged(const VCardPiece& piece, std::string_view changed) {
    const bool nested = piece.unfolded.find('\n') != std::string::npos;
    return piece.version21 && !piece.quotedPrintable && !nested
               ? foldReference21(changed)
               : foldReference(changed, piece.quotedPrintable);
}

// What one of the six line rules makes of a file read as vCard properties.
inline std::optional<std::string> applyVCardRule(RemovalRule rule, std::string_view input,
                                                 std::string_view text, TextEncoding encoding,
                                                 std::int64_t rowNumber,
                                                 MatchOptions options = {}) {
    const ReferenceMatcher matcher(text, encoding, options);
    const std::vector<std::string> lines = vcardLines(input);
    std::optional<std::string> output;
    const auto keep = [&output](const std::string& bytes) { output = output.value_or("") + bytes; };
    std::int64_t number = 0;
    for (const VCardPiece& piece : splitVCard(lines)) {
        ++number;
        const bool contains = !matcher.occurrences(piece.unfolded).empty();
        const auto keepChanged = [&](const std::string& changed) {
            if (changed == piece.unfolded) {
                keep(rawOf(lines, piece));
            } else {
                const std::string mark =
                    piece.firstLine == 0 && startsWithMark(lines) ? "\xEF\xBB\xBF" : "";
                keep(mark + (piece.property ? foldChanged(piece, changed) : changed + "\r\n"));
            }
        };
        switch (rule) {
            case RemovalRule::RemoveLinesContaining:
            case RemovalRule::RemoveLinesNotContaining:
                if (contains == (rule == RemovalRule::RemoveLinesNotContaining)) {
                    keep(rawOf(lines, piece));
                }
                break;
            case RemovalRule::RemoveText:
                keepChanged(removeOccurrences(piece.unfolded, matcher));
                break;
            case RemovalRule::KeepOnlyText:
                if (const std::string kept = keepOnlyOccurrences(piece.unfolded, matcher);
                    !kept.empty()) {
                    keepChanged(kept);
                }
                break;
            case RemovalRule::RemoveLineNumber:
                if (number != rowNumber) {
                    keep(rawOf(lines, piece));
                }
                break;
            case RemovalRule::RemoveBlankLines:
                if (piece.property || !piece.unfolded.empty()) {
                    keep(rawOf(lines, piece));
                }
                break;
            case RemovalRule::RemoveProperties:  // see removeVCardProperties and -Contacts
            case RemovalRule::RemoveContactsContaining:
            case RemovalRule::RemoveContactsNotContaining:
                keep(rawOf(lines, piece));
                break;
        }
    }
    return output;
}

// Removing named properties: `names` already split, '*' at the end for a prefix.
inline std::optional<std::string> removeVCardProperties(std::string_view input,
                                                        const std::vector<std::string>& names) {
    const auto named = [&](const std::string& name) {
        const std::string lower = lowerAscii(name);
        if (lower == "begin" || lower == "end" || lower == "version") {
            return false;
        }
        for (const std::string& pattern : names) {
            const std::string p = lowerAscii(pattern);
            if (p.ends_with('*') ? lower.starts_with(p.substr(0, p.size() - 1)) : lower == p) {
                return true;
            }
        }
        return false;
    };
    const std::vector<std::string> lines = vcardLines(input);
    const std::vector<VCardPiece> pieces = splitVCard(lines);
    std::vector<bool> removed(pieces.size(), false);
    // A card at a time: first the named properties, then the helpers of groups that lost one and
    // kept none.
    for (std::size_t begin = 0; begin < pieces.size();) {
        std::size_t end = begin + 1;
        if (pieces[begin].opensCard) {
            while (end < pieces.size() && !pieces[end - 1].closesCard && !pieces[end].opensCard) {
                ++end;
            }
        }
        for (std::size_t k = begin; k < end; ++k) {
            removed[k] = pieces[k].property && named(headOf(pieces[k].unfolded).name);
        }
        for (std::size_t k = begin; k < end; ++k) {
            const Head head = headOf(pieces[k].unfolded);
            if (!pieces[k].property || head.group.empty() || removed[k] ||
                !lowerAscii(head.name).starts_with("x-ab")) {
                continue;
            }
            bool lost = false;
            bool kept = false;
            for (std::size_t m = begin; m < end; ++m) {
                const Head other = headOf(pieces[m].unfolded);
                if (pieces[m].property && lowerAscii(other.group) == lowerAscii(head.group) &&
                    !lowerAscii(other.name).starts_with("x-ab")) {
                    (removed[m] ? lost : kept) = true;
                }
            }
            removed[k] = lost && !kept;
        }
        begin = end;
    }
    std::optional<std::string> output;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (!removed[k]) {
            output = output.value_or("") + rawOf(lines, pieces[k]);
        }
    }
    return output;
}

// The kept pieces, less the blank lines that would only be a husk of the removed cards: a blank
// line goes when nothing but blank lines is kept before it and it is followed by a removed card,
// or by nothing, before anything else is kept.
inline std::optional<std::string> keptWithoutHusks(const std::vector<std::string>& lines,
                                                   const std::vector<VCardPiece>& pieces,
                                                   std::vector<bool> kept) {
    const auto blank = [&](std::size_t k) {
        return !pieces[k].property && pieces[k].unfolded.empty();
    };
    bool keptBefore = false;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (kept[k] && !blank(k)) {
            keptBefore = true;
        } else if (kept[k] && !keptBefore) {
            std::size_t next = k + 1;
            while (next < pieces.size() && blank(next)) {
                ++next;
            }
            kept[k] = next < pieces.size() && kept[next];
        }
    }
    std::optional<std::string> output;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (kept[k]) {
            output = output.value_or("") + rawOf(lines, pieces[k]);
        }
    }
    return output;
}

// Removing whole cards that hold the text (or that do not).
inline std::optional<std::string> removeVCardContacts(std::string_view input, bool containing,
                                                      std::string_view text, TextEncoding encoding,
                                                      MatchOptions options = {}) {
    const ReferenceMatcher matcher(text, encoding, options);
    const std::vector<std::string> lines = vcardLines(input);
    const std::vector<VCardPiece> pieces = splitVCard(lines);
    std::vector<bool> kept(pieces.size(), true);
    for (std::size_t begin = 0; begin < pieces.size();) {
        std::size_t end = begin + 1;
        bool holds = pieces[begin].property && !matcher.occurrences(pieces[begin].unfolded).empty();
        if (pieces[begin].opensCard) {
            while (end < pieces.size() && !pieces[end - 1].closesCard && !pieces[end].opensCard) {
                holds = holds || (pieces[end].property &&
                                  !matcher.occurrences(pieces[end].unfolded).empty());
                ++end;
            }
        }
        if (pieces[begin].opensCard && holds == containing) {
            std::fill(kept.begin() + begin, kept.begin() + end, false);
            // The blank line after a removed card goes with it.
            if (end < pieces.size() && !pieces[end].property && pieces[end].unfolded.empty()) {
                kept[end] = false;
                ++end;
            }
        }
        begin = end;
    }
    return keptWithoutHusks(lines, pieces, kept);
}

}  // namespace tarnwick::reference
