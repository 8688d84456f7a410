/*
 * Turns a libFuzzer byte stream into a FuzzCase by drawing every choice in a fixed order from one
 * FuzzedDataProvider: the run settings first, then the condition pieces, then a body built from
 * whatever bytes remain. The condition is kept as pattern and sample pairs, so the body can repeat
 * text the condition matches, whole, cut short or in another letter case. The encoding must be
 * recorded before any character is drawn, because the character, condition and case helpers all
 * branch on it. toLiteral and describe render a case as text for a failure report.
 */
#include "FuzzCase.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "core/text/CaseFold.h"

namespace tarnwick::fuzz {
namespace {

using std::string_view_literals::operator""sv;
// Upper end of the block size draw, whose range starts at 1.
constexpr std::size_t kMaxBlockSize = 64;
// Upper end of the read limit draw; 0 is drawn as well and is turned into "no limit".
constexpr std::size_t kMaxReadLimit = 16;
// A condition has from 1 to this many pieces.
constexpr std::size_t kMaxConditionCharacters = 4;
// Highest Unicode code point, the top of anyCodePoint's range.
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Letters of every UTF-8 length, among them some whose case partners have another length or that
// share a case class with a third letter (σ ς Σ, k K and the Kelvin sign, s S ſ, ß ẞ).
constexpr std::array kUtf8Letters = {
    "e"sv,
    "E"sv,
    "m"sv,
    "M"sv,
    "a"sv,
    "L"sv,
    "k"sv,
    "s"sv,
    "S"sv,
    "\xC3\xA9"sv,          // é
    "\xC3\x89"sv,          // É
    "\xC3\xB1"sv,          // ñ
    "\xC3\x96"sv,          // Ö
    "\xCF\x89"sv,          // ω
    "\xCE\xA9"sv,          // Ω
    "\xCE\xA3"sv,          // Σ
    "\xCF\x83"sv,          // σ
    "\xCF\x82"sv,          // ς
    "\xD0\x96"sv,          // Ж
    "\xD0\xB8"sv,          // и
    "\xD0\xAF"sv,          // Я
    "\xC5\xBF"sv,          // ſ long s
    "\xC4\xB0"sv,          // İ
    "\xC4\xB1"sv,          // ı dotless i
    "\xC3\x9F"sv,          // ß
    "\xE1\xBA\x9E"sv,      // ẞ capital sharp s
    "\xE2\x84\xAA"sv,      // Kelvin sign
    "\xE2\x84\xA6"sv,      // Ohm sign
    "\xE2\x92\xB6"sv,      // Ⓐ
    "\xE2\x93\x90"sv,      // ⓐ
    "\xF0\x90\x90\x80"sv,  // Deseret capital long I
    "\xF0\x90\x90\xA8"sv,  // Deseret small long i
};
// The last entry is a single NUL byte; the sv literal carries its length, so the NUL is not lost.
constexpr std::array kUtf8Others = {
    " "sv, "#"sv, ";"sv, "1"sv, "\xE2\x82\xAC"sv, "\xE2\x80\x94"sv, "\xE5\xAD\x97"sv, "\0"sv};
// Bytes that are not well-formed UTF-8, some of them almost.
constexpr std::array kMalformed = {
    "\x80"sv,         "\xA9"sv,         "\xC3"sv,
    "\xFF"sv,         "\xE2\x82"sv,     "\xC0\x80"sv,
    "\xE0\x80\x80"sv, "\xED\xA0\x80"sv, "\xF4\x90\x80\x80"sv,
    "\xF0\x90\x90"sv,
};
// Capital and small pairs, then × and ÷, which sit where a pair would but are none, and ß, which
// has no partner.
constexpr std::array kWindows1252Letters = {"e"sv,    "E"sv,    "\x8A"sv, "\x9A"sv, "\x9F"sv,
                                            "\xFF"sv, "\xC9"sv, "\xE9"sv, "\xDE"sv, "\xFE"sv,
                                            "\xC0"sv, "\xE0"sv, "\xD7"sv, "\xF7"sv, "\xDF"sv};
// Fragments of vCard syntax that the body appends whole.
constexpr std::array kVCardPieces = {"BEGIN:VCARD"sv,
                                     "END:VCARD"sv,
                                     "VERSION:2.1"sv,
                                     "VERSION:3.0"sv,
                                     " "sv,
                                     "\t"sv,
                                     "="sv,
                                     ";ENCODING=QUOTED-PRINTABLE"sv,
                                     ";BASE64"sv,
                                     "AGENT:"sv,
                                     "item1."sv,
                                     "X-ABLabel"sv,
                                     "EMAIL"sv,
                                     ":"sv,
                                     "AGENT:BEGIN:VCARD"sv};
// Openings placed only at the very start of the body, after any byte order mark.
constexpr std::array kVCardStarts = {"BEGIN:VCARD\r\n"sv, "BEGIN:VCARD\nVERSION:2.1\n"sv,
                                     "\r\nbegin:vcard\r\r\n"sv};
// Pieces of regular expressions, each with a text it may match in the body. Among them the ones
// whose meaning depends on where a line begins or ends, or on what is next to it.
struct PatternPiece {
    // Appended to the condition text.
    std::string_view pattern;
    // Copied into the body when the body quotes this piece; empty for zero-width assertions.
    std::string_view sample;
};
constexpr auto kPatternPieces = std::to_array<PatternPiece>({
    {"^", ""},
    {"$", ""},
    {".", "x"},
    {".*", "ab"},
    {"e*", "ee"},
    {"(?:e|m)", "m"},
    {"|", ""},
    {"\\s", " "},
    {"\\s*", "\r"},
    {"\\d+", "12"},
    {"\\b", ""},
    {"\\B", ""},
    {"[a-z]", "q"},
    {"[^a]", "\r"},
    {"(?=e)", "e"},
    {"(?!e)", ""},
    {"(?<=e)", ""},
    {"(?<!e)", ""},
    {"\\A", ""},
    {"\\z", ""},
    {"\\Z", ""},
    {"\\G", ""},
    {"\\K", ""},
    {"\\R", "\r\n"},
    {"\\N", "\r"},
    {"\\r", "\r"},
    {"\\n", "\n"},
    {"x?", ""},
    {"(?s)", ""},
    {"(?m)", ""},
    {"e++", "ee"},
    {"(?>e|em)", "em"},
    {"\\w", "\xC3\xA9"},
    {"\\x{e9}", "\xC3\xA9"},
    {"(e)\\1", "ee"},
    {"\\p{Lu}", "\xC3\x89"},
    {"[[:alpha:]]", "\xE9"},
    {"\\W", "\r"},
    {"(?i)", ""},
    {"\\h", "\t"},
    {"\\v", "\r"},
    {"$\\r?", "\r"},
    {"\\x65", "e"},
    {"\\pL", "q"},
    {"(?=(\\s*))\\1", " "},
    {"a\\Z", "a"},
    {"[[:alnum:]_-]+", "a_-"},
    {"[[:digit:]xyz]", "x"},
    {"[^[:space:]x]", "q"},
    {"[[:^alpha:]k]", "\xE2\x84\xAA"},
    {"[a[:]b]", ":"},
    {"\\Qa.b\\E", "a.b"},
    {"\\Qs\\E", "\xC5\xBF"},
    {"\\Q[k]\\E", "[K]"},
    {"s", "\xC5\xBF"},
    {"k", "\xE2\x84\xAA"},
    {"\xC3\x9F", "\xE1\xBA\x9E"},
    {"\xE1\xBA\x9E", "\xC3\x9F"},
    {"\xE2\x84\xAA", "k"},
    {"(?:\xC3\x9F)", "\xE1\xBA\x9E"},
});
// Includes a lone CR and CR CR LF, besides LF and CR LF.
constexpr std::array kLineBreaks = {"\n"sv, "\r\n"sv, "\r"sv, "\r\r\n"sv};
// The last mark starts with two NUL bytes, which survive because the sv literal keeps the length.
constexpr std::array kByteOrderMarks = {"\xEF\xBB\xBF"sv, "\xFE\xFF"sv, "\xFF\xFE"sv,
                                        "\x00\x00\xFE\xFF"sv};

// Owns the byte provider, the chosen encoding and the condition pieces. The order of the draws
// defines how bytes map to a case, so reordering or adding a draw changes what every stored input
// decodes to.
class CaseBuilder {
public:
    CaseBuilder(const std::uint8_t* data, std::size_t size) : m_input(data, size) {}

