/*
 * Escapes text for a terminal by decoding UTF-8 one sequence at a time and choosing, per code
 * point, a named escape, hex bytes or the original bytes.
 */
#include "cli/TerminalText.h"

#include "core/text/CaseFold.h"

namespace tarnwick::cli {
namespace {

bool isControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

void appendHexBytes(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        out += "\\x";
        // High nibble first with upper-case digits, so byte 0xAB becomes \xAB.
        out += kDigits[value >> 4];
        out += kDigits[value & 0x0F];
    }
}

}  // namespace

std::string escapeForTerminal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t codePoint = 0;
        const std::size_t length = decodeUtf8(text, pos, codePoint);
        // A byte that starts no well-formed sequence is escaped alone and decoding resumes at the
        // next byte, so a valid character right after it still prints as itself.
        if (length == 0) {
            appendHexBytes(out, text.substr(pos, 1));
            ++pos;
            continue;
        }
        switch (codePoint) {
            case '\\':
                out += "\\\\";
                break;
            case 0x1B:
                out += "\\e";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (isControl(codePoint)) {
                    // The escape covers every encoded byte, so U+0085 prints as \xC2\x85.
                    appendHexBytes(out, text.substr(pos, length));
                } else {
                    out += text.substr(pos, length);
                }
        }
        pos += length;
    }
    return out;
}

}  // namespace tarnwick::cli
