/*
 * Picks result paths that never land on an input or on another input's result. The constructor
 * records each source's identity, or reserves the path of a source it cannot look at. choose()
 * tests candidates through taken(), which compares places as a folder identity plus a name.
 * claim() records the path finally used, so later choices avoid it.
 */
#include "core/run/ResultNaming.h"

#include <filesystem>

namespace tarnwick {
namespace {

// Every run of separators after the first character made single, for comparing paths as text.
std::string withSingleSeparators(std::string_view path, char separator) {
    // The first two characters are kept as they are, so a leading pair survives: "//a//b" becomes
    // "//a/b".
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
    // When both exist, their file identities decide, so links and different spellings of one file
    // match.
    if (candidateExists && sourceExists) {
        return candidateStatus.identity == sourceStatus.identity;
    }
    // When only one exists, they cannot be one file.
    if (candidateExists || sourceExists) {
        return false;
    }
    // When neither exists, weakly_canonical resolves the part that exists and tidies ".." in the
    // rest; a failure on either counts as different.
    std::error_code error;
    const auto resolvedCandidate = std::filesystem::weakly_canonical(candidate, error);
    if (error) {
        return false;
    }
    const auto resolvedSource = std::filesystem::weakly_canonical(source, error);
    return !error && resolvedCandidate == resolvedSource;
}

// The value held under `key`, or nullptr.
template <class Map, class Key>
const typename Map::mapped_type* find(const Map& map, const Key& key) {
    const auto held = map.find(key);
    return held == map.end() ? nullptr : &held->second;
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
    // In SaveToFolder mode the name moves into the output folder; otherwise it stays beside the
    // source.
    const std::string candidate =
        mode == SaveMode::SaveToFolder ? inFolder(outputFolder, name) : inFolder(folder, name);
    if (!isSameFile(candidate, CollapseBackslashes(sourcePath, separator), separator)) {
        return candidate;
    }
    // The fallback stays in the source's folder even in SaveToFolder mode: "notes.txt" becomes
    // "notes_removed.txt", and a name without an extension just gets the suffix.
    const std::string extension = GetExtension(name);
    return CollapseBackslashes(folder + GetPathWithoutExtension(name) + "_removed" +
                                   (extension.empty() ? "" : "." + extension),
                               separator);
}

ResultNaming::ResultNaming(const RemovalJob& job, platform::Files& files)
    : m_job(job), m_files(files) {
    // m_sources stays parallel to job.sourcePaths, so choose() and claim() index it by the same
    // number.
    m_sources.reserve(job.sourcePaths.size());
    for (const std::string& source : job.sourcePaths) {
        platform::FileStatus status;
        if (files.status(source, status) == 0) {
            m_sources.emplace_back(status.identity);
            m_inputs.insert(status.identity);
        } else {
            // A source that cannot be looked at has no identity; its path is reserved with an
            // empty holder, which taken() counts as held by another.
            m_sources.emplace_back();
            hold(source, std::nullopt);  // should it appear meanwhile, it is still an input
        }
    }
}

bool ResultNaming::placeOf(const std::string& path, Place& place) {
    const std::string folder = GetFolderPath(path);
    auto known = m_folders.find(folder);
    if (known == m_folders.end()) {
        platform::FileStatus status;
        // An empty folder means the current one; a failed look is not cached, so it is tried again
        // next time.
        if (m_files.status(folder.empty() ? "." : folder, status) != 0) {
            return false;
        }
        known = m_folders.emplace(folder, status.identity).first;
    }
    place = {known->second, GetFileName(path)};
    return true;
}

void ResultNaming::hold(const std::string& path, const Holder& holder) {
    Place place;
    if (placeOf(path, place)) {
        m_places.insert_or_assign(std::move(place), holder);
    } else {
        m_unplaced.insert_or_assign(path, holder);
    }
}

bool ResultNaming::taken(const std::string& path, const Holder& source) {
    platform::FileStatus status;
    const bool exists = m_files.status(path, status) == 0;
    // Any path that is an input of the run, by identity, is taken whatever holds it.
    if (exists && m_inputs.contains(status.identity)) {
        return true;
    }
    // An empty holder is never free; a holder equal to the asking source is free, so an input
    // listed twice gets its first result path again.
    const auto heldByAnother = [&](const Holder& holder) { return !holder || holder != source; };
    Place place;
    const bool placed = placeOf(path, place);
    const auto* held = placed ? find(m_places, place) : find(m_unplaced, path);
    if (held != nullptr) {
        return heldByAnother(*held);
    }
    // A file that no result of this run holds was there before the run.
    return exists && m_job.keepExisting;
}

std::string ResultNaming::choose(std::size_t index) {
    const std::string& sourcePath = m_job.sourcePaths[index];
    const Holder& source = m_sources[index];
    const std::string own = MakeResultPath(sourcePath, m_job.saveMode, m_job.outputFolder);
    if (!taken(own, source)) {
        return own;
    }
    const std::string name = GetFileName(sourcePath);
    const std::string extension = GetExtension(name);
    const std::string start = GetFolderPath(own) + GetPathWithoutExtension(name) + "_removed";
    const std::string end = extension.empty() ? std::string() : "." + extension;
    // The tries run "a_removed.txt", "a_removed (2).txt", "a_removed (3).txt" and on until one is
    // free; own is skipped because it was already found taken.
    for (unsigned number = 1;; ++number) {
        const std::string candidate =
            start + (number == 1 ? std::string() : " (" + std::to_string(number) + ")") + end;
        if (candidate != own && !taken(candidate, source)) {
            return candidate;
        }
    }
}

void ResultNaming::claim(std::size_t index, const std::string& path) {
    // Recorded under the source's holder, so later choose() calls for other inputs count the path
    // as taken.
    hold(path, m_sources[index]);
}

}  // namespace tarnwick
