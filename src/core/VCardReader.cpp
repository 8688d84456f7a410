/*
 * Splits a vCard stream into items. An item is either a property with its folded, quoted-printable
 * or base64 continuation lines, or a single other line. Each item carries its raw lines, rewritten
 * to end in CR LF, and its unfolded text. next peeks one line ahead, and readProperty consumes the
 * continuations, recursing through readNestedCard for an AGENT card. m_depth and m_version21 carry
 * card nesting and the 2.1 folding rules from one item to the next.
 */
#include "core/VCardReader.h"

#include <algorithm>

#include "core/VCardSyntax.h"

namespace tarnwick {
namespace {

// An empty line passes too, so readProperty checks for the blank line that ends a base64 block
// before calling this.
bool isBase64Line(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/' || c == '=' || c == ' ' || c == '\t';
    });
}

bool isFolded(std::string_view line) {
    return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

}  // namespace

VCardReader::VCardReader(ByteSource& source, std::string_view name, std::size_t blockSize)
    : m_lines(source, name, blockSize) {}

bool VCardReader::peek() {
    if (!m_hasAhead && !m_linesDone) {
        std::string_view line;
        if (m_lines.next(line)) {
            // LineReader already dropped the CR before an LF; this drops a second one, or the CR
            // of a last line that has no LF.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            m_ahead = line;
            m_hasAhead = true;
        } else {
            m_linesDone = true;
        }
    }
    return m_hasAhead;
}

void VCardReader::take() {
    m_raw += m_ahead;
    m_raw += "\r\n";
    m_hasAhead = false;
    ++m_linesRead;
}

// The fast path for a run of folded lines. It scans the text m_lines has buffered after the line
// just taken, appends each fold to m_unfolded, and then skips the reader past those lines.
void VCardReader::takeFoldedLines() {
    const std::string_view ahead = m_lines.linesAhead();
    std::size_t pos = 0;
    // Lines already ending in a plain CR LF go into m_raw in one piece.
    std::size_t rawFrom = 0;
    while (pos < ahead.size() && (ahead[pos] == ' ' || ahead[pos] == '\t')) {
        const std::size_t lineFeed = ahead.find('\n', pos);
        std::size_t end = lineFeed;
        for (int i = 0; i < 2 && end > pos && ahead[end - 1] == '\r'; ++i) {
            --end;
        }
        m_unfolded.append(
            ahead.substr(pos + (m_version21 ? 0 : 1), end - pos - (m_version21 ? 0 : 1)));
        // A line ending in exactly one CR before its LF is already in raw form and stays pending.
        // Any other ending flushes the pending bytes and adds CR LF, so " x\n" becomes " x\r\n".
        if (end + 1 != lineFeed) {
            m_raw.append(ahead.substr(rawFrom, end - rawFrom));
            m_raw += "\r\n";
            rawFrom = lineFeed + 1;
        }
        ++m_linesRead;
        pos = lineFeed + 1;
    }
    m_raw.append(ahead.substr(rawFrom, pos - rawFrom));
    m_lines.skip(pos);
}

