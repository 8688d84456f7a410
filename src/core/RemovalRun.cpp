/*
 * Runs a removal job over its source files in order and reports through RemovalHooks. RunRemoval
 * builds the matchers, the property names and the FileFilter once. For each file it picks a result
 * path with MakeResultPath and lets the filter stream the source into a ResultFileSink that is
 * created only when needed. It commits that sink only when some line was written. A failure on one
 * file is reported with a step label and counted, and the loop goes on with the next file.
 */
#include "core/RemovalRun.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "core/ByteStream.h"
#include "core/FileError.h"
#include "core/FileFilter.h"
#include "core/TextMatcher.h"

namespace tarnwick {
namespace {

// Maps a FileError step to the label the failure report uses; a value outside the four cases falls
// back to the read label.
int stepLabel(FileStep step) {
    switch (step) {
        case FileStep::Read:
            return RemovalStep::kReadLines;
        case FileStep::Create:
            return RemovalStep::kCreateResult;
        case FileStep::Write:
            return RemovalStep::kWriteResult;
        case FileStep::Close:
            return RemovalStep::kCloseResult;
    }
    return RemovalStep::kReadLines;
}

// The same file: the same text, the same file on disk (links and detours included), or, for a
// path that does not exist yet, the same place once links and ".." are resolved.
// Every run of separators after the first character made single, for comparing paths as text.
std::string withSingleSeparators(std::string_view path, char separator) {
    std::string result;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The first two characters are always kept, so a leading doubled separator survives; later
        // runs shrink to one, so "a//b" becomes "a/b".
        if (i < 2 || path[i] != separator || path[i - 1] != separator) {
            result += path[i];
        }
    }
    return result;
}

bool isSameFile(const std::string& candidate, const std::string& source, char separator) {
    // Equal text after collapsing separators is the same file, decided without touching the disk.
    if (withSingleSeparators(candidate, separator) == withSingleSeparators(source, separator)) {
        return true;
    }
    struct stat candidateInfo {};
    struct stat sourceInfo {};
    const bool candidateExists = ::stat(candidate.c_str(), &candidateInfo) == 0;
    const bool sourceExists = ::stat(source.c_str(), &sourceInfo) == 0;
    // When both paths exist, the same device and inode means one file, whatever links lead to it.
    if (candidateExists && sourceExists) {
        return candidateInfo.st_dev == sourceInfo.st_dev &&
               candidateInfo.st_ino == sourceInfo.st_ino;
    }
    // When only one of them exists, they cannot be the same file.
    if (candidateExists || sourceExists) {
        return false;
    }
    // When neither exists, the paths are compared with their existing parts resolved; any error
    // counts as different.
    std::error_code error;
    const auto resolvedCandidate = std::filesystem::weakly_canonical(candidate, error);
    if (error) {
        return false;
    }
    const auto resolvedSource = std::filesystem::weakly_canonical(source, error);
    return !error && resolvedCandidate == resolvedSource;
}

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
    // For "notes.txt" the result name is "notes_removed.txt"; a name without an extension just
    // gets the suffix.
    const std::string extension = GetExtension(name);
    return CollapseBackslashes(folder + GetPathWithoutExtension(name) + "_removed" +
                                   (extension.empty() ? "" : "." + extension),
                               separator);
}

RemovalSummary RunRemoval(const RemovalJob& job, RemovalHooks& hooks) {
    RemovalSummary summary;
    const std::optional<std::string> encodedText = encodeText(job.conditionText, job.encoding);
    const TextMatcher matcher(encodedText.value_or(std::string()), job.encoding);
    const TextMatcher utf8Matcher(job.conditionText, TextEncoding::Utf8);
    std::optional<PropertyNames::Problem> namesProblem;  // the front ends refuse such names
    const PropertyNames names = job.rule == RemovalRule::RemoveProperties
                                    ? PropertyNames::parse(job.conditionText, namesProblem)
                                    : PropertyNames();
    const FileFilter filter(job.rule, matcher, utf8Matcher, job.rowNumber, job.lineMode, names);
    TimedYield yield(hooks);
    const std::size_t count = job.sourcePaths.size();
    for (std::size_t index = 0; index < count; ++index) {
        const std::string& sourcePath = job.sourcePaths[index];
        hooks.fileStarting(index + 1, count, GetFileName(sourcePath));
        yield.now();
        // When the condition text cannot be encoded, each file under a rule that uses the text is
        // reported as a failure without being opened.
        if (!encodedText && ruleUsesConditionText(job.rule)) {
            hooks.failure(RemovalStep::kReadLines, "the condition text has characters that " +
                                                       std::string(encodingName(job.encoding)) +
                                                       " cannot hold");
            ++summary.failures;
            continue;
        }
        try {
            const std::string resultPath =
                MakeResultPath(sourcePath, job.saveMode, job.outputFolder);
            FileSource source(sourcePath);
            std::optional<ResultFileSink> sink;
            // The sink lambda creates the result file on the filter's first kept line; the yield
            // lambda lets the hooks run during a long file.
            const bool wroteLines = filter.run(
                source, sourcePath, [&]() -> ByteSink& { return sink.emplace(resultPath); },
                [&] { yield.whenDue(); });
            // No kept line means no sink was ever created, so nothing is committed and the file
            // counts as having no output.
            if (wroteLines) {
                sink->commit();
                ++summary.resultsWritten;
            } else {
                ++summary.filesWithoutOutput;
            }
        } catch (const FileError& error) {
            hooks.failure(stepLabel(error.step()), error.what());
            ++summary.failures;
        } catch (const std::exception& error) {
            hooks.failure(RemovalStep::kReadLines, sourcePath + ": " + error.what());
            ++summary.failures;
        }
    }
    hooks.finished();
    return summary;
}

}  // namespace tarnwick
