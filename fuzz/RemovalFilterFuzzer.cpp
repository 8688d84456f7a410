// Runs the engine's RemovalFilter on a decoded case and aborts when its output differs from the
// plain reference in tests/core/ReferenceRules.h.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "FileError.h"
#include "FuzzCase.h"
#include "ReferenceRules.h"
#include "RemovalFilter.h"
#include "TextMatcher.h"
#include "support/TestFiles.h"

namespace {

using tarnwick::fuzz::FuzzCase;

// What a run did: refused the input, wrote nothing, or wrote these bytes.
struct Outcome {
    // Set only when the run threw FileError or the reference saw an unsupported byte order mark.
    bool refused = false;
    // Empty when nothing was written.
    std::optional<std::string> output;

    // Compares both members, so a refusal only equals a refusal with no output.
    bool operator==(const Outcome&) const = default;
};

std::string describe(const Outcome& outcome) {
    if (outcome.refused)
        return "refused";
    if (!outcome.output)
        return "no result";
    return tarnwick::fuzz::toLiteral(*outcome.output);
}

// Prints the reason and the whole case, then aborts so the fuzzer records the input as a crash.
[[noreturn]] void diverged(const FuzzCase& fuzzCase, const std::string& what) {
    std::fprintf(stderr, "\nRemovalFilter diverges from the reference: %s\n%s\n", what.c_str(),
                 tarnwick::fuzz::describe(fuzzCase).c_str());
    std::abort();
}

// A body with an unsupported byte order mark is expected to be refused with no output. Otherwise
// the reference rule's result is taken as is.
Outcome expectedOutcome(const FuzzCase& fuzzCase) {
    if (tarnwick::reference::hasUnsupportedByteOrderMark(fuzzCase.body))
        return {true, {}};
    return {false,
            tarnwick::reference::applyRule(fuzzCase.rule, fuzzCase.body, fuzzCase.conditionText,
                                           fuzzCase.encoding, fuzzCase.rowNumber)};
}

// The sink is handed out through a callback, so the number of calls shows whether the engine
// opened it.
Outcome engineOutcome(const FuzzCase& fuzzCase) {
    tarnwick::test::StringSource source(fuzzCase.body, fuzzCase.readLimit);
    tarnwick::test::StringSink sink;
    int sinkOpenings = 0;
    // Counted only so that the engine's yield path runs; when it is called is not checked here.
    long yields = 0;
    const tarnwick::TextMatcher matcher(fuzzCase.conditionText, fuzzCase.encoding);
    const tarnwick::RemovalFilter filter(fuzzCase.rule, matcher, fuzzCase.rowNumber);
    Outcome outcome;
    try {
        const bool wrote = filter.run(
            source, "fuzz input",
            [&]() -> tarnwick::ByteSink& {
                ++sinkOpenings;
                return sink;
            },
            [&yields] { ++yields; }, fuzzCase.blockSize);
        // Run must open the sink exactly once when it reports writing, and never otherwise.
        if (sinkOpenings != (wrote ? 1 : 0)) {
            diverged(fuzzCase, "the sink was opened " + std::to_string(sinkOpenings) +
                                   " times, run() returned " + (wrote ? "true" : "false"));
        }
        if (wrote) {
            outcome.output = sink.text();
        }
    } catch (const tarnwick::FileError&) {
        outcome.refused = true;
    }
    return outcome;
}

}  // namespace

// The reference runs first, then the engine; any mismatch aborts, so the return value is always 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzCase fuzzCase = tarnwick::fuzz::decodeFuzzCase(data, size);
    const Outcome expected = expectedOutcome(fuzzCase);
    const Outcome actual = engineOutcome(fuzzCase);
    if (!(actual == expected)) {
        diverged(fuzzCase, "expected " + describe(expected) + "\ngot      " + describe(actual));
    }
    return 0;
}
