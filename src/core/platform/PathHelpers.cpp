/*
 * Implements the path helpers by searching for the last separator or dot, plus a one-pass collapse
 * of doubled separators; only FolderExists looks at the file system, through statusOf.
 */
#include "core/platform/PathHelpers.h"

#include "core/platform/FolderListing.h"

namespace tarnwick {
namespace {

std::string collapsePairs(std::string_view text, char separator) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        // Skipping the second separator of a pair halves each run, rounded up: four separators
        // become two and five become three.
        if (text[i] == separator && i + 1 < text.size() && text[i + 1] == separator) {
            ++i;
        }
    }
    return result;
}

}  // namespace

std::string GetFileName(std::string_view path, char separator) {
    const auto last = path.rfind(separator);
    return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string GetFolderPath(std::string_view path, char separator) {
    const auto last = path.rfind(separator);
    return last == std::string_view::npos ? std::string() : std::string(path.substr(0, last + 1));
}

std::string GetPathWithoutExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    // The dot == 0 case keeps a name like .profile whole, while notes.txt becomes notes.
    return std::string(dot == std::string_view::npos || dot == 0 ? path : path.substr(0, dot));
}

std::string GetExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? std::string()
                                                     : std::string(path.substr(dot + 1));
}

std::string CollapseBackslashes(std::string_view path, char separator) {
    if (path.empty() || path.front() != separator) {
        return collapsePairs(path, separator);
    }
    const auto rest = path.find_first_not_of(separator);
    // With '/', the path ///a//b becomes /a/b; a path made only of separators becomes the prefix
    // alone.
    const std::string prefix(separator == '\\' ? 2 : 1, separator);
    return rest == std::string_view::npos ? prefix
                                          : prefix + collapsePairs(path.substr(rest), separator);
}

bool FolderExists(const std::string& path) {
    const auto status = platform::statusOf(path);
    // A path that cannot be looked at counts as no folder.
    return status && status->kind == platform::NodeStatus::Kind::Folder;
}

}  // namespace tarnwick
