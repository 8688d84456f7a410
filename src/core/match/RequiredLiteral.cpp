#include "core/match/RequiredLiteral.h"

#include <cctype>
#include <cstring>

#include "core/text/CaseFold.h"

namespace tarnwick {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The position of the ':]' (or '.]', '=]') that closes a POSIX item such as [:alpha:] opening
// at `open` inside a class, or npos when PCRE2 would not read one there: as PCRE2 does, the
// search gives up at a ']' or at another '[' followed by the same mark.
std::size_t posixItemEnd(std::string_view pattern, std::size_t open) {
    if (pattern[open] != '[' || open + 1 >= pattern.size() ||
        std::strchr(":.=", pattern[open + 1]) == nullptr) {
        return npos;
    }
    const char mark = pattern[open + 1];
    for (std::size_t i = open + 2; i + 1 < pattern.size(); ++i) {
        if (pattern[i] == '\\' && (pattern[i + 1] == ']' || pattern[i + 1] == '\\')) {
            ++i;
        } else if ((pattern[i] == '[' && pattern[i + 1] == mark) || pattern[i] == ']') {
            return npos;
        } else if (pattern[i] == mark && pattern[i + 1] == ']') {
            return i;
        }
    }
    return npos;
}

// The position of the ']' that closes the class opening at `open`, or the pattern's size. A POSIX
// item's own ']' does not close it.
std::size_t classEnd(std::string_view pattern, std::size_t open) {
    std::size_t i = open + 1;
    i += i < pattern.size() && pattern[i] == '^';
    i += i < pattern.size() && pattern[i] == ']';
    for (; i < pattern.size() && pattern[i] != ']'; ++i) {
        if (pattern[i] == '\\') {
            ++i;
        } else if (const std::size_t itemEnd = posixItemEnd(pattern, i); itemEnd != npos) {
            i = itemEnd + 1;
        }
    }
    return i;
}

// The position after the group that opens at `open`, or npos when it never closes.
std::size_t skipGroup(std::string_view pattern, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < pattern.size(); ++i) {
        switch (pattern[i]) {
            case '\\':
                ++i;
                break;
            case '[':
                i = classEnd(pattern, i);
                break;
            case '(':
                ++depth;
                break;
            case ')':
                if (--depth == 0) {
                    return i + 1;
                }
                break;
            default:
                break;
        }
    }
    return npos;
}

// True when `{` at `open` starts a counted repeat such as {2}, {1,} or {0,3}.
bool isCountedRepeat(std::string_view pattern, std::size_t open) {
    const std::size_t close = pattern.find('}', open);
    return close != npos && close > open + 1 &&
           pattern.substr(open + 1, close - open - 1).find_first_not_of("0123456789,") == npos;
}
}  // namespace

std::string requiredLiteral(std::string_view pattern, bool unicodeCaseless) {
    for (std::size_t at = pattern.find("(?"); at != npos; at = pattern.find("(?", at + 2)) {
        if (pattern.substr(at, 3) != "(?:") {
            return {};
        }
    }
    if (pattern.find("(*") != npos || pattern.find("\\Q") != npos) {
        return {};
    }
    std::string best;
    std::string run;
    const auto endRun = [&] {
        if (run.size() > best.size()) {
            best = run;
        }
        run.clear();
    };
    bool lastWasLiteral = false;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '|') {
            return {};
        }
        if (c == '?' || c == '*' || c == '{') {
            if (lastWasLiteral) {
                run.pop_back();
            }
            endRun();
            lastWasLiteral = false;
            if (c == '{') {
                if (!isCountedRepeat(pattern, i)) {
                    return {};  // a literal brace, which this reading does not follow
                }
                i = pattern.find('}', i) + 1;
            } else {
                ++i;
            }
            continue;
        }
        if (c == '+') {
            endRun();
            lastWasLiteral = false;
            ++i;
            continue;
        }
        if (c == '(' || c == '[') {
            endRun();
            lastWasLiteral = false;
            if (c == '[') {
                i = classEnd(pattern, i) + 1;
                continue;
            }
            const std::size_t after = skipGroup(pattern, i);
            if (after == npos) {
                return {};
            }
            i = after;
            continue;
        }
        char literal = 0;
        if (c == '\\' && i + 1 < pattern.size()) {
            const auto escaped = static_cast<unsigned char>(pattern[i + 1]);
            if (std::strchr("xocpPgkN0123456789", static_cast<char>(escaped)) != nullptr) {
                return {};  // an escape that goes on past its letter (\x41, \pL, \g1, ...)
            }
            if (escaped < 0x80 && std::ispunct(escaped)) {
                literal = static_cast<char>(escaped);
            }
            i += 2;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x20 && byte < 0x7F && std::strchr("^$.)]}", c) == nullptr) {
                literal = c;
            }
            ++i;
        }
        const bool foldsBeyondAscii = unicodeCaseless && literal != 0 &&
                                      caseClassSpansLengths(static_cast<char32_t>(literal));
        if (literal == 0 || foldsBeyondAscii) {
            endRun();
            lastWasLiteral = false;
            continue;
        }
        run += literal;
        lastWasLiteral = true;
    }
    endRun();
    return best;
}

}  // namespace tarnwick
