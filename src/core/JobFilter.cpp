/*
 * Builds a job's filtering state once. It holds a refusal message for a rule that needs the
 * condition text when that text cannot be encoded, matchers for the encoded text and the UTF-8
 * text, parsed property names for RemoveProperties, and the FileFilter over them.
 */
#include "core/JobFilter.h"

namespace tarnwick {
namespace {

std::optional<std::string> refusalOf(const RemovalJob& job) {
    if (!ruleUsesConditionText(job.rule) || encodeText(job.conditionText, job.encoding)) {
        return std::nullopt;
    }
    // The message names the encoding so the user sees which one failed.
    return "the condition text has characters that " + std::string(encodingName(job.encoding)) +
           " cannot hold";
}

}  // namespace

JobFilter::JobFilter(const RemovalJob& job)
    : m_refusal(refusalOf(job)),
      m_matcher(encodeText(job.conditionText, job.encoding).value_or(std::string()), job.encoding),
      m_utf8Matcher(job.conditionText, TextEncoding::Utf8),
      m_names(job.rule == RemovalRule::RemoveProperties
                  ? PropertyNames::parse(job.conditionText, m_namesProblem)
                  : PropertyNames()),
      m_filter(job.rule, m_matcher, m_utf8Matcher, job.rowNumber, job.lineMode, m_names) {}

}  // namespace tarnwick
