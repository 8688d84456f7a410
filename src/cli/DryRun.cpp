/*
 * Prints a file's dry-run listing on standard output from its rule counts. The main line gives
 * lines removed out of lines read and the result path. An optional second line, built by
 * moreCounts, lists the other nonzero counts in a fixed order: contacts removed, properties
 * removed, properties changed, lines changed.
 */
#include "cli/DryRun.h"

#include <cstdio>
#include <string>

#include "cli/TerminalText.h"

namespace tarnwick::cli {
namespace {

std::string counted(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What the rule did besides removing lines, or nothing.
std::string moreCounts(const RuleCounts& counts) {
    std::string more;
    // Zero counts are left out, and commas go only between entries: counts of 2 and 1 give "2
    // properties removed, 1 line changed".
    const auto add = [&more](std::uint64_t count, const char* one, const char* many) {
        if (count > 0) {
            more += (more.empty() ? "" : ", ") + counted(count, one, many);
        }
    };
    add(counts.contactsRemoved, "contact removed", "contacts removed");
    add(counts.propertiesRemoved, "property removed", "properties removed");
    add(counts.propertiesChanged, "property changed", "properties changed");
    add(counts.linesChanged, "line changed", "lines changed");
    return more;
}

}  // namespace

void printDryRunLine(const FileOutcome& outcome) {
    const RuleCounts& counts = outcome.counts;
    // With no lines written, the result path is replaced, so the line ends "-> no result".
    const std::string result =
        counts.linesWritten == 0 ? "no result" : escapeForTerminal(outcome.resultPath);
    // The counts are cast to unsigned long long to match %llu, whatever type uint64_t is built on.
    std::printf("%s: %llu of %llu lines removed -> %s\n",
                escapeForTerminal(outcome.sourcePath).c_str(),
                static_cast<unsigned long long>(counts.linesRemoved),
                static_cast<unsigned long long>(counts.linesRead), result.c_str());
    if (const std::string more = moreCounts(counts); !more.empty()) {
        std::printf("  %s\n", more.c_str());
    }
}

}  // namespace tarnwick::cli
