#pragma once

#include <QString>
#include <QStringList>

namespace tarnwick::app {

// Support files that ship with the program; every one of them may be missing.
inline constexpr char kHandCursorFile[] = "HAND-M.CUR";
inline constexpr char kSkinFile[] = "x/o.cjs";
inline constexpr char kMovingCursorFile[] = "drag.ico";
inline constexpr char kSamplesFolder[] = "Samples";

// The folders that may hold support files, in the order they are searched: the program's own
// folder (the build tree), share/tarnwick beside an installed program's bin folder, then
// tarnwick/ in each of `dataFolders`.
QStringList supportFolders(const QString& programFolder, const QStringList& dataFolders);

// `relativeName` in the first support folder that has it, the XDG data folders last; when none
// has it, the name under `programFolder`. Uses the platform's separators.
QString supportFilePath(const QString& programFolder, const QString& relativeName);

}  // namespace tarnwick::app
