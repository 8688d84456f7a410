#include "core/run/RemovalRun.h"

#include <filesystem>
#include <optional>

#include "core/rules/JobFilter.h"
#include "core/run/ResultFlush.h"
#include "core/run/ResultNaming.h"
#include "core/text/ByteStream.h"
#include "core/text/FileError.h"
#include "core/text/PeekingSource.h"
#include "core/text/Utf16Text.h"

namespace tarnwick {
namespace {

// Every run of separators after the first character made single, for comparing paths as text.
std::string withSingleSeparators(std::string_view path, char separator) {
    std::string result;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i < 2 || path[i] != separator || path[i - 1] != separator) {
            result += path[i];
        }
    }
    return result;
}

// The same file: the same text, the same file on disk (links and detours included), or, for a
// path that does not exist yet, the same place once links and ".." are resolved.
bool isSameFile(const std::string& candidate, const std::string& source, char separator) {
    if (withSingleSeparators(candidate, separator) == withSingleSeparators(source, separator)) {
        return true;
    }
    platform::FileStatus candidateStatus;
    platform::FileStatus sourceStatus;
    const bool candidateExists = platform::systemFiles().status(candidate, candidateStatus) == 0;
    const bool sourceExists = platform::systemFiles().status(source, sourceStatus) == 0;
    if (candidateExists && sourceExists) {
        return candidateStatus.identity == sourceStatus.identity;
    }
    if (candidateExists || sourceExists) {
        return false;
    }
    std::error_code error;
    const auto resolvedCandidate = std::filesystem::weakly_canonical(candidate, error);
    if (error) {
        return false;
    }
    const auto resolvedSource = std::filesystem::weakly_canonical(source, error);
    return !error && resolvedCandidate == resolvedSource;
}

// Thrown between blocks of a file when the run has been asked to stop.
struct StopRequested {};

// The work of one run, file by file.
class Removal {
public:
    Removal(const RemovalJob& job, RemovalHooks& hooks, platform::Files& files)
        : m_job(job),
          m_hooks(hooks),
          m_files(files),
          m_filter(job),
          m_yield(hooks),
          m_naming(job, files) {}

    RemovalSummary run() {
        RemovalSummary summary;
        const std::size_t count = m_job.sourcePaths.size();
        for (std::size_t index = 0; index < count; ++index) {
            FileOutcome outcome;
            outcome.sourcePath = m_job.sourcePaths[index];
            if (!m_hooks.stopRequested()) {
                m_hooks.fileStarting(index + 1, count, GetFileName(outcome.sourcePath));
                m_yield.now();
                handle(index, outcome);
            }
            tally(outcome, summary);
            if (outcome.failure) {
                m_hooks.failure(*outcome.failure);
            }
            m_hooks.fileFinished(index + 1, outcome);
        }
        summary.stopped = summary.notReached > 0;
        m_flush.flush(m_hooks, summary);
        return summary;
    }

private:
    static void tally(const FileOutcome& outcome, RemovalSummary& summary) {
        switch (outcome.kind) {
            case FileOutcome::Kind::Written:
                ++summary.resultsWritten;
                break;
            case FileOutcome::Kind::NoLinesLeft:
                ++summary.filesWithoutOutput;
                break;
            case FileOutcome::Kind::Failed:
                ++summary.failures;
                break;
            case FileOutcome::Kind::NotReached:
                ++summary.notReached;
                break;
        }
    }

    static void fail(FileOutcome& outcome, RemovalStep step, std::string reason,
                     std::string description) {
        outcome.kind = FileOutcome::Kind::Failed;
        outcome.linesRead = outcome.linesWritten = 0;
        outcome.failure = RemovalFailure{step, std::move(reason), std::move(description)};
    }

    void handle(std::size_t index, FileOutcome& outcome) {
        if (m_hooks.stopRequested()) {
            return;
        }
        try {
            outcome.resultPath = m_naming.choose(index);
            filter(index, outcome);
        } catch (const StopRequested&) {
            outcome.kind = FileOutcome::Kind::NotReached;
            outcome.resultPath.clear();
            outcome.linesRead = outcome.linesWritten = 0;
        } catch (const FileError& error) {
            fail(outcome, error.step(), error.reason(), error.what());
        } catch (const std::exception& error) {
            fail(outcome, RemovalStep::ReadSource, error.what(),
                 outcome.sourcePath + ": " + error.what());
        }
    }

    void filter(std::size_t index, FileOutcome& outcome) {
        FileSource file(outcome.sourcePath, m_files);
        PeekingSource source(file, 2);
        // A UTF-16 file is matched as UTF-8, so only 8-bit files need the text in the job's
        // encoding.
        if (const auto& refusal = m_filter.refusal(); refusal && !utf16MarkOrder(source.head())) {
            throw FileError(RemovalStep::ReadSource, outcome.sourcePath + ": " + *refusal,
                            *refusal);
        }
        std::optional<ResultFileSink> sink;
        DiscardingSink discarded;
        const auto openSink = [&]() -> ByteSink& {
            if (m_job.dryRun) {
                return discarded;
            }
            return sink.emplace(outcome.resultPath, file.permissions(), m_files);
        };
        const auto betweenBlocks = [&] {
            m_yield.whenDue();
            if (m_hooks.stopRequested()) {
                throw StopRequested{};
            }
        };
        const FileFilter::Counts counts =
            m_filter.filter().run(source, outcome.sourcePath, openSink, betweenBlocks);
        outcome.linesRead = counts.linesRead;
        outcome.linesWritten = counts.linesWritten;
        if (counts.linesWritten == 0) {
            outcome.kind = FileOutcome::Kind::NoLinesLeft;
            return;
        }
        if (sink) {
            sink->commit();
            m_flush.add(outcome.resultPath);
        }
        m_naming.claim(index, outcome.resultPath);
        outcome.kind = FileOutcome::Kind::Written;
    }

    const RemovalJob& m_job;
    RemovalHooks& m_hooks;
    platform::Files& m_files;
    const JobFilter m_filter;
    TimedYield m_yield;
    ResultNaming m_naming;
    ResultFlush m_flush{m_files};
};

}  // namespace

std::string MakeResultPath(const std::string& sourcePath, SaveMode mode,
                           const std::string& outputFolder, char separator) {
    const std::string folder = GetFolderPath(sourcePath, separator);
    const std::string name = GetFileName(sourcePath, separator);
    const auto inFolder = [&](const std::string& where, const std::string& fileName) {
        // A bare file name stays relative instead of moving to the root.
        return where.empty() ? fileName
                             : CollapseBackslashes(where + separator + fileName, separator);
    };
    const std::string candidate =
        mode == SaveMode::SaveToFolder ? inFolder(outputFolder, name) : inFolder(folder, name);
    if (!isSameFile(candidate, CollapseBackslashes(sourcePath, separator), separator)) {
        return candidate;
    }
    const std::string extension = GetExtension(name);
    return CollapseBackslashes(folder + GetPathWithoutExtension(name) + "_removed" +
                                   (extension.empty() ? "" : "." + extension),
                               separator);
}

RemovalSummary RunRemoval(const RemovalJob& job, RemovalHooks& hooks, platform::Files& files) {
    RemovalSummary summary = Removal(job, hooks, files).run();
    hooks.finished(summary);
    return summary;
}

}  // namespace tarnwick
