#pragma once

#include <string>
#include <vector>

#include <QString>

namespace tarnwick::app {

// The question asked before results replace `paths` (not empty): "3 files in FOLDER would be
// replaced: A, B, C", naming at most a few and counting the rest; full paths when the files lie
// in more than one folder.
QString replaceQuestion(const std::vector<std::string>& paths);

}  // namespace tarnwick::app
