#include "core/rules/RemovalFilter.h"

#include <string>

#include "core/match/RegexPattern.h"
#include "core/match/TextMatcher.h"
#include "core/rules/LineRules.h"
#include "core/text/LinePositions.h"
#include "core/text/VectorKernels.h"

namespace tarnwick {
namespace {

constexpr std::size_t npos = std::string_view::npos;
using Breaks = Decisions::Breaks;
using Unit = Decisions::Unit;

// Runs one rule over one file. Text is handed over in regions of whole lines (each ending in a
// line feed) and finally, when the file does not end with a break, its last line.
class RuleRun {
public:
    RuleRun(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber, Decisions& out)
        : m_rule(rule),
          m_matcher(matcher),
          m_rowNumber(rowNumber),
          m_keepsLinesWithoutMatch(verdictByMatch(rule, false) == LineVerdict::Keep),
          m_out(out) {}

    void wholeLines(std::string_view region) {
        m_region = region;
        m_bareLineFeedsKnown = false;
        if (isTextRule() && !m_keepsLinesWithoutMatch) {
            return dropLinesWithoutMatches();  // counts its lines as it drops them
        }
        m_regionLines = vectorKernels().countLineFeeds(region);
        switch (m_rule) {
            case RemovalRule::RemoveLineNumber:
                dropLineNumber();
                break;
            case RemovalRule::RemoveBlankLines:
                dropBlankLines();
                break;
            case RemovalRule::RemoveLinesContaining:
            case RemovalRule::RemoveLinesNotContaining:
            case RemovalRule::RemoveText:
            case RemovalRule::KeepOnlyText:
                keepLinesWithoutMatches();
                break;
            case RemovalRule::RemoveProperties:  // FileFilter reads these as vCard, never here
            case RemovalRule::RemoveContactsContaining:
            case RemovalRule::RemoveContactsNotContaining:
                keepLines(0, m_region.size());
                break;
        }
        m_linesRead += m_regionLines;
    }

    void lastLine(std::string_view line) {
        m_region = line;
        if (const TextMatch hit = isTextRule() ? m_matcher.findMatch(line) : TextMatch()) {
            matchedLine(0, line.size(), line.size(), hit);
        } else if (decideLine(m_rule, m_matcher, m_rowNumber, m_linesRead + 1, line,
                              m_replacement) == LineVerdict::Keep) {
            m_out.keep(line, Breaks::NoneAtEnd, true);
        } else {
            m_out.drop(line, 1, Unit::Line);
        }
        ++m_linesRead;
    }

    std::uint64_t linesRead() const { return m_linesRead; }
    // The number (from 1) of the line at `offset` of the text handed over last.
    std::uint64_t lineNumberAt(std::size_t offset) const {
        return m_linesRead + vectorKernels().countLineFeeds(m_region.substr(0, offset)) + 1;
    }

private:
    // The four rules that look for the text in each line.
    bool isTextRule() const {
        return m_rule == RemovalRule::RemoveLinesContaining ||
               m_rule == RemovalRule::RemoveLinesNotContaining ||
               m_rule == RemovalRule::RemoveText || m_rule == RemovalRule::KeepOnlyText;
    }

    // Whole lines [from, to) kept as they are.
    void keepLines(std::size_t from, std::size_t to) {
        if (from == to) {
            return;
        }
        if (!m_bareLineFeedsKnown) {
            m_bareLineFeeds = vectorKernels().findBareLineFeed(m_region, 0) != npos;
            m_bareLineFeedsKnown = true;
        }
        m_out.keep(m_region.substr(from, to - from), m_bareLineFeeds ? Breaks::Any : Breaks::CrLf,
                   true);
    }

    // Whole lines [from, to) dropped, `count` of them.
    void dropLines(std::size_t from, std::size_t to, std::uint64_t count) {
        if (count > 0) {
            m_out.drop(m_region.substr(from, to - from), count, Unit::Line);
        }
    }

    // The line [lineStart, nextLine), whose content ends at `end`, holds `hit`; returns the first
    // match past the line, so that the search goes on from there.
    TextMatch matchedLine(std::size_t lineStart, std::size_t end, std::size_t nextLine,
                          TextMatch hit) {
        const std::string_view line = m_region.substr(lineStart, nextLine - lineStart);
        LineVerdict verdict = verdictByMatch(m_rule, true);
        const bool characterRule =
            m_rule == RemovalRule::RemoveText || m_rule == RemovalRule::KeepOnlyText;
        if (characterRule) {
            verdict =
                decideMatchedLine(m_rule, m_matcher, m_region, lineStart, end, hit, m_replacement);
        }
        switch (verdict) {
            case LineVerdict::Keep:
                m_out.keep(line, breaksOf(line), true);
                break;
            case LineVerdict::Drop:
                m_out.drop(line, 1, Unit::Line);
                break;
            case LineVerdict::Replace:
                m_replacement += "\r\n";
                m_out.replace(line, 1, m_replacement, Unit::Line);
                break;
        }
        return characterRule ? hit : m_matcher.findMatch(m_region, nextLine);
    }

