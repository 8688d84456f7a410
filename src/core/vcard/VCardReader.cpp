#include "core/vcard/VCardReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/text/FileError.h"
#include "core/text/VectorKernels.h"
#include "core/vcard/VCardSyntax.h"

namespace tarnwick {
namespace {

bool isBase64Line(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '+' || c == '/' || c == '=' || c == ' ' || c == '\t';
    });
}

// Whether the line starting at `pos` of `text` continues the one before; `pos` lies in `text`.
bool isFold(std::string_view text, std::size_t pos) {
    return (text[pos] == ' ') | (text[pos] == '\t');
}

bool isFolded(std::string_view line) {
    return !line.empty() && isFold(line, 0);
}

// Whether a line feed at `lineFeed` ends its line in a plain CR LF (not CR CR LF) and the line
// after it is a fold, looked at in one load of the four bytes from two before it.
inline bool endsLineBeforeFold(const char* lineFeed) {
    constexpr auto bytes = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        return std::endian::native == std::endian::little ? a | b << 8 | c << 16 | d << 24
                                                          : a << 24 | b << 16 | c << 8 | d;
    };
    std::uint32_t around = 0;
    std::memcpy(&around, lineFeed - 2, 4);
    const std::uint32_t shape = around & bytes(0, 0xFF, 0xFF, 0xFF);
    return ((shape == bytes(0, '\r', '\n', ' ')) | (shape == bytes(0, '\r', '\n', '\t'))) &
           ((around & bytes(0xFF, 0, 0, 0)) != bytes('\r', 0, 0, 0));
}

// memcpy for the few bytes of a fold window, without a library call for each.
inline void copyFew(char* to, const char* from, std::size_t size) {
    if (size >= 4 && size <= 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) {
            to[i] = from[i];
        }
    } else {
        std::memcpy(to, from, size);
    }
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
    : m_lines(source, name, blockSize), m_name(name) {}

void VCardReader::leaveFoldsInPlace(const FoldWindows& windows) {
    m_leftInPlace = windows;
}

void VCardReader::setBeforeNextBlock(std::function<void()> beforeNextBlock) {
    m_beforeNextBlock = std::move(beforeNextBlock);
}

bool VCardReader::inReadBlock(std::string_view bytes) const {
    const std::less_equal<const char*> notAfter;
    return !m_rawInPlace.empty() && notAfter(m_rawInPlace.data(), bytes.data()) &&
           notAfter(bytes.data() + bytes.size(), m_rawInPlace.data() + m_rawInPlace.size());
}

