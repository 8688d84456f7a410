#include "core/rules/RemovalFilter.h"

#include "core/match/RegexPattern.h"
#include "core/match/TextMatcher.h"
#include "core/run/RangeWriter.h"
#include "core/text/LinePositions.h"
#include "core/text/VectorKernels.h"

namespace tarnwick {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Runs one rule over one file. Text is handed over in regions of whole lines (each ending in a
// line feed) and finally, when the file does not end with a break, its last line.
class RuleRun {
public:
    RuleRun(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber, RangeWriter& out)
        : m_rule(rule), m_matcher(matcher), m_rowNumber(rowNumber), m_out(out) {}

    void wholeLines(std::string_view region) {
        m_region = region;
        m_bareLineFeedsKnown = false;
        m_regionLines = vectorKernels().countLineFeeds(region);
        switch (m_rule) {
            case RemovalRule::RemoveLineNumber:
                dropLineNumber();
                break;
            case RemovalRule::RemoveBlankLines:
                dropBlankLines();
                break;
            case RemovalRule::RemoveLinesContaining:
            case RemovalRule::RemoveText:
                keepLinesEditingMatches();
                break;
            case RemovalRule::RemoveLinesNotContaining:
            case RemovalRule::KeepOnlyText:
                keepOnlyLinesWithMatches();
                break;
            case RemovalRule::RemoveProperties:  // FileFilter reads these as vCard, never here
            case RemovalRule::RemoveContactsContaining:
            case RemovalRule::RemoveContactsNotContaining:
                break;
        }
        m_linesRead += m_regionLines;
    }

    void lastLine(std::string_view line) {
        m_region = line;
        m_bareLineFeedsKnown = true;
        m_bareLineFeeds = false;
        switch (m_rule) {
            case RemovalRule::RemoveLineNumber:
                if (static_cast<std::int64_t>(m_linesRead) + 1 != m_rowNumber) {
                    emitLine(0, line.size());
                } else {
                    ++m_linesRemoved;
                }
                break;
            case RemovalRule::RemoveBlankLines:  // a last line without a break is never blank
                emitLine(0, line.size());
                break;
            default:
                if (const TextMatch hit = m_matcher.findMatch(line)) {
                    matchedLine(0, line.size(), line.size(), hit);
                } else if (!keepsOnlyMatchedLines()) {
                    emitLine(0, line.size());
                }
        }
        ++m_linesRead;
    }

    std::uint64_t linesRead() const { return m_linesRead; }
    // The number (from 1) of the line at `offset` of the text handed over last.
    std::uint64_t lineNumberAt(std::size_t offset) const {
        return m_linesRead + vectorKernels().countLineFeeds(m_region.substr(0, offset)) + 1;
    }
    std::uint64_t linesWritten() const {
        return keepsOnlyMatchedLines() ? m_matchedLinesKept : m_linesRead - m_linesRemoved;
    }

private:
    bool keepsOnlyMatchedLines() const {
        return m_rule == RemovalRule::RemoveLinesNotContaining ||
               m_rule == RemovalRule::KeepOnlyText;
    }

    // Whole lines [from, to) as they are, with every break written as CR LF.
    void copyLines(std::size_t from, std::size_t to) {
        if (!m_bareLineFeedsKnown) {
            m_bareLineFeeds = vectorKernels().findBareLineFeed(m_region, 0) != npos;
            m_bareLineFeedsKnown = true;
        }
        if (!m_bareLineFeeds) {
            m_out.add(m_region.data() + from, to - from);
            return;
        }
        while (from < to) {
            const std::size_t lineFeed = findByte(m_region.substr(0, to), '\n', from);
            if (lineFeed > from && m_region[lineFeed - 1] == '\r') {
                m_out.add(m_region.data() + from, lineFeed + 1 - from);
            } else {
                m_out.add(m_region.data() + from, lineFeed - from);
                m_out.addLineBreak();
            }
            from = lineFeed + 1;
        }
    }

    // The content [from, contentEnd) followed by CR LF.
    void emitLine(std::size_t from, std::size_t contentEnd) {
        if (contentEnd + 1 < m_region.size() && m_region[contentEnd] == '\r' &&
            m_region[contentEnd + 1] == '\n') {
            m_out.add(m_region.data() + from, contentEnd + 2 - from);  // its own CR LF
        } else {
            m_out.add(m_region.data() + from, contentEnd - from);
            m_out.addLineBreak();
        }
    }

    // A line [lineStart, end) known to hold `hit`, followed by a line at `nextLine`; returns the
    // first match past the line, so that the search goes on from there.
    TextMatch matchedLine(std::size_t lineStart, std::size_t end, std::size_t nextLine,
                          TextMatch hit) {
        switch (m_rule) {
            case RemovalRule::RemoveLinesContaining:
                ++m_linesRemoved;
                return m_matcher.findMatch(m_region, nextLine);
            case RemovalRule::RemoveLinesNotContaining:
                ++m_matchedLinesKept;
                emitLine(lineStart, end);
                return m_matcher.findMatch(m_region, nextLine);
            case RemovalRule::RemoveText: {
                std::size_t kept = lineStart;
                for (; hit.start <= end; hit = m_matcher.findNext(m_region, hit)) {
                    m_out.add(m_region.data() + kept, hit.start - kept);
                    kept = hit.end();
                }
                emitLine(kept, end);
                return hit;
            }
            default: {  // KeepOnlyText; a line whose matches are all empty keeps nothing
                bool keptText = false;
                for (; hit.start <= end; hit = m_matcher.findNext(m_region, hit)) {
                    m_out.add(m_region.data() + hit.start, hit.length);
                    keptText = keptText || hit.length > 0;
                }
                if (keptText) {
                    ++m_matchedLinesKept;
                    m_out.addLineBreak();
                }
                return hit;
            }
        }
    }

    void keepLinesEditingMatches() {
        std::size_t done = 0;
        for (TextMatch hit = m_matcher.findMatch(m_region); hit;) {
            const std::size_t lineStart = lineStartOf(m_region, hit.start, done);
            const std::size_t lineFeed = findByte(m_region, '\n', hit.start);
            copyLines(done, lineStart);
            done = lineFeed + 1;
            hit = matchedLine(lineStart, contentEndOf(m_region, lineStart, lineFeed), done, hit);
        }
        copyLines(done, m_region.size());
    }

    void keepOnlyLinesWithMatches() {
        std::size_t done = 0;
        for (TextMatch hit = m_matcher.findMatch(m_region); hit;) {
            const std::size_t lineStart = lineStartOf(m_region, hit.start, done);
            const std::size_t lineFeed = findByte(m_region, '\n', hit.start);
            done = lineFeed + 1;
            hit = matchedLine(lineStart, contentEndOf(m_region, lineStart, lineFeed), done, hit);
        }
    }

    void dropLineNumber() {
        // 1 = this region's first line; a row before the first line never matches (and must not
        // overflow the subtraction).
        const std::int64_t wanted =
            m_rowNumber < 1 ? 0 : m_rowNumber - static_cast<std::int64_t>(m_linesRead);
        if (wanted < 1 || wanted > static_cast<std::int64_t>(m_regionLines)) {
            return copyLines(0, m_region.size());
        }
        ++m_linesRemoved;
        std::size_t lineStart = 0;
        for (std::int64_t line = 1; line < wanted; ++line) {
            lineStart = findByte(m_region, '\n', lineStart) + 1;
        }
        copyLines(0, lineStart);
        copyLines(findByte(m_region, '\n', lineStart) + 1, m_region.size());
    }

    void dropBlankLines() {
        std::size_t done = 0;
        for (std::size_t blankEnd = vectorKernels().findBlankLineEnd(m_region, done);
             blankEnd != npos; blankEnd = vectorKernels().findBlankLineEnd(m_region, done)) {
            // A blank line is a lone LF, or CR LF when the byte before its feed is a CR.
            const bool withCarriageReturn = blankEnd > done && m_region[blankEnd - 1] == '\r';
            ++m_linesRemoved;
            copyLines(done, withCarriageReturn ? blankEnd - 1 : blankEnd);
            done = blankEnd + 1;
        }
        copyLines(done, m_region.size());
    }

    RemovalRule m_rule;
    const TextMatcher& m_matcher;
    std::int64_t m_rowNumber;
    RangeWriter& m_out;
    std::string_view m_region;
    bool m_bareLineFeedsKnown = false;  // looked for once per region, when first needed
    bool m_bareLineFeeds = false;
    std::size_t m_regionLines = 0;
    std::uint64_t m_linesRead = 0;  // before the current region
    std::uint64_t m_linesRemoved = 0;
    std::uint64_t m_matchedLinesKept = 0;
};

}  // namespace

RemovalFilter::RemovalFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber)
    : m_rule(rule), m_matcher(matcher), m_rowNumber(rowNumber) {}

RemovalFilter::Counts RemovalFilter::run(ByteSource& source, std::string_view sourceName,
                                         const std::function<ByteSink&()>& openSink,
                                         const std::function<void()>& yield,
                                         std::size_t blockSize) const {
    RangeWriter out(openSink);
    RuleRun rule(m_rule, m_matcher, m_rowNumber, out);
    TextBlockReader reader(source, sourceName, blockSize);
    while (const auto block = reader.next()) {
        try {
            if (block->lastLineWithoutBreak) {
                rule.lastLine(block->text);
            } else {
                rule.wholeLines(block->text);
            }
        } catch (const PatternTooComplex& tooComplex) {
            throw tooComplexError(sourceName, rule.lineNumberAt(tooComplex.lineStart()));
        }
        out.flush();  // the reader may move its buffer at the next call
        if (yield) {
            yield();
        }
    }
    out.flush();
    return {rule.linesRead(), rule.linesWritten()};
}

}  // namespace tarnwick
