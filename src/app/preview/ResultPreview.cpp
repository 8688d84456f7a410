#include "app/preview/ResultPreview.h"

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/match/TextMatcher.h"
#include "core/rules/JobFilter.h"
#include "core/text/ByteStream.h"
#include "core/text/PeekingSource.h"
#include "core/text/TextFile.h"
#include "core/text/Utf16Text.h"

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
        if (m_trailing > 0) {
            --m_trailing;
            m_preview.rows.push_back({PreviewRow::Kind::Kept, lineNumber, std::string(text), {}});
            m_closed = m_shownChanges == m_changeLimit && m_trailing == 0;
            return;
        }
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

// Pairs each output line with the input line it came from. The rules keep lines in order and make
// at most one output line of an input line: an input line the output skips was removed; an input
// line that differs from the output line it pairs with was changed. Only the character rules pair
// a line with different text: removing text pairs every line, keeping only the text pairs the
// lines that hold it.
class LineAlignment {
public:
    LineAlignment(ByteSource& input, const std::string& name, const RemovalJob& job,
                  const TextMatcher& matcher, ResultPreview& preview, RowCollector& rows)
        : m_input(input, name), m_job(job), m_matcher(matcher), m_preview(preview), m_rows(rows) {}

    void outputLine(std::string_view out) {
        ++m_preview.linesWritten;
        std::string_view in;
        while (nextInput(in)) {
            if (in == out) {
                m_rows.unchanged(m_preview.linesRead, in);
                return;
            }
            if (pairsWithOtherText(in)) {
                ++m_preview.linesChanged;
                m_rows.change({PreviewRow::Kind::Changed, m_preview.linesRead, std::string(in),
                               std::string(out)});
                return;
            }
            removed(in);
        }
    }

    void finish() {
        std::string_view in;
        while (nextInput(in)) {
            removed(in);
        }
        m_rows.finish();
    }

private:
    bool nextInput(std::string_view& line) {
        if (!m_input.next(line)) {
            return false;
        }
        ++m_preview.linesRead;
        return true;
    }

    bool pairsWithOtherText(std::string_view in) const {
        return m_job.rule == RemovalRule::RemoveText ||
               (m_job.rule == RemovalRule::KeepOnlyText && m_matcher.containedIn(in));
    }

    void removed(std::string_view in) {
        ++m_preview.linesRemoved;
        m_rows.change({PreviewRow::Kind::Removed, m_preview.linesRead, std::string(in), {}});
    }

    LineReader m_input;
    const RemovalJob& m_job;
    const TextMatcher& m_matcher;
    ResultPreview& m_preview;
    RowCollector& m_rows;
};

// Takes the filter's output, which ends every line with CR LF, and hands it on line by line.
class AligningSink final : public ByteSink {
public:
    explicit AligningSink(LineAlignment& alignment) : m_alignment(alignment) {}

    void write(const char* data, std::size_t size) override {
        while (size > 0) {
            const auto* lineFeed = static_cast<const char*>(std::memchr(data, '\n', size));
            if (lineFeed == nullptr) {
                m_partial.append(data, size);
                return;
            }
            const std::size_t length = static_cast<std::size_t>(lineFeed - data);
            if (m_partial.empty()) {
                m_alignment.outputLine(withoutCarriageReturn({data, length}));
            } else {
                m_partial.append(data, length);
                m_alignment.outputLine(withoutCarriageReturn(m_partial));
                m_partial.clear();
            }
            data += length + 1;
            size -= length + 1;
        }
    }
    void commit() override {}

private:
    static std::string_view withoutCarriageReturn(std::string_view line) {
        return line.empty() || line.back() != '\r' ? line : line.substr(0, line.size() - 1);
    }

    LineAlignment& m_alignment;
    std::string m_partial;
};

// A file's text: a UTF-16 file decoded to UTF-8, any other file as it is.
class FileText {
public:
    explicit FileText(const std::string& path) : m_file(path), m_head(m_file, 4) {
        if (const auto order = utf16MarkOrder(m_head.head())) {
            m_decoded.emplace(m_head, *order, path);
        }
    }
    bool isUtf16() const { return m_decoded.has_value(); }
    ByteSource& source() { return m_decoded ? static_cast<ByteSource&>(*m_decoded) : m_head; }

private:
    FileSource m_file;
    PeekingSource m_head;
    std::optional<Utf16DecodingSource> m_decoded;
};

}  // namespace

ResultPreview PreviewRemoval(const RemovalJob& job, const std::string& sourcePath,
                             std::size_t changeLimit) {
    ResultPreview preview;
    // Both the filter and the alignment read a UTF-16 file's text, which a run matches as UTF-8.
    FileText input(sourcePath);
    FileText source(sourcePath);
    RemovalJob textJob = job;
    if (input.isUtf16()) {
        textJob.encoding = TextEncoding::Utf8;
    }
    const JobFilter filter(textJob);
    if (const auto& refusal = filter.refusal()) {
        throw std::runtime_error(*refusal);
    }

    RowCollector rows(preview, changeLimit);
    LineAlignment alignment(input.source(), sourcePath, job, filter.matcher(), preview, rows);
    AligningSink sink(alignment);
    filter.filter().run(source.source(), sourcePath, [&]() -> ByteSink& { return sink; });
    alignment.finish();
    return preview;
}

}  // namespace tarnwick::app
