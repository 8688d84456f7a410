/*
 * Compiles and runs one PCRE2 pattern through the 8-bit API, with options set from encoding,
 * letter case and scope. For Windows-1252, the compile context gets character tables that are
 * built once from the C locale, with the code page's letter pairs added. Each compiled pattern
 * owns its match data and a JIT stack attached to its own match context. match maps PCRE2's result
 * to Found, NotFound or OverLimit. patternError compiles a throwaway line-scope pattern only to
 * read its error.
 */
#include "core/match/RegexPattern.h"

// Must come before pcre2.h to select the 8-bit functions, whose pcre2_real_*_8 types the header
// declares.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <locale.h>
#include <pcre2.h>

#include <array>
#include <cstring>
#include <memory>

#include "core/text/CaseFold.h"

namespace tarnwick {
namespace {

// The layout of a PCRE2 character-table block: lower-case map, case-flip map, class bitmaps (32
// bytes each), then a type byte per character.
constexpr std::size_t kLowerCase = 0;
constexpr std::size_t kFlipCase = 256;
constexpr std::size_t kClassBits = 512;
constexpr std::size_t kTypes = 832;
constexpr std::size_t kUpperBits = kClassBits + 96;
constexpr std::size_t kLowerBits = kClassBits + 128;
constexpr std::size_t kWordBits = kClassBits + 160;
constexpr std::size_t kGraphBits = kClassBits + 192;
constexpr std::size_t kPrintBits = kClassBits + 224;

void setClassBit(unsigned char* tables, std::size_t classBits, unsigned char byte) {
    // Byte b sets bit b % 8 of byte b / 8 in a 32-byte bitmap, so 201 sets bit 1 of byte 25.
    tables[classBits + byte / 8] |= static_cast<unsigned char>(1u << (byte % 8));
}

// The C locale's tables with Windows-1252's letter pairs added as letters of either case.
const unsigned char* windows1252Tables() {
    // Built once, on first use, and kept for the program's run; the tables are not released here.
    static const unsigned char* const tables = [] {
        const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
        // pcre2_maketables reads the calling thread's ctype locale, so the C locale is put in
        // place around the call and the previous one restored, which keeps the tables independent
        // of the process locale.
        const locale_t previous = uselocale(cLocale);
        // The block is returned const, but it is still private here, so it is filled in before
        // being published.
        auto* made = const_cast<unsigned char*>(pcre2_maketables(nullptr));
        uselocale(previous);
        freelocale(cLocale);
        const auto addPair = [made](unsigned char upper, unsigned char lower) {
            made[kLowerCase + upper] = lower;
            made[kFlipCase + upper] = lower;
            made[kFlipCase + lower] = upper;
            // The type bytes are copied from 'A' and 'a', so both bytes of a pair count as
            // letters.
            made[kTypes + upper] = made[kTypes + 'A'];
            made[kTypes + lower] = made[kTypes + 'a'];
            setClassBit(made, kUpperBits, upper);
            setClassBit(made, kLowerBits, lower);
            for (const std::size_t bits : {kWordBits, kGraphBits, kPrintBits}) {
                setClassBit(made, bits, upper);
                setClassBit(made, bits, lower);
            }
        };
        // Bytes below 0x80 keep the C locale's classes.
        for (int upper = 0x80; upper < 256; ++upper) {
            if (const unsigned char lower = kWindows1252Lower[upper]; lower != upper) {
                addPair(static_cast<unsigned char>(upper), lower);
            }
        }
        return made;
    }();
    return tables;
}

std::string errorMessage(int code) {
    std::array<PCRE2_UCHAR, 256> message{};
    pcre2_get_error_message(code, message.data(), message.size());
    return reinterpret_cast<const char*>(message.data());
}

// The JIT's stack grows up to this size before a match counts as too complex.
constexpr std::size_t kJitStackStart = 32 * 1024;
constexpr std::size_t kJitStackMax = 1024 * 1024;

}  // namespace

std::optional<PatternError> patternError(std::string_view pattern, TextEncoding encoding) {
    // A pattern that encodeText cannot convert is compiled as typed, so PCRE2 still reports on it.
    const std::string encoded = encodeText(pattern, encoding).value_or(std::string(pattern));
    return RegexPattern(encoded, encoding, false, RegexPattern::Scope::Line).error();
}

std::string describe(const PatternError& error) {
    return "invalid regular expression at " + std::to_string(error.offset) + ": " + error.message;
}

FileError tooComplexError(std::string_view path, std::uint64_t lineNumber) {
    return fileError(RemovalStep::ReadSource, "cannot search", path,
                     "the pattern is too complex for line " + std::to_string(lineNumber));
}

RegexPattern::RegexPattern(std::string_view pattern, TextEncoding encoding, bool matchCase,
                           Scope scope) {
    std::uint32_t options = matchCase ? 0 : PCRE2_CASELESS;
    if (encoding == TextEncoding::Utf8) {
        // A match may begin after a malformed sequence, so a leading .* does not anchor it.
        options |= PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NO_DOTSTAR_ANCHOR;
    }
    // Line scope sets neither flag, so `^` and `$` meet only the subject's ends.
    if (scope == Scope::Block || scope == Scope::BlockBreakingAtCr) {
        options |= PCRE2_MULTILINE;
    } else if (scope == Scope::Whole) {
        options |= PCRE2_ANCHORED | PCRE2_ENDANCHORED;
    }
    const std::unique_ptr<pcre2_compile_context, decltype(&pcre2_compile_context_free)> context(
        pcre2_compile_context_create(nullptr), &pcre2_compile_context_free);
    // Only the CR-breaking block scope takes CR as a newline; the other scopes take LF alone, so
    // the CR of a CR LF is an ordinary character to them.
    pcre2_set_newline(context.get(),
                      scope == Scope::BlockBreakingAtCr ? PCRE2_NEWLINE_ANYCRLF : PCRE2_NEWLINE_LF);
    if (encoding == TextEncoding::Windows1252) {
        // UTF-8 patterns keep PCRE2's default tables and rely on PCRE2_UCP for their classes.
        pcre2_set_character_tables(context.get(), windows1252Tables());
    }
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options,
                           &errorCode, &errorOffset, context.get());
    // On failure the other members stay null; match then finds nothing, and the PCRE2 free calls
    // in the destructor accept null.
    if (m_code == nullptr) {
        m_error = PatternError{errorOffset, errorMessage(errorCode)};
        return;
    }
    pcre2_jit_compile(m_code, PCRE2_JIT_COMPLETE);  // without the JIT the interpreter matches
    m_matchData = pcre2_match_data_create_from_pattern(m_code, nullptr);
    m_context = pcre2_match_context_create(nullptr);
    // Each pattern owns its stack, which starts at 32 KiB and may grow to 1 MiB; a match that
    // needs more fails, and match reports it as OverLimit.
    m_jitStack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
    pcre2_jit_stack_assign(m_context, nullptr, m_jitStack);
}

RegexPattern::~RegexPattern() {
    pcre2_jit_stack_free(m_jitStack);
    pcre2_match_context_free(m_context);
    pcre2_match_data_free(m_matchData);
    pcre2_code_free(m_code);
}

RegexPattern::Status RegexPattern::match(std::string_view subject, std::size_t startOffset,
                                         Start start, TextMatch& found) const {
    // A pattern that did not compile matches nothing.
    if (m_code == nullptr) {
        return Status::NotFound;
    }
    const std::uint32_t options = start == Start::NotEmptyAtStart ? PCRE2_NOTEMPTY_ATSTART : 0;
    const int result = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(subject.data()),
                                   subject.size(), startOffset, options, m_matchData, m_context);
    if (result == PCRE2_ERROR_NOMATCH) {
        return Status::NotFound;
    }
    // Any other negative result, the limits included, is OverLimit, which RegexMatcher turns into
    // PatternTooComplex.
    if (result < 0) {
        return Status::OverLimit;
    }
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(m_matchData);
    found.start = vector[0];
    // An end before the start, which \K inside a lookahead can give, is taken as an empty match.
    found.length = vector[1] > vector[0] ? vector[1] - vector[0] : 0;
    return Status::Found;
}

}  // namespace tarnwick
