#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Length of the well-formed UTF-8 character at `pos` (1 to 4), or 0 when the bytes there are not
// one. `codePoint` receives its value.
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint);

// The UTF-8 forms of surrogates are not well-formed, but appendUtf8 writes them for a lone UTF-16
// surrogate, so text on its way back to UTF-16 accepts them.
enum class Utf8Surrogates { Refused, Accepted };
inline constexpr std::size_t kUtf8Truncated = SIZE_MAX;
// As decodeUtf8, but kUtf8Truncated when `text` ends inside a sequence that is well-formed so far.
std::size_t decodeUtf8Sequence(std::string_view text, std::size_t pos, char32_t& codePoint,
                               Utf8Surrogates surrogates);
std::string encodeUtf8(char32_t codePoint);
// Appends UTF-8's form of any value up to U+10FFFF (surrogates too, for text converted from
// UTF-16 with a lone surrogate).
void appendUtf8(std::string& out, char32_t codePoint);

// Windows-1252's letter case: each byte's lower-case partner (A-Z and the code page's accented
// capitals Š, Œ, Ž, Ÿ and À-Þ but ×); every other byte maps to itself.
extern const std::array<unsigned char, 256> kWindows1252Lower;

// The form shared by every member of a character's case class, among those whose UTF-8 forms have
// the same length (so folding never changes a byte count). ASCII folds to lower case.
char32_t foldCase(char32_t codePoint);
// Every code point whose fold is `folded`, `folded` itself included.
std::vector<char32_t> caseVariants(char32_t folded);
// True when the character's Unicode case class holds a member whose UTF-8 form has another
// length (k and the Kelvin sign, s and the long s, ß and ẞ): foldCase keeps them apart, PCRE2's
// caseless matching does not.
bool caseClassSpansLengths(char32_t codePoint);

// A key for sorting names with letter case ignored: the names folded character by character.
std::string foldedSortKey(std::string_view text);

}  // namespace tarnwick