    // Once the bytes run out every draw returns its range minimum and ConsumeBool returns false.
    // An empty input therefore gives the first rule, Windows-1252 (0 of 0..3), Auto lines, block
    // size 1, no read limit, row INT64_MIN, regular expression and match case on, and a one-piece
    // condition "\r". Its body is the first byte order mark followed by "BEGIN:VCARD\r\n".
    FuzzCase build() {
        FuzzCase fuzzCase;
        fuzzCase.rule = static_cast<RemovalRule>(
            m_input.ConsumeIntegralInRange<std::size_t>(0, kRuleNames.size() - 1));
        // Windows-1252 for one draw in four, UTF-8 otherwise.
        fuzzCase.encoding = m_input.ConsumeIntegralInRange<int>(0, 3) == 0
                                ? TextEncoding::Windows1252
                                : TextEncoding::Utf8;
        fuzzCase.lineMode = m_input.ConsumeBool() ? LineMode::Physical : LineMode::Auto;
        fuzzCase.blockSize = m_input.ConsumeIntegralInRange<std::size_t>(1, kMaxBlockSize);
        // 0 stands for no limit.
        const auto readLimit = m_input.ConsumeIntegralInRange<std::size_t>(0, kMaxReadLimit);
        // Maps the drawn 0 to SIZE_MAX, which describe prints as "none".
        fuzzCase.readLimit = readLimit == 0 ? SIZE_MAX : readLimit;
        fuzzCase.rowNumber = rowNumber();
        // Regular expressions are on for one draw in three, and match case for one in four.
        fuzzCase.regularExpression = m_input.ConsumeIntegralInRange<int>(0, 2) == 0;
        fuzzCase.matchCase = m_input.ConsumeIntegralInRange<int>(0, 3) == 0;
        // Must be set before the condition is drawn, since conditionCharacter and someCharacter
        // read it.
        m_encoding = fuzzCase.encoding;
        const std::size_t characters =
            m_input.ConsumeIntegralInRange<std::size_t>(1, kMaxConditionCharacters);
        for (std::size_t i = 0; i < characters; ++i) {
            // In regular expression mode about half the pieces are pattern pieces. A plain
            // character is always its own sample.
            if (fuzzCase.regularExpression && m_input.ConsumeBool()) {
                const PatternPiece piece = pick(kPatternPieces);
                m_condition.push_back({std::string(piece.pattern), std::string(piece.sample)});
            } else {
                const std::string c = conditionCharacter();
                m_condition.push_back({c, c});
            }
        }
        // The condition text is the pieces' patterns joined in order, with no separators.
        for (const Piece& piece : m_condition) {
            fuzzCase.conditionText += piece.pattern;
        }
        // Drawn last, because it quotes m_condition and takes every remaining byte.
        fuzzCase.body = body();
        return fuzzCase;
    }

private:
    // INT64_MIN and INT64_MAX each come up once in 32 draws; otherwise a small row from -2 to 40,
    // so zero and negative rows are covered.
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

