#include "cli/DryRun.h"

#include <cstdio>
#include <string>

#include "cli/LineCounts.h"
#include "cli/TerminalText.h"
#include "core/FileError.h"
#include "core/RemovalFilter.h"
#include "core/TextMatcher.h"

namespace tarnwick::cli {

void printDryRunLine(std::string_view path, std::uint64_t linesRead, std::uint64_t linesWritten,
                     std::string_view resultPath) {
    const std::string result = linesWritten == 0 ? "no result" : escapeForTerminal(resultPath);
    std::printf("%s: %llu of %llu lines removed -> %s\n", escapeForTerminal(path).c_str(),
                static_cast<unsigned long long>(linesRead - linesWritten),
                static_cast<unsigned long long>(linesRead), result.c_str());
}

RemovalSummary dryRunFiles(const RemovalJob& job, ConsoleReporter& reporter) {
    RemovalSummary summary;
    const TextMatcher matcher(encodeText(job.conditionText, job.encoding).value_or(std::string()),
                              job.encoding);
    const RemovalFilter filter(job.rule, matcher, job.rowNumber);
    TimedYield yield(reporter);
    const std::size_t count = job.sourcePaths.size();
    for (std::size_t index = 0; index < count && !reporter.stopRequested(); ++index) {
        const std::string& sourcePath = job.sourcePaths[index];
        reporter.fileStarting(index + 1, count, GetFileName(sourcePath));
        try {
            const std::string resultPath =
                MakeResultPath(sourcePath, job.saveMode, job.outputFolder);
            FileSource file(sourcePath);
            LineCountingSource source(file);
            DiscardingSink nowhere;
            LineCountingSink sink(nowhere);
            filter.run(
                source, sourcePath, [&]() -> ByteSink& { return sink; }, [&] { yield.whenDue(); });
            printDryRunLine(sourcePath, source.lines(), sink.lines(), resultPath);
            ++(sink.lines() > 0 ? summary.resultsWritten : summary.filesWithoutOutput);
        } catch (const FileError& error) {
            reporter.reportFailure(error.what());
            ++summary.failures;
        }
    }
    return summary;
}

}  // namespace tarnwick::cli
