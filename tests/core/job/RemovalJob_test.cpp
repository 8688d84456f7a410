/*
 * Checks that validate reports the first problem of a removal job, and that describe turns it into
 * the message shown. It also checks that textProblem looks only at the condition text. Each case
 * builds a job from a rule and a text, then changes single fields through a captureless lambda.
 */
#include "core/job/RemovalJob.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

// A std::nullopt problem means validate must accept the job, and `described` is then not checked.
struct BadJob {
    const char* name;
    RemovalJob job;
    std::optional<JobProblem::Kind> problem;
    std::string described;  // describe(), when there is a problem
};

// Only the rule and the condition text are set; every other field keeps its default, such as a
// false regularExpression.
RemovalJob job(RemovalRule rule, std::string text) {
    RemovalJob job;
    job.rule = rule;
    job.conditionText = std::move(text);
    return job;
}

// The job is taken by value, so the change applies to a copy. A plain function pointer accepts
// only lambdas without captures.
RemovalJob with(RemovalJob job, void (*change)(RemovalJob&)) {
    change(job);
    return job;
}

TEST(RemovalJob, ValidateFindsTheFirstProblem) {
    using K = JobProblem::Kind;
    using R = RemovalRule;
    // Several texts pass or fail depending on regularExpression alone: "(a" fails only as a
    // pattern, and "item1\\.EMAIL" is accepted as a pattern while "item1.EMAIL" is rejected as a
    // name list. An empty text is a problem for remove-text but not for the rules that need no
    // text.
    const BadJob cases[] = {
        {"a plain job", job(R::RemoveLinesContaining, "email"), std::nullopt, ""},
        {"no text", job(R::RemoveText, ""), K::NoText, "rule remove-text needs a text"},
        {"rules without text need none", job(R::RemoveBlankLines, ""), std::nullopt, ""},
        {"line number needs no text", job(R::RemoveLineNumber, ""), std::nullopt, ""},
        {"missing output folder",
         with(job(R::RemoveLinesContaining, ""),
              [](RemovalJob& j) {
                  // Here the text is empty, yet the expected problem is the folder, so an empty
                  // text with this rule raises nothing earlier.
                  j.saveMode = SaveMode::SaveToFolder;
                  j.outputFolder = "/no/such/folder";
              }),
         K::NoOutputFolder, "output folder '/no/such/folder' does not exist"},
        {"a text Windows-1252 cannot hold",
         with(job(R::RemoveLinesContaining, "\xE2\x82\xAC\xE2\x9C\x93"),
              [](RemovalJob& j) { j.encoding = TextEncoding::Windows1252; }),
         K::TextNotWritable, "the condition text has characters that windows-1252 cannot hold"},
        {"a pattern that does not compile",
         with(job(R::RemoveLinesContaining, "(a"),
              [](RemovalJob& j) { j.regularExpression = true; }),
         K::InvalidPattern, "invalid regular expression at 2: missing closing parenthesis"},
        {"the same text as plain text", job(R::RemoveLinesContaining, "(a"), std::nullopt, ""},
        {"a protected property name", job(R::RemoveProperties, "PHOTO, version"), K::InvalidNames,
         "version cannot be removed: BEGIN, END and VERSION hold the cards together"},
        {"names by pattern are not parsed as a list",
         with(job(R::RemoveProperties, "X-.*"), [](RemovalJob& j) { j.regularExpression = true; }),
         std::nullopt, ""},
        {"separators name nothing", job(R::RemoveProperties, " , "), K::InvalidNames,
         "no property name given"},
        {"a group prefix", job(R::RemoveProperties, "item1.EMAIL"), K::InvalidNames,
         "no property is named item1.EMAIL: a name holds only letters, digits and '-', with '*' "
         "only at its end, and a group prefix such as item1. is not part of it (use -E for a "
         "pattern)"},
        {"the same as a pattern",
         with(job(R::RemoveProperties, "item1\\.EMAIL"),
              [](RemovalJob& j) { j.regularExpression = true; }),
         std::nullopt, ""},
    };
    for (const BadJob& c : cases) {
        const auto problem = validate(c.job);
        // ASSERT stops the case here, so a missing problem is never dereferenced below.
        ASSERT_EQ(problem.has_value(), c.problem.has_value()) << c.name;
        if (problem) {
            EXPECT_EQ(problem->kind, *c.problem) << c.name;
            EXPECT_EQ(describe(*problem, c.job), c.described) << c.name;
        }
    }
}

TEST(RemovalJob, TextProblemLeavesTheOutputFolderToTheRun) {
    RemovalJob preview = job(RemovalRule::RemoveLinesContaining, "email");
    preview.saveMode = SaveMode::SaveToFolder;
    preview.outputFolder = "/no/such/folder";
    // The missing folder passes textProblem, which looks only at the text, yet validate still
    // reports it.
    EXPECT_FALSE(textProblem(preview));
    EXPECT_EQ(validate(preview)->kind, JobProblem::Kind::NoOutputFolder);
}

}  // namespace
}  // namespace tarnwick
