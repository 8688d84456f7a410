#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/job/LineMode.h"
#include "core/job/RemovalRule.h"
#include "core/rules/DecisionCounts.h"
#include "core/rules/Decisions.h"
#include "core/text/ByteStream.h"
#include "core/text/TextFile.h"
#include "core/vcard/PropertyNames.h"

namespace tarnwick {

class TextMatcher;

// Decides how one file is read, then runs the rule over it.
// - A file that begins with a UTF-16 byte-order mark is turned into UTF-8 on the way in and its
//   result back into UTF-16 with the same mark (see Utf16Text.h); its text is matched with the
//   UTF-8 matcher whatever the job's encoding; the decisions are told so first. A file without a
//   mark whose first line is plainly UTF-16 is refused rather than mangled. UTF-32 stays refused by
//   the line reader.
// - In LineMode::Auto a file that begins like a vCard (beginsWithVCard) is read as properties
//   (VCardReader, PropertyRuleFilter); every other file, and every file in LineMode::Physical,
//   is read as physical lines (RemovalFilter).
// - The card rules (ruleReadsVCardCards) read every file as vCard (PropertyRemover,
//   ContactFilter); a file in which no card begins is refused, and nothing is kept of its output.
class FileFilter {
public:
    // `matcher` serves 8-bit files, `utf8Matcher` UTF-16 files; they may be the same one.
    // `names` are the properties RemoveProperties removes; the other rules ignore them.
    FileFilter(RemovalRule rule, const TextMatcher& matcher, const TextMatcher& utf8Matcher,
               std::int64_t rowNumber, LineMode lineMode, const PropertyNames& names = {});

    // Hands every item of the file to `decisions` (see Decisions.h) and counts them on the way.
    // `yield` runs between blocks and may throw to end the run there. Throws FileError.
    RuleCounts run(ByteSource& source, std::string_view sourceName, Decisions& decisions,
                   const std::function<void()>& yield = {},
                   std::size_t blockSize = LineReader::kDefaultBlockSize) const;

private:
    std::uint64_t decideText(ByteSource& source, std::string_view head, std::string_view sourceName,
                             const TextMatcher& matcher, Decisions& decisions,
                             const std::function<void()>& yield, std::size_t blockSize) const;
    std::uint64_t decideVCard(ByteSource& source, std::string_view sourceName,
                              const TextMatcher& matcher, Decisions& decisions,
                              const std::function<void()>& yield, std::size_t blockSize) const;

    RemovalRule m_rule;
    const TextMatcher& m_matcher;
    const TextMatcher& m_utf8Matcher;
    std::int64_t m_rowNumber;
    LineMode m_lineMode;
    const PropertyNames& m_names;
};

}  // namespace tarnwick
