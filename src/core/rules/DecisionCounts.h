#pragma once

#include <cstdint>
#include <string_view>

#include "core/rules/Decisions.h"

namespace tarnwick {

// What a rule did to one file, counted from its decisions.
struct RuleCounts {
    std::uint64_t linesRead = 0;     // physical lines, as the reader splits them
    std::uint64_t linesWritten = 0;  // lines of the result
    std::uint64_t linesRemoved = 0;  // input lines of the items dropped
    std::uint64_t linesChanged = 0;  // input lines of the items replaced
    std::uint64_t propertiesRemoved = 0;
    std::uint64_t propertiesChanged = 0;
    std::uint64_t contactsRemoved = 0;
};

// Counts the decisions on their way to `next`.
class DecisionCounts final : public Decisions {
public:
    explicit DecisionCounts(Decisions& next) : m_next(next) {}

    void readAsUtf16(ByteOrder order) override { m_next.readAsUtf16(order); }
    void keep(std::string_view lines, Breaks breaks, bool stays) override {
        m_next.keep(lines, breaks, stays);
    }
    void drop(std::string_view lines, std::uint64_t count, Unit unit) override;
    void replace(std::string_view lines, std::uint64_t count, std::string_view output,
                 Unit unit) override;
    void inputMoves() override { m_next.inputMoves(); }
    void finish() override { m_next.finish(); }

    // The counts, for a file of which the reader read `linesRead` lines.
    RuleCounts counts(std::uint64_t linesRead) const;

private:
    Decisions& m_next;
    RuleCounts m_counts;
    std::uint64_t m_linesOfChanges = 0;  // lines that replaced ones read
};

}  // namespace tarnwick
