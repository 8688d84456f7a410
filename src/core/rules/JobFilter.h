#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/job/RemovalJob.h"
#include "core/match/TextMatcher.h"
#include "core/rules/FileFilter.h"
#include "core/vcard/PropertyNames.h"

namespace tarnwick {

// The filter a job asks for, with the matchers and property names it works with, so that a run,
// standard input and a preview read every file the same way.
class JobFilter {
public:
    explicit JobFilter(const RemovalJob& job);
    JobFilter(const JobFilter&) = delete;
    JobFilter& operator=(const JobFilter&) = delete;

    const FileFilter& filter() const { return m_filter; }
    // The matcher for 8-bit files, in the job's encoding.
    const TextMatcher& matcher() const { return m_matcher; }
    // Why 8-bit files cannot be filtered (the regular expression does not compile, or the condition
    // text has no form in the job's encoding), or nullopt when they can be. UTF-16 files are
    // matched as UTF-8 and never refused for it.
    const std::optional<std::string>& refusal() const { return m_refusal; }
    // Throws FileError, naming `sourceName`, when a file that begins with `head` (its first two
    // bytes at least) is an 8-bit file and those are refused.
    void refuseUnreadable(std::string_view head, std::string_view sourceName) const;

private:
    std::optional<std::string> m_refusal;
    const TextMatcher m_matcher;
    const TextMatcher m_utf8Matcher;  // for UTF-16 files, which are matched as UTF-8
    std::optional<PropertyNames::Problem> m_namesProblem;  // the front ends refuse such names
    const PropertyNames m_names;
    const FileFilter m_filter;
};

}  // namespace tarnwick