    static Breaks breaksOf(std::string_view line) {
        if (line.empty() || line.back() != '\n') {
            return Breaks::NoneAtEnd;
        }
        return line.size() >= 2 && line[line.size() - 2] == '\r' ? Breaks::CrLf : Breaks::Any;
    }

    // The rules that keep a line without a match: such lines are kept a stretch at a time.
    void keepLinesWithoutMatches() {
        std::size_t done = 0;
        for (TextMatch hit = m_matcher.findMatch(m_region); hit;) {
            const std::size_t lineStart = lineStartOf(m_region, hit.start, done);
            const std::size_t lineFeed = findByte(m_region, '\n', hit.start);
            keepLines(done, lineStart);
            done = lineFeed + 1;
            hit = matchedLine(lineStart, contentEndOf(m_region, lineStart, lineFeed), done, hit);
        }
        keepLines(done, m_region.size());
    }

    // The rules that drop a line without a match: such lines are dropped a stretch at a time,
    // and counted only there, so that no line is counted twice.
    void dropLinesWithoutMatches() {
        std::uint64_t lines = 0;
        std::size_t done = 0;
        for (TextMatch hit = m_matcher.findMatch(m_region); hit;) {
            const std::size_t lineStart = lineStartOf(m_region, hit.start, done);
            const std::size_t lineFeed = findByte(m_region, '\n', hit.start);
            const std::uint64_t skipped =
                vectorKernels().countLineFeeds(m_region.substr(done, lineStart - done));
            dropLines(done, lineStart, skipped);
            lines += skipped + 1;
            done = lineFeed + 1;
            hit = matchedLine(lineStart, contentEndOf(m_region, lineStart, lineFeed), done, hit);
        }
        const std::uint64_t rest = vectorKernels().countLineFeeds(m_region.substr(done));
        dropLines(done, m_region.size(), rest);
        m_linesRead += lines + rest;
    }

    void dropLineNumber() {
        // 1 = this region's first line; a row before the first line never matches (and must not
        // overflow the subtraction).
        const std::int64_t wanted =
            m_rowNumber < 1 ? 0 : m_rowNumber - static_cast<std::int64_t>(m_linesRead);
        if (wanted < 1 || wanted > static_cast<std::int64_t>(m_regionLines)) {
            return keepLines(0, m_region.size());
        }
        std::size_t lineStart = 0;
        for (std::int64_t line = 1; line < wanted; ++line) {
            lineStart = findByte(m_region, '\n', lineStart) + 1;
        }
        const std::size_t next = findByte(m_region, '\n', lineStart) + 1;
        keepLines(0, lineStart);
        dropLines(lineStart, next, 1);
        keepLines(next, m_region.size());
    }

    void dropBlankLines() {
        std::size_t done = 0;
        for (std::size_t blankEnd = vectorKernels().findBlankLineEnd(m_region, done);
             blankEnd != npos; blankEnd = vectorKernels().findBlankLineEnd(m_region, done)) {
            // A blank line is a lone LF, or CR LF when the byte before its feed is a CR.
            const bool withCarriageReturn = blankEnd > done && m_region[blankEnd - 1] == '\r';
            const std::size_t blankStart = withCarriageReturn ? blankEnd - 1 : blankEnd;
            keepLines(done, blankStart);
            dropLines(blankStart, blankEnd + 1, 1);
            done = blankEnd + 1;
        }
        keepLines(done, m_region.size());
    }

    RemovalRule m_rule;
    const TextMatcher& m_matcher;
    std::int64_t m_rowNumber;
    bool m_keepsLinesWithoutMatch;
    Decisions& m_out;
    std::string_view m_region;
    bool m_bareLineFeedsKnown = false;  // looked for once per region, when first needed
    bool m_bareLineFeeds = false;
    std::size_t m_regionLines = 0;
    std::uint64_t m_linesRead = 0;  // before the current region
    std::string m_replacement;
};

}  // namespace

RemovalFilter::RemovalFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber)
    : m_rule(rule), m_matcher(matcher), m_rowNumber(rowNumber) {}

std::uint64_t RemovalFilter::decide(ByteSource& source, std::string_view sourceName,
                                    Decisions& decisions, const std::function<void()>& yield,
                                    std::size_t blockSize) const {
    RuleRun rule(m_rule, m_matcher, m_rowNumber, decisions);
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
        decisions.inputMoves();  // the reader may move its buffer at the next call
        if (yield) {
            yield();
        }
    }
    decisions.finish();
    return rule.linesRead();
}

RuleCounts RemovalFilter::run(ByteSource& source, std::string_view sourceName, Decisions& decisions,
                              const std::function<void()>& yield, std::size_t blockSize) const {
    DecisionCounts counted(decisions);
    return counted.counts(decide(source, sourceName, counted, yield, blockSize));
}

}  // namespace tarnwick