bool VCardReader::peek() {
    if (!m_hasAhead && !m_linesDone) {
        if (m_lines.linesAhead().empty()) {
            ++m_blocksStarted;
            if (m_beforeNextBlock) {
                m_beforeNextBlock();
            }
        }
        std::string_view line;
        if (m_lines.next(line)) {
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

void VCardReader::takeFoldedLines() {
    const std::string_view ahead = m_lines.linesAhead();
    std::size_t pos = 0;
    // Lines already ending in a plain CR LF go into m_raw in one piece.
    std::size_t rawFrom = 0;
    while (pos < ahead.size() && isFold(ahead, pos)) {
        const std::size_t lineFeed = ahead.find('\n', pos);
        std::size_t end = lineFeed;
        for (int i = 0; i < 2 && end > pos && ahead[end - 1] == '\r'; ++i) {
            --end;
        }
        m_unfolded.append(
            ahead.substr(pos + (m_version21 ? 0 : 1), end - pos - (m_version21 ? 0 : 1)));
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

bool VCardReader::takeFoldsInPlace(std::string_view firstLine) {
    // Both lines must end in a plain CR LF: the line reader leaves at most one CR off a line.
    const std::string_view ahead = m_lines.linesAhead();
    if (m_ahead.data() != firstLine.data() + firstLine.size() + 2 ||
        ahead.data() != m_ahead.data() + m_ahead.size() + 2) {
        return false;
    }
    // From the fold read ahead to the end of the block; its first line feed ends that fold.
    const std::string_view folds(m_ahead.data(), ahead.data() + ahead.size() - m_ahead.data());
    const FoldWindows& windows = *m_leftInPlace;
    const std::size_t window = windows.size;
    m_foldWindowsSize = 0;
    const char* before = firstLine.data();  // the unfolded piece before the fold
    std::size_t beforeSize = firstLine.size();
    std::size_t lineStart = 0;
    std::size_t lineFeed = m_ahead.size() + 1;
    std::uint64_t lines = 0;
    for (;;) {
        if ((lines > 0) & (window > 0) & (beforeSize == lineFeed - 2 - lineStart) &
            (beforeSize >= window)) {
            // A line as long as the one before, and long enough for no match to span two
            // folds: until a line is not, or a window is kept, only where its line feed lies
            // and which byte follows it need looking at.
            const std::size_t length = lineFeed - lineStart + 1;
            const std::size_t from = lineStart;
            if (lineFeed + 1 < folds.size() && isFold(folds, lineFeed + 1)) {
                for (std::size_t guess = lineFeed + length; guess + 1 < folds.size();
                     guess = lineFeed + length) {
                    if ((windows.before[static_cast<unsigned char>(folds[lineStart - 3])] &
                         windows.after[static_cast<unsigned char>(folds[lineStart + 1])]) |
                        !endsLineBeforeFold(folds.data() + guess)) {
                        break;
                    }
                    lineStart = lineFeed + 1;
                    lineFeed = guess;
                }
            }
            if (lineStart != from) {
                lines += (lineStart - from) / length;
                before = folds.data() + lineStart - length + 1;
            }
        }
        const char* after = folds.data() + lineStart + 1;
        const std::size_t afterSize = lineFeed - 2 - lineStart;
        const std::size_t next = lineFeed + 1;
        if (next == folds.size()) {
            return false;  // the next block may go on with this property
        }
        const bool lastFold = !isFold(folds, next);
        // A piece between two folds that is shorter than the window would let a match span
        // both, which no window holds.
        if ((window > 0) &
            (((beforeSize < window) & (lines > 0)) | ((afterSize < window) & !lastFold))) {
            return false;
        }
        // Both ends looked at without branching: an empty piece's end is its line's CR.
        const bool kept =
            (window > 0) & (beforeSize > 0) & (afterSize > 0) &
            windows.before[static_cast<unsigned char>(before[beforeSize - (beforeSize > 0)])] &
            windows.after[static_cast<unsigned char>(after[0])];
        if (kept) {
            const std::size_t beforeTaken = std::min(window, beforeSize);
            const std::size_t afterTaken = std::min(window, afterSize);
            const std::size_t size = beforeTaken + afterTaken + 2;
            if (m_foldWindowsSize + size > m_foldWindows.size()) {
                m_foldWindows.resize(2 * m_foldWindows.size() + size);
            }
            char* out = m_foldWindows.data() + m_foldWindowsSize;
            copyFew(out, before + beforeSize - beforeTaken, beforeTaken);
            copyFew(out + beforeTaken, after, afterTaken);
            // A NUL first, so that a CR ending the window is not taken for half of a CR LF.
            out[size - 2] = '\0';
            out[size - 1] = '\n';
            m_foldWindowsSize += size;
        }
        ++lines;
        before = after;
        beforeSize = afterSize;
        if (lastFold) {
            break;
        }
        // Folded lines mostly have one length: a line feed where the last line's length puts
        // it, followed by another fold, is taken on trust here and checked by the count of line
        // feeds below. A shorter line (the last one, mostly) would put it in a later line.
        const std::size_t guess = next + (lineFeed - lineStart);
        lineFeed = guess + 1 < folds.size() && folds[guess] == '\n' && isFold(folds, guess + 1)
                       ? guess
                       : folds.find('\n', next);
        lineStart = next;
        if (folds[lineFeed - 1] != '\r' || folds[lineFeed - 2] == '\r') {
            return false;
        }
    }
    const std::size_t end = lineFeed + 1;
    if (vectorKernels().countLineFeeds(folds.substr(0, end)) != lines) {
        return false;
    }
    m_rawInPlace = std::string_view(firstLine.data(), folds.data() + end - firstLine.data());
    m_linesRead += lines;
    m_hasAhead = false;
    m_lines.skip(end - (ahead.data() - folds.data()));
    return true;
}

bool VCardReader::readProperty(std::size_t unfoldedStart) {
    // An outer property's text stays in m_raw while it has one line, which most have.
    bool textInRaw = unfoldedStart == 0;
    const std::size_t rawStart = m_raw.size();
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
    const std::string_view firstLine = m_ahead;
    const std::uint64_t firstBlock = m_blocksStarted;
    take();
    PropertyHead head = splitPropertyHead(text());
    std::uint64_t linesAtHead = m_linesRead;
    bool quotedPrintable = hasEncoding(head.parameters, "QUOTED-PRINTABLE");
    bool base64Block = m_version21 && hasEncoding(head.parameters, "BASE64");
    while (peek()) {
        if (quotedPrintable && softBreak && !beginsCard(m_ahead) && !endsCard(m_ahead)) {
            leaveRaw();
            m_unfolded.pop_back();
            m_unfolded += m_ahead;
        } else if (isFolded(m_ahead)) {
            if (m_leftInPlace && textInRaw && rawStart == 0 && firstBlock == m_blocksStarted &&
                !m_version21 && !quotedPrintable && head.hasValue &&
                !equalsIgnoringCase(head.name, "VERSION") &&
                !equalsIgnoringCase(head.name, "AGENT") && takeFoldsInPlace(firstLine)) {
                continue;
            }
            leaveRaw();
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
            linesAtHead = m_linesRead;
            quotedPrintable = hasEncoding(head.parameters, "QUOTED-PRINTABLE");
            base64Block = m_version21 && hasEncoding(head.parameters, "BASE64");
        }
    }
    if (m_linesRead != linesAtHead) {
        head = splitPropertyHead(text());
    }
    if (head.group.empty() && equalsIgnoringCase(head.name, "VERSION")) {
        m_version21 = trimmed(head.value) == "2.1";
    } else if (equalsIgnoringCase(head.name, "AGENT")) {
        const std::string_view value = trimmed(head.value);
        const bool beginsOnNextLine = value.empty() && peek() && beginsCard(m_ahead);
        if (beginsOnNextLine || equalsIgnoringCase(value, "BEGIN:VCARD")) {
            leaveRaw();
            readNestedCard(!beginsOnNextLine);
        }
    }
    m_textInRaw = textInRaw;
    return quotedPrintable;
}

void VCardReader::readNestedCard(bool begun) {
    if (m_nesting == kMaxNesting) {
        throw fileError(RemovalStep::ReadSource, "cannot read", m_name, "cards nested too deeply");
    }
    ++m_nesting;
    m_holdsNestedCard = true;
    const bool outerVersion21 = m_version21;
    m_version21 = false;
    while (peek()) {
        if (begun && beginsCard(m_ahead)) {
            m_cardsCutShort = true;
            break;
        }
        m_unfolded += '\n';
        if (m_ahead.empty()) {
            take();
            continue;
        }
        const bool closes = begun && endsCard(m_ahead);
        begun = true;
        readProperty(m_unfolded.size());
        if (closes || m_cardsCutShort) {
            break;
        }
    }
    m_version21 = outerVersion21;
    --m_nesting;
}

bool VCardReader::next(Item& item) {
    const std::uint64_t linesBefore = m_linesRead;
    if (!readItem(item)) {
        return false;
    }
    item.lines = m_linesRead - linesBefore;
    return true;
}

bool VCardReader::readItem(Item& item) {
    m_raw.clear();
    m_unfolded.clear();
    m_rawInPlace = {};
    if (!peek()) {
        return false;
    }
    item = Item{};
    m_holdsNestedCard = false;
    m_cardsCutShort = false;
    if (m_atStart) {
        m_atStart = false;
        constexpr std::string_view kMark = "\xEF\xBB\xBF";
        if (m_ahead.starts_with(kMark)) {
            m_ahead.remove_prefix(kMark.size());
            m_raw = kMark;
            item.afterByteOrderMark = true;
        }
    }
    const std::size_t textStart = m_raw.size();
    if (m_leftInPlace && textStart == 0 && takeLineInPlace(item)) {
        return true;
    }
    const std::string_view firstLine = m_ahead;
    const std::uint64_t firstBlock = m_blocksStarted;
    const std::uint64_t linesBefore = m_linesRead;
    if (m_inCard ? m_ahead.empty() : !beginsCard(m_ahead)) {
        take();
        m_textInRaw = true;
    } else {
        if (beginsCard(m_ahead)) {
            m_version21 = false;
        }
        item.isProperty = true;
        item.version21 = m_version21;
        markCardEdge(item, m_ahead);
        item.quotedPrintable = readProperty(0);
    }
    item.raw = m_raw;
    item.unfolded = m_textInRaw ? item.raw.substr(textStart, item.raw.size() - textStart - 2)
                                : std::string_view(m_unfolded);
    if (!m_rawInPlace.empty()) {  // only takeFoldsInPlace sets it on this way
        item.unfolded = {};
        item.foldsLeftInPlace = true;
        item.foldWindows = std::string_view(m_foldWindows.data(), m_foldWindowsSize);
    } else if (m_leftInPlace && textStart == 0 && m_linesRead == linesBefore + 1 && peek() &&
               m_blocksStarted == firstBlock &&
               m_ahead.data() == firstLine.data() + firstLine.size() + 2) {
        // One line ending in a plain CR LF, with the line read ahead still in the same block.
        m_rawInPlace = std::string_view(firstLine.data(), firstLine.size() + 2);
        item.unfolded = firstLine;
    }
    if (!m_rawInPlace.empty()) {
        placeInBlock(item);
    }
    item.holdsNestedCard = m_holdsNestedCard;
    return true;
}

bool VCardReader::takeLineInPlace(Item& item) {
    // The line ends in a plain CR LF, and the next one, in the same block, does not fold it.
    const std::string_view ahead = m_lines.linesAhead();
    if (ahead.data() != m_ahead.data() + m_ahead.size() + 2 || ahead.empty() || isFolded(ahead)) {
        return false;
    }
    if (m_inCard ? !m_ahead.empty() : beginsCard(m_ahead)) {
        // A property of one line that is not a soft break and takes no nested card.
        if (m_version21 || m_ahead.back() == '=') {
            return false;
        }
        const PropertyHead head = splitPropertyHead(m_ahead);
        if (equalsIgnoringCase(head.name, "AGENT")) {
            return false;
        }
        item.isProperty = true;
        item.quotedPrintable = hasEncoding(head.parameters, "QUOTED-PRINTABLE");
        markCardEdge(item, m_ahead);
        if (!item.opensCard && !item.closesCard && head.group.empty() &&
            equalsIgnoringCase(head.name, "VERSION")) {
            m_version21 = trimmed(head.value) == "2.1";
        }
    }
    item.unfolded = m_ahead;
    m_rawInPlace = std::string_view(m_ahead.data(), m_ahead.size() + 2);
    placeInBlock(item);
    m_hasAhead = false;
    ++m_linesRead;
    return true;
}

void VCardReader::markCardEdge(Item& item, std::string_view firstLine) {
    // One look at the first byte settles most lines, which begin with neither B nor E.
    const char first = firstLine.empty() ? '\0' : static_cast<char>(firstLine[0] | 0x20);
    if (first == 'b' && beginsCard(firstLine)) {
        item.opensCard = true;
        m_inCard = true;
    } else if (first == 'e' && endsCard(firstLine)) {
        item.closesCard = true;
        m_inCard = false;
    }
}

void VCardReader::placeInBlock(Item& item) const {
    const std::string_view ahead = m_lines.linesAhead();
    item.raw = m_rawInPlace;
    item.restOfBlock =
        std::string_view(item.raw.data(), ahead.data() + ahead.size() - item.raw.data());
    item.blockNumber = m_blocksStarted;
}

}  // namespace tarnwick
