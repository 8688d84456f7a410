#include "core/rules/FileFilter.h"

#include <optional>
#include <string>

#include "core/match/RegexPattern.h"
#include "core/rules/ContactFilter.h"
#include "core/rules/PropertyRemover.h"
#include "core/rules/PropertyRuleFilter.h"
#include "core/rules/RemovalFilter.h"
#include "core/run/RangeWriter.h"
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

FileFilter::FileFilter(RemovalRule rule, const TextMatcher& matcher, const TextMatcher& utf8Matcher,
                       std::int64_t rowNumber, LineMode lineMode, const PropertyNames& names)
    : m_rule(rule),
      m_matcher(matcher),
      m_utf8Matcher(utf8Matcher),
      m_rowNumber(rowNumber),
      m_lineMode(lineMode),
      m_names(names) {}

FileFilter::Counts FileFilter::run(ByteSource& source, std::string_view sourceName,
                                   const std::function<ByteSink&()>& openSink,
                                   const std::function<void()>& yield,
                                   std::size_t blockSize) const {
    PeekingSource peeked(source, kVCardHeadSize);
    const std::optional<ByteOrder> order = utf16MarkOrder(peeked.head());
    if (!order) {
        if (looksLikeUtf16WithoutMark(peeked.head())) {
            throw fileError(RemovalStep::ReadSource, "cannot read", sourceName,
                            "looks like UTF-16 without a byte-order mark");
        }
        return runText(peeked, peeked.head(), sourceName, m_matcher, openSink, yield, blockSize);
    }
    Utf16DecodingSource decoded(peeked, *order, sourceName);
    PeekingSource decodedPeeked(decoded, kVCardHeadSize);
    std::optional<Utf16EncodingSink> encoder;
    const std::string resultName = "the result of " + std::string(sourceName);
    const Counts counts = runText(
        decodedPeeked, decodedPeeked.head(), sourceName, m_utf8Matcher,
        [&]() -> ByteSink& { return encoder.emplace(openSink(), *order, resultName); }, yield,
        blockSize);
    if (encoder) {
        encoder->flush();
    }
    return counts;
}

FileFilter::Counts FileFilter::runText(ByteSource& source, std::string_view head,
                                       std::string_view sourceName, const TextMatcher& matcher,
                                       const std::function<ByteSink&()>& openSink,
                                       const std::function<void()>& yield,
                                       std::size_t blockSize) const {
    const bool cardRule = ruleReadsVCardCards(m_rule);
    if (!cardRule && (m_lineMode == LineMode::Physical || !beginsWithVCard(head))) {
        return RemovalFilter(m_rule, matcher, m_rowNumber)
            .run(source, sourceName, openSink, yield, blockSize);
    }
    RangeWriter writer(openSink, blockSize);
    VCardReader reader(source, sourceName, blockSize);
    std::uint64_t linesWritten = 0;
    VCardReader::Item item;
    std::uint64_t itemLines = 0;
    const auto output = [&](std::string_view raw) {
        if (reader.inReadBlock(raw)) {
            writer.add(raw);
        } else {
            writer.addCopy(raw);
        }
        const bool wholeItem = raw.data() == item.raw.data() && raw.size() == item.raw.size();
        linesWritten += wholeItem ? itemLines : vectorKernels().countLineFeeds(raw);
    };
    reader.setBeforeNextBlock([&writer] { writer.flush(); });
    if (const auto windows = foldWindowsFor(matcher); windows && onlySearches(m_rule)) {
        reader.leaveFoldsInPlace(*windows);
    }
    bool anyCard = false;
    const auto readAll = [&](auto& filter) {
        std::size_t sinceYield = 0;
        for (std::uint64_t linesBefore = 0; reader.next(item); linesBefore = reader.linesRead()) {
            itemLines = reader.linesRead() - linesBefore;
            anyCard = anyCard || item.opensCard;
            try {
                filter.take(item);
            } catch (const PatternTooComplex&) {
                throw tooComplexError(
                    sourceName, reader.linesRead() + 1 - vectorKernels().countLineFeeds(item.raw));
            }
            sinceYield += item.raw.size();
            if (sinceYield >= blockSize && yield) {
                yield();
                sinceYield = 0;
            }
        }
    };
    if (m_rule == RemovalRule::RemoveProperties) {
        PropertyRemover remover(m_names, output);
        readAll(remover);
        remover.finish();
    } else if (cardRule) {
        ContactFilter contacts(matcher, m_rule == RemovalRule::RemoveContactsContaining, output);
        readAll(contacts);
        contacts.finish();
    } else {
        PropertyRuleFilter properties(m_rule, matcher, m_rowNumber, output);
        readAll(properties);
    }
    if (cardRule && !anyCard) {
        throw fileError(RemovalStep::ReadSource, "cannot read", sourceName, "holds no vCard");
    }
    writer.flush();
    return {reader.linesRead(), linesWritten};
}

}  // namespace tarnwick
