#include "core/run/ResultNaming.h"

namespace tarnwick {

ResultNaming::ResultNaming(const RemovalJob& job, platform::Files& files)
    : m_job(job), m_files(files) {
    m_sources.reserve(job.sourcePaths.size());
    for (const std::string& source : job.sourcePaths) {
        platform::FileStatus status;
        if (files.status(source, status) == 0) {
            m_sources.emplace_back(status.identity);
            m_inputs.insert(status.identity);
        } else {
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
    if (m_files.status(path, status) == 0 && m_inputs.contains(status.identity)) {
        return true;
    }
    const auto heldByAnother = [&](const Holder& holder) { return !holder || holder != source; };
    Place place;
    if (placeOf(path, place)) {
        const auto held = m_places.find(place);
        return held != m_places.end() && heldByAnother(held->second);
    }
    const auto held = m_unplaced.find(path);
    return held != m_unplaced.end() && heldByAnother(held->second);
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
    for (unsigned number = 1;; ++number) {
        const std::string candidate =
            start + (number == 1 ? std::string() : " (" + std::to_string(number) + ")") + end;
        if (candidate != own && !taken(candidate, source)) {
            return candidate;
        }
    }
}

void ResultNaming::claim(std::size_t index, const std::string& path) {
    hold(path, m_sources[index]);
}

}  // namespace tarnwick
