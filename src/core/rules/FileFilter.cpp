/*
 * Chooses how one file is read and runs the rule over it. `run` peeks at the head of the input and
 * refuses UTF-16 without a byte-order mark. A file with a mark is decoded to UTF-8 and matched
 * with the UTF-8 matcher, and the decisions are told so first. `decideText` then sends the text
 * either to the physical-line filter or to `decideVCard`, which feeds each vCard item to one of
 * three item filters and counts the lines read. Every decision reaches `decisions` through a
 * `DecisionCounts`, which turns the returned line count into the run's counts.
 */
#include "core/rules/FileFilter.h"

#include <optional>
#include <string>

#include "core/match/RegexPattern.h"
#include "core/rules/ContactFilter.h"
#include "core/rules/ItemDecisions.h"
#include "core/rules/PropertyRemover.h"
#include "core/rules/PropertyRuleFilter.h"
#include "core/rules/RemovalFilter.h"
#include "core/text/FileError.h"
#include "core/text/PeekingSource.h"
#include "core/text/Utf16Text.h"
#include "core/text/VectorKernels.h"
#include "core/vcard/UnfoldedText.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {
namespace {

// Whether a filter for `rule` only asks whether a property holds the text.
bool onlySearches(RemovalRule rule) {
    return rule == RemovalRule::RemoveLinesContaining ||
           rule == RemovalRule::RemoveLinesNotContaining ||
           rule == RemovalRule::RemoveContactsContaining ||
           rule == RemovalRule::RemoveContactsNotContaining;
}

}  // namespace

// Only references are stored, so the matchers and names must outlive this filter; JobFilter
// declares them before its FileFilter member for that reason.
FileFilter::FileFilter(RemovalRule rule, const TextMatcher& matcher, const TextMatcher& utf8Matcher,
                       std::int64_t rowNumber, LineMode lineMode, const PropertyNames& names)
    : m_rule(rule),
      m_matcher(matcher),
      m_utf8Matcher(utf8Matcher),
      m_rowNumber(rowNumber),
      m_lineMode(lineMode),
      m_names(names) {}

RuleCounts FileFilter::run(ByteSource& source, std::string_view sourceName, Decisions& decisions,
                           const std::function<void()>& yield, std::size_t blockSize) const {
    DecisionCounts counted(decisions);
    // The head is looked at without losing it, because the rest of the run reads from `peeked`.
    PeekingSource peeked(source, kVCardHeadSize);
    const std::optional<ByteOrder> order = utf16MarkOrder(peeked.head());
    if (!order) {
        // Refused rather than read as 8-bit text, which would mangle it.
        if (looksLikeUtf16WithoutMark(peeked.head())) {
            throw fileError(RemovalStep::ReadSource, "cannot read", sourceName,
                            "looks like UTF-16 without a byte-order mark");
        }
        return counted.counts(
            decideText(peeked, peeked.head(), sourceName, m_matcher, counted, yield, blockSize));
    }
    // The decisions learn the byte order before any item reaches them.
    counted.readAsUtf16(*order);
    Utf16DecodingSource decoded(peeked, *order, sourceName);
    // A second peek over the decoded bytes, so that beginsWithVCard sees UTF-8 text and not UTF-16
    // bytes.
    PeekingSource decodedPeeked(decoded, kVCardHeadSize);
    return counted.counts(decideText(decodedPeeked, decodedPeeked.head(), sourceName, m_utf8Matcher,
                                     counted, yield, blockSize));
}

std::uint64_t FileFilter::decideText(ByteSource& source, std::string_view head,
                                     std::string_view sourceName, const TextMatcher& matcher,
                                     Decisions& decisions, const std::function<void()>& yield,
                                     std::size_t blockSize) const {
    // Physical lines are read unless the rule reads cards, or unless Auto mode finds a vCard at
    // the head.
    if (!ruleReadsVCardCards(m_rule) &&
        (m_lineMode == LineMode::Physical || !beginsWithVCard(head))) {
        return RemovalFilter(m_rule, matcher, m_rowNumber)
            .decide(source, sourceName, decisions, yield, blockSize);
    }
    return decideVCard(source, sourceName, matcher, decisions, yield, blockSize);
}

std::uint64_t FileFilter::decideVCard(ByteSource& source, std::string_view sourceName,
                                      const TextMatcher& matcher, Decisions& decisions,
                                      const std::function<void()>& yield,
                                      std::size_t blockSize) const {
    VCardReader reader(source, sourceName, blockSize);
    ItemDecisions out(decisions, reader);
    // Kept items may point into the reader's block (see ItemDecisions::keep), so the decisions are
    // told before the reader moves on to its next block.
    reader.setBeforeNextBlock([&decisions] { decisions.inputMoves(); });
    // Fold windows are offered only to the rules that merely ask whether the text occurs, and only
    // when the matcher yields them.
    if (const auto windows = foldWindowsFor(matcher); windows && onlySearches(m_rule)) {
        reader.leaveFoldsInPlace(*windows);
    }
    bool anyCard = false;
    // Generic over the three item filters, which share only `take`.
    const auto readAll = [&](auto& filter) {
        std::size_t sinceYield = 0;
        for (VCardReader::Item item; reader.next(item);) {
            anyCard = anyCard || item.opensCard;
            try {
                filter.take(item);
            } catch (const PatternTooComplex&) {
                throw tooComplexError(sourceName, reader.linesRead() + 1 - item.lines);
            }
            sinceYield += item.raw.size();
            // Yields about once every `blockSize` bytes of raw input, and never when no `yield`
            // was given.
            if (sinceYield >= blockSize && yield) {
                yield();
                sinceYield = 0;
            }
        }
    };
    const bool cardRule = ruleReadsVCardCards(m_rule);
    if (m_rule == RemovalRule::RemoveProperties) {
        PropertyRemover remover(m_names, out);
        readAll(remover);
        remover.finish();
    } else if (cardRule) {
        ContactFilter contacts(matcher, m_rule == RemovalRule::RemoveContactsContaining, out);
        readAll(contacts);
        contacts.finish();
    } else {
        PropertyRuleFilter properties(m_rule, matcher, m_rowNumber, out);
        readAll(properties);
    }
    // The throw comes before decisions.finish(), so a file holding no card is refused once all its
    // items have been seen.
    if (cardRule && !anyCard) {
        throw fileError(RemovalStep::ReadSource, "cannot read", sourceName, "holds no vCard");
    }
    decisions.finish();
    // The line count from which `counts` builds the result in `run`.
    return reader.linesRead();
}

}  // namespace tarnwick