    // One draw in 64 gives "\r". In Windows-1252, half of the rest give a raw byte with LF turned
    // into CR, so the condition never holds a line feed; the remainder use someCharacter.
    std::string conditionCharacter() {
        if (m_input.ConsumeIntegralInRange<int>(0, 63) == 0) {
            return "\r";  // such a text matches nothing
        }
        if (m_encoding == TextEncoding::Windows1252 && m_input.ConsumeBool()) {
            const auto byte = static_cast<char>(m_input.ConsumeIntegral<std::uint8_t>());
            return std::string(1, byte == '\n' ? '\r' : byte);
        }
        return someCharacter();
    }

    // A character in its own or another letter case.
    std::string otherCase(std::string_view c) {
        if (m_encoding == TextEncoding::Windows1252) {
            for (std::size_t i = 0; i + 1 < kWindows1252Letters.size(); i += 2) {
                if (c == kWindows1252Letters[i]) {
                    return std::string(kWindows1252Letters[i + 1]);
                }
                if (c == kWindows1252Letters[i + 1]) {
                    return std::string(kWindows1252Letters[i]);
                }
            }
            return std::string(c);
        }
        char32_t codePoint = 0;
        if (decodeUtf8(c, 0, codePoint) != c.size()) {
            return std::string(c);
        }
        return encodeUtf8(pick(caseVariants(foldCase(codePoint))));
    }