bool VCardReader::readProperty(std::size_t unfoldedStart) {
    // An outer property's text stays in m_raw while it has one line, which most have.
    bool textInRaw = unfoldedStart == 0;
    const std::size_t rawStart = m_raw.size();
    // While textInRaw holds, the text is the raw line without the CR LF that take appended;
    // leaveRaw copies it to m_unfolded once a continuation joins it.
    const auto text = [&]() -> std::string_view {
        return textInRaw ? std::string_view(m_raw).substr(rawStart, m_raw.size() - rawStart - 2)
                         : std::string_view(m_unfolded).substr(unfoldedStart);
    };
    const auto leaveRaw = [&] {
        if (textInRaw) {
            m_unfolded.assign(text());
            textInRaw = false;
        }
    };
    bool softBreak = !m_ahead.empty() && m_ahead.back() == '=';
    if (!textInRaw) {
        m_unfolded += m_ahead;
    }
    take();
    PropertyHead head = splitPropertyHead(text());
    bool quotedPrintable = hasEncoding(head.parameters, "QUOTED-PRINTABLE");
    bool base64Block = m_version21 && hasEncoding(head.parameters, "BASE64");
    while (peek()) {
        // For a quoted-printable soft break, the trailing '=' is removed and the next line joins
        // directly.
        if (quotedPrintable && softBreak) {
            leaveRaw();
            m_unfolded.pop_back();
            m_unfolded += m_ahead;
        } else if (isFolded(m_ahead)) {
            leaveRaw();
            // Version 2.1 keeps the fold's leading white space; later versions drop that one
            // character.
            m_unfolded += m_ahead.substr(m_version21 ? 0 : 1);
            if (!quotedPrintable && !base64Block && head.hasValue) {
                take();
                takeFoldedLines();
                continue;
            }
        } else if (base64Block && m_ahead.empty()) {
            leaveRaw();
            take();
            break;
        } else if (base64Block && isBase64Line(m_ahead)) {
            leaveRaw();
            m_unfolded += m_ahead;
        } else {
            break;
        }
        softBreak = !m_ahead.empty() && m_ahead.back() == '=';
        take();
        if (!head.hasValue) {
            // A fold inside the name or the parameters: look at them again once they are whole.
            head = splitPropertyHead(text());
            quotedPrintable = hasEncoding(head.parameters, "QUOTED-PRINTABLE");
            base64Block = m_version21 && hasEncoding(head.parameters, "BASE64");
        }
    }
    head = splitPropertyHead(text());
    if (head.group.empty() && equalsIgnoringCase(head.name, "VERSION")) {
        m_version21 = trimmed(head.value) == "2.1";
    } else if (equalsIgnoringCase(head.name, "AGENT")) {
        const std::string_view value = trimmed(head.value);
        // An empty AGENT value followed by a BEGIN line gives depth 0, which readNestedCard raises
        // on that line. "AGENT:BEGIN:VCARD" gives depth 1. Any other value reads no nested card.
        const int depth = value.empty() && peek() && beginsCard(m_ahead) ? 0
                          : equalsIgnoringCase(value, "BEGIN:VCARD")     ? 1
                                                                         : -1;
        if (depth >= 0) {
            leaveRaw();
            readNestedCard(depth);
        }
    }
    m_textInRaw = textInRaw;
    return quotedPrintable;
}

void VCardReader::readNestedCard(int depth) {
    m_holdsNestedCard = true;
    const bool outerVersion21 = m_version21;
    // The nested card starts without the 2.1 rules until its own VERSION line; the outer setting
    // comes back afterwards.
    m_version21 = false;
    while (peek()) {
        m_unfolded += '\n';
        if (m_ahead.empty()) {
            take();
            continue;
        }
        if (beginsCard(m_ahead)) {
            ++depth;
        }
        // This is worked out before readProperty consumes the line: a BEGIN at depth 0 makes 1,
        // and the matching END brings it back to 0 and ends the card.
        const bool closes = endsCard(m_ahead) && --depth == 0;
        readProperty(m_unfolded.size());
        if (closes) {
            break;
        }
    }
    m_version21 = outerVersion21;
}

bool VCardReader::next(Item& item) {
    m_raw.clear();
    m_unfolded.clear();
    if (!peek()) {
        return false;
    }
    item = Item{};
    m_holdsNestedCard = false;
    if (m_atStart) {
        m_atStart = false;
        // A UTF-8 byte-order mark on the first line stays in the raw bytes but not in the text.
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        if (m_ahead.starts_with(kMark)) {
            m_ahead.remove_prefix(kMark.size());
            m_raw = kMark;
            item.afterByteOrderMark = true;
        }
    }
    const std::size_t textStart = m_raw.size();
    // Outside a card, any line that does not begin one is a plain item; inside a card, only an
    // empty line is.
    if (m_depth == 0 ? !beginsCard(m_ahead) : m_ahead.empty()) {
        take();
        m_textInRaw = true;
    } else {
        const bool begins = beginsCard(m_ahead);
        const bool ends = endsCard(m_ahead);
        // An outermost BEGIN resets the 2.1 rules, so a previous card's VERSION does not carry
        // over.
        if (begins && m_depth == 0) {
            m_version21 = false;
        }
        item.isProperty = true;
        item.quotedPrintable = readProperty(0);
        if (begins) {
            item.opensCard = m_depth++ == 0;
        } else if (ends) {
            item.closesCard = --m_depth == 0;
        }
    }
    item.raw = m_raw;
    item.unfolded = m_textInRaw ? item.raw.substr(textStart, item.raw.size() - textStart - 2)
                                : std::string_view(m_unfolded);
    item.holdsNestedCard = m_holdsNestedCard;
    return true;
}

}  // namespace tarnwick
