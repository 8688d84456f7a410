/*
 * Runs a removal job file by file. Removal::run walks the job's sources in order, reports each
 * file's start, outcome and failure to the hooks, and tallies each outcome into a summary. For
 * each file, handle either uses streams the hooks supply or opens the source and a result file
 * named by ResultNaming; filter then runs the job's rule through a ResultWriter, optionally also
 * feeding a watcher. Written result files are committed and queued in ResultFlush, which is
 * flushed once after the last file.
 */
#include "core/run/RemovalRun.h"

#include <cstdint>
#include <optional>

#include "core/rules/BothDecisions.h"
#include "core/rules/JobFilter.h"
#include "core/run/ResultFlush.h"
#include "core/run/ResultNaming.h"
#include "core/run/ResultWriter.h"
#include "core/text/FileError.h"
#include "core/text/PeekingSource.h"

namespace tarnwick {
namespace {

// Counts the bytes a source hands over, for the progress within a file.
class CountingSource final : public ByteSource {
public:
    explicit CountingSource(ByteSource& source) : m_source(source) {}
    std::size_t read(char* buffer, std::size_t size) override {
        const std::size_t count = m_source.read(buffer, size);
        m_delivered += count;
        return count;
    }
    // The expected size passes through unchanged, so the progress total is that of the wrapped
    // source.
    std::size_t expectedSize() const override { return m_source.expectedSize(); }
    std::uint64_t delivered() const { return m_delivered; }

private:
    ByteSource& m_source;
    std::uint64_t m_delivered = 0;
};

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
            // After a stop, later files skip handling but are still tallied and reported as
            // finished with their untouched outcome.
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
        // `stopped` comes from the count of files not reached, not from the stop request itself. A
        // stop asked for after the last file was handled therefore does not mark the run stopped.
        summary.stopped = summary.notReached > 0;
        // Deferred flush failures arrive after every file's outcome has been reported, and each
        // one adds a failure to the summary.
        m_flush.flush([&](const FileError& error) {
            m_hooks.failure({error.step(), error.reason(), error.what()});
            ++summary.failures;
        });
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
        // Counts are cleared so a failed file contributes no line counts, even if the rule ran
        // part way.
        outcome.counts = {};
        outcome.failure = RemovalFailure{step, std::move(reason), std::move(description)};
    }

    void handle(std::size_t index, FileOutcome& outcome) {
        if (m_hooks.stopRequested()) {
            return;
        }
        try {
            // Supplied streams take precedence: for them no result name is chosen or claimed, and
            // no result file is created or committed.
            if (auto streams = m_hooks.suppliedStreams(index + 1)) {
                outcome.resultPath = streams->resultName;
                filter(
                    index, *streams->source, [&]() -> ByteSink& { return *streams->sink; },
                    outcome);
                return;
            }
            outcome.resultPath = m_naming.choose(index);
            filterFile(index, outcome);
        } catch (const StopRequested&) {
            outcome.kind = FileOutcome::Kind::NotReached;
            outcome.resultPath.clear();
            outcome.counts = {};
        } catch (const FileError& error) {
            fail(outcome, error.step(), error.reason(), error.what());
        } catch (const std::exception& error) {
            // Any other exception is reported as a failure at the ReadSource step.
            fail(outcome, RemovalStep::ReadSource, error.what(),
                 outcome.sourcePath + ": " + error.what());
        }
    }

    void filterFile(std::size_t index, FileOutcome& outcome) {
        FileSource file(outcome.sourcePath, m_files);
        // The result file is created only if the writer asks for a sink, so a file whose writer
        // never asks creates no result file.
        std::optional<ResultFileSink> sink;
        filter(
            index, file,
            [&]() -> ByteSink& {
                ResultFileSink& created =
                    sink.emplace(outcome.resultPath, file.permissions(), m_files);
                if (!created.leftoversRemoved().empty()) {
                    m_hooks.leftoversRemoved(created.leftoversRemoved());
                }
                return created;
            },
            outcome);
        // Only Written outcomes commit and claim their result name.
        if (outcome.kind != FileOutcome::Kind::Written) {
            return;
        }
        // In a dry run the writer gets the discarding sink and this optional stays empty. Nothing
        // is committed, but the name is still claimed below.
        if (sink) {
            sink->commit();
            m_flush.add(outcome.resultPath);
        }
        m_naming.claim(index, outcome.resultPath);
    }

    // Runs the job's rule over `input`; the result goes where `openSink` says (nowhere in a dry
    // run), and the decisions also to the hooks' watcher.
    void filter(std::size_t index, ByteSource& input, const std::function<ByteSink&()>& openSink,
                FileOutcome& outcome) {
        CountingSource counted(input);
        const std::size_t expected = input.expectedSize();
        // SIZE_MAX means the size is unknown, which is passed to the progress hook as a total of
        // 0.
        const std::uint64_t total = expected == SIZE_MAX ? 0 : expected;
        // The first 2 bytes are peeked so refuseUnreadable can inspect the start of the file
        // before the rule reads it.
        PeekingSource source(counted, 2);
        m_filter.refuseUnreadable(source.head(), outcome.sourcePath);
        DiscardingSink discarded;
        ResultWriter writer([&]() -> ByteSink& { return m_job.dryRun ? discarded : openSink(); },
                            outcome.sourcePath);
        Decisions* watcher = m_hooks.watchDecisions(index + 1, outcome);
        std::optional<BothDecisions> both;
        // With a watcher, decisions go to both the writer and the watcher; without one, to the
        // writer alone.
        if (watcher) {
            both.emplace(writer, *watcher);
        }
        // Runs between blocks: it reports the bytes read so far, yields when due, and throws
        // StopRequested so a stop ends the file part way and handle marks it NotReached.
        const auto betweenBlocks = [&] {
            m_hooks.fileProgress(index + 1, counted.delivered(), total);
            m_yield.whenDue();
            if (m_hooks.stopRequested()) {
                throw StopRequested{};
            }
        };
        outcome.counts =
            m_filter.filter().run(source, outcome.sourcePath,
                                  both ? static_cast<Decisions&>(*both) : writer, betweenBlocks);
        // Zero written lines means NoLinesLeft, however many lines the rule read.
        outcome.kind = outcome.counts.linesWritten == 0 ? FileOutcome::Kind::NoLinesLeft
                                                        : FileOutcome::Kind::Written;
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

RemovalSummary RunRemoval(const RemovalJob& job, RemovalHooks& hooks, platform::Files& files) {
    // The summary reaches hooks.finished only after run has flushed the results and counted their
    // failures.
    RemovalSummary summary = Removal(job, hooks, files).run();
    hooks.finished(summary);
    return summary;
}

}  // namespace tarnwick
