#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/job/LineMode.h"
#include "core/job/RemovalRule.h"
#include "core/match/RegexPattern.h"
#include "core/text/TextEncoding.h"
#include "core/vcard/PropertyNames.h"

namespace tarnwick {

enum class SaveMode { SaveToFolder, SaveBesideOriginal };

// Everything one run needs, taken once when the run starts.
struct RemovalJob {
    std::vector<std::string> sourcePaths;
    RemovalRule rule = RemovalRule::RemoveLinesContaining;
    std::string conditionText;  // UTF-8, as typed
    std::int64_t rowNumber = 0;
    SaveMode saveMode = SaveMode::SaveBesideOriginal;
    std::string outputFolder;
    TextEncoding encoding = TextEncoding::Utf8;
    LineMode lineMode = LineMode::Auto;
    // The condition text is a Perl regular expression (PCRE2); for RemoveProperties it must match
    // a whole property name.
    bool regularExpression = false;
    // Letter case counts in the condition text (never in property names).
    bool matchCase = false;
    // Read and filter every file but write nothing; the outcomes still say where each result
    // would go and what the rule did.
    bool dryRun = false;
    // A result path that already holds a file this run did not write is left alone: the result
    // takes the next free "NAME_removed" name instead, as it does beside an input.
    bool keepExisting = false;
};

// Why a job cannot run. Front ends word each kind their own way; describe() words it plainly.
struct JobProblem {
    enum class Kind {
        NoOutputFolder,   // SaveToFolder into a folder that does not exist
        NoText,           // the rule works with a text and the condition text is empty
        TextNotWritable,  // the condition text has characters the job's encoding cannot hold
        InvalidPattern,   // the regular expression does not compile (`pattern` says why)
        InvalidNames,     // the property names are not usable (`names` says why)
    };
    Kind kind;
    std::optional<PatternError> pattern;
    std::optional<PropertyNames::Problem> names;
};

// The first problem of `job`, in the order above, or nullopt when it can run. The source paths
// are not looked at: each file's own failures are the run's to report.
std::optional<JobProblem> validate(const RemovalJob& job);
// The same without the output folder: what is wrong with the rule's text, if anything.
std::optional<JobProblem> textProblem(const RemovalJob& job);

// "output folder 'X' does not exist", "the condition text is empty", ...
std::string describe(const JobProblem& problem, const RemovalJob& job);

}  // namespace tarnwick
