/*
 * Streams one source through a removal rule line by line. A LineReader supplies the lines and each
 * kept line goes to a LineWriter. The sink is opened only when the first line is kept, so a source
 * whose lines are all dropped produces no output.
 */
#include "RemovalFilter.h"

#include <optional>

#include "TextMatcher.h"

namespace tarnwick {
namespace {

// Lines between two calls of the yield hook.
constexpr std::int64_t kLinesPerYield = 4096;

}  // namespace

RemovalFilter::RemovalFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber)
    : m_rule(rule), m_matcher(matcher), m_rowNumber(rowNumber) {}

bool RemovalFilter::run(ByteSource& source, std::string_view sourceName,
                        const std::function<ByteSink&()>& openSink,
                        const std::function<void()>& yield, std::size_t blockSize) const {
    LineReader reader(source, sourceName, blockSize);
    std::optional<LineWriter> writer;
    const auto emit = [&](std::string_view line) {
        if (!writer) {
            writer.emplace(openSink(), blockSize);
        }
        writer->writeLine(line);
    };
    std::string_view line;
    // Lines count from 1, so with rowNumber 3 only the third line is dropped; a row number of 0,
    // or one past the last line, keeps every line.
    for (std::int64_t number = 1; reader.next(line); ++number) {
        if (yield && number % kLinesPerYield == 0) {
            yield();
        }
        if (m_rule == RemovalRule::RemoveLineNumber) {
            if (number != m_rowNumber) {
                emit(line);
            }
        } else if (const auto kept = applyToLine(m_rule, line, m_matcher)) {
            emit(*kept);
        }
    }
    if (writer) {
        writer->flush();
    }
    return writer.has_value();
}

}  // namespace tarnwick
