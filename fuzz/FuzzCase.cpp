#include "FuzzCase.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "ReferenceRules.h"

namespace tarnwick::fuzz {
namespace {

using std::string_view_literals::operator""sv;
using reference::kUtf8CasePairs;

constexpr std::size_t kMaxBlockSize = 64;
constexpr std::size_t kMaxReadLimit = 16;
constexpr std::size_t kMaxConditionCharacters = 4;

// Characters a UTF-8 condition text is made of: ASCII, the letters whose case partner the
// reference knows, characters without case, malformed bytes and NUL. Anything else would make the
// reference's case folding incomplete.
constexpr std::array kUtf8ConditionExtras = {
    "e"sv,
    "E"sv,
    "m"sv,
    "M"sv,
    "a"sv,
    "L"sv,
    "k"sv,
    "s"sv,
    "S"sv,
    " "sv,
    "#"sv,
    ";"sv,
    "1"sv,
    "\xE2\x82\xAC"sv,
    "\xE2\x80\x94"sv,
    "\xE5\xAD\x97"sv,
    "\x80"sv,
    "\xC3"sv,
    "\xFF"sv,
    "\xE2\x82"sv,
    "\0"sv,
};
// Characters that only the body holds: letters whose case partners have UTF-8 forms of another
// length or that fold onto another letter, and malformed sequences that look almost right.
constexpr std::array kUtf8BodyExtras = {
    "\xCF\x82"sv,          // final sigma
    "\xCF\x83"sv,          // small sigma
    "\xC5\xBF"sv,          // long s, folds to s
    "\xE2\x84\xAA"sv,      // Kelvin sign, folds to k
    "\xE2\x84\xA6"sv,      // Ohm sign, folds to omega
    "\xC4\xB0"sv,          // capital I with dot
    "\xC4\xB1"sv,          // dotless i
    "\xC0\x80"sv,          // overlong NUL
    "\xE0\x80\x80"sv,      // overlong
    "\xED\xA0\x80"sv,      // surrogate
    "\xF4\x90\x80\x80"sv,  // past U+10FFFF
    "\xF0\x90\x90"sv,      // cut short
    "\xA9"sv,              // stray continuation byte
};
constexpr std::array kWindows1252Letters = {"e"sv,    "E"sv,    "\x8A"sv, "\x9A"sv, "\x9F"sv,
                                            "\xFF"sv, "\xC9"sv, "\xE9"sv, "\xD7"sv, "\xF7"sv,
                                            "\xDF"sv, "\xDE"sv, "\xFE"sv, "\xC0"sv, "\xE0"sv};
constexpr std::array kLineBreaks = {"\n"sv, "\r\n"sv, "\r"sv, "\r\r\n"sv};
constexpr std::array kByteOrderMarks = {"\xEF\xBB\xBF"sv, "\xFE\xFF"sv, "\xFF\xFE"sv,
                                        "\x00\x00\xFE\xFF"sv};

std::string_view otherCase(std::string_view c, TextEncoding encoding) {
    static constexpr std::array<std::string_view, 256> kAsciiSwapped = [] {
        std::array<std::string_view, 256> table{};
        constexpr std::string_view kLetters =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
        for (std::size_t i = 0; i < 26; ++i) {
            table[static_cast<unsigned char>(kLetters[i])] = kLetters.substr(i + 26, 1);
            table[static_cast<unsigned char>(kLetters[i + 26])] = kLetters.substr(i, 1);
        }
        return table;
    }();
    if (c.size() == 1 && !kAsciiSwapped[static_cast<unsigned char>(c[0])].empty()) {
        return kAsciiSwapped[static_cast<unsigned char>(c[0])];
    }
    if (encoding == TextEncoding::Windows1252) {
        for (std::size_t i = 0; i + 1 < kWindows1252Letters.size(); i += 2) {
            if (c == kWindows1252Letters[i])
                return kWindows1252Letters[i + 1];
            if (c == kWindows1252Letters[i + 1])
                return kWindows1252Letters[i];
        }
        return c;
    }
    for (const auto& [capital, small] : kUtf8CasePairs) {
        if (c == capital)
            return small;
        if (c == small)
            return capital;
    }
    return c;
}

class CaseBuilder {
public:
    CaseBuilder(const std::uint8_t* data, std::size_t size) : m_input(data, size) {}

