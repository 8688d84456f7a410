#pragma once

#include "core/run/RemovalRun.h"

namespace tarnwick::cli {

// Prints "PATH: N of M lines removed -> RESULT" on standard output, N being the lines of the items
// dropped and RESULT where the result would go, or "no result" when nothing is left; paths escaped
// for the terminal. When the rule also changed lines, or removed properties or contacts, a second
// line indented by two spaces says so: "  2 properties removed, 1 line changed".
void printDryRunLine(const FileOutcome& outcome);

}  // namespace tarnwick::cli
