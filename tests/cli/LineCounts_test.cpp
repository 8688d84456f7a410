#include "cli/LineCounts.h"

#include <gtest/gtest.h>

#include "core/RemovalFilter.h"
#include "core/TextMatcher.h"
#include "support/TestFiles.h"

namespace tarnwick::cli {
namespace {

struct CountCase {
    const char* name;
    std::string input;
    std::uint64_t lines;
};

const CountCase kCountCases[] = {
    {"empty input is one blank line", "", 1},
    {"one line without a break", "a", 1},
    {"a final break adds no line", "a\n", 1},
    {"CR LF breaks", "a\r\n\r\n", 2},
    {"a lone CR is no break", "a\rb", 1},
    {"CR CR LF is one break", "a\r\r\n", 1},
    {"only breaks", "\n\n", 2},
    {"last line without a break", "a\nb", 2},
};

// The filter keeps every line for row 0 and writes each with CR LF, so both counts must agree with
// the table, whatever pieces the input arrives in.
TEST(LineCounts, CountLinesAsTheEngineCutsThem) {
    const TextMatcher matcher("", TextEncoding::Utf8);
    const RemovalFilter keepEverything(RemovalRule::RemoveLineNumber, matcher, 0);
    for (const auto& c : kCountCases) {
        for (const std::size_t step : {std::size_t{1}, std::size_t{2}, SIZE_MAX}) {
            test::StringSource source(c.input, step);
            test::StringSink sink;
            LineCountingSource countedSource(source);
            LineCountingSink countedSink(sink);
            keepEverything.run(countedSource, "test", [&]() -> ByteSink& { return countedSink; });
            EXPECT_EQ(countedSource.lines(), c.lines) << c.name << ", step " << step;
            EXPECT_EQ(countedSink.lines(), c.lines) << c.name << ", step " << step;
        }
    }
}

}  // namespace
}  // namespace tarnwick::cli