    FuzzCase build() {
        FuzzCase fuzzCase;
        fuzzCase.rule = static_cast<RemovalRule>(m_input.ConsumeIntegralInRange<int>(0, 5));
        fuzzCase.encoding = m_input.ConsumeIntegralInRange<int>(0, 3) == 0
                                ? TextEncoding::Windows1252
                                : TextEncoding::Utf8;
        fuzzCase.blockSize = m_input.ConsumeIntegralInRange<std::size_t>(1, kMaxBlockSize);
        fuzzCase.readLimit = m_input.ConsumeIntegralInRange<std::size_t>(0, kMaxReadLimit);
        fuzzCase.rowNumber = rowNumber();
        m_encoding = fuzzCase.encoding;
        const std::size_t characters =
            m_input.ConsumeIntegralInRange<std::size_t>(1, kMaxConditionCharacters);
        for (std::size_t i = 0; i < characters; ++i) {
            m_condition.push_back(std::string(conditionCharacter()));
        }
        for (const std::string& c : m_condition)
            fuzzCase.conditionText += c;
        fuzzCase.body = body();
        return fuzzCase;
    }

private:
    std::int64_t rowNumber() {
        switch (m_input.ConsumeIntegralInRange<int>(0, 31)) {
            case 0:
                return std::numeric_limits<std::int64_t>::min();
            case 1:
                return std::numeric_limits<std::int64_t>::max();
            default:
                return m_input.ConsumeIntegralInRange<std::int64_t>(-2, 40);
        }
    }

    std::string conditionCharacter() {
        if (m_encoding == TextEncoding::Windows1252) {
            if (m_input.ConsumeBool())
                return std::string(pick(kWindows1252Letters));
            std::string raw(1, static_cast<char>(m_input.ConsumeIntegral<std::uint8_t>()));
            return raw == "\n" ? "\r" : raw;
        }
        const std::size_t choice = m_input.ConsumeIntegralInRange<std::size_t>(
            0, kUtf8ConditionExtras.size() + 2 * kUtf8CasePairs.size());
        if (choice < kUtf8ConditionExtras.size())
            return std::string(kUtf8ConditionExtras[choice]);
        const std::size_t pair = (choice - kUtf8ConditionExtras.size()) / 2;
        if (pair >= kUtf8CasePairs.size())
            return "\r";
        return std::string(kUtf8CasePairs[pair][choice % 2]);
    }

    std::string body() {
        std::string body;
        if (m_input.ConsumeIntegralInRange<int>(0, 15) == 0)
            body += pick(kByteOrderMarks);
        while (m_input.remaining_bytes() > 0) {
            const auto token = m_input.ConsumeIntegral<std::uint8_t>();
            if (token < 48) {
                appendCondition(body, 0, m_condition.size());
            } else if (token < 64) {
                const std::size_t cut =
                    m_input.ConsumeIntegralInRange<std::size_t>(0, m_condition.size());
                if (m_input.ConsumeBool()) {
                    appendCondition(body, 0, cut);
                } else {
                    appendCondition(body, cut, m_condition.size());
                }
            } else if (token < 96) {
                body += pick(kLineBreaks);
            } else if (token < 144) {
                body += someCharacter();
            } else {
                body += static_cast<char>(m_input.ConsumeIntegral<std::uint8_t>());
            }
        }
        return body;
    }

    void appendCondition(std::string& body, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            body += m_input.ConsumeBool() ? otherCase(m_condition[i], m_encoding)
                                          : std::string_view(m_condition[i]);
        }
    }

    std::string_view someCharacter() {
        if (m_encoding == TextEncoding::Windows1252)
            return pick(kWindows1252Letters);
        switch (m_input.ConsumeIntegralInRange<int>(0, 2)) {
            case 0:
                return pick(kUtf8ConditionExtras);
            case 1:
                return pick(kUtf8BodyExtras);
            default:
                return pick(kUtf8CasePairs)[m_input.ConsumeBool() ? 1 : 0];
        }
    }

    template <typename Table>
    const typename Table::value_type& pick(const Table& table) {
        return table[m_input.ConsumeIntegralInRange<std::size_t>(0, std::size(table) - 1)];
    }

    FuzzedDataProvider m_input;
    TextEncoding m_encoding = TextEncoding::Utf8;
    std::vector<std::string> m_condition;
};

}  // namespace

std::string toLiteral(std::string_view bytes) {
    std::string out = "\"";
    bool afterHexEscape = false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (afterHexEscape && std::isxdigit(byte))
            out += "\"\"";
        afterHexEscape = false;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            afterHexEscape = true;
        }
    }
    out += '"';
    return out;
}

FuzzCase decodeFuzzCase(const std::uint8_t* data, std::size_t size) {
    return CaseBuilder(data, size).build();
}

std::string describe(const FuzzCase& fuzzCase) {
    std::string out = "rule ";
    out += kRuleNames[static_cast<std::size_t>(fuzzCase.rule)];
    out += ", encoding ";
    out += encodingName(fuzzCase.encoding);
    out += ", row " + std::to_string(fuzzCase.rowNumber);
    out += ", block size " + std::to_string(fuzzCase.blockSize);
    out += ", read limit " + std::to_string(fuzzCase.readLimit);
    out += "\ntext " + toLiteral(fuzzCase.conditionText);
    out += "\nbody " + toLiteral(fuzzCase.body);
    return out;
}

}  // namespace tarnwick::fuzz
