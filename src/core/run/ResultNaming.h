#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/job/RemovalJob.h"
#include "core/platform/Files.h"
#include "core/platform/PathHelpers.h"

namespace tarnwick {

// The result path for `sourcePath` by itself. A result is never its own input: when the candidate
// is the source (the same text, or the same file reached another way) the file name gets
// "_removed" before its extension. RunRemoval also keeps results off the run's other inputs and
// off each other.
std::string MakeResultPath(const std::string& sourcePath, SaveMode mode,
                           const std::string& outputFolder, char separator = kPathSeparator);

// Chooses the result paths of one run. A file's own result path (MakeResultPath) is used unless
// it names an input of the run (the same file by identity) or a result the run has already
// claimed for another input; then the first free one of "NAME_removed.EXT", "NAME_removed (2).EXT",
// "NAME_removed (3).EXT", ... in the same folder, NAME and EXT being the input's. Any other file at
// the chosen path, such as an older result, is replaced, unless the job keeps existing files: then
// such a path is taken as well. An input listed twice gets the same path both times, as its second
// result is the same as its first.
class ResultNaming {
public:
    ResultNaming(const RemovalJob& job, platform::Files& files);
    // For the job's source `index` (from 0).
    std::string choose(std::size_t index);
    // The run wrote, or in a dry run would have written, the result of source `index` at `path`.
    void claim(std::size_t index, const std::string& path);

private:
    // A path as its folder, known by identity, and a name in that folder.
    using Place = std::pair<platform::FileIdentity, std::string>;
    // Who holds a place: the identity of the input whose result it is, or none for a place that
    // no result may take.
    using Holder = std::optional<platform::FileIdentity>;

    bool taken(const std::string& path, const Holder& source);
    // False when the folder cannot be looked at; such paths are kept and compared as text.
    bool placeOf(const std::string& path, Place& place);
    void hold(const std::string& path, const Holder& holder);

    const RemovalJob& m_job;
    platform::Files& m_files;
    std::vector<Holder> m_sources;
    std::unordered_set<platform::FileIdentity, platform::FileIdentityHash> m_inputs;
    std::map<Place, Holder> m_places;
    std::map<std::string, Holder> m_unplaced;
    std::map<std::string, platform::FileIdentity> m_folders;
};

}  // namespace tarnwick