    // A byte order mark comes first in one case of 16, and a vCard opening in one of 4. After
    // that, each loop pass consumes at least the token byte, so the loop always ends. Token
    // ranges: 0–47 the whole condition, 48–63 a cut, 64–95 a line break, 96–143 a character,
    // 144–175 a vCard piece, and 176–255 a raw byte read next.
    std::string body() {
        std::string body;
        if (m_input.ConsumeIntegralInRange<int>(0, 15) == 0) {
            body += pick(kByteOrderMarks);
        }
        if (m_input.ConsumeIntegralInRange<int>(0, 3) == 0) {
            body += pick(kVCardStarts);
        }
        while (m_input.remaining_bytes() > 0) {
            const auto token = m_input.ConsumeIntegral<std::uint8_t>();
            if (token < 48) {
                appendCondition(body, 0, m_condition.size());
            } else if (token < 64) {
                // Cut ranges from 0 to the piece count. With 3 pieces and cut 1, the prefix is
                // piece 0 and the suffix is pieces 1 and 2; cut 0 gives an empty prefix and the
                // full suffix.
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
            } else if (token < 176) {
                body += pick(kVCardPieces);
            } else {
                body += static_cast<char>(m_input.ConsumeIntegral<std::uint8_t>());
            }
        }
        return body;
    }

    // Appends the samples of pieces [from, to), flipping a coin per piece for the letter case.
    void appendCondition(std::string& body, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            const std::string& sample = m_condition[i].sample;
            body += m_input.ConsumeBool() ? otherCase(sample) : sample;
        }
    }

    // Windows-1252 draws only from its letter table. UTF-8 picks one of four sources, one quarter
    // each: letters, other characters, malformed bytes, or any non-ASCII code point.
    std::string someCharacter() {
        if (m_encoding == TextEncoding::Windows1252) {
            return std::string(pick(kWindows1252Letters));
        }
        switch (m_input.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                return std::string(pick(kUtf8Letters));
            case 1:
                return std::string(pick(kUtf8Others));
            case 2:
                return std::string(pick(kMalformed));
            default:
                return encodeUtf8(anyCodePoint());
        }
    }

    // Draws from 0x80 to 0x10FFFF and shifts surrogates down by 0x800, so the result is always a
    // scalar value. For example, 0xD800 becomes 0xD000 and 0xDFFF becomes 0xD7FF.
    char32_t anyCodePoint() {
        const auto codePoint = m_input.ConsumeIntegralInRange<char32_t>(0x80, kLastCodePoint);
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        return surrogate ? codePoint - 0x800 : codePoint;
    }

    template <typename Table>
    typename Table::value_type pick(const Table& table) {
        return table[m_input.ConsumeIntegralInRange<std::size_t>(0, std::size(table) - 1)];
    }

    FuzzedDataProvider m_input;
    // Only meaningful once build has set it.
    TextEncoding m_encoding = TextEncoding::Utf8;
    // The condition's pieces, each with a text it matches (itself, for a fixed text).
    struct Piece {
        std::string pattern;
        std::string sample;
    };
    // Filled by build and read by the body while quoting the condition.
    std::vector<Piece> m_condition;
};

}  // namespace

// Keeps printable ASCII, escapes quote and backslash, writes CR and LF as \r and \n, and
// everything else as \xHH. A C hex escape swallows the hex digits that follow it, so a hex digit
// after one closes and reopens the literal: the bytes E9 then "a" give "\xE9""a".
std::string toLiteral(std::string_view bytes) {
    std::string out = "\"";
    bool afterHexEscape = false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (afterHexEscape && std::isxdigit(byte)) {
            out += "\"\"";
        }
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
            // Room for backslash, x, two hex digits and the terminator.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            afterHexEscape = true;
        }
    }
    out += '"';
    return out;
}

// Each input gets a fresh builder, so no state carries over between runs.
FuzzCase decodeFuzzCase(const std::uint8_t* data, std::size_t size) {
    return CaseBuilder(data, size).build();
}

// Settings go on one line, then the condition text and the body as literals on their own lines.
std::string describe(const FuzzCase& fuzzCase) {
    std::string out = "rule ";
    out += kRuleNames[static_cast<std::size_t>(fuzzCase.rule)];
    out += ", encoding ";
    out += encodingName(fuzzCase.encoding);
    out += ", line mode ";
    out += kLineModeNames[static_cast<std::size_t>(fuzzCase.lineMode)];
    out += ", row " + std::to_string(fuzzCase.rowNumber);
    out += ", block size " + std::to_string(fuzzCase.blockSize);
    out += ", read limit " +
           (fuzzCase.readLimit == SIZE_MAX ? "none" : std::to_string(fuzzCase.readLimit));
    out += fuzzCase.regularExpression ? ", regular expression" : "";
    out += fuzzCase.matchCase ? ", match case" : "";
    out += "\ntext " + toLiteral(fuzzCase.conditionText);
    out += "\nbody " + toLiteral(fuzzCase.body);
    return out;
}

}  // namespace tarnwick::fuzz
