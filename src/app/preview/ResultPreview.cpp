/*
 * Produces a preview by running a job's filter over one file with a Decisions sink that records
 * rows instead of writing. PreviewDecisions numbers the input lines, passing each kept line to
 * RowCollector::unchanged and each removed line or replaced item to change. RowCollector holds the
 * latest unchanged lines in a small ring so it can show a few before each change; it shows a few
 * after, and folds the rest into Skipped rows. finish must be called after the run to emit what is
 * still held.
 */
#include "app/preview/ResultPreview.h"

#include <array>
#include <string_view>

#include "core/rules/JobFilter.h"
#include "core/text/ByteStream.h"
#include "core/text/PeekingSource.h"

namespace tarnwick::app {
namespace {

// Collects the rows to show: every change up to the limit, with a few unchanged lines before and
// after it; longer stretches of unchanged lines become one Skipped row.
class RowCollector {
public:
    RowCollector(ResultPreview& preview, std::size_t changeLimit)
        : m_preview(preview), m_changeLimit(changeLimit) {}

    void unchanged(std::uint64_t lineNumber, std::string_view text) {
        if (m_closed) {
            return;
        }
        // Lines right after a shown change are shown directly until three have passed. After the
        // last change the limit allows, this also closes the collector.
        if (m_trailing > 0) {
            --m_trailing;
            m_preview.rows.push_back({PreviewRow::Kind::Kept, lineNumber, std::string(text), {}});
            m_closed = m_shownChanges == m_changeLimit && m_trailing == 0;
            return;
        }
        // A full ring passes its oldest line into the skipped stretch, noting the line where the
        // stretch starts.
        if (m_heldCount == m_held.size()) {
            const Held& oldest = m_held[m_heldFirst];
            if (m_skippedLines == 0) {
                m_skipStart = oldest.lineNumber;
            }
            ++m_skippedLines;
            m_heldFirst = (m_heldFirst + 1) % m_held.size();
            --m_heldCount;
        }
        Held& slot = m_held[(m_heldFirst + m_heldCount) % m_held.size()];
        slot.lineNumber = lineNumber;
        slot.text.assign(text);
        ++m_heldCount;
    }

    void change(PreviewRow row) {
        // Past the limit, changes are only counted, and every later line is ignored.
        if (m_shownChanges == m_changeLimit) {
            m_closed = true;
            ++m_preview.changesNotShown;
            return;
        }
        showHeld();
        m_preview.rows.push_back(std::move(row));
        ++m_shownChanges;
        m_trailing = kPreviewContextLines;
    }

    // Unchanged lines at the end are shown when they are only the few held back, else left out.
    void finish() {
        if (m_closed) {
            return;
        }
        if (m_skippedLines > 0) {
            m_skippedLines += m_heldCount;
            m_heldCount = 0;
        }
        showHeld();
    }

private:
    struct Held {
        std::uint64_t lineNumber = 0;
        std::string text;
    };

    void showHeld() {
        // For example, five unchanged lines after the trailing ones leave one skipped and four
        // held. This step moves one more, so the Skipped row covers two lines and three are shown.
        // Four lines with none skipped are all shown.
        if (m_skippedLines > 0 && m_heldCount == m_held.size()) {
            m_heldFirst = (m_heldFirst + 1) % m_held.size();
            --m_heldCount;
            ++m_skippedLines;
        }
        if (m_skippedLines > 0) {
            m_preview.rows.push_back(
                {PreviewRow::Kind::Skipped, m_skipStart, {}, {}, m_skippedLines});
            m_skippedLines = 0;
        }
        for (; m_heldCount > 0; --m_heldCount) {
            Held& held = m_held[m_heldFirst];
            m_preview.rows.push_back(
                {PreviewRow::Kind::Kept, held.lineNumber, std::move(held.text), {}});
            m_heldFirst = (m_heldFirst + 1) % m_held.size();
        }
    }

    ResultPreview& m_preview;
    std::size_t m_changeLimit;
    std::size_t m_shownChanges = 0;
    std::size_t m_trailing = 0;
    bool m_closed = false;
    // One more than the context, so that a left-out stretch is never a single line.
    std::array<Held, kPreviewContextLines + 1> m_held;
    std::size_t m_heldFirst = 0;
    std::size_t m_heldCount = 0;
    std::uint64_t m_skipStart = 0;
    std::uint64_t m_skippedLines = 0;
};

// Turns the rule's decisions into rows, numbering the input lines as they come.
class PreviewDecisions final : public Decisions {
public:
    explicit PreviewDecisions(RowCollector& rows) : m_rows(rows) {}

    void keep(std::string_view lines, Breaks /*breaks*/, bool /*stays*/) override {
        forEachLine(lines, [this](std::string_view line) { m_rows.unchanged(++m_lines, line); });
    }
    void drop(std::string_view lines, std::uint64_t /*count*/, Unit /*unit*/) override {
        forEachLine(lines, [this](std::string_view line) {
            m_rows.change({PreviewRow::Kind::Removed, ++m_lines, std::string(line), {}});
        });
    }
    void replace(std::string_view lines, std::uint64_t count, std::string_view output,
                 Unit /*unit*/) override {
        // A replaced item is one row starting at the next input line; count then advances the
        // numbering past all of its input lines.
        m_rows.change({PreviewRow::Kind::Changed, m_lines + 1, joined(lines), joined(output)});
        m_lines += count;
    }

private:
    // The lines are joined with an LF between them and none after the last.
    static std::string joined(std::string_view lines) {
        std::string text;
        bool first = true;
        forEachLine(lines, [&](std::string_view line) {
            text += first ? "" : "\n";
            text += line;
            first = false;
        });
        return text;
    }

    RowCollector& m_rows;
    std::uint64_t m_lines = 0;
};

}  // namespace

ResultPreview PreviewRemoval(const RemovalJob& job, const std::string& sourcePath,
                             std::size_t changeLimit) {
    ResultPreview preview;
    const JobFilter filter(job);
    FileSource file(sourcePath);
    PeekingSource source(file, 2);
    // A file refused here throws before any row is collected.
    filter.refuseUnreadable(source.head(), sourcePath);
    RowCollector rows(preview, changeLimit);
    PreviewDecisions decisions(rows);
    preview.counts = filter.filter().run(source, sourcePath, decisions);
    // Flushes the unchanged lines still held after the last decision.
    rows.finish();
    return preview;
}

}  // namespace tarnwick::app
