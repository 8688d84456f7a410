#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/job/RemovalRule.h"
#include "core/vcard/UnfoldedText.h"
#include "core/vcard/VCardReader.h"

namespace tarnwick {

class TextMatcher;

// Applies one of the six line rules to a vCard file read as properties: each property and each
// plain line (see VCardReader) counts as one line, and the rule sees its unfolded text.
// - The two "lines containing" rules keep or drop a property whole.
// - The two character rules work on the unfolded text. A property they leave as it was is passed
//   on byte for byte; one they change is folded again (appendFolded), a changed plain line is
//   passed on as one line. A changed first line keeps the file's byte-order mark.
// - "Remove line number n" counts properties and plain lines together.
// - "Remove blank lines" drops blank plain lines only; a 2.1 base64 block's ending blank line is
//   part of its property.
class PropertyRuleFilter {
public:
    using Output = std::function<void(std::string_view raw)>;

    PropertyRuleFilter(RemovalRule rule, const TextMatcher& matcher, std::int64_t rowNumber,
                       Output output);
    void take(const VCardReader::Item& item);

private:
    RemovalRule m_rule;
    const TextMatcher& m_matcher;
    UnfoldedSearch m_search;
    std::int64_t m_rowNumber;
    std::int64_t m_number = 0;
    Output m_output;
    std::string m_changed;
};

}  // namespace tarnwick
