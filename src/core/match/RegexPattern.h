#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/match/TextMatch.h"
#include "core/text/FileError.h"
#include "core/text/TextEncoding.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;
struct pcre2_real_match_context_8;
struct pcre2_real_jit_stack_8;

namespace tarnwick {

// Why a regular expression does not compile, as PCRE2 says it: the offset in code units of the
// pattern (bytes of its UTF-8 form, or of its Windows-1252 form) and the message.
struct PatternError {
    std::size_t offset;
    std::string message;
};

// nullopt when `pattern` (typed as UTF-8) compiles for files in `encoding`.
std::optional<PatternError> patternError(std::string_view pattern, TextEncoding encoding);
// "invalid regular expression at OFFSET: MESSAGE".
std::string describe(const PatternError& error);

// A search went past PCRE2's match, depth or stack limits (catastrophic backtracking). Thrown
// with the offset of the line's start in the text that was searched.
class PatternTooComplex : public std::runtime_error {
public:
    explicit PatternTooComplex(std::size_t lineStart)
        : std::runtime_error("the pattern is too complex"), m_lineStart(lineStart) {}
    std::size_t lineStart() const { return m_lineStart; }

private:
    std::size_t m_lineStart;
};

// The failure of a file whose line `lineNumber` (from 1) was too complex to search.
FileError tooComplexError(std::string_view path, std::uint64_t lineNumber);

// One compiled, JIT-compiled PCRE2 pattern with Perl syntax.
// - UTF-8: PCRE2_UTF and PCRE2_UCP; subjects that are not valid UTF-8 are searched all the same
//   (PCRE2_MATCH_INVALID_UTF: a malformed sequence matches nothing in the pattern).
// - Windows-1252: bytes, with character tables in which the code page's letter pairs are upper
//   and lower case of each other, as the fixed-text matcher folds them.
// - Letter case is ignored unless `matchCase`.
// - Scope::Line: LF is the newline, `^` and `$` match only at the subject's ends.
//   Scope::Block: multi-line with LF as the newline, `^` and `$` match at every LF.
//   Scope::BlockBreakingAtCr: multi-line with CR, LF and CR LF as newlines.
//   Scope::Whole: the pattern must match the whole subject.
// The match data is kept with the pattern, so one pattern serves one search at a time.
class RegexPattern {
public:
    enum class Scope { Line, Block, BlockBreakingAtCr, Whole };
    enum class Status { Found, NotFound, OverLimit };
    // Anywhere: the first match. NotEmptyAtStart: the first but an empty one at the start offset.
    // (PCRE2 runs an anchored search without its JIT, which on malformed UTF-8 can go astray.)
    enum class Start { Anywhere, NotEmptyAtStart };

    // `pattern` is already in `encoding` (see encodeText). error() tells when it does not compile.
    RegexPattern(std::string_view pattern, TextEncoding encoding, bool matchCase, Scope scope);
    ~RegexPattern();
    RegexPattern(const RegexPattern&) = delete;
    RegexPattern& operator=(const RegexPattern&) = delete;

    const std::optional<PatternError>& error() const { return m_error; }

    // The first match at or after `startOffset` in `subject` (lookbehind sees the bytes before
    // it), as `start` says.
    Status match(std::string_view subject, std::size_t startOffset, Start start,
                 TextMatch& found) const;

private:
    std::optional<PatternError> m_error;
    pcre2_real_code_8* m_code = nullptr;
    pcre2_real_match_data_8* m_matchData = nullptr;
    pcre2_real_match_context_8* m_context = nullptr;
    pcre2_real_jit_stack_8* m_jitStack = nullptr;
};

}  // namespace tarnwick
