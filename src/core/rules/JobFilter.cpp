#include "core/rules/JobFilter.h"

#include "core/match/RegexPattern.h"

namespace tarnwick {
namespace {

std::optional<std::string> refusalOf(const RemovalJob& job) {
    if (!ruleUsesConditionText(job.rule)) {
        return std::nullopt;
    }
    if (job.regularExpression) {
        if (const auto error = patternError(job.conditionText, job.encoding)) {
            return describe(*error);
        }
    }
    if (encodeText(job.conditionText, job.encoding)) {
        return std::nullopt;
    }
    return "the condition text has characters that " + std::string(encodingName(job.encoding)) +
           " cannot hold";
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

}  // namespace tarnwick
