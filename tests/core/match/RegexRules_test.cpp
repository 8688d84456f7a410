// Regular expressions and "match case" through the whole filter of a job, against results written
// out by hand (Perl's s///g for the empty matches).

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/FilterRuns.h"
#include "core/ReferenceRules.h"
#include "core/match/RegexPattern.h"
#include "core/rules/JobFilter.h"
#include "core/text/FileError.h"
#include "support/TestFiles.h"

namespace tarnwick {
namespace {

using Rule = RemovalRule;
// Short names for the two encodings that the tables use.
constexpr auto kUtf8 = TextEncoding::Utf8;
constexpr auto k1252 = TextEncoding::Windows1252;

// One job setup for the tables. Unless a case says otherwise, the text is a regular expression
// over UTF-8 and letter case is ignored.
struct PatternCase {
    const char* name;
    Rule rule;
    std::string pattern;
    std::string input;
    std::optional<std::string> expected;  // nullopt: no line left
    TextEncoding encoding = kUtf8;
    bool regularExpression = true;
    bool matchCase = false;
};

// Copies the case into a RemovalJob, leaving every other job field at its default; the line mode
// is passed in so the same case can run in several modes.
RemovalJob jobFor(const PatternCase& c, LineMode lineMode) {
    RemovalJob job;
    job.rule = c.rule;
    job.conditionText = c.pattern;
    job.encoding = c.encoding;
    job.lineMode = lineMode;
    job.regularExpression = c.regularExpression;
    job.matchCase = c.matchCase;
    return job;
}

// The result, or "failed: REASON".
std::optional<std::string> filtered(const RemovalJob& job, const std::string& input,
                                    std::size_t blockSize = LineReader::kDefaultBlockSize) {
    // The job must be accepted before it runs; a refusal fails the case and prints its text.
    const JobFilter filter(job);
    EXPECT_FALSE(filter.refusal()) << *filter.refusal();
    try {
        // A FileError raised while the filter runs becomes a string, so one comparison covers both
        // a normal output and a failed file.
        return test::runOverString(filter.filter(), input, blockSize).output;
    } catch (const FileError& error) {
        return "failed: " + error.reason();
    }
}

// Plain text, read line by line whatever the line mode.
const PatternCase kLineCases[] = {
    {"alternation", Rule::RemoveLinesContaining, "e?mail|fax",
     "EMAIL:a\r\nTEL:1\r\nFAX:2\r\nNOTE:mail\r\n", "TEL:1\r\n"},
    {"caret anchors at each line's start", Rule::RemoveLinesContaining, "^tel;",
     "TEL;HOME:1\r\nX-TEL;:2\nEMAIL:x\r\n", "X-TEL;:2\r\nEMAIL:x\r\n"},
    {"dollar before CR LF, LF and the end", Rule::RemoveLinesContaining, ":1$",
     "A:1\r\nB:12\r\nC:1\nD:1", "B:12\r\n"},
    {"counted repeats", Rule::RemoveLinesNotContaining, "\\d{3}-\\d{4}",
     "TEL:555-1234\r\nFN:Ann\r\nTEL:55-123\r\n", "TEL:555-1234\r\n"},
    {"remove the matches", Rule::RemoveText, "@(old|legacy)\\.example\\.com",
     "EMAIL:a@old.example.com\r\nEMAIL:b@Legacy.Example.COM x\r\nEMAIL:c@new.example.com\r\n",
     "EMAIL:a\r\nEMAIL:b x\r\nEMAIL:c@new.example.com\r\n"},
    {"keep only the matches", Rule::KeepOnlyText, "\\d+", "a1b22\r\nnone\r\n333\r\n",
     "122\r\n333\r\n"},
    {"empty matches remove nothing", Rule::RemoveText, "x*", "axxb\r\nx\r\n\r\n", "ab\r\n\r\n\r\n"},
    {"a non-empty match where an empty one was", Rule::RemoveText, "x*|a", "ab\r\nxa\r\naxxb\r\n",
     "b\r\n\r\nb\r\n"},
    {"every line holds an empty match", Rule::RemoveLinesContaining, "z*", "abc\r\n\r\n",
     std::nullopt},
    {"only empty matches keep nothing", Rule::KeepOnlyText, "z*", "abc\r\nzz\r\n", "zz\r\n"},
    {"empty lines match ^$", Rule::RemoveLinesContaining, "^$", "a\r\n\r\n\nb\r\n", "a\r\nb\r\n"},
    {"Greek sigma forms fold", Rule::RemoveLinesContaining, "ΣΑΣ", "σας\r\nabc\r\n", "abc\r\n"},
    {"sharp s and its capital fold", Rule::RemoveText, "(straße)", "STRAẞE 1\r\n", " 1\r\n"},
    {"Kelvin sign folds in a pattern", Rule::RemoveText, "k+", "\u212Aa\r\n", "a\r\n"},
    {"a literal pattern folds as PCRE2 does", Rule::RemoveText, "k", "\u212Aak\r\n", "a\r\n"},
    {"word characters are Unicode", Rule::KeepOnlyText, "\\w+", "é-ñ! 1\r\n", "éñ1\r\n"},
    {"dot never takes a malformed byte", Rule::RemoveLinesContaining, "a.c",
     "a\xFF"
     "c\r\nabc\r\n",
     "a\xFF"
     "c\r\n"},
    {"a match after a malformed byte", Rule::RemoveText, "b+",
     "\xFF"
     "bb\xC3\r\n",
     "\xFF\xC3\r\n"},
    {"leading .* after a malformed byte", Rule::KeepOnlyText, ".*x",
     "\xFF"
     "ax\r\n",
     "ax\r\n"},
    {"lookbehind never sees the line before", Rule::RemoveLinesContaining, "(?<!a)b",
     "a\r\nb\r\nab\r\n", "a\r\nab\r\n"},
    {"lookahead never sees the line after", Rule::RemoveLinesContaining, "a(?!\\s)",
     "a\r\nab\r\n b\r\n", " b\r\n"},
    {"a match across a line break is none", Rule::RemoveLinesContaining, "a\\sb",
     "a\r\nb\r\na b\r\n", "a\r\nb\r\n"},
    {"dot takes a lone CR", Rule::RemoveLinesContaining, "a.b$", "a\rb\r\nxx\r\n", "xx\r\n"},
    {"\\A is each line's start", Rule::RemoveLinesContaining, "\\Ab", "ab\r\nbc\r\n", "ab\r\n"},
    {"\\z is each line's end", Rule::RemoveText, "b\\z", "ab\r\nbc\r\nb", "a\r\nbc\r\n\r\n"},
    {"atomic group within the line", Rule::RemoveLinesContaining, "a(?>\\s*)$", "a \r\nb\r\nc\r\n",
     "b\r\nc\r\n"},
    {"letter case ignored by default", Rule::RemoveLinesContaining, "^e", "e1\r\nE2\r\nx\r\n",
     "x\r\n"},
    {"match case in a pattern", Rule::RemoveLinesContaining, "^E", "e1\r\nE2\r\n", "e1\r\n", kUtf8,
     true, true},
    {"match case in a fixed text", Rule::RemoveLinesContaining, "Email",
     "EMAIL:x\r\nEmail:y\r\nemail\r\n", "EMAIL:x\r\nemail\r\n", kUtf8, false, true},
    {"match case in a literal pattern", Rule::RemoveText, "É", "éÉ\r\n", "é\r\n", kUtf8, true,
     true},
    {"fixed text ignores case", Rule::RemoveLinesContaining, "Email", "EMAIL:x\r\nemail\r\n",
     std::nullopt, kUtf8, false},
    {"1252 letter pairs fold", Rule::RemoveText, "é+", "\xC9\xE9\xE9x\r\n", "x\r\n", k1252},
    {"1252 pairs in a class", Rule::RemoveText, "[à-å]", "\xC0\xE5z\r\n", "z\r\n", k1252},
    {"1252 match case", Rule::RemoveText, "é+", "\xC9\xE9\xE9x\r\n", "\xC9x\r\n", k1252, true,
     true},
    {"1252 letters are word characters", Rule::KeepOnlyText, "\\w+",
     "a\xE9\xD7\x8A"
     "b\r\n",
     "a\xE9\x8A"
     "b\r\n",
     k1252},
};

// Every plain-text case runs in both line modes and at block sizes 1, 7 and 4096, so a match, a CR
// LF or a multibyte character split across blocks must give the same output as a whole-line read.
// The table also expects each kept line to come out with CR LF, even one that ended with LF or at
// the end of input.
TEST(RegexRules, PatternsOverPlainTextInBothLineModes) {
    for (const PatternCase& c : kLineCases) {
        for (const LineMode mode : {LineMode::Physical, LineMode::Auto}) {
            for (const std::size_t blockSize :
                 {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
                EXPECT_EQ(filtered(jobFor(c, mode), c.input, blockSize), c.expected)
                    << c.name << ", line mode " << kLineModeNames[static_cast<int>(mode)]
                    << ", block size " << blockSize;
            }
        }
    }
}

// One contact whose NOTE goes on to a line that starts with spaces. The first vCard case matches
// "o w" with a single space, so in auto mode the joined property loses the break and one leading
// space, giving "hello world", and removing it removes both physical lines.
const std::string kCard =
    "BEGIN:VCARD\r\n"
    "VERSION:3.0\r\n"
    "FN:Ann Example\r\n"
    "item1.X-ABLABEL:home\r\n"
    "NOTE:hello\r\n"
    "  world\r\n"
    "EMAIL:ann@old.example.com\r\n"
    "END:VCARD\r\n";

// A vCard file: properties in auto mode, physical lines otherwise.
const PatternCase kVCardCases[] = {
    {"the pattern sees a property unfolded", Rule::RemoveLinesContaining, "^NOTE:.*o w.*d$", kCard,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Example\r\nitem1.X-ABLABEL:home\r\n"
     "EMAIL:ann@old.example.com\r\nEND:VCARD\r\n"},
    {"contacts containing a match", Rule::RemoveContactsContaining, "^email:.*@old\\.", kCard,
     std::nullopt},
    {"contacts not containing a match", Rule::RemoveContactsNotContaining, "^tel:", kCard,
     std::nullopt},
    {"property names matched whole", Rule::RemoveProperties, "x-.*|note|fn?", kCard,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nEMAIL:ann@old.example.com\r\nEND:VCARD\r\n"},
    {"names never match in part", Rule::RemoveProperties, "NOT|MAIL", kCard, kCard},
    {"BEGIN, END and VERSION stay", Rule::RemoveProperties, ".*", kCard,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n"},
    {"names ignore letter case even with match case", Rule::RemoveProperties, "email", kCard,
     "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Example\r\nitem1.X-ABLABEL:home\r\nNOTE:hello\r\n"
     "  world\r\nEND:VCARD\r\n",
     kUtf8, true, true},
};

// Block size 16 makes the card's properties span blocks. Per the expectations, property rules
// match the pattern against the whole name only: "NOT" leaves NOTE alone, "item1." is not part of
// the name, and BEGIN, END and VERSION survive even ".*". Contact rules drop the whole card.
TEST(RegexRules, PatternsOverVCardProperties) {
    for (const PatternCase& c : kVCardCases) {
        EXPECT_EQ(filtered(jobFor(c, LineMode::Auto), c.input, 16), c.expected) << c.name;
    }
}

// In physical mode no single line holds both "hello" and "world", so the pattern matches nothing
// and the card comes back byte for byte.
TEST(RegexRules, PhysicalLinesNeverSeeAFoldJoined) {
    const PatternCase c = kVCardCases[0];
    EXPECT_EQ(filtered(jobFor(c, LineMode::Physical), c.input), c.input);
}

TEST(RegexRules, CatastrophicBacktrackingFailsTheFileAtItsLine) {
    const std::string longLine = std::string(40, 'a') + "b";
    const struct {
        std::string input;
        const char* pattern;
        const char* line;
    } cases[] = {
        {"x\r\n" + longLine + "\r\naa\r\n", "^(a+)+$", "2"},
        {"BEGIN:VCARD\r\nN:x\r\nNOTE:" + longLine + "\r\n", "^NOTE:(a+)+$", "3"},
    };
    for (const LineMode mode : {LineMode::Physical, LineMode::Auto}) {
        for (const auto& tooComplex : cases) {
            // Only the rule and pattern matter here; the input comes from the table row, and the
            // expected field is not read.
            const PatternCase c{"too complex", Rule::RemoveLinesContaining, tooComplex.pattern, "",
                                std::nullopt};
            EXPECT_EQ(filtered(jobFor(c, mode), tooComplex.input),
                      std::string("failed: the pattern is too complex for line ") + tooComplex.line)
                << kLineModeNames[static_cast<int>(mode)] << " " << tooComplex.input;
        }
    }
}

// One pattern for each way the matcher searches a block: a fixed run first, the block at once,
// the block with CR as a break too, and line by line; with inputs whose lines end every way.
TEST(RegexRules, BlocksAreSearchedAsTheLineByLineReferenceDoes) {
    // Each pattern is tried with and without match case, against each input and under each of the
    // four text rules, at block sizes 1, 10, 19 and so on up to 64. Every result must equal the
    // reference applied to the whole input.
    const char* const patterns[] = {
        "e?mail", "^(tel|e)[;:]", "a.b$",    "x*",   "(?<!a)b",     "\\s+$",    "^$",
        "b\\r?$", "^.{2}$",       "(?s)a.*", "\\Gb", "\\bab|ba\\b", "[a].[b]$", "\\s+[mx]",
        "[ab]$",  "[^a]\\z",      ".*",      "\\R",  "(?m)^b",      "a\\Kb",    "é|\\w\\b",
    };
    // The first two inputs mix CR LF, LF, lone CR, CR CR LF, a final line with no break and
    // malformed UTF-8 bytes; the empty input checks that nothing in gives what the reference
    // gives.
    const std::string inputs[] = {
        "a\rb\r\nEMAIL:x\r\ntel;1\nab\r\r\n\r\nba b\n\nmail",
        "b\r\n\r\na\nbab\r\ne:mail \r\nxx\n\xC3\n\xFF"
        "b\r",
        "",
    };
    for (const char* pattern : patterns) {
        for (const bool matchCase : {false, true}) {
            const MatchOptions options{true, matchCase};
            const TextMatcher matcher(pattern, kUtf8, options);
            for (const std::string& input : inputs) {
                for (const Rule rule : {Rule::RemoveLinesContaining, Rule::RemoveLinesNotContaining,
                                        Rule::RemoveText, Rule::KeepOnlyText}) {
                    // The expected output comes from the reference rules for the whole input at
                    // once, with row 0.
                    const auto expected =
                        reference::applyRule(rule, input, pattern, kUtf8, 0, options);
                    for (std::size_t blockSize = 1; blockSize <= 64; blockSize += 9) {
                        EXPECT_EQ(
                            test::runBlockFilter(rule, matcher, 0, input, blockSize, 3).output,
                            expected)
                            << pattern << (matchCase ? " (match case)" : "") << ", "
                            << kRuleNames[static_cast<int>(rule)] << ", block size " << blockSize
                            << ", input " << testing::PrintToString(input);
                    }
                }
            }
        }
    }
}

// patternError reports PCRE2's offset and message, and describe turns them into the text that
// JobFilter gives as its refusal. "(a|b" fails at offset 4, its length, where the missing
// parenthesis is noticed. In Windows-1252, "é(a|b)" compiles while "a{2,1}" still fails.
TEST(RegexRules, PatternErrorsGivePcre2sPositionAndMessage) {
    const auto error = patternError("(a|b", TextEncoding::Utf8);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->offset, 4u);
    EXPECT_EQ(error->message, "missing closing parenthesis");
    EXPECT_EQ(describe(*error), "invalid regular expression at 4: missing closing parenthesis");
    EXPECT_FALSE(patternError("é(a|b)", TextEncoding::Windows1252));
    EXPECT_TRUE(patternError("a{2,1}", TextEncoding::Windows1252));

    RemovalJob job;
    job.conditionText = "x)";
    job.regularExpression = true;
    EXPECT_EQ(JobFilter(job).refusal(),
              "invalid regular expression at 1: unmatched closing parenthesis");
    // The same text "x)" as a fixed text is no pattern at all, so nothing is refused.
    job.regularExpression = false;
    EXPECT_FALSE(JobFilter(job).refusal());
}

}  // namespace
}  // namespace tarnwick
