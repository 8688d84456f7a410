// Runs a decoded case through the engine two ways, the block filter (RemovalFilter) and the file
// filter (FileFilter, which reads UTF-16 and vCard files as well), and aborts when an output
// differs from the plain references in tests/core/ReferenceRules.h and tests/core/ReferenceFiles.h
// or the block filter miscounts lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FilterRuns.h"
#include "FuzzCase.h"
#include "ReferenceFiles.h"
#include "ReferenceRules.h"
#include "core/job/RemovalRule.h"
#include "core/match/TextMatcher.h"
#include "core/rules/BothDecisions.h"
#include "core/rules/FileFilter.h"
#include "core/rules/RemovalFilter.h"
#include "core/run/ResultWriter.h"
#include "core/text/FileError.h"
#include "support/TestFiles.h"

namespace {

using tarnwick::fuzz::FuzzCase;

// What a run did: refused the input, wrote nothing, or wrote these bytes.
struct Outcome {
    bool refused = false;
    std::optional<std::string> output;

    bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& outcome) {
    if (outcome.refused) {
        return "refused";
    }
    return outcome.output ? tarnwick::fuzz::toLiteral(*outcome.output) : "no result";
}

[[noreturn]] void diverged(std::string_view path, const FuzzCase& fuzzCase,
                           const std::string& what) {
    std::fprintf(stderr, "\nThe %.*s diverges from the reference: %s\n%s\n",
                 static_cast<int>(path.size()), path.data(), what.c_str(),
                 tarnwick::fuzz::describe(fuzzCase).c_str());
    std::abort();
}

tarnwick::MatchOptions optionsOf(const FuzzCase& fuzzCase) {
    return {fuzzCase.regularExpression, fuzzCase.matchCase};
}

// PCRE2's JIT decides ^, $, \b and \B next to malformed UTF-8 by what else the subject holds, so
// there a line searched alone and the same line inside a block may disagree.
bool assertsNextToMalformedUtf8(const FuzzCase& fuzzCase) {
    constexpr auto npos = std::string_view::npos;
    const std::string_view pattern = fuzzCase.conditionText;
    const bool asserts = pattern.find_first_of("^$") != npos || pattern.find("\\b") != npos ||
                         pattern.find("\\B") != npos;
    return fuzzCase.encoding == tarnwick::TextEncoding::Utf8 && asserts &&
           !tarnwick::isValidUtf8(fuzzCase.body);
}

// A pattern that does not compile never reaches a run: the front ends refuse it. The same bytes
// serve as a UTF-8 pattern for UTF-16 files, so they must compile both ways, also when they hold no
// special characters and are searched as a fixed text.
bool patternRefused(const FuzzCase& fuzzCase) {
    for (const auto encoding : {fuzzCase.encoding, tarnwick::TextEncoding::Utf8}) {
        if (tarnwick::RegexPattern(fuzzCase.conditionText, encoding, fuzzCase.matchCase,
                                   tarnwick::RegexPattern::Scope::Line)
                .error()) {
            return true;
        }
    }
    return false;
}

// The condition as a run matches it: in the case's encoding, and as UTF-8 for UTF-16 files.
struct Matchers {
    explicit Matchers(const FuzzCase& fuzzCase)
        : matcher(fuzzCase.conditionText, fuzzCase.encoding, optionsOf(fuzzCase)),
          utf8Matcher(fuzzCase.conditionText, tarnwick::TextEncoding::Utf8, optionsOf(fuzzCase)) {}
    const tarnwick::TextMatcher matcher;
    const tarnwick::TextMatcher utf8Matcher;
};

Outcome expectedOutcome(const FuzzCase& fuzzCase) {
    if (tarnwick::reference::hasUnsupportedByteOrderMark(fuzzCase.body)) {
        return {true, {}};
    }
    return {false, tarnwick::reference::applyRule(fuzzCase.rule, fuzzCase.body,
                                                  fuzzCase.conditionText, fuzzCase.encoding,
                                                  fuzzCase.rowNumber, optionsOf(fuzzCase))};
}

// The lines of a body as the reader splits them: an empty body is one line, a last line without
// a break counts too.
std::uint64_t linesIn(std::string_view text) {
    const auto feeds = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    return text.empty() || text.back() != '\n' ? feeds + 1 : feeds;
}

Outcome blockFilterOutcome(const FuzzCase& fuzzCase, const Matchers& matchers) {
    tarnwick::test::StringSource source(fuzzCase.body, fuzzCase.readLimit);
    tarnwick::test::StringSink sink;
    int sinkOpenings = 0;
    // Counted only so that the engine's yield path runs; when it is called is not checked here.
    long yields = 0;
    const tarnwick::RemovalFilter filter(fuzzCase.rule, matchers.matcher, fuzzCase.rowNumber);
    Outcome outcome;
    try {
        tarnwick::ResultWriter writer(
            [&]() -> tarnwick::ByteSink& {
                ++sinkOpenings;
                return sink;
            },
            "fuzz input");
        tarnwick::test::CollectedDecisions decisions;
        tarnwick::BothDecisions both(writer, decisions);
        const tarnwick::RuleCounts counts = filter.run(
            source, "fuzz input", both, [&yields] { ++yields; }, fuzzCase.blockSize);
        // The reader hands an empty input over as its one blank line.
        if (decisions.input != (fuzzCase.body.empty() ? "\n" : fuzzCase.body)) {
            diverged("block filter", fuzzCase,
                     "its decisions handed over other bytes than the input, or not once each");
        }
        const bool wrote = counts.linesWritten > 0;
        if (sinkOpenings != (wrote ? 1 : 0)) {
            diverged("block filter", fuzzCase,
                     "the sink was opened " + std::to_string(sinkOpenings) +
                         " times, run() counted " + std::to_string(counts.linesWritten) +
                         " lines written");
        }
        const std::string_view written = sink.text();
        if (counts.linesRead != linesIn(fuzzCase.body) ||
            counts.linesWritten !=
                static_cast<std::uint64_t>(std::count(written.begin(), written.end(), '\n'))) {
            diverged("block filter", fuzzCase,
                     "counted " + std::to_string(counts.linesRead) + " lines read and " +
                         std::to_string(counts.linesWritten) + " written");
        }
        if (wrote) {
            outcome.output = sink.text();
        }
    } catch (const tarnwick::FileError&) {
        outcome.refused = true;
    }
    return outcome;
}

Outcome fileFilterOutcome(const FuzzCase& fuzzCase, const Matchers& matchers) {
    tarnwick::test::StringSource source(fuzzCase.body, fuzzCase.readLimit);
    tarnwick::test::StringSink sink;
    int sinkOpenings = 0;
    std::optional<tarnwick::PropertyNames::Problem> problem;
    const auto names = tarnwick::PropertyNames::parse(fuzzCase.conditionText, problem);
    const tarnwick::FileFilter filter(fuzzCase.rule, matchers.matcher, matchers.utf8Matcher,
                                      fuzzCase.rowNumber, fuzzCase.lineMode, names);
    Outcome outcome;
    try {
        tarnwick::ResultWriter writer(
            [&]() -> tarnwick::ByteSink& {
                ++sinkOpenings;
                return sink;
            },
            "fuzz input");
        const tarnwick::RuleCounts counts = filter.run(
            source, "fuzz input", writer, [] {}, fuzzCase.blockSize);
        const bool wrote = counts.linesWritten > 0;
        if (sinkOpenings != (wrote ? 1 : 0)) {
            diverged("file filter", fuzzCase,
                     "the sink was opened " + std::to_string(sinkOpenings) +
                         " times, run() counted " + std::to_string(counts.linesWritten) +
                         " lines written");
        }
        if (wrote) {
            outcome.output = sink.text();
        }
    } catch (const tarnwick::FileError&) {
        outcome.refused = true;
    }
    return outcome;
}

Outcome expectedFileOutcome(const FuzzCase& fuzzCase) {
    const tarnwick::reference::FileOutcome expected = tarnwick::reference::applyRuleToFile(
        fuzzCase.rule, fuzzCase.body, fuzzCase.conditionText, fuzzCase.encoding, fuzzCase.rowNumber,
        fuzzCase.lineMode, optionsOf(fuzzCase));
    return {expected.refused, expected.output};
}

bool namesAreRefused(std::string_view text) {
    std::optional<tarnwick::PropertyNames::Problem> problem;
    tarnwick::PropertyNames::parse(text, problem);
    return problem.has_value();
}

void check(std::string_view path, const FuzzCase& fuzzCase, const Outcome& expected,
           const Outcome& actual) {
    if (!(actual == expected)) {
        diverged(path, fuzzCase,
                 "expected " + describe(expected) + "\ngot      " + describe(actual));
    }
}

void checkCase(const FuzzCase& fuzzCase, const Matchers& matchers) {
    if (tarnwick::ruleReadsVCardCards(fuzzCase.rule)) {
        if (fuzzCase.rule == tarnwick::RemovalRule::RemoveProperties &&
            namesAreRefused(fuzzCase.conditionText)) {
            return;  // the front ends refuse such a list before a run
        }
    } else {
        const Outcome expected = expectedOutcome(fuzzCase);
        check("block filter", fuzzCase, expected, blockFilterOutcome(fuzzCase, matchers));
    }
    check("file filter", fuzzCase, expectedFileOutcome(fuzzCase),
          fileFilterOutcome(fuzzCase, matchers));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzCase fuzzCase = tarnwick::fuzz::decodeFuzzCase(data, size);
    const Matchers matchers(fuzzCase);
    if (fuzzCase.regularExpression &&
        (patternRefused(fuzzCase) || assertsNextToMalformedUtf8(fuzzCase) ||
         fuzzCase.rule == tarnwick::RemovalRule::RemoveProperties)) {
        return 0;  // names by pattern are checked by the unit tests
    }
    try {
        checkCase(fuzzCase, matchers);
    } catch (const tarnwick::reference::TooComplex&) {
        // PCRE2 gave up on a line; the engine must fail such a file, which the unit tests check.
    }
    return 0;
}
