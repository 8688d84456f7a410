#pragma once

#include <cstdint>
#include <string>

#include "core/job/RemovalRule.h"
#include "core/rules/ItemDecisions.h"
#include "core/rules/LineRules.h"
#include "core/vcard/UnfoldedText.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {

class TextMatcher;

// Applies one of the six line rules to a vCard file read as properties: each property and each
// plain line (see VCardReader) counts as one line, and the rule (see LineRules.h) sees its
// unfolded text.
// - The two "lines containing" rules keep or drop a property whole.
// - The two character rules work on the unfolded text, a nested card's lines one by one. A
//   property they leave as it was is kept byte for byte; one they change is replaced by its new
//   text folded again (appendFolded), a changed plain line by one line. A changed first line keeps
//   the file's byte-order mark.
// - "Remove line number n" counts properties and plain lines together.
// - "Remove blank lines" drops blank plain lines only; a 2.1 base64 block's ending blank line is
//   part of its property.
class PropertyRuleFilter {
public:
    PropertyRuleFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber,
                       ItemDecisions& out);
    void take(const VCardReader::Item& item);

private:
    LineVerdict decide(const VCardReader::Item& item);
    LineVerdict decideNestedCard(std::string_view unfolded);

    RemovalRule m_rule;
    const TextMatcher& m_matcher;
    UnfoldedSearch m_search;
    std::int64_t m_rowNumber;
    std::uint64_t m_number = 0;
    ItemDecisions& m_out;
    std::string m_replacement;
    std::string m_changed;
};

}  // namespace tarnwick
