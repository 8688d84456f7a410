#include "core/rules/JobFilter.h"

#include "core/text/FileError.h"
#include "core/text/Utf16Text.h"

namespace tarnwick {
namespace {

// Only a text that cannot be matched in 8-bit files is refused here; the front ends refuse the
// rest of what validate() finds before a run starts.
std::optional<std::string> refusalOf(const RemovalJob& job) {
    const auto problem = textProblem(job);
    if (problem && (problem->kind == JobProblem::Kind::TextNotWritable ||
                    problem->kind == JobProblem::Kind::InvalidPattern)) {
        return describe(*problem, job);
    }
    return std::nullopt;
}

MatchOptions optionsOf(const RemovalJob& job) {
    return {job.regularExpression, job.matchCase};
}

PropertyNames namesOf(const RemovalJob& job, std::optional<PropertyNames::Problem>& problem) {
    if (job.rule != RemovalRule::RemoveProperties) {
        return {};
    }
    if (job.regularExpression) {
        return PropertyNames::matching(job.conditionText);
    }
    return PropertyNames::parse(job.conditionText, problem);
}

}  // namespace

JobFilter::JobFilter(const RemovalJob& job)
    : m_refusal(refusalOf(job)),
      m_matcher(encodeText(job.conditionText, job.encoding).value_or(std::string()), job.encoding,
                optionsOf(job)),
      m_utf8Matcher(job.conditionText, TextEncoding::Utf8, optionsOf(job)),
      m_names(namesOf(job, m_namesProblem)),
      m_filter(job.rule, m_matcher, m_utf8Matcher, job.rowNumber, job.lineMode, m_names) {}

void JobFilter::refuseUnreadable(std::string_view head, std::string_view sourceName) const {
    // A UTF-16 file is matched as UTF-8, so only 8-bit files need the text in the job's encoding.
    if (m_refusal && !utf16MarkOrder(head)) {
        throw FileError(RemovalStep::ReadSource, std::string(sourceName) + ": " + *m_refusal,
                        *m_refusal);
    }
}

}  // namespace tarnwick
