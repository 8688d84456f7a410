#include "cli/UnifiedDiff.h"

#include <algorithm>

namespace tarnwick::cli {
namespace {

// A line of a hunk: its mark, then the line.
std::string marked(char mark, std::string_view line) {
    std::string text(1, mark);
    text.append(line);
    return text;
}

}  // namespace

UnifiedDiff::UnifiedDiff(std::string_view sourcePath, std::string_view resultPath)
    : m_header("--- " + std::string(sourcePath) + "\n+++ " + std::string(resultPath) + "\n") {}

void UnifiedDiff::keep(std::string_view lines, Breaks /*breaks*/, bool /*stays*/) {
    forEachLine(lines, [this](std::string_view line) { kept(line); });
}

void UnifiedDiff::kept(std::string_view line) {
    ++m_oldLines;
    ++m_newLines;
    if (!m_inHunk) {
        m_before.emplace_back(line);
        if (m_before.size() > kContext) {
            m_before.pop_front();
        }
        return;
    }
    m_after.emplace_back(line);
    // Changes further apart than twice the context get hunks of their own.
    if (m_after.size() > 2 * kContext) {
        closeHunk(kContext);
    }
}

void UnifiedDiff::drop(std::string_view lines, std::uint64_t /*count*/, Unit /*unit*/) {
    openHunk();
    forEachLine(lines, [this](std::string_view line) {
        m_hunk.push_back(marked('-', line));
        ++m_hunkOld;
        ++m_oldLines;
    });
}

void UnifiedDiff::replace(std::string_view lines, std::uint64_t count, std::string_view output,
                          Unit unit) {
    drop(lines, count, unit);
    forEachLine(output, [this](std::string_view line) {
        m_hunk.push_back(marked('+', line));
        ++m_hunkNew;
        ++m_newLines;
    });
}

void UnifiedDiff::finish() {
    if (m_inHunk) {
        closeHunk(std::min(m_after.size(), kContext));
    }
}

void UnifiedDiff::openHunk() {
    if (m_inHunk) {
        for (std::string& line : m_after) {
            m_hunk.push_back(marked(' ', line));
        }
        m_hunkOld += m_after.size();
        m_hunkNew += m_after.size();
        m_after.clear();
        return;
    }
    m_inHunk = true;
    m_hunkOldStart = m_oldLines - m_before.size() + 1;
    m_hunkNewStart = m_newLines - m_before.size() + 1;
    m_hunkOld = m_hunkNew = m_before.size();
    for (std::string& line : m_before) {
        m_hunk.push_back(marked(' ', line));
    }
    m_before.clear();
}

// Ends the open hunk after `trailing` of the kept lines since its last change; the last of them
// become the next hunk's leading context.
void UnifiedDiff::closeHunk(std::size_t trailing) {
    for (std::size_t i = 0; i < trailing; ++i) {
        m_hunk.push_back(marked(' ', m_after[i]));
    }
    m_hunkOld += trailing;
    m_hunkNew += trailing;
    if (m_text.empty()) {
        m_text = m_header;
    }
    // A side without lines is named by the line before the hunk, as diff does.
    const auto range = [](std::uint64_t start, std::uint64_t count) {
        return std::to_string(count == 0 ? start - 1 : start) + "," + std::to_string(count);
    };
    m_text += "@@ -" + range(m_hunkOldStart, m_hunkOld) + " +" + range(m_hunkNewStart, m_hunkNew) +
              " @@\n";
    for (const std::string& line : m_hunk) {
        m_text += line;
        m_text += '\n';
    }
    m_hunk.clear();
    for (std::size_t i = m_after.size() > kContext ? m_after.size() - kContext : 0;
         i < m_after.size(); ++i) {
        m_before.push_back(std::move(m_after[i]));
    }
    m_after.clear();
    m_inHunk = false;
}

}  // namespace tarnwick::cli
