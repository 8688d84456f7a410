/*
 * Tallies drops and replacements, then passes every call on unchanged. The written-line count is
 * derived at the end from the number of lines read.
 */
#include "core/rules/DecisionCounts.h"

#include "core/text/LinePositions.h"

namespace tarnwick {

void DecisionCounts::drop(std::string_view lines, std::uint64_t count, Unit unit) {
    m_counts.linesRemoved += count;
    m_counts.propertiesRemoved += unit == Unit::Property ? 1 : 0;
    // RestOfContact adds lines but no contact, so a card dropped in pieces counts once.
    m_counts.contactsRemoved += unit == Unit::Contact ? 1 : 0;
    m_next.drop(lines, count, unit);
}

void DecisionCounts::replace(std::string_view lines, std::uint64_t count, std::string_view output,
                             Unit unit) {
    m_counts.linesChanged += count;
    m_counts.propertiesChanged += unit == Unit::Property ? 1 : 0;
    // A replacement is a line or a property folded again: a few lines, found faster one by one.
    for (std::size_t lineFeed = findByte(output, '\n', 0); lineFeed != std::string_view::npos;
         lineFeed = findByte(output, '\n', lineFeed + 1)) {
        ++m_linesOfChanges;
    }
    m_next.replace(lines, count, output, unit);
}

RuleCounts DecisionCounts::counts(std::uint64_t linesRead) const {
    RuleCounts counts = m_counts;
    counts.linesRead = linesRead;
    // Each LF in a replacement ends one output line; with 10 lines read, 2 removed and 1 replaced
    // by a two-line output, 10 - 2 - 1 + 2 = 9 lines are written.
    counts.linesWritten = linesRead - counts.linesRemoved - counts.linesChanged + m_linesOfChanges;
    return counts;
}

}  // namespace tarnwick
