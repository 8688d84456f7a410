/*
 * Checks a removal job before it runs and words what is wrong with it. validate puts the
 * output-folder check in front of textProblem, which tests the condition text in a fixed order and
 * stops at the first failure. describe turns the returned problem into a message.
 */
#include "core/job/RemovalJob.h"

#include "core/platform/PathHelpers.h"

namespace tarnwick {

std::optional<JobProblem> validate(const RemovalJob& job) {
    if (job.saveMode == SaveMode::SaveToFolder && !FolderExists(job.outputFolder)) {
        return JobProblem{JobProblem::Kind::NoOutputFolder, {}, {}};
    }
    return textProblem(job);
}

std::optional<JobProblem> textProblem(const RemovalJob& job) {
    using Kind = JobProblem::Kind;
    // The line-number and blank-line rules ignore the text, so for them even an empty or
    // unencodable text passes.
    if (!ruleUsesConditionText(job.rule)) {
        return std::nullopt;
    }
    if (job.conditionText.empty()) {
        return JobProblem{Kind::NoText, {}, {}};
    }
    // Encoding is tested before the pattern and the names, so those later checks only see text the
    // job's encoding can hold.
    if (!encodeText(job.conditionText, job.encoding)) {
        return JobProblem{Kind::TextNotWritable, {}, {}};
    }
    if (job.regularExpression) {
        if (auto error = patternError(job.conditionText, job.encoding)) {
            return JobProblem{Kind::InvalidPattern, std::move(error), {}};
        }
    }
    // A regular expression takes the place of the name list, so names are parsed only for plain
    // text.
    if (job.rule == RemovalRule::RemoveProperties && !job.regularExpression) {
        std::optional<PropertyNames::Problem> problem;
        PropertyNames::parse(job.conditionText, problem);
        if (problem) {
            return JobProblem{Kind::InvalidNames, {}, std::move(problem)};
        }
    }
    return std::nullopt;
}

// Reads the optional that belongs to the kind, so an InvalidPattern problem must carry `pattern`
// and an InvalidNames problem must carry `names`, as textProblem builds them.
std::string describe(const JobProblem& problem, const RemovalJob& job) {
    switch (problem.kind) {
        case JobProblem::Kind::NoOutputFolder:
            return "output folder '" + job.outputFolder + "' does not exist";
        case JobProblem::Kind::NoText:
            return "rule " + std::string(kRuleNames[static_cast<std::size_t>(job.rule)]) +
                   " needs a text";
        case JobProblem::Kind::TextNotWritable:
            return "the condition text has characters that " +
                   std::string(encodingName(job.encoding)) + " cannot hold";
        case JobProblem::Kind::InvalidPattern:
            return describe(*problem.pattern);
        case JobProblem::Kind::InvalidNames:
            return describe(*problem.names);
    }
    // Reached only for a kind value outside the enum.
    return {};
}

}  // namespace tarnwick
