#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/Decisions.h"

namespace tarnwick::cli {

// A unified diff of one file built from the rule's decisions: "--- SOURCE" and "+++ RESULT", then
// hunks "@@ -a,b +c,d @@" with three lines of context, every line without its line end. Applied
// to the input with its line ends taken off, it gives the result with its line ends taken off.
// A file the rule leaves as it was has no diff at all.
class UnifiedDiff final : public Decisions {
public:
    static constexpr std::size_t kContext = 3;

    UnifiedDiff(std::string_view sourcePath, std::string_view resultPath);

    void keep(std::string_view lines, Breaks breaks, bool stays) override;
    void drop(std::string_view lines, std::uint64_t count, Unit unit) override;
    void replace(std::string_view lines, std::uint64_t count, std::string_view output,
                 Unit unit) override;
    void finish() override;

    // The diff, empty when nothing changed; complete after finish().
    const std::string& text() const { return m_text; }

private:
    void kept(std::string_view line);
    void openHunk();
    void closeHunk(std::size_t trailing);

    std::string m_header;
    std::string m_text;
    std::uint64_t m_oldLines = 0;      // input lines handed over so far
    std::uint64_t m_newLines = 0;      // result lines so far
    std::deque<std::string> m_before;  // the last kept lines, when no hunk is open
    bool m_inHunk = false;
    std::vector<std::string> m_hunk;   // the open hunk's lines, each with its mark
    std::vector<std::string> m_after;  // kept lines since the open hunk's last change
    std::uint64_t m_hunkOldStart = 0;
    std::uint64_t m_hunkNewStart = 0;
    std::uint64_t m_hunkOld = 0;
    std::uint64_t m_hunkNew = 0;
};

}  // namespace tarnwick::cli
