#pragma once

#include <QString>

namespace tarnwick::app {

// Support files that ship beside the executable; every one of them may be missing.
inline constexpr char kHandCursorFile[] = "HAND-M.CUR";
inline constexpr char kSkinFile[] = "x/o.cjs";
inline constexpr char kMovingCursorFile[] = "drag.ico";
inline constexpr char kSamplesFolder[] = "Samples";

// `relativeName` under `programFolder`, with the platform's separators.
QString supportFilePath(const QString& programFolder, const QString& relativeName);

}  // namespace tarnwick::app
